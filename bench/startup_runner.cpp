// Starts a program in fresh processes, one discarded warm-up run and then K measured ones,
// and prints the medians of the "startup key=value ..." line each run prints, one figure a
// line:
//   peer=P op=startup_exec_to_first_paint n=7 median_ms=.. runs=K min_ms=.. max_ms=..
//
//   startup_runner --peer=NAME [--runs=5] [--timeout-s=30] -- PROGRAM [ARGS...]
//
// BENCH_T0_NS (CLOCK_MONOTONIC nanoseconds) is set in the child right before execv, so the
// program measures from the start of its own image.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/probe_clock.h"

namespace {

using bench::NowMs;

// The program's standard output, or empty when it could not run or gave nothing in time.
std::string RunOnce(char** command, int timeoutS) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char t0[32];
    std::snprintf(t0, sizeof t0, "%lld", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    setenv("BENCH_T0_NS", t0, 1);
    execv(command[0], command);
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  const double deadline = NowMs() + timeoutS * 1000.0;
  char buf[4096];
  for (;;) {
    const int left = static_cast<int>(deadline - NowMs());
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, left) <= 0) break;
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  const double grace = NowMs() + 5000;
  while (waitpid(pid, &status, WNOHANG) == 0 && NowMs() < grace) usleep(1000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);  // the child this runner started, and only it
    waitpid(pid, &status, 0);
    std::fprintf(stderr, "# startup_runner: child %d timed out\n", static_cast<int>(pid));
  }
  return out;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void PrintFigure(const std::string& peer, const char* op, const std::vector<double>& samples) {
  if (samples.empty()) return;
  std::printf("peer=%s op=%s n=7 median_ms=%.3f runs=%zu min_ms=%.3f max_ms=%.3f\n", peer.c_str(), op, Median(samples),
              samples.size(), *std::min_element(samples.begin(), samples.end()),
              *std::max_element(samples.begin(), samples.end()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string peer = "project";
  int runs = 5;
  int timeoutS = 30;
  int i = 1;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    }
    if (std::strncmp(argv[i], "--peer=", 7) == 0) peer = argv[i] + 7;
    if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    if (std::strncmp(argv[i], "--timeout-s=", 12) == 0) timeoutS = std::max(1, std::atoi(argv[i] + 12));
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: startup_runner --peer=NAME [--runs=5] [--timeout-s=30] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  char** command = argv + i;
  std::map<std::string, std::vector<double>> values;
  for (int run = -1; run < runs; ++run) {  // run -1 warms the page cache and fontconfig's cache
    const std::string out = RunOnce(command, timeoutS);
    const std::size_t pos = out.find("startup ");
    if (pos == std::string::npos) {
      std::fprintf(stderr, "# startup_runner: no result from %s (run %d)\n", command[0], run);
      continue;
    }
    if (run < 0) continue;
    std::istringstream line(out.substr(pos + 8, out.find('\n', pos) - pos - 8));
    std::string pair;
    while (line >> pair) {
      const std::size_t eq = pair.find('=');
      if (eq != std::string::npos) values[pair.substr(0, eq)].push_back(std::atof(pair.c_str() + eq + 1));
    }
  }
  PrintFigure(peer, "startup_exec_to_first_paint", values["exec_to_first_paint_ms"]);
  PrintFigure(peer, "startup_main_to_first_paint", values["main_to_first_paint_ms"]);
  PrintFigure(peer, "startup_exec_to_main", values["exec_to_main_ms"]);
  if (!values["vmhwm_kb"].empty())
    std::printf("peer=%s op=peak_rss_startup n=7 median_ms=NA rss_kb=%.0f vmrss_kb=%.0f rss_anon_kb=%.0f runs=%zu\n",
                peer.c_str(), Median(values["vmhwm_kb"]), Median(values["vmrss_kb"]), Median(values["rss_anon_kb"]),
                values["vmhwm_kb"].size());
  std::fflush(stdout);
  return values["exec_to_first_paint_ms"].empty() ? 1 : 0;
}
