// Turns a script target into the screen point a person would click, from the live windows
// at the moment the command runs.
#pragma once

#include <string>

#include "platform/api.h"
#include "tools/demo_script/script.h"

namespace demo_script {

struct DemoWindows;

// False with `error` set when the target is not on screen (no such control, row outside
// the visible rows, no open drop-down or menu...).
bool ResolveTarget(const Target& target, const DemoWindows& windows, POINT& point, std::string& error);

}  // namespace demo_script
