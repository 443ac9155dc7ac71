// The monkey's hand: the next random input, written as one script line. Targets are chosen
// from what the screen shows right now, weighted towards the property box, its in-place
// control and drop-down list, the radio buttons, the caption, the system menu, the open
// menu and the About box; keys, typed text, wheel, Num Lock and screen resizes come in
// between. The same seed on the same program gives the same lines.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace demo_script {
struct DemoWindows;
}

namespace demo_monkey {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : m_engine(seed) {}
  std::uint64_t next() { return m_engine(); }
  // 0 <= result < n (n > 0).
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }  // lo <= result <= hi
  bool percent(int p) { return below(100) < p; }

 private:
  std::mt19937_64 m_engine;
};

struct ActionOptions {
  bool extensions = true;   // wheel, resize and text lines (--plain leaves them out)
  int bigTextPerMille = 1;  // of typing actions, how many in a thousand type 100 KB
};

class ActionGenerator {
 public:
  ActionGenerator(std::uint64_t seed, ActionOptions options) : m_rng(seed), m_options(options) {}

  // The next line for the windows on screen now. Drags span several lines: a button-down
  // now, moves and the release in the lines that follow.
  std::string next(const demo_script::DemoWindows& w);

  // A new dialog has opened: nothing half-done carries over.
  void reset() { m_plan.clear(); }

 private:
  std::string boxAction(const demo_script::DemoWindows& w);
  std::string inPlaceAction(const demo_script::DemoWindows& w);
  std::string menuAction(const demo_script::DemoWindows& w);
  std::string aboutAction(const demo_script::DemoWindows& w);
  std::string dialogAction(const demo_script::DemoWindows& w);
  std::string keyAction();
  std::string typeAction();
  std::string screenPoint();
  std::string drag(const std::string& from, const std::string& to);

  Rng m_rng;
  ActionOptions m_options;
  std::deque<std::string> m_plan;  // the rest of a drag
};

}  // namespace demo_monkey
