// Coordinate arithmetic: wrapping in 32 bits where the platform's rectangle functions wrap
// (extreme coordinates such as CW_USEDEFAULT reach them), saturating where the window
// system maps and places windows, and the limit within which it keeps coordinates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/base/wintypes.h"

namespace platform {

constexpr LONG wrapAdd(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr LONG wrapSub(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr LONG wrapNeg(LONG a) { return wrapSub(0, a); }

// Sums and differences held at the ends of LONG instead of wrapping.
constexpr LONG saturate(std::int64_t v) {
  return static_cast<LONG>(
      std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
constexpr LONG satAdd(LONG a, LONG b) { return saturate(static_cast<std::int64_t>(a) + b); }
constexpr LONG satSub(LONG a, LONG b) { return saturate(static_cast<std::int64_t>(a) - b); }

// The window system keeps every coordinate it takes in (the pointer from the display or a
// script, SetCursorPos, window positions, sizes and edges) within this bound, so that the
// sums it forms of a few of them stay well inside int.
constexpr LONG kCoordinateLimit = 1 << 28;
constexpr LONG clampCoordinate(std::int64_t v) {
  return static_cast<LONG>(std::clamp<std::int64_t>(v, -kCoordinateLimit, kCoordinateLimit));
}
constexpr RECT clampRect(const RECT& r) {
  return RECT{clampCoordinate(r.left), clampCoordinate(r.top), clampCoordinate(r.right), clampCoordinate(r.bottom)};
}

}  // namespace platform
