// Assertions of the system's internal invariants: what its own code keeps true whatever the
// caller does. Bad input from a caller is refused with an error, never asserted. Checked in
// debug builds (the sanitizer build is one); a release build compiles them out without
// evaluating the condition.
#pragma once

namespace platform {

// Reports the broken invariant on stderr (where, the condition and why it must hold) and
// aborts.
[[noreturn]] void InvariantBroken(const char* condition, const char* message, const char* file, int line);

}  // namespace platform

#ifdef NDEBUG
#define PLATFORM_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define PLATFORM_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::platform::InvariantBroken(#condition, message, __FILE__, __LINE__))
#endif
