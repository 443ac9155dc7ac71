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

// A call with nothing watching: the procedure, with the call counted as in progress.
inline LRESULT Deliver(State& s, WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ++s.callDepth;
  LRESULT r = proc ? proc(hwnd, msg, wParam, lParam) : 0;
  EndCall(s);
  return r;
}

// Out of line: without spies (the usual case) a call keeps nothing for them.
[[gnu::noinline]] LRESULT DeliverWatched(State& s, Window& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted) {
  const HWND hwnd = w.hwnd;
  // From here the call is in progress: a window destroyed now keeps its record (the handle
  // dies at once) until the outermost call returns, so the spies and callers holding it are safe.
  ++s.callDepth;
  {
    // A copy: a spy may remove itself (or others) while it runs.
    auto spies = s.spies;
    const SpyRecord rec{hwnd, msg, wParam, lParam, posted, s.callDepth - 1};
    for (auto& [id, hook] : spies) hook(rec);
  }
  // A spy may have replaced the procedure.
  WNDPROC proc = w.proc;
  LRESULT r = proc ? proc(hwnd, msg, wParam, lParam) : 0;
  EndCall(s);
  return r;
}

inline LRESULT CallProcIn(State& s, Window& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted) {
  if (!s.spies.empty()) [[unlikely]]
    return DeliverWatched(s, w, msg, wParam, lParam, posted);
  return Deliver(s, w.proc, w.hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CallProc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted) {
  return CallProcIn(S(), w, msg, wParam, lParam, posted);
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

namespace {

[[gnu::noinline]] LRESULT SendAnyhow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  Window* w = W(s, hwnd);
  if (!w) {
    RefuseHandle();
    return 0;
  }
  return CallProcIn(s, *w, msg, wParam, lParam, false);
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The usual message (to a window found recently, with no spy) decides that first and keeps
  // nothing but the state across the call; any other goes the general way.
  State* s = g_state;
  Window* w = s ? RecentWindow(*s, hwnd) : nullptr;
  if (!w || !s->spies.empty()) [[unlikely]]
    return SendAnyhow(hwnd, msg, wParam, lParam);
  return Deliver(*s, w->proc, hwnd, msg, wParam, lParam);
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
  // The same guarantee as a direct call: the call counts as in progress. The state is found
  // again afterwards (it is never replaced), so that nothing is kept across the call.
  ++S().callDepth;
  LRESULT r = proc(hwnd, msg, wParam, lParam);
  EndCall(*g_state);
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
