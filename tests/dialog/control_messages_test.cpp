// The button's and the static's message traffic as a subclass or a parent sees it: style
// changes through SetWindowLong, the press through BM_SETSTATE, the radio button's click on
// focus, the user button's highlighting, owner-drawn focus, painting into a caller's DC, and
// the statics' colour messages and edge.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/spy.h"
#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

using T = display::InputEvent::Type;
using Trace = std::vector<std::string>;

// Shared by the buttons that Button() makes, even when two exist together, so the tests tell them
// apart by window handle.
constexpr int kId = 100;

// A message as the rows name it: the window ("btn", "dlg"), the message, and for the
// messages below the value that tells cases apart.
std::string Describe(const char* who, const platform::user::SpyRecord& r) {
  std::string s = std::string(who) + " ";
  // Press and release are the same message and differ only in wParam: BM_SETSTATE 1 pushes the
  // button in and BM_SETSTATE 0 lets it out.
  switch (r.message) {
    case BM_SETSTATE:
      return s + "BM_SETSTATE " + std::to_string(r.wParam);
    case BM_SETCHECK:
      return s + "BM_SETCHECK " + std::to_string(r.wParam);
    case WM_COMMAND: {
      // Indexed by the notification code, so the order has to follow the BN_ values from 0 to 7.
      static const char* codes[] = {"BN_CLICKED", "BN_PAINT",  "BN_HILITE",   "BN_UNHILITE",
                                    "BN_DISABLE", "BN_DBLCLK", "BN_SETFOCUS", "BN_KILLFOCUS"};
      WORD code = HIWORD(r.wParam);
      // The code is the high word of wParam; the control id in the low word is left out of the
      // text. A code of 6 gives "WM_COMMAND BN_SETFOCUS", and 8 or above is printed as a number.
      return s + "WM_COMMAND " + (code < 8 ? codes[code] : std::to_string(code));
    }
    default:
      return s + platform::user::MessageName(r.message);
  }
}

// Click, Pump and dlg are made public because the table's lambdas reach them through a
// ControlMessagesTest reference. The test body is a class derived from this one, and C++ does not
// let it use protected members through a base reference.
class ControlMessagesTest : public DialogTest {
 public:
  using DialogTest::Click;
  using DialogTest::Pump;

 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The template has no items; each test creates the controls it needs as children of the empty
    // dialog.
    tmpl.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
    tmpl.x = 20;
    tmpl.y = 20;
    tmpl.cx = 200;
    tmpl.cy = 100;
    dlg = CreateDialogIndirectParam(nullptr, &tmpl, nullptr, RecordingDlgProc, 0);
    ASSERT_NE(dlg, nullptr);
    Pump(dlg);
  }
  HWND Button(DWORD style) {
    HWND b = CreateWindowEx(0, "BUTTON", "Button", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 24, dlg,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    // Handles what creation and the first painting left in the queue, so that a spy opened
    // afterwards does not record it.
    Pump(dlg);
    return b;
  }
  // The messages of the button and the dialog, only those named in `only`.
  Trace Record(const platform::user::MessageSpy& spy, HWND btn, const std::vector<UINT>& only) const {
    Trace out;
    for (const platform::user::SpyRecord& r : spy.records()) {
      // Filtering keeps the order of the records, so messages of the button and the dialog stay
      // interleaved as they were seen. Other windows are dropped by the two handle checks below.
      if (std::find(only.begin(), only.end(), r.message) == only.end()) continue;
      if (r.hwnd == btn) out.push_back(Describe("btn", r));
      if (r.hwnd == dlg) out.push_back(Describe("dlg", r));
    }
    return out;
  }

  DialogTemplate tmpl;

 public:
  HWND dlg = nullptr;
};

