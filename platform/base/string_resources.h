// The string table of the program's resources and LoadString. Resources are compiled into
// the program; the application's resource file registers its strings at start-up.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

// Copies string `uID` into the buffer (at most cchBufferMax - 1 bytes, then a null) and
// returns its length in bytes; 0 when there is no such string. With cchBufferMax 0 the
// buffer receives a read-only pointer to the string, as the platform allows.
int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax);

namespace platform {
// Adds or replaces string `id` of the string table.
void RegisterStringResource(UINT id, std::string text);
}  // namespace platform
