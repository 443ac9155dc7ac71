// platform-sample: the platform's own small program, run by `make run` until the demo
// exists, and by the end-to-end test of the SDL display.
#include "platform/sample/sample_window.h"

int main() {
  HINSTANCE instance = GetModuleHandle(nullptr);
  if (!platform::sample::RegisterSampleClass(instance)) return 1;
  if (!platform::sample::CreateSampleWindow(instance)) return 1;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
