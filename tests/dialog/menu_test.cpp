// Menus: the modal loop of TrackPopupMenu driven by keys and the mouse, the notifications
// it sends, the item functions, and the system menu's default entries.
#include <algorithm>
#include <functional>
#include <string>

#include "platform/user/spy.h"
#include "platform/user/sysmenu.h"
#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

using T = display::InputEvent::Type;

// The template has no controls, so a dialog made from it offers only its frame and, where the
// style asks for one, its system menu. The caller's style decides the latter; only WS_VISIBLE is
// added here.
DialogTemplate OwnerTemplate(DWORD style) {
  DialogTemplate t;
  t.style = style | WS_VISIBLE;
  t.x = 10;
  t.y = 10;
  t.cx = 150;
  t.cy = 80;
  t.caption = "Owner";
  return t;
}

// Each test gets a fresh owner dialog and a five-item popup. Item functions and ItemCentre count
// positions from 0, while a choice is reported by id: "&Open" is position 0 with id 1, the
// separator position 1 with id 0, and the last three have equal positions and ids, 2 to 4. Adding
// an item in the middle shifts the positions that many tests use.
class MenuTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    tmpl = OwnerTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    owner = CreateDialogIndirectParam(nullptr, &tmpl, nullptr, RecordingDlgProc, 0);
    Pump(owner);
    menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "&Open");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "&Greyed");
    AppendMenu(menu, MF_STRING, 3, "&Save\tCtrl+S");
    AppendMenu(menu, MF_STRING | MF_CHECKED, 4, "E&xit");
  }
  void TearDown() override {
    // The popup is attached to no window, so destroying the owner would not free it.
    DestroyMenu(menu);
    DialogTest::TearDown();
  }
  // Does not return until the menu closes, so the input that closes it must be queued with
  // WhenIdle beforehand. With TPM_RETURNCMD the result is the chosen id, or 0 for none; Track(0)
  // gives only success, and the command is posted to the owner.
  UINT Track(UINT flags = TPM_RETURNCMD) {
    return static_cast<UINT>(TrackPopupMenu(menu, flags | TPM_LEFTALIGN | TPM_TOPALIGN, 100, 100, 0, owner, nullptr));
  }
  // Only builds the step; the keys are pressed when the step runs, from its own copy of the list.
  // Letter key codes equal the capital's character code, so adding 32 gives the small letter typed
  // with it: 'S' is 83 and 83 + 32 = 115, "s". Other keys carry no text.
  std::function<void()> Keys(std::vector<std::uint8_t> keys) {
    return [this, keys] {
      for (std::uint8_t vk : keys)
        Press(vk, vk >= 'A' && vk <= 'Z' ? std::string(1, static_cast<char>(vk + 32)) : std::string());
    };
  }
  // Works only while a menu is open, so call it inside a step and not while building one; at()
  // throws for an item that is not there. With a submenu open, the index counts in the submenu.
  static POINT ItemCentre(int index) {
    RECT r = platform::OpenMenuItems().at(static_cast<std::size_t>(index)).rect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  DialogTemplate tmpl;
  HWND owner = nullptr;
  HMENU menu = nullptr;
};

