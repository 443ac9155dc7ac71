// Property box operations beyond the peer comparison: the rebuild below an edited row with
// 100,000 rows after it, a full repaint of a 400 x 300 box showing 18 rows, and the repaint
// after a selection change (which must touch the two rows concerned, not the whole box).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "box/property_box.h"
#include "model/data_manager.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework.h"
#include "platform/framework/message_pump.h"

namespace {

platform::display::HeadlessDisplay& Display() {
  static platform::display::HeadlessDisplay& display = platform::display::InstallHeadlessDisplay(640, 480);
  return display;
}

// "Head" { a choice item with id 3 }, then "Body" with nItems text items.
class RebuildManager : public CDataManager {
 public:
  explicit RebuildManager(int nItems) {
    CPropertyItemCategory* pHead = AddCategory(_T("Head"));
    pHead->AddItem(new CPropertyItemListYesNo(_T("Switch")), 3);
    CPropertyItemCategory* pBody = AddCategory(_T("Body"));
    char name[32];
    for (int i = 0; i < nItems; ++i) {
      std::snprintf(name, sizeof name, "prop %d", i);
      pBody->AddItem(new CPropertyItemString(name), 4);
    }
  }
  BOOL SetData(CDataDefinition*) override { return TRUE; }
  BOOL GetData(CDataDefinition*) override { return TRUE; }
};

struct Window {
  CWnd frame;
  CPropertyBox box;
  Window() {
    Display();
    frame.CreateEx(0, nullptr, _T("bench"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
               CRect(0, 0, 400, 300), &frame, 1000);
    box.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
  }
  ~Window() {
    box.ResetContent();
    box.DestroyWindow();
    frame.DestroyWindow();
    AfxPumpPendingMessages();
  }
};

void RebuildBelowEditedRow(benchmark::State& state) {
  const int nItems = static_cast<int>(state.range(0));
  Window w;
  RebuildManager manager(nItems);
  w.box.SetDataManager(&manager);
  AfxPumpPendingMessages();
  for (auto _ : state) {
    // Every row after the edited item's row 1 goes and comes back.
    manager.RebuildRowsAfter(&w.box, 1, 3);
    AfxPumpPendingMessages();
  }
  state.counters["rows"] = w.box.GetCount();
}
BENCHMARK(RebuildBelowEditedRow)->Arg(100000)->Unit(benchmark::kMillisecond);

void FullRepaint(benchmark::State& state) {
  Window w;
  RebuildManager manager(16);  // 18 rows: two categories and 16 items
  w.box.SetDataManager(&manager);
  AfxPumpPendingMessages();
  for (auto _ : state) {
    w.box.Invalidate(TRUE);
    w.box.UpdateWindow();
    AfxPumpPendingMessages();
  }
  state.counters["rows"] = w.box.GetCount();
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

void SelectionChangeRepaint(benchmark::State& state) {
  Window w;
  RebuildManager manager(1000);
  w.box.SetDataManager(&manager);
  AfxPumpPendingMessages();
  auto& display = Display();
  CRect client;
  w.box.GetClientRect(&client);
  int nRow = 2;
  std::size_t pixels = 0;
  std::size_t changes = 0;
  for (auto _ : state) {
    // A click on the next row: the old and the new row are drawn again.
    CPoint pt(200, nRow * 16 + 8);
    w.box.ClientToScreen(&pt);
    platform::display::InputEvent e;
    e.x = pt.x;
    e.y = pt.y;
    display.advanceClock(1000);
    e.type = platform::display::InputEvent::Type::MouseDown;
    display.inject(e);
    e.type = platform::display::InputEvent::Type::MouseUp;
    display.inject(e);
    const std::size_t before = display.presentedPixels();
    AfxPumpPendingMessages();
    pixels += display.presentedPixels() - before;
    ++changes;
    nRow = nRow == 2 ? 3 : 2;
  }
  state.counters["presented_px_per_change"] = changes ? static_cast<double>(pixels) / changes : 0;
  state.counters["box_px"] = client.Width() * client.Height();
}
BENCHMARK(SelectionChangeRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
