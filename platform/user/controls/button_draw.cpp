// Drawing of the button control in the classic 3D look: push buttons (raised, pushed flat
// with a shadow frame, an extra black frame when default, the focus rectangle inside),
// check boxes and radio buttons (the frame-control glyph and the text beside it, the focus
// rectangle around the text) and group boxes (an etched frame with the caption in its top
// line). Disabled text is grey with the embossed highlight.
#include <algorithm>
#include <string>

#include "platform/user/controls/button.h"
#include "platform/user/controls/dialog_text.h"

namespace platform::user::button {
namespace {

constexpr int kCheckSize = 13;   // the check box and radio glyph (SM_CXMENUCHECK)
constexpr int kTextGap = 4;      // between the glyph and the text
constexpr int kGroupIndent = 8;  // the group box caption's distance from the frame's end

HBRUSH ParentBrush(HWND hwnd, HDC hdc, UINT msg) {
  HWND parent = GetParent(hwnd);
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(
                              SendMessage(parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
  return brush ? brush : GetSysColorBrush(COLOR_3DFACE);
}

// Text in the DC's colour, or grey with the embossed highlight when disabled.
void DrawLabel(HDC hdc, const std::string& text, RECT rc, UINT format, bool enabled) {
  if (text.empty()) return;
  int mode = SetBkMode(hdc, TRANSPARENT);
  if (enabled) {
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format);
  } else {
    COLORREF color = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    RECT shifted = rc;
    OffsetRect(&shifted, 1, 1);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    SetTextColor(hdc, color);
  }
  SetBkMode(hdc, mode);
}

// The rectangle the text takes inside `box` with the given format (single line or wrapped,
// aligned as the format says).
RECT TextBounds(HDC hdc, const std::string& text, const RECT& box, UINT format) {
  RECT calc = box;
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &calc, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  int w = calc.right - calc.left;
  int h = calc.bottom - calc.top;
  RECT r = box;
  if (format & DT_CENTER)
    r.left = box.left + (box.right - box.left - w) / 2;
  else if (format & DT_RIGHT)
    r.left = box.right - w;
  r.right = r.left + w;
  if (format & DT_VCENTER)
    r.top = box.top + (box.bottom - box.top - h) / 2;
  else if (format & DT_BOTTOM)
    r.top = box.bottom - h;
  r.bottom = r.top + h;
  return r;
}

UINT HorizontalFormat(LONG style, UINT fallback) {
  switch (style & BS_CENTER) {
    case BS_LEFT:
      return DT_LEFT;
    case BS_RIGHT:
      return DT_RIGHT;
    case BS_CENTER:
      return DT_CENTER;
    default:
      return fallback;
  }
}

UINT VerticalFormat(LONG style) {
  switch (style & BS_VCENTER) {
    case BS_TOP:
      return DT_TOP;
    case BS_BOTTOM:
      return DT_BOTTOM;
    default:
      return DT_VCENTER;
  }
}

// Multi-line text is wrapped and placed by hand (DT_VCENTER is for single lines only). Its
// rectangle ends at `clipBottom`, where the button's clip ends, so that DrawText lays out no
// line below it; top-aligned text starts at the box's top without being measured first.
void DrawAlignedText(HDC hdc, const std::string& text, const RECT& box, UINT format, bool multiline, bool enabled,
                     LONG clipBottom) {
  if (!multiline) {
    DrawLabel(hdc, text, box, format | DT_SINGLELINE, enabled);
    return;
  }
  RECT r = box;
  r.bottom = clipBottom;
  if (format & (DT_VCENTER | DT_BOTTOM)) {
    const RECT placed = TextBounds(hdc, text, box, format | DT_WORDBREAK);
    r.top = placed.top;
    r.bottom = std::min(placed.bottom, clipBottom);
  }
  DrawLabel(hdc, text, r, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_WORDBREAK, enabled);
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& st, LONG style, bool enabled) {
  ParentBrush(hwnd, hdc, WM_CTLCOLORBTN);  // the parent is asked; a push button's face stays the 3D face
  if (!st.alive()) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
  bool pushed = (st.state & BST_PUSHED) != 0;
  RECT r = rc;
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  if (pushed)
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DSHADOW));
  else
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_SOFT);
  RECT text = r;
  InflateRect(&text, -2, -2);
  if (pushed) OffsetRect(&text, 1, 1);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  DrawAlignedText(hdc, WindowText(hwnd), text, HorizontalFormat(style, DT_CENTER) | VerticalFormat(style),
                  (style & BS_MULTILINE) != 0, enabled, rc.bottom);
  if (st.state & BST_FOCUS) {
    RECT focus = rc;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(hdc, &focus);
  }
}

