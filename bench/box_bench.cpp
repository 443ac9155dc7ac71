// The property box at scale, with the operations and definitions that the peer toolkits are
// measured with: fill (create the box in a shown 400x300 top-level, add N string properties
// in categories of 10 or in one category, all expanded, until the rows are painted and
// presented), collapse and expand of a one-category box with the repaint, a full repaint,
// destroy, and the peak memory after one fill in a process of its own.
//
//   box_bench [--sizes=1000,10000,100000] [--runs=K] [--mem-n=N] [benchmark flags]
//
// Every run is one Google Benchmark repetition of one iteration, timed by hand, so the
// repetitions are the samples whose median bench/run reports. --mem-n registers only the
// memory figure (run it with a fresh process: VmHWM is a per-process peak).
#include <benchmark/benchmark.h>
#include <time.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "box/property_box.h"
#include "model/data_manager.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework.h"
#include "platform/framework/message_pump.h"
#include "platform/user/pending_messages.h"

namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 300;
constexpr int kRepaints = 100;
constexpr UINT kBoxId = 1000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// "<prefix><i>" into buf, null-terminated.
LPCTSTR Numbered(char (&buf)[32], const char* prefix, int i) {
  const std::size_t len = std::strlen(prefix);
  std::memcpy(buf, prefix, len);
  *std::to_chars(buf + len, buf + sizeof buf - 1, i).ptr = '\0';
  return buf;
}

// N string properties "prop i" = "value i", nPerCategory to a category "Category c".
class BenchDataManager : public CDataManager {
 public:
  BenchDataManager(int nCount, int nPerCategory) {
    char name[32];
    char value[32];
    int i = 0;
    for (int c = 0; i < nCount; ++c) {
      CPropertyItemCategory* pCategory = AddCategory(Numbered(name, "Category ", c));
      for (int k = 0; k < nPerCategory && i < nCount; ++k, ++i) {
        auto* pItem = new CPropertyItemString(Numbered(name, "prop ", i));
        pItem->m_strValue = Numbered(value, "value ", i);
        pCategory->AddItem(pItem, 1);
      }
    }
  }
  BOOL SetData(CDataDefinition*) override { return TRUE; }
  BOOL GetData(CDataDefinition*) override { return TRUE; }
};

// Counts the rows it draws, so a run can tell that the fill really reached the screen.
class CountingPropertyBox : public CPropertyBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    ++m_nDrawn;
    CPropertyBox::DrawItem(lpDrawItemStruct);
  }
  long m_nDrawn = 0;
};

platform::display::HeadlessDisplay& Display() {
  static platform::display::HeadlessDisplay& display = platform::display::InstallHeadlessDisplay(640, 480);
  return display;
}

// The shown top-level window whose client area the box fills.
CWnd& Host() {
  static CWnd* host = [] {
    Display();
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    CRect rect(0, 0, kClientWidth, kClientHeight);
    ::AdjustWindowRect(&rect, style, FALSE);
    auto* wnd = new CWnd;
    wnd->CreateEx(0, nullptr, _T("box bench"), style, 20, 20, rect.Width(), rect.Height(), nullptr, nullptr);
    AfxPumpPendingMessages();
    return wnd;
  }();
  return *host;
}

void Pump() { AfxPumpPendingMessages(); }

// One box with its data, created and filled; the destructor takes both down.
struct FilledBox {
  std::unique_ptr<BenchDataManager> manager;
  std::unique_ptr<CountingPropertyBox> box;
  std::size_t presentsBefore = 0;

  Clock::time_point modelDone;  // the data manager built, the box not yet created
  Clock::time_point apiDone;    // the calls made, the paint not yet

