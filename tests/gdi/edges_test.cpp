#include <gtest/gtest.h>

#include <map>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;

namespace {

const COLORREF kFace = RGB(192, 192, 192), kShadow = RGB(128, 128, 128), kLight = RGB(223, 223, 223);
const COLORREF kNavy = RGB(0, 0, 128);

// A picture with one letter per pixel: W white, K black, S shadow, F face, L 3D light,
// N navy (the canvas background), ? anything else.
std::string Letters(const Canvas& canvas) {
  const std::map<COLORREF, char> letters{{kWhite, 'W'}, {kBlack, 'K'}, {kShadow, 'S'},
                                         {kFace, 'F'},  {kLight, 'L'}, {kNavy, 'N'}};
  std::string s;
  for (int y = 0; y < canvas.surface.height; ++y) {
    for (int x = 0; x < canvas.surface.width; ++x) {
      auto it = letters.find(canvas.at(x, y));
      s += it == letters.end() ? '?' : it->second;
    }
    s += '\n';
  }
  return s;
}

}  // namespace

TEST(GdiEdges, ClassicEdgeColours) {
  struct Case {
    UINT edge, flags;
    const char* picture;
  } cases[] = {
      {EDGE_RAISED, BF_RECT, "LLLLLK\nLWWWSK\nLWNNSK\nLWNNSK\nLSSSSK\nKKKKKK\n"},
      {EDGE_SUNKEN, BF_RECT, "SSSSSW\nSKKKLW\nSKNNLW\nSKNNLW\nSLLLLW\nWWWWWW\n"},
      {EDGE_RAISED, BF_RECT | BF_SOFT, "WWWWWK\nWLLLSK\nWLNNSK\nWLNNSK\nWSSSSK\nKKKKKK\n"},
      {EDGE_ETCHED, BF_RECT, "SSSSSW\nSWWWSW\nSWNNSW\nSWNNSW\nSSSSSW\nWWWWWW\n"},
      {EDGE_BUMP, BF_RECT, "LLLLLK\nLKKKLK\nLKNNLK\nLKNNLK\nLLLLLK\nKKKKKK\n"},
      {BDR_RAISEDINNER, BF_RECT | BF_MIDDLE, "WWWWWS\nWFFFFS\nWFFFFS\nWFFFFS\nWFFFFS\nSSSSSS\n"},
      {EDGE_SUNKEN, BF_TOP | BF_LEFT, "SSSSSS\nSKKKKK\nSKNNNN\nSKNNNN\nSKNNNN\nSKNNNN\n"},
      {EDGE_SUNKEN, BF_BOTTOM, "NNNNNN\nNNNNNN\nNNNNNN\nNNNNNN\nLLLLLL\nWWWWWW\n"},
      {EDGE_SUNKEN, BF_RECT | BF_FLAT, "SSSSSS\nSFFFFS\nSFNNFS\nSFNNFS\nSFFFFS\nSSSSSS\n"},
      {EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE, "KKKKKK\nKWWWWK\nKWWWWK\nKWWWWK\nKWWWWK\nKKKKKK\n"},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 6, kNavy);
    RECT r{0, 0, 6, 6};
    EXPECT_TRUE(DrawEdge(canvas.dc, &r, c.edge, c.flags));
    EXPECT_EQ(Letters(canvas), c.picture) << std::hex << c.edge << " " << c.flags;
  }
}

TEST(GdiEdges, AdjustShrinksByTheDrawnBorders) {
  Canvas canvas(20, 20);
  struct Case {
    UINT edge, flags;
    RECT after;
  } cases[] = {
      {EDGE_SUNKEN, BF_RECT | BF_ADJUST, {2, 2, 18, 18}},
      {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, {1, 1, 19, 19}},
      {EDGE_RAISED, BF_LEFT | BF_BOTTOM | BF_ADJUST, {2, 0, 20, 18}},
      {EDGE_RAISED, BF_RECT, {0, 0, 20, 20}},
  };
  for (const Case& c : cases) {
    RECT r{0, 0, 20, 20};
    DrawEdge(canvas.dc, &r, c.edge, c.flags);
    EXPECT_EQ(r.left, c.after.left);
    EXPECT_EQ(r.top, c.after.top);
    EXPECT_EQ(r.right, c.after.right);
    EXPECT_EQ(r.bottom, c.after.bottom);
  }
}

