/*
 * Runs one sample window whose state is a heap-allocated SampleState hung on the window's
 * GWLP_USERDATA slot. WM_CREATE fills the slot, the window procedure fetches the state from it for
 * later messages, and WM_DESTROY empties it and ends the message loop. Input handlers only change
 * the state and invalidate the window; the drawing is done in WM_PAINT from that state. The class
 * must be registered before the window is created, since creation looks it up by name.
 */
#include "platform/sample/sample_window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::sample {
namespace {

// Owned by the window: OnCreate releases it into the user data and OnDestroy deletes it.
struct SampleState {
  int clicks = 0;            // left-button presses, the second press of a double click excluded
  int doubleClicks = 0;      // WM_LBUTTONDBLCLK received
  std::string typed;         // printable characters received, as UTF-8
  std::string lastKey;       // the last key message, shown as a line
  std::FILE* log = nullptr;  // PLATFORM_SAMPLE_LOG, when set
};

// Null before WM_CREATE has been handled and again after WM_DESTROY, so callers must test it.
SampleState* StateOf(HWND hwnd) { return reinterpret_cast<SampleState*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// Doubles as the log's filter: a message without a name here is not logged.
const char* MessageName(UINT message) {
  switch (message) {
    case WM_CLOSE:
      return "WM_CLOSE";
    case WM_SETFOCUS:
      return "WM_SETFOCUS";
    case WM_KILLFOCUS:
      return "WM_KILLFOCUS";
    case WM_KEYDOWN:
      return "WM_KEYDOWN";
    case WM_KEYUP:
      return "WM_KEYUP";
    case WM_CHAR:
      return "WM_CHAR";
    case WM_SYSKEYDOWN:
      return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP:
      return "WM_SYSKEYUP";
    case WM_SYSCHAR:
      return "WM_SYSCHAR";
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
      return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK:
      return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN:
      return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP:
      return "WM_RBUTTONUP";
    case WM_MOUSEWHEEL:
      return "WM_MOUSEWHEEL";
    default:
      return nullptr;
  }
}

// Splits the code point into six-bit groups behind a lead byte. U+20AC takes the three-byte branch
// and gives E2 82 AC; a value of 0x110000 or more appends nothing.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void Log(SampleState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  if (state.log == nullptr || MessageName(message) == nullptr) return;
  std::fprintf(state.log, "%s\n", DescribeMessage(message, wParam, lParam).c_str());
  // Flushed after each line, so another process can read the log while the window is still open.
  std::fflush(state.log);
}

LRESULT OnCreate(HWND hwnd) {
  auto state = std::make_unique<SampleState>();
  // An unset or empty variable, or a file that cannot be opened, leaves log null, which turns
  // logging off without failing the creation.
  if (const char* path = std::getenv("PLATFORM_SAMPLE_LOG"); path && *path) state->log = std::fopen(path, "w");
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
  return 0;
}

void OnDestroy(HWND hwnd) {
  SampleState* state = StateOf(hwnd);
  // The slot is cleared before the delete, so that messages arriving after WM_DESTROY find null
  // and go to DefWindowProc instead of to freed memory.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
  if (state && state->log) std::fclose(state->log);
  delete state;
  PostQuitMessage(0);
}

void OnPaint(HWND hwnd, const SampleState& state) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading + 2;
  const std::string lines[] = {
      "Platform sample: click, double-click and type.",
      "Clicks: " + std::to_string(state.clicks) + "   Double clicks: " + std::to_string(state.doubleClicks),
      "Typed: " + state.typed,
      "Last key: " + state.lastKey,
  };
  RECT client;
  GetClientRect(hwnd, &client);
  int y = 8;
  for (const std::string& line : lines) {
    RECT r{8, y, client.right - 8, y + lineHeight};
    // DT_NOPREFIX shows a typed '&' as it is instead of taking it for a mnemonic mark.
    DrawText(hdc, line.c_str(), static_cast<int>(line.size()), &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    y += lineHeight;
  }
  // The old font goes back in before EndPaint gives up the context.
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

void OnChar(HWND hwnd, SampleState& state, WPARAM ch) {
  if (ch == VK_BACK) {
    // Remove the last character, continuation bytes and all.
    while (!state.typed.empty() && (static_cast<unsigned char>(state.typed.back()) & 0xC0) == 0x80)
      state.typed.pop_back();
    // The loop has stopped at a lead or ASCII byte, which goes here: for C3 A9 the loop takes A9
    // and this line C3.
    if (!state.typed.empty()) state.typed.pop_back();
  } else if (ch >= 0x20 && ch != 0x7F) {
    AppendUtf8(state.typed, static_cast<unsigned>(ch));
  } else {
    return;
  }
  // Reached only by a backspace or an accepted character; other control characters returned above
  // without a repaint.
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnKey(HWND hwnd, SampleState& state, UINT message, WPARAM vk) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s 0x%02X", message == WM_SYSKEYDOWN ? "system key" : "key",
                static_cast<unsigned>(vk));
  state.lastKey = buf;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Key presses break out to DefWindowProc after being noted, so the system's own handling of them,
// such as Alt+F4, still happens. A double click arrives as a down and then a WM_LBUTTONDBLCLK,
// adding one to each counter.
LRESULT CALLBACK SampleWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(hwnd);
  SampleState* state = StateOf(hwnd);
  if (state == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  Log(*state, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy(hwnd);
      return 0;
    case WM_PAINT:
      OnPaint(hwnd, *state);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKey(hwnd, *state, message, wParam);
      break;
    case WM_CHAR:
      OnChar(hwnd, *state, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      ++state->clicks;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDBLCLK:
      ++state->doubleClicks;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::string DescribeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const char* name = MessageName(message);
  char buf[96];
  // The cast to DWORD drops the upper half of a 64-bit lParam, so a sign-extended value still
  // prints as eight digits.
  std::snprintf(buf, sizeof buf, "%s 0x%02lX 0x%08lX", name ? name : "WM_?", static_cast<unsigned long>(wParam),
                static_cast<unsigned long>(static_cast<DWORD>(lParam)));
  return buf;
}

bool RegisterSampleClass(HINSTANCE instance) {
  WNDCLASS wc{};
  // Without CS_DBLCLKS the window would get a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SampleWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kSampleClass;
  WNDCLASS existing;
  // A class that is already registered counts as success, so a second call does not fail on the
  // duplicate name.
  return GetClassInfo(instance, kSampleClass, &existing) || RegisterClass(&wc) != 0;
}

HWND CreateSampleWindow(HINSTANCE instance) {
  HWND hwnd = CreateWindowEx(0, kSampleClass, kSampleTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, kSampleX, kSampleY,
                             kSampleWidth, kSampleHeight, nullptr, nullptr, instance, nullptr);
  if (hwnd) {
    ShowWindow(hwnd, SW_SHOW);
    // Paints at once rather than when the message loop first runs idle.
    UpdateWindow(hwnd);
  }
  return hwnd;
}

}  // namespace platform::sample
