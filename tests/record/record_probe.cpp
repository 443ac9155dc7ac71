// The demo, unchanged, on the display the environment names (the SDL display under Xvfb in
// the recording test), with a look-out: each time the program has settled and waits for
// input, the state as demo-script dumps it, the active dialog's client origin and the screen
// it last presented are written into the folder RECORD_PROBE_DIR names (state.json,
// origin.json, frame.png, and seq counting the settled moments). After the program has
// ended, final.json holds its last state.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/environment.h"
#include "platform/framework.h"
#include "platform/gdi/surface_dc.h"
#include "tools/demo_script/observer.h"
#include "tools/demo_script/state.h"

namespace {

namespace display = platform::display;

// Written whole, then renamed over the old one, so that a reader never sees half a file.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path scratch = path.string() + ".part";
  std::ofstream(scratch, std::ios::binary) << text;
  std::filesystem::rename(scratch, path);
}

class LookOut final : public display::Display {
 public:
  LookOut(std::unique_ptr<display::Display> inner, std::filesystem::path dir)
      : m_inner(std::move(inner)), m_dir(std::move(dir)) {}
  // The observer goes in once the window system has this display: it watches through it.
  void watch(const demo_script::Observer& observer) { m_observer = &observer; }

  SIZE size() const override { return m_inner->size(); }
  void present(const platform::gdi::Surface& screen, std::span<const RECT> damage) override {
    m_screen = &screen;
    m_inner->present(screen, damage);
  }
  bool nextEvent(display::InputEvent& out, int timeoutMs) override {
    if (timeoutMs < 0) settled();
    return m_inner->nextEvent(out, timeoutMs);
  }
  std::uint32_t now() const override { return m_inner->now(); }
  bool virtualClock() const override { return m_inner->virtualClock(); }
  bool showsWindows() const override { return m_inner->showsWindows(); }
  std::string clipboardText() override { return m_inner->clipboardText(); }
  void setClipboardText(std::string_view text) override { m_inner->setClipboardText(text); }
  void setTitle(std::string_view title) override { m_inner->setTitle(title); }
  std::uint32_t lockState() const override { return m_inner->lockState(); }
  void showWindows(std::span<const display::TopLevel> windows, std::uintptr_t active) override {
    m_inner->showWindows(windows, active);
  }
  void setHitTest(display::HostHitTest test) override { m_inner->setHitTest(std::move(test)); }

 private:
  void settled() {
    if (m_observer == nullptr || m_observer->mainClosed()) return;
    POINT origin{0, 0};
    if (HWND active = GetActiveWindow()) ClientToScreen(active, &origin);
    WriteFile(m_dir / "state.json", demo_script::ReadState(*m_observer).dump() + "\n");
    WriteFile(m_dir / "origin.json", "[" + std::to_string(origin.x) + "," + std::to_string(origin.y) + "]\n");
    if (m_screen != nullptr) {
      const std::filesystem::path scratch = m_dir / "frame.png.part";
      if (platform::gdi::WritePng(*m_screen, scratch.string())) std::filesystem::rename(scratch, m_dir / "frame.png");
    }
    WriteFile(m_dir / "seq", std::to_string(++m_seq) + "\n");
  }

  std::unique_ptr<display::Display> m_inner;
  std::filesystem::path m_dir;
  const demo_script::Observer* m_observer = nullptr;
  const platform::gdi::Surface* m_screen = nullptr;
  long m_seq = 0;
};

}  // namespace

int main() {
  const char* dir = std::getenv("RECORD_PROBE_DIR");
  if (dir == nullptr || *dir == '\0') {
    std::fprintf(stderr, "record_probe: RECORD_PROBE_DIR names no folder\n");
    return 2;
  }
  auto lookOut = std::make_unique<LookOut>(display::OpenFromEnvironment(), dir);
  LookOut& look = *lookOut;
  display::SetCurrent(std::move(lookOut));
  demo_script::Observer observer;
  look.watch(observer);
  char commandLine[] = "";
  AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
  WriteFile(std::filesystem::path(dir) / "final.json", demo_script::ReadState(observer).dump() + "\n");
  return 0;
}