TEST(GdiEdges, FocusRectIsDottedAndUndoesItself) {
  Canvas canvas(7, 5, kWhite);
  RECT r{0, 0, 7, 5};
  ASSERT_TRUE(DrawFocusRect(canvas.dc, &r));
  EXPECT_EQ(canvas.picture(),
            "#.#.#.#\n"
            ".......\n"
            "#.....#\n"
            ".......\n"
            "#.#.#.#\n");
  DrawFocusRect(canvas.dc, &r);
  EXPECT_EQ(canvas.count(kWhite), 35);
  // XOR: on black the dots are white.
  Canvas dark(4, 3, kBlack);
  RECT d{0, 0, 4, 3};
  DrawFocusRect(dark.dc, &d);
  EXPECT_EQ(dark.picture(kWhite), "#.#.\n...#\n#.#.\n");
}

TEST(GdiFrameControls, ScrollArrowsAndTheirStates) {
  struct Case {
    UINT state;
    int arrowTop, arrowLeft;  // the widest row of the down arrow
    COLORREF arrow, topLeftEdge, innerTopLeft;
  } cases[] = {
      {DFCS_SCROLLDOWN, 6, 4, kBlack, kLight, kWhite},
      {DFCS_SCROLLCOMBOBOX, 6, 4, kBlack, kLight, kWhite},
      {DFCS_SCROLLDOWN | DFCS_PUSHED, 7, 5, kBlack, kShadow, kFace},  // flat, arrow one pixel down-right
      {DFCS_SCROLLDOWN | DFCS_INACTIVE, 6, 4, kShadow, kLight, kWhite},
  };
  for (const Case& c : cases) {
    Canvas canvas(16, 16, kNavy);
    RECT r{0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, c.state));
    SCOPED_TRACE(c.state);
    EXPECT_EQ(canvas.at(0, 0), c.topLeftEdge);
    EXPECT_EQ(canvas.at(1, 1), c.innerTopLeft);
    EXPECT_EQ(canvas.at(15, 15), (c.state & DFCS_PUSHED) ? kShadow : kBlack);
    // A triangle of 7, 5, 3 and 1 pixels pointing down.
    for (int i = 0; i < 4; ++i) {
      int y = c.arrowTop + i;
      std::string expected = std::string(static_cast<std::size_t>(c.arrowLeft - 2 + i), '.') +
                             std::string(static_cast<std::size_t>(7 - 2 * i), '#');
      expected += std::string(11 - expected.size(), '.');
      EXPECT_EQ(canvas.row(y, 2, 13, c.arrow), expected) << y;
    }
    EXPECT_EQ(canvas.row(c.arrowTop - 1, 2, 13, c.arrow), std::string(11, '.'));
  }
}

TEST(GdiFrameControls, ArrowsPointTheirWay) {
  // The apex pixel: the single pixel row or column of each triangle.
  struct Case {
    UINT state;
    POINT apex, base;
  } cases[] = {
      {DFCS_SCROLLUP, {7, 6}, {4, 9}},
      {DFCS_SCROLLDOWN, {7, 9}, {4, 6}},
      {DFCS_SCROLLLEFT, {6, 7}, {9, 4}},
      {DFCS_SCROLLRIGHT, {9, 7}, {6, 4}},
  };
  for (const Case& c : cases) {
    Canvas canvas(16, 16);
    RECT r{0, 0, 16, 16};
    DrawFrameControl(canvas.dc, &r, DFC_SCROLL, c.state);
    EXPECT_EQ(canvas.at(c.apex.x, c.apex.y), kBlack) << c.state;
    EXPECT_EQ(canvas.at(c.base.x, c.base.y), kBlack) << c.state;
    // The apex has no neighbours beside it across the arrow's axis.
    bool vertical = c.state == DFCS_SCROLLUP || c.state == DFCS_SCROLLDOWN;
    EXPECT_NE(canvas.at(c.apex.x + (vertical ? 1 : 0), c.apex.y + (vertical ? 0 : 1)), kBlack) << c.state;
  }
}

