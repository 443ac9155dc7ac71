// The EDIT window procedure under random messages, in its single-line styles.
#include <vector>

#include "fuzz/control_harness.h"

namespace {

// The selection lies within the text, and the text comes back whole.
void CheckEdit(HWND hwnd) {
  LRESULT length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
  // Fail does not return, so the cast to size_t below never sees a negative length.
  if (length < 0) fuzz::Fail("WM_GETTEXTLENGTH is negative", hwnd);
  // EM_GETSEL fills these as full DWORDs, whereas its return value packs both positions into
  // 16-bit halves.
  DWORD start = 0, end = 0;
  SendMessage(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Equal positions are a bare caret and pass. With "abc", 0 to 3 passes and 3 to 4 fails.
  if (start > end || static_cast<LRESULT>(end) > length) fuzz::Fail("the selection lies outside the text", hwnd);
  // WM_GETTEXT counts the terminator in the buffer size but not in its result: for length 3 it
  // gets 4 and must return 3.
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  if (SendMessage(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())) != length)
    fuzz::Fail("WM_GETTEXT with room for the whole text returned another length", hwnd);
}

std::vector<UINT> Messages() {
  std::vector<UINT> m;
  for (UINT msg = EM_GETSEL; msg <= 0x00DA; ++msg) m.push_back(msg);
  // Relies on cut, copy, paste, clear and undo having consecutive numbers.
  for (UINT msg = WM_CUT; msg <= WM_UNDO; ++msg) m.push_back(msg);
  for (UINT msg : {WM_CHAR, WM_KEYDOWN, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_SETTEXT}) m.push_back(msg);
  return m;
}

const fuzz::ClassUnderTest& Class() {
  // Built on the first call and reused for later inputs. The initializers are positional, so they
  // must follow the field order of ClassUnderTest.
  static const fuzz::ClassUnderTest cls{"EDIT",
                                        {ES_AUTOHSCROLL, ES_AUTOHSCROLL | ES_PASSWORD, ES_READONLY,
                                         ES_NUMBER | ES_AUTOHSCROLL, ES_UPPERCASE, ES_LOWERCASE | ES_NOHIDESEL},
                                        0x3FFF,
                                        Messages(),
                                        {WM_SETTEXT, EM_SETSEL, EM_REPLACESEL, WM_CLEAR, WM_CUT, WM_UNDO, EM_LIMITTEXT,
                                         EM_SETREADONLY, WM_SETFONT, WM_CHAR},
                                        nullptr,
                                        CheckEdit};
  return cls;
}

}  // namespace

// C linkage keeps the name unmangled, which libFuzzer needs to link to it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(Class(), data, size);
}
