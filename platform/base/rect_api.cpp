/*
 * Does rectangle arithmetic on caller-supplied RECTs, plus a scaled integer division. Functions
 * that write a rectangle return FALSE on a null destination and leave the sources alone. Right and
 * bottom edges are exclusive throughout, and IsRectEmpty is the shared test that lets the
 * combining functions treat null and empty sources alike. Those functions finish reading their
 * sources before they store, so the destination may be one of them; SubtractRect builds on
 * IntersectRect and EqualRect.
 */
#include "platform/base/rect_api.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/base/int_math.h"

using platform::wrapAdd;
using platform::wrapSub;

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (!lprc) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
  if (!lprcDst || !lprcSrc) return FALSE;
  *lprcDst = *lprcSrc;
  return TRUE;
}

// Negative amounts shrink the rectangle and may cross its edges: left 0, right 10 with dx -6 gives
// 6 and 4, which IsRectEmpty counts as empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left = wrapSub(lprc->left, dx);
  lprc->top = wrapSub(lprc->top, dy);
  lprc->right = wrapAdd(lprc->right, dx);
  lprc->bottom = wrapAdd(lprc->bottom, dy);
  return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return FALSE;
  lprc->left = wrapAdd(lprc->left, dx);
  lprc->top = wrapAdd(lprc->top, dy);
  lprc->right = wrapAdd(lprc->right, dx);
  lprc->bottom = wrapAdd(lprc->bottom, dy);
  return TRUE;
}

// A null rectangle counts as empty.
BOOL IsRectEmpty(const RECT* lprc) { return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top; }

// Compares coordinates only, so two empty rectangles at different places are unequal.
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
  if (!lprc1 || !lprc2) return FALSE;
  return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
         lprc1->bottom == lprc2->bottom;
}

BOOL PtInRect(const RECT* lprc, POINT pt) {
  if (!lprc) return FALSE;
  return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst) return FALSE;
  // The emptiness tests come first because they also catch null sources before the edges are read.
  // Rectangles that merely touch do not intersect.
  if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2) || lprcSrc1->left >= lprcSrc2->right ||
      lprcSrc2->left >= lprcSrc1->right || lprcSrc1->top >= lprcSrc2->bottom || lprcSrc2->top >= lprcSrc1->bottom) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  // The destination may be one of the sources: compute before storing.
  const RECT result{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                    std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
  *lprcDst = result;
  return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst) return FALSE;
  const bool empty1 = IsRectEmpty(lprcSrc1);
  const bool empty2 = IsRectEmpty(lprcSrc2);
  if (empty1 && empty2) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  // An empty source is ignored, so its coordinates cannot stretch the result.
  if (empty1 || empty2) {
    *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
    return TRUE;
  }
  // The bounding box also covers any gap: 0..10 and 20..30 across give 0..30.
  const RECT result{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
  *lprcDst = result;
  return TRUE;
}

// The part of src1 outside src2, when that part is a rectangle; otherwise src1 unchanged.
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
  if (!lprcDst) return FALSE;
  if (IsRectEmpty(lprcSrc1)) {
    SetRectEmpty(lprcDst);
    return FALSE;
  }
  RECT result = *lprcSrc1;
  RECT cut;
  if (lprcSrc2 && IntersectRect(&cut, lprcSrc1, lprcSrc2)) {
    if (EqualRect(&cut, lprcSrc1)) {
      SetRectEmpty(lprcDst);
      return FALSE;
    }
    // A cut of full height trims one side: 0..100 minus 60..120 leaves 0..60. A cut strictly
    // inside, such as 40..60, would leave two pieces, so neither branch applies and the result
    // stays whole.
    if (cut.top == result.top && cut.bottom == result.bottom) {
      if (cut.left == result.left)
        result.left = cut.right;
      else if (cut.right == result.right)
        result.right = cut.left;
    } else if (cut.left == result.left && cut.right == result.right) {
      if (cut.top == result.top)
        result.top = cut.bottom;
      else if (cut.bottom == result.bottom)
        result.bottom = cut.top;
    }
  }
  *lprcDst = result;
  return TRUE;
}

// nNumber * nNumerator / nDenominator with a 64-bit intermediate, rounded half away from
// zero; -1 on a zero denominator or a result outside int.
int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  const std::int64_t product = std::int64_t{nNumber} * nNumerator;
  const std::int64_t magnitude = product < 0 ? -product : product;
  // Widened before negating, because the negation of the smallest int does not fit in int.
  const std::int64_t divisor = nDenominator < 0 ? -std::int64_t{nDenominator} : nDenominator;
  // Adding half the divisor to the magnitude rounds halves up: 7 / 2 becomes (7 + 1) / 2 = 4, and
  // the sign restored below makes -7 / 2 give -4.
  std::int64_t quotient = (magnitude + divisor / 2) / divisor;
  if ((product < 0) != (nDenominator < 0)) quotient = -quotient;
  if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(quotient);
}
