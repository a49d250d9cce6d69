// A screen capture as rundesk_shot writes it: a BMP file of 24 or 32 bits per pixel, rows
// bottom-up or top-down, read into pixels top row first.
#pragma once

#include <string>
#include <vector>

struct Rgb {
  int r, g, b;
};

struct ScreenCapture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;   // top row first

  // false when the file is missing, no BMP of those depths, or cut short.
  bool read(const std::string& path);
  // The pixel at (x, y) from the top left; {-1, -1, -1} outside.
  Rgb at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Rgb{-1, -1, -1};
    return pixels[static_cast<size_t>(y) * width + x];
  }
  // Pixels of the rectangle (top left, exclusive end) that pass the test.
  template <class F>
  int count(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
};
