// Object paths of the accessible nodes: the application is the root path; a window is its
// handle, a simple child its window's handle and child id ("/.../accessible/4660_3").
#pragma once

#include <optional>
#include <string>

#include "platform/access/tree.h"

namespace platform::access {

inline constexpr const char* kAccessiblePrefix = "/org/a11y/atspi/accessible";
inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";

std::string PathOf(const Node& node);
// nullopt for a path that names no node of ours.
std::optional<Node> NodeOfPath(const std::string& path);

}  // namespace platform::access