TEST(GdiFrameControls, ComboButtonOfARowKeepsTheFullArrow) {
  // A drop-down button one row high (15 pixels) still shows the 7x4 arrow.
  Canvas canvas(16, 15);
  RECT r{0, 0, 16, 15};
  DrawFrameControl(canvas.dc, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
  int widest = 0, rows = 0;
  for (int y = 2; y < 13; ++y) {  // inside the 2-pixel edge
    int n = 0;
    for (int x = 2; x < 14; ++x) n += canvas.at(x, y) == kBlack;
    widest = std::max(widest, n);
    rows += n > 0;
  }
  EXPECT_EQ(widest, 7);
  EXPECT_EQ(rows, 4);
}

TEST(GdiFrameControls, ButtonsAndCaption) {
  auto draw = [](UINT type, UINT state, int w = 16, int h = 16) {
    auto canvas = std::make_unique<Canvas>(w, h, kNavy);
    RECT r{0, 0, w, h};
    EXPECT_TRUE(DrawFrameControl(canvas->dc, &r, type, state));
    return canvas;
  };
  // Radio: 12x12 centred in 16x16, so the ring starts at (2,2); the well is white and the
  // dot appears only when checked.
  auto radio = draw(DFC_BUTTON, DFCS_BUTTONRADIO);
  auto checked = draw(DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  EXPECT_EQ(radio->at(6, 2), kShadow);  // top of the outer ring
  EXPECT_EQ(radio->at(6, 13), kWhite);  // bottom of the outer ring
  EXPECT_EQ(radio->at(6, 3), kBlack);   // top of the inner ring
  EXPECT_EQ(radio->at(6, 12), kLight);  // bottom of the inner ring
  EXPECT_EQ(radio->at(2, 2), kNavy);    // outside the circle
  EXPECT_EQ(radio->at(7, 7), kWhite);
  EXPECT_EQ(checked->at(7, 7), kBlack);
  EXPECT_EQ(checked->count(kBlack) - radio->count(kBlack), 12);  // the 4x4 dot without corners

  auto box = draw(DFC_BUTTON, DFCS_BUTTONCHECK, 13, 13);
  auto ticked = draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 13, 13);
  EXPECT_EQ(box->at(0, 0), kShadow);
  EXPECT_EQ(box->at(1, 1), kBlack);
  EXPECT_EQ(box->count(kWhite), 81 + 12 + 13);                // the 9x9 well and the highlight sides
  EXPECT_EQ(ticked->count(kBlack) - box->count(kBlack), 21);  // the check mark

  auto push = draw(DFC_BUTTON, DFCS_BUTTONPUSH);
  auto pushed = draw(DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(push->at(0, 0), kWhite);
  EXPECT_EQ(push->at(15, 15), kBlack);
  EXPECT_EQ(push->at(8, 8), kFace);
  EXPECT_EQ(pushed->at(0, 0), kBlack);

  // The close box: a raised face and an "x" whose two strokes cross at the centre.
  auto close = draw(DFC_CAPTION, DFCS_CAPTIONCLOSE, 16, 14);
  EXPECT_EQ(close->at(0, 0), kLight);
  EXPECT_EQ(close->at(15, 13), kBlack);
  int ink = 0;
  for (int y = 2; y < 12; ++y)
    for (int x = 2; x < 14; ++x) ink += close->at(x, y) == kBlack;
  EXPECT_EQ(ink, 26);
  for (int y = 3; y < 10; ++y) {
    std::string row = close->row(y, 4, 12);
    EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << y;  // mirror-symmetric
  }

  Canvas canvas(4, 4);
  RECT r{0, 0, 4, 4};
  EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, 99, 0));
  EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, 0x42));
  EXPECT_FALSE(DrawFrameControl(canvas.dc, nullptr, DFC_SCROLL, DFCS_SCROLLUP));
}
