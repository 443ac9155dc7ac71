#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/realized_font.h"
#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;

namespace {

// The bounding box of every pixel that differs from `background`; empty when none does.
RECT Ink(const Canvas& canvas, COLORREF background = kWhite) {
  RECT box{canvas.surface.width, canvas.surface.height, 0, 0};
  for (int y = 0; y < canvas.surface.height; ++y)
    for (int x = 0; x < canvas.surface.width; ++x)
      if (canvas.at(x, y) != background) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  if (box.left >= box.right) box = RECT{0, 0, 0, 0};
  return box;
}

// A canvas holding the template dialog font: "MS Sans Serif" 8 points.
class TextCanvas : public Canvas {
 public:
  TextCanvas(int w, int h, LONG weight = FW_NORMAL) : Canvas(w, h) {
    LOGFONT lf{};
    lf.lfHeight = -11;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    GetTextMetrics(dc, &tm);
  }
  ~TextCanvas() {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  int extent(const char* s) {
    SIZE size{};
    GetTextExtentPoint32(dc, s, -1, &size);
    return size.cx;
  }
  HFONT font;
  TEXTMETRIC tm{};
};

}  // namespace

TEST(GdiText, FontMetrics) {
  TextCanvas canvas(8, 8);
  const TEXTMETRIC& tm = canvas.tm;
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 11);  // -11 asks for an 11-pixel em
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 15);
  EXPECT_GE(tm.tmAveCharWidth, 4);
  EXPECT_LE(tm.tmAveCharWidth, 7);
  EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH);  // set: variable pitch
  char face[LF_FACESIZE];
  EXPECT_EQ(GetTextFace(canvas.dc, sizeof face, face), 14);
  EXPECT_STREQ(face, "MS Sans Serif");
  EXPECT_EQ(GetTextFace(canvas.dc, 3, face), 3);
  EXPECT_STREQ(face, "MS");

  // The system font has the 16-pixel cell that list boxes measure rows with.
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC sys{};
  ASSERT_TRUE(GetTextMetrics(canvas.dc, &sys));
  EXPECT_EQ(sys.tmHeight, 16);
  EXPECT_EQ(sys.tmWeight, FW_BOLD);
  // A positive height asks for the cell.
  LOGFONT lf{};
  lf.lfHeight = 20;
  HFONT cell = CreateFontIndirect(&lf);
  SelectObject(canvas.dc, cell);
  GetTextMetrics(canvas.dc, &sys);
  EXPECT_EQ(sys.tmHeight, 20);
  SelectObject(canvas.dc, canvas.font);
  DeleteObject(cell);
}

TEST(GdiText, ExtentsAddUpAndBoldIsWider) {
  TextCanvas canvas(8, 8);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc, "Data binding", -1, &size));
  EXPECT_EQ(size.cy, canvas.tm.tmHeight);
  EXPECT_EQ(size.cx, canvas.extent("Data ") + canvas.extent("binding"));
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc, "Data binding", 4, &size));
  EXPECT_EQ(size.cx, canvas.extent("Data"));
  EXPECT_EQ(canvas.extent(""), 0);
  TextCanvas bold(8, 8, FW_BOLD);
  EXPECT_GT(bold.extent("Data binding"), canvas.extent("Data binding"));
}

// Runs of ink along row y of the canvas.
int InkRuns(const Canvas& canvas, int y) {
  int runs = 0;
  bool inInk = false;
  for (int x = 0; x < canvas.surface.width; ++x) {
    const bool ink = canvas.at(x, y) == kBlack;
    runs += ink && !inInk ? 1 : 0;
    inInk = ink;
  }
  return runs;
}

TEST(GdiText, BoldKeepsTheGapsBetweenStrokes) {
  // Across the middle row of its regular glyph, every letter and digit crosses as many
  // strokes in bold as in the regular face: no gap or counter is filled.
  const std::string glyphs = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (char ch : glyphs) {
    TextCanvas regular(20, 20);
    TextCanvas bold(20, 20, FW_BOLD);
    TextOut(regular.dc, 2, 2, &ch, 1);
    TextOut(bold.dc, 2, 2, &ch, 1);
    const RECT box = Ink(regular);
    const int y = (box.top + box.bottom - 1) / 2;
    EXPECT_EQ(InkRuns(bold, y), InkRuns(regular, y)) << ch << " at row " << y << "\nregular\n"
                                                     << regular.picture() << "bold\n"
                                                     << bold.picture();
  }
}

