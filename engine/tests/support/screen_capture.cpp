/*
 * Loads a whole BMP file into memory, checks its header and length, then converts the rows to RGB
 * pixels, top row first. Width and height can change even when read fails, so they count only
 * after true.
 */
#include "engine/tests/support/screen_capture.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

bool ScreenCapture::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string d = all.str();
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  auto u32 = [&d](size_t at) {
    uint32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
  };
  const uint32_t offset = u32(10);
  width = static_cast<int32_t>(u32(18));
  const int32_t h = static_cast<int32_t>(u32(22));
  uint16_t bpp;
  std::memcpy(&bpp, d.data() + 28, 2);
  if (width <= 0 || h == 0 || (bpp != 24 && bpp != 32)) return false;
  height = h < 0 ? -h : h;
  const int bytes = bpp / 8;
  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes, stored as 12.
  const size_t stride = (static_cast<size_t>(width) * bytes + 3) & ~static_cast<size_t>(3);
  if (offset + stride * height > d.size()) return false;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; y++) {
    // A positive height means bottom-up rows: with height 4, y 0 reads row 3.
    const int row = h > 0 ? height - 1 - y : y;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(d.data()) + offset + stride * row;
    for (int x = 0; x < width; x++)
      pixels[static_cast<size_t>(y) * width + x] = Rgb{p[x * bytes + 2], p[x * bytes + 1], p[x * bytes]};
  }
  return true;
}
