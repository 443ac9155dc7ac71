// What the resource files share among themselves.
#pragma once

#include <vector>

#include "platform/user/resource_api.h"

namespace platform {

// The id of a resource name: a MAKEINTRESOURCE value or a "#123" string. False for a null
// or a named (non-numeric) resource.
bool ResourceIdFromName(LPCTSTR name, WORD* id);

// The images (32x32 and 16x16) of a stock icon IDI_*, empty for an unknown id.
std::vector<gdi::IconImage> StockIconImages(WORD id);

// The VS_VERSIONINFO block of a version resource, in the platform's layout (UTF-16 keys and
// strings, 32-bit alignment).
std::vector<BYTE> BuildVersionBlock(const VersionResource& version);

}  // namespace platform
