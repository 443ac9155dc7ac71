// A font as drawn: a FreeType face at the size a LOGFONT asks for, its metrics in the
// platform's terms, and a cache of its rendered glyphs. Shared by every font object that
// asks for the same thing; faces are opened on first use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font_resolver.h"
#include "platform/gdi/gdi_api.h"

typedef struct FT_FaceRec_* FT_Face;

namespace platform::gdi {

// A run of inked pixels in one row of a glyph, columns [x0, x1); `solid` when all of them
// are fully covered.
struct GlyphSpan {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  bool solid = false;
};

// A rendered glyph: coverage 0..255, rows top to bottom; (left, top) is the bitmap's top-left
// corner relative to the pen position on the baseline (top counts up). The ink is indexed so
// that drawing skips the blank part of the box: a glyph at most kMaskWidth wide has one bit
// mask of its fully covered pixels a row (bit x for column x) and spans for the partly
// covered ones; a wider glyph has spans for all of its ink.
struct Glyph {
  static constexpr int kMaskWidth = 64;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;
  std::vector<std::uint64_t> solidRows;
  std::vector<GlyphSpan> spans;
};

// Fills solidRows and spans from the coverage.
void IndexInk(Glyph& glyph);

struct FontMetrics {
  int em = 0;               // pixels per em
  int ascent = 0;           // baseline to the top of the cell
  int descent = 0;          // baseline to the bottom of the cell
  int externalLeading = 0;  // extra space the font suggests between lines
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int underlineOffset = 1;  // pixels below the baseline
  int underlineThickness = 1;
  int strikeOffset = 3;  // pixels above the baseline
  int strikeThickness = 1;
  BYTE pitchAndFamily = 0;  // TEXTMETRIC's tmPitchAndFamily
  std::string family;       // the family actually drawn with
  int height() const { return ascent + descent; }
};

class RealizedFont {
 public:
  RealizedFont(const FontFile& file, const LOGFONT& lf);
  ~RealizedFont();
  RealizedFont(const RealizedFont&) = delete;
  RealizedFont& operator=(const RealizedFont&) = delete;

  const FontMetrics& metrics() const { return m_metrics; }
  // The glyph of a code point; references stay valid until trim().
  const Glyph& glyph(char32_t cp);
  int advance(char32_t cp) { return glyph(cp).advance; }
  // Drops the cached glyphs beyond the Latin-1 range when there are many of them.
  void trim();

 private:
  Glyph render(char32_t cp);

  FT_Face m_face = nullptr;  // null when no font could be opened: glyphs are then blank
  bool m_mono = true;        // monochrome rendering (crisp, as the classic look is)
  int m_emboldenShift = 0;   // synthetic bold: pixels of overstrike
  bool m_oblique = false;    // synthetic italic
  FontMetrics m_metrics;
  std::array<std::unique_ptr<Glyph>, 256> m_latin1;
  std::unordered_map<char32_t, Glyph> m_others;
};

// The shared realized font for a LOGFONT.
std::shared_ptr<RealizedFont> RealizeLogFont(const LOGFONT& lf);

}  // namespace platform::gdi
