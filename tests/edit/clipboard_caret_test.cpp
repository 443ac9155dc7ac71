// The clipboard and global memory functions, and the caret API on its own.
#include <cstring>

#include "tests/support/edit_fixture.h"

namespace edit_test {
namespace {

using ClipboardTest = EditTest;
using CaretTest = EditTest;

// Makes a movable block holding the text with its terminator, hence the + 1 in both size and copy.
// The lock is given back before returning, so the caller gets an unlocked handle and owns it until
// the clipboard accepts it.
HGLOBAL TextBlock(const char* text) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(mem), text, std::strlen(text) + 1);
  GlobalUnlock(mem);
  return mem;
}

TEST_F(ClipboardTest, SetAndGetText) {
  ASSERT_TRUE(OpenClipboard(parent));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  HGLOBAL mem = TextBlock("caf\xC3\xA9");
  // Getting the same handle back means success. The block then belongs to the clipboard, which is
  // why this test does not free it.
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), mem);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(Display().clipboardText(), "caf\xC3\xA9");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(2));

  ASSERT_TRUE(OpenClipboard(nullptr));
  auto* first = static_cast<const char*>(GetClipboardData(CF_TEXT));
  auto* second = static_cast<const char*>(GetClipboardData(CF_TEXT));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "caf\xC3\xA9") << "still valid after a second call";
  EXPECT_STREQ(second, "caf\xC3\xA9");
  EXPECT_EQ(GlobalLock(const_cast<char*>(first)), first) << "locking the data gives the text";
  EXPECT_EQ(GetClipboardData(2), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

// Every SetClipboardData call here fails, so the block stays the test's own and is freed at the
// end.
TEST_F(ClipboardTest, RefusesWhatThePlatformRefuses) {
  // Closed: no reading, writing or emptying.
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  HGLOBAL mem = TextBlock("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, mem), nullptr);
  // Open by one window, not by another; not for a destroyed window.
  ASSERT_TRUE(OpenClipboard(parent));
  HWND other = CreateWindowEx(0, "EDIT", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(OpenClipboard(other));
  // The clipboard is open by now, so these refusals come from the handle or the format and not
  // from a closed clipboard.
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x1234)), nullptr);
  EXPECT_EQ(SetClipboardData(2, mem), nullptr);
  EXPECT_TRUE(CloseClipboard());
  // Destroyed after the clipboard is closed, so that the refusal below is due to the dead window
  // and not to the parent still holding the clipboard.
  DestroyWindow(other);
  EXPECT_FALSE(OpenClipboard(other));
  EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST_F(ClipboardTest, GlobalMemoryBlocks) {
  HGLOBAL mem = GlobalAlloc(GHND, 4);
  ASSERT_NE(mem, nullptr);
  auto* p = static_cast<unsigned char*>(GlobalLock(mem));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0) << "zero-filled";
  EXPECT_EQ(GlobalLock(mem), p);
  // Two locks make a count of two. The first unlock leaves one and answers TRUE, the second
  // reaches zero and answers FALSE, and the third finds nothing to undo.
  EXPECT_TRUE(GlobalUnlock(mem)) << "still locked once";
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_FALSE(GlobalUnlock(mem)) << "not locked";
  EXPECT_EQ(GlobalFree(mem), nullptr);
  EXPECT_EQ(GlobalFree(mem), mem) << "a freed block comes back as the failure";
  EXPECT_EQ(GlobalLock(mem), nullptr);
  // The size -1 converts to the largest size_t, which no allocation can meet.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(-1)), nullptr);
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_NE(GlobalLock(empty), nullptr);
  GlobalFree(empty);
}

TEST_F(CaretTest, ShowAndHideNestAndEachDrawInverts) {
  MakeEdit(ES_AUTOHSCROLL, "");
  // The focus leaves the edit so that its own caret is out of the way; the edit then serves as a
  // window that does not own the caret.
  SetFocus(parent);
  Pump();
  // A caret of our own in the parent's client area, over its white background.
  auto at = [&](int x, int y) {
    // Reads the colour from the screen side of the window, so the checks see what was drawn and
    // not what the caret functions claim.
    HDC dc = GetDC(parent);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(parent, dc);
    return c;
  };
  const COLORREF white = GetSysColor(COLOR_WINDOW), black = RGB(0, 0, 0);
  EXPECT_FALSE(CreateCaret(reinterpret_cast<HWND>(0x5678), nullptr, 2, 5));
  EXPECT_FALSE(SetCaretPos(1, 1)) << "no caret yet";
  ASSERT_TRUE(CreateCaret(parent, nullptr, 2, 5));
  // A 2 by 5 caret here covers x 250 to 251 and y 60 to 64: (251, 64) is its last pixel and (252,
  // 60) lies just outside.
  ASSERT_TRUE(SetCaretPos(250, 60));
  EXPECT_EQ(at(250, 60), white) << "a new caret is hidden";
  EXPECT_TRUE(ShowCaret(parent));
  EXPECT_EQ(at(250, 60), black);
  EXPECT_EQ(at(251, 64), black);
  EXPECT_EQ(at(252, 60), white);
  EXPECT_FALSE(ShowCaret(edit)) << "not the owner";
  EXPECT_FALSE(HideCaret(edit));
  EXPECT_TRUE(HideCaret(parent));
  // A null window hides the caret too, so the hide count is now two and it takes two ShowCaret
  // calls to bring the caret back.
  EXPECT_TRUE(HideCaret(nullptr));
  EXPECT_EQ(at(250, 60), white);
  EXPECT_TRUE(ShowCaret(parent));
  EXPECT_EQ(at(250, 60), white) << "hidden twice, shown once";
  EXPECT_TRUE(ShowCaret(parent));
  EXPECT_EQ(at(250, 60), black);
  // Moving a visible caret has to erase it at the old place before drawing it at the new one.
  SetCaretPos(260, 60);
  EXPECT_EQ(at(250, 60), white);
  EXPECT_EQ(at(260, 60), black);
  POINT pt{};
  EXPECT_TRUE(GetCaretPos(&pt));
  EXPECT_EQ(pt.x, 260);
  EXPECT_FALSE(GetCaretPos(nullptr));
  // The parent repaints with the caret erased around it and drawn again after.
  InvalidateRect(parent, nullptr, TRUE);
  Pump();
  EXPECT_EQ(at(260, 60), black);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_EQ(at(260, 60), white);
  EXPECT_FALSE(DestroyCaret());
}

}  // namespace
}  // namespace edit_test
