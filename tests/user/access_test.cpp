// Accessibility: the system's objects for the built-in controls (role, name, value, states,
// shortcut, default action), a window's own object through WM_GETOBJECT, and the events the
// window system and the controls send to hooks.
#include <string>
#include <vector>

#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

// The hook arguments that the tests compare. The thread and the time are left out because they
// would differ from run to run. The defaulted comparison lets whole vectors of events be checked
// with one EXPECT_EQ.
struct Event {
  DWORD event;
  HWND hwnd;
  LONG idObject;
  LONG idChild;
  bool operator==(const Event&) const = default;
};

// A hook callback is a plain function without a user pointer, so it can reach the test only
// through shared storage. The list outlives a single test, which is why SetUp empties it.
std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD) {
  Events().push_back({event, hwnd, idObject, idChild});
}

class AccessTest : public UserTest {
 protected:
  // The parent is created first, as Control makes its windows children of it. The list is cleared
  // last, so a test starts without events left by an earlier one.
  void SetUp() override {
    m_parent = Create(WS_POPUP | WS_VISIBLE, {0, 0, 300, 200});
    Events().clear();
  }
  void TearDown() override {
    // The hook goes before the base class tears down, so that Record does not hear what happens
    // there.
    if (m_hook) UnhookWinEvent(m_hook);
    UserTest::TearDown();
  }
  // The rectangle holds edges while CreateWindowEx wants a size: {10, 10, 100, 30} makes a control
  // 90 wide and 20 high. For a child window the menu parameter carries the control's id, hence the
  // cast.
  HWND Control(const char* cls, const char* text, DWORD style, RECT r, int id) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                          nullptr);
  }
  static std::unique_ptr<IAccessible> Object(HWND hwnd) {
    std::unique_ptr<IAccessible> object;
    // EXPECT, not ASSERT: a fatal assertion returns without a value and cannot be used in a
    // function that returns one. After a failure the pointer may be null.
    EXPECT_EQ(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), &object), S_OK);
    return object;
  }
  // The hook runs in context, so Record is called while the event is being raised and the tests
  // can read Events() right after the action. There is room for one handle only: a second call in
  // the same test would overwrite the first, and TearDown could no longer remove that hook.
  void Listen(DWORD min = EVENT_MIN, DWORD max = EVENT_MAX) {
    m_hook = SetWinEventHook(min, max, nullptr, Record, 0, 0, WINEVENT_INCONTEXT);
    ASSERT_NE(m_hook, nullptr);
  }
  // The events recorded for the given windows, in order.
  static std::vector<Event> For(std::initializer_list<HWND> windows) {
    std::vector<Event> out;
    for (const Event& e : Events())
      if (std::find(windows.begin(), windows.end(), e.hwnd) != windows.end()) out.push_back(e);
    return out;
  }

  HWND m_parent = nullptr;
  HWINEVENTHOOK m_hook = nullptr;
};

