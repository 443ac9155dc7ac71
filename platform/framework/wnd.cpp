// The window object's core: the handle map, attaching and subclassing, creation through the
// creation hook, the window procedure, message-map dispatch and reflection.
#include "platform/framework/wnd.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/framework/dc.h"
#include "platform/framework/handle_map.h"
#include "platform/framework/window_class.h"

namespace platform::framework {
namespace {

struct FrameworkState {
  MSG* current = nullptr;              // the message being handled at the innermost level
  CWnd* windowBeingCreated = nullptr;  // the object CreateEx attaches when the hook sees its window
  HHOOK creationHook = nullptr;        // installed while CreateEx runs
};

// Constant-initialised and trivially destroyed: every message reaches it with no guard, and a
// window object that outlives static destruction (a global) can still be torn down through it.
constinit FrameworkState g_framework;

// Windows whose object was detached while AfxWndProc was still their procedure, with the
// procedure their messages go on to. Never destroyed, like the handle maps.
std::unordered_map<HWND, WNDPROC>& Orphans() {
  static auto* orphans = new std::unordered_map<HWND, WNDPROC>;
  return *orphans;
}

LONG_PTR AfxWndProcValue() { return reinterpret_cast<LONG_PTR>(&AfxWndProc); }

// The control that a parent's message is about, for the messages that are reflected.
HWND NotifyingChild(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
      return dis && dis->CtlType != ODT_MENU ? dis->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
      // Sent while the control is being created, before it has told anybody its handle: the
      // control is found by its id, as it is already a child of the parent by then.
      auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
      return mis && mis->CtlType != ODT_MENU && wParam != 0 ? ::GetDlgItem(hWndParent, static_cast<int>(mis->CtlID))
                                                            : nullptr;
    }
    case WM_COMPAREITEM: {
      auto* cis = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam);
      return cis ? cis->hwndItem : nullptr;
    }
    case WM_DELETEITEM: {
      auto* dis = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam);
      return dis ? dis->hwndItem : nullptr;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(lParam);
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        HWND hWnd = reinterpret_cast<HWND>(lParam);
        return hWnd != hWndParent ? hWnd : nullptr;
      }
      return nullptr;
  }
}

bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

bool IsPseudoHandle(HWND hWnd) {
  auto value = reinterpret_cast<std::intptr_t>(hWnd);
  return value >= -3 && value <= 1;
}

}  // namespace

HandleMap<CWnd>* g_windowMap = nullptr;

HandleMap<CWnd>& CreateWindowMap() {
  static auto* map = new HandleMap<CWnd>([](CWnd& wnd, void* handle) { wnd.m_hWnd = static_cast<HWND>(handle); });
  g_windowMap = map;
  return *map;
}

// What the window procedure and the creation hook do to window objects.
class WndCore {
 public:
  // A message to the window of pWnd, or to a window whose object has gone (null).
  static LRESULT Route(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (!pWnd) [[unlikely]]
      return CallOrphan(hWnd, nMsg, wParam, lParam);
    return Call(pWnd, hWnd, nMsg, wParam, lParam);
  }

  // Out of line, so that a message whose window was looked up recently keeps nothing across
  // the lookup.
  [[gnu::noinline]] static LRESULT RouteUncached(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    return Route(WindowMap().LookupPermanent(hWnd), hWnd, nMsg, wParam, lParam);
  }

