// What the edit draws: scrolling, background, selection, password mask and the caret.
#include "tests/support/edit_fixture.h"

namespace edit_test {
namespace {

using EditPaintTest = EditTest;

COLORREF WindowColor() { return GetSysColor(COLOR_WINDOW); }

// The rectangle is in client coordinates. Its right edge is exclusive, so the tests ask for
// positions strictly below f.right and at or above f.left.
RECT FormatRect(HWND edit) {
  RECT r{};
  SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

// The result follows the scroll position: a value left of the formatting rectangle means that this
// boundary is scrolled out.
int PosX(HWND edit, int index) { return BoundaryXOf(edit, index); }

TEST_F(EditPaintTest, AutoHScrollKeepsTheCaretInViewWhileTyping) {
  MakeEdit(ES_AUTOHSCROLL, "", 60);
  const RECT f = FormatRect(edit);
  for (int i = 0; i < 40; ++i) {
    Type("m");
    // After i + 1 letters the caret belongs at boundary i + 1. Checking at every keystroke catches
    // a scroll that comes one letter late, which a check after the loop would miss.
    const int x = PosX(edit, i + 1);
    ASSERT_GE(x, f.left) << i;
    ASSERT_LT(x, f.right) << i;
  }
  EXPECT_EQ(Text(), std::string(40, 'm'));
  EXPECT_LT(PosX(edit, 0), f.left) << "the start is scrolled out";
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, PosX(edit, 40));
  // Home scrolls back; WM_SETTEXT resets the scroll too.
  Key(VK_HOME);
  EXPECT_EQ(PosX(edit, 0), f.left);
  // Home has already undone the scroll, so End has to bring it back; otherwise WM_SETTEXT would
  // have nothing to reset.
  Key(VK_END);
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"));
  EXPECT_EQ(PosX(edit, 0), f.left);
  // EM_SCROLLCARET brings the selected end into view.
  SendMessage(edit, EM_SETSEL, 0, -1);
  // EM_SETSEL moves the selection without scrolling, so this message has to follow it.
  SendMessage(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_LT(PosX(edit, 30), f.right);
  EXPECT_LT(PosX(edit, 0), f.left);
}

TEST_F(EditPaintTest, DragPastTheRightEdgeScrolls) {
  const std::string text(40, 'm');
  MakeEdit(ES_AUTOHSCROLL, text.c_str(), 60);
  const RECT f = FormatRect(edit);
  // The low word is the character index and the high word the line. Taken at the last pixel inside
  // the right edge before any scrolling, it marks the furthest character in view, so a selection
  // end beyond it proves that the drag reached hidden text.
  const int visible = LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(f.right - 1, 5)));
  const POINT from = ScreenAtChar(0);
  Drag(from, POINT{from.x + 100, from.y});
  const auto [start, end] = Sel();
  EXPECT_EQ(start, 0);
  EXPECT_GT(end, visible);
  EXPECT_LT(PosX(edit, 0), f.left);
  EXPECT_LT(PosX(edit, end), f.right) << "the moving end is in view";
}

TEST_F(EditPaintTest, WithoutAutoHScrollTypingStopsAtTheWidth) {
  MakeEdit(0, "", 60);
  const RECT f = FormatRect(edit);
  for (int i = 0; i < 40; ++i) Type("m");
  const int n = static_cast<int>(Text().size());
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 40);
  EXPECT_EQ(PosX(edit, 0), f.left) << "never scrolled";
  EXPECT_LT(PosX(edit, n), f.right);
  // Every refused letter sends one notification: if 5 of the 40 letters fit, 35 are expected.
  EXPECT_EQ(log.count(EN_MAXTEXT), 40 - n);
  // Pasting is cut to what fits as well.
  SendMessage(edit, EM_SETSEL, 0, -1);
  Display().setClipboardText(std::string(100, 'm'));
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(static_cast<int>(Text().size()), n);
}

// Claims the background is erased without drawing anything and passes the rest on. A window
// procedure has no spare parameter for the procedure below it, so WM_NULL with 0x1234 stores that
// pointer first. This call must come before the procedure is installed, or the first forwarded
// message would go to a null pointer.
LRESULT CALLBACK NoEraseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static WNDPROC original = nullptr;
  if (msg == WM_NULL && wParam == 0x1234) {
    original = reinterpret_cast<WNDPROC>(lParam);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return TRUE;
  return CallWindowProc(original, hwnd, msg, wParam, lParam);
}

