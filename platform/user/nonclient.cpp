// The non-client area in the classic look: frames, caption, close box, scroll-bar space;
// its size (WM_NCCALCSIZE), its hit codes (WM_NCHITTEST) and its drawing (WM_NCPAINT).
#include <algorithm>

#include "platform/user/scrollbar.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

// CaptionRect and NcPaint build on this height, while NonClientInsets reserves SM_CYCAPTION. The
// two must stay one pixel apart (18 and 19), or the painted caption and the client area no longer
// meet.
constexpr int kCaptionBar = 18;  // the coloured bar; SM_CYCAPTION adds a 1-pixel line

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain non-zero
// test would take a bordered window for a captioned one.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

bool IsModalFrame(DWORD style, DWORD exStyle, const WindowClass* cls) {
  if (exStyle & WS_EX_DLGMODALFRAME) return true;
  // DS_MODALFRAME shares its bit with control styles; it counts only for dialogs.
  return cls && cls->name == "#32770" && (style & DS_MODALFRAME);
}

// The frame around the window, without the client edge.
int FrameWidth(DWORD style, DWORD exStyle, const WindowClass* cls) {
  // The widest frame is tested first, since a captioned window with WS_THICKFRAME carries the
  // WS_DLGFRAME and WS_BORDER bits too. NcPaint picks its frame in the same order.
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || IsModalFrame(style, exStyle, cls)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

int EdgeWidth(DWORD exStyle) {
  if (exStyle & WS_EX_CLIENTEDGE) return GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

RECT Size(const Window& w) { return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }

// The client rectangle in window coordinates.
RECT ClientInWindow(const Window& w) {
  return RECT{w.client.left - w.rect.left, w.client.top - w.rect.top, w.client.right - w.rect.left,
              w.client.bottom - w.rect.top};
}

// The strip lies just outside the client area, where NcCalcSize took the space from. It is empty
// when the window lacks the bar's style.
RECT OwnBarRect(const Window& w, int bar) {
  RECT c = ClientInWindow(w);
  if (bar == SB_VERT && (w.style & WS_VSCROLL))
    return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  if (bar == SB_HORZ && (w.style & WS_HSCROLL))
    return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  return RECT{0, 0, 0, 0};
}

// Right and bottom are exclusive, so adjoining rectangles never share a point and an empty one
// contains none.
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

HFONT CaptionFont() {
  // Created on the first call and shared by all captions from then on, so callers must not delete
  // it.
  static HFONT font = [] {
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // is 10.67, which MulDiv rounds to 11.
    lf.lfHeight = -MulDiv(8, 96, 72);
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const char face[] = "MS Sans Serif";
    std::copy(face, face + sizeof(face), lf.lfFaceName);
    return CreateFontIndirect(&lf);
  }();
  return font;
}

// The window's own icons go before those of its class. The result may be null, and NcPaint then
// starts the text at the left of the bar.
HICON CaptionIcon(const Window& w) {
  if (w.iconSmall) return w.iconSmall;
  if (w.iconBig) return w.iconBig;
  if (w.cls->iconSmall) return w.cls->iconSmall;
  return w.cls->icon;
}

void FillColor(HDC dc, RECT r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

void DrawCloseBox(HDC dc, const Window& w, bool pushed) {
  RECT r = CloseBoxRect(w);
  if (r.right <= r.left) return;
  UINT state = DFCS_CAPTIONCLOSE | (pushed ? DFCS_PUSHED : 0) | ((w.cls->style & CS_NOCLOSE) ? DFCS_INACTIVE : 0);
  DrawFrameControl(dc, &r, DFC_CAPTION, state);
}

}  // namespace

// AdjustWindowRectEx passes a null class, so DS_MODALFRAME does not count there. With a frame of
// 3, an edge of 2 and a caption of 19, the insets are 5 at the sides and bottom and 24 at the top.
RECT NonClientInsets(DWORD style, DWORD exStyle, const WindowClass* cls) {
  int f = FrameWidth(style, exStyle, cls) + EdgeWidth(exStyle);
  RECT in{f, f, f, f};
  if (HasCaption(style)) in.top += GetSystemMetrics(SM_CYCAPTION);
  return in;
}

LRESULT NcCalcSize(Window& w, BOOL calcValid, LPARAM lParam) {
  if (!lParam) return 0;
  // Both forms start with the proposed window rectangle, which is overwritten with the client
  // rectangle.
  RECT* r = calcValid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  RECT in = NonClientInsets(w.style, w.exStyle, w.cls.get());
  r->left += in.left;
  r->top += in.top;
  r->right -= in.right;
  r->bottom -= in.bottom;
  // A bar gets space only if it fits in what the frame left.
  if ((w.style & WS_VSCROLL) && r->right - r->left >= GetSystemMetrics(SM_CXVSCROLL))
    r->right -= GetSystemMetrics(SM_CXVSCROLL);
  if ((w.style & WS_HSCROLL) && r->bottom - r->top >= GetSystemMetrics(SM_CYHSCROLL))
    r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // A window smaller than its frame gets an empty client area, not an inverted one.
  r->right = std::max(r->right, r->left);
  r->bottom = std::max(r->bottom, r->top);
  return 0;
}

RECT CaptionRect(const Window& w) {
  if (!HasCaption(w.style)) return RECT{0, 0, 0, 0};
  int f = FrameWidth(w.style, w.exStyle, w.cls.get());
  RECT s = Size(w);
  return RECT{f, f, s.right - f, f + kCaptionBar};
}

RECT CloseBoxRect(const Window& w) {
  if (!HasCaption(w.style) || !(w.style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
  RECT c = CaptionRect(w);
  // With both metrics at 18 the box is 16 by 14, which leaves 2 pixels above and below it in the
  // bar.
  int cx = GetSystemMetrics(SM_CXSIZE) - 2, cy = GetSystemMetrics(SM_CYSIZE) - 4;
  return RECT{c.right - 2 - cx, c.top + 2, c.right - 2, c.top + 2 + cy};
}

RECT SysMenuIconRect(const Window& w) {
  if (!HasCaption(w.style) || !(w.style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
  RECT c = CaptionRect(w);
  return RECT{c.left, c.top, c.left + GetSystemMetrics(SM_CXSIZE), c.bottom};
}

LRESULT NcHitTest(Window& w, POINT screen) {
  RECT wr = WindowOnScreen(w);
  if (!In(wr, screen)) return HTNOWHERE;
  if (In(ClientOnScreen(w), screen)) return HTCLIENT;
  POINT p{screen.x - wr.left, screen.y - wr.top};
  RECT s = Size(w);
  int f = FrameWidth(w.style, w.exStyle, w.cls.get());
  // A maximized window has no sizing borders; its frame falls through to the tests below.
  if ((w.style & WS_THICKFRAME) && !(w.style & WS_MAXIMIZE)) {
    bool left = p.x < f, right = p.x >= s.right - f, top = p.y < f, bottom = p.y >= s.bottom - f;
    // Corners reach along the edges beyond the frame's thickness: with a caption of 19 and a frame
    // of 4, the first 23 pixels of the top edge size diagonally.
    int corner = GetSystemMetrics(SM_CYCAPTION) + f;
    if (top || bottom) {
      if (p.x < corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
      if (p.x >= s.right - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
    if (left || right) {
      if (p.y < corner) return left ? HTTOPLEFT : HTTOPRIGHT;
      if (p.y >= s.bottom - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
      return left ? HTLEFT : HTRIGHT;
    }
  }
  if (In(CaptionRect(w), p)) {
    // Both boxes lie inside the caption, so they must be tested before HTCAPTION is returned.
    if (In(CloseBoxRect(w), p)) return HTCLOSE;
    if (In(SysMenuIconRect(w), p)) return HTSYSMENU;
    return HTCAPTION;
  }
  for (int bar : {SB_VERT, SB_HORZ}) {
    RECT r = scrollbar::BarRect(w.hwnd, bar);
    if (r.right <= r.left) r = OwnBarRect(w, bar);
    if (In(r, p)) return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
  }
  // What remains is the fixed frame, the client edge and the square between two scroll bars.
  return HTBORDER;
}

void NcPaint(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w || !w->parent) return;
  RECT r = Size(*w);
  RECT c = ClientInWindow(*w);
  if (c.left == r.left && c.top == r.top && c.right == r.right && c.bottom == r.bottom) return;  // no frame
  // The context has its origin at the window's corner and excludes the client area, so window
  // coordinates apply below.
  HDC dc = GetFrameDC(hwnd);
  if (!dc) return;
  DWORD style = w->style;
  if (style & WS_THICKFRAME) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // EDGE_RAISED has already used two pixels; a frame of 4 gets two more rings, for i = 2 and 3.
    for (int i = 2; i < GetSystemMetrics(SM_CXFRAME); ++i) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(&r, -1, -1);
    }
  } else if ((style & WS_DLGFRAME) || IsModalFrame(style, w->exStyle, w->cls.get())) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
  } else if (style & WS_BORDER) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (HasCaption(style)) {
    RECT bar = CaptionRect(*w);
    FillColor(dc, bar, w->captionActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    FillColor(dc, RECT{bar.left, bar.bottom, bar.right, bar.bottom + 1}, COLOR_BTNFACE);
    int textLeft = bar.left + 2;
    if (style & WS_SYSMENU) {
      if (HICON icon = CaptionIcon(*w)) {
        int size = GetSystemMetrics(SM_CXSMICON);
        DrawIconEx(dc, bar.left + 1, bar.top + (kCaptionBar - size) / 2, icon, size, size, 0, nullptr, DI_NORMAL);
        textLeft = bar.left + 1 + size + 2;
      }
      DrawCloseBox(dc, *w, false);
    }
    RECT close = CloseBoxRect(*w);
    // The text ends 2 pixels before the close box, or before the bar's end when there is none.
    RECT text{textLeft, bar.top, (close.right > close.left ? close.left : bar.right) - 2, bar.bottom};
    if (!w->text.empty() && text.right > text.left) {
      HGDIOBJ old = SelectObject(dc, CaptionFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(w->captionActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
      DrawText(dc, w->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
      SelectObject(dc, old);
    }
    // The client edge starts below the caption and its line, so it encloses only the client area
    // and the scroll bars.
    r.top = bar.bottom + 1;
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  } else if (w->exStyle & WS_EX_STATICEDGE) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  RECT v = OwnBarRect(*w, SB_VERT), h = OwnBarRect(*w, SB_HORZ);
  // With both bars present, the square where they meet belongs to neither and is filled here.
  if (v.right > v.left && h.right > h.left) FillColor(dc, RECT{v.left, h.top, v.right, h.bottom}, COLOR_BTNFACE);
  scrollbar::PaintBars(hwnd, dc);
  // Releasing also adds what was drawn to the damage, which PresentDamage shows.
  ReleaseDC(hwnd, dc);
}

// Draws the box alone, without WM_NCPAINT. The pushed state is not stored, so a later NcPaint
// draws the box raised again.
void RedrawCloseBox(HWND hwnd, bool pushed) {
  Window* w = W(hwnd);
  if (!w) return;
  HDC dc = GetFrameDC(hwnd);
  if (!dc) return;
  DrawCloseBox(dc, *w, pushed);
  ReleaseDC(hwnd, dc);
}

}  // namespace platform::user
