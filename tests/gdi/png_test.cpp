/*
 * Checks that a surface written as PNG reads back identical, and that unusable surfaces, paths and
 * file contents make the calls return false.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gdi/surface_dc.h"

using platform::gdi::Surface;

namespace {

// A file of this process alone: other test programs may run at the same time.
std::string Scratch(const char* name) {
  return testing::TempDir() + "gdi_png_" + name + "_" + std::to_string(getpid()) + ".png";
}

}  // namespace

TEST(GdiPng, RoundTripKeepsEveryPixel) {
  Surface original(7, 5);
  // Pixel i gets the channel bytes 3i, 5i and 7i; the last, i = 34, is 0x66AAEE. No byte
  // overflows, so every pixel differs and a swapped channel or row would show.
  for (std::size_t i = 0; i < original.pixels.size(); ++i)
    original.pixels[i] = static_cast<std::uint32_t>(i * 0x030507) & 0xFFFFFF;
  std::string path = Scratch("round_trip");
  ASSERT_TRUE(platform::gdi::WritePng(original, path));
  Surface read;
  ASSERT_TRUE(platform::gdi::ReadPng(path, read));
  EXPECT_EQ(read.width, 7);
  EXPECT_EQ(read.height, 5);
  EXPECT_EQ(read.pixels, original.pixels);
  std::remove(path.c_str());
}

TEST(GdiPng, FailuresAreReported) {
  Surface empty;
  EXPECT_FALSE(platform::gdi::WritePng(empty, Scratch("empty")));
  EXPECT_FALSE(platform::gdi::WritePng(Surface(2, 2), "/nonexistent-dir/x.png"));
  Surface out;
  EXPECT_FALSE(platform::gdi::ReadPng("/nonexistent-dir/x.png", out));
  std::string junk = Scratch("junk");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ReadPng opens the file.
  std::ofstream(junk) << "not a png at all";
  EXPECT_FALSE(platform::gdi::ReadPng(junk, out));
  std::remove(junk.c_str());
}
