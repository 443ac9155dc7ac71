// EnumFontFamilies over the face names the font resolver maps to installed fonts.
#include <array>
#include <cstring>
#include <string_view>

#include "platform/gdi/dc.h"

namespace {

// Lists a fixed table of font faces to a caller's procedure, without asking the system what is
// installed. Without a name, each face is reported once in regular style; with one, only the
// matching face is reported, in four styles. Each report builds a LOGFONT and measures it on a
// temporary memory DC, so the caller's DC is only checked for validity. A zero from the procedure
// ends the enumeration.
struct Family {
  const char* name;
  BYTE pitchAndFamily;
};

// Every name the resolver places, in the platform's enumeration order (by name).
constexpr std::array<Family, 11> kFamilies{{
    {"Arial", VARIABLE_PITCH | FF_SWISS},
    {"Courier", FIXED_PITCH | FF_MODERN},
    {"Courier New", FIXED_PITCH | FF_MODERN},
    {"Fixedsys", FIXED_PITCH | FF_MODERN},
    {"Helvetica", VARIABLE_PITCH | FF_SWISS},
    {"Lucida Console", FIXED_PITCH | FF_MODERN},
    {"Microsoft Sans Serif", VARIABLE_PITCH | FF_SWISS},
    {"MS Sans Serif", VARIABLE_PITCH | FF_SWISS},
    {"System", VARIABLE_PITCH | FF_SWISS},
    {"Tahoma", VARIABLE_PITCH | FF_SWISS},
    {"Terminal", FIXED_PITCH | FF_MODERN},
}};

// Folds ASCII letters only: "ARIAL" matches "Arial", but a trailing space makes the lengths differ
// and fails.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// One face in one style, as the procedure is shown it: its LOGFONT and its metrics.
int Report(const Family& family, LONG weight, bool italic, FONTENUMPROC proc, LPARAM lParam) {
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = family.pitchAndFamily;
  // The zeroed LOGFONT keeps the last byte null, so the copied name is terminated even if cut
  // short.
  std::strncpy(lf.lfFaceName, family.name, LF_FACESIZE - 1);
  TEXTMETRIC tm{};
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  GetTextMetrics(dc, &tm);
  // The font must leave the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  const DWORD type = (tm.tmPitchAndFamily & TMPF_TRUETYPE) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
  return proc(&lf, &tm, type, lParam);
}

}  // namespace

int EnumFontFamilies(HDC hdc, LPCTSTR lpLogfont, FONTENUMPROC lpProc, LPARAM lParam) {
  if (!lpProc || !platform::gdi::LookupDC(hdc)) return 0;
  // Stays 1 when no face matches the name, so an unknown name doesn't look like a stopped
  // enumeration.
  int result = 1;
  for (const Family& family : kFamilies) {
    if (!lpLogfont) {
      if ((result = Report(family, FW_NORMAL, false, lpProc, lParam)) == 0) return 0;
      continue;
    }
    if (!SameName(lpLogfont, family.name)) continue;
    // Order: regular, italic, bold, bold italic.
    for (LONG weight : {FW_NORMAL, FW_BOLD})
      for (bool italic : {false, true})
        if ((result = Report(family, weight, italic, lpProc, lParam)) == 0) return 0;
  }
  return result;
}
