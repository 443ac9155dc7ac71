/*
 * Takes messages off the thread's queue, one at a time or until it is empty. A message is offered
 * to the window tree first, and is translated and dispatched only if no window there takes it.
 */
#include "platform/framework/pump.h"

#include "platform/framework/handle_map.h"
#include "platform/framework/wnd.h"

void AfxDeleteTempObjects() {
  platform::framework::HandleMapBase::DeleteAllTemporaries(platform::framework::MessageDepth());
}

BOOL AfxPreTranslateMessage(MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg); }

BOOL AfxPumpMessage() {
  MSG msg{};
  // Idle: nothing waits, so no message is being looked at by this loop.
  if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) AfxDeleteTempObjects();
  if (!::GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return TRUE;
}

BOOL AfxPumpPendingMessages() {
  MSG msg{};
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    // The WM_QUIT was only peeked at and stays queued, so an outer loop's GetMessage still gets
    // it.
    if (msg.message == WM_QUIT) {
      AfxDeleteTempObjects();
      return FALSE;
    }
    AfxPumpMessage();
  }
  AfxDeleteTempObjects();
  return TRUE;
}
