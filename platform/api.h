// The window-system and drawing API of the platform, for callers of every layer above it.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/base/chartypes.h"
#include "platform/base/last_error.h"
#include "platform/base/rect_api.h"
#include "platform/base/string_resources.h"
#include "platform/gdi/gdi_api.h"
#include "platform/user/user_api.h"
#include "platform/user/access_api.h"
#include "platform/user/menu_api.h"
#include "platform/user/dialog_api.h"
#include "platform/user/resource_api.h"
