/*
 * Checks how a script's text becomes commands, which lines are refused and with what message, and
 * how key names and characters map to physical keys. The parser tests pass a text to ParseScript,
 * assert ok() before they index the commands, and then compare the fields that belong to the
 * command's kind. Refused texts are judged by ok(), or by the error text together with an empty
 * command list. The escaping test runs a round trip: EscapeTextBytes spells the bytes and
 * ParseScript must give the same bytes back. The tests share no state, so they can run in any
 * order.
 */
#include "tools/demo_script/script.h"

#include <gtest/gtest.h>

#include "platform/base/int_math.h"
#include "platform/display/display.h"
#include "platform/user/user_api.h"

namespace demo_script {
namespace {

using platform::display::kModAlt;
using platform::display::kModCtrl;
using platform::display::kModShift;
using K = Command::Kind;
using T = Target::Kind;

// One script goes through the ordinary commands and target forms; wheel, resize, text, hostfocus
// and screen have their own table in ParsesHostInput. The checks go by position in the command
// list, so a line added in the middle of the text moves the indexes of the commands after it.
TEST(Script, ParsesEveryCommand) {
  const char* text =
      "# a comment\n"
      "click 10,20\n"
      "\n"
      "dblclick row:3:margin\r\n"
      "rclick screen:-5, 7\n"
      "down control:1000\n"
      "up control:1011:4,5\n"
      "move box:1,2\n"
      "click row:2\n"
      "click row:4:value\n"
      "click row:4:name\n"
      "click row:0:17\n"
      "click combo-button\n"
      "click dropdown:2\n"
      "click caption\n"
      "click close-box\n"
      "click sysmenu-icon\n"
      "click menu:&About Tolvane...\n"
      "key shift+tab\n"
      "keydown ALT\n"
      "keyup a\n"
      "type  two  words \n"
      "numlock on\n"
      "wait 250\n"
      "mclick row:1\n"
      "capslock off\n"
      "after 120\n"
      "dump\n"
      "expect rows[*].name [\"General\", \"Name\"]\n"
      "shot out dir/main.png\n";
  // The text has 30 lines. The comment and the blank line give no command, which leaves 28.
  ScriptParse s = ParseScript(text);
  // ASSERT, not EXPECT: the checks below index the list and must not run on a script that was
  // refused.
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 28u);
  const auto& c = s.commands;

  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[0].kind, K::Click);
  EXPECT_EQ(c[0].target.kind, T::Dialog);
  EXPECT_EQ(c[0].target.x, 10);
  EXPECT_EQ(c[0].target.y, 20);

  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[1].kind, K::DblClick);
  EXPECT_EQ(c[1].target.kind, T::Row);
  EXPECT_EQ(c[1].target.index, 3);
  // This line ends in \r\n. The carriage return has to be dropped, or the part would read
  // "margin\r" and match no part name.
  EXPECT_EQ(c[1].target.part, Target::RowPart::Margin);

  // A screen point may be negative, and a blank after the comma is accepted.
  EXPECT_EQ(c[2].target.kind, T::Screen);
  EXPECT_EQ(c[2].target.x, -5);
  EXPECT_EQ(c[2].target.y, 7);

  EXPECT_EQ(c[3].kind, K::Down);
  EXPECT_EQ(c[3].target.kind, T::Control);
  EXPECT_EQ(c[3].target.id, 1000);
  // The offset is optional for a control. The flag tells "control:1000" apart from a target that
  // names a point, which x and y alone could not do if the point were 0,0.
  EXPECT_FALSE(c[3].target.hasOffset);
  EXPECT_TRUE(c[4].target.hasOffset);
  EXPECT_EQ(c[4].target.x, 4);
  EXPECT_EQ(c[4].target.y, 5);

  EXPECT_EQ(c[5].kind, K::Move);
  EXPECT_EQ(c[5].target.kind, T::Box);
  // A row target without a part means the whole row.
  EXPECT_EQ(c[6].target.part, Target::RowPart::Whole);
  EXPECT_EQ(c[7].target.part, Target::RowPart::Value);
  EXPECT_EQ(c[8].target.part, Target::RowPart::Name);
  // A number in place of a part name gives part X and puts the number in x: "row:0:17" is row 0 at
  // x 17.
  EXPECT_EQ(c[9].target.part, Target::RowPart::X);
  EXPECT_EQ(c[9].target.x, 17);
  EXPECT_EQ(c[10].target.kind, T::ComboButton);
  EXPECT_EQ(c[11].target.kind, T::Dropdown);
  EXPECT_EQ(c[11].target.index, 2);
  EXPECT_EQ(c[12].target.kind, T::Caption);
  EXPECT_EQ(c[13].target.kind, T::CloseBox);
  EXPECT_EQ(c[14].target.kind, T::SysMenuIcon);
  EXPECT_EQ(c[15].target.kind, T::Menu);
  // The entry's text is kept as written, with its ampersand, inner blank and dots.
  EXPECT_EQ(c[15].target.text, "&About Tolvane...");

  EXPECT_EQ(c[16].kind, K::Key);
  // The names before the last plus sign become modifier bits and the last name becomes the key.
  EXPECT_EQ(c[16].chord.modifiers, kModShift);
  EXPECT_EQ(c[16].chord.key.vk, VK_TAB);
  EXPECT_EQ(c[17].kind, K::KeyDown);
  // A modifier named alone is the key itself, so it lands in chord.key and not in chord.modifiers.
  EXPECT_EQ(c[17].chord.key.vk, VK_MENU);
  EXPECT_EQ(c[18].kind, K::KeyUp);
  EXPECT_EQ(c[18].chord.key.vk, 'A');

  EXPECT_EQ(c[19].kind, K::Type);
  EXPECT_EQ(c[19].text, " two  words ");  // the rest of the line after one blank
  EXPECT_EQ(c[20].kind, K::NumLock);
  EXPECT_TRUE(c[20].on);
  EXPECT_EQ(c[21].ms, 250u);
  EXPECT_EQ(c[22].kind, K::MClick);
  EXPECT_EQ(c[22].target.kind, T::Row);
  EXPECT_EQ(c[23].kind, K::CapsLock);
  EXPECT_FALSE(c[23].on);
  EXPECT_EQ(c[24].kind, K::After);
  EXPECT_EQ(c[24].ms, 120u);
  EXPECT_EQ(c[25].kind, K::Dump);
  EXPECT_EQ(c[26].kind, K::Expect);
  EXPECT_EQ(c[26].path.text, "rows[*].name");
  // The values are compared, not their spelling: the script has a blank after the comma and this
  // text has none.
  EXPECT_EQ(c[26].expected, ParseJson("[\"General\",\"Name\"]").value);
  // The file name is the rest of the line, so a blank inside it does not end it.
  EXPECT_EQ(c[27].text, "out dir/main.png");

  // Pins which kinds count as input: of the kinds in this script, the seven listed do not. A new
  // kind that is not input has to be added to this list once the script above uses it.
  for (const Command& cmd : c)
    EXPECT_EQ(cmd.isInput(), cmd.kind != K::NumLock && cmd.kind != K::CapsLock && cmd.kind != K::Wait &&
                                 cmd.kind != K::After && cmd.kind != K::Dump && cmd.kind != K::Expect &&
                                 cmd.kind != K::Shot);
}