  static LRESULT Call(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg == WM_NCDESTROY) [[unlikely]]
      return CallNcDestroy(pWnd, hWnd, wParam, lParam);
    return Dispatch<false>(pWnd, hWnd, nMsg, wParam, lParam);
  }

  // The object's WindowProc, with the message recorded as the current one while it runs.
  template <bool kNcDestroy>
  static LRESULT Dispatch(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // The time and position are filled in by GetCurrentMessage, for the few who ask.
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = nMsg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    MSG* previous = g_framework.current;
    g_framework.current = &msg;
    LRESULT result;
    {
      MessageDepthScope depth;
      result = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    // A handler of WM_NCDESTROY that did not call the base still leaves the object detached.
    // The object is alive exactly when it is still mapped: its destructor unmaps it.
    if constexpr (kNcDestroy) {
      if (WindowMap().LookupPermanent(hWnd) == pWnd) FinishNcDestroy(pWnd);
    }
    g_framework.current = previous;
    return result;
  }

  // Out of line, so that the other messages keep nothing across the call for it.
  [[gnu::noinline]] static LRESULT CallNcDestroy(CWnd* pWnd, HWND hWnd, WPARAM wParam, LPARAM lParam) {
    return Dispatch<true>(pWnd, hWnd, WM_NCDESTROY, wParam, lParam);
  }

  // A window whose object has gone: its messages go on to its own procedure.
  [[gnu::noinline]] static LRESULT CallOrphan(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    auto& orphans = Orphans();
    auto it = orphans.find(hWnd);
    if (it == orphans.end()) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    WNDPROC proc = it->second;
    if (nMsg == WM_NCDESTROY) orphans.erase(it);
    return ::CallWindowProc(proc, hWnd, nMsg, wParam, lParam);
  }

  // Gives the window back its own procedure, detaches the object and lets it clean up.
  static void FinishNcDestroy(CWnd* pWnd) {
    HWND hWnd = pWnd->m_hWnd;
    if (pWnd->m_pfnSuper && ::GetWindowLongPtr(hWnd, GWLP_WNDPROC) == AfxWndProcValue())
      ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
    pWnd->m_pfnSuper = nullptr;
    pWnd->Detach();
    pWnd->PostNcDestroy();
  }

  // Makes AfxWndProc the window's procedure; the one it replaces becomes the object's default.
  static void Subclass(CWnd* pWnd, HWND hWnd) {
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, AfxWndProcValue()));
    if (reinterpret_cast<LONG_PTR>(old) == AfxWndProcValue()) {
      auto& orphans = Orphans();
      auto it = orphans.find(hWnd);
      old = it != orphans.end() ? it->second : nullptr;
      if (it != orphans.end()) orphans.erase(it);
    }
    pWnd->m_pfnSuper = old;
  }

  static void HookCreation(CWnd* pWnd) {
    FrameworkState& state = g_framework;
    state.windowBeingCreated = pWnd;
    if (!state.creationHook)
      state.creationHook = ::SetWindowsHookEx(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId());
  }

  // True when the hook has attached the object given to HookCreation.
  static bool UnhookCreation() {
    FrameworkState& state = g_framework;
    if (state.creationHook) {
      ::UnhookWindowsHookEx(state.creationHook);
      state.creationHook = nullptr;
    }
    bool attached = state.windowBeingCreated == nullptr;
    state.windowBeingCreated = nullptr;
    return attached;
  }

  // The new window gets its object before its first message, so that even a built-in
  // control's WM_NCCREATE and WM_CREATE pass through the object's message map.
  static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    FrameworkState& state = g_framework;
    if (code == HCBT_CREATEWND && state.windowBeingCreated) {
      CWnd* pWnd = state.windowBeingCreated;
      state.windowBeingCreated = nullptr;
      HWND hWnd = reinterpret_cast<HWND>(wParam);
      if (pWnd->Attach(hWnd)) {
        pWnd->PreSubclassWindow();
        Subclass(pWnd, hWnd);
      }
    }
    return ::CallNextHookEx(state.creationHook, code, wParam, lParam);
  }

  static BOOL Reflect(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
    return pChild ? pChild->OnChildNotify(message, wParam, lParam, pResult) : FALSE;
  }

  static const MSG* Current() { return g_framework.current; }

  // OnWndMsg for commands and notifications.
  [[gnu::noinline]] static BOOL OnCommandOrNotify(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                  LRESULT* pResult) {
    // A command handled counts 1; a notification's handler sets its own result.
    LRESULT lResult = message == WM_COMMAND ? 1 : 0;
    BOOL handled = message == WM_COMMAND ? pWnd->OnCommand(wParam, lParam) : pWnd->OnNotify(wParam, lParam, &lResult);
    if (handled && pResult) *pResult = lResult;
    return handled;
  }
};

}  // namespace platform::framework

using platform::framework::WindowMap;
using platform::framework::WndCore;

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* const* cached = WindowMap().FindCached(hWnd);
  if (!cached) [[unlikely]]
    return WndCore::RouteUncached(hWnd, nMsg, wParam, lParam);
  return WndCore::Route(*cached, hWnd, nMsg, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) { WndCore::HookCreation(pWnd); }

BOOL AfxUnhookWindowCreate() { return WndCore::UnhookCreation(); }

