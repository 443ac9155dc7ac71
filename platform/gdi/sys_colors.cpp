#include "platform/gdi/sys_colors.h"

#include <array>

#include "platform/gdi/objects.h"

namespace platform::gdi {
namespace {

constexpr COLORREF kNone = CLR_INVALID;

// The classic scheme, the one place where its colours are written down.
constexpr std::array<COLORREF, kSysColorCount> kScheme = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND: the teal desktop
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION: navy
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT: navy
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE / COLOR_3DFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW / COLOR_3DSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT / COLOR_3DHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    kNone,               // 25: no colour
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

}  // namespace

bool IsSysColorIndex(int index) {
  return index >= 0 && index < kSysColorCount && kScheme[static_cast<std::size_t>(index)] != kNone;
}

}  // namespace platform::gdi

using namespace platform::gdi;

DWORD GetSysColor(int nIndex) {
  // The platform returns 0 for an index it does not know.
  return IsSysColorIndex(nIndex) ? kScheme[static_cast<std::size_t>(nIndex)] : 0;
}

HBRUSH GetSysColorBrush(int nIndex) {
  static std::array<HBRUSH, kSysColorCount> brushes = [] {
    std::array<HBRUSH, kSysColorCount> made{};
    for (int i = 0; i < kSysColorCount; ++i) {
      if (!IsSysColorIndex(i)) continue;
      made[static_cast<std::size_t>(i)] = InsertStockBrush(kScheme[static_cast<std::size_t>(i)]);
    }
    return made;
  }();
  return IsSysColorIndex(nIndex) ? brushes[static_cast<std::size_t>(nIndex)] : nullptr;
}
