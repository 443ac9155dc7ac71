#include "platform/gdi/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>

#include "platform/base/unicode.h"

namespace platform::gdi {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, k = 0;
  while (i < a.size() && k < b.size())
    if (unicode::FoldCase(unicode::DecodeNext(a, i)) != unicode::FoldCase(unicode::DecodeNext(b, k))) return false;
  return i == a.size() && k == b.size();
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [name](std::string_view n) { return EqualsIgnoreCase(name, n); });
}

FcConfig* Config() {
  static FcConfig* config = FcInitLoadConfigAndFonts();
  return config;
}

// What fontconfig matches for a family, weight and slant.
FontFile Match(const std::string& family, bool bold, bool italic) {
  FontFile out;
  FcConfig* config = Config();
  if (!config) return out;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return out;
  FcChar8* file = nullptr;
  FcChar8* name = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    out.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
      out.family = reinterpret_cast<const char*>(name);
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) out.bold = weight >= FC_WEIGHT_DEMIBOLD;
    if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch) out.italic = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return out;
}

// A preferred family when fontconfig really has it, else the generic family.
std::string Installed(const std::string& preferred, const std::string& generic) {
  static auto& chosen = *new std::map<std::string, std::string>;
  auto it = chosen.find(preferred);
  if (it != chosen.end()) return it->second;
  FontFile f = Match(preferred, false, false);
  std::string family = EqualsIgnoreCase(f.family, preferred) ? preferred : generic;
  chosen.emplace(preferred, family);
  return family;
}

// The family to ask fontconfig for.
std::string FamilyFor(const LOGFONT& lf) {
  std::string_view face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  if (IsOneOf(face, {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "System", "Tahoma",
                     "Arial", "Helvetica"}))
    return Installed("Liberation Sans", "sans-serif");
  if (IsOneOf(face, {"Courier", "Courier New", "Terminal", "Fixedsys", "Lucida Console"}))
    return Installed("Liberation Mono", "monospace");
  if (!face.empty()) return std::string(face);
  // No name: the pitch and family decide.
  int family = lf.lfPitchAndFamily & 0xF0;
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
    return Installed("Liberation Mono", "monospace");
  if (family == FF_ROMAN) return Installed("Liberation Serif", "serif");
  return Installed("Liberation Sans", "sans-serif");
}

// Never destroyed: a resolution ahead may still run while the program's statics go.
std::mutex& ResolverMutex() {
  static auto& mutex = *new std::mutex;
  return mutex;
}

}  // namespace

FontFile ResolveFontFile(const LOGFONT& lf) {
  std::lock_guard lock(ResolverMutex());
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  std::string family = FamilyFor(lf);
  static auto& resolved = *new std::map<std::tuple<std::string, bool, bool>, FontFile>;
  auto key = std::make_tuple(family, bold, italic);
  auto it = resolved.find(key);
  if (it != resolved.end()) return it->second;
  FontFile f = Match(family, bold, italic);
  // A family fontconfig cannot place at all falls back to the sans font.
  if (f.path.empty()) f = Match("sans-serif", bold, italic);
  resolved.emplace(key, f);
  return f;
}

void ResolveDialogFontsAhead() {
  // Joined at exit, so that the program never ends in the middle of fontconfig.
  struct Ahead {
    Ahead() {
      try {
        thread = std::thread([] {
          LOGFONT lf{};
          std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
          for (LONG weight : {FW_NORMAL, FW_BOLD}) {
            lf.lfWeight = weight;
            ResolveFontFile(lf);
          }
        });
      } catch (const std::system_error&) {
        // No thread to spare: the fonts are placed when first asked for, as without this.
      }
    }
    ~Ahead() {
      if (thread.joinable()) thread.join();
    }
    std::thread thread;
  };
  static Ahead ahead;
}

}  // namespace platform::gdi

// fontconfig 2.14 loses a few bytes while parsing its configuration files; the leak checker
// of sanitizer builds is told so, instead of failing every program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