TEST_F(EditPaintTest, EraseBackgroundAndPaint) {
  const COLORREF kMarker = RGB(255, 0, 0);
  HBRUSH marker = CreateSolidBrush(kMarker);
  for (bool subclassed : {false, true}) {
    SCOPED_TRACE(subclassed ? "erase overridden" : "plain edit");
    MakeEdit(ES_AUTOHSCROLL, "");
    if (subclassed) {
      auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(edit, GWLP_WNDPROC));
      NoEraseProc(edit, WM_NULL, 0x1234, reinterpret_cast<LPARAM>(original));
      SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoEraseProc));
    }
    // Without the focus the edit shows no caret, which could otherwise disturb the pixels compared
    // below.
    SetFocus(parent);
    Pump();
    RECT client{};
    GetClientRect(edit, &client);
    HDC dc = GetDC(edit);
    // The marker colour shows who handled the erase: the plain edit covers it with the window
    // colour, the subclassed one leaves it.
    FillRect(dc, &client, marker);
    SendMessage(edit, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(edit, dc);
    EXPECT_EQ(Pixel(client.right - 1, client.bottom - 1), subclassed ? kMarker : WindowColor());
    // Painting fills the whole client area by itself, erased or not.
    InvalidateRect(edit, nullptr, TRUE);
    Pump();
    // In the subclassed round nothing has erased the marker before this paint, so a count of zero
    // can only come from the painting itself.
    EXPECT_EQ(CountPixels(client, kMarker), 0);
    DestroyWindow(edit);
  }
  DeleteObject(marker);
}

TEST_F(EditPaintTest, ParentColoursTheBackground) {
  const COLORREF kBack = RGB(0, 128, 0);
  log.editBrush = CreateSolidBrush(kBack);
  log.editBk = kBack;
  MakeEdit(ES_AUTOHSCROLL, "abc");
  InvalidateRect(edit, nullptr, TRUE);
  Pump();
  EXPECT_GT(log.colorRequests, 0);
  RECT client{};
  GetClientRect(edit, &client);
  EXPECT_EQ(Pixel(client.right - 2, client.bottom - 2), kBack);
  // The edit goes before the brush, because it may still paint with it; clearing the field then
  // keeps the log from holding a dead handle.
  DestroyWindow(edit);
  DeleteObject(log.editBrush);
  log.editBrush = nullptr;
}

TEST_F(EditPaintTest, SelectionIsShownOnlyWhileFocused) {
  const COLORREF kHighlight = GetSysColor(COLOR_HIGHLIGHT);
  for (DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_AUTOHSCROLL | ES_NOHIDESEL}}) {
    MakeEdit(style, "mmmm");
    SetSel(0, -1);
    Pump();
    // Spans the four letters and the top eight rows. The glyphs take some of the pixels, so only
    // more than half is required: a band 40 wide has 320 pixels, and more than 160 must be
    // highlighted.
    const RECT band{PosX(edit, 0), 0, PosX(edit, 4), 8};
    const int area = (band.right - band.left) * (band.bottom - band.top);
    EXPECT_GT(CountPixels(band, kHighlight), area / 2);
    SetFocus(parent);
    Pump();
    if (style & ES_NOHIDESEL)
      EXPECT_GT(CountPixels(band, kHighlight), area / 2) << "ES_NOHIDESEL";
    else
      EXPECT_EQ(CountPixels(band, kHighlight), 0);
    DestroyWindow(edit);
  }
}

TEST_F(EditPaintTest, PasswordShowsTheMaskCharacter) {
  HWND masked = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "il");
  // The reference edit shows two literal asterisks. The masked text is two narrow letters, so
  // measuring or drawing the real text would give other positions and pixels.
  HWND plain = CreateWindowEx(0, "EDIT", "**", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 40, 200, 20, parent, nullptr,
                              nullptr, nullptr);
  SetFocus(parent);
  Pump();
  EXPECT_EQ(PosX(masked, 2), PosX(plain, 2));
  HDC a = GetDC(masked), b = GetDC(plain);
  int differences = 0;
  // Both device contexts start at their own client origin, so equal coordinates compare equal
  // places although the windows lie apart.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) differences += GetPixel(a, x, y) != GetPixel(b, x, y);
  ReleaseDC(masked, a);
  ReleaseDC(plain, b);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(Text(), "il") << "the text itself is kept";
}

TEST_F(EditPaintTest, CaretIsDrawnInTheFocusedEditOnly) {
  MakeEdit(ES_AUTOHSCROLL, "");
  Pump();
  // An empty edit: the caret is the inverted column at the left margin.
  const int x = PosX(edit, 0);
  // Inverting the white background gives black, and the untouched next column shows that the caret
  // is one pixel wide.
  EXPECT_EQ(Pixel(x, 2), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(x + 1, 2), WindowColor());
  Type("m");
  const int moved = PosX(edit, 1);
  EXPECT_EQ(Pixel(moved, 2), RGB(0, 0, 0));
  // Repainting keeps exactly one caret: it is erased before and drawn after the paint.
  InvalidateRect(edit, nullptr, TRUE);
  Pump();
  // Inverting the same column twice restores the background, so a caret drawn over one still on
  // the surface would vanish here.
  EXPECT_EQ(Pixel(moved, 2), RGB(0, 0, 0));
  SetFocus(parent);
  Pump();
  EXPECT_EQ(Pixel(moved, 2), WindowColor());
  POINT pt{};
  EXPECT_FALSE(GetCaretPos(&pt)) << "the caret is destroyed with the focus";
}

}  // namespace
}  // namespace edit_test
