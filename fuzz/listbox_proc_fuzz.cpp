// The LISTBOX window procedure under random messages: plain, sorted and owner-draw boxes,
// with and without strings.
#include <algorithm>

#include "fuzz/control_harness.h"

namespace {

bool StringsAreData(DWORD style) {
  // Without LBS_HASSTRINGS an owner-draw box keeps the lParam of LB_ADDSTRING as item data instead
  // of reading it as text. LBS_OWNERDRAWFIXED | LBS_SORT gives true; adding LBS_HASSTRINGS gives
  // false, and so does a plain box, which holds strings without that style.
  return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0 && (style & LBS_HASSTRINGS) == 0;
}

// Selection, caret and top row always name rows that exist.
void CheckListBox(HWND hwnd) {
  LRESULT count = SendMessage(hwnd, LB_GETCOUNT, 0, 0);
  if (count < 0) fuzz::Fail("LB_GETCOUNT is negative", hwnd);
  LRESULT sel = SendMessage(hwnd, LB_GETCURSEL, 0, 0);
  if (sel != LB_ERR && (sel < 0 || sel >= count)) fuzz::Fail("the selection is not a row", hwnd);
  // LB_GETSEL answers 0 for an unselected row and LB_ERR, which is negative, for a bad index, so
  // one test catches both.
  if (sel != LB_ERR && SendMessage(hwnd, LB_GETSEL, static_cast<WPARAM>(sel), 0) <= 0)
    fuzz::Fail("LB_GETSEL denies the row LB_GETCURSEL names", hwnd);
  LRESULT top = SendMessage(hwnd, LB_GETTOPINDEX, 0, 0);
  // An empty box still reports row 0, so the limit is at least 1: count 0 allows only 0, count 3
  // allows 0 to 2.
  if (top < 0 || top >= std::max<LRESULT>(count, 1)) fuzz::Fail("the top row is not a row", hwnd);
  LRESULT caret = SendMessage(hwnd, LB_GETCARETINDEX, 0, 0);
  if (caret < 0 || caret >= std::max<LRESULT>(count, 1)) fuzz::Fail("the caret is not a row", hwnd);
}

std::vector<UINT> Messages() {
  std::vector<UINT> m;
  // LB_ADDSTRING is 0x0180, so this inclusive range yields 49 consecutive message numbers.
  for (UINT msg = LB_ADDSTRING; msg <= 0x01B0; ++msg) m.push_back(msg);
  return m;
}

const fuzz::ClassUnderTest& Class() {
  static const fuzz::ClassUnderTest cls{
      "LISTBOX",
      {LBS_NOTIFY | WS_VSCROLL, LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
       LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, LBS_SORT | LBS_NOTIFY, LBS_OWNERDRAWFIXED | LBS_SORT,
       LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_SORT},
      0x7FFF,
      Messages(),
      {LB_RESETCONTENT, LB_DELETESTRING, LB_DELETESTRING, LB_ADDSTRING, LB_INSERTSTRING, LB_SETCURSEL, LB_SETTOPINDEX,
       LB_SETCARETINDEX, LB_SETITEMHEIGHT, WM_SETREDRAW, WM_SETFONT},
      StringsAreData,
      CheckListBox};
  return cls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(Class(), data, size);
}
