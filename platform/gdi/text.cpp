// TextOut, ExtTextOut and the text measurements.
#include <cstring>

#include "platform/gdi/text_render.h"

namespace platform::gdi {
namespace {

// Width of a run in 64 bits. dx holds one entry per byte of text, not per character, and must
// cover the whole text; DrawGlyphRun adds up the same entries.
long long RunWidth(RealizedFont& font, std::string_view text, const INT* dx) {
  if (!dx) return MeasureText(font, text);
  long long width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += dx[i];
  return width;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCTSTR lpString, UINT c, const INT* lpDx) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (c > 0 && !lpString) return FALSE;
  // A count of -1 means that the string ends at its NUL.
  std::string_view text = TextArg(lpString, c == static_cast<UINT>(-1) ? -1 : static_cast<long long>(c));
  SelectedFont selected(*dc);
  RealizedFont& font = selected.font();
  const FontMetrics& m = font.metrics();
  UINT align = dc->state.textAlign;
  // The current position replaces the caller's x and y, which are then ignored.
  if (align & TA_UPDATECP) {
    x = dc->state.pos.x;
    y = dc->state.pos.y;
  }
  long long width = RunWidth(font, text, lpDx);
  // Where the text's cell starts, from the alignment.
  long long left = x;
  // TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared, and before the TA_RIGHT
  // test. With x 100 and width 31, centred text starts at 85 and right-aligned text at 69.
  // TA_BASELINE and TA_BOTTOM below share bits in the same way.
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2;
  else if (align & TA_RIGHT)
    left = x - width;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - m.ascent;
  else if (align & TA_BOTTOM)
    top = y - m.height();
  // Centred text leaves the current position where it is.
  if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
    dc->state.pos.x = DeviceContext::Clamp((align & TA_RIGHT) ? x - width : x + width);

  Painter painter(*dc);
  if (painter.empty()) return TRUE;
  std::uint32_t bk = PixelFromColorRef(dc->state.bkColor & kRgbMask);
  if (lprect && (options & ETO_OPAQUE)) painter.fill(dc->toSurface(*lprect), bk);
  // Set before the background and glyphs are drawn, so that both are confined to the rectangle.
  if (lprect && (options & ETO_CLIPPED)) painter.limit(dc->toSurface(*lprect));
  int sx = dc->sx(DeviceContext::Clamp(left)), sy = dc->sy(top);
  int ex = DeviceContext::Clamp(static_cast<long long>(sx) + width);
  // The cell background has to go down before the glyphs, whose grey edges blend with what is
  // there.
  if (dc->state.bkMode == OPAQUE) painter.fill(RECT{sx, sy, ex, sy + m.height()}, bk);
  std::uint32_t color = PixelFromColorRef(dc->state.textColor & kRgbMask);
  DrawGlyphRun(painter, font, sx, sy + m.ascent, text, color, lpDx);
  DrawDecorations(painter, selected.log(), m, sx, ex, sy + m.ascent, color);
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR lpString, int c) {
  if (!lpString && c != 0) return FALSE;
  std::string_view text = TextArg(lpString, c);
  // The text now has an explicit length, so a negative c is already resolved. Null with c 0
  // arrives as an empty run, which ExtTextOut accepts.
  return ExtTextOut(hdc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR lpString, int c, LPSIZE psizl) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !psizl || (!lpString && c != 0)) return FALSE;
  SelectedFont selected(*dc);
  psizl->cx = MeasureText(selected.font(), TextArg(lpString, c));
  // The height comes from the font, so empty text still measures a full line high.
  psizl->cy = selected.metrics().height();
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lptm) return FALSE;
  SelectedFont selected(*dc);
  const FontMetrics& m = selected.metrics();
  const LOGFONT& lf = selected.log();
  TEXTMETRIC tm{};
  tm.tmHeight = m.height();
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  // The part of the cell beyond the em size: height 16 and em 13 give 3.
  tm.tmInternalLeading = m.height() - m.em;
  tm.tmExternalLeading = m.externalLeading;
  tm.tmAveCharWidth = m.aveCharWidth;
  tm.tmMaxCharWidth = m.maxCharWidth;
  tm.tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = static_cast<TCHAR>(0xFF);
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 0xFF : 0;
  tm.tmUnderlined = lf.lfUnderline ? 0xFF : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
  tm.tmPitchAndFamily = m.pitchAndFamily;
  tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
  *lptm = tm;
  return TRUE;
}

int GetTextFace(HDC hdc, int c, LPTSTR lpName) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  SelectedFont selected(*dc);
  // The face name the font was made with; a font made without one reports the family drawn.
  std::string name(selected.log().lfFaceName, strnlen(selected.log().lfFaceName, LF_FACESIZE));
  if (name.empty()) name = selected.metrics().family.substr(0, LF_FACESIZE - 1);
  // Without a buffer the answer is the size needed, NUL included.
  if (!lpName) return static_cast<int>(name.size()) + 1;
  if (c <= 0) return 0;
  // Leaves room for the NUL: "System" with c 5 copies "Syst" and returns 5.
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(c - 1));
  std::memcpy(lpName, name.data(), n);
  lpName[n] = '\0';
  return static_cast<int>(n) + 1;
}
