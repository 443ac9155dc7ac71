// The stock icons (IDI_*), drawn once in code at 32x32 and 16x16 in the classic colours.
#include <cmath>
#include <cstdint>

#include "platform/user/resources_internal.h"

namespace platform {
namespace {

// Paints the stock icons pixel by pixel into ARGB buffers in memory. StockIconImages checks the id
// and calls Draw once for 32 and once for 16, and Draw picks the shape function for the id. The
// shape functions derive their measures from the size, so the small icon is drawn afresh, not
// scaled down. Parts are layered on a Canvas, later ones covering earlier ones, and unpainted
// pixels stay transparent.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kNavy = 0xFF000080;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGray = 0xFF808080;

// A 5x7 glyph, one string per row, '#' set.
using Glyph = const char* [7];
constexpr Glyph kQuestion = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
constexpr Glyph kBang = {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."};
constexpr Glyph kInfo = {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."};

struct Canvas {
  gdi::IconImage image;
  explicit Canvas(int size) {
    image.width = size;
    image.height = size;
    image.argb.assign(static_cast<std::size_t>(size) * size, kClear);
  }
  int size() const { return image.width; }
  void set(int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < size() && y < size()) image.argb[static_cast<std::size_t>(y) * size() + x] = c;
  }
  // The right and bottom edges are exclusive, so l == r or t == b paints nothing.
  void fill(int l, int t, int r, int b, std::uint32_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) set(x, y, c);
  }
  // A disc of the given colour with a one-pixel outline.
  void disc(std::uint32_t face, std::uint32_t outline) {
    // With an even size the centre falls between pixels. At 32, c is 15.5 and r is 15: on row 15,
    // column 0 (d about 15.5) stays clear, column 1 (14.5) is outline and column 2 (13.5) is face.
    double c = (size() - 1) / 2.0;
    double r = size() / 2.0 - 1;
    for (int y = 0; y < size(); ++y)
      for (int x = 0; x < size(); ++x) {
        double d = std::hypot(x - c, y - c);
        if (d <= r) set(x, y, d > r - 1.2 ? outline : face);
      }
  }
  void glyph(const Glyph& g, std::uint32_t c) {
    // At 32 a cell is 2 pixels and the glyph starts at (11, 9); at 16 it is 1 pixel, starting at
    // (5, 4).
    int cell = size() / 16;
    int left = (size() - 5 * cell) / 2;
    int top = (size() - 7 * cell) / 2;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g[row][col] == '#')
          fill(left + col * cell, top + row * cell, left + (col + 1) * cell, top + (row + 1) * cell, c);
  }
};

gdi::IconImage Application(int size) {
  Canvas cv(size);
  int s = size / 16;  // 2 at 32x32, 1 at 16x16
  cv.fill(s, 2 * s, size - s, size - 2 * s, kBlack);
  cv.fill(2 * s, 3 * s, size - 2 * s, size - 3 * s, kWhite);
  cv.fill(2 * s, 3 * s, size - 2 * s, 5 * s, kNavy);
  return cv.image;
}

gdi::IconImage Hand(int size) {
  Canvas cv(size);
  cv.disc(kRed, 0xFF800000);
  // At 32 the strokes cover rows 8 to 23 and are 5 pixels wide (k from -2 to 2); at 16, rows 4 to
  // 11 and 3 pixels.
  int m = size / 4;
  int w = size / 10 + 1;
  for (int i = m; i < size - m; ++i)
    for (int k = -w / 2; k <= w / 2; ++k) {
      cv.set(i + k, i, kWhite);
      cv.set(size - 1 - i + k, i, kWhite);
    }
  return cv.image;
}

gdi::IconImage Exclamation(int size) {
  Canvas cv(size);
  double apexX = (size - 1) / 2.0;
  int top = size / 16;
  int bottom = size - size / 8;
  for (int y = top; y < bottom; ++y) {
    // The half width grows evenly per row: at 32 from about 0.58 on row 2, two pixels, to 15 on
    // row 27.
    double half = (y - top + 1) * (size / 2.0 - 1) / (bottom - top);
    for (int x = 0; x < size; ++x) {
      double dx = std::fabs(x - apexX);
      if (dx <= half) cv.set(x, y, (dx > half - 1.2 || y == bottom - 1) ? kBlack : kYellow);
    }
  }
  cv.glyph(kBang, kBlack);
  return cv.image;
}

gdi::IconImage Balloon(int size, const Glyph& g) {
  Canvas cv(size);
  cv.disc(kWhite, kGray);
  cv.glyph(g, kBlue);
  return cv.image;
}

gdi::IconImage Draw(WORD id, int size) {
  switch (id) {
    case 32512:
    case 32517:
      return Application(size);
    case 32513:
      return Hand(size);
    case 32514:
      return Balloon(size, kQuestion);
    case 32515:
      return Exclamation(size);
    default:
      // StockIconImages passes 32512 to 32517, so this is reached for 32516 alone.
      return Balloon(size, kInfo);
  }
}

}  // namespace

std::vector<gdi::IconImage> StockIconImages(WORD id) {
  if (id < 32512 || id > 32517) return {};
  return {Draw(id, 32), Draw(id, 16)};
}

}  // namespace platform