// Each row queues its steps and then runs the menu loop once. Where a row has a second step, it is
// there so that the loop has handled the first step's input before the state is checked.
TEST_F(MenuTest, TrackPopupMenuReturnsWhatKeysAndMouseChoose) {
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;
    UINT chosen;
  };
  auto expectOpen = [](bool open) { return [open] { EXPECT_EQ(platform::OpenMenuWindow() != nullptr, open); }; };
  auto expectHighlighted = [](int index) {
    return [index] { EXPECT_TRUE(platform::OpenMenuItems().at(static_cast<std::size_t>(index)).highlighted); };
  };
  // Joins two actions into one step, so that a check is made just before the next key goes in and
  // not after it has changed the menu.
  auto then = [](std::function<void()> a, std::function<void()> b) {
    return [a, b] {
      a();
      b();
    };
  };
  // Rows that expect 0 after a greyed item or a separator still need Escape, because the menu
  // stays open. The separator row goes Down to position 0, Down to 2 past the separator, Down to
  // 3, and Return gives id 3. The greyed item does take the highlight, so it counts as a stop on
  // the way.
  const Case cases[] = {
      {"Down and Return choose the first item", {Keys({VK_DOWN, VK_RETURN})}, 1},
      {"the separator is skipped", {Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})}, 3},
      {"Up wraps to the last item", {Keys({VK_UP, VK_RETURN})}, 4},
      {"a greyed item is highlighted but not chosen",
       {Keys({VK_DOWN, VK_DOWN}), then(expectHighlighted(2), Keys({VK_RETURN})),
        then(expectOpen(true), Keys({VK_ESCAPE}))},
       0},
      {"a mnemonic chooses", {Keys({'S'})}, 3},
      {"a mnemonic letter in the middle", {Keys({'X'})}, 4},
      {"the mnemonic of a greyed item does not choose", {Keys({'G'}), then(expectOpen(true), Keys({VK_ESCAPE}))}, 0},
      {"Escape closes", {Keys({VK_ESCAPE})}, 0},
      {"a click chooses", {[this] { Click(ItemCentre(3)); }}, 3},
      {"hovering highlights",
       {[this] { Mouse(T::MouseMove, ItemCentre(4)); }, then(expectHighlighted(4), Keys({VK_RETURN}))},
       4},
      {"a click on a greyed item does nothing",
       {[this] { Click(ItemCentre(2)); }, then(expectOpen(true), Keys({VK_ESCAPE}))},
       0},
      {"a click on a separator does nothing",
       {[this] { Click(ItemCentre(1)); }, then(expectOpen(true), Keys({VK_ESCAPE}))},
       0},
      {"a click outside closes",
       {[this] {
         // The popup's top left corner is at (100, 100) and it extends right and down, so x = 5
         // lies to the left of it.
         Click({5, 470});
       }},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Track, which holds the thread until one of these steps ends the menu.
    WhenIdle(c.steps);
    EXPECT_EQ(Track(), c.chosen);
    // A popup left open would make the next row's Track fail, since a second one is refused while
    // the first is active.
    EXPECT_EQ(platform::OpenMenuWindow(), nullptr);
    // All rows share one clock; moving it on keeps the next row's input from following closely on
    // this row's.
    screen().advanceClock(2000);
  }
  EXPECT_TRUE(Commands().empty());  // TPM_RETURNCMD sends nothing
}

TEST_F(MenuTest, AChoicePostsTheCommandWithTheMenuLoopNotifications) {
  // Created before Track, so that the loop's very first messages to the owner are recorded too.
  platform::user::MessageSpy spy;
  WhenIdle({Keys({VK_DOWN, VK_RETURN})});
  // Without TPM_RETURNCMD the result says only that the call succeeded; the chosen id arrives
  // through WM_COMMAND.
  EXPECT_EQ(Track(0), TRUE);
  std::vector<UINT> notes;
  // Other messages also reach the owner during the loop, such as WM_ENTERIDLE, so only these five
  // kinds are kept and their exact order can be compared.
  for (UINT m : spy.messagesOf(owner))
    if (m == WM_ENTERMENULOOP || m == WM_EXITMENULOOP || m == WM_INITMENU || m == WM_INITMENUPOPUP ||
        m == WM_MENUSELECT)
      notes.push_back(m);
  // Entering, initialising, one selection (Open), the closing selection, leaving.
  EXPECT_EQ(notes, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
                                      WM_EXITMENULOOP}));
  EXPECT_TRUE(Commands().empty());  // posted, not sent
  Pump(owner);
  // A menu command carries the item's id, a notification code of 0 and no control window, unlike a
  // button's BN_CLICKED.
  EXPECT_EQ(Commands(), (std::vector<Command>{{1, 0, nullptr}}));
}