TEST_F(ControlMessagesTest, MessageOrders) {
  // A row creates a button of the given style, runs act under a spy, and compares the messages
  // listed in only with expected, order included. checkAfter is the BM_GETCHECK answer once act is
  // over.
  struct Row {
    const char* name;
    DWORD style;
    std::function<void(ControlMessagesTest&, HWND)> act;
    std::vector<UINT> only;
    Trace expected;
    UINT checkAfter;
  };
  auto send = [](UINT msg, WPARAM wParam, LPARAM lParam = 0) {
    // Captures by value, because the returned function runs long after the arguments of send are
    // gone.
    return [=](ControlMessagesTest&, HWND b) { SendMessage(b, msg, wParam, lParam); };
  };
  const std::vector<UINT> style = {WM_STYLECHANGING, WM_STYLECHANGED};
  const std::vector<UINT> press = {BM_SETSTATE, WM_SETFOCUS,    WM_CAPTURECHANGED,
                                   WM_COMMAND,  WM_LBUTTONDOWN, WM_LBUTTONUP};
  // In the radio rows WM_SETFOCUS is sent directly: the dialog is told BN_CLICKED, yet the button
  // stays unchecked. With BS_NOTIFY the focus notification comes before the click.
  const Row rows[] = {
      {"BM_SETSTYLE keeping the type",
       BS_PUSHBUTTON,
       send(BM_SETSTYLE, BS_PUSHBUTTON, TRUE),
       style,
       {"btn WM_STYLECHANGING", "btn WM_STYLECHANGED"},
       BST_UNCHECKED},
      {"BM_SETCHECK on a radio button",
       BS_RADIOBUTTON,
       send(BM_SETCHECK, BST_CHECKED),
       style,
       {"btn WM_STYLECHANGING", "btn WM_STYLECHANGED"},
       BST_CHECKED},
      {"focus on an unchecked automatic radio",
       BS_AUTORADIOBUTTON,
       send(WM_SETFOCUS, 0),
       {WM_COMMAND},
       {"dlg WM_COMMAND BN_CLICKED"},
       BST_UNCHECKED},
      {"focus on a disabled radio",
       BS_AUTORADIOBUTTON | WS_DISABLED,
       send(WM_SETFOCUS, 0),
       {WM_COMMAND},
       {"dlg WM_COMMAND BN_CLICKED"},
       BST_UNCHECKED},
      {"focus on a notifying radio",
       BS_AUTORADIOBUTTON | BS_NOTIFY,
       send(WM_SETFOCUS, 0),
       {WM_COMMAND},
       {"dlg WM_COMMAND BN_SETFOCUS", "dlg WM_COMMAND BN_CLICKED"},
       BST_UNCHECKED},
      {"a mouse click",
       BS_PUSHBUTTON,
       [](ControlMessagesTest& t, HWND b) {
         t.Click(CentreOf(b));
         // Input is only queued by the click. It has to be pumped inside act, while the spy is
         // still recording.
         t.Pump(t.dlg);
       },
       press,
       {"btn WM_LBUTTONDOWN", "btn WM_SETFOCUS", "btn BM_SETSTATE 1", "btn WM_LBUTTONUP", "btn BM_SETSTATE 0",
        "btn WM_CAPTURECHANGED", "dlg WM_COMMAND BN_CLICKED"},
       BST_UNCHECKED},
      {"BM_SETSTATE on a user button",
       BS_USERBUTTON,
       [](ControlMessagesTest&, HWND b) {
         SendMessage(b, BM_SETSTATE, TRUE, 0);
         // Repeating the state the button already has must notify nobody: three messages sent, but
         // only one BN_HILITE and one BN_UNHILITE expected.
         SendMessage(b, BM_SETSTATE, TRUE, 0);
         SendMessage(b, BM_SETSTATE, FALSE, 0);
       },
       {WM_COMMAND},
       {"dlg WM_COMMAND BN_HILITE", "dlg WM_COMMAND BN_UNHILITE"},
       BST_UNCHECKED},
      {"focus on an owner-drawn button",
       BS_OWNERDRAW | BS_NOTIFY,
       [](ControlMessagesTest&, HWND b) { SetFocus(b); },
       {WM_DRAWITEM, WM_COMMAND},
       {"dlg WM_DRAWITEM", "dlg WM_COMMAND BN_SETFOCUS"},
       BST_UNCHECKED},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HWND b = Button(row.style);
    ASSERT_NE(b, nullptr);
    // Moves the clock on so that input from one row is not close in time to the next, as a double
    // click would need.
    screen().advanceClock(1000);
    {
      // The inner block ends the spy's life before the check state is queried and the button
      // destroyed, so the record holds the action alone.
      platform::user::MessageSpy spy;
      row.act(*this, b);
      EXPECT_EQ(Record(spy, b, row.only), row.expected);
    }
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(row.checkAfter));
    DestroyWindow(b);
  }
}

