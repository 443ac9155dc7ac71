// png_compare EXPECTED ACTUAL: exit 0 when the two PNG files hold the same pixels; else
// prints the sizes or the number of differing pixels and the first of them, and exits 1.
#include <cstdio>

#include "platform/gdi/surface_dc.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_compare EXPECTED ACTUAL\n");
    return 2;
  }
  platform::gdi::Surface expected;
  platform::gdi::Surface actual;
  if (!platform::gdi::ReadPng(argv[1], expected)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  if (!platform::gdi::ReadPng(argv[2], actual)) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  if (expected.width != actual.width || expected.height != actual.height) {
    std::fprintf(stderr, "size %dx%d, expected %dx%d\n", actual.width, actual.height, expected.width, expected.height);
    return 1;
  }
  long differing = 0;
  int firstX = -1;
  int firstY = -1;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (expected.at(x, y) == actual.at(x, y)) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return 0;
  std::fprintf(stderr, "%ld pixels differ; the first at (%d,%d): %06x, expected %06x\n", differing, firstX, firstY,
               actual.at(firstX, firstY), expected.at(firstX, firstY));
  return 1;
}