// The item functions as programs count on them: handles that fit in 32 bits (a popup item's
// id is its menu's handle as a UINT), MF_HILITE kept, the task-list quirk, the nesting limit
// and the last-error code of a bad handle.
TEST_F(MenuTest, ItemRules) {
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 10, "&New");
  HMENU root = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(root, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&File"));
  // Appending a popup this way makes its handle the item's id, and ids are UINTs, so only the low
  // 32 bits are kept for the lookups below.
  UINT subId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub));
  char text[16] = {};
  HMENU plain = CreatePopupMenu();
  // Made from a plain number and not by a create call, so each function given it has to refuse it.
  HMENU bogus = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x12340002));
  struct Row {
    const char* name;
    std::function<bool()> holds;
  };
  // The order of the rows matters: those for MF_HILITE share one menu. The first appends id 20,
  // the second puts 21 in front of it, and the third turns 20 into 22, so it fails if the first
  // has not run.
  const Row rows[] = {
      {"menu and window handles fit in 32 bits",
       [&] {
         return reinterpret_cast<UINT_PTR>(sub) <= 0xFFFFFFFFu && reinterpret_cast<UINT_PTR>(owner) <= 0xFFFFFFFFu;
       }},
      {"a popup item is found by its id",
       [&] { return GetMenuState(root, subId, MF_BYCOMMAND) == (MF_POPUP | (1u << 8)); }},
      {"a popup item's text by its id",
       [&] {
         // The length counts the ampersand but not the terminator: "&File" is 5.
         return GetMenuString(root, subId, text, sizeof text, MF_BYCOMMAND) == 5 && std::string(text) == "&File";
       }},
      {"AppendMenu keeps MF_HILITE",
       [&] {
         return AppendMenu(plain, MF_STRING | MF_HILITE, 20, "a") &&
                (GetMenuState(plain, 20, MF_BYCOMMAND) & MF_HILITE) != 0;
       }},
      {"InsertMenu keeps MF_HILITE",
       [&] {
         return InsertMenu(plain, 0, MF_BYPOSITION | MF_STRING | MF_HILITE, 21, "b") &&
                (GetMenuState(plain, 21, MF_BYCOMMAND) & MF_HILITE) != 0;
       }},
      {"ModifyMenu keeps MF_HILITE",
       [&] {
         // The item is looked up as 22 afterwards because ModifyMenu replaces the id along with
         // the text.
         return ModifyMenu(plain, 20, MF_BYCOMMAND | MF_STRING | MF_HILITE, 22, "c") &&
                (GetMenuState(plain, 22, MF_BYCOMMAND) & MF_HILITE) != 0;
       }},
      {"ModifyMenu of SC_TASKLIST succeeds without the item",
       [&] { return ModifyMenu(plain, SC_TASKLIST, MF_BYCOMMAND | MF_STRING, SC_TASKLIST, "Tasks") == TRUE; }},
      {"a bad menu handle sets ERROR_INVALID_MENU_HANDLE",
       [&] {
         // Cleared first, so that the code read below can come only from the two refused calls.
         SetLastError(0);
         bool failed = GetMenuItemCount(bogus) == -1 && !AppendMenu(bogus, MF_STRING, 1, "x");
         return failed && GetLastError() == ERROR_INVALID_MENU_HANDLE;
       }},
  };
  for (const Row& row : rows) EXPECT_TRUE(row.holds()) << row.name;

  // Popups nest only so deep: a chain of 40 is refused before its end.
  HMENU chain = CreatePopupMenu();
  int nested = 0;
  // Builds from the inside out: each turn wraps the chain so far in a new parent, so the depth
  // grows by one and nested counts the successes.
  for (int i = 0; i < 40; ++i) {
    HMENU parent = CreatePopupMenu();
    if (!AppendMenu(parent, MF_POPUP, reinterpret_cast<UINT_PTR>(chain), "deeper")) {
      // The refused parent never took the chain, so it is destroyed alone and the chain stays
      // whole for the cleanup below.
      DestroyMenu(parent);
      break;
    }
    chain = parent;
    ++nested;
  }
  // The exact limit is left open: anything from 20 to 39 successful nestings passes, and 40 would
  // mean that nothing was refused.
  EXPECT_GE(nested, 20);
  EXPECT_LT(nested, 40);
  // Destroying a menu destroys its submenus, so the outermost one takes the whole chain with it,
  // as root takes sub.
  DestroyMenu(chain);
  DestroyMenu(root);
  DestroyMenu(plain);
}

