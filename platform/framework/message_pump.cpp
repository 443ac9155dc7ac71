#include "platform/framework/message_pump.h"

#include "platform/framework/handle_map.h"
#include "platform/framework/wnd.h"
#include "platform/user/pending_messages.h"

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
  BOOL quit = FALSE;
  // A handler that invalidates itself on every paint would otherwise keep this from
  // returning; no real program reaches the bound.
  for (int steps = 0; steps < 1000000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); ++steps) {
    if (msg.message == WM_QUIT) {
      quit = TRUE;
      break;
    }
    AfxPumpMessage();
  }
  AfxDeleteTempObjects();
  platform::user::PresentDamage();
  return !quit;
}
