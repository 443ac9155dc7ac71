// CSize, CPoint and CRect: the class library's value types over SIZE, POINT and RECT. They add
// no data, so a CRect can be passed wherever a RECT* is expected, and its corners can be
// addressed as CPoints in place.
#pragma once

#include "platform/base/int_math.h"
#include "platform/base/rect_api.h"
#include "platform/base/wintypes.h"

class CPoint;
class CRect;

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) : SIZE(initSize) {}
  CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
  // The low word is cx, the high word cy, both signed.
  CSize(DWORD dwSize) : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

  void SetSize(int CX, int CY) {
    cx = CX;
    cy = CY;
  }

  BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  BOOL operator!=(SIZE size) const { return !(*this == size); }
  // Same-class forms, so that C++20's reversed candidates leave no two equal matches.
  BOOL operator==(const CSize& size) const { return *this == static_cast<SIZE>(size); }
  BOOL operator!=(const CSize& size) const { return !(*this == size); }
  void operator+=(SIZE size);
  void operator-=(SIZE size);

  CSize operator+(SIZE size) const;
  CSize operator-(SIZE size) const;
  CSize operator-() const;
  CPoint operator+(POINT point) const;
  CPoint operator-(POINT point) const;
  CRect operator+(const RECT* lpRect) const;
  CRect operator-(const RECT* lpRect) const;
};

// The corners of a CRect are handed out as CPoint references over the rectangle's own
// storage, as the library does; may_alias tells the optimiser that such a CPoint and the RECT
// share memory.
class __attribute__((may_alias)) CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT initPt) : POINT(initPt) {}
  CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // The low word is x, the high word y, both signed (as in a mouse message's lParam).
  CPoint(DWORD dwPoint) : POINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))} {}

  void Offset(int xOffset, int yOffset);
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) {
    x = X;
    y = Y;
  }

  BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
  BOOL operator!=(POINT point) const { return !(*this == point); }
  BOOL operator==(const CPoint& point) const { return *this == static_cast<POINT>(point); }
  BOOL operator!=(const CPoint& point) const { return !(*this == point); }
  void operator+=(SIZE size) { Offset(size); }
  void operator-=(SIZE size) { Offset(platform::wrapNeg(size.cx), platform::wrapNeg(size.cy)); }
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point) { Offset(platform::wrapNeg(point.x), platform::wrapNeg(point.y)); }

  CPoint operator+(SIZE size) const;
  CPoint operator-(SIZE size) const;
  CPoint operator-() const;
  CPoint operator+(POINT point) const;
  CSize operator-(POINT point) const;
  CRect operator+(const RECT* lpRect) const;
  CRect operator-(const RECT* lpRect) const;
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : RECT(srcRect) {}
  CRect(LPCRECT lpSrcRect) : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
  CRect(POINT point, SIZE size)
      : RECT{point.x, point.y, platform::wrapAdd(point.x, size.cx), platform::wrapAdd(point.y, size.cy)} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Width and height may be negative for a rectangle that is not normalised.
  int Width() const { return platform::wrapSub(right, left); }
  int Height() const { return platform::wrapSub(bottom, top); }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  CPoint CenterPoint() const;

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

  void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  void InflateRect(LPCRECT lpRect);
  void InflateRect(int l, int t, int r, int b);
  void DeflateRect(int x, int y) { InflateRect(platform::wrapNeg(x), platform::wrapNeg(y)); }
  void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
  void DeflateRect(LPCRECT lpRect);
  void DeflateRect(int l, int t, int r, int b);

  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void MoveToY(int y);
  void MoveToX(int x);
  void MoveToXY(int x, int y) {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
  // Swaps left/right and top/bottom where they are the wrong way round.
  void NormalizeRect();

  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
  BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) { return ::SubtractRect(this, lpRectSrc1, lpRectSrc2); }

  void operator=(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
  BOOL operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
  BOOL operator!=(const RECT& rect) const { return !::EqualRect(this, &rect); }
  BOOL operator==(const CRect& rect) const { return ::EqualRect(this, &rect); }
  BOOL operator!=(const CRect& rect) const { return !::EqualRect(this, &rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
  void operator-=(POINT point) { OffsetRect(platform::wrapNeg(point.x), platform::wrapNeg(point.y)); }
  void operator-=(SIZE size) { OffsetRect(platform::wrapNeg(size.cx), platform::wrapNeg(size.cy)); }
  void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
  void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
  void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }

  CRect operator+(POINT point) const;
  CRect operator-(POINT point) const;
  CRect operator+(LPCRECT lpRect) const;
  CRect operator+(SIZE size) const;
  CRect operator-(SIZE size) const;
  CRect operator-(LPCRECT lpRect) const;
  CRect operator&(const RECT& rect2) const;
  CRect operator|(const RECT& rect2) const;
};
