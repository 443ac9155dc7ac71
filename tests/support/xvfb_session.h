// What the end-to-end tests under a virtual X server share: child processes that are always
// stopped, a scratch directory, Xvfb on a display of its own, X tools run on it, and the
// pixels an X window shows.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/surface_dc.h"

extern char** environ;

namespace xvfb {

using namespace std::chrono_literals;

inline bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// How many times longer than usual a wait on another process may take: PC_TEST_TIMEOUT_SCALE
// (set by the sanitizer build, whose programs run several times slower), at least 1. Every
// wait here ends as soon as what it waits for happens; the scale only moves its deadline.
inline double TimeoutScale() {
  const char* value = std::getenv("PC_TEST_TIMEOUT_SCALE");
  const double scale = value ? std::atof(value) : 1.0;
  return scale >= 1.0 && scale <= 100.0 ? scale : 1.0;
}
template <class Duration>
Duration Scaled(Duration timeout) {
  return std::chrono::duration_cast<Duration>(timeout * TimeoutScale());
}

// A child process, stopped (TERM, then KILL) when it goes out of scope, whatever the path.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { stop(); }

  // Starts argv[0] from PATH with the environment plus `env` (an empty value removes the
  // variable); `fd3`, when not -1, becomes the child's descriptor 3; `quiet` drops its
  // standard error, `errorPath` (when not empty) keeps it in that file.
  bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, int fd3 = -1,
             bool quiet = false, const std::string& errorPath = "") {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
      std::string var(*e);
      if (!env.count(var.substr(0, var.find('=')))) vars.push_back(var);
    }
    for (const auto& [name, value] : env)
      if (!value.empty()) vars.push_back(name + "=" + value);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fd3 != -1) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    if (quiet || !errorPath.empty())
      posix_spawn_file_actions_addopen(&actions, 2, quiet ? "/dev/null" : errorPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int rc = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) m_pid = -1;
    return m_pid > 0;
  }
  // Waits up to `timeout` (scaled) for the child to exit; its exit status, or -1 if still
  // running.
  int wait(std::chrono::milliseconds timeout) {
    for (auto end = std::chrono::steady_clock::now() + Scaled(timeout); m_pid > 0;) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() > end) break;
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  pid_t pid() const { return m_pid; }
  void signal(int sig) {
    if (m_pid > 0) kill(m_pid, sig);
  }
  void stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    if (wait(3s) == -1 && m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }

 private:
  pid_t m_pid = -1;
};

// A scratch directory, removed at the end unless a failure keeps its files for a look.
struct TempDir {
  std::string path;
  bool keep = false;
  TempDir() {
    char name[] = "/tmp/xvfb-test-XXXXXX";
    if (mkdtemp(name)) path = name;
  }
  ~TempDir() {
    if (!keep && !path.empty()) std::filesystem::remove_all(path);
  }
};

// Xvfb on a display number of its own choosing (-displayfd), so parallel runs never meet.
inline std::string StartXvfb(Child& xvfb, const std::string& size = "800x600x24") {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "";
  bool started = xvfb.start({"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", size}, {},
                            fds[1], /*quiet=*/true);
  close(fds[1]);
  std::string number;
  for (auto end = std::chrono::steady_clock::now() + Scaled(20s); started && std::chrono::steady_clock::now() < end;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  return number.empty() ? "" : ":" + number;
}

// Runs a shell command on the X display, bounded in time; its standard output.
inline std::string RunOnDisplay(const std::string& display, const std::string& command, int* status = nullptr) {
  std::string line = "DISPLAY=" + display + " timeout " + std::to_string(Scaled(30s).count()) + " " + command;
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buf[256];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  int rc = pclose(pipe);
  if (status) *status = rc;
  return out;
}

// What X window `window` ("root" for the whole screen) shows, as 0x00RRGGBB, read with
// ImageMagick through the scratch file `path`; false when the capture failed or is not
// width x height.
inline bool CapturePixels(const std::string& display, const std::string& window, const std::string& path, int width,
                          int height, platform::gdi::Surface& out) {
  int status = 0;
  RunOnDisplay(display, "import -window " + window + " -depth 8 rgb:" + path, &status);
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (status != 0 || width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
    return false;
  out.resize(width, height);
  for (std::size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  return true;
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Waits up to `timeout` (scaled) for a line starting with `prefix` among the lines after the
// first `from`.
inline bool WaitForLine(const std::string& path, const std::string& prefix, std::size_t from,
                        std::chrono::seconds timeout) {
  for (auto end = std::chrono::steady_clock::now() + Scaled(timeout); std::chrono::steady_clock::now() < end;) {
    std::vector<std::string> lines = ReadLines(path);
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

}  // namespace xvfb
