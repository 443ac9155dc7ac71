// Dialogs from templates: dialog units from the template font, placement, the message
// order of creation, the modal loop (owner disabled, EndDialog's result, WM_QUIT) and the
// resources a dialog is found among.
#include "platform/user/spy.h"
#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

// The base units as the platform computes them, measured here independently.
SIZE MeasuredUnits(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Deleting the DC before returning takes the font out of selection, so the caller may delete the
  // font straight afterwards.
  SelectObject(dc, font);
  SIZE extent;
  GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  // The string holds 52 letters, so the extent divided by 26 is twice the average width, and
  // adding 1 before halving rounds to nearest. An extent of 312 gives 12, then 13 / 2 = 6; an
  // extent of 338 gives 13, then 14 / 2 = 7.
  return {(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

// Base template that the tests adjust; it is returned by value, so a change stays within one test.
// It lacks WS_VISIBLE, which tests add when they need showing or painting, and its button has no
// WS_TABSTOP, so the dialog has no tab stop.
DialogTemplate UnitsTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  t.x = 30;
  t.y = 40;
  t.cx = 100;
  t.cy = 50;
  t.items = {Item("BUTTON", 1, "OK", 10, 20, 40, 12, BS_PUSHBUTTON)};
  return t;
}

TEST_F(DialogTest, DialogUnitsComeFromTheTemplateFont) {
  // UnitsTemplate sets DS_SETFONT but names no font, so this one has to match the DialogTemplate
  // defaults for the equalities below to hold. A negative height asks for the character height
  // rather than the cell height.
  HFONT font = CreateFont(-11, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
  SIZE units = MeasuredUnits(font);
  DeleteObject(font);
  // Guards the comparisons below: with units of 0 every expected size would be 0 as well and prove
  // little.
  ASSERT_GT(units.cx, 3);
  ASSERT_GT(units.cy, 8);

  DialogTemplate t = UnitsTemplate();
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  RECT client;
  GetClientRect(dlg, &client);
  // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
  // base height. With base units of 6 by 13, 100 units across make 150 pixels and 50 units down
  // make 81, since MulDiv rounds 81.25 to the nearest integer.
  EXPECT_EQ(client.right, MulDiv(100, units.cx, 4));
  EXPECT_EQ(client.bottom, MulDiv(50, units.cy, 8));
  // The template's point is where the client area starts (no owner: on the screen).
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(origin.x, MulDiv(30, units.cx, 4));
  EXPECT_EQ(origin.y, MulDiv(40, units.cy, 8));
  // The window is the client area grown by the frame.
  RECT frame = client;
  // The styles are read back from the window, so the frame is computed from what it really has and
  // not from what the template asked for.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(dlg, GWL_EXSTYLE)));
  RECT window;
  GetWindowRect(dlg, &window);
  EXPECT_EQ(window.right - window.left, frame.right - frame.left);

  // Four by eight dialog units are exactly one base unit each way, so the mapped rectangle must
  // give the base units back without rounding.
  RECT r{0, 0, 4, 8};
  EXPECT_TRUE(MapDialogRect(dlg, &r));
  EXPECT_EQ(r.right, units.cx);
  EXPECT_EQ(r.bottom, units.cy);
  HWND ok = GetDlgItem(dlg, 1);
  RECT okRect;
  GetWindowRect(ok, &okRect);
  // A RECT is laid out as two POINTs, so one call converts both corners from screen to dialog
  // client coordinates.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&okRect), 2);
  EXPECT_EQ(okRect.left, MulDiv(10, units.cx, 4));
  EXPECT_EQ(okRect.top, MulDiv(20, units.cy, 8));
  EXPECT_EQ(okRect.right - okRect.left, MulDiv(40, units.cx, 4));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(ok, WM_GETFONT, 0, 0)),
            reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0)));

  // Not a dialog: no units.
  EXPECT_FALSE(MapDialogRect(ok, &r));
  // Without DS_SETFONT the system font's units apply.
  SIZE system = MeasuredUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  // The width is in the low word and the height in the high word.
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(system.cx, system.cy));
  t.style &= ~DS_SETFONT;
  HWND plain = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  GetClientRect(plain, &client);
  EXPECT_EQ(client.right, MulDiv(100, system.cx, 4));
}

