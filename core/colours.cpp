/*
 * Packs, unpacks, parses and judges colours held in one int, with red in the low byte. Reading
 * goes through the byte masks red, green and blue, so bits above the low 24 do not affect a
 * component. Packing adds the components with weights 1, 256 and 65536, which matches the masks as
 * long as each component lies in 0..255.
 */
#include "core/colours.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/random.h"
#include "core/strings.h"
#include "core/temp_strings.h"

namespace {
int red(int colour) { return colour & 0xFF; }
int green(int colour) { return (colour >> 8) & 0xFF; }
int blue(int colour) { return (colour >> 16) & 0xFF; }

int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
}  // namespace

// The sum does not mask its parts, so a component outside 0..255 spills into its neighbour: r =
// 256 with g = 0 reads back as red 0, green 1.
int rgbFromShorts(int16_t r, int16_t g, int b) { return r + g * 256 + b * 65536; }

int rgbFromFloats(float r, float g, float b) {
  return rgbFromShorts(static_cast<int16_t>(static_cast<int>(r * 255)),
                       static_cast<int16_t>(static_cast<int>(g * 255)), static_cast<int>(b * 255));
}

void splitRGB(int colour, int16_t& r, int16_t& g, int16_t& b) {
  r = static_cast<int16_t>(red(colour));
  g = static_cast<int16_t>(green(colour));
  b = static_cast<int16_t>(blue(colour));
}

void splitRGBBytes(int colour, unsigned char& r, unsigned char& g, unsigned char& b) {
  r = static_cast<unsigned char>(red(colour));
  g = static_cast<unsigned char>(green(colour));
  b = static_cast<unsigned char>(blue(colour));
}

void convToRGB(int colour, float& r, float& g, float& b) {
  r = red(colour) / 255.0f;
  g = green(colour) / 255.0f;
  b = blue(colour) / 255.0f;
}

void convToRGBPoint(int colour, Coord3D& out) { convToRGB(colour, out.x, out.y, out.z); }

// Two digits and the terminator fill the three bytes exactly; the masked components cannot need a
// third digit.
void convToHexRGB(int colour, char r[3], char g[3], char b[3]) {
  snprintf(r, 3, "%02x", red(colour));
  snprintf(g, 3, "%02x", green(colour));
  snprintf(b, 3, "%02x", blue(colour));
}

char* colorToHexText(int colour) {
  char r[3], g[3], b[3];
  convToHexRGB(colour, r, g, b);
  char* text = strGetNew(8);
  snprintf(text, 9, "%s%s%s", r, g, b);
  return text;
}

int convTextToRGB(const char* text) {
  if (!text) return 0;
  // A comma anywhere selects the decimal form; without one the text is read as hexadecimal.
  if (std::strchr(text, ',')) {
    int r = std::atoi(strGetField(text, 1, ','));
    int g = std::atoi(strGetField(text, 2, ','));
    int b = std::atoi(strGetField(text, 3, ','));
    // Unsigned: components beyond 255 wrap instead of overflowing.
    return static_cast<int>(static_cast<unsigned>(r) + static_cast<unsigned>(g) * 256u +
                            static_cast<unsigned>(b) * 65536u);
  }
  if (*text == '#') ++text;
  int digits[6] = {0, 0, 0, 0, 0, 0};
  // Stopping at the terminator leaves the remaining digits 0, so "ff80" gives red 255, green 128,
  // blue 0.
  for (int i = 0; i < 6 && text[i]; ++i) digits[i] = hexDigitValue(text[i]);
  int r = digits[0] * 16 + digits[1];
  int g = digits[2] * 16 + digits[3];
  int b = digits[4] * 16 + digits[5];
  return r + g * 256 + b * 65536;
}

int shadeColor(int colour, float amount) {
  // With amount 0.5, k is 63 (63.5 truncated), so 0x0080FF goes from red 255, green 128, blue 0 to
  // 192, 65, 0. The clamp keeps blue from borrowing from green in the sum.
  int k = static_cast<int16_t>(static_cast<int>(amount * 127));
  return clampByte(red(colour) - k) + clampByte(green(colour) - k) * 256 +
         clampByte(blue(colour) - k) * 65536;
}

int contrastColor(int colour) {
  // The weights add up to 1, so the result runs from 0 to 1; 0x0080FF gives about 0.594 and
  // therefore black.
  double luminance = (0.299 * red(colour) + 0.587 * green(colour) + 0.114 * blue(colour)) / 255;
  return luminance > 0.5 ? 0x000000 : 0xFFFFFF;
}

bool isDarkColor(int colour) {
  double v =
      (red(colour) / 255.0 * 299 + green(colour) / 255.0 * 587 + blue(colour) / 255.0 * 114) / 1000;
  return v < 0.5;
}

bool isDarkRGB(float r, float g, float b) { return (r * 299 + g * 587 + b * 114) / 1000 < 0.5; }

int randomColor() {
  // Separate statements fix the order of the draws; inside a single expression the language would
  // leave it open.
  int r = rand15() & 0xFF;
  int g = rand15() & 0xFF;
  int b = rand15() & 0xFF;
  return r + g * 256 + b * 65536;
}
