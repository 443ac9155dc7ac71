#include "platform/gdi/realized_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/gdi/objects.h"

namespace platform::gdi {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

constexpr int kMaxEm = 1024;  // bounds the glyph bitmaps whatever height is asked for
constexpr std::size_t kMaxCachedGlyphs = 4096;

// The vertical design metrics the platform sizes fonts with.
struct Design {
  double upem = 2048, winAscent = 1854, winDescent = 434, avgWidth = 1187;
  double lineGap = 0, bboxWidth = 3780, underlinePos = -142, underlineThickness = 150;
  double strikePos = 530, strikeSize = 102;
};

Design ReadDesign(FT_Face face) {
  Design d;
  if (!face) return d;
  d.upem = face->units_per_EM ? face->units_per_EM : 2048;
  d.winAscent = face->ascender;
  d.winDescent = -face->descender;
  d.bboxWidth = static_cast<double>(face->bbox.xMax - face->bbox.xMin);
  d.underlinePos = face->underline_position;
  d.underlineThickness = face->underline_thickness;
  d.strikePos = d.upem * 0.26;
  d.strikeSize = d.upem * 0.05;
  d.avgWidth = 0;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      d.winAscent = os2->usWinAscent;
      d.winDescent = os2->usWinDescent;
    }
    d.avgWidth = os2->xAvgCharWidth;
    d.strikePos = os2->yStrikeoutPosition;
    d.strikeSize = os2->yStrikeoutSize;
  }
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (hhea) d.lineGap = std::max(0.0, hhea->Ascender - hhea->Descender + hhea->Line_Gap - d.winAscent - d.winDescent);
  if (d.winAscent + d.winDescent <= 0) {
    d.winAscent = d.upem * 0.9;
    d.winDescent = d.upem * 0.2;
  }
  return d;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The largest em height (pixels) whose bold is synthesised from the regular face.
constexpr long kSmallBoldEm = 13;

// A glyph's coverage while it is being built: rows top to bottom, `width` bytes each.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rows;
  std::uint8_t at(int x, int y) const { return rows[static_cast<std::size_t>(y) * width + x]; }
};

// The first gap of at most `shift` pixels between two strokes of a row, or -1: the column
// where it starts.
int FirstNarrowGap(const Coverage& c, int shift) {
  for (int y = 0; y < c.height; ++y) {
    int strokeEnd = -1;  // the column after the last stroke pixel seen, -1 before any
    for (int x = 0; x < c.width; ++x) {
      if (c.at(x, y) == 0) continue;
      if (strokeEnd >= 0 && x > strokeEnd && x - strokeEnd <= shift) return strokeEnd;
      strokeEnd = x + 1;
    }
  }
  return -1;
}

// Inserts a column before column `at`, continuing every stroke that crosses it; everything
// else in it is background, so that strokes never merge.
void InsertColumn(Coverage& c, int at) {
  Coverage wider{c.width + 1, c.height, {}};
  wider.rows.reserve(static_cast<std::size_t>(wider.width) * c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (x == at) wider.rows.push_back(at > 0 ? std::min(c.at(at - 1, y), c.at(at, y)) : 0);
      wider.rows.push_back(c.at(x, y));
    }
  }
  c = std::move(wider);
}

// Overstriking by `shift` pixels closes every gap of up to `shift` pixels between strokes;
// those gaps are widened first, the glyph growing by the columns added. Returns their count.
int OpenGapsForOverstrike(Coverage& c, int shift) {
  int added = 0;
  const int limit = c.width * c.height * shift;  // more than any glyph can need
  for (int at = FirstNarrowGap(c, shift); at >= 0 && added < limit; at = FirstNarrowGap(c, shift)) {
    InsertColumn(c, at);
    ++added;
  }
  return added;
}

// Synthetic bold: the glyph drawn again `shift` pixels to the right of itself.
Coverage Overstrike(const Coverage& c, int shift) {
  Coverage bold{c.width > 0 ? c.width + shift : 0, c.height, {}};
  bold.rows.assign(static_cast<std::size_t>(bold.width) * bold.height, 0);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      for (int s = 0; s <= shift; ++s) {
        std::uint8_t& dst = bold.rows[static_cast<std::size_t>(y) * bold.width + x + s];
        dst = std::max(dst, c.at(x, y));
      }
  return bold;
}

}  // namespace

