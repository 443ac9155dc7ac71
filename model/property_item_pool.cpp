#include "model/property_item_pool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PC_ITEM_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PC_ITEM_POOL_ASAN 1
#endif
#endif
#if defined(PC_ITEM_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Slots are multiples of a word: every property item is aligned to a word at most.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargestPooled = 256;
constexpr std::size_t kBlockBytes = 16 * 1024;

struct CFreeSlot {
  CFreeSlot* pNext;
};

// The items of one size: the free slots, then the untouched rest of the newest block.
struct CSizeClass {
  CFreeSlot* pFree = nullptr;
  char* pNext = nullptr;
  char* pEnd = nullptr;
};

struct CPoolState {
  std::array<CSizeClass, kLargestPooled / kGrain> classes{};
  std::vector<char*> blocks;
};

// Never destroyed: items deleted by static destructors still find it.
CPoolState& Pool() {
  static CPoolState* pState = new CPoolState;
  return *pState;
}

// Under the address sanitizer a slot nobody holds is poisoned, so that a use of a deleted
// item is caught as it would be on the heap.
void Poison(void* p, std::size_t nBytes) {
#if defined(PC_ITEM_POOL_ASAN)
  ASAN_POISON_MEMORY_REGION(p, nBytes);
#else
  (void)p;
  (void)nBytes;
#endif
}

void Unpoison(void* p, std::size_t nBytes) {
#if defined(PC_ITEM_POOL_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(p, nBytes);
#else
  (void)p;
  (void)nBytes;
#endif
}

std::size_t Rounded(std::size_t nSize) { return (nSize + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* CPropertyItemPool::Alloc(std::size_t nSize) {
  const std::size_t nSlot = Rounded(nSize == 0 ? 1 : nSize);
  if (nSlot > kLargestPooled) return ::operator new(nSize);
  CPoolState& pool = Pool();
  CSizeClass& sizeClass = pool.classes[nSlot / kGrain - 1];
  if (CFreeSlot* pSlot = sizeClass.pFree) {
    Unpoison(pSlot, nSlot);
    sizeClass.pFree = pSlot->pNext;
    return pSlot;
  }
  if (sizeClass.pNext == nullptr || static_cast<std::size_t>(sizeClass.pEnd - sizeClass.pNext) < nSlot) {
    pool.blocks.reserve(pool.blocks.size() + 1);
    char* pBlock = static_cast<char*>(::operator new(kBlockBytes));
    pool.blocks.push_back(pBlock);
    sizeClass.pNext = pBlock;
    sizeClass.pEnd = pBlock + kBlockBytes / nSlot * nSlot;
    Poison(pBlock, kBlockBytes);
  }
  void* p = sizeClass.pNext;
  sizeClass.pNext += nSlot;
  Unpoison(p, nSlot);
  return p;
}

void CPropertyItemPool::Free(void* p, std::size_t nSize) {
  if (p == nullptr) return;
  const std::size_t nSlot = Rounded(nSize == 0 ? 1 : nSize);
  if (nSlot > kLargestPooled) {
    ::operator delete(p);
    return;
  }
  CSizeClass& sizeClass = Pool().classes[nSlot / kGrain - 1];
  auto* pSlot = static_cast<CFreeSlot*>(p);
  pSlot->pNext = sizeClass.pFree;
  sizeClass.pFree = pSlot;
  Poison(p, nSlot);
}
