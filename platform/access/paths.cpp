/*
 * Turns nodes into object path strings and parses such strings back, so a path sent to a client
 * can later be matched to its window and child id.
 */
#include "platform/access/paths.h"

#include <charconv>
#include <cstdint>

namespace platform::access {

std::string PathOf(const Node& node) {
  if (node.app()) return kRootPath;
  std::string path = std::string(kAccessiblePrefix) + "/" + std::to_string(reinterpret_cast<std::uintptr_t>(node.hwnd));
  if (node.child != CHILDID_SELF) path += "_" + std::to_string(node.child);
  return path;
}

std::optional<Node> NodeOfPath(const std::string& path) {
  // The root is tested first because it shares the prefix, yet "root" would fail as a number.
  if (path == kRootPath) return Node{};
  const std::string prefix = std::string(kAccessiblePrefix) + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char* first = path.data() + prefix.size();
  const char* last = path.data() + path.size();
  std::uintptr_t handle = 0;
  auto [p, ec] = std::from_chars(first, last, handle);
  if (ec != std::errc() || p == first || handle == 0) return std::nullopt;
  LONG child = CHILDID_SELF;
  if (p != last) {
    if (*p != '_') return std::nullopt;
    const char* digits = p + 1;
    auto [q, ec2] = std::from_chars(digits, last, child);
    // Child ids must be positive and use up the path: "4660_0" and "4660_3x" are both refused.
    if (ec2 != std::errc() || q != last || q == digits || child <= 0) return std::nullopt;
  }
  return Node{reinterpret_cast<HWND>(handle), child};
}

}  // namespace platform::access