TEST_F(AccessTest, BuiltInControlsDescribeThemselves) {
  // A state bit in statesSet must be on and one in statesClear must be off; a bit in neither is
  // not checked.
  struct Case {
    const char* cls;
    const char* text;
    DWORD style;
    DWORD role;
    std::string name;
    DWORD statesSet;
    DWORD statesClear;
    std::string shortcut;
    std::string action;
  };
  const DWORD focusable = STATE_SYSTEM_FOCUSABLE;
  // A single ampersand marks the shortcut letter and is dropped from the name, so "E&xit" gives
  // "Exit" and Alt+X. A doubled one stands for the character itself and gives no shortcut, and
  // SS_NOPREFIX keeps the text as it is. The static's "&Name:" loses its ampersand but has no
  // shortcut of its own. The disabled check box is unavailable and no longer focusable.
  const std::vector<Case> cases = {
      {"BUTTON", "E&xit", BS_DEFPUSHBUTTON | WS_TABSTOP, ROLE_SYSTEM_PUSHBUTTON, "Exit",
       focusable | STATE_SYSTEM_DEFAULT, STATE_SYSTEM_CHECKED, "Alt+X", "Press"},
      {"BUTTON", "&Static", BS_AUTORADIOBUTTON, ROLE_SYSTEM_RADIOBUTTON, "Static", focusable, STATE_SYSTEM_CHECKED,
       "Alt+S", "Check"},
      {"BUTTON", "A && B", BS_AUTOCHECKBOX | WS_DISABLED, ROLE_SYSTEM_CHECKBUTTON, "A & B", STATE_SYSTEM_UNAVAILABLE,
       focusable | STATE_SYSTEM_CHECKED, "", "Check"},
      {"BUTTON", "Data manager type", BS_GROUPBOX, ROLE_SYSTEM_GROUPING, "Data manager type", 0, focusable, "", ""},
      {"STATIC", "&Name:", SS_LEFT, ROLE_SYSTEM_STATICTEXT, "Name:", STATE_SYSTEM_READONLY, focusable, "", ""},
      {"STATIC", "50&%", SS_LEFT | SS_NOPREFIX, ROLE_SYSTEM_STATICTEXT, "50&%", STATE_SYSTEM_READONLY, 0, "", ""},
      {"LISTBOX", "", LBS_NOTIFY, ROLE_SYSTEM_LIST, "", focusable, STATE_SYSTEM_INVISIBLE, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND h = Control(c.cls, c.text, c.style, {10, 10, 100, 30}, 1);
    std::unique_ptr<IAccessible> a = Object(h);
    ASSERT_NE(a, nullptr);
    DWORD role = 0, state = 0;
    std::string name, shortcut, action;
    EXPECT_EQ(a->get_accRole(CHILDID_SELF, &role), S_OK);
    EXPECT_EQ(role, c.role);
    EXPECT_EQ(a->get_accName(CHILDID_SELF, &name), S_OK);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(a->get_accState(CHILDID_SELF, &state), S_OK);
    // Masking with the wanted bits and comparing with them demands all of them; testing the mask
    // for nonzero would pass with just one.
    EXPECT_EQ(state & c.statesSet, c.statesSet);
    EXPECT_EQ(state & c.statesClear, 0u);
    EXPECT_EQ(a->get_accKeyboardShortcut(CHILDID_SELF, &shortcut), S_OK);
    EXPECT_EQ(shortcut, c.shortcut);
    EXPECT_EQ(a->get_accDefaultAction(CHILDID_SELF, &action), S_OK);
    EXPECT_EQ(action, c.action);
    // A child id the object does not have is refused.
    EXPECT_EQ(a->get_accName(5, &name), E_INVALIDARG);
    // The window is destroyed while its object is still held, which sets up the check below. It
    // also leaves the parent without old controls for the next case.
    DestroyWindow(h);
    // The object outlives its window without reaching it.
    EXPECT_EQ(a->get_accRole(CHILDID_SELF, &role), E_FAIL);
  }
}

TEST_F(AccessTest, AnEditGoesByTheLabelBeforeItAndHidesAPassword) {
  // The creation order matters: the edit takes its name from the static made just before it. With
  // another control in between, the name check below would fail.
  HWND label = Control("STATIC", "&Name:", SS_LEFT, {10, 10, 60, 24}, 1);
  HWND edit = Control("EDIT", "XXyy", WS_BORDER | WS_TABSTOP, {60, 10, 160, 28}, 2);
  HWND password = Control("EDIT", "secret", ES_PASSWORD, {60, 40, 160, 58}, 3);
  // Created in this order, as a dialog's template gives them: each new one goes on top.
  (void)label;
  std::unique_ptr<IAccessible> a = Object(edit);
  std::string name, value;
  DWORD role = 0, state = 0;
  ASSERT_EQ(a->get_accName(CHILDID_SELF, &name), S_OK);
  EXPECT_EQ(name, "Name:");
  ASSERT_EQ(a->get_accRole(CHILDID_SELF, &role), S_OK);
  EXPECT_EQ(role, static_cast<DWORD>(ROLE_SYSTEM_TEXT));
  ASSERT_EQ(a->get_accValue(CHILDID_SELF, &value), S_OK);
  EXPECT_EQ(value, "XXyy");
  // Setting the value through the object changes the edit's text, which the next read has to show.
  ASSERT_EQ(a->put_accValue(CHILDID_SELF, "Other"), S_OK);
  EXPECT_EQ(a->get_accValue(CHILDID_SELF, &value), S_OK);
  EXPECT_EQ(value, "Other");

  std::unique_ptr<IAccessible> p = Object(password);
  // Asking for a password's value succeeds but gives an empty string; the protected state says
  // why. The variable still holds "Other" here, so the check also shows that the call overwrites
  // it.
  ASSERT_EQ(p->get_accValue(CHILDID_SELF, &value), S_OK);
  EXPECT_EQ(value, "");
  ASSERT_EQ(p->get_accState(CHILDID_SELF, &state), S_OK);
  EXPECT_TRUE(state & STATE_SYSTEM_PROTECTED);
  // The password edit's label is the first edit, which is no label: it has no name.
  ASSERT_EQ(p->get_accName(CHILDID_SELF, &name), S_OK);
  EXPECT_EQ(name, "");
}

TEST_F(AccessTest, AListBoxHasItsRowsAsChildren) {
  // The box is 30 pixels high, too low for its five rows, so the last one is out of sight.
  HWND list = Control("LISTBOX", "", LBS_NOTIFY | LBS_HASSTRINGS, {10, 10, 110, 40}, 1);
  for (const char* s : {"one", "two", "three", "four", "five"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // List box messages count rows from 0 and child ids start at 1, because 0 is the object itself.
  // Row 1 is therefore child 2, "two".
  SendMessage(list, LB_SETCURSEL, 1, 0);
  // Without the focus on the list the selected row would not be reported as focused, and the
  // checks of the focused state and of get_accFocus need it.
  SetFocus(list);
  std::unique_ptr<IAccessible> a = Object(list);
  LONG count = 0, focus = 0, selection = 0;
  ASSERT_EQ(a->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5);
  std::string name;
  ASSERT_EQ(a->get_accName(2, &name), S_OK);
  EXPECT_EQ(name, "two");
  DWORD state = 0, role = 0;
  ASSERT_EQ(a->get_accRole(2, &role), S_OK);
  EXPECT_EQ(role, static_cast<DWORD>(ROLE_SYSTEM_LISTITEM));
  ASSERT_EQ(a->get_accState(2, &state), S_OK);
  // Only these two bits are compared, as a row may carry other states as well.
  EXPECT_EQ(state & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED),
            static_cast<DWORD>(STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED));
  // A row scrolled out of the 30-pixel box is off the screen.
  ASSERT_EQ(a->get_accState(5, &state), S_OK);
  EXPECT_TRUE(state & STATE_SYSTEM_OFFSCREEN);
  EXPECT_EQ(a->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus, 2);
  EXPECT_EQ(a->get_accSelection(&selection), S_OK);
  EXPECT_EQ(selection, 2);
  LONG x = 0, y = 0, cx = 0, cy = 0;
  // The object reports a position and a size on the screen, while LB_GETITEMRECT gives edges
  // within the list's client area.
  ASSERT_EQ(a->accLocation(&x, &y, &cx, &cy, 2), S_OK);
  RECT row{};
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // Mapping to a null window converts to screen coordinates. The rectangle is passed as its two
  // corner points, hence the count of 2.
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
  EXPECT_EQ((std::vector<LONG>{x, y, x + cx, y + cy}), (std::vector<LONG>{row.left, row.top, row.right, row.bottom}));
  // One past the last child: five rows give the ids 1 to 5.
  EXPECT_EQ(a->get_accName(6, &name), E_INVALIDARG);
}

// A window's own object is what AccessibleObjectFromWindow hands out; the caller's copy finds
// the window's current object at each call.
TEST_F(AccessTest, AWindowMayAnswerForItself) {
  // Its answers differ from the system object's on purpose: three children, and a name made from
  // whatever id is asked for, so a reply shows who gave it. It lives on the stack and the window's
  // handler refers to it, so it has to outlive the window.
  struct Own : IAccessible {
    HRESULT get_accChildCount(LONG* n) override { return *n = 3, S_OK; }
    HRESULT get_accName(LONG c, std::string* s) override { return *s = "row " + std::to_string(c), S_OK; }
    HRESULT get_accValue(LONG, std::string*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT get_accDescription(LONG, std::string*) override { return S_OK; }
    HRESULT get_accRole(LONG, DWORD* r) override { return *r = ROLE_SYSTEM_OUTLINE, S_OK; }
    HRESULT get_accState(LONG, DWORD* s) override { return *s = 0, S_OK; }
    HRESULT get_accKeyboardShortcut(LONG, std::string*) override { return S_OK; }
    HRESULT get_accDefaultAction(LONG, std::string*) override { return S_OK; }
    HRESULT get_accFocus(LONG*) override { return S_FALSE; }
    HRESULT get_accSelection(LONG*) override { return S_FALSE; }
    HRESULT accLocation(LONG*, LONG*, LONG*, LONG*, LONG) override { return S_OK; }
    HRESULT accDoDefaultAction(LONG) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT put_accValue(LONG, const std::string&) override { return DISP_E_MEMBERNOTFOUND; }
    HWND accChildWindow(LONG) override { return nullptr; }
  } own;
  HWND h = Create(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, m_parent, [&](HWND, UINT msg, WPARAM, LPARAM lParam) {
    // The object id is a negative LONG that Object passes as a DWORD. Casting lParam back to 32
    // bits makes the comparison hold whether or not the upper half was sign-extended. For other
    // messages the handler returns an empty optional.
    if (msg == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
      return std::optional<LRESULT>(LresultFromObject(&own));
    return std::optional<LRESULT>();
  });
  std::unique_ptr<IAccessible> a = Object(h);
  std::string name;
  ASSERT_EQ(a->get_accName(2, &name), S_OK);
  EXPECT_EQ(name, "row 2");
  // The system's own object of the same window says nothing of the rows.
  std::unique_ptr<IAccessible> standard;
  // This asks for the standard object directly, so the window's own answer does not take part. The
  // count starts at -1 to show that the 0 was really written.
  ASSERT_EQ(CreateStdAccessibleObject(h, OBJID_CLIENT, &standard), S_OK);
  LONG count = -1;
  EXPECT_EQ(standard->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  DestroyWindow(h);
  // The window's own object is still alive at this point, but the held pointer goes through the
  // window, so the call fails once that is gone.
  EXPECT_EQ(a->get_accName(2, &name), E_FAIL);
  EXPECT_EQ(AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), &a), E_INVALIDARG);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(AccessTest, TheSystemAndTheControlsSendEvents) {
  HWND edit = Control("EDIT", "", WS_BORDER, {10, 10, 110, 28}, 1);
  HWND check = Control("BUTTON", "&Check", BS_AUTOCHECKBOX, {10, 40, 110, 56}, 2);
  HWND list = Control("LISTBOX", "", LBS_NOTIFY | LBS_HASSTRINGS, {10, 60, 110, 120}, 3);
  // The rows are added before Listen, so filling the list leaves nothing in the record.
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  Listen();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Event> expected;
  };
  // The cases run in order on the same windows and build on each other. The edit has the focus
  // when the list's selection is first changed, so that gives a selection event alone. "Same check
  // again" and "hide again" repeat the step before them and expect silence, since nothing changes.
  // Destroying the check box has to stay last, as the earlier cases use it.
  const std::vector<Case> cases = {
      {"focus", [&] { SetFocus(edit); }, {{EVENT_OBJECT_FOCUS, edit, OBJID_CLIENT, CHILDID_SELF}}},
      {"text",
       [&] { SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x")); },
       {{EVENT_OBJECT_VALUECHANGE, edit, OBJID_CLIENT, CHILDID_SELF}}},
      {"check",
       [&] { SendMessage(check, BM_SETCHECK, BST_CHECKED, 0); },
       {{EVENT_OBJECT_STATECHANGE, check, OBJID_CLIENT, CHILDID_SELF}}},
      {"same check again", [&] { SendMessage(check, BM_SETCHECK, BST_CHECKED, 0); }, {}},
      {"selection in a list without the focus",
       [&] { SendMessage(list, LB_SETCURSEL, 1, 0); },
       {{EVENT_OBJECT_SELECTION, list, OBJID_CLIENT, 2}}},
      {"focus to the list, then a key moves its row",
       [&] {
         // The focus event names the list itself, child 0, although row 1 is selected. The up key
         // then moves from row 1 to row 0, which is child 1: first the selection event, then a
         // focus event for the row.
         SetFocus(list);
         SendMessage(list, WM_KEYDOWN, VK_UP, 0);
       },
       {{EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, CHILDID_SELF},
        {EVENT_OBJECT_SELECTION, list, OBJID_CLIENT, 1},
        {EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, 1}}},
      {"disable", [&] { EnableWindow(check, FALSE); }, {{EVENT_OBJECT_STATECHANGE, check, OBJID_WINDOW, CHILDID_SELF}}},
      {"rename",
       [&] { SetWindowText(check, "Other"); },
       {{EVENT_OBJECT_NAMECHANGE, check, OBJID_WINDOW, CHILDID_SELF}}},
      {"hide", [&] { ShowWindow(check, SW_HIDE); }, {{EVENT_OBJECT_HIDE, check, OBJID_WINDOW, CHILDID_SELF}}},
      {"hide again", [&] { ShowWindow(check, SW_HIDE); }, {}},
      {"destroy", [&] { DestroyWindow(check); }, {{EVENT_OBJECT_DESTROY, check, OBJID_WINDOW, CHILDID_SELF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Events().clear();
    c.act();
    std::vector<Event> got;
    // Events for other windows, such as the parent, are filtered out, and so are those for the
    // caret, which the table does not list. What remains must match exactly, in number and order.
    for (const Event& e : For({edit, check, list}))
      if (e.idObject != OBJID_CARET) got.push_back(e);
    EXPECT_EQ(got, c.expected);
  }
  // A new window announces itself; a parent's destruction announces each child.
  Events().clear();
  HWND child = Control("STATIC", "late", SS_LEFT, {0, 0, 10, 10}, 4);
  // Only the first event is checked: creation has to come before anything else the new window
  // reports.
  EXPECT_EQ(For({child}).front(), (Event{EVENT_OBJECT_CREATE, child, OBJID_WINDOW, CHILDID_SELF}));
  Events().clear();
  DestroyWindow(m_parent);
  std::vector<Event> destroyed;
  for (const Event& e : Events())
    if (e.event == EVENT_OBJECT_DESTROY) destroyed.push_back(e);
  // The check box is not among the four, because the last case of the table already destroyed it.
  EXPECT_EQ(destroyed.size(), 4u);  // the parent, the edit, the list and the static
  // The parent's event comes before those of its children.
  EXPECT_EQ(destroyed.front().hwnd, m_parent);
}

TEST_F(AccessTest, HooksHearTheirRangeAndMayUnhookWhileCalled) {
  // Static, so that the lambda can use both without a capture: only a lambda that captures nothing
  // converts to the function pointer the hook takes.
  static HWINEVENTHOOK self = nullptr;
  static int calls = 0;
  // The initializer runs once per process, so a repeated run of this test needs the reset.
  calls = 0;
  self = SetWinEventHook(
      EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
      [](HWINEVENTHOOK h, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
        ++calls;
        EXPECT_EQ(h, self);
        // The hook removes itself from inside its own call. The system must cope with its list of
        // hooks changing while it goes through it.
        EXPECT_TRUE(UnhookWinEvent(h));
      },
      0, 0, WINEVENT_INCONTEXT);
  // This hook listens to state changes alone, so it must stay silent for the focus events.
  // EVENT_OBJECT_HIDE falls outside both ranges and is reported as having no hook.
  Listen(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE);
  EXPECT_TRUE(IsWinEventHookInstalled(EVENT_OBJECT_FOCUS));
  EXPECT_FALSE(IsWinEventHookInstalled(EVENT_OBJECT_HIDE));
  NotifyWinEvent(EVENT_OBJECT_FOCUS, m_parent, OBJID_CLIENT, 0);
  // The first notification already removed the hook, so this one must not reach it and the count
  // stays at 1.
  NotifyWinEvent(EVENT_OBJECT_FOCUS, m_parent, OBJID_CLIENT, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsWinEventHookInstalled(EVENT_OBJECT_FOCUS));
  EXPECT_TRUE(Events().empty());  // out of the second hook's range
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_parent, OBJID_CLIENT, 3);
  // The child id 3 arrives as it was sent, though the parent has no such child: the notification
  // is passed on unchecked.
  EXPECT_EQ(Events(), (std::vector<Event>{{EVENT_OBJECT_STATECHANGE, m_parent, OBJID_CLIENT, 3}}));
  // The handle is already used up, so a second removal fails with an error code.
  EXPECT_FALSE(UnhookWinEvent(self));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A range whose lower end lies above its upper end is refused, and no hook is installed.
  EXPECT_EQ(SetWinEventHook(5, 4, nullptr, Record, 0, 0, 0), nullptr);
}

}  // namespace
}  // namespace usertest
