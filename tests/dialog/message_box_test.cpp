// MessageBox: the buttons of each type in order, the default button with the focus, what
// Return, Escape and a click answer, the icon, the caption, the owner disabled meanwhile,
// and the classic face; an unknown type fails with its error code.
#include <string>
#include <vector>

#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

// Runs real message boxes over a small owner window and inspects them from inside the call.
// MessageBox returns only once its box is answered, so the tests that open one first hand WhenIdle
// the callbacks that find the box as the active window, check it and answer it by key or click.
// What a callback must share with the code after the call is kept in a local captured by
// reference. SetUp makes a fresh owner for each test.
class MessageBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Without a parent this popup is top-level and so can own a box. The size below is in dialog
    // units, not pixels.
    ownerTemplate.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
    ownerTemplate.cx = 100;
    ownerTemplate.cy = 50;
    owner = CreateDialogIndirectParam(nullptr, &ownerTemplate, nullptr, RecordingDlgProc, 0);
    Pump(owner);
  }
  // The box's buttons left to right.
  static std::vector<int> Buttons(HWND box) {
    // Pairs sort by left edge first, so the child order does not matter: {90, IDCANCEL} and {10,
    // IDOK} come out as IDOK, IDCANCEL.
    std::vector<std::pair<LONG, int>> found;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = {};
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) != "BUTTON") continue;
      RECT r;
      GetWindowRect(c, &r);
      found.emplace_back(r.left, GetDlgCtrlID(c));
    }
    std::sort(found.begin(), found.end());
    std::vector<int> ids;
    for (auto& f : found) ids.push_back(f.second);
    return ids;
  }

  DialogTemplate ownerTemplate;
  HWND owner = nullptr;
};

TEST_F(MessageBoxTest, ButtonsDefaultsAndAnswers) {
  struct Row {
    UINT type;
    std::vector<int> buttons;
    int focus;
    std::uint8_t key;  // pressed first; a box still open after it gets Return
    int result;
  };
  // Escape answers Cancel where there is such a button, and OK in a box with OK alone. Yes/No and
  // Abort/Retry/Ignore ignore it, so their result comes from the second step's Return on the
  // default button.
  const Row rows[] = {
      {MB_OK, {IDOK}, IDOK, VK_ESCAPE, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, VK_RETURN, IDCANCEL},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, VK_ESCAPE, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, VK_ESCAPE, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO, VK_ESCAPE, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, VK_ESCAPE, IDIGNORE},
      {MB_RETRYCANCEL | MB_ICONHAND, {IDRETRY, IDCANCEL}, IDRETRY, VK_RETURN, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCONTINUE, VK_RETURN, IDCONTINUE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // Lives outside the callback so that the handle can be checked again once the box is gone.
    HWND box = nullptr;
    WhenIdle({[&] {
                box = GetActiveWindow();
                EXPECT_NE(box, owner);
                EXPECT_FALSE(IsWindowEnabled(owner));
                EXPECT_EQ(Buttons(box), row.buttons);
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), row.focus);
                Press(row.key);
              },
              [&] { Press(VK_RETURN); }});
    EXPECT_EQ(MessageBox(owner, "Some text.", "Title", row.type), row.result);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(box));
    screen().advanceClock(2000);
  }
}

TEST_F(MessageBoxTest, LooksAndClicks) {
  int result = 0;
  WhenIdle({[&] {
    HWND box = GetActiveWindow();
    char caption[32] = {};
    GetWindowText(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Error");  // a null caption
    // The icon static and the text static, the text as given.
    HWND icon = nullptr, text = nullptr;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      // The kind of static sits in the low bits of the style; unmasked, bits such as WS_VISIBLE
      // would spoil the comparison.
      LONG style = GetWindowLong(c, GWL_STYLE);
      char cls[16] = {};
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) != "STATIC") continue;
      ((style & SS_TYPEMASK) == SS_ICON ? icon : text) = c;
    }
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0);
    char shown[64] = {};
    GetWindowText(text, shown, sizeof shown);
    EXPECT_STREQ(shown, "Disk & file");
    RECT ir, tr;
    GetWindowRect(icon, &ir);
    GetWindowRect(text, &tr);
    EXPECT_LE(ir.right, tr.left) << "the text stands right of the icon";
    // The classic face, and the icon drawn on it.
    POINT corner{2, 2};
    // The presented surface is indexed by screen pixels, so the client point must be converted
    // first.
    ClientToScreen(box, &corner);
    EXPECT_EQ(platform::gdi::ColorRefFromPixel(screen().presented().at(corner.x, corner.y)), GetSysColor(COLOR_3DFACE));
    bool drawn = false;
    for (int y = ir.top; y < ir.bottom; ++y)
      for (int x = ir.left; x < ir.right; ++x)
        drawn |= platform::gdi::ColorRefFromPixel(screen().presented().at(x, y)) != GetSysColor(COLOR_3DFACE);
    EXPECT_TRUE(drawn);
    // Yes is the default here, so IDNO can come only from this click.
    Click(CentreOf(GetDlgItem(box, IDNO)));
  }});
  result = MessageBox(owner, "Disk & file", nullptr, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_EQ(result, IDNO);
}

TEST_F(MessageBoxTest, AnUnknownTypeFails) {
  // Cleared so that an error left by an earlier call cannot pass for this one.
  SetLastError(0);
  // Button types end at 6, MB_CANCELTRYCONTINUE. The call fails with 0 and needs no callback to
  // answer a box.
  EXPECT_EQ(MessageBox(owner, "x", "y", 7), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MSGBOX_STYLE);
}

}  // namespace
}  // namespace dialogtest
