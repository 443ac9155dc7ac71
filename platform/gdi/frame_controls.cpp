// DrawFrameControl: scroll arrows, combo-box buttons and the size grip; push buttons, check
// boxes and radio buttons; caption buttons; menu glyphs. Faces use the classic 3D edges and
// glyphs are fixed pixel patterns centred in the face.
#include <algorithm>
#include <span>
#include <string_view>

#include "platform/gdi/edges.h"

namespace platform::gdi {
namespace {

std::uint32_t Sys(int index) { return PixelFromColorRef(GetSysColor(index)); }

using Pattern = std::span<const std::string_view>;

int PatternWidth(Pattern p) { return p.empty() ? 0 : static_cast<int>(p[0].size()); }

// Paints the pixels of `p` marked `mark` at (x, y).
void PaintPattern(Painter& painter, Pattern p, int x, int y, char mark, std::uint32_t color) {
  for (std::size_t row = 0; row < p.size(); ++row)
    for (std::size_t col = 0; col < p[row].size(); ++col)
      if (p[row][col] == mark) painter.plot(x + static_cast<int>(col), y + static_cast<int>(row), color);
}

// Top-left corner that centres a w x h block in r.
POINT Centre(const RECT& r, int w, int h) {
  return POINT{r.left + (r.right - r.left - w) / 2, r.top + (r.bottom - r.top - h) / 2};
}

// A glyph in the face: black, or embossed grey when inactive; pushed moves it down-right.
void PaintGlyph(Painter& painter, const RECT& face, Pattern p, UINT state) {
  POINT at = Centre(face, PatternWidth(p), static_cast<int>(p.size()));
  if (state & DFCS_PUSHED) at = POINT{at.x + 1, at.y + 1};
  if (state & DFCS_INACTIVE) {
    PaintPattern(painter, p, at.x + 1, at.y + 1, '#', Sys(COLOR_BTNHIGHLIGHT));
    PaintPattern(painter, p, at.x, at.y, '#', Sys(COLOR_BTNSHADOW));
  } else {
    PaintPattern(painter, p, at.x, at.y, '#', Sys(COLOR_BTNTEXT));
  }
}

// The raised face of a button; pushed scroll and caption buttons are drawn flat, a pushed
// push button sunken.
RECT PaintFace(Painter& painter, const RECT& r, UINT state, bool pushButton) {
  UINT flags = BF_RECT | BF_MIDDLE;
  if (state & DFCS_FLAT) flags |= BF_FLAT;
  if (state & DFCS_MONO) flags |= BF_MONO;
  bool pushed = state & (DFCS_PUSHED | (pushButton ? DFCS_CHECKED : 0));
  if (pushButton) return PaintEdge(painter, r, pushed ? EDGE_SUNKEN : EDGE_RAISED, flags | BF_SOFT);
  if (pushed) return PaintEdge(painter, r, EDGE_RAISED, flags | BF_FLAT);
  return PaintEdge(painter, r, EDGE_RAISED, flags);
}

// A triangle arrow sized to the button: (s+1)/4 rows for the smaller side s, so a 15 to 18
// pixel button gets the classic 7x4 arrow.
void PaintArrow(Painter& painter, const RECT& r, UINT kind, UINT state) {
  int s = std::min(r.right - r.left, r.bottom - r.top);
  int h = std::max(1, (s + 1) / 4), base = 2 * h - 1;
  bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX;
  int w = vertical ? base : h, t = vertical ? h : base;
  POINT at = Centre(r, w, t);
  if (state & DFCS_PUSHED) at = POINT{at.x + 1, at.y + 1};
  auto paint = [&](int ox, int oy, std::uint32_t color) {
    for (int i = 0; i < h; ++i) {
      // Row (or column) i of the triangle, counted from its apex, is 2i+1 long.
      int along = vertical ? (kind == DFCS_SCROLLUP ? i : h - 1 - i) : (kind == DFCS_SCROLLLEFT ? i : h - 1 - i);
      for (int k = -i; k <= i; ++k) {
        int x = vertical ? at.x + h - 1 + k : at.x + along;
        int y = vertical ? at.y + along : at.y + h - 1 + k;
        painter.plot(x + ox, y + oy, color);
      }
    }
  };
  if (state & DFCS_INACTIVE) {
    paint(1, 1, Sys(COLOR_BTNHIGHLIGHT));
    paint(0, 0, Sys(COLOR_BTNSHADOW));
  } else {
    paint(0, 0, Sys(COLOR_BTNTEXT));
  }
}

// Three ridges of "/" lines in the bottom-right corner: moving away from the corner, two
// lines of shadow, one of highlight, one of face.
void PaintSizeGrip(Painter& painter, const RECT& r) {
  painter.fill(r, Sys(COLOR_BTNFACE));
  int s = std::min({r.right - r.left, r.bottom - r.top, 13});
  for (int k = 1; k < s; ++k) {
    int phase = (k - 1) % 4;
    if (phase == 3) continue;
    std::uint32_t color = Sys(phase == 2 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    for (int i = 0; i <= k; ++i) painter.plot(r.right - 1 - i, r.bottom - 1 - (k - i), color);
  }
}

bool PaintScroll(Painter& painter, const RECT& r, UINT state) {
  UINT kind = state & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP) {
    PaintSizeGrip(painter, r);
    return true;
  }
  if (kind != DFCS_SCROLLUP && kind != DFCS_SCROLLDOWN && kind != DFCS_SCROLLLEFT && kind != DFCS_SCROLLRIGHT &&
      kind != DFCS_SCROLLCOMBOBOX)
    return false;
  PaintFace(painter, r, state, false);
  PaintArrow(painter, r, kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : kind, state);
  return true;
}

constexpr std::string_view kCheckMark[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

// The classic 12x12 radio button: O the outer ring, I the inner ring, W the well, D the dot.
constexpr std::string_view kRadio[] = {
    "....OOOO....", "..OOIIIIOO..", ".OIIWWWWIIO.", ".OIWWWWWWIO.", "OIWWWDDWWWIO", "OIWWDDDDWWIO",
    "OIWWDDDDWWIO", "OIWWWDDWWWIO", ".OIWWWWWWIO.", ".OIIWWWWIIO.", "..OOIIIIOO..", "....OOOO....",
};

void PaintRadio(Painter& painter, const RECT& r, UINT state) {
  POINT at = Centre(r, 12, 12);
  bool mask = (state & 0xFF) == DFCS_BUTTONRADIOMASK, image = (state & 0xFF) == DFCS_BUTTONRADIOIMAGE;
  if (mask || image) painter.fill(r, mask ? kRgbMask : 0);
  std::uint32_t well = Sys((state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW);
  std::uint32_t dot = Sys((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      char c = kRadio[y][static_cast<std::size_t>(x)];
      if (c == '.') continue;
      // The rings are split along the anti-diagonal: the upper-left half is in shadow.
      bool upper = x + y <= 11;
      std::uint32_t color = well;
      if (mask) {
        color = 0;
      } else if (state & DFCS_MONO) {
        color = c == 'O' ? Sys(COLOR_WINDOWFRAME) : (c == 'D' && (state & DFCS_CHECKED)) ? dot : well;
      } else if (c == 'O') {
        color = Sys((state & DFCS_FLAT) ? COLOR_BTNSHADOW : upper ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
      } else if (c == 'I') {
        color = (state & DFCS_FLAT) ? well : Sys(upper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
      } else if (c == 'D' && (state & DFCS_CHECKED)) {
        color = dot;
      }
      painter.plot(at.x + x, at.y + y, color);
    }
}

void PaintCheckBox(Painter& painter, const RECT& r, UINT state) {
  POINT at = Centre(r, 13, 13);
  RECT box{at.x, at.y, at.x + 13, at.y + 13};
  RECT well;
  if (state & (DFCS_FLAT | DFCS_MONO)) {
    well = PaintEdge(painter, box, BDR_SUNKENOUTER, BF_RECT | ((state & DFCS_MONO) ? BF_MONO : BF_FLAT));
    well = RECT{well.left + 1, well.top + 1, well.right - 1, well.bottom - 1};
  } else {
    well = PaintEdge(painter, box, EDGE_SUNKEN, BF_RECT);
  }
  bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  painter.fill(well, Sys(grey || indeterminate ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!(state & DFCS_CHECKED)) return;
  std::uint32_t mark = Sys((state & DFCS_INACTIVE) || indeterminate ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  PaintPattern(painter, kCheckMark, box.left + 3, box.top + 3, '#', mark);
}

bool PaintButton(Painter& painter, const RECT& r, UINT state) {
  UINT kind = state & 0xFF;
  if (kind & DFCS_BUTTONPUSH) {
    PaintFace(painter, r, state, true);
    return true;
  }
  if (kind == DFCS_BUTTONRADIO || kind == DFCS_BUTTONRADIOIMAGE || kind == DFCS_BUTTONRADIOMASK) {
    PaintRadio(painter, r, state);
    return true;
  }
  if (kind == DFCS_BUTTONCHECK || kind == DFCS_BUTTON3STATE) {
    PaintCheckBox(painter, r, state);
    return true;
  }
  return false;
}

constexpr std::string_view kClose[] = {"##....##", ".##..##.", "..####..", "...##...",
                                       "..####..", ".##..##.", "##....##"};
constexpr std::string_view kMinimize[] = {"......", "......", "......", "......", "......", "######", "######"};
constexpr std::string_view kMaximize[] = {"#########", "#########", "#.......#", "#.......#", "#.......#",
                                          "#.......#", "#.......#", "#.......#", "#########"};
constexpr std::string_view kRestore[] = {"...######", "...######", "...#....#", "######..#", "######..#",
                                         "#....####", "#....#...", "#....#...", "######..."};
constexpr std::string_view kHelp[] = {".####.", "##..##", "....##", "...##.", "..##..",
                                      "..##..", "......", "..##..", "..##.."};

bool PaintCaption(Painter& painter, const RECT& r, UINT state) {
  Pattern glyph;
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE:
      glyph = kClose;
      break;
    case DFCS_CAPTIONMIN:
      glyph = kMinimize;
      break;
    case DFCS_CAPTIONMAX:
      glyph = kMaximize;
      break;
    case DFCS_CAPTIONRESTORE:
      glyph = kRestore;
      break;
    case DFCS_CAPTIONHELP:
      glyph = kHelp;
      break;
    default:
      return false;
  }
  PaintGlyph(painter, PaintFace(painter, r, state, false), glyph, state);
  return true;
}

constexpr std::string_view kMenuArrow[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
constexpr std::string_view kMenuBullet[] = {".##.", "####", "####", ".##."};

// Menu glyphs are black on white, to be used as masks.
bool PaintMenu(Painter& painter, const RECT& r, UINT state) {
  Pattern glyph;
  switch (state & 0xFF) {
    case DFCS_MENUARROW:
      glyph = kMenuArrow;
      break;
    case DFCS_MENUCHECK:
      glyph = kCheckMark;
      break;
    case DFCS_MENUBULLET:
      glyph = kMenuBullet;
      break;
    default:
      return false;
  }
  painter.fill(r, kRgbMask);
  POINT at = Centre(r, PatternWidth(glyph), static_cast<int>(glyph.size()));
  PaintPattern(painter, glyph, at.x, at.y, '#', 0);
  return true;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprc) return FALSE;
  Painter painter(*dc);
  RECT r = dc->toSurface(*lprc);
  bool drawn = false;
  switch (uType) {
    case DFC_SCROLL:
      drawn = PaintScroll(painter, r, uState);
      break;
    case DFC_BUTTON:
      drawn = PaintButton(painter, r, uState);
      break;
    case DFC_CAPTION:
      drawn = PaintCaption(painter, r, uState);
      break;
    case DFC_MENU:
      drawn = PaintMenu(painter, r, uState);
      break;
    default:
      break;
  }
  if (drawn && (uState & DFCS_ADJUSTRECT) && (uType == DFC_SCROLL || uType == DFC_CAPTION || uType == DFC_BUTTON))
    *lprc = RECT{lprc->left + 2, lprc->top + 2, lprc->right - 2, lprc->bottom - 2};
  return drawn ? TRUE : FALSE;
}
