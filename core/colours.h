// Colours packed as 32-bit integers 0x00BBGGRR (red in the low byte), with components 0..255
// as integers or 0..1 as floats (component / 255); their text forms ("255,128,0", "#ff8000",
// "ff8000"), shading and contrast. randomColor draws from rand15 (core/random.h).
#pragma once

#include <cstdint>

#include "core/wcoord.h"

// r + g * 256 + b * 65536.
int rgbFromShorts(int16_t r, int16_t g, int b);
// The same from float components, each (int)(c * 255) (truncated).
int rgbFromFloats(float r, float g, float b);
// The three low bytes.
void splitRGB(int colour, int16_t& r, int16_t& g, int16_t& b);
void splitRGBBytes(int colour, unsigned char& r, unsigned char& g, unsigned char& b);
// Components / 255.
void convToRGB(int colour, float& r, float& g, float& b);
void convToRGBPoint(int colour, Coord3D& out);
// Each component as two lower-case hexadecimal digits and a terminator.
void convToHexRGB(int colour, char r[3], char g[3], char b[3]);
// Temporary string "rrggbb" in lower case (0x0080FF gives "ff8000").
char* colorToHexText(int colour);
// "r,g,b" in decimal, or "rrggbb" in hexadecimal (either case, one '#' before it skipped);
// 0 for null. Digits missing from a short hexadecimal text count as 0.
int convTextToRGB(const char* text);
// Each component minus (int16)(amount * 127), clamped to 0..255: a positive amount darkens,
// a negative one brightens.
int shadeColor(int colour, float amount);
// Black for a light background (luminance above 0.5), else white: the colour for text on it.
int contrastColor(int colour);
bool isDarkColor(int colour);
bool isDarkRGB(float r, float g, float b);
// Three rand15 draws: the low bytes of the first, second and third give red, green and blue.
int randomColor();