TEST_F(ControlMessagesTest, SpaceTakesTheCaptureAndArrowsCheckTheRadioTheyReach) {
  HWND push = Button(BS_PUSHBUTTON);
  SetFocus(push);
  KeyEvent(true, VK_SPACE, 0, " ");
  Pump(dlg);
  EXPECT_EQ(GetCapture(), push);
  KeyEvent(false, VK_SPACE, 0);
  Pump(dlg);
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(push);

  // WS_GROUP on the first button starts a group, and the second joins it by being created next.
  // That is what lets the Down key move from one to the other.
  HWND first = Button(BS_AUTORADIOBUTTON | WS_GROUP);
  HWND second = Button(BS_AUTORADIOBUTTON);
  // The first button starts checked so that the test can see the arrow key clear it as well as
  // check its neighbour.
  SendMessage(first, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(first);
  Press(VK_DOWN);
  Pump(dlg);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(SendMessage(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ControlMessagesTest, UserButtonReadsBackAsPushButton) {
  HWND b = Button(BS_USERBUTTON);
  // The type is compared under BS_TYPEMASK, so other style bits such as WS_CHILD do not matter.
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

// WM_PAINT with a DC in wParam and WM_PRINTCLIENT draw into that DC, and the button's font
// stays selected in it.
TEST_F(ControlMessagesTest, PaintsIntoTheGivenDC) {
  HWND b = Button(BS_PUSHBUTTON);
  HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  SendMessage(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (UINT msg : {static_cast<UINT>(WM_PAINT), static_cast<UINT>(WM_PRINTCLIENT)}) {
    SCOPED_TRACE(platform::user::MessageName(msg));
    HDC screenDc = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screenDc);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours checked below.
    HBITMAP bitmap = CreateCompatibleBitmap(screenDc, 80, 24);
    ReleaseDC(nullptr, screenDc);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    RECT all{0, 0, 80, 24};
    // Black shows up what was not drawn: a pixel the button left alone cannot pass for the
    // highlight or the face colour.
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The flag in lParam means something to WM_PRINTCLIENT; the WM_PAINT round passes it along
    // just the same.
    SendMessage(b, msg, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(COLOR_3DHILIGHT));  // the raised edge
    // Near the top and halfway across: inside the raised edge but above the caption, so the plain
    // face is expected.
    EXPECT_EQ(GetPixel(mem, 40, 2), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(GetCurrentObject(mem, OBJ_FONT), font);
    // The button leaves its font selected, and a font should not be deleted while a DC holds it.
    // It is swapped out here, and DeleteObject follows after the button is gone.
    SelectObject(mem, GetStockObject(SYSTEM_FONT));
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
  }
  DestroyWindow(b);
  DeleteObject(font);
}

TEST_F(ControlMessagesTest, Statics) {
  struct Row {
    DWORD style;
    bool asksColour;
    DWORD exStyle;
  };
  // The last row creates the control without an extended style and expects SS_SUNKEN alone to give
  // it WS_EX_STATICEDGE.
  const Row rows[] = {
      {SS_BLACKRECT, true, 0},
      {SS_WHITERECT, true, 0},
      {SS_LEFT | SS_SUNKEN, true, WS_EX_STATICEDGE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style);
    HWND st = CreateWindowEx(0, "STATIC", "x", WS_CHILD | WS_VISIBLE | row.style, 10, 10, 40, 20, dlg, nullptr, nullptr,
                             nullptr);
    // Opened after the window exists, so the colour message it looks for comes from the painting
    // that UpdateWindow forces.
    platform::user::MessageSpy spy;
    UpdateWindow(st);
    auto seen = spy.messagesOf(dlg);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), WM_CTLCOLORSTATIC) != seen.end(), row.asksColour);
    EXPECT_EQ(GetWindowLong(st, GWL_EXSTYLE) & WS_EX_STATICEDGE, static_cast<LONG>(row.exStyle));
    DestroyWindow(st);
  }
}

// What a parent sees of the DC in WM_CTLCOLOR*: a clip region that is the control's client
// rectangle.
RECT g_ctlClipBox;
// GetClipRgn answers -1, 0 or 1, so -2 can only mean that no colour message has arrived.
int g_ctlClipResult = -2;
INT_PTR CALLBACK ClipProbeDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORSTATIC) {
    // GetClipRgn copies into a region that must already exist, hence the empty one made first and
    // deleted after its box is read.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    g_ctlClipResult = GetClipRgn(reinterpret_cast<HDC>(wParam), rgn);
    GetRgnBox(rgn, &g_ctlClipBox);
    DeleteObject(rgn);
  }
  // Colour messages get FALSE here, which leaves the brush to the default handling; the probe
  // looks at the DC without changing how the control is drawn.
  return msg == WM_INITDIALOG;
}

TEST_F(ControlMessagesTest, ColourMessagesSeeTheControlsClipRegion) {
  // The probe takes the place of the recording procedure for this test. The checks in the loop are
  // EXPECTs, which do not return early, so the last line puts the old one back even after a
  // failure.
  SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&ClipProbeDlgProc));
  struct Row {
    const char* cls;
    DWORD style;
  };
  const Row rows[] = {{"BUTTON", BS_PUSHBUTTON}, {"BUTTON", BS_AUTOCHECKBOX}, {"STATIC", SS_LEFT}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    HWND c = CreateWindowEx(0, row.cls, "x", WS_CHILD | WS_VISIBLE | row.style, 10, 10, 60, 20, dlg, nullptr, nullptr,
                            nullptr);
    // Reset for each row; otherwise the 1 left by the previous control would pass for a control
    // that sent nothing.
    g_ctlClipResult = -2;
    UpdateWindow(c);
    RECT client;
    GetClientRect(c, &client);
    EXPECT_EQ(g_ctlClipResult, 1);
    // The controls are created 60 by 20 without a border, so both rectangles should be (0, 0, 60,
    // 20).
    EXPECT_TRUE(EqualRect(&g_ctlClipBox, &client));
    DestroyWindow(c);
  }
  SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&RecordingDlgProc));
}

}  // namespace
}  // namespace dialogtest