CWnd* AfxWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }
CScrollBar* AfxScrollBarFromHandle(HWND hWnd) { return WindowMap().FromHandle<CScrollBar>(hWnd); }

// ---- CCmdTarget -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace platform::framework {
namespace {

[[gnu::noinline]] const AFX_MSGMAP_ENTRY* SearchMaps(const AFX_MSGMAP* first, UINT nMessage, UINT nCode, UINT nID) {
  for (const AFX_MSGMAP* map = first; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
      if (entry->nMessage != nMessage || entry->nCode != nCode) continue;
      if (nMessage == WM_COMMAND && (nID < entry->nID || nID > entry->nLastID)) continue;
      return entry;
    }
  }
  return nullptr;
}

// The answers of FindMessageEntry, by the class's map and the message. Message maps are
// constant, so an answer never goes stale; most messages have no entry at all, and finding
// that out walks every map of the chain.
struct MessageEntryCache {
  struct Slot {
    const AFX_MSGMAP* map = nullptr;
    std::uint64_t key = 0;  // the message and the code
    UINT id = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
  };
  static constexpr int kBits = 9;
  std::array<Slot, std::size_t{1} << kBits> slots{};

  // An empty slot stands for a null map, for which no message has an entry.
  const AFX_MSGMAP_ENTRY* Find(const AFX_MSGMAP* map, std::uint64_t key, UINT id) {
    const Slot& slot = SlotFor(map, key, id);
    if (slot.map == map && slot.key == key && slot.id == id) return slot.entry;
    return Fill(map, key, id);
  }

  static std::uint64_t Key(UINT message, UINT code) { return std::uint64_t{message} | (std::uint64_t{code} << 32); }

 private:
  Slot& SlotFor(const AFX_MSGMAP* map, std::uint64_t key, UINT id) {
    std::uint64_t bits = reinterpret_cast<std::uintptr_t>(map) ^ key ^ (std::uint64_t{id} << 20);
    return slots[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
  }

  // Out of line, so that an answer found keeps nothing for the search.
  [[gnu::noinline]] const AFX_MSGMAP_ENTRY* Fill(const AFX_MSGMAP* map, std::uint64_t key, UINT id) {
    const AFX_MSGMAP_ENTRY* entry = SearchMaps(map, static_cast<UINT>(key), static_cast<UINT>(key >> 32), id);
    SlotFor(map, key, id) = Slot{map, key, id, entry};
    return entry;
  }
};

// Constant-initialised and trivially destroyed: usable from any static constructor or
// destructor, with no guard on the way.
constinit MessageEntryCache g_entryCache;

}  // namespace
}  // namespace platform::framework

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  using platform::framework::MessageEntryCache;
  const std::uint64_t key = MessageEntryCache::Key(nMessage, nCode);
  // Only a command's entry depends on its id.
  const UINT id = nMessage == WM_COMMAND ? nID : 0;
  return platform::framework::g_entryCache.Find(GetMessageMap(), key, id);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = entry;
    return TRUE;
  }
  LRESULT result = 0;
  return entry->pfn(this, WM_COMMAND, MAKEWPARAM(nID, nCode), 0, &result);
}

// ---- CWnd: objects and handles ----------------------------------------------------------

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(PseudoHandle{}, HWND_TOP);
const CWnd CWnd::wndBottom(PseudoHandle{}, HWND_BOTTOM);
const CWnd CWnd::wndTopMost(PseudoHandle{}, HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(PseudoHandle{}, HWND_NOTOPMOST);

CWnd::~CWnd() {
  if (!m_hWnd || platform::framework::IsPseudoHandle(m_hWnd)) return;
  // WM_NCDESTROY detaches the object; during this destructor it dispatches as a plain CWnd.
  ::DestroyWindow(m_hWnd);
  // The window was already on its way out and outlives the object.
  if (m_hWnd) Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WindowMap().FromHandle<CWnd>(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return WindowMap().LookupPermanent(hWnd); }

void CWnd::DeleteTempMap() { WindowMap().DeleteTemporaries(platform::framework::MessageDepth()); }

BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd || !::IsWindow(hWndNew)) return FALSE;
  if (!WindowMap().SetPermanent(hWndNew, this)) return FALSE;
  m_hWnd = hWndNew;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (!hWnd) return nullptr;
  WindowMap().RemovePermanent(hWnd, this);
  if (m_pfnSuper && ::GetWindowLongPtr(hWnd, GWLP_WNDPROC) == platform::framework::AfxWndProcValue())
    platform::framework::Orphans()[hWnd] = m_pfnSuper;
  m_pfnSuper = nullptr;
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  WndCore::Subclass(this, hWnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  if (::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == platform::framework::AfxWndProcValue()) {
    WNDPROC restore = m_pfnSuper ? m_pfnSuper : &::DefWindowProc;
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(restore));
  }
  m_pfnSuper = nullptr;
  return Detach();
}

