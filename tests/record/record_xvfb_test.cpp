// End to end on a real X server: the demo on the SDL display under Xvfb, recorded with
// PLATFORM_RECORD while xdotool works in it (clicks, a double click, typing in the in-place
// edit, the combo box's drop-down list, a radio switch, Exit). demo-script then replays the
// recording headless: up to the last click it ends in the state and the pixels the real
// window had then, and through Exit in the state the real program ended in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/wintypes.h"
#include "platform/gdi/surface_dc.h"
#include "tests/support/xvfb_session.h"
#include "tools/demo_script/json.h"

namespace {

using namespace xvfb;
using demo_script::Json;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last line of a program's output.
std::string LastLine(const std::string& out) {
  const std::size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const std::size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// The probe's look-out files, as the program settles after each input.
class Probe {
 public:
  explicit Probe(std::string dir) : m_dir(std::move(dir)) {}

  // Waits until the program has settled after `from`: a newer settled moment, and none for
  // a while after it (both scaled). The moment's number, or -1 on timeout.
  long settleAfter(long from, std::chrono::seconds timeout = 10s) {
    long seen = from;
    auto quietSince = std::chrono::steady_clock::now();
    const auto quiet = Scaled(400ms);
    for (auto end = std::chrono::steady_clock::now() + Scaled(timeout); std::chrono::steady_clock::now() < end;) {
      const long now = seq();
      if (now != seen) {
        seen = now;
        quietSince = std::chrono::steady_clock::now();
      } else if (seen > from && std::chrono::steady_clock::now() - quietSince > quiet) {
        return seen;
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  long seq() const { return std::atol(ReadFile(m_dir + "/seq").c_str()); }
  Json state() const { return demo_script::ParseJson(ReadFile(m_dir + "/state.json")).value; }
  POINT origin() const {
    const Json o = demo_script::ParseJson(ReadFile(m_dir + "/origin.json")).value;
    if (!o.isArray() || o.asArray().size() != 2) return POINT{0, 0};
    return POINT{static_cast<LONG>(o.asArray()[0].asNumber()), static_cast<LONG>(o.asArray()[1].asNumber())};
  }

 private:
  std::string m_dir;
};

int N(const Json& v) { return static_cast<int>(v.asNumber()); }

// The centre of a [l,t,r,b] rectangle.
POINT Centre(const Json& rect) {
  const auto& r = rect.asArray();
  return POINT{(N(r[0]) + N(r[2])) / 2, (N(r[1]) + N(r[3])) / 2};
}

int RowNamed(const Json& state, const std::string& name) {
  const auto& rows = state.find("rows")->asArray();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find("name")->asString() == name) return static_cast<int>(i);
  return -1;
}

// A point of a row in screen coordinates: `part` of `of` across it, at its middle.
POINT RowPart(const Json& state, int row, int part, int of) {
  const auto& box = state.find("box")->find("rect")->asArray();
  const auto& r = state.find("rows")->asArray()[static_cast<std::size_t>(row)].find("rect")->asArray();
  return POINT{N(box[0]) + N(r[0]) + (N(r[2]) - N(r[0])) * part / of, N(box[1]) + (N(r[1]) + N(r[3])) / 2};
}
POINT RowValue(const Json& state, int row) { return RowPart(state, row, 3, 4); }

std::string RowValueText(const Json& state, int row) {
  return state.find("rows")->asArray()[static_cast<std::size_t>(row)].find("value")->asString();
}

// Replays `script` in demo-script; its last output line as JSON.
Json Replay(const std::string& script, std::string& out) {
  int status = 0;
  // Standard error apart: a sanitizer's summary may follow the dump there.
  out = RunOnDisplay("", std::string(DEMO_SCRIPT_PATH) + " " + script + " 2>" + script + ".err", &status);
  if (status != 0) return Json();
  return demo_script::ParseJson(LastLine(out)).value;
}

TEST(RecordXvfb, ARecordedSessionReplaysHeadlessToTheSameStateAndPixels) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool not installed";
  TempDir tmp;
  ASSERT_FALSE(tmp.path.empty());
  tmp.keep = true;  // for a look at what went wrong; removed at the end when all held
  Child xvfb;
  const std::string display = StartXvfb(xvfb, "1024x768x24");
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  const std::string recording = tmp.path + "/session.script";
  Child demo;
  ASSERT_TRUE(demo.start({RECORD_PROBE_PATH},
                         {{"DISPLAY", display},
                          {"SDL_VIDEODRIVER", "x11"},
                          {"PLATFORM_DISPLAY", "sdl"},
                          // No window manager: the session falls back to a virtual desktop.
                          {"PLATFORM_DESKTOP", ""},
                          {"PLATFORM_SCALE", "1"},
                          {"PLATFORM_RECORD", recording},
                          {"RECORD_PROBE_DIR", tmp.path},
                          // The host's libraries (D-Bus under SDL) keep memory to the end.
                          {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
                         -1, /*quiet=*/false, tmp.path + "/probe.log"));
  Probe probe(tmp.path);
  long moment = probe.settleAfter(0, 20s);
  ASSERT_GT(moment, 0) << "the demo never settled; " << ReadFile(tmp.path + "/probe.log");
  const std::string window =
      RunOnDisplay(display, "xdotool search --sync --onlyvisible --pid " + std::to_string(demo.pid()) + " | head -1");
  ASSERT_FALSE(window.empty()) << "no host window";
  const std::string xdotool = "xdotool ";
  const std::string onWindow = " --window " + window.substr(0, window.find('\n')) + " ";

  auto act = [&](const std::string& what, const std::string& command) {
    int status = 0;
    RunOnDisplay(display, xdotool + command, &status);
    ASSERT_EQ(status, 0) << what << ": " << command;
    moment = probe.settleAfter(moment);
    ASSERT_GT(moment, 0) << what << ": the demo did not settle";
  };
  auto click = [&](const std::string& what, POINT p, const std::string& repeat = "") {
    act(what, "mousemove" + onWindow + std::to_string(p.x) + " " + std::to_string(p.y) + " click " + repeat + "1");
  };

  // The Name row's edit: placed by a click, entered with Tab, typed into, committed.
  Json state = probe.state();
  const int name = RowNamed(state, "Name");
  ASSERT_GE(name, 0);
  click("click the Name row", RowValue(state, name));
  act("Tab into the edit", "key Tab");
  act("type", "type --delay 60 'Tolvane 7'");
  act("Caps Lock on", "key Caps_Lock");
  act("type with Caps Lock", "type x");
  act("Caps Lock off", "key Caps_Lock");
  act("commit", "key Return");
  ASSERT_EQ(RowValueText(probe.state(), name), "Tolvane 7X");
  // A middle click on the row, which the box leaves alone.
  act("middle-click the Name row", "mousemove" + onWindow + std::to_string(RowValue(state, name).x) + " " +
                                       std::to_string(RowValue(state, name).y) + " click 2");

  // The Data category closed by a double click on its name.
  state = probe.state();
  const int data = RowNamed(state, "Data");
  ASSERT_GE(data, 0);
  click("double-click Data", RowPart(state, data, 1, 4), "--repeat 2 --delay 90 ");
  state = probe.state();
  ASSERT_FALSE(state.find("rows")->asArray()[static_cast<std::size_t>(data)].find("expanded")->asBool())
      << state.dump();

  // A choice from the combo box's drop-down list.
  const int binding = RowNamed(state, "Data binding");
  ASSERT_GE(binding, 0) << state.dump();
  click("click Data binding", RowValue(state, binding));
  state = probe.state();
  const Json* inplace = state.find("inplace");
  ASSERT_TRUE(inplace != nullptr && inplace->isObject()) << state.dump();
  const auto& combo = inplace->find("rect")->asArray();
  const auto& box = state.find("box")->find("rect")->asArray();
  click("open the drop-down list", POINT{N(box[0]) + N(combo[2]) - 6, N(box[1]) + (N(combo[1]) + N(combo[3])) / 2});
  state = probe.state();
  const Json* dropdown = state.find("inplace")->find("dropdown");
  ASSERT_TRUE(dropdown->find("visible")->asBool()) << state.dump();
  const POINT client = probe.origin();
  const auto& list = dropdown->find("rect")->asArray();
  const int rowHeight =
      (N(list[3]) - N(list[1])) / static_cast<int>(state.find("inplace")->find("choices")->asArray().size());
  click("take the second choice",
        POINT{client.x + (N(list[0]) + N(list[2])) / 2, client.y + N(list[1]) + rowHeight + rowHeight / 2});
  ASSERT_EQ(RowValueText(probe.state(), binding), "Yes");

  // The adaptable manager's radio button.
  state = probe.state();
  click("switch to the adaptable manager", Centre(*state.find("controls")->find("1013")));
  state = probe.state();
  ASSERT_TRUE(state.find("radio")->find("adaptable")->asBool()) << state.dump();

  // What the window shows now is what the replay up to here must show.
  const std::string before = tmp.path + "/before-exit";
  std::filesystem::copy_file(tmp.path + "/state.json", before + ".json");
  std::filesystem::copy_file(tmp.path + "/frame.png", before + ".png");
  const POINT exit = Centre(*state.find("controls")->find("1011"));
  int status = 0;
  RunOnDisplay(display,
               xdotool + "mousemove" + onWindow + std::to_string(exit.x) + " " + std::to_string(exit.y) + " click 1",
               &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(demo.wait(10s), 0) << "Exit did not end the demo; " << ReadFile(tmp.path + "/probe.log");

  const std::string script = ReadFile(recording);
  ASSERT_EQ(script.rfind("screen 640x480\n# recorded on the SDL display, one host window showing a virtual desktop, "
                         "at scale 1\n",
                         0),
            0u)
      << script;
  const std::size_t exitClick = script.rfind("\nclick ");
  ASSERT_NE(exitClick, std::string::npos) << script;

  // Up to the Exit click: the state and the pixels of the real window then.
  std::ofstream(tmp.path + "/until-exit.script")
      << script.substr(0, exitClick + 1) << "dump\nshot " << tmp.path << "/replayed.png\n";
  std::string out;
  Json replayed = Replay(tmp.path + "/until-exit.script", out);
  Json real = demo_script::ParseJson(ReadFile(before + ".json")).value;
  EXPECT_EQ(replayed, real) << "replayed: " << out << "\nreal:     " << real.dump() << "\n" << script;
  platform::gdi::Surface a, b;
  ASSERT_TRUE(platform::gdi::ReadPng(before + ".png", a));
  ASSERT_TRUE(platform::gdi::ReadPng(tmp.path + "/replayed.png", b));
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  long differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += a.at(x, y) != b.at(x, y);
  EXPECT_EQ(differing, 0) << "pixels differ between " << before << ".png and " << tmp.path << "/replayed.png";

  // Through Exit: the state the real program ended in.
  std::ofstream(tmp.path + "/whole.script") << script << "dump\n";
  replayed = Replay(tmp.path + "/whole.script", out);
  real = demo_script::ParseJson(ReadFile(tmp.path + "/final.json")).value;
  EXPECT_EQ(replayed, real) << "replayed: " << out << "\nreal:     " << real.dump() << "\n" << script;

  tmp.keep = ::testing::Test::HasFailure();
}

}  // namespace