TEST_F(DialogTest, PlacementCentresAndKeepsTheDialogOnTheScreen) {
  DialogTemplate t = UnitsTemplate();
  t.style |= DS_CENTER;
  HWND centred = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  RECT r;
  GetWindowRect(centred, &r);
  // The screen is 640 by 480, so its centre is 320, 240. The tolerance of one pixel allows for a
  // window of odd size.
  EXPECT_NEAR((r.left + r.right) / 2, 320, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, 240, 1);

  t = UnitsTemplate();
  // One coordinate lies past the right edge and the other above the top, so a single dialog tests
  // clamping in both directions.
  t.x = 2000;
  t.y = -50;
  HWND clamped = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  GetWindowRect(clamped, &r);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.top, 0);

  // Relative to the owner's client area.
  t = UnitsTemplate();
  t.x = 0;
  t.y = 0;
  // The owner is centred and has the same size and styles, so the owned dialog fits on the screen
  // at the owner's client origin and clamping does not move it.
  HWND owned = CreateDialogIndirectParam(nullptr, &t, centred, RecordingDlgProc, 0);
  POINT ownerOrigin{0, 0}, origin{0, 0};
  ClientToScreen(centred, &ownerOrigin);
  ClientToScreen(owned, &origin);
  EXPECT_EQ(origin.x, ownerOrigin.x);
  EXPECT_EQ(origin.y, ownerOrigin.y);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), centred);
}

TEST_F(DialogTest, CreationSendsSetFontThenInitDialogThenShows) {
  // The spy has to exist before the dialog does, or the creation messages would be missed.
  platform::user::MessageSpy spy;
  DialogTemplate t = UnitsTemplate();
  t.style |= WS_VISIBLE;
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  std::vector<UINT> seen;
  // Other messages are filtered out, so the test fixes the order of these four and that each
  // arrives once, whatever comes in between.
  for (UINT m : spy.messagesOf(dlg))
    if (m == WM_CREATE || m == WM_SETFONT || m == WM_INITDIALOG || m == WM_SHOWWINDOW) seen.push_back(m);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_CREATE, WM_SETFONT, WM_INITDIALOG, WM_SHOWWINDOW}));
  // The controls exist by WM_INITDIALOG: its wParam is the first tab stop (none here).
  EXPECT_TRUE(IsWindowVisible(dlg));

  // A control class that does not exist fails the dialog.
  t.items.push_back(Item("NOSUCHCLASS", 9, "", 0, 0, 10, 10, 0));
  EXPECT_EQ(CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0), nullptr);
  // With this style a control that cannot be created no longer makes the whole dialog fail.
  t.style |= DS_NOFAILCREATE;
  EXPECT_NE(CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0), nullptr);
  EXPECT_EQ(CreateDialogIndirectParam(nullptr, nullptr, nullptr, RecordingDlgProc, 0), nullptr);
}

// A dialog draws its controls' borders three-dimensional: a control with a plain border
// gets a sunken client edge instead, two pixels on each side.
TEST_F(DialogTest, ControlsWithABorderGetASunkenEdge) {
  DialogTemplate t = UnitsTemplate();
  // The list box has the plain border to be converted; the edit has none and serves as the
  // counterexample.
  t.items = {Item("LISTBOX", 1, "", 5, 5, 60, 30, WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT),
             Item("EDIT", 2, "", 5, 38, 60, 10, ES_AUTOHSCROLL)};
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND list = GetDlgItem(dlg, 1);
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_BORDER);
  EXPECT_TRUE(GetWindowLong(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  RECT window{}, client{};
  GetWindowRect(list, &window);
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, window.right - window.left - 4);  // no rows, so no scroll bar
  EXPECT_EQ(client.bottom, window.bottom - window.top - 4);
  // A control without a border keeps none.
  EXPECT_FALSE(GetWindowLong(GetDlgItem(dlg, 2), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  DestroyWindow(dlg);
}

// ---- The modal loop -------------------------------------------------------------------------

HWND g_owner = nullptr;
// Set by EndingDlgProc during WM_DESTROY. Checking after the modal call returns could not tell
// whether the owner was enabled before or after the dialog was destroyed, and the order matters:
// while the owner is still disabled, activation would pass to some other window.
bool g_ownerEnabledAtDestroy = false;

// Dialog procedure of the modal tests. Any command ends the dialog with the control's id as the
// result, whatever the notification code, so Run returns IDOK or IDCANCEL directly.
INT_PTR CALLBACK EndingDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      // TRUE leaves the initial focus to the dialog manager, which gives it to the first tab stop.
      return TRUE;
    case WM_COMMAND:
      EndDialog(hDlg, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      g_ownerEnabledAtDestroy = IsWindowEnabled(g_owner) != FALSE;
      return FALSE;
    default:
      return FALSE;
  }
}

// Provides a visible modeless owner and the template of a modal box with OK and Cancel. The owner
// is kept in a global because EndingDlgProc has no access to the fixture.
class ModalTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ownerTemplate = UnitsTemplate();
    ownerTemplate.style |= WS_VISIBLE;
    g_owner = CreateDialogIndirectParam(nullptr, &ownerTemplate, nullptr, RecordingDlgProc, 0);
    Pump(g_owner);
    boxTemplate = UnitsTemplate();
    boxTemplate.style |= WS_VISIBLE | WS_SYSMENU;
    // OK comes first and is a tab stop, so it has the focus when the box opens.
    boxTemplate.items = {Item("BUTTON", IDOK, "OK", 10, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
                         Item("BUTTON", IDCANCEL, "Cancel", 10, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP)};
  }
  // Does not return until the dialog ends or WM_QUIT arrives, so a test must hand its steps to
  // WhenIdle beforehand.
  INT_PTR Run() { return DialogBoxIndirectParam(nullptr, &boxTemplate, g_owner, EndingDlgProc, 0); }

  DialogTemplate ownerTemplate, boxTemplate;
};