RealizedFont::RealizedFont(const FontFile& file, const LOGFONT& lf) {
  if (Library() && !file.path.empty() && FT_New_Face(Library(), file.path.c_str(), file.index, &m_face) != 0)
    m_face = nullptr;
  Design d = ReadDesign(m_face);
  double cell = d.winAscent + d.winDescent;
  FontMetrics& m = m_metrics;
  // Negative heights ask for the em (character) height, positive ones for the cell height;
  // zero gives the default 16-pixel cell.
  long requested = lf.lfHeight == 0 ? 16 : lf.lfHeight;
  if (requested < 0) {
    m.em = static_cast<int>(std::clamp(-requested, 1L, static_cast<long>(kMaxEm)));
    // Both ends rounded up, so that every glyph lies within the cell.
    m.ascent = static_cast<int>(std::ceil(d.winAscent * m.em / d.upem - 1e-6));
    m.descent = static_cast<int>(std::ceil(d.winDescent * m.em / d.upem - 1e-6));
  } else {
    int height = static_cast<int>(std::clamp(requested, 1L, static_cast<long>(kMaxEm)));
    m.em = std::max(1, Round(height * d.upem / cell));
    m.ascent = Round(d.winAscent * height / cell);
    m.descent = height - m.ascent;
  }
  double emX = m.em;
  if (lf.lfWidth > 0 && d.avgWidth > 0)
    emX = std::clamp(lf.lfWidth * d.upem / d.avgWidth, 1.0, static_cast<double>(kMaxEm));
  m.externalLeading = Round(d.lineGap * m.em / d.upem);
  m.maxCharWidth = Round(d.bboxWidth * emX / d.upem);
  m.underlineOffset = std::max(1, Round(-d.underlinePos * m.em / d.upem));
  m.underlineThickness = std::max(1, Round(d.underlineThickness * m.em / d.upem));
  m.strikeOffset = std::max(1, Round(d.strikePos * m.em / d.upem));
  m.strikeThickness = std::max(1, Round(d.strikeSize * m.em / d.upem));
  m.family = file.family;

  m_mono = lf.lfQuality != ANTIALIASED_QUALITY && lf.lfQuality != 5 /* CLEARTYPE_QUALITY */;
  if (lf.lfWeight >= FW_SEMIBOLD && !file.bold) m_emboldenShift = std::max(1, (m.em + 12) / 24);
  m_oblique = lf.lfItalic && !file.italic;
  m.maxCharWidth += m_emboldenShift;

  bool fixed = m_face ? FT_IS_FIXED_WIDTH(m_face) != 0 : false;
  int family = lf.lfPitchAndFamily & 0xF0;
  if (family == FF_DONTCARE) {
    bool serif = m.family.find("Serif") != std::string::npos && m.family.find("Sans") == std::string::npos;
    family = fixed ? FF_MODERN : serif ? FF_ROMAN : FF_SWISS;
  }
  // TMPF_FIXED_PITCH set means variable pitch.
  m.pitchAndFamily =
      static_cast<BYTE>(family | TMPF_VECTOR | (m_face ? TMPF_TRUETYPE : 0) | (fixed ? 0 : TMPF_FIXED_PITCH));

  if (m_face) {
    FT_Set_Char_Size(m_face, static_cast<FT_F26Dot6>(std::lround(emX * 64)), static_cast<FT_F26Dot6>(m.em) * 64, 72,
                     72);
    FT_Select_Charmap(m_face, FT_ENCODING_UNICODE);
  }
  m.aveCharWidth = d.avgWidth > 0 ? Round(d.avgWidth * emX / d.upem) : advance('x');
  if (m.aveCharWidth <= 0) m.aveCharWidth = std::max(1, m.em / 2);
}

RealizedFont::~RealizedFont() {
  if (m_face) FT_Done_Face(m_face);
}

