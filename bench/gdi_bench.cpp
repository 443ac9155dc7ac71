// The drawing layer's hot paths when a list box repaints its rows.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/surface_dc.h"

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

}  // namespace
