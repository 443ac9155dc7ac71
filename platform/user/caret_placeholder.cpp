// Placeholder until the caret is written: no caret is shown yet.
#include "platform/user/caret.h"

namespace platform::user::caret {

void BeforePaint(HWND) {}
void AfterPaint(HWND) {}
void Forget(HWND) {}

}  // namespace platform::user::caret

BOOL CreateCaret(HWND, HBITMAP, int, int) { return FALSE; }
BOOL DestroyCaret() { return FALSE; }
BOOL ShowCaret(HWND) { return FALSE; }
BOOL HideCaret(HWND) { return FALSE; }
BOOL SetCaretPos(int, int) { return FALSE; }
BOOL GetCaretPos(LPPOINT) { return FALSE; }