  FilledBox(int nCount, int nPerCategory) {
    presentsBefore = Display().presentCount();
    manager = std::make_unique<BenchDataManager>(nCount, nPerCategory);
    modelDone = Clock::now();
    box = std::make_unique<CountingPropertyBox>();
    box->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                    LBS_NOINTEGRALHEIGHT,
                CRect(0, 0, kClientWidth, kClientHeight), &Host(), kBoxId);
    box->SetDataManager(manager.get());
    apiDone = Clock::now();
    Pump();
  }
  bool Painted() const { return box->m_nDrawn > 0 && Display().presentCount() > presentsBefore; }
  void Destroy() {
    box->DestroyWindow();
    box.reset();
    manager.reset();
    Pump();
  }
  ~FilledBox() {
    if (box) Destroy();
  }
};

void FullRepaint(CWnd& box) {
  ::InvalidateRect(box.m_hWnd, nullptr, TRUE);
  ::UpdateWindow(box.m_hWnd);
  platform::user::PresentDamage();
}

// One small fill, paint, repaint, toggle and destroy first, so that one-time costs (fonts,
// glyphs, the first scroll bar) do not land in the first measured run.
void WarmUp() {
  static bool done = [] {
    FilledBox filled(100, 10);
    for (int k = 0; k < 5; ++k) FullRepaint(*filled.box);
    filled.box->ToggleCategory(0, nullptr);
    Pump();
    filled.box->ToggleCategory(0, nullptr);
    Pump();
    return true;
  }();
  (void)done;
}

void BM_Fill(benchmark::State& state, int nPerCategory) {
  const int n = static_cast<int>(state.range(0));
  WarmUp();
  for (auto _ : state) {
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    FilledBox filled(n, nPerCategory ? nPerCategory : n);
    const auto t1 = Clock::now();
    if (!filled.Painted()) state.SkipWithError("the fill was not painted");
    state.SetIterationTime(Seconds(t0, t1));
    state.counters["api_ms"] = Seconds(t0, filled.apiDone) * 1e3;
    state.counters["model_ms"] = Seconds(t0, filled.modelDone) * 1e3;
    state.counters["cpu_ms"] = (CpuSeconds() - cpu0) * 1e3;
  }
}

void BM_Toggle(benchmark::State& state, bool bExpand) {
  const int n = static_cast<int>(state.range(0));
  WarmUp();
  for (auto _ : state) {
    FilledBox filled(n, n);
    if (bExpand) {
      filled.box->ToggleCategory(0, nullptr);
      Pump();
    }
    const long nDrawn = filled.box->m_nDrawn;
    const auto t0 = Clock::now();
    filled.box->ToggleCategory(0, nullptr);
    Pump();
    const auto t1 = Clock::now();
    const int nExpected = bExpand ? n + 1 : 1;
    if (filled.box->GetCount() != nExpected || filled.box->m_nDrawn == nDrawn)
      state.SkipWithError("the toggle did not reach the rows and the screen");
    state.SetIterationTime(Seconds(t0, t1));
  }
}

void BM_Repaint(benchmark::State& state, int nPerCategory) {
  const int n = static_cast<int>(state.range(0));
  WarmUp();
  for (auto _ : state) {
    FilledBox filled(n, nPerCategory ? nPerCategory : n);
    FullRepaint(*filled.box);
    const long nDrawn = filled.box->m_nDrawn;
    const auto t0 = Clock::now();
    for (int k = 0; k < kRepaints; ++k) FullRepaint(*filled.box);
    const auto t1 = Clock::now();
    if (filled.box->m_nDrawn - nDrawn < kRepaints) state.SkipWithError("a repaint drew no row");
    state.SetIterationTime(Seconds(t0, t1) / kRepaints);
  }
}

void BM_Destroy(benchmark::State& state, int nPerCategory) {
  const int n = static_cast<int>(state.range(0));
  WarmUp();
  for (auto _ : state) {
    FilledBox filled(n, nPerCategory ? nPerCategory : n);
    const auto t0 = Clock::now();
    filled.Destroy();
    state.SetIterationTime(Seconds(t0, Clock::now()));
  }
}

