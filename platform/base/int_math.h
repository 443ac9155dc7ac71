// Coordinate arithmetic that wraps around in 32 bits as the platform's does, instead of
// overflowing (extreme coordinates such as CW_USEDEFAULT reach it).
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace platform {

constexpr LONG wrapAdd(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr LONG wrapSub(LONG a, LONG b) {
  return static_cast<LONG>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr LONG wrapNeg(LONG a) { return wrapSub(0, a); }

}  // namespace platform
