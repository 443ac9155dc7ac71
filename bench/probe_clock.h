// The start-up probes' clock. startup_runner puts CLOCK_MONOTONIC's nanoseconds in
// BENCH_T0_NS right before it executes a probe, so a probe measures from the exec on.
#pragma once

#include <time.h>

#include <cstdlib>

namespace bench {

// CLOCK_MONOTONIC in milliseconds.
inline double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Milliseconds from the runner's exec to `now`; -1 when the probe was not started by it.
inline double SinceExecMs(double now) {
  const char* t0 = std::getenv("BENCH_T0_NS");
  if (t0 == nullptr || *t0 == '\0') return -1;
  return now - std::atof(t0) / 1e6;
}

}  // namespace bench
