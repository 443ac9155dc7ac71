// The system caret: one per process, owned by a window, drawn by inverting its rectangle
// in the owner's client area. Inverting twice restores the pixels, so erasing is drawing
// again; every drawing of the owner (or of an ancestor, which may paint over it) happens
// with the caret erased, through the paint hooks below.
#include "platform/user/caret.h"

#include "platform/user/window.h"

namespace {

using Caret = platform::user::CaretState;

Caret& TheCaret() { return platform::user::S().caret; }

void Invert(const Caret& c) {
  HDC dc = GetDC(c.owner);
  if (!dc) return;
  RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
  InvertRect(dc, &r);
  ReleaseDC(c.owner, dc);
}

void Erase(Caret& c) {
  if (!c.drawn) return;
  if (IsWindow(c.owner)) Invert(c);
  c.drawn = false;
}

// Draws the caret when nothing keeps it hidden.
void Refresh(Caret& c) {
  const bool wanted = c.owner && c.hideLevel == 0 && c.paintDepth == 0 && IsWindow(c.owner);
  if (wanted && !c.drawn) {
    Invert(c);
    c.drawn = true;
  } else if (!wanted) {
    Erase(c);
  }
}

bool Covers(HWND painting, HWND owner) { return painting == owner || IsChild(painting, owner); }

}  // namespace

namespace platform::user::caret {

void BeforePaint(HWND hwnd) {
  Caret& c = TheCaret();
  if (!c.owner || !hwnd || !Covers(hwnd, c.owner)) return;
  Erase(c);
  ++c.paintDepth;
}

void AfterPaint(HWND hwnd) {
  Caret& c = TheCaret();
  if (!c.owner || !hwnd || !Covers(hwnd, c.owner) || c.paintDepth == 0) return;
  --c.paintDepth;
  Refresh(c);
}

void Forget(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.owner == hwnd) c = Caret{};
}

}  // namespace platform::user::caret

BOOL CreateCaret(HWND hWnd, HBITMAP, int nWidth, int nHeight) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Caret& c = TheCaret();
  // A new caret replaces the old one, whichever window owned it.
  Erase(c);
  c = Caret{};
  c.owner = hWnd;
  c.width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
  c.height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& c = TheCaret();
  if (!c.owner) return FALSE;
  Erase(c);
  c = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
  Caret& c = TheCaret();
  if (!c.owner || (hWnd && hWnd != c.owner)) return FALSE;
  if (c.hideLevel > 0) --c.hideLevel;
  Refresh(c);
  return TRUE;
}

BOOL HideCaret(HWND hWnd) {
  Caret& c = TheCaret();
  if (!c.owner || (hWnd && hWnd != c.owner)) return FALSE;
  ++c.hideLevel;
  Refresh(c);
  return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
  Caret& c = TheCaret();
  if (!c.owner) return FALSE;
  if (c.pos.x == X && c.pos.y == Y) return TRUE;
  Erase(c);
  c.pos = POINT{X, Y};
  Refresh(c);
  NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, c.owner, OBJID_CARET, CHILDID_SELF);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
  Caret& c = TheCaret();
  if (!lpPoint || !c.owner) return FALSE;
  *lpPoint = c.pos;
  return TRUE;
}
