// Sending and posting messages, calling window procedures, and the CBT hook chain.
#include <algorithm>

#include "platform/user/window.h"

namespace platform::user {

namespace {

[[gnu::noinline]] void FreeDestroyedRecords(State& s) {
  std::vector<std::shared_ptr<Window>> records;
  records.swap(s.destroyedDuringCalls);
}

// The records of windows destroyed during the calls go once no call is in progress.
inline void EndCall(State& s) {
  if (--s.callDepth == 0 && !s.destroyedDuringCalls.empty()) FreeDestroyedRecords(s);
}

// Out of line: without spies (the usual case) a call saves no registers for them.
[[gnu::noinline]] void TellSpies(State& s, const SpyRecord& rec) {
  // A copy: a spy may remove itself (or others) while it runs.
  auto spies = s.spies;
  for (auto& [id, hook] : spies) hook(rec);
}

}  // namespace

LRESULT CallProc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted) {
  State& s = S();
  const HWND hwnd = w.hwnd;
  // From here the call is in progress: a window destroyed now keeps its record (the handle
  // dies at once) until the outermost call returns, so callers still holding it are safe.
  ++s.callDepth;
  if (!s.spies.empty()) TellSpies(s, SpyRecord{hwnd, msg, wParam, lParam, posted, s.callDepth - 1});
  WNDPROC proc = w.proc;
  LRESULT r = proc ? proc(hwnd, msg, wParam, lParam) : 0;
  EndCall(s);
  return r;
}

LRESULT CallCbtHooks(int code, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  if (s.cbtChain.empty()) return 0;
  HHOOK first = s.cbtChain.front();
  State::Hook* h = s.hooks.get(reinterpret_cast<std::uintptr_t>(first));
  return h ? h->proc(code, wParam, lParam) : 0;
}

int AddSpyHook(SpyHook hook) {
  State& s = S();
  int id = s.nextSpyId++;
  s.spies.emplace_back(id, std::move(hook));
  return id;
}

void RemoveSpyHook(int id) {
  auto& v = S().spies;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

}  // namespace platform::user

using namespace platform::user;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  return CallProc(*w, msg, wParam, lParam, false);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = Ready();
  if (hwnd && !ValidWindow(hwnd)) return FALSE;
  MSG m{hwnd, msg, wParam, lParam, Disp().now(), s.cursor};
  s.posted.push_back(m);
  return TRUE;
}

void PostQuitMessage(int code) {
  State& s = S();
  s.quitPosted = true;
  s.quitCode = code;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  State& s = S();
  ++s.callDepth;  // the same guarantee as a direct call
  LRESULT r = proc(hwnd, msg, wParam, lParam);
  EndCall(s);
  return r;
}

// Messages are only ever sent from this thread.
BOOL InSendMessage() { return FALSE; }

DWORD GetCurrentThreadId() { return 1; }

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
  if (idHook != WH_CBT) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  State& s = S();
  auto h = reinterpret_cast<HHOOK>(s.hooks.insert(std::make_unique<State::Hook>(State::Hook{idHook, proc})));
  s.cbtChain.insert(s.cbtChain.begin(), h);
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  State& s = S();
  if (!s.hooks.remove(reinterpret_cast<std::uintptr_t>(hhk))) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  s.cbtChain.erase(std::remove(s.cbtChain.begin(), s.cbtChain.end(), hhk), s.cbtChain.end());
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int code, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  auto it = std::find(s.cbtChain.begin(), s.cbtChain.end(), hhk);
  if (it == s.cbtChain.end() || ++it == s.cbtChain.end()) return 0;
  State::Hook* h = s.hooks.get(reinterpret_cast<std::uintptr_t>(*it));
  return h ? h->proc(code, wParam, lParam) : 0;
}
