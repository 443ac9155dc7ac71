// The class library: objects, strings, lists, geometry, windows, device contexts and the
// application frame.
#pragma once

#include "platform/api.h"
#include "platform/base/afx_object.h"
#include "platform/base/afx_string.h"
#include "platform/base/afx_list.h"
#include "platform/base/afx_geometry.h"
#include "platform/framework/afxwin.h"