// The first bad line is reported with its number, and nothing of the script is kept.
TEST(Script, ReportsTheFirstBadLine) {
  using namespace std::string_view_literals;
  // The text is a string_view because the shot case holds a NUL byte; read as a C string it would
  // end there and the case would test something else.
  struct Case {
    std::string_view text;
    const char* error;
  };
  const Case cases[] = {
      {"dump\nfrobnicate 1\n", "line 2: unknown command \"frobnicate\""},
      {"click\n", "line 1: missing target"},
      {"click 10\n", "line 1: bad target \"10\""},
      {"click row:x\n", "line 1: bad target \"row:x\""},
      {"click row:-1\n", "line 1: bad target \"row:-1\""},
      {"click row:1:middle\n", "line 1: bad target \"row:1:middle\""},
      {"click control:1000:3\n", "line 1: bad target \"control:1000:3\""},
      {"click menu:\n", "line 1: menu: needs the entry's text"},
      {"\n\nkey hyper+a\n", "line 3: unknown modifier \"HYPER\" in \"hyper+a\""},
      {"key F13\n", "line 1: unknown key \"F13\""},
      {"key shift+\n", "line 1: bad key \"shift+\""},
      {"type\n", "line 1: type needs text"},
      {"type a\x01z\n", "line 1: type text holds a control character"},
      {"numlock maybe\n", "line 1: numlock takes on or off"},
      {"wait -3\n", "line 1: wait takes a number of milliseconds"},
      {"capslock 1\n", "line 1: capslock takes on or off"},
      {"after -1\n", "line 1: after takes a number of milliseconds (0..60000)"},
      {"after 60001\n", "line 1: after takes a number of milliseconds (0..60000)"},
      {"mclick\n", "line 1: missing target"},
      {"dump now\n", "line 1: dump takes no argument"},
      {"expect rows.length\n", "line 1: expect needs a path and a JSON value"},
      {"expect rowz 1\n", "line 1: the state has no key \"rowz\""},
      {"expect rows[ 1\n", "line 1: bad path \"rows[\": missing ']'"},
      {"expect rows [1,\n", "line 1: bad JSON: unexpected end of text at offset 3"},
      {"shot\n", "line 1: shot needs a file name"},
      {"shot a\0b.png\n"sv, "line 1: shot file name holds a NUL byte"},
      {"# written for\nscreen 800x600\ndump\nscreen 640x480\n", "line 4: screen comes first, before any other command"},
      {"screen 800\n", "line 1: screen needs WxH, each side from 1 to 16384"},
  };
  for (const Case& c : cases) {
    ScriptParse s = ParseScript(c.text);
    EXPECT_EQ(s.error, c.error) << c.text;
    EXPECT_TRUE(s.commands.empty()) << c.text;
  }
}