// A screen reader finds each item of the open menu where it is drawn, and choosing one (its
// default action) is a click on it that the loop takes as a person's; greyed items and
// separators have no action.
TEST_F(MenuTest, TheMenusObjectPlacesItsItemsAndChoosesThem) {
  RECT drawn{}, told{};
  std::string save, greyed, separator;
  // Starts as a failure, so that S_OK can come only from the step having run to its end.
  HRESULT done = E_FAIL;
  WhenIdle({[&] {
    std::unique_ptr<IAccessible> object;
    if (AccessibleObjectFromWindow(platform::OpenMenuWindow(), static_cast<DWORD>(OBJID_CLIENT), &object) != S_OK)
      return;
    // Menu positions count from 0 but the object's children from 1, so position 3, "&Save", is
    // child 4, the greyed item is child 3 and the separator child 2.
    drawn = platform::OpenMenuItems().at(3).rect;
    LONG x = 0, y = 0, cx = 0, cy = 0;
    object->accLocation(&x, &y, &cx, &cy, 4);
    // accLocation gives a corner and a size, while the drawn rectangle holds edges: x = 100 with
    // cx = 80 would make a right edge of 180.
    told = RECT{x, y, x + cx, y + cy};
    object->get_accDefaultAction(4, &save);
    object->get_accDefaultAction(3, &greyed);
    object->get_accDefaultAction(2, &separator);
    // Tried before the real choice, because choosing child 4 ends the menu; the refusal has to
    // leave it open.
    EXPECT_EQ(object->accDoDefaultAction(3), DISP_E_MEMBERNOTFOUND);
    done = object->accDoDefaultAction(4);
  }});
  EXPECT_EQ(Track(), 3u);
  EXPECT_EQ(done, S_OK);
  EXPECT_TRUE(EqualRect(&drawn, &told));
  EXPECT_EQ(save, "Execute");
  EXPECT_EQ(greyed, "");
  EXPECT_EQ(separator, "");
  // The menu has closed by now, so its items have no place on the screen to report.
  RECT none{};
  EXPECT_FALSE(GetMenuItemRect(nullptr, menu, 0, &none));
}

