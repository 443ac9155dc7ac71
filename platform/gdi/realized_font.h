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

// A rendered glyph: coverage 0..255, rows top to bottom; (left, top) is the bitmap's top-left
// corner relative to the pen position on the baseline (top counts up).
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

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