// The input a display hands over without a key of its own, and the screen line.
TEST(Script, ParsesHostInput) {
  using K = Command::Kind;
  // The meaning of a and b depends on the kind. For text and for refused lines they are 0 and are
  // not compared.
  struct Case {
    const char* line;
    K kind;  // Dump: refused
    int a;   // wheel: steps; resize, screen: width; hostfocus: on
    int b;   // resize, screen: height
  };
  // The refused rows mark the limits: zero steps, 101 steps, a wheel without a valid target, a
  // side of 0 or 20000, and a plus sign before a number. In text, an unknown escape and a hex
  // escape with a single digit are refused.
  const Case cases[] = {
      {"wheel 3 row:2", K::Wheel, 3, 0},
      {"wheel -2 screen:10,20", K::Wheel, -2, 0},
      {"wheel 0 row:1", K::Dump, 0, 0},
      {"wheel 2", K::Dump, 0, 0},
      {"wheel 2 nowhere", K::Dump, 0, 0},
      {"wheel 101 row:1", K::Dump, 0, 0},
      {"resize 800x600", K::Resize, 800, 600},
      {"resize 0x600", K::Dump, 0, 0},
      {"resize 800", K::Dump, 0, 0},
      {"resize 20000x10", K::Dump, 0, 0},
      {"resize +8x8", K::Dump, 0, 0},
      {"screen 1024x768", K::Screen, 1024, 768},
      {"text abc", K::Text, 0, 0},
      {"text", K::Dump, 0, 0},
      {"text \\x0a", K::Dump, 0, 0},  // a display hands over no control characters
      {"text \\q", K::Dump, 0, 0},
      {"text \\x4", K::Dump, 0, 0},
      {"hostfocus off", K::HostFocus, 0, 0},
      {"hostfocus on", K::HostFocus, 1, 0},
      {"hostfocus", K::Dump, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptParse s = ParseScript(c.line);
    // A refused line is checked only for failing; its message is not compared here.
    if (c.kind == K::Dump) {
      EXPECT_FALSE(s.ok());
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 1u);
    const Command& cmd = s.commands[0];
    EXPECT_EQ(cmd.kind, c.kind);
    // Screen takes the same size form as resize but is not input; the other accepted kinds in this
    // table are.
    EXPECT_EQ(cmd.isInput(), c.kind != K::Screen);
    if (c.kind == K::Wheel) {
      EXPECT_EQ(cmd.notches, c.a);
    } else if (c.kind == K::Resize || c.kind == K::Screen) {
      EXPECT_EQ(cmd.width, c.a);
      EXPECT_EQ(cmd.height, c.b);
    } else if (c.kind == K::HostFocus) {
      EXPECT_EQ(cmd.on, c.a == 1);
    }
  }
}

// A point near the ends of int is held at the window system's coordinate limit.
TEST(Script, PointsAreHeldWithinTheCoordinateLimit) {
  // The two numbers are the ends of a 32-bit int. The lower one has no positive counterpart in
  // int, so code that reads the digits first and then negates would overflow. Both are cut to the
  // limit with their sign kept.
  ScriptParse s = ParseScript("click screen:2147483647,-2147483648\n");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(s.commands[0].target.x, platform::kCoordinateLimit);
  EXPECT_EQ(s.commands[0].target.y, -platform::kCoordinateLimit);
}

TEST(Script, TextCarriesEveryByteButControlCharacters) {
  std::string bytes;
  // The counter is an int because an 8-bit one would wrap before reaching 0x100 and the loop would
  // not end. It collects 223 bytes: the 224 from 0x20 to 0xFF without 0x7F. In this order the
  // upper half is not valid UTF-8, so the text has to travel as plain bytes.
  for (int b = 0x20; b < 0x100; ++b)
    if (b != 0x7F) bytes += static_cast<char>(b);
  const std::string spelled = EscapeTextBytes(bytes);
  // Holds for signed and unsigned char alike: a byte above 0x7F is negative in the first case and
  // fails the lower bound, and fails the upper bound in the second.
  for (char c : spelled) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "the line stays printable ASCII";
  ScriptParse s = ParseScript("text " + spelled);
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(s.commands[0].text, bytes);
  // A backslash is doubled, or the text would read back as the start of a hex escape.
  EXPECT_EQ(EscapeTextBytes("a\\x"), "a\\\\x");
  // Only the blank at the end is spelled out; the one between the letters stays as it is.
  EXPECT_EQ(EscapeTextBytes("a b "), "a b\\x20");
}

TEST(Script, MessagesStayOnePrintableLine) {
  // The tab and the byte 0x01 become one question mark each, so the message cannot break or
  // disturb the line it is printed on.
  EXPECT_EQ(PrintableMessage("line 1: unknown command \"a\tb\x01\""), "line 1: unknown command \"a?b?\"");
  // 0xFF cannot occur in UTF-8 and turns into the three bytes of the replacement character U+FFFD,
  // while the valid two-byte character after it passes unchanged.
  EXPECT_EQ(PrintableMessage("bad \xFF\xC3\xA9"), "bad \xEF\xBF\xBD\xC3\xA9");
  EXPECT_EQ(PrintableMessage(std::string(1000, 'x'), 10), "xxxxxxxxxx...");
  // Exactly at the limit nothing is cut and no dots are added. The dots come on top of the limit:
  // the line before yields 13 characters for a limit of 10.
  EXPECT_EQ(PrintableMessage(std::string(10, 'x'), 10), "xxxxxxxxxx");
  // A cut never splits a character.
  EXPECT_EQ(PrintableMessage("ab\xC3\xA9\xC3\xA9", 3), "ab\xC3\xA9...");
}

TEST(Keys, NamesGiveThePhysicalKeys) {
  // Two virtual keys per name, because a keypad key gives a different one when num lock is on.
  struct Case {
    const char* name;
    std::uint32_t modifiers;
    std::uint8_t vk;
    std::uint8_t vkNumLockOn;
    bool extended;
  };
  // RETURN and ENTER share a virtual key and differ only in the extended flag. Likewise "up" and
  // NUMPAD8 both give VK_UP with num lock off, but only "up" is extended, and only NUMPAD8 changes
  // when num lock is on.
  const Case cases[] = {
      {"a", 0, 'A', 'A', false},
      {"Z", 0, 'Z', 'Z', false},
      {"7", 0, '7', '7', false},
      {"f12", 0, VK_F12, VK_F12, false},
      {"RETURN", 0, VK_RETURN, VK_RETURN, false},
      {"ENTER", 0, VK_RETURN, VK_RETURN, true},
      {"DELETE", 0, VK_DELETE, VK_DELETE, true},
      {"up", 0, VK_UP, VK_UP, true},
      {"NUMPAD8", 0, VK_UP, VK_NUMPAD8, false},
      {"NUMPAD5", 0, VK_CLEAR, VK_NUMPAD5, false},
      {"ADD", 0, VK_ADD, VK_ADD, false},
      {"DIVIDE", 0, VK_DIVIDE, VK_DIVIDE, true},
      {"ctrl+c", kModCtrl, 'C', 'C', false},
      {"alt+shift+F4", kModAlt | kModShift, VK_F4, VK_F4, false},
      {"shift", 0, VK_SHIFT, VK_SHIFT, false},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<KeyChord> k = ParseKeyChord(c.name, &error);
    ASSERT_TRUE(k.has_value()) << c.name << ": " << error;
    EXPECT_EQ(k->modifiers, c.modifiers) << c.name;
    EXPECT_EQ(k->key.virtualKey(false), c.vk) << c.name;
    EXPECT_EQ(k->key.virtualKey(true), c.vkNumLockOn) << c.name;
    EXPECT_EQ(k->key.extended, c.extended) << c.name;
    // The scan code is only required to be present; its value is not pinned.
    EXPECT_NE(k->key.scan, 0) << c.name;
  }
}

TEST(Keys, CharactersComeFromTheirUsKeys) {
  struct Case {
    char32_t ch;
    std::uint8_t vk;
    bool shift;
  };
  // Two characters of one key differ only in shift: '0' and ')' both come from the key '0'.
  const Case cases[] = {
      {'a', 'A', false},         {'Q', 'Q', true},       {'0', '0', false},           {')', '0', true},
      {'@', '2', true},          {' ', VK_SPACE, false}, {'.', VK_OEM_PERIOD, false}, {'?', VK_OEM_2, true},
      {'_', VK_OEM_MINUS, true}, {'"', VK_OEM_7, true},  {'\t', VK_TAB, false},
  };
  for (const Case& c : cases) {
    std::optional<CharacterKey> k = KeyForCharacter(c.ch);
    ASSERT_TRUE(k.has_value()) << static_cast<int>(c.ch);
    EXPECT_EQ(k->key.vk, c.vk) << static_cast<int>(c.ch);
    EXPECT_EQ(k->shift, c.shift) << static_cast<int>(c.ch);
  }
  // No key of the US layout gives this letter by itself, so the result is empty rather than a near
  // match. The newline below has none either, although the tab does.
  EXPECT_FALSE(KeyForCharacter(U'\u00e9').has_value());
  EXPECT_FALSE(KeyForCharacter('\n').has_value());
}

}  // namespace
}  // namespace demo_script