void CWnd::PreSubclassWindow() {}

void CWnd::OnNcDestroy() {
  Default();
  WndCore::FinishNcDestroy(this);
}

void CWnd::PostNcDestroy() {}

// ---- CWnd: creation and destruction -----------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  WndCore::HookCreation(this);
  HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                               cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  if (!WndCore::UnhookCreation()) {
    // No window was ever attached to the object; one made anyway would have no object.
    if (hWnd) ::DestroyWindow(hWnd);
    PostNcDestroy();
    return FALSE;
  }
  // A window that failed after the hook has been detached (and PostNcDestroy called) already:
  // the object must not be touched here.
  return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    cs.lpszClass = platform::framework::DefaultWindowClass();
    if (!cs.lpszClass) return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd || platform::framework::IsPseudoHandle(m_hWnd)) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// ---- CWnd: dispatch ---------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  UINT key = message;
  // Commands, notifications and the messages a control may have reflected all lie in this
  // range; the rest go straight to the message map.
  if (message >= WM_DRAWITEM && message <= WM_CTLCOLORSTATIC) [[unlikely]] {
    if (message == WM_COMMAND || message == WM_NOTIFY)
      return WndCore::OnCommandOrNotify(this, message, wParam, lParam, pResult);
    // A control's message to its parent is offered to the control first.
    if (HWND hWndChild = platform::framework::NotifyingChild(m_hWnd, message, wParam, lParam)) {
      LRESULT lResult = 0;
      if (WndCore::Reflect(hWndChild, message, wParam, lParam, &lResult)) {
        // The control may have deleted this object: only the caller's result is written.
        if (pResult) *pResult = lResult;
        return TRUE;
      }
    }
    if (platform::framework::IsCtlColor(message)) key = WM_CTLCOLOR;
  }
  // The entry is found through the virtual GetMessageMap, so while a derived object is being
  // destroyed only the entries of the classes still alive are seen.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(key, 0, 0);
  if (!entry) return FALSE;
  LRESULT lResult = 0;
  BOOL handled = entry->pfn(this, message, wParam, lParam, &lResult);
  // The handler may have deleted this object: only the caller's result is written.
  if (handled && pResult) *pResult = lResult;
  return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG* msg = WndCore::Current();
  return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

const MSG* CWnd::GetCurrentMessage() {
  MSG* msg = platform::framework::g_framework.current;
  if (!msg) return nullptr;
  msg->time = static_cast<DWORD>(::GetMessageTime());
  DWORD pos = ::GetMessagePos();
  msg->pt = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  return msg;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  if (!hWndCtrl) {
    nCode = CN_COMMAND;  // a menu (0) or an accelerator (1)
  } else if (WndCore::Reflect(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr)) {
    return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Without ON_NOTIFY entries nothing in the framework handles WM_NOTIFY; it goes on to the
// window's own procedure.
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const AFX_MSGMAP_ENTRY* entry = nullptr;
  switch (message) {
    case WM_COMMAND:
      entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
      break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
      entry = FindMessageEntry(WM_REFLECT_BASE + message, 0, 0);
      break;
    default:
      if (platform::framework::IsCtlColor(message)) entry = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
      break;
  }
  if (!entry) return FALSE;
  LRESULT lResult = 0;
  BOOL handled = entry->pfn(this, message, wParam, lParam, &lResult);
  if (handled && pResult) *pResult = lResult;
  return handled;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pChild = FromHandlePermanent(hWndChild);
  return pChild ? pChild->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG* msg = WndCore::Current();
  return msg ? OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  if (!pMsg) return FALSE;
  for (HWND hWnd = pMsg->hwnd; hWnd;) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // The walk ends at hWndStop or at the top-level window, whose owner is not its parent.
    if (hWnd == hWndStop || !(::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD)) break;
    hWnd = ::GetParent(hWnd);
  }
  return FALSE;
}
