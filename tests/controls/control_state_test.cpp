// The built-in controls under owners that misbehave: whatever the owner does while it
// answers a message the control sent (destroy the control or itself, empty the rows), the
// control stops cleanly and keeps its state consistent. Run under the sanitizers, a control
// that reads its state after it was freed fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/pending_messages.h"

namespace {

// What the owner does when it receives one message: the action runs once, on the first.
struct Reaction {
  UINT message = 0;
  std::function<void(HWND owner, HWND control)> action;
};

Reaction g_reaction;
HWND g_control = nullptr;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    // As every owner draws: the row it is asked for must exist.
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (dis->CtlType == ODT_LISTBOX && dis->itemID != static_cast<UINT>(-1)) {
      EXPECT_LT(static_cast<LRESULT>(dis->itemID), SendMessage(dis->hwndItem, LB_GETCOUNT, 0, 0));
    }
  }
  if (g_reaction.action && msg == g_reaction.message) {
    auto action = std::move(g_reaction.action);
    g_reaction.action = nullptr;
    action(hwnd, g_control);
  }
  if (msg == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
    return TRUE;
  }
  if (msg == WM_DRAWITEM) return TRUE;
  if (msg == WM_COMPAREITEM) return -1;  // every new row sorts first
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ControlStateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    platform::display::InstallHeadlessDisplay(320, 240);
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ControlStateOwner";
    RegisterClass(&wc);
  }

  void SetUp() override {
    owner = CreateWindowEx(0, "ControlStateOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
  }

  void TearDown() override {
    g_reaction = {};
    g_control = nullptr;
    for (HWND h; (h = GetTopWindow(nullptr));) DestroyWindow(h);
    ReleaseCapture();
    platform::user::PumpPendingMessages();
  }

  HWND Control(const char* cls, DWORD style, const char* text = "text") {
    g_control = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 80, owner,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
    return g_control;
  }

  HWND owner = nullptr;
};

void AddRows(HWND lb, int n) {
  for (int i = 0; i < n; ++i) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
}

void Repaint(HWND control) {
  InvalidateRect(control, nullptr, TRUE);
  UpdateWindow(control);
}

// One call-out of one control, and what makes the control send it.
struct Callout {
  const char* name;
  const char* cls;
  DWORD style;
  UINT message;  // what the owner receives
  void (*prepare)(HWND control);
  void (*trigger)(HWND control);
};

const Callout kCallouts[] = {
    {"check box colour", "BUTTON", BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC, nullptr, Repaint},
    {"radio colour", "BUTTON", BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC, nullptr, Repaint},
    {"push button colour", "BUTTON", BS_PUSHBUTTON, WM_CTLCOLORBTN, nullptr, Repaint},
    {"group box colour", "BUTTON", BS_GROUPBOX, WM_CTLCOLORSTATIC, nullptr, Repaint},
    {"owner-draw button", "BUTTON", BS_OWNERDRAW, WM_DRAWITEM, nullptr, Repaint},
    {"button click", "BUTTON", BS_AUTOCHECKBOX, WM_COMMAND, nullptr, [](HWND c) { SendMessage(c, BM_CLICK, 0, 0); }},
    {"button focus notification", "BUTTON", BS_PUSHBUTTON | BS_NOTIFY, WM_COMMAND, nullptr,
     [](HWND c) { SetFocus(c); }},
    {"button press takes the capture", "BUTTON", BS_PUSHBUTTON, WM_CAPTURECHANGED,
     [](HWND) { SetCapture(GetParent(g_control)); }, [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, 0); }},
    {"button release gives the capture back", "BUTTON", BS_PUSHBUTTON | BS_NOTIFY, WM_COMMAND,
     [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, 0); }, [](HWND c) { SendMessage(c, WM_LBUTTONUP, 0, 0); }},
    {"static colour", "STATIC", SS_LEFT, WM_CTLCOLORSTATIC, nullptr, Repaint},
    {"list box colour", "LISTBOX", LBS_NOTIFY, WM_CTLCOLORLISTBOX, [](HWND c) { AddRows(c, 3); }, Repaint},
    {"list box row colour", "LISTBOX", LBS_NOTIFY, WM_CTLCOLORLISTBOX, [](HWND c) { AddRows(c, 3); },
     [](HWND c) { SendMessage(c, LB_SETCURSEL, 1, 0); }},
    {"owner-draw row", "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, WM_DRAWITEM, [](HWND c) { AddRows(c, 3); },
     Repaint},
    {"deleted row", "LISTBOX", LBS_OWNERDRAWFIXED, WM_DELETEITEM, [](HWND c) { AddRows(c, 3); },
     [](HWND c) { SendMessage(c, LB_RESETCONTENT, 0, 0); }},
    {"sorted insert", "LISTBOX", LBS_OWNERDRAWFIXED | LBS_SORT, WM_COMPAREITEM, [](HWND c) { AddRows(c, 1); },
     [](HWND c) { AddRows(c, 1); }},
    {"list box key", "LISTBOX", LBS_NOTIFY, WM_COMMAND, [](HWND c) { AddRows(c, 3); },
     [](HWND c) { SendMessage(c, WM_KEYDOWN, VK_DOWN, 0); }},
    {"list box click", "LISTBOX", LBS_NOTIFY, WM_CTLCOLORLISTBOX, [](HWND c) { AddRows(c, 3); },
     [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 20)); }},
    {"edit colour", "EDIT", ES_AUTOHSCROLL, WM_CTLCOLOREDIT, nullptr, Repaint},
    {"edit change", "EDIT", ES_AUTOHSCROLL, WM_COMMAND, nullptr, [](HWND c) { SendMessage(c, WM_CHAR, 'x', 0); }},
    {"edit focus", "EDIT", ES_AUTOHSCROLL, WM_COMMAND, nullptr, [](HWND c) { SetFocus(c); }},
};

