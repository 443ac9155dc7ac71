// CEdit: each wrapper reaches the control and hands back its answer.
#include "platform/framework.h"
#include "tests/support/edit_fixture.h"

namespace edit_test {
namespace {

using CEditTest = EditTest;

// The blocks share one control and run on what the block before left behind (text, selection, undo
// state), so a new step has to go where it does not disturb the later ones.
TEST_F(CEditTest, WrappersReachTheControl) {
  CEdit ctl;
  EXPECT_TRUE(ctl.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_STREQ(ctl.GetRuntimeClass()->m_lpszClassName, "CEdit");
  ASSERT_TRUE(ctl.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 210, 30), CWnd::FromHandle(parent), 7));
  char cls[16] = {};
  GetClassName(ctl.m_hWnd, cls, sizeof cls);
  EXPECT_STREQ(cls, "EDIT");
  EXPECT_EQ(GetDlgCtrlID(ctl.m_hWnd), 7);

  ctl.SetWindowText("hello world");
  // An end of -1 means the end of the text: "hello world" has 11 characters, so the selection is 6
  // to 11.
  ctl.SetSel(6, -1);
  int s = 0, e = 0;
  ctl.GetSel(s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 11);
  ctl.SetSel(MAKELONG(0, 5));
  EXPECT_EQ(ctl.GetSel(), static_cast<DWORD>(MAKELONG(0, 5)));
  ctl.ReplaceSel("HELLO", TRUE);
  EXPECT_TRUE(ctl.CanUndo());
  EXPECT_TRUE(ctl.GetModify());
  ctl.SetModify(FALSE);
  EXPECT_FALSE(ctl.GetModify());
  CString text;
  ctl.GetWindowText(text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), "HELLO world");
  // Undo brings back the selection (0, 5) along with the text, and the LineLength() check below
  // counts on it: 11 - 5 = 6.
  EXPECT_TRUE(ctl.Undo());
  ctl.GetWindowText(text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), "hello world");
  ctl.EmptyUndoBuffer();
  EXPECT_FALSE(ctl.CanUndo());

  ctl.LimitText(20);
  EXPECT_EQ(ctl.GetLimitText(), 20u);
  ctl.SetLimitText(0);
  EXPECT_EQ(ctl.GetLimitText(), 0x7FFFFFFEu);
  EXPECT_EQ(ctl.LineLength(0), 11);
  EXPECT_EQ(ctl.LineLength(), 6) << "-1: the characters outside the selection (0, 5)";
  EXPECT_EQ(ctl.GetLineCount(), 1);
  EXPECT_EQ(ctl.LineIndex(0), 0);
  char line[32] = {};
  EXPECT_EQ(ctl.GetLine(0, line, 5), 5);
  // Compared by length, because five characters fill the size given and leave no room for a
  // terminator.
  EXPECT_EQ(std::string(line, 5), "hello");

  ctl.SetMargins(3, 5);
  EXPECT_EQ(ctl.GetMargins(), static_cast<DWORD>(MAKELONG(3, 5)));
  CRect rect;
  ctl.GetRect(&rect);
  TEXTMETRIC tm{};
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  // The control is 200 wide (210 - 10), so margins of 3 and 5 leave 3 to 195.
  EXPECT_EQ(rect, CRect(3, 0, 195, tm.tmHeight));  // one line of the font
  const CPoint at = ctl.PosFromChar(4);
  EXPECT_EQ(LOWORD(ctl.CharFromPos(at)), 4);
  EXPECT_EQ(HIWORD(ctl.CharFromPos(at)), 0);

  ctl.SetSel(0, 5);
  ctl.Copy();
  EXPECT_EQ(Display().clipboardText(), "hello");
  ctl.Cut();
  // A start of -1 drops any selection, so the second paste adds to the first instead of replacing
  // it.
  ctl.SetSel(-1, 0);
  ctl.Paste();
  ctl.Paste();
  ctl.GetWindowText(text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), "hellohello world");
  ctl.SetSel(0, 5);
  ctl.Clear();
  ctl.GetWindowText(text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), "hello world");

  EXPECT_TRUE(ctl.SetReadOnly());
  EXPECT_TRUE(ctl.GetStyle() & ES_READONLY);
  EXPECT_TRUE(ctl.SetReadOnly(FALSE));
  EXPECT_FALSE(ctl.GetStyle() & ES_READONLY);
}

}  // namespace
}  // namespace edit_test
