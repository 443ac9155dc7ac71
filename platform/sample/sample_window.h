// The platform's own sample: one top-level captioned window that counts clicks and double
// clicks and echoes typed characters, drawn in WM_PAINT. With PLATFORM_SAMPLE_LOG naming a
// file, every input message the window receives is appended to it, one line each.
#pragma once

#include "platform/api.h"

namespace platform::sample {

inline constexpr const char* kSampleClass = "PlatformSample";
inline constexpr const char* kSampleTitle = "Platform Sample";
// Where the window stands on the screen and its size.
inline constexpr int kSampleX = 20;
inline constexpr int kSampleY = 20;
inline constexpr int kSampleWidth = 360;
inline constexpr int kSampleHeight = 160;

// Registers the window class (once per process); false when registration fails.
bool RegisterSampleClass(HINSTANCE instance);
// Creates and shows the window.
HWND CreateSampleWindow(HINSTANCE instance);
// One message as the log writes it, for example "WM_CHAR 0x61 0x001E0001".
std::string DescribeMessage(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::sample
