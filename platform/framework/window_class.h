// The framework's own window classes.
#pragma once

#include "platform/api.h"

namespace platform::framework {

// "AfxWnd": CS_DBLCLKS, the arrow cursor, no background brush, the default window procedure.
// Registered on first use; null if that fails.
LPCTSTR DefaultWindowClass();

}  // namespace platform::framework