// The menu loop tells its owner when it waits, ends on the owner's WM_CANCELMODE, refuses a
// second popup with ERROR_POPUP_ALREADY_ACTIVE, and an empty popup sends no WM_MENUSELECT.
TEST_F(MenuTest, LoopRules) {
  {
    platform::user::MessageSpy spy;
    bool idleSeen = false;
    // These start at the opposite of what is expected, so the checks fail if the step never runs.
    BOOL second = TRUE;
    DWORD secondError = 0;
    HMENU other = CreatePopupMenu();
    AppendMenu(other, MF_STRING, 9, "x");
    WhenIdle({[&] {
      // One matching record is enough. The popup's window is compared inside the step because
      // OpenMenuWindow returns null once the menu has closed.
      for (const platform::user::SpyRecord& r : spy.records())
        idleSeen |= r.hwnd == owner && r.message == WM_ENTERIDLE && r.wParam == MSGF_MENU &&
                    reinterpret_cast<HWND>(r.lParam) == platform::OpenMenuWindow();
      SetLastError(0);
      // Called from within the first menu's loop. It must return at once, as nothing is queued
      // that would close a second popup.
      second = TrackPopupMenu(other, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
      secondError = GetLastError();
      Press(VK_ESCAPE);
    }});
    EXPECT_EQ(Track(), 0u);
    EXPECT_TRUE(idleSeen);
    EXPECT_EQ(second, FALSE);
    EXPECT_EQ(secondError, ERROR_POPUP_ALREADY_ACTIVE);
    DestroyMenu(other);
  }
  // WM_CANCELMODE ends the menu: the keys after it choose nothing.
  screen().advanceClock(2000);
  // A sent message is handled without entering the queue, so the posted WM_NULL gives the loop
  // something to fetch, after which it can notice that it was cancelled. Were the menu still open,
  // the keys in the second step would choose id 1 and Track would not give 0.
  WhenIdle({[&] {
              SendMessage(owner, WM_CANCELMODE, 0, 0);
              Post(owner, WM_NULL);
            },
            Keys({VK_DOWN, VK_RETURN})});
  EXPECT_EQ(Track(), 0u);
  // Handles whatever is still waiting, so that it does not reach the next popup's loop.
  Pump(owner);
  // An empty popup.
  screen().advanceClock(2000);
  HMENU empty = CreatePopupMenu();
  platform::user::MessageSpy spy;
  // Even a popup without items needs a key to close it.
  WhenIdle({Keys({VK_ESCAPE})});
  TrackPopupMenu(empty, TPM_RETURNCMD, 100, 100, 0, owner, nullptr);
  auto seen = spy.messagesOf(owner);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<UINT>(WM_MENUSELECT)), 0);
  DestroyMenu(empty);
}

