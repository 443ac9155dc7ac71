// PNG output and input of surfaces through libpng's simplified API (8-bit RGB).
#include <png.h>

#include <cstring>

#include "platform/gdi/surface_dc.h"

namespace platform::gdi {

bool WritePng(const Surface& surface, const std::string& path) {
  // The loop below fills rgb from pixels.size(), while libpng reads width * height pixels from it,
  // so the two must agree. The cast makes the product a size_t rather than an int that could
  // overflow.
  if (surface.width <= 0 || surface.height <= 0 ||
      surface.pixels.size() != static_cast<std::size_t>(surface.width) * surface.height)
    return false;
  std::vector<png_byte> rgb(surface.pixels.size() * 3);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    std::uint32_t p = surface.pixels[i];
    // Red is in bits 16 to 23: 0x123456 is written as 0x12, 0x34, 0x56, and the top byte is
    // dropped.
    rgb[i * 3] = static_cast<png_byte>(p >> 16);
    rgb[i * 3 + 1] = static_cast<png_byte>(p >> 8);
    rgb[i * 3 + 2] = static_cast<png_byte>(p);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  // The zero row stride tells libpng that the rows are packed without padding.
  int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool ReadPng(const std::string& path, Surface& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Refuse absurd sizes instead of trying to allocate them.
  if (image.width == 0 || image.height == 0 ||
      static_cast<unsigned long long>(image.width) * image.height > (1ULL << 28)) {
    png_image_free(&image);
    return false;
  }
  // Must come after the header is read and before PNG_IMAGE_SIZE, which depends on the format. At
  // 3 bytes a pixel, the 2^28 limit above means at most 805,306,368 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // Transparent parts come out composited on black.
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Done only once decoding has succeeded, so a failed read leaves the caller's surface as it was.
  out.resize(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = (static_cast<std::uint32_t>(rgb[i * 3]) << 16) | (static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8) |
                    rgb[i * 3 + 2];
  return true;
}

}  // namespace platform::gdi
