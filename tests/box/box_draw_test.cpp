#include <cstdint>

#include "platform/gdi/surface_dc.h"
#include "tests/support/box_harness.h"

namespace {

using platform::gdi::PixelFromColorRef;
using platform::gdi::Region;
using platform::gdi::Surface;

constexpr std::uint32_t kMarker = 0x123456;  // what "the list box's background" left
const std::uint32_t kGrid = PixelFromColorRef(RGB(198, 198, 198));
const std::uint32_t kBlack = 0x000000;
const std::uint32_t kWhite = 0xFFFFFF;

class BoxDrawTest : public BoxHarness {
 protected:
  void SetUp() override {
    BoxHarness::SetUp();
    m_box.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
  }

  // Draws one row request onto a fresh surface the size of the box's client area.
  Surface Draw(CPropertyItem* pItem, CRect row, UINT action, UINT state) {
    CRect client;
    m_box.GetClientRect(&client);
    Surface surface(client.Width(), client.Height(), kMarker);
    HDC hdc = platform::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, client.Width(), client.Height()}));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.itemAction = action;
    dis.itemState = state;
    dis.hwndItem = m_box.GetSafeHwnd();
    dis.hDC = hdc;
    dis.rcItem = row;
    dis.itemData = reinterpret_cast<ULONG_PTR>(pItem);
    m_box.DrawItem(&dis);
    platform::gdi::DeleteSurfaceDC(hdc);
    return surface;
  }

  static bool Only(const Surface& s, CRect r, std::uint32_t colour) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (s.at(x, y) != colour) return false;
    return true;
  }
  static bool Has(const Surface& s, CRect r, std::uint32_t colour) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (s.at(x, y) == colour) return true;
    return false;
  }
};

TEST_F(BoxDrawTest, CategoryRowOfTheWorkedExample) {
  CRect client;
  m_box.GetClientRect(&client);
  ASSERT_EQ(client, CRect(0, 0, 200, 180));
  CPropertyItemCategory category(_T("General"));
  Surface s = Draw(&category, CRect(0, 0, 200, 16), ODA_DRAWENTIRE, 0);

  // The +/- box (4,4,13,13): black frame, white inside, a plus while collapsed.
  EXPECT_TRUE(Only(s, CRect(4, 4, 13, 5), kBlack));
  EXPECT_TRUE(Only(s, CRect(4, 12, 13, 13), kBlack));
  EXPECT_TRUE(Only(s, CRect(4, 4, 5, 13), kBlack));
  EXPECT_TRUE(Only(s, CRect(12, 4, 13, 13), kBlack));
  EXPECT_TRUE(Only(s, CRect(6, 8, 11, 9), kBlack));  // horizontal stroke x 6..10
  EXPECT_TRUE(Only(s, CRect(8, 6, 9, 11), kBlack));  // vertical stroke y 6..10
  EXPECT_EQ(s.at(5, 5), kWhite);
  EXPECT_EQ(s.at(11, 8), kWhite);
  EXPECT_EQ(s.at(8, 11), kWhite);
  // Outside the box the margin keeps the background.
  EXPECT_TRUE(Only(s, CRect(0, 0, 16, 4), kMarker));

  // Grid: the margin line over the whole client height, the bottom line, the divider.
  EXPECT_TRUE(Only(s, CRect(16, 0, 17, 180), kGrid));
  EXPECT_TRUE(Only(s, CRect(17, 15, 200, 16), kGrid));
  EXPECT_EQ(s.at(15, 15), kMarker);
  EXPECT_TRUE(Only(s, CRect(108, 0, 109, 15), kGrid));

  // The name cell (17,0,108,15) is filled; the bold name starts in the text rectangle.
  EXPECT_TRUE(Only(s, CRect(17, 0, 20, 15), kWhite));
  EXPECT_TRUE(Has(s, CRect(20, 0, 105, 15), kBlack));
  EXPECT_TRUE(Only(s, CRect(105, 0, 108, 15), kWhite));
  // A category draws nothing in its value column.
  EXPECT_TRUE(Only(s, CRect(109, 0, 200, 15), kMarker));

  category.m_bExpanded = true;
  Surface expanded = Draw(&category, CRect(0, 0, 200, 16), ODA_DRAWENTIRE, 0);
  EXPECT_TRUE(Only(expanded, CRect(6, 8, 11, 9), kBlack));
  EXPECT_TRUE(Only(expanded, CRect(8, 6, 9, 8), kWhite));
  EXPECT_TRUE(Only(expanded, CRect(8, 9, 9, 11), kWhite));
}

