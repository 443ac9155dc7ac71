// Values of the edit control's API that the window-system header does not carry yet.
#pragma once

#include "platform/api.h"

// EM_SETMARGINS wParam
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define EC_USEFONTINFO 0xffff

#define EM_EMPTYUNDOBUFFER 0x00CD
