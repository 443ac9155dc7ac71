// The system colour scheme and its brushes.
#pragma once

#include "platform/gdi/gdi_api.h"

namespace platform::gdi {

// Indexes 0..kSysColorCount-1 are the COLOR_ values; index 25 has no colour.
inline constexpr int kSysColorCount = 31;
bool IsSysColorIndex(int index);

}  // namespace platform::gdi