TEST(GdiText, TemplateFontRendersCrisply) {
  TextCanvas canvas(100, 20);
  TextOut(canvas.dc, 2, 2, "Name Wxg", -1);
  int ink = 0;
  for (std::uint32_t p : canvas.surface.pixels) {
    EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << std::hex << p;  // no grey fringe
    ink += p == 0;
  }
  EXPECT_GT(ink, 30);
  // Everything lies inside the text cell.
  RECT box = Ink(canvas);
  EXPECT_GE(box.left, 2);
  EXPECT_LE(box.right, 2 + canvas.extent("Name Wxg") + 1);
  EXPECT_GE(box.top, 2);
  EXPECT_LE(box.bottom, 2 + canvas.tm.tmHeight);
}

TEST(GdiText, DrawTextAlignsInTheRectangle) {
  struct Case {
    UINT format;
    const char* what;
  } cases[] = {{DT_LEFT | DT_TOP, "left top"},
               {DT_CENTER | DT_SINGLELINE | DT_VCENTER, "centre"},
               {DT_RIGHT | DT_SINGLELINE | DT_BOTTOM, "right bottom"}};
  for (const Case& c : cases) {
    TextCanvas canvas(120, 40);
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT r{10, 5, 110, 35};
    int w = canvas.extent("Hello"), h = canvas.tm.tmHeight;
    int height = DrawText(canvas.dc, "Hello", -1, &r, c.format);
    // The cell the text should occupy.
    int left = c.format & DT_CENTER ? 10 + (100 - w) / 2 : c.format & DT_RIGHT ? 110 - w : 10;
    int top = c.format & DT_VCENTER ? 5 + (30 - h) / 2 : c.format & DT_BOTTOM ? 35 - h : 5;
    RECT box = Ink(canvas);
    SCOPED_TRACE(c.what);
    EXPECT_GE(box.left, left);
    EXPECT_LE(box.left, left + 2);
    EXPECT_LE(box.right, left + w);
    EXPECT_GE(box.right, left + w - 3);
    EXPECT_GE(box.top, top);
    EXPECT_LE(box.bottom, top + h);
    // The height drawn; with DT_VCENTER or DT_BOTTOM it is measured from the rectangle's top.
    EXPECT_EQ(height, (c.format & (DT_VCENTER | DT_BOTTOM)) ? top + h - 5 : h);
  }
}