// Every control stops cleanly when its owner destroys it, or itself, from a call-out.
TEST_F(ControlStateTest, ControlSurvivesBeingDestroyedFromItsCallouts) {
  for (bool destroyOwner : {false, true}) {
    for (const Callout& c : kCallouts) {
      SCOPED_TRACE(std::string(c.name) + (destroyOwner ? ", owner destroys itself" : ", owner destroys the control"));
      if (!IsWindow(owner)) SetUp();
      HWND control = Control(c.cls, c.style);
      ASSERT_TRUE(control);
      platform::user::PumpPendingMessages();
      if (c.prepare) c.prepare(control);
      bool reacted = false;
      g_reaction = {c.message, [&](HWND o, HWND ctl) {
                      reacted = true;
                      DestroyWindow(destroyOwner ? o : ctl);
                    }};
      c.trigger(control);
      platform::user::PumpPendingMessages();
      EXPECT_TRUE(reacted);
      EXPECT_FALSE(IsWindow(control));
      g_reaction = {};
    }
  }
}

// An owner that changes the rows while a row is drawn: the box reads them afresh, and its
// selection, caret and top row still name rows that exist.
TEST_F(ControlStateTest, ListBoxRereadsTheRowsItsOwnerChanged) {
  struct Case {
    const char* name;
    DWORD style;
    UINT message;
    void (*change)(HWND control);
    void (*trigger)(HWND control);
  };
  auto empty = [](HWND c) { SendMessage(c, LB_RESETCONTENT, 0, 0); };
  auto dropLast = [](HWND c) {
    SendMessage(c, LB_DELETESTRING, 4, 0);
    SendMessage(c, LB_DELETESTRING, 3, 0);
  };
  const Case cases[] = {
      {"selection, emptied on the colour", LBS_NOTIFY, WM_CTLCOLORLISTBOX, empty,
       [](HWND c) { SendMessage(c, LB_SETCURSEL, 4, 0); }},
      {"selection, last rows deleted on the colour", LBS_NOTIFY, WM_CTLCOLORLISTBOX, dropLast,
       [](HWND c) { SendMessage(c, LB_SETCURSEL, 4, 0); }},
      {"caret, emptied on the colour", LBS_NOTIFY, WM_CTLCOLORLISTBOX, empty,
       [](HWND c) { SendMessage(c, LB_SETCARETINDEX, 4, 0); }},
      {"key, emptied on the colour", LBS_NOTIFY, WM_CTLCOLORLISTBOX, empty,
       [](HWND c) { SendMessage(c, WM_KEYDOWN, VK_END, 0); }},
      {"click, emptied on the colour", LBS_NOTIFY, WM_CTLCOLORLISTBOX, empty,
       [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 40)); }},
      {"owner-draw selection, emptied on the drawing", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, WM_DRAWITEM, empty,
       [](HWND c) { SendMessage(c, LB_SETCURSEL, 4, 0); }},
      {"sorted insert, emptied on the comparison", LBS_OWNERDRAWFIXED | LBS_SORT, WM_COMPAREITEM, empty,
       [](HWND c) { AddRows(c, 1); }},
      // A WM_DESTROY sent to a box that lives on: it forgets its rows, and a row the owner
      // adds meanwhile moves the caret.
      {"rows forgotten on WM_DESTROY, a row added on the deletion", LBS_OWNERDRAWFIXED | LBS_SORT, WM_DELETEITEM,
       [](HWND c) { AddRows(c, 1); },
       [](HWND c) {
         SendMessage(c, LB_SETCURSEL, 4, 0);
         SendMessage(c, WM_DESTROY, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND lb = Control("LISTBOX", c.style | LBS_NOINTEGRALHEIGHT);
    ASSERT_TRUE(lb);
    AddRows(lb, 5);
    SetFocus(lb);
    platform::user::PumpPendingMessages();
    bool reacted = false;
    g_reaction = {c.message, [&](HWND, HWND ctl) {
                    reacted = true;
                    c.change(ctl);
                  }};
    c.trigger(lb);
    platform::user::PumpPendingMessages();
    EXPECT_TRUE(reacted);
    LRESULT count = SendMessage(lb, LB_GETCOUNT, 0, 0);
    LRESULT sel = SendMessage(lb, LB_GETCURSEL, 0, 0);
    EXPECT_TRUE(sel == LB_ERR || (sel >= 0 && sel < count)) << "selection " << sel << " of " << count;
    EXPECT_LT(SendMessage(lb, LB_GETCARETINDEX, 0, 0), std::max<LRESULT>(count, 1));
    EXPECT_LT(SendMessage(lb, LB_GETTOPINDEX, 0, 0), std::max<LRESULT>(count, 1));
    DestroyWindow(lb);
  }
}

// A second WM_NCCREATE leaves a control as it was: its state is neither replaced nor lost.
TEST_F(ControlStateTest, SecondNcCreateKeepsTheControlsState) {
  struct Case {
    const char* cls;
    DWORD style;
    void (*set)(HWND control);
    LRESULT (*get)(HWND control);
  };
  const Case cases[] = {
      {"BUTTON", BS_AUTOCHECKBOX, [](HWND c) { SendMessage(c, BM_SETCHECK, BST_CHECKED, 0); },
       [](HWND c) { return SendMessage(c, BM_GETCHECK, 0, 0); }},
      {"LISTBOX", LBS_NOTIFY, [](HWND c) { AddRows(c, 4); }, [](HWND c) { return SendMessage(c, LB_GETCOUNT, 0, 0); }},
      {"EDIT", ES_AUTOHSCROLL, [](HWND c) { SetWindowText(c, "kept text"); },
       [](HWND c) { return SendMessage(c, WM_GETTEXTLENGTH, 0, 0); }},
      {"STATIC", SS_LEFT,
       [](HWND c) { SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0); },
       [](HWND c) { return SendMessage(c, WM_GETFONT, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    HWND control = Control(c.cls, c.style, "");
    ASSERT_TRUE(control);
    c.set(control);
    LRESULT before = c.get(control);
    ASSERT_NE(before, 0);
    CREATESTRUCT cs{nullptr, nullptr, reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)),   owner, 80,    120,
                    10,      10,      static_cast<LONG>(WS_CHILD | WS_VISIBLE | c.style), "new", c.cls, 0};
    EXPECT_TRUE(SendMessage(control, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)));
    EXPECT_EQ(c.get(control), before);
    DestroyWindow(control);
  }
}