const Glyph& RealizedFont::glyph(char32_t cp) {
  if (cp < m_latin1.size()) {
    auto& slot = m_latin1[cp];
    if (!slot) slot = std::make_unique<Glyph>(render(cp));
    return *slot;
  }
  auto it = m_others.find(cp);
  if (it != m_others.end()) return it->second;
  return m_others.emplace(cp, render(cp)).first->second;
}

void RealizedFont::trim() {
  if (m_others.size() > kMaxCachedGlyphs) m_others.clear();
}

Glyph RealizedFont::render(char32_t cp) {
  Glyph g;
  // Control characters take no room and draw nothing.
  if (cp < 0x20 || cp == 0x7F) return g;
  if (!m_face) {
    g.advance = m_metrics.aveCharWidth;
    return g;
  }
  FT_UInt index = FT_Get_Char_Index(m_face, cp);
  FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | (m_mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Glyph(m_face, index, flags) != 0) return g;
  FT_GlyphSlot slot = m_face->glyph;
  if (m_oblique && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  if (FT_Render_Glyph(slot, m_mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  Coverage coverage{static_cast<int>(bm.width), static_cast<int>(bm.rows), {}};
  coverage.rows.reserve(static_cast<std::size_t>(coverage.width) * coverage.height);
  for (int y = 0; y < coverage.height; ++y) {
    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < coverage.width; ++x)
      coverage.rows.push_back(m_mono ? ((src[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : src[x]);
  }
  const int shift = m_emboldenShift;
  // Crisp glyphs have one-pixel gaps (m, e, a at small sizes) that the overstrike must not fill.
  const int widened = shift > 0 && m_mono ? OpenGapsForOverstrike(coverage, shift) : 0;
  if (shift > 0) coverage = Overstrike(coverage, shift);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + shift + widened;
  g.width = coverage.width;
  g.height = coverage.height;
  g.coverage = std::move(coverage.rows);
  IndexInk(g);
  return g;
}

void IndexInk(Glyph& glyph) {
  const bool masked = glyph.width <= Glyph::kMaskWidth;
  glyph.solidRows.assign(masked ? static_cast<std::size_t>(glyph.height) : 0, 0);
  glyph.spans.clear();
  for (int y = 0; y < glyph.height; ++y) {
    const std::uint8_t* row = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
    for (int x = 0; x < glyph.width;) {
      if (row[x] == 0 || (masked && row[x] == 255)) {
        if (row[x] != 0) glyph.solidRows[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
        ++x;
        continue;
      }
      GlyphSpan span{y, x, x, true};
      for (; x < glyph.width && row[x] != 0 && !(masked && row[x] == 255); ++x)
        span.solid = span.solid && row[x] == 255;
      span.x1 = x;
      glyph.spans.push_back(span);
    }
  }
}

std::shared_ptr<RealizedFont> RealizeLogFont(const LOGFONT& lf) {
  bool mono = lf.lfQuality != ANTIALIASED_QUALITY && lf.lfQuality != 5;
  // In crisp text at small sizes a hinted bold face keeps 1-pixel stems and looks like the
  // regular one; bold is then the regular face overstruck by a pixel, the classic look.
  LOGFONT faceQuery = lf;
  if (mono && lf.lfWeight >= FW_SEMIBOLD && lf.lfHeight < 0 && lf.lfHeight >= -kSmallBoldEm)
    faceQuery.lfWeight = FW_NORMAL;
  FontFile file = ResolveFontFile(faceQuery);
  using Key = std::tuple<std::string, int, long, long, bool, bool, bool>;
  static auto& cache = *new std::map<Key, std::shared_ptr<RealizedFont>>;
  Key key{file.path, file.index, lf.lfHeight, lf.lfWidth, lf.lfWeight >= FW_SEMIBOLD, lf.lfItalic != 0, mono};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Keep the cache small: forget the fonts that no font object uses any more.
  if (cache.size() >= 64) std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
  auto font = std::make_shared<RealizedFont>(file, lf);
  cache.emplace(key, font);
  return font;
}

RealizedFont& Realize(FontObject& font) {
  if (!font.realized) font.realized = RealizeLogFont(font.log);
  return *font.realized;
}

}  // namespace platform::gdi
