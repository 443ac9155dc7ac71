// Kinds of window message that several window procedures treat alike.
#pragma once

#include "platform/user/user_api.h"

namespace platform::user {

// WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC: a control asks its parent for the brush it is
// drawn with, and the answer is the result itself.
inline bool IsCtlColorMessage(UINT msg) { return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC; }

}  // namespace platform::user
