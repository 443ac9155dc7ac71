/*
 * Keeps one process-wide list of handle maps: a map enters itself when constructed and leaves when
 * destroyed, so a single call can sweep the temporaries of them all.
 */
#include "platform/framework/handle_map.h"

#include <algorithm>

namespace platform::framework {
namespace {

// Like the maps it lists, never destroyed.
std::vector<HandleMapBase*>& Registry() {
  static auto* maps = new std::vector<HandleMapBase*>;
  return *maps;
}

}  // namespace

HandleMapBase::HandleMapBase() { Registry().push_back(this); }

HandleMapBase::~HandleMapBase() {
  auto& maps = Registry();
  maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

void HandleMapBase::DeleteAllTemporaries(int depth) {
  for (HandleMapBase* map : Registry()) map->DeleteTemporaries(depth);
}

}  // namespace platform::framework