// A field of /proc/self/status in kB, -1 when absent.
long StatusKb(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long value = -1;
  const std::size_t len = std::strlen(key);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, key, len) == 0 && line[len] == ':') {
      value = std::atol(line + len + 1);
      break;
    }
  }
  std::fclose(f);
  return value;
}

// VmHWM after one fill of N in categories of 10, against the empty window's VmRSS. The box
// stays alive until the figures are read.
void BM_PeakMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  WarmUp();
  for (auto _ : state) {
    const long baseRss = StatusKb("VmRSS");
    const long baseAnon = StatusKb("RssAnon");
    const long baseHwm = StatusKb("VmHWM");
    const auto t0 = Clock::now();
    FilledBox filled(n, 10);
    const auto t1 = Clock::now();
    const long hwm = StatusKb("VmHWM");
    state.counters["rss_kb"] = static_cast<double>(hwm);
    state.counters["vmrss_kb"] = static_cast<double>(StatusKb("VmRSS"));
    state.counters["rss_anon_kb"] = static_cast<double>(StatusKb("RssAnon"));
    state.counters["base_rss_kb"] = static_cast<double>(baseRss);
    state.counters["base_anon_kb"] = static_cast<double>(baseAnon);
    state.counters["base_hwm_kb"] = static_cast<double>(baseHwm);
    state.counters["delta_kb"] = static_cast<double>(hwm - baseRss);
    state.counters["bytes_per_property"] = static_cast<double>(hwm - baseRss) * 1024.0 / n;
    state.counters["fill_ms"] = Seconds(t0, t1) * 1e3;
    state.SetIterationTime(Seconds(t0, t1));
  }
}

std::vector<int> ParseSizes(const char* text) {
  std::vector<int> sizes;
  for (const char* p = text; *p != '\0';) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) break;
    if (value > 0) sizes.push_back(static_cast<int>(value));
    p = *end == ',' ? end + 1 : end;
  }
  return sizes;
}

// Runs of one configuration: the harness makes 5; small sizes get more, for a steadier median.
int RunsFor(int n, int fixedRuns) {
  if (fixedRuns > 0) return fixedRuns;
  return n >= 100000 ? 5 : 15;
}

void Register(const std::string& name, void (*fn)(benchmark::State&, int), int arg, int n, int runs) {
  benchmark::RegisterBenchmark(name.c_str(), fn, arg)
      ->Arg(n)
      ->Iterations(1)
      ->Repetitions(runs)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void RegisterToggle(const std::string& name, bool bExpand, int n, int runs) {
  benchmark::RegisterBenchmark(name.c_str(), BM_Toggle, bExpand)
      ->Arg(n)
      ->Iterations(1)
      ->Repetitions(runs)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes{1000, 10000, 100000};
  int runs = 0;
  int memN = 0;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--sizes=", 8) == 0)
      sizes = ParseSizes(argv[i] + 8);
    else if (std::strncmp(argv[i], "--runs=", 7) == 0)
      runs = std::atoi(argv[i] + 7);
    else if (std::strncmp(argv[i], "--mem-n=", 8) == 0)
      memN = std::atoi(argv[i] + 8);
    else
      rest.push_back(argv[i]);
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());

  if (memN > 0) {
    benchmark::RegisterBenchmark("peak_rss_after_fill_cat10", BM_PeakMemory)
        ->Arg(memN)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  } else {
    for (const char* layout : {"cat10", "cat1"}) {
      const int per = std::strcmp(layout, "cat10") == 0 ? 10 : 0;
      for (int n : sizes) {
        const int k = RunsFor(n, runs);
        Register(std::string("fill_") + layout, BM_Fill, per, n, k);
        if (per == 0) {
          RegisterToggle("collapse_cat1", false, n, k);
          RegisterToggle("expand_cat1", true, n, k);
        }
        Register(std::string("repaint_") + layout, BM_Repaint, per, n, k);
        Register(std::string("destroy_") + layout, BM_Destroy, per, n, k);
      }
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
