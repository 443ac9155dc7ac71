// The rectangle and point functions of the API (right and bottom exclusive).
#pragma once

#include "platform/base/wintypes.h"

// Sets, tests and combines caller-owned rectangles, writing results through LPRECT and only
// reading through const RECT pointers.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
// With left 0 and right 10, x = 9 is inside and 10 outside.
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The intermediate product is 64-bit, so it may exceed int before the division.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
