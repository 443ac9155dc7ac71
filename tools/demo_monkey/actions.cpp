/*
 * Produces random script lines aimed at the windows currently shown. next() first hands out what
 * is left of a drag in m_plan; otherwise one weighted roll picks the kind of action, and the
 * helper for that kind rolls again for its target. Helpers that lack their window fall back,
 * inPlaceAction to boxAction and boxAction to keyAction. The helpers share one random generator,
 * so adding, removing or reordering a draw changes the lines that follow for a given seed.
 */
#include "tools/demo_monkey/actions.h"

#include <iterator>
#include <vector>

#include "platform/user/window_query.h"
#include "tools/demo_script/demo_windows.h"
#include "tools/demo_script/script.h"

namespace demo_monkey {
namespace {

// Pick gives each entry the same chance. The working keys below are listed here too, so their real
// share lies above the 55 percent that keyAction gives their own table.
constexpr const char* kAllKeys[] = {
    "A",       "B",       "C",       "D",       "E",        "F",        "G",       "H",       "I",       "J",
    "K",       "L",       "M",       "N",       "O",        "P",        "Q",       "R",       "S",       "T",
    "U",       "V",       "W",       "X",       "Y",        "Z",        "0",       "1",       "2",       "3",
    "4",       "5",       "6",       "7",       "8",        "9",        "F1",      "F2",      "F3",      "F4",
    "F5",      "F6",      "F7",      "F8",      "F9",       "F10",      "F11",     "F12",     "TAB",     "RETURN",
    "ESCAPE",  "SPACE",   "BACK",    "DELETE",  "INSERT",   "UP",       "DOWN",    "LEFT",    "RIGHT",   "HOME",
    "END",     "PRIOR",   "NEXT",    "ADD",     "SUBTRACT", "MULTIPLY", "DIVIDE",  "DECIMAL", "NUMPAD0", "NUMPAD1",
    "NUMPAD2", "NUMPAD3", "NUMPAD4", "NUMPAD5", "NUMPAD6",  "NUMPAD7",  "NUMPAD8", "NUMPAD9", "ENTER",
};
// The keys that move through the box and its controls, drawn more often than the rest.
constexpr const char* kWorkingKeys[] = {"TAB", "RETURN",   "UP",    "DOWN",  "LEFT",   "RIGHT", "HOME",    "END",
                                        "ADD", "SUBTRACT", "SPACE", "BACK",  "DELETE", "D",     "N",       "H",
                                        "G",   "T",        "ENTER", "PRIOR", "NEXT",   "F4",    "NUMPAD4", "NUMPAD8"};
// Each prefix ends in a plus sign because keyAction puts the key name straight after it: "ctrl+"
// and "F4" make "ctrl+F4".
constexpr const char* kModifiers[] = {"shift+", "ctrl+", "alt+", "ctrl+shift+", "alt+shift+", "ctrl+alt+"};

constexpr const char* kWords[] = {"a",   "abc", "Name",        "XXyy", "TABLE.COLUMN", "Only sample",  "x&y",
                                  "42",  "-1",  "hello world", "A",    "zz",           "Data binding", "d",
                                  "Yes", "No",  "q w e r t y"};
// Characters that no key of a US keyboard types: they arrive as text input.
constexpr const char* kWide[] = {"\xC3\xA9",
                                 "Gr\xC3\xB6\xC3\x9F"
                                 "e",
                                 "\xE2\x82\xAC",
                                 "\xE4\xB8\xAD\xE6\x96\x87",
                                 "\xF0\x9F\x98\x80",
                                 "\xEF\xAC\x81",
                                 "\xC3\xA4 \xC3\xB6 \xC3\xBC",
                                 "\xE2\x80\xAE"
                                 "abc"};
// Bytes a display may hand over that are not (all) valid UTF-8.
constexpr const char* kRawBytes[] = {"\xFF\xFE",
                                     "\xC3(",
                                     "\xED\xA0\x80",
                                     "\xF4\x90\x80\x80",
                                     "\xC0\xAF",
                                     "\xE2\x82",
                                     ("ab\x80"
                                      "cd"),
                                     "\xF0\x9F\x98",
                                     "\xC3\xA9\xC3",
                                     "\xFE",
                                     "\xE2\x82\xAC"};

// N comes from the array's type, so a table can grow with no count to keep in step, and it is
// never 0, which below() could not take. Listing an entry twice doubles its chance.
template <typename T, std::size_t N>
const T& Pick(Rng& rng, const T (&items)[N]) {
  return items[rng.below(static_cast<int>(N))];
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// GetWindowRect answers in screen coordinates. Mapping from nullptr, the screen, treats the RECT
// as its two corner points, hence the count of 2, and gives coordinates relative to the client
// area of `client`.
RECT WindowIn(HWND hwnd, HWND client) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string InRect(Rng& rng, const RECT& r) {
  // right and bottom lie just outside the rectangle, so the last x is right - 1. An empty span
  // takes its left or top edge: with left = right = 10, between(10, 9) would reach below(0), a
  // division by zero.
  const int x = r.right > r.left ? rng.between(r.left, r.right - 1) : r.left;
  const int y = r.bottom > r.top ? rng.between(r.top, r.bottom - 1) : r.top;
  return Point(x, y);
}

std::string BigText(Rng& rng) {
  // 100 KB: words with multi-byte characters among them.
  std::string text;
  // The size is tested before a word is added, so the text overshoots 102400 bytes by at most one
  // word and its blank.
  while (text.size() < 100 * 1024) {
    text += rng.percent(10) ? Pick(rng, kWide) : Pick(rng, kWords);
    text += ' ';
  }
  // Every word is followed by a blank. Ending on a letter keeps the text from ending in one, which
  // ParseLine would trim off a text line.
  text += 'z';
  return text;
}

}  // namespace

std::string ActionGenerator::screenPoint() {
  // The range reaches 5 pixels past each edge, so points off the screen come up too. The screen
  // size is read anew on each call.
  return "screen:" + Point(m_rng.between(-5, GetSystemMetrics(SM_CXSCREEN) + 5),
                           m_rng.between(-5, GetSystemMetrics(SM_CYSCREEN) + 5));
}

// Returns the button-down for now and queues the rest, so callers must hand the result out at
// once. With one move, a drag from row:2 to row:5 returns "down row:2" and leaves for example
// "move row:5", "up row:5" in m_plan.
std::string ActionGenerator::drag(const std::string& from, const std::string& to) {
  const int moves = m_rng.between(0, 3);
  for (int i = 0; i < moves; ++i) m_plan.push_back("move " + (m_rng.percent(50) ? to : screenPoint()));
  m_plan.push_back("up " + to);
  return "down " + from;
}

std::string ActionGenerator::next(const demo_script::DemoWindows& w) {
  if (!m_plan.empty()) {
    std::string line = m_plan.front();
    // The line leaves the plan before the draw below, so one that loses the draw is not replayed.
    // A drag started in between appends its own moves and release behind what is still queued.
    m_plan.pop_front();
    // Now and then something else happens in the middle of a drag.
    if (!m_rng.percent(10)) return line;
  }
  // An open menu or About box gets 70 percent of the lines. The rest fall through to the general
  // mix, so the windows behind it are tried as well.
  if (w.menu != nullptr && m_rng.percent(70)) return menuAction(w);
  if (w.about != nullptr && m_rng.percent(70)) return aboutAction(w);
  // Each limit is the running total in thousandths: 330 for the box, then 130 for the in-place
  // control, 100 for the dialog, 240 for keys, 90 for typing. A new kind has to take its share
  // from a neighbour.
  const int roll = m_rng.below(1000);
  if (roll < 330) return boxAction(w);
  if (roll < 460) return inPlaceAction(w);
  if (roll < 560) return dialogAction(w);
  if (roll < 800) return keyAction();
  if (roll < 890) return typeAction();
  if (roll < 915) return std::string("numlock ") + (m_rng.percent(50) ? "on" : "off");
  if (roll < 950) return "click " + screenPoint();
  if (roll < 960) return "move " + screenPoint();
  if (roll < 968) return "wait " + std::to_string(m_rng.between(0, 800));
  if (roll < 975) {
    // shift has half of the draws, ctrl and alt a quarter each. The press and the release are
    // independent lines, so a modifier can stay held across other actions.
    const char* mod = m_rng.percent(50) ? "shift" : (m_rng.percent(50) ? "ctrl" : "alt");
    return std::string(m_rng.percent(50) ? "keydown " : "keyup ") + mod;
  }
  // Rolls from 975 up belong to the extension words. Without them that share goes to keys, so a
  // plain script holds no wheel, text or resize line.
  if (!m_options.extensions) return keyAction();
  if (roll < 990) {
    // Rows 0 to 11 are drawn without asking the box how many it has, so the target may name a row
    // that does not exist.
    const std::string target =
        m_rng.percent(70) && w.box() != nullptr ? "row:" + std::to_string(m_rng.below(12)) : screenPoint();
    // The sign is drawn apart from the size, so the count is never 0, which ParseLine refuses.
    return "wheel " + std::to_string(m_rng.percent(50) ? m_rng.between(1, 4) : -m_rng.between(1, 4)) + " " + target;
  }
  if (roll < 995) {
    std::string bytes;
    // One to three pieces are joined, so valid and broken sequences can meet inside a single text
    // event and the argument is never empty.
    for (int i = m_rng.between(1, 3); i > 0; --i)
      bytes += m_rng.percent(60) ? Pick(m_rng, kRawBytes) : Pick(m_rng, kWide);
    return "text " + demo_script::EscapeTextBytes(bytes);
  }
  // A screen resize, back to the usual size half of the time.
  if (m_rng.percent(50)) return "resize 640x480";
  return "resize " + std::to_string(m_rng.between(160, 1280)) + "x" + std::to_string(m_rng.between(120, 960));
}

std::string ActionGenerator::boxAction(const demo_script::DemoWindows& w) {
  const HWND box = w.box();
  if (box == nullptr) return keyAction();
  const int count = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
  RECT client{};
  GetClientRect(box, &client);
  const int roll = m_rng.below(100);
  // An empty box has no row to aim at, so each roll ends in this branch. Otherwise 8 percent of
  // the rolls come here and pick a point anywhere in the client area.
  if (count == 0 || roll < 8) {
    const std::string at = "box:" + InRect(m_rng, client);
    if (roll < 3) return drag(at, "box:" + InRect(m_rng, client));
    // The parity of the same roll picks the click: with rows present, 3, 5 and 7 click, 4 and 6
    // double-click.
    return (roll % 2 ? "click " : "dblclick ") + at;
  }
  // A row on screen: from the top row, as many as the box shows.
  const int top = static_cast<int>(SendMessage(box, LB_GETTOPINDEX, 0, 0));
  // Both lower limits of 1 protect what follows: a height of 0 or an error value would break the
  // division, and shown = 0 would break below(). A client area 100 high with rows of 16 shows 6
  // whole rows; from top 3 these are 3 to 8, cut to count - 1.
  const int height = std::max(1, static_cast<int>(SendMessage(box, LB_GETITEMHEIGHT, 0, 0)));
  const int shown = std::max(1, (client.bottom - client.top) / height);
  const int row = std::min(count - 1, top + m_rng.below(shown));
  // Name and value stand twice, so each gets a third of the draws; the bare row and the margin get
  // a sixth each.
  static constexpr const char* kParts[] = {"", ":margin", ":name", ":value", ":value", ":name"};
  std::string part = Pick(m_rng, kParts);
  // A numeric part is an x position instead of a named part, here up to 3 pixels beyond either
  // side of the client area. The next line may replace it again.
  if (m_rng.percent(15)) part = ":" + std::to_string(m_rng.between(-3, client.right + 3));  // around x = 16 too
  if (m_rng.percent(5)) part = ":" + std::to_string(m_rng.between(14, 18));
  const std::string target = "row:" + std::to_string(row) + part;
  if (roll < 70) return "click " + target;
  if (roll < 88) return "dblclick " + target;
  if (roll < 92) return "rclick " + target;
  return drag(target, "row:" + std::to_string(std::min(count - 1, top + m_rng.below(shown))));
}

std::string ActionGenerator::inPlaceAction(const demo_script::DemoWindows& w) {
  const HWND box = w.box();
  // The control object may outlive its window, so the handle is tested before its rectangle is
  // read.
  if (box == nullptr || w.inplace == nullptr || !IsWindow(w.inplace->m_hWnd)) return boxAction(w);
  const RECT r = WindowIn(w.inplace->m_hWnd, box);
  const int roll = m_rng.below(100);
  if (w.combo != nullptr) {
    const HWND list = w.combo->m_wndList.m_hWnd;
    const bool open = IsWindowVisible(list) != FALSE;
    const int rows = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // below(rows) needs at least one row. With the list open, rolls 0 to 44 go to its rows; the
    // others fall through to the button and the control itself.
    if (open && rows > 0 && roll < 45) {
      const std::string row = "dropdown:" + std::to_string(m_rng.below(rows));
      if (roll < 8) return "move " + row;
      if (roll < 12) return drag(row, "dropdown:" + std::to_string(m_rng.below(rows)));
      return "click " + row;
    }
    if (roll < 70) {
      // The release inside the list takes its row; outside it keeps the list open.
      if (rows > 0 && roll < 58 && !open) return drag("combo-button", "dropdown:" + std::to_string(m_rng.below(rows)));
      return "click combo-button";
    }
    if (roll < 80) return "dblclick box:" + InRect(m_rng, r);
    return "click box:" + InRect(m_rng, r);
  }
  if (roll < 45) return "click box:" + InRect(m_rng, r);
  if (roll < 60) return "dblclick box:" + InRect(m_rng, r);
  if (roll < 72) return "rclick box:" + InRect(m_rng, r);  // the edit's context menu
  // Most selection drags end inside the edit; 30 percent are released at a random screen point.
  return drag("box:" + InRect(m_rng, r), m_rng.percent(70) ? "box:" + InRect(m_rng, r) : screenPoint());
}

std::string ActionGenerator::menuAction(const demo_script::DemoWindows& w) {
  HMENU menu = platform::user::query::PopupMenuOf(w.menu);
  std::vector<std::string> entries;
  // With no menu handle the count is 0, entries stays empty, and the roll goes on to the keys or
  // the outside click.
  const int count = menu != nullptr ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    char text[128] = {};
    // Entries without text, such as separators, return 0 and are left out, because a menu: target
    // is spelled with the entry's text.
    if (GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) > 0) entries.emplace_back(text);
  }
  const int roll = m_rng.below(100);
  if (!entries.empty() && roll < 50) {
    // The text is kept as the menu holds it, ampersand included; the prefix test below relies on
    // that.
    const std::string& entry = entries[static_cast<std::size_t>(m_rng.below(static_cast<int>(entries.size())))];
    // "&Close" closes the dialog: taken less often than the rest.
    if (entry.rfind("&Close", 0) == 0 && !m_rng.percent(20)) return "key DOWN";
    return (m_rng.percent(85) ? "click menu:" : "move menu:") + entry;
  }
  static constexpr const char* kMenuKeys[] = {"UP", "DOWN", "RETURN", "ESCAPE", "LEFT", "RIGHT", "A", "M", "S", "N"};
  // Takes 35 percent when there are entries to click, and 85 percent when there are none.
  if (roll < 85) return std::string("key ") + Pick(m_rng, kMenuKeys);
  return "click " + screenPoint();
}