// The item-information calls: a popup item with an id of its own, text with the buffer
// rules, state, data and type, and their errors.
TEST_F(MenuTest, ItemInformation) {
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 10, "&New");
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "&First");
  // fMask names the fields that count; the others are ignored. MIIM_ID gives the popup an id of
  // its own, 500, where AppendMenu would have used its handle.
  MENUITEMINFO add{};
  add.cbSize = sizeof add;
  add.fMask = MIIM_SUBMENU | MIIM_ID | MIIM_STRING | MIIM_DATA;
  add.hSubMenu = sub;
  add.wID = 500;
  add.dwTypeData = const_cast<char*>("&Popup");
  add.dwItemData = 0xBEEF;
  ASSERT_TRUE(InsertMenuItem(m, 99, TRUE, &add));  // past the end: appended
  MENUITEMINFO sep{};
  sep.cbSize = sizeof sep;
  sep.fMask = MIIM_FTYPE;
  sep.fType = MFT_SEPARATOR;
  // FALSE makes 500 an id and not a position. The order is now "&First" at 0, the separator at 1
  // and the popup at 2, which the rows below rely on.
  ASSERT_TRUE(InsertMenuItem(m, 500, FALSE, &sep));  // before the popup, found by its own id
  char buffer[8];
  // cch goes in as the buffer's size and comes back as the text's length, so the returned
  // structure is what the rows inspect. A failed call is reported here and not by the row.
  auto info = [&](UINT mask, UINT item, BOOL byPosition, UINT cch = sizeof buffer, char* text = nullptr) {
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = mask;
    mii.dwTypeData = text;
    mii.cch = cch;
    EXPECT_TRUE(GetMenuItemInfo(m, item, byPosition, &mii));
    return mii;
  };
  struct Row {
    const char* name;
    std::function<bool()> holds;
  };
  // The rows run in order on one menu: both that read "&First" must come before the one that
  // renames it "&One".
  const Row rows[] = {
      {"the popup item by its own id",
       [&] {
         MENUITEMINFO mii = info(MIIM_SUBMENU | MIIM_ID | MIIM_DATA, 500, FALSE);
         return mii.hSubMenu == sub && mii.wID == 500 && mii.dwItemData == 0xBEEF;
       }},
      {"the popup's own id is not its handle", [&] { return GetMenuItemID(m, 2) == static_cast<UINT>(-1); }},
      {"the separator went before it", [&] { return (info(MIIM_FTYPE, 1, TRUE).fType & MFT_SEPARATOR) != 0; }},
      {"the text's length without a buffer", [&] { return info(MIIM_STRING, 0, TRUE, 0).cch == 6; }},
      {"the text cut to the buffer",
       [&] {
         // A size of 4 leaves room for three characters and the terminator, so "&First" becomes
         // "&Fi" and cch reports the 3 copied.
         MENUITEMINFO mii = info(MIIM_STRING, 0, TRUE, 4, buffer);
         return mii.cch == 3 && std::string(buffer) == "&Fi";
       }},
      {"state and text set by SetMenuItemInfo",
       [&] {
         MENUITEMINFO set{};
         set.cbSize = sizeof set;
         set.fMask = MIIM_STATE | MIIM_STRING;
         set.fState = MFS_CHECKED | MFS_DEFAULT | MFS_GRAYED;
         set.dwTypeData = const_cast<char*>("&One");
         if (!SetMenuItemInfo(m, 1, FALSE, &set)) return false;
         // The new state is read back through the older call as well as through GetMenuItemInfo,
         // so the two have to agree.
         UINT state = GetMenuState(m, 1, MF_BYCOMMAND);
         char text[8] = {};
         GetMenuString(m, 1, text, sizeof text, MF_BYCOMMAND);
         return (state & (MF_CHECKED | MF_DEFAULT | MF_GRAYED)) == (MF_CHECKED | MF_DEFAULT | MF_GRAYED) &&
                std::string(text) == "&One" && (info(MIIM_STATE, 1, FALSE).fState & MFS_DEFAULT) != 0;
       }},
      {"a wrong cbSize",
       [&] {
         MENUITEMINFO bad{};
         // The size is how the call recognises the structure's layout, and 8 is too small for any.
         bad.cbSize = 8;
         bad.fMask = MIIM_ID;
         SetLastError(0);
         return !GetMenuItemInfo(m, 0, TRUE, &bad) && GetLastError() == ERROR_INVALID_PARAMETER;
       }},
      {"a missing item",
       [&] {
         MENUITEMINFO mii{};
         mii.cbSize = sizeof mii;
         mii.fMask = MIIM_ID;
         SetLastError(0);
         return !GetMenuItemInfo(m, 777, FALSE, &mii) && GetLastError() == ERROR_MENU_ITEM_NOT_FOUND;
       }},
      {"owner-drawn items are refused",
       [&] {
         MENUITEMINFO od{};
         od.cbSize = sizeof od;
         od.fMask = MIIM_FTYPE;
         od.fType = MFT_OWNERDRAW;
         // The count shows that the refusal left nothing behind: still the three items built
         // above.
         return !InsertMenuItem(m, 0, TRUE, &od) && GetMenuItemCount(m) == 3;
       }},
  };
  for (const Row& row : rows) EXPECT_TRUE(row.holds()) << row.name;
  DestroyMenu(m);
  EXPECT_FALSE(IsMenu(sub)) << "the popup went with its menu";
}

TEST_F(MenuTest, SubmenusOpenToTheRightAndCloseWithLeft) {
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 10, "&New");
  AppendMenu(sub, MF_STRING, 11, "&Recent");
  HMENU root = CreatePopupMenu();
  AppendMenu(root, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&File");
  AppendMenu(root, MF_STRING, 12, "&Quit");
  auto track = [&] { return TrackPopupMenu(root, TPM_RETURNCMD, 100, 100, 0, owner, nullptr); };
  // Wraps a step so that the innermost popup is checked before the step's input can close it.
  auto opened = [](std::function<void()> then) {
    return [then] {
      RECT r = platform::OpenMenuItems().at(0).rect;
      EXPECT_EQ(platform::OpenMenuItems().size(), 2u);  // the submenu is the innermost popup
      EXPECT_GT(r.left, 100);
      then();
    };
  };
  // Down highlights "&File" and Right opens its submenu with "&New" already highlighted, which is
  // why a single Down then reaches "&Recent", id 11.
  WhenIdle({Keys({VK_DOWN, VK_RIGHT}), opened(Keys({VK_DOWN, VK_RETURN}))});
  EXPECT_EQ(track(), 11);
  // Left closes only the submenu and leaves "&File" highlighted in the root, so the next Down
  // lands on "&Quit", id 12.
  WhenIdle({Keys({VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN})});
  EXPECT_EQ(track(), 12);
  // The second letter is looked up in the submenu that the first one opened.
  WhenIdle({Keys({'F', 'R'})});
  EXPECT_EQ(track(), 11);
  // Both steps ask for item 0 but get different ones: the first is "&File" in the root, and the
  // second, with the submenu open, is "&New".
  WhenIdle({[this] { Mouse(T::MouseMove, ItemCentre(0)); }, opened([this] { Click(ItemCentre(0)); })});
  EXPECT_EQ(track(), 10);
  DestroyMenu(root);
  EXPECT_FALSE(IsMenu(sub));
}

