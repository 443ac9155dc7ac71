/*
 * Prints the broken invariant to stderr and flushes before aborting, since abort need not flush
 * open streams.
 */
#include "platform/base/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void InvariantBroken(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
