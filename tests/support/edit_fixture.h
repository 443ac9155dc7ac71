// A top-level window holding one EDIT child on the headless display, input injected as
// display events (so it is routed, translated and dispatched as a person's would be), and
// the parent's WM_COMMAND notifications recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/user/pending_messages.h"
#include "tests/support/test_display.h"

namespace edit_test {

using platform::display::InputEvent;

inline platform::display::HeadlessDisplay& Display() { return test_support::TestDisplay(); }

struct Notification {
  HWND from;
  WORD code;
  HWND to;  // the window that received it
};

// What the parent window records and how it answers WM_CTLCOLOREDIT.
struct ParentLog {
  std::vector<Notification> notes;
  HBRUSH editBrush = nullptr;  // returned for WM_CTLCOLOREDIT when set
  COLORREF editBk = 0;         // and the background colour set then
  int colorRequests = 0;       // WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC received
  WORD destroyOn = 0;          // a notification code on which the parent destroys the sender
  int count(WORD code) const {
    int n = 0;
    for (const Notification& note : notes) n += note.code == code;
    return n;
  }
  std::vector<WORD> codes() const {
    std::vector<WORD> out;
    for (const Notification& note : notes) out.push_back(note.code);
    return out;
  }
};

// A word-break procedure that breaks after dashes only, counting bytes, as a program's might.
inline int CALLBACK DashBreaks(LPTSTR text, int pos, int count, int code) {
  switch (code) {
    case WB_LEFT:
      if (pos > 0) --pos;
      while (pos > 0 && text[pos - 1] != '-') --pos;
      return pos;
    case WB_RIGHT:
      while (pos < count && text[pos] != '-') ++pos;
      return pos < count ? pos + 1 : pos;
    default:
      return pos < count && text[pos] == '-';
  }
}

inline ParentLog*& CurrentLog() {
  static ParentLog* log = nullptr;
  return log;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && CurrentLog()) {
    CurrentLog()->notes.push_back({reinterpret_cast<HWND>(lParam), static_cast<WORD>(HIWORD(wParam)), hwnd});
    if (CurrentLog()->destroyOn != 0 && HIWORD(wParam) == CurrentLog()->destroyOn)
      DestroyWindow(reinterpret_cast<HWND>(lParam));
  }
  if ((msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC) && CurrentLog()) {
    ++CurrentLog()->colorRequests;
    if (msg == WM_CTLCOLOREDIT && CurrentLog()->editBrush) {
      SetBkColor(reinterpret_cast<HDC>(wParam), CurrentLog()->editBk);
      return reinterpret_cast<LRESULT>(CurrentLog()->editBrush);
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline void RegisterParentClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = ParentProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "EditTestParent";
  RegisterClass(&wc);
  done = true;
}

// Client x of the boundary before character `index` of an edit. EM_POSFROMCHAR has no
// answer past the last character, so the end is the last character's position plus its width.
inline int BoundaryXOf(HWND edit, int index) {
  std::string text(static_cast<std::size_t>(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(SendMessage(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  int length = 0;
  std::size_t lastStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++length;
      lastStart = i;
    }
  if (index < length) return GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
  if (length == 0) {
    RECT r{};
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r.left;
  }
  std::string last = text.substr(lastStart);
  if (GetWindowLong(edit, GWL_STYLE) & ES_PASSWORD) last = "*";
  HDC dc = GetDC(edit);
  auto font = reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32(dc, last.c_str(), static_cast<int>(last.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0)) + size.cx;
}

constexpr int kEditId = 100;

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display();
    RegisterParentClass();
    CurrentLog() = &log;
    parent = CreateWindowEx(0, "EditTestParent", "parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 120, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    Display().setClipboardText("");
  }

  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
    platform::user::PumpPendingMessages();
    CurrentLog() = nullptr;
  }

  // Creates the edit at (10, 10), `width` by 20 pixels, with the given text, focused.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, const char* text = "", int width = 200) {
    edit = CreateWindowEx(0, "EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, 20, parent,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    EXPECT_NE(edit, nullptr);
    SetFocus(edit);
    Pump();
    log.notes.clear();
    return edit;
  }

  static void Pump() { platform::user::PumpPendingMessages(); }

  static void Inject(InputEvent ev) {
    Display().advanceClock(10);
    Display().inject(std::move(ev));
  }

  static std::uint32_t Mods(bool shift, bool ctrl) {
    return (shift ? platform::display::kModShift : 0u) | (ctrl ? platform::display::kModCtrl : 0u);
  }

  // One key press with the modifier keys held around it.
  static void Key(BYTE vk, bool shift = false, bool ctrl = false) {
    const std::uint32_t mods = Mods(shift, ctrl);
    auto key = [&](InputEvent::Type type, BYTE code, std::uint32_t m) {
      InputEvent ev;
      ev.type = type;
      ev.vk = code;
      ev.modifiers = m;
      ev.extended = code == VK_LEFT || code == VK_RIGHT || code == VK_HOME || code == VK_END || code == VK_DELETE ||
                    code == VK_INSERT || code == VK_UP || code == VK_DOWN;
      Inject(ev);
    };
    if (ctrl) key(InputEvent::Type::KeyDown, VK_CONTROL, Mods(false, true));
    if (shift) key(InputEvent::Type::KeyDown, VK_SHIFT, mods);
    key(InputEvent::Type::KeyDown, vk, mods);
    key(InputEvent::Type::KeyUp, vk, mods);
    if (shift) key(InputEvent::Type::KeyUp, VK_SHIFT, Mods(false, ctrl));
    if (ctrl) key(InputEvent::Type::KeyUp, VK_CONTROL, 0);
    Pump();
  }

  static void Type(const std::string& text) {
    InputEvent ev;
    ev.type = InputEvent::Type::Text;
    ev.text = text;
    Inject(ev);
    Pump();
  }

  int BoundaryX(int index) const { return BoundaryXOf(edit, index); }

  // Screen point of the boundary before character `index`, at mid-height of the edit.
  POINT ScreenAtChar(int index) const {
    POINT pt{BoundaryX(index), 10};
    ClientToScreen(edit, &pt);
    return pt;
  }

  static void Mouse(InputEvent::Type type, POINT pt, std::uint32_t mods = 0,
                    platform::display::MouseButton button = platform::display::MouseButton::Left) {
    InputEvent ev;
    ev.type = type;
    ev.button = button;
    ev.x = pt.x;
    ev.y = pt.y;
    ev.modifiers = mods;
    Inject(ev);
  }

  static void Click(POINT pt) {
    Mouse(InputEvent::Type::MouseMove, pt);
    Mouse(InputEvent::Type::MouseDown, pt);
    Mouse(InputEvent::Type::MouseUp, pt);
    Pump();
    Display().advanceClock(2000);  // the next click is never part of a double click
  }

  static void Drag(POINT from, POINT to) {
    Mouse(InputEvent::Type::MouseMove, from);
    Mouse(InputEvent::Type::MouseDown, from);
    Mouse(InputEvent::Type::MouseMove, to);
    Mouse(InputEvent::Type::MouseUp, to);
    Pump();
    Display().advanceClock(2000);
  }

  static void DoubleClick(POINT pt) {
    Mouse(InputEvent::Type::MouseMove, pt);
    Mouse(InputEvent::Type::MouseDown, pt);
    Mouse(InputEvent::Type::MouseUp, pt);
    Mouse(InputEvent::Type::MouseDown, pt);
    Mouse(InputEvent::Type::MouseUp, pt);
    Pump();
    Display().advanceClock(2000);
  }

  std::string Text() const {
    int n = static_cast<int>(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0));
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    int got = static_cast<int>(SendMessage(edit, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())));
    s.resize(static_cast<std::size_t>(got));
    return s;
  }

  std::pair<int, int> Sel() const {
    DWORD s = 0, e = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
  }

  void SetSel(int s, int e) const { SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(s), static_cast<LPARAM>(e)); }

  // Pixel of the edit's client area as it is on the screen now.
  COLORREF Pixel(int x, int y) const {
    HDC dc = GetDC(edit);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(edit, dc);
    return c;
  }

  int CountPixels(const RECT& r, COLORREF color) const {
    HDC dc = GetDC(edit);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += GetPixel(dc, x, y) == color;
    ReleaseDC(edit, dc);
    return n;
  }

  ParentLog log;
  HWND parent = nullptr;
  HWND edit = nullptr;
};

}  // namespace edit_test
