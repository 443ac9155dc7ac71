/*
 * Checks that a broken PLATFORM_ASSERT ends a debug build with a message and is skipped, condition
 * included, under NDEBUG.
 */
#include "platform/base/invariant.h"

#include <gtest/gtest.h>

namespace {

TEST(InvariantDeathTest, ABrokenInvariantSaysWhichAndStopsInDebugBuilds) {
  int evaluated = 0;
  auto broken = [&] {
    ++evaluated;
    return false;
  };
#ifdef NDEBUG
  PLATFORM_ASSERT(broken(), "the rows fit the buffer");
  EXPECT_EQ(evaluated, 0) << "a release build does not evaluate the condition";
#else
  EXPECT_DEATH(PLATFORM_ASSERT(broken(), "the rows fit the buffer"),
               "invariant_test.cpp:[0-9]+: invariant broken: the rows fit the buffer \\(broken\\(\\)\\)");
  // EXPECT_DEATH ran the lambda in a child process, so the count here is still 0.
  PLATFORM_ASSERT(evaluated == 0, "a held invariant goes on");
#endif
}

}  // namespace