TEST_F(BoxDrawTest, SelectionColoursAndValues) {
  const std::uint32_t kHighlight = PixelFromColorRef(::GetSysColor(COLOR_HIGHLIGHT));
  const std::uint32_t kHighlightText = PixelFromColorRef(::GetSysColor(COLOR_HIGHLIGHTTEXT));
  CPropertyItemCategory category(_T("General"));
  Surface selected = Draw(&category, CRect(0, 16, 200, 32), ODA_SELECT, ODS_SELECTED);
  EXPECT_TRUE(Only(selected, CRect(17, 16, 20, 31), kHighlight));
  EXPECT_TRUE(Has(selected, CRect(20, 16, 105, 31), kHighlightText));

  CPropertyItemString item(_T("Name"));
  item.m_strValue = _T("value");
  Surface plain = Draw(&item, CRect(0, 16, 200, 32), ODA_DRAWENTIRE, 0);
  EXPECT_TRUE(Has(plain, CRect(111, 16, 200, 31), kBlack));
  EXPECT_TRUE(Only(plain, CRect(17, 31, 200, 32), kGrid));
  // A selected item leaves its value column to the in-place control.
  Surface chosen = Draw(&item, CRect(0, 16, 200, 32), ODA_SELECT, ODS_SELECTED);
  EXPECT_TRUE(Only(chosen, CRect(109, 16, 200, 31), kMarker));
  EXPECT_TRUE(Only(chosen, CRect(17, 16, 20, 31), kHighlight));

  // Values that show nothing: an empty text and choice indexes outside the table.
  CPropertyItemString empty(_T("Empty"));
  CPropertyItemListYesNo outside(_T("Outside"));
  for (int index : {-1, 2}) {
    outside.m_nItem = index;
    EXPECT_TRUE(Only(Draw(&outside, CRect(0, 0, 200, 16), ODA_DRAWENTIRE, 0), CRect(109, 0, 200, 15), kMarker));
  }
  EXPECT_TRUE(Only(Draw(&empty, CRect(0, 0, 200, 16), ODA_DRAWENTIRE, 0), CRect(109, 0, 200, 15), kMarker));
  outside.m_nItem = 1;
  EXPECT_TRUE(Has(Draw(&outside, CRect(0, 0, 200, 16), ODA_DRAWENTIRE, 0), CRect(111, 0, 200, 15), kBlack));
}

TEST_F(BoxDrawTest, FocusRequestsAndLongNames) {
  CPropertyItemString item(_T("Name"));
  EXPECT_TRUE(Only(Draw(&item, CRect(0, 0, 200, 16), ODA_FOCUS, ODS_FOCUS), CRect(0, 0, 200, 180), kMarker));
  EXPECT_TRUE(Only(Draw(nullptr, CRect(0, 0, 200, 16), ODA_FOCUS, ODS_FOCUS), CRect(0, 0, 200, 180), kMarker));

  CPropertyItemString longName(_T("An item name far too long for the name column of its row"));
  Surface s = Draw(&longName, CRect(0, 0, 200, 16), ODA_DRAWENTIRE, 0);
  EXPECT_TRUE(Has(s, CRect(90, 0, 105, 15), kBlack));
  EXPECT_TRUE(Only(s, CRect(105, 0, 108, 15), kWhite));
}

}  // namespace
