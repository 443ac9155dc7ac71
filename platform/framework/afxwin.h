// The class library's window, drawing and application classes.
#pragma once

#include "platform/framework/wnd.h"
#include "platform/framework/gdi_objects.h"
#include "platform/framework/dc.h"
#include "platform/framework/listbox.h"
#include "platform/framework/edit.h"
#include "platform/framework/button.h"
#include "platform/framework/menu.h"
#include "platform/framework/dialog.h"
#include "platform/framework/winapp.h"