TEST_F(MenuTest, TheMenuStaysOffTheExcludedRectangle) {
  // The excluded area spans 90 to 200 across and 90 to 140 down, so the requested point (100, 100)
  // lies inside it and the menu has to move; below it, the first item starts at 140 or lower.
  TPMPARAMS params{sizeof(TPMPARAMS), {90, 90, 200, 140}};
  RECT shown{};
  WhenIdle({[&] {
    shown = platform::OpenMenuItems().front().rect;
    Press(VK_ESCAPE);
  }});
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 100, 100, owner, &params), 0);
  EXPECT_GE(shown.top, 140);
}

TEST_F(MenuTest, ItemFunctions) {
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemID(menu, 3), 3u);
  EXPECT_EQ(GetMenuItemID(menu, 1), 0u);  // a separator
  EXPECT_EQ(GetMenuItemID(menu, 9), static_cast<UINT>(-1));
  // MF_STRING and MF_ENABLED are 0, so a plain item's state is just the flags set on it and can be
  // compared whole.
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, 4, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), static_cast<UINT>(-1));

  // The functions return the state from before the call, so this gives MF_GRAYED and the next line
  // MF_ENABLED, after which the item is greyed again.
  EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYCOMMAND | MF_ENABLED), static_cast<DWORD>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYCOMMAND | MF_GRAYED), static_cast<DWORD>(MF_ENABLED));
  EXPECT_EQ(CheckMenuItem(menu, 4, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 77, MF_BYCOMMAND), static_cast<DWORD>(-1));

  char text[8];
  // With no buffer the full length comes back: 5 for "&Save", 1 for the tab and 6 for "Ctrl+S".
  // The 8-byte buffer below holds 7 of these 12 and the terminator.
  EXPECT_EQ(GetMenuString(menu, 3, nullptr, 0, MF_BYCOMMAND), 12);
  EXPECT_EQ(GetMenuString(menu, 3, text, sizeof text, MF_BYCOMMAND), 7);
  EXPECT_STREQ(text, "&Save\tC");

  // Commands are found in submenus too; DeleteMenu destroys a submenu, RemoveMenu does not.
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 50, "Deep");
  EXPECT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More"));
  EXPECT_EQ(GetSubMenu(menu, 0), sub);
  EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));
  // For a popup item the low byte holds the flags and the next byte the number of items in the
  // submenu, here one.
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (1 << 8)));
  EXPECT_TRUE(ModifyMenu(menu, 50, MF_BYCOMMAND | MF_STRING, 51, "Deeper"));
  EXPECT_EQ(GetMenuItemID(sub, 0), 51u);
  // The submenu already hangs below menu; accepting this would make a loop that searching or
  // destroying the menus could never leave.
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "cycle"));
  EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  // RemoveMenu left the submenu without a parent, so it is attached again, now at the end: the
  // five original items fill positions 0 to 4 and it gets 5.
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
  EXPECT_TRUE(DeleteMenu(menu, 5, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));

  // Dead and wrong handles are refused.
  HMENU dead = CreatePopupMenu();
  DestroyMenu(dead);
  EXPECT_FALSE(AppendMenu(dead, MF_STRING, 1, "x"));
  EXPECT_EQ(GetMenuItemCount(dead), -1);
  EXPECT_FALSE(DestroyMenu(dead));
  // A live handle of the wrong kind is refused just as a dead one is.
  EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(owner)), -1);
  // No step is queued to close a menu, so the call has to fail before it enters the loop.
  EXPECT_FALSE(TrackPopupMenu(dead, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
}

// The system menu's entries as text, "~" before a greyed one, "-" for a separator.
std::vector<std::string> Entries(HMENU m) {
  std::vector<std::string> out;
  // A bad handle gives a count of -1, so the loop does not run and the list is empty.
  for (int i = 0; i < GetMenuItemCount(m); ++i) {
    UINT state = GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION);
    // Tested before the text is read, so a separator gives "-" whatever other flags it has.
    if (state & MF_SEPARATOR) {
      out.push_back("-");
      continue;
    }
    char text[64];
    GetMenuString(m, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    out.push_back(std::string(state & MF_GRAYED ? "~" : "") + text);
  }
  return out;
}

// The sizing border brings in the sizing entries, and a missing minimize or maximize box only
// greys its entry. With neither border nor boxes, those entries and Restore are absent altogether.
// Restore is greyed here because the window is neither minimized nor maximized.
TEST_F(DialogTest, SystemMenuDefaultsFollowTheWindowStyles) {
  struct Case {
    const char* name;
    DWORD style;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"sizing border without boxes",
       WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
       {"~&Restore", "&Move", "&Size", "~Mi&nimize", "~Ma&ximize", "-", "&Close\tAlt+F4"}},
      {"overlapped window",
       WS_OVERLAPPEDWINDOW,
       {"~&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tAlt+F4"}},
      {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {"&Move", "-", "&Close\tAlt+F4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate t = OwnerTemplate(c.style);
    HWND h = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
    HMENU m = GetSystemMenu(h, FALSE);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Entries(m), c.entries);
    // Comparing texts does not show the ids, so the last entry is also checked for the command it
    // sends.
    EXPECT_EQ(GetMenuItemID(m, GetMenuItemCount(m) - 1), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(GetSystemMenu(h, FALSE), m);  // one per window
    DestroyWindow(h);
  }
  DialogTemplate t = OwnerTemplate(WS_POPUP | WS_CAPTION);
  HWND plain = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);  // no WS_SYSMENU
}

TEST_F(DialogTest, SystemMenuRevertsAndSendsTheChosenCommand) {
  DialogTemplate t = OwnerTemplate(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  HWND h = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  Pump(h);
  HMENU m = GetSystemMenu(h, FALSE);
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  // WM_SYSCOMMAND uses the low four bits of its parameter for itself, so an added id must keep
  // them clear, as 0x0010 does, and stay below the system's own SC_ values.
  AppendMenu(m, MF_STRING, 0x0010, "&About Tolvane...");
  // Seven default entries for this style, plus the separator and the new item.
  EXPECT_EQ(GetMenuItemCount(m), 9);

  // Opened from the keyboard; the About entry's mnemonic chooses it.
  WhenIdle({[this] { Press('A', "a"); }});
  RECT r;
  GetWindowRect(h, &r);
  // Returns once the queued key has ended the menu, so the step had to be set up first.
  platform::user::ShowSystemMenu(h, POINT{r.left, r.top + 20});
  MSG msg;
  // The command is posted, so it is taken from the queue here, before the dialog procedure can see
  // it.
  ASSERT_TRUE(PeekMessage(&msg, h, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0x0010u);

  // TRUE discards the window's changed copy and returns null. The old handle is dead from here on,
  // and the next call with FALSE makes a new menu with only the seven defaults.
  EXPECT_EQ(GetSystemMenu(h, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(m));
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(h, FALSE)), 7);
}

}  // namespace
}  // namespace dialogtest