std::string ActionGenerator::aboutAction(const demo_script::DemoWindows& w) {
  const int roll = m_rng.below(100);
  if (roll < 30) return "click control:" + std::to_string(IDOK);
  if (roll < 50) return std::string("key ") + (m_rng.percent(50) ? "RETURN" : (m_rng.percent(50) ? "ESCAPE" : "SPACE"));
  if (roll < 65) return drag("caption", screenPoint());
  if (roll < 75) return "click close-box";
  RECT r{};
  GetClientRect(w.about, &r);
  // A point without a prefix, drawn from the client area of the About box.
  return (m_rng.percent(70) ? "click " : "dblclick ") + InRect(m_rng, r);
}

std::string ActionGenerator::dialogAction(const demo_script::DemoWindows& w) {
  const int roll = m_rng.below(1000);
  if (roll < 300) return "click control:" + std::to_string(m_rng.percent(50) ? IDC_RADIO_ADAPTABLE : IDC_RADIO_STATIC);
  if (roll < 340)
    return "dblclick control:" + std::to_string(m_rng.percent(50) ? IDC_RADIO_ADAPTABLE : IDC_RADIO_STATIC);
  if (roll < 480) return "click sysmenu-icon";
  if (roll < 540) return "click caption";
  if (roll < 600) return "dblclick caption";
  if (roll < 700) return drag("caption", screenPoint());
  if (roll < 720) return "rclick caption";
  // The close box, Exit and the double-click on the system menu icon can end the dialog. Together
  // they get 20 rolls in 1000, so that a run spends its time inside the dialog.
  if (roll < 730) return "click close-box";
  if (roll < 736) return "click control:" + std::to_string(IDC_EXIT);
  if (roll < 740) return "dblclick sysmenu-icon";
  if (w.activeDialog == nullptr) return keyAction();
  RECT r{};
  GetClientRect(w.activeDialog, &r);
  return (m_rng.percent(80) ? "click " : "rclick ") + InRect(m_rng, r);
}

