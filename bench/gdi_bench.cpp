// The drawing layer's hot paths when a list box repaints its rows, and what a megabyte label
// costs a button's paint, which shows a few of its lines.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/pending_messages.h"

namespace {

struct Screen {
  Screen() : surface(640, 480, 0xFFFFFF) {
    dc = platform::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, platform::gdi::Region(RECT{0, 0, 640, 480}));
  }
  ~Screen() { platform::gdi::DeleteSurfaceDC(dc); }
  platform::gdi::Surface surface;
  HDC dc;
};

void BM_FillRectRow(benchmark::State& state) {
  Screen screen;
  RECT row{20, 100, 420, 116};
  HBRUSH brush = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  for (auto _ : state) benchmark::DoNotOptimize(FillRect(screen.dc, &row, brush));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillRectRow);

void BM_DrawTextShort(benchmark::State& state) {
  Screen screen;
  LOGFONT lf{};
  lf.lfHeight = -11;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(screen.dc, font);
  RECT cell{20, 100, 200, 115};
  // The first call opens the face and fills the glyph cache; the loop measures the steady state.
  DrawText(screen.dc, "Data binding", -1, &cell, DT_SINGLELINE | DT_VCENTER);
  for (auto _ : state)
    benchmark::DoNotOptimize(DrawText(screen.dc, "Data binding", -1, &cell, DT_SINGLELINE | DT_VCENTER));
  state.SetItemsProcessed(state.iterations());
  SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextShort);

// A megabyte of words, wrapped into some 90,000 lines on a button's width.
const std::string& LongLabel() {
  static const std::string label = [] {
    std::string text;
    while (text.size() < (1u << 20)) text += "Data binding ";
    return text;
  }();
  return label;
}

// DrawText of the long label in a button-sized rectangle: drawn on one line, centred (its
// width places it) and from the left, drawn wrapped (a few lines show), and measured
// (DT_CALCRECT lays out every line).
void BM_DrawTextLongLabel(benchmark::State& state) {
  Screen screen;
  SetBkMode(screen.dc, TRANSPARENT);  // as a button draws its label
  const UINT format = static_cast<UINT>(state.range(0));
  const std::string& text = LongLabel();
  RECT first{20, 100, 120, 140};
  DrawText(screen.dc, text.c_str(), static_cast<int>(text.size()), &first, format);  // opens the face, fills the cache
  for (auto _ : state) {
    RECT box{20, 100, 120, 140};
    benchmark::DoNotOptimize(DrawText(screen.dc, text.c_str(), static_cast<int>(text.size()), &box, format));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DrawTextLongLabel)
    ->ArgName("format")
    ->Arg(DT_SINGLELINE | DT_CENTER | DT_VCENTER)
    ->Arg(DT_SINGLELINE | DT_VCENTER)
    ->Arg(DT_WORDBREAK)
    ->Arg(DT_WORDBREAK | DT_CALCRECT)
    ->Unit(benchmark::kMillisecond);

// A 100 x 40 button of each kind with the long label, repainted: a push button (one
// centred line), multi-line push buttons at the top and centred, a check box (one line from
// the left) and a multi-line one.
void BM_ButtonPaintLongLabel(benchmark::State& state) {
  static HWND parent = [] {
    platform::display::InstallHeadlessDisplay(640, 480);
    return CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }();
  const LONG style = static_cast<LONG>(state.range(0));
  HWND button = CreateWindowEx(0, "BUTTON", LongLabel().c_str(), WS_CHILD | WS_VISIBLE | style, 10, 10, 100, 40, parent,
                               reinterpret_cast<HMENU>(1), nullptr, nullptr);
  platform::user::PumpPendingMessages();  // the first paint opens the face
  for (auto _ : state) RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  DestroyWindow(button);
  platform::user::PumpPendingMessages();
}
BENCHMARK(BM_ButtonPaintLongLabel)
    ->ArgName("style")
    ->Arg(BS_PUSHBUTTON)
    ->Arg(BS_PUSHBUTTON | BS_MULTILINE | BS_TOP)
    ->Arg(BS_PUSHBUTTON | BS_MULTILINE)
    ->Arg(BS_AUTOCHECKBOX)
    ->Arg(BS_AUTOCHECKBOX | BS_MULTILINE)
    ->Unit(benchmark::kMillisecond);

}  // namespace
