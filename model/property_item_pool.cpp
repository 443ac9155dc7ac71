#include "model/property_item_pool.h"

#include <new>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = 16 * 1024;

// Never destroyed: the blocks stay reachable for the life of the process.
std::vector<char*>& Blocks() {
  static auto* pBlocks = new std::vector<char*>;
  return *pBlocks;
}

}  // namespace

void* CPropertyItemPool::AllocSlow(std::size_t nSize) {
  const std::size_t nSlot = Rounded(nSize);
  if (nSlot > kLargestPooled) return ::operator new(nSize);
  std::vector<char*>& blocks = Blocks();
  // Room for the block's entry first, so that nothing can fail once the block is taken.
  if (blocks.size() == blocks.capacity()) blocks.reserve(blocks.empty() ? 64 : 2 * blocks.size());
  char* pBlock = static_cast<char*>(::operator new(kBlockBytes));
  blocks.push_back(pBlock);
  CSizeClass& sizeClass = s_classes[nSlot / kGrain - 1];
  sizeClass.pNext = pBlock + nSlot;
  sizeClass.pEnd = pBlock + kBlockBytes / nSlot * nSlot;
  Poison(sizeClass.pNext, kBlockBytes - nSlot);
  return pBlock;
}

void CPropertyItemPool::FreeLarge(void* p) { ::operator delete(p); }
