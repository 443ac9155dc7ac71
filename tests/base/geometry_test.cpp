/*
 * Checks rectangle, point and size arithmetic in two layers: the CRect, CPoint and CSize classes,
 * and the plain functions that take RECT pointers. Most cases sit in tables whose rows hold the
 * input, the operation and the expected result, and expectRect compares the edges and names the
 * failing row. The inputs lean towards the edges of the rules: inverted, empty, touching and
 * extreme rectangles, and null pointers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

#include "platform/base/afx_geometry.h"
#include "platform/base/rect_api.h"

// Stands at global scope because RECT does: argument-dependent lookup from inside gtest searches
// there and would not find an operator in the unnamed namespace.
std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

// Tests the four edges in one expectation, so a failure prints both whole rectangles. The label is
// needed because table rows share one source line.
void expectRect(const RECT& actual, int l, int t, int r, int b, const char* what) {
  EXPECT_TRUE(actual.left == l && actual.top == t && actual.right == r && actual.bottom == b)
      << what << ": got " << actual << ", want (" << l << "," << t << "," << r << "," << b << ")";
}

TEST(CRectTest, OperationsOnOddAndNegativeRectangles) {
  struct Case {
    const char* what;
    CRect start;
    // A std::function can hold the lambdas that capture margins as well as those that capture
    // nothing.
    std::function<void(CRect&)> op;
    RECT expected;
  };
  // Four different values, so that mixing up two edges changes the result.
  const RECT margins{1, 2, 3, 4};
  // Results are not normalized: deflating (0,0,9,16) by 5 and 9 gives left 5, right 9-5=4, top 9,
  // bottom 16-9=7. MoveToXY keeps even a negative width: (2,3,-1,7) is -3 wide and 4 high, so at
  // (10,20) it ends at (7,24). Adding a RECT pointer inflates by its four margins and subtracting
  // one deflates.
  const Case cases[] = {
      {"DeflateRect(l,t,r,b)", {0, 0, 9, 16}, [](CRect& r) { r.DeflateRect(3, 0, 0, 1); }, {3, 0, 9, 15}},
      {"DeflateRect(x,y)", {0, 0, 9, 16}, [](CRect& r) { r.DeflateRect(5, 9); }, {5, 9, 4, 7}},
      {"DeflateRect(SIZE)", {0, 0, 9, 16}, [](CRect& r) { r.DeflateRect(CSize(1, 2)); }, {1, 2, 8, 14}},
      {"DeflateRect(RECT*)", {0, 0, 9, 16}, [&](CRect& r) { r.DeflateRect(&margins); }, {1, 2, 6, 12}},
      {"InflateRect(x,y)", {-5, -5, -1, -1}, [](CRect& r) { r.InflateRect(2, 1); }, {-7, -6, 1, 0}},
      {"InflateRect(SIZE)", {0, 0, 1, 1}, [](CRect& r) { r.InflateRect(CSize(-1, 1)); }, {1, -1, 0, 2}},
      {"InflateRect(RECT*)", {0, 0, 9, 16}, [&](CRect& r) { r.InflateRect(&margins); }, {-1, -2, 12, 20}},
      {"InflateRect(l,t,r,b)", {0, 0, 9, 16}, [](CRect& r) { r.InflateRect(1, 0, 0, 1); }, {-1, 0, 9, 17}},
      {"NormalizeRect", {10, 5, -3, -7}, [](CRect& r) { r.NormalizeRect(); }, {-3, -7, 10, 5}},
      {"OffsetRect", {0, 0, 9, 16}, [](CRect& r) { r.OffsetRect(CPoint(-10, 3)); }, {-10, 3, -1, 19}},
      {"MoveToXY", {2, 3, -1, 7}, [](CRect& r) { r.MoveToXY(10, 20); }, {10, 20, 7, 24}},
      {"TopLeft() =", {0, 0, 9, 16}, [](CRect& r) { r.TopLeft() = CPoint(4, 5); }, {4, 5, 9, 16}},
      {"BottomRight().x +=", {0, 0, 9, 16}, [](CRect& r) { r.BottomRight().x += 3; }, {0, 0, 12, 16}},
      {"+= POINT", {0, 0, 9, 16}, [](CRect& r) { r += CPoint(1, 1); }, {1, 1, 10, 17}},
      {"-= SIZE", {0, 0, 9, 16}, [](CRect& r) { r -= CSize(1, 1); }, {-1, -1, 8, 15}},
      {"+= RECT*", {0, 0, 9, 16}, [&](CRect& r) { r += &margins; }, {-1, -2, 12, 20}},
      {"-= RECT*", {0, 0, 9, 16}, [&](CRect& r) { r -= &margins; }, {1, 2, 6, 12}},
      {"&=", {0, 0, 9, 16}, [](CRect& r) { r &= CRect(5, -5, 20, 3); }, {5, 0, 9, 3}},
      {"&= disjoint", {0, 0, 9, 16}, [](CRect& r) { r &= CRect(9, 0, 20, 16); }, {0, 0, 0, 0}},
      {"|=", {0, 0, 9, 16}, [](CRect& r) { r |= CRect(-3, 4, 1, 30); }, {-3, 0, 9, 30}},
      {"|= empty", {0, 0, 9, 16}, [](CRect& r) { r |= CRect(-50, -50, -50, 0); }, {0, 0, 9, 16}},
      {"= RECT", {0, 0, 9, 16}, [&](CRect& r) { r = margins; }, {1, 2, 3, 4}},
      {"SetRectEmpty", {0, 0, 9, 16}, [](CRect& r) { r.SetRectEmpty(); }, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CRect r = c.start;
    c.op(r);
    expectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom, c.what);
  }
}

TEST(CRectTest, MeasuresAndPredicates) {
  const CRect odd(0, 0, 9, 16);
  EXPECT_EQ(odd.Width(), 9);
  EXPECT_EQ(odd.Height(), 16);
  EXPECT_EQ(odd.Size(), CSize(9, 16));
  // Half of 9 is 4.5, which is cut to 4.
  EXPECT_EQ(odd.CenterPoint(), CPoint(4, 8));
  EXPECT_EQ(odd.BottomRight(), CPoint(9, 16));

  // Width is right minus left, -3-10=-13, with no absolute value taken. A negative size counts as
  // empty, but null means that the four edges are zero.
  const CRect inverted(10, 5, -3, -7);
  EXPECT_EQ(inverted.Width(), -13);
  EXPECT_EQ(inverted.Height(), -12);
  EXPECT_TRUE(inverted.IsRectEmpty());
  EXPECT_FALSE(inverted.IsRectNull());
  EXPECT_EQ(CRect(-9, -3, 0, 0).CenterPoint(), CPoint(-4, -1));  // halves truncate toward zero
  // The edges add up to -1, and half of that is cut to 0. Computing left plus half the width would
  // go wrong here, because the width itself wraps to -1.
  EXPECT_EQ(CRect(INT_MIN, 0, INT_MAX, 0).CenterPoint(), CPoint(0, 0));
  // Extreme coordinates wrap around in 32 bits instead of overflowing.
  EXPECT_EQ(CRect(INT_MIN, 0, INT_MAX, 1).Width(), -1);
  // The right edge goes one past INT_MAX and wraps to INT_MIN, while the left edge becomes -1.
  CRect huge(0, 0, INT_MAX, 1);
  huge.InflateRect(1, 0);
  EXPECT_EQ(huge, CRect(-1, 0, INT_MIN, 1));

  EXPECT_TRUE(CRect(3, 3, 3, 8).IsRectEmpty());
  EXPECT_FALSE(CRect(3, 3, 3, 8).IsRectNull());
  EXPECT_TRUE(CRect().IsRectNull());
  EXPECT_TRUE(odd == CRect(0, 0, 9, 16));
  EXPECT_TRUE(odd != CRect(0, 0, 9, 15));
  EXPECT_TRUE(odd.EqualRect(CRect(0, 0, 9, 16)));

  EXPECT_EQ(odd + CPoint(1, 2), CRect(1, 2, 10, 18));
  EXPECT_EQ(odd - CSize(1, 2), CRect(-1, -2, 8, 14));
  EXPECT_EQ(odd & CRect(-4, 4, 4, 40), CRect(0, 4, 4, 16));
  EXPECT_EQ(odd | CRect(-4, 4, 4, 40), CRect(-4, 0, 9, 40));
  EXPECT_EQ(CRect(CPoint(2, 3), CSize(4, 5)), CRect(2, 3, 6, 8));

  // A CRect passes as a RECT pointer.
  LPCRECT p = odd;
  EXPECT_EQ(p->right, 9);
}

TEST(CPointSizeTest, Arithmetic) {
  // The low word is x and the high word y, both read as signed: -5 is stored as 0xFFFB and must
  // not come back as 65531.
  EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(-5, 7))), CPoint(-5, 7));
  EXPECT_EQ(CSize(static_cast<DWORD>(MAKELONG(3, -2))), CSize(3, -2));
  CPoint pt(1, 2);
  pt.Offset(3, -4);
  EXPECT_EQ(pt, CPoint(4, -2));
  // From (4,-2) to (5,-1), then to (-5,-11).
  pt += CSize(1, 1);
  pt -= CPoint(10, 10);
  EXPECT_EQ(pt, CPoint(-5, -11));
  // The difference of two points is a size, while a point plus a size is again a point.
  EXPECT_EQ(CPoint(5, 5) - CPoint(2, 7), CSize(3, -2));
  EXPECT_EQ(CPoint(5, 5) + CSize(2, 7), CPoint(7, 12));
  EXPECT_EQ(-CPoint(5, -5), CPoint(-5, 5));
  EXPECT_TRUE(CPoint(1, 1) != CPoint(1, 2));
  EXPECT_EQ(CSize(3, 4) + CSize(1, 1), CSize(4, 5));
  EXPECT_EQ(CSize(3, 4) - CSize(1, 1), CSize(2, 3));
}

TEST(RectApiTest, PtInRectIsRightAndBottomExclusive) {
  const RECT r{-2, 0, 3, 4};
  struct Case {
    POINT pt;
    BOOL inside;
  };
  // With right 3 and bottom 4, the last point inside is (2,3).
  const Case cases[] = {{{-2, 0}, TRUE}, {{2, 3}, TRUE},   {{3, 0}, FALSE},
                        {{0, 4}, FALSE}, {{-3, 1}, FALSE}, {{0, -1}, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(PtInRect(&r, c.pt), c.inside) << c.pt.x << "," << c.pt.y;
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(RectApiTest, IntersectUnionSubtract) {
  struct Case {
    const char* what;
    BOOL (*fn)(LPRECT, const RECT*, const RECT*);
    RECT a, b, expected;
    BOOL result;
  };
  // Subtraction shrinks the rectangle only where the cut spans it from side to side: a band over
  // the full height up to x=4 moves the left edge to 4. A hole in the middle would leave no
  // rectangle, so the first one comes back whole with TRUE.
  const Case cases[] = {
      {"intersect overlap", IntersectRect, {0, 0, 10, 10}, {5, -5, 15, 5}, {5, 0, 10, 5}, TRUE},
      {"intersect touching", IntersectRect, {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE},
      {"intersect with empty", IntersectRect, {0, 0, 10, 10}, {2, 2, 2, 8}, {0, 0, 0, 0}, FALSE},
      {"union", UnionRect, {0, 0, 10, 10}, {-5, 20, 1, 25}, {-5, 0, 10, 25}, TRUE},
      {"union ignores empty", UnionRect, {100, 100, 100, 200}, {1, 2, 3, 4}, {1, 2, 3, 4}, TRUE},
      {"union of empties", UnionRect, {5, 5, 5, 5}, {9, 9, 0, 0}, {0, 0, 0, 0}, FALSE},
      {"subtract left band", SubtractRect, {0, 0, 10, 10}, {-1, -1, 4, 11}, {4, 0, 10, 10}, TRUE},
      {"subtract bottom band", SubtractRect, {0, 0, 10, 10}, {0, 6, 10, 10}, {0, 0, 10, 6}, TRUE},
      {"subtract middle", SubtractRect, {0, 0, 10, 10}, {3, 3, 6, 6}, {0, 0, 10, 10}, TRUE},
      {"subtract all", SubtractRect, {0, 0, 10, 10}, {-1, -1, 11, 11}, {0, 0, 0, 0}, FALSE},
  };
  for (const Case& c : cases) {
    // Filled with sevens so that a function returning FALSE without clearing the destination is
    // noticed.
    RECT dst{7, 7, 7, 7};
    EXPECT_EQ(c.fn(&dst, &c.a, &c.b), c.result) << c.what;
    expectRect(dst, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom, c.what);
  }
  // The destination may be a source.
  RECT r{0, 0, 10, 10};
  const RECT other{5, 5, 20, 20};
  EXPECT_TRUE(IntersectRect(&r, &r, &other));
  expectRect(r, 5, 5, 10, 10, "in place");
  EXPECT_FALSE(IntersectRect(nullptr, &r, &other));
  // Null sources count as empty here, and the destination is cleared as well as FALSE returned.
  EXPECT_FALSE(UnionRect(&r, nullptr, nullptr));
  expectRect(r, 0, 0, 0, 0, "union of nulls");
}

TEST(RectApiTest, NullArgumentsFail) {
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(CopyRect(&r, nullptr));
  EXPECT_FALSE(CopyRect(nullptr, &r));
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
  EXPECT_FALSE(EqualRect(&r, nullptr));
  EXPECT_TRUE(IsRectEmpty(nullptr));
  // The failed calls that were given r must not have written to it.
  expectRect(r, 1, 2, 3, 4, "untouched");
}

TEST(RectApiTest, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  // 7*3/2 is 10.5 and becomes 11, and -10.5 becomes -11. A zero denominator or a result outside 32
  // bits gives -1, which is also the proper answer to -1*1/2, so -1 alone does not prove failure.
  // INT_MAX*INT_MAX/INT_MAX comes out right only if the product is kept in more than 32 bits.
  const Case cases[] = {
      {1, 1, 2, 1},
      {-1, 1, 2, -1},
      {7, 3, 2, 11},
      {-7, 3, 2, -11},
      {7, 3, -2, -11},
      {-7, -3, 2, 11},
      {4, 1, 3, 1},
      {5, 1, 3, 2},
      {8, 96, 72, 11},
      {0, 5, -3, 0},
      {5, 2, 0, -1},
      {INT_MAX, 2, 1, -1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, 1, -1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << "*" << c.numerator << "/" << c.denominator;
}

}  // namespace
