// The dialog manager's rules that programs written for the platform count on: what Return
// and Tab do, the default id, the first focus, the focus on reactivation, the tab and group
// walks, how template controls are created, and how the modal loop starts and ends.
#include <cstring>
#include <vector>

#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

enum : int { kEdit = 100, kPush = 101, kOther = 102 };

DialogTemplate BaseTemplate(std::vector<DialogItemTemplate> items, DWORD extraStyle = WS_VISIBLE) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | extraStyle;
  t.x = 10;
  t.y = 10;
  t.cx = 160;
  t.cy = 90;
  t.items = std::move(items);
  return t;
}

// An edit, a push button and a second edit, all tab stops.
DialogTemplate ThreeControls() {
  return BaseTemplate({Item("EDIT", kEdit, "hello", 5, 5, 60, 12, WS_TABSTOP | ES_AUTOHSCROLL),
                       Item("BUTTON", kPush, "Push", 5, 20, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
                       Item("EDIT", kOther, "other", 5, 40, 60, 12, WS_TABSTOP | ES_AUTOHSCROLL)});
}

class DialogRulesTest : public DialogTest {
 protected:
  HWND Open(const DialogTemplate& t) {
    tmpl = t;
    dlg = CreateDialogIndirectParam(nullptr, &tmpl, nullptr, RecordingDlgProc, 0);
    Pump(dlg);
    Commands().clear();
    return dlg;
  }
  HWND Ctl(int id) const { return GetDlgItem(dlg, id); }
  // A Return key message addressed to `target`, given to the dialog manager directly.
  void ReturnTo(HWND target) {
    MSG msg{target, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    IsDialogMessage(dlg, &msg);
  }
  DWORD EditSelection(HWND edit) const {
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
  }

  DialogTemplate tmpl;
  HWND dlg = nullptr;
};

// Return goes by the focus, not by the window the key message names.
TEST_F(DialogRulesTest, ReturnIsDecidedByTheFocusedControl) {
  struct Row {
    const char* name;
    int focus, addressedTo;
    Command expected;
  };
  Open(ThreeControls());
  const Row rows[] = {
      {"focus on a push button", kPush, kEdit, {kPush, BN_CLICKED, Ctl(kPush)}},
      {"focus on an edit", kEdit, kPush, {IDOK, BN_CLICKED, nullptr}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetFocus(Ctl(row.focus));
    Commands().clear();
    ReturnTo(Ctl(row.addressedTo));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], row.expected);
  }
}

TEST_F(DialogRulesTest, DefaultIdIsIdokUntilSet) {
  Open(BaseTemplate({Item("EDIT", kEdit, "", 5, 5, 60, 12, WS_TABSTOP)}));
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  SendMessage(dlg, DM_SETDEFID, kPush, 0);
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(kPush, DC_HASDEFID));
}

// A window that is not a dialog ignores WM_NEXTDLGCTL, so the dialog manager moves the
// focus for Tab itself.
TEST_F(DialogRulesTest, TabOnAPlainWindowMovesTheFocus) {
  HWND plain =
      CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND a =
      CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, plain, nullptr, nullptr, nullptr);
  HWND b = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 30, 50, 20, plain, nullptr, nullptr,
                          nullptr);
  SetFocus(a);
  MSG msg{a, WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_TRUE(IsDialogMessage(plain, &msg));
  EXPECT_EQ(GetFocus(), b);
}