std::string ActionGenerator::keyAction() {
  std::string key = m_rng.percent(55) ? Pick(m_rng, kWorkingKeys) : Pick(m_rng, kAllKeys);
  // Escape and Alt+F4 close the dialog: fewer of them.
  if (key == "ESCAPE" && !m_rng.percent(30)) key = "TAB";
  std::string mods;
  if (m_rng.percent(28)) mods = Pick(m_rng, kModifiers);
  // Tests for exactly alt+ with F4. Other combinations, such as ctrl+alt+F4, pass unchanged; here
  // 70 percent lose the modifier and become a plain F4.
  if (mods == "alt+" && key == "F4" && !m_rng.percent(30)) mods.clear();
  // In 7 percent of cases just one half of the keystroke is sent, which can leave a key held or
  // release one that was not down.
  return m_rng.percent(93) ? "key " + mods + key : std::string(m_rng.percent(50) ? "keydown " : "keyup ") + mods + key;
}

std::string ActionGenerator::typeAction() {
  // 0 turns the large texts off and 1000 makes each typing action large.
  if (m_rng.below(1000) < m_options.bigTextPerMille) {
    if (m_options.extensions && m_rng.percent(50)) return "text " + demo_script::EscapeTextBytes(BigText(m_rng));
    return "type " + BigText(m_rng);
  }
  std::string text = Pick(m_rng, kWords);
  if (m_rng.percent(25)) text += Pick(m_rng, kWide);
  // The two draws are independent, so about one text in twenty has wide characters at both ends.
  if (m_rng.percent(20)) text = std::string(Pick(m_rng, kWide)) + text;
  return "type " + text;
}

}  // namespace demo_monkey