// BM_SETCHECK keeps a button within its states: a three-state button takes a value with
// both bits as indeterminate, a two-state one only the checked bit.
TEST_F(ControlStateTest, SetCheckKeepsTheButtonWithinItsStates) {
  struct Case {
    DWORD style;
    WPARAM value;
    LRESULT expected;
  };
  const Case cases[] = {
      {BS_3STATE, 3, BST_INDETERMINATE},
      {BS_AUTO3STATE, 3, BST_INDETERMINATE},
      {BS_AUTO3STATE, BST_CHECKED, BST_CHECKED},
      {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_CHECKBOX, 3, BST_CHECKED},
      {BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << ", BM_SETCHECK " << c.value);
    HWND button = Control("BUTTON", c.style);
    SendMessage(button, BM_SETCHECK, c.value, 0);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.expected);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & (BST_CHECKED | BST_INDETERMINATE), c.expected);
    DestroyWindow(button);
  }
}

// What the window system keeps for a window goes with it: its system menu is destroyed
// with it, not left behind.
TEST_F(ControlStateTest, SystemMenuGoesWithItsWindow) {
  HMENU menu = GetSystemMenu(owner, FALSE);
  ASSERT_TRUE(IsMenu(menu));
  DestroyWindow(owner);
  EXPECT_FALSE(IsMenu(menu));
}

}  // namespace
