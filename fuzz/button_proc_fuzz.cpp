// The BUTTON window procedure under random messages, in every button type.
#include <vector>

#include "fuzz/control_harness.h"

namespace {

// The check state is a check state, and BM_GETSTATE reports the same one.
void CheckButton(HWND hwnd) {
  LRESULT check = SendMessage(hwnd, BM_GETCHECK, 0, 0);
  if (check < 0 || check > BST_INDETERMINATE) fuzz::Fail("BM_GETCHECK outside the check states", hwnd);
  // BM_GETCHECK answers 0 for a button that shows no check mark (a check box restyled to a
  // push button keeps its state bits): the two agree only for check boxes and radios.
  const LONG type = GetWindowLong(hwnd, GWL_STYLE) & BS_TYPEMASK;
  const bool showsCheck = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                          type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  LRESULT state = SendMessage(hwnd, BM_GETSTATE, 0, 0);
  if (showsCheck && (state & (BST_CHECKED | BST_INDETERMINATE)) != check)
    fuzz::Fail("BM_GETSTATE and BM_GETCHECK disagree", hwnd);
}

std::vector<UINT> Messages() {
  std::vector<UINT> m;
  for (UINT msg = BM_GETCHECK; msg <= 0x00F8; ++msg) m.push_back(msg);
  for (UINT msg : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
                   WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED, WM_SETTEXT, WM_ENABLE})
    m.push_back(msg);
  return m;
}

const fuzz::ClassUnderTest& Class() {
  static const fuzz::ClassUnderTest cls{
      "BUTTON",
      {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_3STATE, BS_AUTO3STATE,
       BS_GROUPBOX, BS_AUTORADIOBUTTON, BS_OWNERDRAW, BS_USERBUTTON},
      0xFFFF,
      Messages(),
      {BM_SETCHECK, BM_SETSTATE, BM_SETSTYLE, BM_CLICK, WM_SETTEXT, WM_SETFONT, WM_ENABLE},
      nullptr,
      CheckButton};
  return cls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(Class(), data, size);
}
