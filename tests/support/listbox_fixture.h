// A top-level window holding one LISTBOX child (and a plain child that can hold the focus)
// on the headless display. The parent records what the box sends it: owner-draw requests,
// WM_DELETEITEM, WM_COMMAND notifications, and the focus holder's WM_KILLFOCUS, all in one
// sequence so that tests can check their order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/user/pending_messages.h"
#include "tests/support/test_display.h"

namespace listbox_test {

using platform::display::InputEvent;

inline platform::display::HeadlessDisplay& Display() { return test_support::TestDisplay(); }

struct Event {
  UINT message = 0;     // WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMMAND, WM_KILLFOCUS ...
  HWND from = nullptr;  // the control (or, for WM_KILLFOCUS, the window losing the focus)
  UINT code = 0;        // WM_COMMAND: the notification code
  UINT itemID = 0;
  UINT action = 0;
  UINT state = 0;
  ULONG_PTR data = 0;
  RECT rect{};      // WM_DRAWITEM: rcItem
  RECT clip{};      // WM_DRAWITEM: the context's clip box
  UINT height = 0;  // WM_MEASUREITEM: itemHeight as offered
  UINT ctlType = 0;
  UINT ctlId = 0;
};

struct Log {
  std::vector<Event> events;
  UINT measureAnswer = 0;  // non-zero: the height the parent answers WM_MEASUREITEM with

  std::vector<Event> of(UINT message) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.message == message) out.push_back(e);
    return out;
  }
  std::vector<UINT> codes() const {
    std::vector<UINT> out;
    for (const Event& e : events)
      if (e.message == WM_COMMAND) out.push_back(e.code);
    return out;
  }
  void clear() { events.clear(); }
};

inline Log*& CurrentLog() {
  static Log* log = nullptr;
  return log;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Log* log = CurrentLog();
  if (!log) return DefWindowProc(hwnd, msg, wParam, lParam);
  Event e;
  e.message = msg;
  switch (msg) {
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      e.from = dis->hwndItem;
      e.ctlType = dis->CtlType;
      e.ctlId = dis->CtlID;
      e.itemID = dis->itemID;
      e.action = dis->itemAction;
      e.state = dis->itemState;
      e.data = dis->itemData;
      e.rect = dis->rcItem;
      GetClipBox(dis->hDC, &e.clip);
      log->events.push_back(e);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      e.ctlType = mis->CtlType;
      e.ctlId = mis->CtlID;
      e.itemID = mis->itemID;
      e.height = mis->itemHeight;
      if (log->measureAnswer) mis->itemHeight = log->measureAnswer;
      log->events.push_back(e);
      return TRUE;
    }
    case WM_DELETEITEM: {
      auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      e.from = dis->hwndItem;
      e.ctlType = dis->CtlType;
      e.ctlId = dis->CtlID;
      e.itemID = dis->itemID;
      e.data = dis->itemData;
      log->events.push_back(e);
      return TRUE;
    }
    case WM_COMMAND:
      e.from = reinterpret_cast<HWND>(lParam);
      e.code = HIWORD(wParam);
      e.ctlId = LOWORD(wParam);
      log->events.push_back(e);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// A child that takes the focus and reports losing it.
inline LRESULT CALLBACK HolderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KILLFOCUS && CurrentLog()) {
    Event e;
    e.message = WM_KILLFOCUS;
    e.from = hwnd;
    CurrentLog()->events.push_back(e);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline void RegisterTestClasses() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = ParentProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  wc.lpszClassName = "ListBoxTestParent";
  RegisterClass(&wc);
  wc.lpfnWndProc = HolderProc;
  wc.lpszClassName = "ListBoxTestHolder";
  RegisterClass(&wc);
  done = true;
}

constexpr int kBoxId = 100;
constexpr DWORD kOwnerDraw = LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
// The property box's styles, and the drop-down list of the in-place combo box.
constexpr DWORD kPropertyStyle = LBS_NOTIFY | kOwnerDraw | WS_VSCROLL;
constexpr DWORD kDropDownStyle = WS_BORDER | WS_VSCROLL;

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display();
    RegisterTestClasses();
    CurrentLog() = &log;
    parent = CreateWindowEx(0, "ListBoxTestParent", "parent", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    holder = CreateWindowEx(0, "ListBoxTestHolder", "", WS_CHILD | WS_VISIBLE, 300, 10, 40, 20, parent, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(holder, nullptr);
  }

  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
    Pump();
    CurrentLog() = nullptr;
  }

  // The box at (10, 10) in the parent, `height` high: 5 rows of 16 for an owner-draw box.
  HWND MakeBox(DWORD style, int height = 80, int width = 200) {
    box = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBoxId)), nullptr, nullptr);
    EXPECT_NE(box, nullptr);
    Pump();
    return box;
  }

  // Rows "item0".. in a box with strings; item data kData + i in a box without.
  static constexpr ULONG_PTR kData = 0x1000;
  void Fill(int n) const {
    bool strings = !(GetWindowLong(box, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) ||
                   (GetWindowLong(box, GWL_STYLE) & LBS_HASSTRINGS);
    for (int i = 0; i < n; ++i) {
      std::string s = "item" + std::to_string(i);
      LPARAM p = strings ? reinterpret_cast<LPARAM>(s.c_str()) : static_cast<LPARAM>(kData + i);
      SendMessage(box, LB_ADDSTRING, 0, p);
    }
  }

  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return SendMessage(box, msg, wParam, lParam); }
  int CurSel() const { return static_cast<int>(Send(LB_GETCURSEL)); }
  int Top() const { return static_cast<int>(Send(LB_GETTOPINDEX)); }

  static void Pump() { platform::user::PumpPendingMessages(); }

  static void Inject(InputEvent ev) {
    Display().advanceClock(10);
    Display().inject(std::move(ev));
  }

  static void Mouse(InputEvent::Type type, POINT screen, int wheel = 0) {
    InputEvent ev;
    ev.type = type;
    ev.x = screen.x;
    ev.y = screen.y;
    ev.wheelDelta = wheel;
    Inject(ev);
  }

  // A point in the box's client area, in screen coordinates.
  POINT Screen(int x, int y) const {
    POINT pt{x, y};
    ClientToScreen(box, &pt);
    return pt;
  }
  // The centre of row `row` as shown now.
  POINT RowPoint(int row) const {
    RECT r{};
    Send(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return Screen(50, (r.top + r.bottom) / 2);
  }

  static void Click(POINT screen) {
    Mouse(InputEvent::Type::MouseMove, screen);
    Mouse(InputEvent::Type::MouseDown, screen);
    Mouse(InputEvent::Type::MouseUp, screen);
    Pump();
    Display().advanceClock(2000);  // the next click is never part of a double click
  }

  static void DoubleClick(POINT screen) {
    Mouse(InputEvent::Type::MouseMove, screen);
    Mouse(InputEvent::Type::MouseDown, screen);
    Mouse(InputEvent::Type::MouseUp, screen);
    Mouse(InputEvent::Type::MouseDown, screen);
    Mouse(InputEvent::Type::MouseUp, screen);
    Pump();
    Display().advanceClock(2000);
  }

  static void Key(BYTE vk) {
    InputEvent ev;
    ev.type = InputEvent::Type::KeyDown;
    ev.vk = vk;
    ev.extended = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END;
    Inject(ev);
    ev.type = InputEvent::Type::KeyUp;
    Inject(ev);
    Pump();
  }

  Log log;
  HWND parent = nullptr;
  HWND holder = nullptr;
  HWND box = nullptr;
};

}  // namespace listbox_test
