// Where property items live. A data manager holds them by the hundred thousand, and a heap
// block of its own would add its header and rounding to every one: items are carved out of
// shared blocks instead, a block for each item size, and a deleted item's room goes to the
// next item of its size. The blocks stay for the life of the process.
#pragma once

#include <cstddef>

class CPropertyItemPool {
 public:
  // Room for an object of nSize bytes, aligned for any property item.
  static void* Alloc(std::size_t nSize);
  // Gives back what Alloc(nSize) returned.
  static void Free(void* p, std::size_t nSize);
};
