// Where property items live. A data manager holds them by the hundred thousand, and a heap
// block of its own would add its header and rounding to every one: items are carved out of
// shared blocks instead, a block for each item size, and a deleted item's room goes to the
// next item of its size. The blocks stay for the life of the process.
#pragma once

#include <array>
#include <cstddef>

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

namespace property_item_pool {

struct CFreeSlot {
  CFreeSlot* pNext;
};

// The items of one size: the free slots, then the untouched rest of the newest block.
struct CSizeClass {
  CFreeSlot* pFree = nullptr;
  char* pNext = nullptr;
  char* pEnd = nullptr;
};

}  // namespace property_item_pool

class CPropertyItemPool {
 public:
  // Room for an object of nSize bytes, aligned for any property item.
  static void* Alloc(std::size_t nSize) {
    const std::size_t nSlot = Rounded(nSize);
    if (nSlot <= kLargestPooled) {
      CSizeClass& sizeClass = s_classes[nSlot / kGrain - 1];
      if (CFreeSlot* pSlot = sizeClass.pFree) {
        Unpoison(pSlot, nSlot);
        sizeClass.pFree = pSlot->pNext;
        return pSlot;
      }
      if (static_cast<std::size_t>(sizeClass.pEnd - sizeClass.pNext) >= nSlot) {
        void* p = sizeClass.pNext;
        sizeClass.pNext += nSlot;
        Unpoison(p, nSlot);
        return p;
      }
    }
    return AllocSlow(nSize);
  }

  // Gives back what Alloc(nSize) returned.
  static void Free(void* p, std::size_t nSize) {
    const std::size_t nSlot = Rounded(nSize);
    if (p == nullptr || nSlot > kLargestPooled) {
      FreeLarge(p);
      return;
    }
    CSizeClass& sizeClass = s_classes[nSlot / kGrain - 1];
    auto* pSlot = static_cast<CFreeSlot*>(p);
    pSlot->pNext = sizeClass.pFree;
    sizeClass.pFree = pSlot;
    Poison(p, nSlot);
  }

 private:
  // Slots are multiples of a word: every property item is aligned to a word at most.
  static constexpr std::size_t kGrain = 8;
  static constexpr std::size_t kLargestPooled = 256;

  using CFreeSlot = property_item_pool::CFreeSlot;
  using CSizeClass = property_item_pool::CSizeClass;

  static constexpr std::size_t Rounded(std::size_t nSize) {
    return nSize == 0 ? kGrain : (nSize + kGrain - 1) / kGrain * kGrain;
  }

  // Under the address sanitizer a slot nobody holds is poisoned, so that a use of a deleted
  // item is caught as it would be on the heap.
  static void Poison(void* p, std::size_t nBytes) {
#if defined(PC_ITEM_POOL_ASAN)
    ASAN_POISON_MEMORY_REGION(p, nBytes);
#else
    (void)p;
    (void)nBytes;
#endif
  }
  static void Unpoison(void* p, std::size_t nBytes) {
#if defined(PC_ITEM_POOL_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(p, nBytes);
#else
    (void)p;
    (void)nBytes;
#endif
  }

  // A new block for the size class (or the heap, for sizes not pooled), then the slot.
  static void* AllocSlow(std::size_t nSize);
  static void FreeLarge(void* p);

  // Trivially destructible, so items deleted by static destructors still find it.
  static constinit inline std::array<CSizeClass, kLargestPooled / kGrain> s_classes{};
};
