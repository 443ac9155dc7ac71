// Handles of different kinds never coincide: each call that takes one kind of handle refuses
// a handle of every other kind, even when both tables have just handed out their first slot.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

LRESULT CALLBACK NoHook(int, WPARAM, LPARAM) { return 0; }
void CALLBACK NoEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}

struct Kind {
  std::string name;
  void* handle;
  std::function<bool(void*)> accepts;  // the call of this kind takes the handle
};

TEST_F(UserTest, EveryCallRefusesAHandleOfAnotherKind) {
  // Memory first, before anything else takes a slot, as the clipboard's first use would.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 16);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HDC dc = CreateCompatibleDC(nullptr);
  HWND window = Create(WS_POPUP, {0, 0, 10, 10});
  HMENU menu = CreateMenu();
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  platform::RegisterVersionResource(7, platform::VersionResource{});
  HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(7), RT_VERSION);
  HHOOK hook = SetWindowsHookEx(WH_CBT, NoHook, nullptr, 0);
  HWINEVENTHOOK eventHook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, NoEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(memory && pen && dc && window && menu && icon && resource && hook && eventHook);

  const std::vector<Kind> kinds{
      {"memory", memory,
       [](void* h) {
         if (!GlobalLock(h)) return false;
         GlobalUnlock(h);
         return true;
       }},
      {"gdi object", pen, [](void* h) { return GetObject(h, 0, nullptr) != 0; }},
      {"device context", dc, [](void* h) { return GetBkMode(static_cast<HDC>(h)) != 0; }},
      {"window", window, [](void* h) { return IsWindow(static_cast<HWND>(h)) != FALSE; }},
      {"menu", menu, [](void* h) { return IsMenu(static_cast<HMENU>(h)) != FALSE; }},
      {"icon", icon,
       [dc](void* h) { return DrawIconEx(dc, 0, 0, static_cast<HICON>(h), 0, 0, 0, nullptr, DI_NORMAL) != FALSE; }},
      {"resource", resource, [](void* h) { return SizeofResource(nullptr, static_cast<HRSRC>(h)) != 0; }},
      // Unhooking takes a hook away, so it is asked of its own handle last, below.
      {"hook", hook, [](void* h) { return UnhookWindowsHookEx(static_cast<HHOOK>(h)) != FALSE; }},
      {"win event hook", eventHook, [](void* h) { return UnhookWinEvent(static_cast<HWINEVENTHOOK>(h)) != FALSE; }},
  };
  for (const Kind& handle : kinds) {
    for (const Kind& call : kinds) {
      if (&call == &handle) continue;
      EXPECT_FALSE(call.accepts(handle.handle)) << "the " << call.name << " call took a " << handle.name;
    }
  }
  for (const Kind& kind : kinds) EXPECT_TRUE(kind.accepts(kind.handle)) << kind.name;
  EXPECT_EQ(GetObjectType(memory), 0u);

  GlobalFree(memory);
  DeleteObject(pen);
  DeleteDC(dc);
  DestroyMenu(menu);
}

}  // namespace
}  // namespace usertest
