/*
 * Arithmetic on sizes, points and rectangles, with sums and differences taken through the wrap
 * helpers instead of plain operators, whose signed overflow is undefined. The rectangle operators
 * copy the rectangle and apply the matching member to the copy, so the operands stay unchanged.
 * The operand's type decides the meaning: a point or size moves the rectangle, while a RECT
 * pointer supplies four margins that grow or shrink it.
 */
#include "platform/base/afx_geometry.h"

#include <cstdint>
#include <utility>

using platform::wrapAdd;
using platform::wrapNeg;
using platform::wrapSub;

// CSize

void CSize::operator+=(SIZE size) {
  cx = wrapAdd(cx, size.cx);
  cy = wrapAdd(cy, size.cy);
}

void CSize::operator-=(SIZE size) {
  cx = wrapSub(cx, size.cx);
  cy = wrapSub(cy, size.cy);
}

CSize CSize::operator+(SIZE size) const { return CSize(wrapAdd(cx, size.cx), wrapAdd(cy, size.cy)); }
CSize CSize::operator-(SIZE size) const { return CSize(wrapSub(cx, size.cx), wrapSub(cy, size.cy)); }
CSize CSize::operator-() const { return CSize(wrapNeg(cx), wrapNeg(cy)); }
CPoint CSize::operator+(POINT point) const { return CPoint(wrapAdd(cx, point.x), wrapAdd(cy, point.y)); }
CPoint CSize::operator-(POINT point) const { return CPoint(wrapSub(cx, point.x), wrapSub(cy, point.y)); }
CRect CSize::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
// The result is the rectangle moved back by this size, not a size less a rectangle. A null pointer
// counts as the rectangle 0, 0, 0, 0.
CRect CSize::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }

// CPoint

void CPoint::Offset(int xOffset, int yOffset) {
  x = wrapAdd(x, xOffset);
  y = wrapAdd(y, yOffset);
}

CPoint CPoint::operator+(SIZE size) const { return CPoint(wrapAdd(x, size.cx), wrapAdd(y, size.cy)); }
CPoint CPoint::operator-(SIZE size) const { return CPoint(wrapSub(x, size.cx), wrapSub(y, size.cy)); }
CPoint CPoint::operator-() const { return CPoint(wrapNeg(x), wrapNeg(y)); }
CPoint CPoint::operator+(POINT point) const { return CPoint(wrapAdd(x, point.x), wrapAdd(y, point.y)); }
// The distance between two points is a size: (10, 10) - (4, 3) gives 6 by 7.
CSize CPoint::operator-(POINT point) const { return CSize(wrapSub(x, point.x), wrapSub(y, point.y)); }
CRect CPoint::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
CRect CPoint::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }

// CRect

CPoint CRect::CenterPoint() const {
  // The sums are taken in 64 bits so that extreme coordinates do not overflow.
  return CPoint(static_cast<int>((std::int64_t{left} + right) / 2), static_cast<int>((std::int64_t{top} + bottom) / 2));
}

void CRect::InflateRect(LPCRECT lpRect) {
  if (lpRect) InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Each margin moves its own edge outward: {10, 10, 20, 20} with 1, 2, 3, 4 becomes {9, 8, 23, 24}.
// Negative margins shrink.
void CRect::InflateRect(int l, int t, int r, int b) {
  left = wrapSub(left, l);
  top = wrapSub(top, t);
  right = wrapAdd(right, r);
  bottom = wrapAdd(bottom, b);
}

void CRect::DeflateRect(LPCRECT lpRect) {
  if (lpRect) DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b) {
  left = wrapAdd(left, l);
  top = wrapAdd(top, t);
  right = wrapSub(right, r);
  bottom = wrapSub(bottom, b);
}

void CRect::MoveToY(int y) {
  // Height() reads top, so bottom must be set first. Moving top 10, bottom 30 to 5 gives bottom
  // 25; with top set first the height would read 25 and bottom stay 30.
  bottom = wrapAdd(Height(), y);
  top = y;
}

void CRect::MoveToX(int x) {
  // Right comes before left for the same reason: Width() still needs the old left.
  right = wrapAdd(Width(), x);
  left = x;
}

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

CRect CRect::operator+(POINT point) const {
  CRect rect(*this);
  rect.OffsetRect(point);
  return rect;
}

CRect CRect::operator-(POINT point) const {
  CRect rect(*this);
  rect -= point;
  return rect;
}

// A null pointer returns an unchanged copy, since InflateRect ignores it.
CRect CRect::operator+(LPCRECT lpRect) const {
  CRect rect(*this);
  rect.InflateRect(lpRect);
  return rect;
}

CRect CRect::operator+(SIZE size) const {
  CRect rect(*this);
  rect.OffsetRect(size);
  return rect;
}

CRect CRect::operator-(SIZE size) const {
  CRect rect(*this);
  rect -= size;
  return rect;
}

CRect CRect::operator-(LPCRECT lpRect) const {
  CRect rect(*this);
  rect.DeflateRect(lpRect);
  return rect;
}

// Rectangles that do not overlap give an empty one.
CRect CRect::operator&(const RECT& rect2) const {
  CRect rect;
  ::IntersectRect(&rect, this, &rect2);
  return rect;
}

// The smallest rectangle around both; an empty operand is ignored and does not stretch the result.
CRect CRect::operator|(const RECT& rect2) const {
  CRect rect;
  ::UnionRect(&rect, this, &rect2);
  return rect;
}