void PaintCheck(HWND hwnd, HDC hdc, const ButtonState& st, LONG style, bool enabled) {
  HBRUSH brush = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  if (!st.alive()) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, brush);
  UINT type = style & BS_TYPEMASK;
  bool leftText = (style & BS_LEFTTEXT) != 0;

  RECT glyph;
  glyph.left = leftText ? rc.right - kCheckSize : 0;
  UINT vertical = VerticalFormat(style);
  glyph.top = vertical == DT_TOP ? 0 : vertical == DT_BOTTOM ? rc.bottom - kCheckSize : (rc.bottom - kCheckSize) / 2;
  glyph.right = glyph.left + kCheckSize;
  glyph.bottom = glyph.top + kCheckSize;
  UINT state = IsRadio(type) ? DFCS_BUTTONRADIO : (st.state & BST_INDETERMINATE) ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK;
  if (st.state & (BST_CHECKED | BST_INDETERMINATE)) state |= DFCS_CHECKED;
  if (st.state & BST_PUSHED) state |= DFCS_PUSHED;
  if (!enabled) state |= DFCS_INACTIVE;
  DrawFrameControl(hdc, &glyph, DFC_BUTTON, state);

  RECT text = rc;
  if (leftText)
    text.right -= kCheckSize + kTextGap;
  else
    text.left += kCheckSize + kTextGap;
  std::string label = WindowText(hwnd);
  UINT format = HorizontalFormat(style, DT_LEFT) | vertical;
  bool multiline = (style & BS_MULTILINE) != 0;
  DrawAlignedText(hdc, label, text, format, multiline, enabled, rc.bottom);
  if ((st.state & BST_FOCUS) && !label.empty()) {
    RECT focus = TextBounds(hdc, label, text, format | (multiline ? DT_WORDBREAK : DT_SINGLELINE));
    InflateRect(&focus, 1, 1);
    IntersectRect(&focus, &focus, &rc);
    DrawFocusRect(hdc, &focus);
  }
}

void PaintGroup(HWND hwnd, HDC hdc, const ButtonState& st, LONG style, bool enabled) {
  HBRUSH brush = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  if (!st.alive()) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, brush);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  RECT frame = rc;
  frame.top += tm.tmHeight / 2;
  DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);

  std::string label = WindowText(hwnd);
  if (label.empty()) return;
  RECT line{rc.left + kGroupIndent, rc.top, rc.right - kGroupIndent, rc.top + tm.tmHeight};
  RECT text = TextBounds(hdc, label, line, HorizontalFormat(style, DT_LEFT) | DT_SINGLELINE);
  RECT erase = text;
  InflateRect(&erase, 2, 0);
  FillRect(hdc, &erase, brush);
  DrawLabel(hdc, label, text, DT_LEFT | DT_TOP | DT_SINGLELINE, enabled);
}

void PaintOwnerDraw(HWND hwnd, HDC hdc, const ButtonState& st, bool enabled, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = action;
  if (st.state & BST_PUSHED) dis.itemState |= ODS_SELECTED;
  if (st.state & BST_FOCUS) dis.itemState |= ODS_FOCUS;
  if (!enabled) dis.itemState |= ODS_DISABLED;
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  GetClientRect(hwnd, &dis.rcItem);
  SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

void Paint(HWND hwnd, HDC hdc, const ButtonState& st) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  bool enabled = IsWindowEnabled(hwnd) != FALSE;
  UINT type = style & BS_TYPEMASK;
  HGDIOBJ font = st.font ? static_cast<HGDIOBJ>(st.font) : GetStockObject(SYSTEM_FONT);
  int saved = SaveDC(hdc);
  RECT client;
  GetClientRect(hwnd, &client);
  // The parent's WM_CTLCOLOR* sees the DC clipped to the button, as on the platform.
  IntersectClipRect(hdc, client.left, client.top, client.right, client.bottom);
  SelectObject(hdc, font);
  if (type == BS_OWNERDRAW)
    PaintOwnerDraw(hwnd, hdc, st, enabled, ODA_DRAWENTIRE);
  else if (type == BS_GROUPBOX)
    PaintGroup(hwnd, hdc, st, style, enabled);
  else if (IsRadio(type) || IsCheckBox(type))
    PaintCheck(hwnd, hdc, st, style, enabled);
  else
    PaintPush(hwnd, hdc, st, style, enabled);
  RestoreDC(hdc, saved);
  SelectObject(hdc, font);  // the platform's button leaves its font in a caller's DC
}

void DrawFocusChange(HWND hwnd, const ButtonState& st) {
  if ((GetWindowLong(hwnd, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  int saved = SaveDC(hdc);
  SelectObject(hdc, st.font ? static_cast<HGDIOBJ>(st.font) : GetStockObject(SYSTEM_FONT));
  PaintOwnerDraw(hwnd, hdc, st, IsWindowEnabled(hwnd) != FALSE, ODA_FOCUS);
  RestoreDC(hdc, saved);
  ReleaseDC(hwnd, hdc);
}

}  // namespace platform::user::button