TEST_F(ModalTest, TheOwnerIsDisabledWhileTheLoopRunsAndEndDialogGivesTheResult) {
  struct Case {
    const char* name;
    // Runs inside the modal loop, so GetActiveWindow in these lambdas yields the dialog and not
    // the owner.
    std::function<void()> end;
    INT_PTR result;
  };
  const Case cases[] = {
      {"Return on the default button", [this] { Press(VK_RETURN); }, IDOK},
      {"Escape", [this] { Press(VK_ESCAPE); }, IDCANCEL},
      {"WM_CLOSE", [this] { Post(GetActiveWindow(), WM_CLOSE); }, IDCANCEL},
      {"a click on Cancel", [this] { Click(CentreOf(GetDlgItem(GetActiveWindow(), IDCANCEL))); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the lambda because the handle is checked again after Run; capturing it by
    // reference is fine as the steps run during Run.
    HWND dialog = nullptr;
    WhenIdle({[&] {
      dialog = GetActiveWindow();
      EXPECT_NE(dialog, g_owner);
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), g_owner);
      EXPECT_FALSE(IsWindowEnabled(g_owner));
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
      c.end();
    }});
    // Reset for each case, since the previous one leaves it true.
    g_ownerEnabledAtDestroy = false;
    EXPECT_EQ(Run(), c.result);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    EXPECT_TRUE(g_ownerEnabledAtDestroy);
    screen().advanceClock(2000);
  }
}

TEST_F(ModalTest, TheOwnerGetsItsFocusedControlBackAfterTheModalDialog) {
  HWND button = GetDlgItem(g_owner, 1);
  // The button is not a tab stop, so the test gives it the focus explicitly.
  SetFocus(button);
  ASSERT_EQ(GetFocus(), button);
  WhenIdle({[this] {
    EXPECT_NE(GetFocus(), GetDlgItem(g_owner, 1));
    Press(VK_ESCAPE);
  }});
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(GetActiveWindow(), g_owner);
  EXPECT_EQ(GetFocus(), button);
}

TEST_F(ModalTest, WmQuitEndsTheLoopAndIsPostedAgain) {
  WhenIdle({[this] {
    // An ordinary message goes first: WM_QUIT is retrieved after the other posted messages, so the
    // loop handles this one before it ends.
    Post(GetActiveWindow(), WM_NULL);
    PostQuitMessage(7);
  }});
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(IsWindowEnabled(g_owner));
  MSG msg;
  // The modal loop consumed WM_QUIT, so it must post it again for the outer loop to end too, with
  // the exit code 7 intact.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ModalTest, TemplatesAreFoundAmongTheResources) {
  platform::RegisterDialogResource(700, boxTemplate);
  HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(700), RT_DIALOG);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(FindResource(nullptr, "#700", RT_DIALOG), res);
  // The locked resource is the registered DialogTemplate structure, not a packed binary template.
  auto* found = static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, res)));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->items.size(), 2u);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(701), RT_DIALOG), nullptr);
  // The type is part of the lookup: the same number under another type finds nothing.
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(700), RT_GROUP_ICON), nullptr);

  WhenIdle({[this] { Press(VK_ESCAPE); }});
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(700), g_owner, EndingDlgProc, 0), IDCANCEL);
  // A missing template fails with -1 before any loop starts, so no idle step is needed here.
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(701), g_owner, EndingDlgProc, 0), -1);
  HWND dead = CreateDialogIndirectParam(nullptr, &boxTemplate, nullptr, EndingDlgProc, 0);
  DestroyWindow(dead);
  // An owner handle that is no longer a window gives 0, distinct from the -1 of a missing
  // template.
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(700), dead, EndingDlgProc, 0), 0);
  EXPECT_FALSE(EndDialog(dead, 1));
}