TEST(GdiText, DrawTextClipsToTheRectangleUnlessNoClip) {
  const char* text = "A name far too long for its cell";
  TextCanvas clipped(200, 20);
  RECT r{5, 2, 40, 18};
  DrawText(clipped.dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER);
  RECT box = Ink(clipped);
  EXPECT_GE(box.left, 5);
  EXPECT_EQ(box.right, 40);  // cut at the edge, no ellipsis
  EXPECT_GE(box.top, 2);
  EXPECT_LE(box.bottom, 18);

  TextCanvas free(200, 20);
  DrawText(free.dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
  EXPECT_GT(Ink(free).right, 100);
  // What was drawn inside the rectangle is the same either way.
  for (int y = 2; y < 18; ++y) EXPECT_EQ(clipped.row(y, 5, 40), free.row(y, 5, 40)) << y;
}

TEST(GdiText, CalcRectMeasuresWithoutDrawing) {
  TextCanvas canvas(100, 100);
  int h = canvas.tm.tmHeight;
  RECT r{3, 4, 500, 4};
  EXPECT_EQ(DrawText(canvas.dc, "Value", -1, &r, DT_CALCRECT | DT_SINGLELINE), h);
  EXPECT_EQ(r.left, 3);
  EXPECT_EQ(r.right, 3 + canvas.extent("Value"));
  EXPECT_EQ(r.bottom, 4 + h);
  EXPECT_EQ(canvas.count(kBlack), 0);

  // Word wrap within the rectangle's width; lines break before the word that crosses it.
  int wide = canvas.extent("aaa bbb");
  RECT wrap{0, 0, wide, 0};
  EXPECT_EQ(DrawText(canvas.dc, "aaa bbb ccc ddd", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 2 * h);
  EXPECT_EQ(wrap.right, wide);
  // A word wider than the rectangle widens it instead of being broken.
  RECT narrow{0, 0, 5, 0};
  EXPECT_EQ(DrawText(canvas.dc, "abcdefgh ij", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * h);
  EXPECT_EQ(narrow.right, canvas.extent("abcdefgh"));
  // Explicit line breaks, but none with DT_SINGLELINE.
  RECT lines{0, 0, 100, 0};
  EXPECT_EQ(DrawText(canvas.dc, "one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * h);
  EXPECT_EQ(lines.right, canvas.extent("three"));
  EXPECT_EQ(DrawText(canvas.dc, "one\r\ntwo", -1, &lines, DT_CALCRECT | DT_SINGLELINE), h);
  EXPECT_EQ(canvas.count(kBlack), 0);
}

// Drawing stops at the first line that starts below the rectangle and reports the height of
// the lines it laid out; DT_NOCLIP goes to the end, and measuring counts every line.
TEST(GdiText, DrawingStopsAtTheFirstLineBelowTheRectangle) {
  TextCanvas canvas(100, 100);
  const int h = canvas.tm.tmHeight;
  const int wide = canvas.extent("aaa bbb");
  struct Case {
    const char* text;
    UINT format;
    int bottom;
    int height;
  } cases[] = {
      {"one\ntwo\nthree\nfour\nfive", 0, 2 * h - 1, 2 * h},
      {"one\ntwo\nthree\nfour\nfive", 0, 2 * h, 2 * h},
      {"one\ntwo\nthree\nfour\nfive", 0, 2 * h + 1, 3 * h},
      {"one\ntwo\nthree\nfour\nfive", DT_NOCLIP, 2 * h, 5 * h},
      {"one\ntwo\nthree\nfour\nfive", DT_CALCRECT, 2 * h, 5 * h},
      {"aaa bbb ccc ddd eee fff ggg", DT_WORDBREAK, h, h},
      {"aaa bbb ccc ddd eee fff ggg", DT_WORDBREAK | DT_CALCRECT, h, 4 * h},
  };
  for (const Case& c : cases) {
    RECT r{0, 0, wide, c.bottom};
    EXPECT_EQ(DrawText(canvas.dc, c.text, -1, &r, c.format), c.height)
        << c.text << " format " << c.format << " bottom " << c.bottom;
  }
}

TEST(GdiText, EndEllipsisCutsToFit) {
  const char* text = "Data binding description";
  TextCanvas canvas(200, 20);
  int limit = canvas.extent("Data bind");
  // The expected picture: the longest prefix that fits together with "...".
  std::string fit = text;
  while (!fit.empty() && canvas.extent((fit + "...").c_str()) > limit) fit.pop_back();
  fit += "...";
  RECT r{0, 0, limit, 16};
  RECT calc = r;
  DrawText(canvas.dc, text, -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(calc.right, canvas.extent(fit.c_str()));
  DrawText(canvas.dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
  TextCanvas expected(200, 20);
  DrawText(expected.dc, fit.c_str(), -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(canvas.picture(), expected.picture());
  // Text that fits is left alone.
  TextCanvas whole(200, 20), plain(200, 20);
  RECT big{0, 0, 200, 16};
  DrawText(whole.dc, text, -1, &big, DT_SINGLELINE | DT_END_ELLIPSIS);
  DrawText(plain.dc, text, -1, &big, DT_SINGLELINE);
  EXPECT_EQ(whole.picture(), plain.picture());
}

TEST(GdiText, PrefixCharacters) {
  auto draw = [](const char* text, UINT format) {
    auto canvas = std::make_unique<TextCanvas>(80, 20);
    RECT r{0, 0, 80, 20};
    DrawText(canvas->dc, text, -1, &r, DT_SINGLELINE | format);
    return canvas;
  };
  auto marked = draw("&File", 0);
  auto plain = draw("File", 0);
  int underline = marked->tm.tmAscent + 1;
  int wF = marked->extent("F");
  // Only the underline under "F" differs.
  EXPECT_EQ(marked->row(underline, 0, 20), std::string(wF, '#') + std::string(20 - wF, '.'));
  EXPECT_EQ(plain->row(underline, 0, 20), std::string(20, '.'));
  for (int y = 0; y < 20; ++y) {
    if (y == underline) continue;
    EXPECT_EQ(marked->row(y, 0, 80), plain->row(y, 0, 80)) << y;
  }
  // "&&" shows one ampersand; DT_NOPREFIX shows them as they are; DT_HIDEPREFIX hides the mark.
  EXPECT_EQ(draw("&&File", 0)->picture(), draw("&File", DT_NOPREFIX)->picture());
  EXPECT_EQ(draw("&File", DT_HIDEPREFIX)->picture(), plain->picture());
  EXPECT_EQ(draw("Fi&le", DT_PREFIXONLY)->count(kBlack), marked->extent("l"));
}

TEST(GdiText, OpaqueModeFillsTheTextCell) {
  const COLORREF red = RGB(255, 0, 0);
  for (int mode : {OPAQUE, TRANSPARENT}) {
    TextCanvas canvas(100, 30);
    SetBkColor(canvas.dc, red);
    SetBkMode(canvas.dc, mode);
    RECT r{10, 0, 60, 30};
    DrawText(canvas.dc, "Text", -1, &r, DT_SINGLELINE | DT_VCENTER);
    int w = canvas.extent("Text"), h = canvas.tm.tmHeight, top = (30 - h) / 2;
    if (mode == OPAQUE) {
      // The cell is background or text, and nothing outside it changed.
      EXPECT_EQ(canvas.count(red) + canvas.count(kBlack), w * h);
      EXPECT_EQ(canvas.at(10, top), red);
      EXPECT_EQ(canvas.at(10, top - 1), kWhite);
      EXPECT_EQ(canvas.at(10 + w, top), kWhite);
    } else {
      EXPECT_EQ(canvas.count(red), 0);
      EXPECT_GT(canvas.count(kBlack), 0);
    }
  }
}

TEST(GdiText, ExtTextOutOpaqueRectangleAndClipping) {
  Canvas canvas(20, 10);
  // The framework's FillSolidRect: a background colour and an opaque rectangle without text.
  SetBkColor(canvas.dc, RGB(0, 0, 128));
  RECT r{2, 2, 12, 6};
  EXPECT_TRUE(ExtTextOut(canvas.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(canvas.count(RGB(0, 0, 128)), 40);
  EXPECT_EQ(canvas.at(2, 2), RGB(0, 0, 128));
  EXPECT_EQ(canvas.at(12, 2), kWhite);
  EXPECT_FALSE(ExtTextOut(canvas.dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));

  TextCanvas text(100, 20);
  RECT clip{0, 0, 8, 20};
  SetBkMode(text.dc, TRANSPARENT);
  ExtTextOut(text.dc, 0, 2, ETO_CLIPPED, &clip, "MMMM", 4, nullptr);
  EXPECT_LE(Ink(text).right, 8);
  // Explicit advances place each character.
  TextCanvas spaced(100, 20);
  SetBkMode(spaced.dc, TRANSPARENT);
  INT dx[] = {20, 20};
  ExtTextOut(spaced.dc, 0, 2, 0, nullptr, "ll", 2, dx);
  RECT box = Ink(spaced);
  EXPECT_GE(box.right, 20);
  EXPECT_LE(box.right, 25);
}

TEST(GdiText, TextAlignAndCurrentPosition) {
  TextCanvas canvas(100, 40);
  int w = canvas.extent("abc");
  SetTextAlign(canvas.dc, TA_UPDATECP);
  MoveToEx(canvas.dc, 10, 5, nullptr);
  TextOut(canvas.dc, 0, 0, "abc", 3);
  POINT p{};
  GetCurrentPositionEx(canvas.dc, &p);
  EXPECT_EQ(p.x, 10 + w);
  EXPECT_EQ(p.y, 5);
  EXPECT_GE(Ink(canvas).left, 10);

  TextCanvas right(100, 40);
  SetTextAlign(right.dc, TA_RIGHT | TA_BASELINE);
  TextOut(right.dc, 90, 30, "abc", 3);
  RECT box = Ink(right);
  EXPECT_LE(box.right, 90);
  EXPECT_GE(box.left, 90 - w);
  EXPECT_LE(box.bottom, 30 + 1);  // no descenders in "abc"
}

TEST(GdiText, FontUnderlineAndStrikeOut) {
  Canvas canvas(60, 20);
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&lf);
  SelectObject(canvas.dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc, &tm);
  EXPECT_TRUE(tm.tmUnderlined);
  EXPECT_TRUE(tm.tmStruckOut);
  SIZE size{};
  GetTextExtentPoint32(canvas.dc, "  ", 2, &size);
  TextOut(canvas.dc, 0, 0, "  ", 2);  // blanks: only the lines show
  int full = 0;
  for (int y = 0; y < 20; ++y) full += canvas.row(y, 0, size.cx) == std::string(size.cx, '#');
  EXPECT_EQ(full, 2);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(GdiText, BadInputGivesDefinedResults) {
  TextCanvas canvas(50, 20);
  RECT r{0, 0, 50, 20};
  EXPECT_EQ(DrawText(canvas.dc, nullptr, 5, &r, 0), 0);
  EXPECT_EQ(DrawText(canvas.dc, "x", -1, nullptr, 0), 0);
  EXPECT_EQ(DrawText(nullptr, "x", -1, &r, 0), 0);
  SIZE size{};
  EXPECT_FALSE(GetTextExtentPoint32(canvas.dc, "x", 1, nullptr));
  // Malformed UTF-8 still draws (each stray byte as a character of its own).
  EXPECT_GT(DrawText(canvas.dc, "\xff\xc3(\xe2\x82", -1, &r, DT_SINGLELINE), 0);
  // A megabyte of text is measured and drawn, wrapped or not.
  std::string big(1 << 20, 'w');
  for (std::size_t i = 7; i < big.size(); i += 8) big[i] = ' ';
  EXPECT_TRUE(GetTextExtentPoint32(canvas.dc, big.c_str(), static_cast<int>(big.size()), &size));
  EXPECT_GT(size.cx, 1 << 20);
  EXPECT_EQ(DrawText(canvas.dc, big.c_str(), -1, &r, DT_SINGLELINE), canvas.tm.tmHeight);
  RECT calc = r;
  EXPECT_GT(DrawText(canvas.dc, big.c_str(), -1, &calc, DT_WORDBREAK | DT_CALCRECT), 1000 * canvas.tm.tmHeight);
  EXPECT_GT(DrawText(canvas.dc, big.c_str(), -1, &r, DT_WORDBREAK | DT_END_ELLIPSIS), 0);
  EXPECT_TRUE(TextOut(canvas.dc, 0, 0, big.c_str(), static_cast<int>(big.size())));
  // Huge and odd font requests are bounded rather than refused.
  LOGFONT lf{};
  lf.lfHeight = -2000000000;
  HFONT huge = CreateFontIndirect(&lf);
  SelectObject(canvas.dc, huge);
  EXPECT_TRUE(TextOut(canvas.dc, 0, 0, "A", 1));
  SelectObject(canvas.dc, canvas.font);
  DeleteObject(huge);
}

// Each glyph's pixels are its coverage blended over the background, whatever the font keeps
// them in (bit masks for narrow glyphs, runs for wide and for grey ones), and a clip of
// several rectangles cuts them without changing what shows.
TEST(GdiText, GlyphsDrawTheirCoverageAndClipWithoutChange) {
  struct Case {
    LONG height;
    LONG weight;
    BYTE quality;
    const char* what;
  } cases[] = {{-11, FW_NORMAL, DEFAULT_QUALITY, "crisp"},
               {-11, FW_BOLD, DEFAULT_QUALITY, "crisp bold"},
               {-15, FW_NORMAL, ANTIALIASED_QUALITY, "grey"},
               {-110, FW_NORMAL, DEFAULT_QUALITY, "wider than a mask"},
               {-110, FW_NORMAL, ANTIALIASED_QUALITY, "wide and grey"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LOGFONT lf{};
    lf.lfHeight = c.height;
    lf.lfWeight = c.weight;
    lf.lfQuality = c.quality;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&lf);
    auto realized = platform::gdi::RealizeLogFont(lf);
    for (char ch : {'W', 'g', '@'}) {
      const platform::gdi::Glyph& g = realized->glyph(static_cast<unsigned char>(ch));
      const int w = g.width + 8, h = g.height + 8;
      const int penX = 4 - g.left, baseline = 4 + g.top;
      Canvas whole(w, h), cut(w, h);
      for (Canvas* canvas : {&whole, &cut}) {
        SelectObject(canvas->dc, font);
        SetBkMode(canvas->dc, TRANSPARENT);
        SetTextAlign(canvas->dc, TA_BASELINE);
      }
      // A cross through the glyph is left out: the clip is four rectangles around it.
      const int midX = 4 + g.width / 2, midY = 4 + g.height / 2;
      ExcludeClipRect(cut.dc, midX - 1, 0, midX + 1, h);
      ExcludeClipRect(cut.dc, 0, midY - 1, w, midY + 2);
      ASSERT_TRUE(TextOut(whole.dc, penX, baseline, &ch, 1));
      ASSERT_TRUE(TextOut(cut.dc, penX, baseline, &ch, 1));
      int inked = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int gx = x - 4, gy = y - 4;
          const bool inside = gx >= 0 && gy >= 0 && gx < g.width && gy < g.height;
          const unsigned cov = inside ? g.coverage[static_cast<std::size_t>(gy) * g.width + gx] : 0;
          const auto level = static_cast<BYTE>((255 * (255 - cov) + 127) / 255);
          ASSERT_EQ(whole.at(x, y), RGB(level, level, level)) << ch << " at " << x << "," << y;
          inked += cov != 0;
          const bool crossed = (x >= midX - 1 && x < midX + 1) || (y >= midY - 1 && y < midY + 2);
          ASSERT_EQ(cut.at(x, y), crossed ? kWhite : whole.at(x, y)) << ch << " at " << x << "," << y;
        }
      EXPECT_GT(inked, 0) << ch;
    }
    DeleteObject(font);
  }
}
