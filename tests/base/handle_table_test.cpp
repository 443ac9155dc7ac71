// Handle tables: a 32-bit table's handles fit in a positive 32-bit integer, a full table
// refuses new objects instead of handing out a handle it already gave, and a freed handle
// stays dead when its slot is used again.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/handle_table.h"

namespace {

TEST(HandleTableTest, ThirtyTwoBitHandlesAreBoundedAndNeverReused) {
  platform::HandleTable<int> table{platform::HandleKind::Window, platform::HandleWidth::k32};
  std::vector<std::uintptr_t> handles;
  for (;;) {
    std::uintptr_t h = table.insert(std::make_unique<int>(static_cast<int>(handles.size())));
    if (!h) break;
    ASSERT_LE(h, 0x7FFFFFFFu);
    handles.push_back(h);
    ASSERT_LT(handles.size(), 100000u) << "a 32-bit table never fills";
  }
  EXPECT_EQ(table.size(), handles.size());
  EXPECT_EQ(*table.get(handles.back()), static_cast<int>(handles.size() - 1));
  // Room again once one is freed; the freed handle names nothing from then on.
  std::uintptr_t freed = handles.front();
  ASSERT_NE(table.remove(freed), nullptr);
  std::uintptr_t again = table.insert(std::make_unique<int>(-1));
  ASSERT_NE(again, 0u);
  EXPECT_NE(again, freed);
  EXPECT_EQ(table.get(freed), nullptr);
  EXPECT_EQ(*table.get(again), -1);
}

}  // namespace
