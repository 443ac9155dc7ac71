// Accessibility events: hooks installed with SetWinEventHook hear every NotifyWinEvent in
// their range, in the order they were installed, at once (in context: one process, one
// thread). With no hook installed an event costs one test.
#include <algorithm>

#include "platform/user/access_api.h"
#include "platform/user/window.h"

using platform::user::S;
using platform::user::State;

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC pfnWinEventProc, DWORD, DWORD,
                              DWORD) {
  if (pfnWinEventProc == nullptr || eventMin > eventMax) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  State& s = S();
  auto hook = reinterpret_cast<HWINEVENTHOOK>(s.winEventHooks.insert(
      std::make_unique<State::WinEventHook>(State::WinEventHook{eventMin, eventMax, pfnWinEventProc})));
  s.winEventOrder.push_back(hook);
  return hook;
}

BOOL UnhookWinEvent(HWINEVENTHOOK hWinEventHook) {
  State& s = S();
  if (!s.winEventHooks.remove(reinterpret_cast<std::uintptr_t>(hWinEventHook))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::erase(s.winEventOrder, hWinEventHook);
  return TRUE;
}

BOOL IsWinEventHookInstalled(DWORD event) {
  State& s = S();
  return std::any_of(s.winEventOrder.begin(), s.winEventOrder.end(), [&](HWINEVENTHOOK h) {
    const State::WinEventHook* hook = s.winEventHooks.get(reinterpret_cast<std::uintptr_t>(h));
    return hook && event >= hook->eventMin && event <= hook->eventMax;
  });
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  State& s = S();
  if (s.winEventOrder.empty()) return;
  // A hook may install or remove hooks while it runs: walk a copy, and skip a hook that is
  // gone by its turn.
  const std::vector<HWINEVENTHOOK> order = s.winEventOrder;
  const DWORD time = GetTickCount();
  for (HWINEVENTHOOK h : order) {
    const State::WinEventHook* hook = s.winEventHooks.get(reinterpret_cast<std::uintptr_t>(h));
    if (hook == nullptr || event < hook->eventMin || event > hook->eventMax) continue;
    hook->proc(h, event, hwnd, idObject, idChild, GetCurrentThreadId(), time);
  }
}
