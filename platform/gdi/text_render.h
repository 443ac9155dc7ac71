// Drawing runs of glyphs: the shared core of TextOut, ExtTextOut and DrawText.
#pragma once

#include <string_view>

#include "platform/gdi/painter.h"
#include "platform/gdi/realized_font.h"

namespace platform::gdi {

// The font selected into a context (the system font if, against all odds, none is) and the
// realized font behind it, with its glyph cache trimmed for a new call.
class SelectedFont {
 public:
  explicit SelectedFont(DeviceContext& dc);
  const LOGFONT& log() const { return m_object->log; }
  RealizedFont& font() const { return *m_font; }
  const FontMetrics& metrics() const { return m_font->metrics(); }

 private:
  ObjectRef m_ref;
  FontObject* m_object;
  RealizedFont* m_font;
};

// The length of a null-terminated string when count is negative; the count itself otherwise.
std::string_view TextArg(const char* text, long long count);

int MeasureText(RealizedFont& font, std::string_view text);

// Draws text with its pen starting at (x, baseline), surface coordinates. `dx`, when given,
// holds one advance per byte; a character advances by the sum of its bytes' entries.
void DrawGlyphRun(Painter& painter, RealizedFont& font, int x, int baseline, std::string_view text, std::uint32_t color,
                  const INT* dx = nullptr);
void DrawGlyph(Painter& painter, const Glyph& glyph, int x, int baseline, std::uint32_t color);

// The font's underline and strike-out from x0 to x1.
void DrawDecorations(Painter& painter, const LOGFONT& lf, const FontMetrics& m, int x0, int x1, int baseline,
                     std::uint32_t color);

}  // namespace platform::gdi
