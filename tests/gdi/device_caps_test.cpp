// What a context says of its device, and the font families it offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;

// The resolution follows the 40x30 canvas, while the other figures are fixed. An unknown index
// such as 999 gives 0, and so does a handle that is no context, so 0 alone does not tell the two
// apart.
TEST(GdiDeviceCaps, ScreenFiguresAndTheSurfaceSize) {
  Canvas canvas(40, 30);
  struct Case {
    int index;
    int value;
  };
  const Case cases[] = {
      {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {BITSPIXEL, 32}, {PLANES, 1}, {TECHNOLOGY, DT_RASDISPLAY},
      {HORZRES, 40},    {VERTRES, 30},    {NUMCOLORS, -1}, {999, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(canvas.dc, c.index), c.value) << c.index;
  EXPECT_EQ(GetDeviceCaps(reinterpret_cast<HDC>(0x1234), LOGPIXELSX), 0);
}

namespace {

// Holds copies of the values checked later, so nothing points into the structures handed to the
// callback.
struct Seen {
  std::string face;
  LONG weight;
  BYTE italic;
  DWORD type;
  LONG height;
};

struct Enumeration {
  std::vector<Seen> seen;
  int stopAfter = 0;  // the procedure answers 0 on this call (1-based); 0: never
};

// The caller passes the address of its Enumeration through lParam. The entry is stored before the
// count is compared, so the call that stops the enumeration is recorded too: with stopAfter 2, two
// faces are seen. With 0 the comparison cannot match, because the count is at least 1 by then.
int CALLBACK Record(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM lParam) {
  auto* e = reinterpret_cast<Enumeration*>(lParam);
  e->seen.push_back({lf->lfFaceName, lf->lfWeight, lf->lfItalic, type, tm->tmHeight});
  return static_cast<int>(e->seen.size()) == e->stopAfter ? 0 : 1;
}

}  // namespace

// A null family lists each family once, while a name lists that family's styles. The result is the
// callback's last answer, or 1 when it was never called, as for the missing family.
TEST(GdiFontFamilies, EnumerationByFamilyAndStyle) {
  Canvas canvas(4, 4);
  struct Case {
    const char* name;
    const char* family;
    int stopAfter;
    int result;
    std::vector<std::string> faces;
    std::vector<LONG> weights;
  };
  const Case cases[] = {
      {"every family once",
       nullptr,
       0,
       1,
       {"Arial", "Courier", "Courier New", "Fixedsys", "Helvetica", "Lucida Console", "Microsoft Sans Serif",
        "MS Sans Serif", "System", "Tahoma", "Terminal"},
       std::vector<LONG>(11, FW_NORMAL)},
      {"one family's four styles, named in any case",
       "arial",
       0,
       1,
       {"Arial", "Arial", "Arial", "Arial"},
       {FW_NORMAL, FW_NORMAL, FW_BOLD, FW_BOLD}},
      {"a family the platform lacks", "No Such Face", 0, 1, {}, {}},
      {"the procedure ends it", nullptr, 2, 0, {"Arial", "Courier"}, {FW_NORMAL, FW_NORMAL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enumeration e;
    e.stopAfter = c.stopAfter;
    EXPECT_EQ(EnumFontFamilies(canvas.dc, c.family, Record, reinterpret_cast<LPARAM>(&e)), c.result);
    std::vector<std::string> faces;
    std::vector<LONG> weights;
    for (const Seen& s : e.seen) {
      faces.push_back(s.face);
      weights.push_back(s.weight);
      EXPECT_EQ(s.type, static_cast<DWORD>(TRUETYPE_FONTTYPE)) << s.face;
      EXPECT_GT(s.height, 0) << s.face;
    }
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(weights, c.weights);
    if (c.family && !e.seen.empty()) {
      // Styles arrive as regular, italic, then the bold pair, so index 1 is the italic one. The
      // guard skips the null-family cases, where index 1 is another family, and the missing
      // family, which has no entries.
      EXPECT_EQ(e.seen[1].italic, 1);
    }
  }
  Enumeration none;
  // A bad handle gives 0 without calling the procedure, unlike a missing family, which gives 1.
  EXPECT_EQ(EnumFontFamilies(reinterpret_cast<HDC>(0x1234), nullptr, Record, reinterpret_cast<LPARAM>(&none)), 0);
  EXPECT_TRUE(none.seen.empty());
}