TEST_F(ModalTest, TemplatesAreFoundByNameInAnyCaseAsWellAsByNumber) {
  platform::RegisterDialogResource("ABOUTBOX", boxTemplate);
  platform::RegisterDialogResource("#702", boxTemplate);
  struct Case {
    const char* name;
    LPCTSTR templateName;
    bool found;
    DWORD error;  // the last error FindResource leaves when it finds nothing
  };
  const Case cases[] = {
      {"by its name", "ABOUTBOX", true, 0},
      {"by its name in another case", "AboutBox", true, 0},
      {"a name registered as a number, by number", MAKEINTRESOURCE(702), true, 0},
      {"a name registered as a number, as #number", "#702", true, 0},
      {"another name", "ABOUT", false, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"an empty name", "", false, ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful lookup leaves the last error alone, so it is cleared first and the found cases
    // expect 0.
    SetLastError(0);
    EXPECT_EQ(FindResource(nullptr, c.templateName, RT_DIALOG) != nullptr, c.found);
    // Read before CreateDialogParam, which does its own lookup and could change the last error.
    EXPECT_EQ(GetLastError(), c.error);
    HWND dlg = CreateDialogParam(nullptr, c.templateName, g_owner, EndingDlgProc, 0);
    EXPECT_EQ(dlg != nullptr, c.found);
    // A modeless dialog has no loop that ends it, so the test destroys it itself.
    if (dlg) DestroyWindow(dlg);
  }
  EXPECT_EQ(FindResource(nullptr, "ABOUTBOX", RT_GROUP_ICON), nullptr);
  WhenIdle({[this] { Press(VK_ESCAPE); }});
  EXPECT_EQ(DialogBoxParam(nullptr, "aboutbox", g_owner, EndingDlgProc, 0), IDCANCEL);
}

TEST_F(DialogTest, IconAndVersionResources) {
  // The two images differ in colour, so one pixel tells which was drawn.
  platform::gdi::IconImage big{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF00FF00)};
  platform::gdi::IconImage small{16, 16, std::vector<std::uint32_t>(16 * 16, 0xFF0000FF)};
  platform::RegisterIconResource(128, {big, small});
  HICON icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(128));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), "#128"), icon);  // shared
  HRSRC group = FindResource(nullptr, MAKEINTRESOURCE(128), RT_GROUP_ICON);
  // An icon group is a 6-byte header plus 14 bytes for each image, here 34 bytes. The image count
  // starts at offset 4 and the first entry, beginning with its width, at offset 6.
  EXPECT_EQ(SizeofResource(nullptr, group), 6u + 2 * 14);
  auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
  ASSERT_NE(dir, nullptr);
  EXPECT_EQ(dir[4], 2);   // two images
  EXPECT_EQ(dir[6], 32);  // the first is 32 wide
  EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(129)), nullptr);
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(128)), nullptr);  // not a stock icon
  EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(&big)), nullptr);

  // The icon draws its 32x32 image.
  DialogTemplate t = UnitsTemplate();
  t.style |= WS_VISIBLE;
  DialogItemTemplate iconItem = Item("STATIC", 5, "", 2, 2, 20, 20, SS_ICON);
  // The static finds its icon by this resource number instead of by its text.
  iconItem.textOrdinal = 128;
  t.items = {iconItem};
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  Pump(dlg);
  HWND st = GetDlgItem(dlg, 5);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(st, STM_GETICON, 0, 0)), icon);
  // The last pixel of a 32x32 image lies outside a 16x16 one, so its colour shows that the big
  // image was drawn at full size.
  POINT p{31, 31};
  ClientToScreen(st, &p);
  EXPECT_EQ(screen().presented().at(p.x, p.y), 0x00FF00u);

  platform::VersionResource v;
  v.fileVersion[0] = 1;
  v.fileVersion[3] = 1;
  v.productVersion[0] = 1;
  v.productVersion[3] = 1;
  v.strings = {{"FileVersion", "1, 0, 0, 1"}, {"ProductName", "Tolvane"}};
  platform::RegisterVersionResource(1, v);
  HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(1), RT_VERSION);
  const void* block = LockResource(LoadResource(nullptr, res));
  ASSERT_NE(block, nullptr);
  void* value = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValue(block, "\\", &value, &len));
  ASSERT_EQ(len, sizeof(VS_FIXEDFILEINFO));
  auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  // Each DWORD packs two version parts, the earlier one in the high word: 1, 0, 0, 1 becomes
  // 0x00010000 and 0x00000001.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  // The table name is the language 0409 followed by the code page 04B0, both in hexadecimal.
  ASSERT_TRUE(VerQueryValue(block, "\\StringFileInfo\\040904B0\\FileVersion", &value, &len));
  EXPECT_STREQ(static_cast<const char*>(value), "1, 0, 0, 1");
  ASSERT_TRUE(VerQueryValue(block, "\\VarFileInfo\\Translation", &value, &len));
  // As a little-endian DWORD the language is the low word and the code page the high word, the
  // reverse of their order in the table name.
  EXPECT_EQ(*static_cast<const DWORD*>(value), 0x04B00409u);
  EXPECT_FALSE(VerQueryValue(block, "\\StringFileInfo\\040904B0\\Missing", &value, &len));
}

}  // namespace
}  // namespace dialogtest
