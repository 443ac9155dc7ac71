#include "platform/user/record/record_file.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform::user::record {
namespace {

// What a crash still has to write: fixed storage, since a signal handler may not allocate.
constexpr std::size_t kPendingCapacity = 4096;
struct CrashState {
  int fd = -1;
  std::array<char, kPendingCapacity> pending{};
  volatile std::size_t length = 0;
};
CrashState g_crash;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[std::size(kFatalSignals)];

// False when the file took less than all of it; errno then says why.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the held-back lines once, then hands the signal to whoever had it before (a
// sanitizer's report, or the default action).
void OnFatalSignal(int signal) {
  if (g_crash.fd >= 0 && g_crash.length > 0) WriteAll(g_crash.fd, g_crash.pending.data(), g_crash.length);
  g_crash.length = 0;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == signal) sigaction(signal, &g_previous[i], nullptr);
  std::raise(signal);
}

}  // namespace

void RecordFile::adopt(int fd) {
  m_fd = fd;
  g_crash.fd = m_fd;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &g_previous[i]);
}

RecordFile::~RecordFile() {
  if (m_fd < 0) return;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &g_previous[i], nullptr);
  g_crash.fd = -1;
  ::close(m_fd);
}

void RecordFile::write(std::string_view lines) {
  if (m_fd < 0 || m_failed) return;
  if (WriteAll(m_fd, lines.data(), lines.size())) return;
  m_failed = true;
  g_crash.fd = -1;
  g_crash.length = 0;
  std::fprintf(stderr, "PLATFORM_RECORD: cannot write the recording (%s); it ends here\n", std::strerror(errno));
  std::fflush(stderr);
}

void RecordFile::pending(std::string_view lines) {
  // Held-back lines are a command or two; a longer text is cut rather than overflow.
  g_crash.length = 0;
  if (m_failed) return;
  const std::size_t n = std::min(lines.size(), kPendingCapacity);
  if (n > 0) std::memcpy(g_crash.pending.data(), lines.data(), n);
  g_crash.length = n;
}

}  // namespace platform::user::record