// The initial focus, and what WM_SETFOCUS on the dialog gives.
TEST_F(DialogRulesTest, FirstFocus) {
  DialogItemTemplate hidden = Item("BUTTON", kEdit, "hidden", 5, 5, 40, 12, BS_PUSHBUTTON);
  hidden.style &= ~WS_VISIBLE;
  struct Row {
    const char* name;
    DialogTemplate t;
    int focus;  // 0: no control of the dialog has the focus
  };
  const Row rows[] = {
      {"no tab stop: the first visible enabled control",
       BaseTemplate({hidden, Item("BUTTON", kPush, "Push", 5, 20, 40, 14, BS_PUSHBUTTON),
                     Item("BUTTON", kOther, "Other", 5, 40, 40, 14, BS_PUSHBUTTON)}),
       kPush},
      {"an invisible control dialog sets none",
       BaseTemplate({Item("EDIT", kEdit, "", 5, 5, 60, 12, WS_TABSTOP)}, DS_CONTROL), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetFocus(nullptr);
    Open(row.t);
    HWND focus = GetFocus();
    EXPECT_EQ(focus && IsChild(dlg, focus) ? GetDlgCtrlID(focus) : 0, row.focus);
    DestroyWindow(dlg);
  }

  // The focus given to the dialog goes on to the first tab stop, an edit, with its text
  // selected.
  Open(ThreeControls());
  SendMessage(Ctl(kEdit), EM_SETSEL, 1, 1);
  SetFocus(Ctl(kPush));
  SetFocus(dlg);
  EXPECT_EQ(GetFocus(), Ctl(kEdit));
  EXPECT_EQ(EditSelection(Ctl(kEdit)), static_cast<DWORD>(MAKELONG(0, 5)));
}

// WM_ACTIVATE(WA_ACTIVE) gives the saved control back once, and leaves a focus on one of the
// dialog's controls alone.
TEST_F(DialogRulesTest, Reactivation) {
  Open(ThreeControls());
  ASSERT_EQ(GetFocus(), Ctl(kEdit));
  auto activate = [&] { SendMessage(dlg, WM_ACTIVATE, WA_ACTIVE, 0); };
  SendMessage(dlg, WM_ACTIVATE, WA_INACTIVE, 0);  // saves the edit
  SetFocus(Ctl(kPush));
  activate();
  EXPECT_EQ(GetFocus(), Ctl(kPush)) << "the focus already on a control stays";
  SendMessage(dlg, WM_ACTIVATE, WA_INACTIVE, 0);  // saves the push button
  SetFocus(nullptr);
  activate();
  EXPECT_EQ(GetFocus(), Ctl(kPush)) << "the saved control is restored";
  SetFocus(nullptr);
  activate();
  EXPECT_EQ(GetFocus(), nullptr) << "and forgotten: with none saved the focus stays null";
}

// A container with WS_EX_CONTROLPARENT holding two radio buttons after a first one, and a
// hidden container whose controls the walk from the top does not reach.
TEST_F(DialogRulesTest, TabAndGroupWalks) {
  Open(BaseTemplate({Item("BUTTON", kEdit, "First", 5, 5, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP)}));
  HWND first = Ctl(kEdit);
  HWND box = CreateWindowEx(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 20, 100, 40, dlg, nullptr,
                            nullptr, nullptr);
  auto radio = [](HWND parent, DWORD style, int y) {
    return CreateWindowEx(0, "BUTTON", "r", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | style, 0, y, 40, 10, parent,
                          nullptr, nullptr, nullptr);
  };
  HWND second = radio(box, 0, 0);
  HWND third = radio(box, 0, 12);
  HWND hidden =
      CreateWindowEx(WS_EX_CONTROLPARENT, "STATIC", "", WS_CHILD, 0, 70, 100, 20, dlg, nullptr, nullptr, nullptr);
  HWND inner1 = radio(hidden, WS_TABSTOP | WS_GROUP, 0);
  HWND inner2 = radio(hidden, WS_TABSTOP, 10);
  struct Row {
    const char* name;
    HWND (*walk)(HWND, HWND, BOOL);
    HWND from;
    BOOL previous;
    HWND expected;
  };
  const Row rows[] = {
      {"tab: previous of null", GetNextDlgTabItem, nullptr, TRUE, nullptr},
      {"tab: previous of the dialog", GetNextDlgTabItem, dlg, TRUE, nullptr},
      {"group: previous of null", GetNextDlgGroupItem, nullptr, TRUE, nullptr},
      {"group: previous of the dialog", GetNextDlgGroupItem, dlg, TRUE, nullptr},
      {"group: into the control parent", GetNextDlgGroupItem, first, FALSE, second},
      {"group: wraps to the group's start", GetNextDlgGroupItem, third, FALSE, first},
      {"group: back from the start wraps to the end", GetNextDlgGroupItem, first, TRUE, third},
      {"tab: from a control the walk does not reach", GetNextDlgTabItem, inner1, FALSE, inner2},
  };
  for (const Row& row : rows) EXPECT_EQ(row.walk(dlg, row.from, row.previous), row.expected) << row.name;
}

// A control that reads its creation data.
std::vector<BYTE> g_creationSeen;
LRESULT CALLBACK CreationProbeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    const auto* data = static_cast<const BYTE*>(cs->lpCreateParams);
    WORD size = 0;
    std::memcpy(&size, data, sizeof size);  // null data crashes here, as on the platform
    g_creationSeen.assign(data, data + size);
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

TEST_F(DialogRulesTest, TemplateControlsAreChildrenAndGetTheirCreationData) {
  WNDCLASS wc{};
  wc.lpfnWndProc = CreationProbeProc;
  wc.lpszClassName = "CreationProbe";
  RegisterClass(&wc);
  DialogItemTemplate popup = Item("STATIC", kEdit, "x", 5, 5, 40, 10, WS_POPUP | WS_BORDER);
  DialogItemTemplate probe = Item("CreationProbe", kPush, "", 5, 20, 40, 10, 0);
  probe.creationData = {4, 0, 0xAB, 0xCD};
  Open(BaseTemplate({popup, probe}));
  HWND h = Ctl(kEdit);
  ASSERT_NE(h, nullptr);
  LONG style = GetWindowLong(h, GWL_STYLE);
  LONG ex = GetWindowLong(h, GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_CHILD | WS_BORDER), WS_CHILD);
  EXPECT_EQ(ex & (WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY), WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY);
  EXPECT_EQ(GetParent(h), dlg);
  EXPECT_EQ(g_creationSeen, (std::vector<BYTE>{4, 0, 0xAB, 0xCD}));
}

INT_PTR CALLBACK SelfDestroyingDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) DestroyWindow(hDlg);
  return FALSE;
}

TEST_F(DialogRulesTest, ModalLoop) {
  DialogTemplate t = ThreeControls();
  // A dialog that destroys itself instead of calling EndDialog gives 0; the loop starts by
  // releasing the mouse capture.
  HWND owner = Open(BaseTemplate({}));
  ASSERT_TRUE(IsWindow(owner));
  SetCapture(owner);
  HWND captureInLoop = owner;
  WhenIdle({[&] {
    captureInLoop = GetCapture();
    Post(GetActiveWindow(), WM_COMMAND, IDOK);
  }});
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, owner, SelfDestroyingDlgProc, 0), 0);
  EXPECT_EQ(captureInLoop, nullptr);
}

}  // namespace
}  // namespace dialogtest
