/*
 * Pins the colour helpers to one packed layout: an int with red in the low byte, green in the
 * second and blue in the third, so 0x0080FF is red 255, green 128, blue 0. Hex text runs the other
 * way, red first, which is why "ff8000" pairs with 0x0080FF. The random test depends on state
 * shared by the rand15 draws, so it seeds before each set of three.
 */
#include "core/colours.h"

#include <gtest/gtest.h>

#include "core/random.h"

TEST(ColoursPacking, ShortsFloatsAndSplit) {
  EXPECT_EQ(rgbFromShorts(255, 128, 0), 0x0080FF);
  EXPECT_EQ(rgbFromFloats(1.0f, 0.5f, 0.0f), 0x007FFF);  // 0.5 * 255 truncates to 127
  EXPECT_EQ(rgbFromFloats(0.0f, 0.0f, 1.0f), 0xFF0000);
  int16_t r, g, b;
  splitRGB(0x0080FF, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  unsigned char rb, gb, bb;
  splitRGBBytes(0x123456, rb, gb, bb);
  EXPECT_EQ(rb, 0x56);
  EXPECT_EQ(gb, 0x34);
  EXPECT_EQ(bb, 0x12);
  float rf, gf, bf;
  convToRGB(0x0080FF, rf, gf, bf);
  EXPECT_FLOAT_EQ(rf, 1.0f);
  EXPECT_NEAR(gf, 0.50196f, 1e-5);
  EXPECT_FLOAT_EQ(bf, 0.0f);
  Coord3D p;
  convToRGBPoint(0xFF0000, p);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 1.0f);
}

TEST(ColoursText, HexAndDecimalFormsGiveOneValue) {
  struct Case {
    const char* in;
    int out;
  };
  // Text without a comma is read as hex pairs in red, green, blue order: "10203" gives 10, 20 and
  // 3 padded to 30, packed as 0x302010.
  const Case cases[] = {
      {"255,128,0", 0x0080FF},
      {"#ff8000", 0x0080FF},
      {"FF8000", 0x0080FF},
      {"0, 0, 255", 0xFF0000},
      {"#000000", 0},
      {"10203", 0x302010},  // short: missing digit counts 0
      {"", 0},
      // Decimal components beyond 255 wrap around 32 bits (their sum overflowed an int).
      {"1,1,2552000", -255852287},
  };
  for (const auto& c : cases) EXPECT_EQ(convTextToRGB(c.in), c.out) << c.in;
  EXPECT_EQ(convTextToRGB(nullptr), 0);
  EXPECT_STREQ(colorToHexText(0x0080FF), "ff8000");
  EXPECT_STREQ(colorToHexText(0x0A0B0C), "0c0b0a");
  char r[3], g[3], b[3];
  convToHexRGB(0x0080FF, r, g, b);
  EXPECT_STREQ(r, "ff");
  EXPECT_STREQ(g, "80");
  EXPECT_STREQ(b, "00");
  // 0x123456 turns into "563412", which has decimal digits alone and must still be read back as
  // hex.
  for (int colour : {0x000000, 0xFFFFFF, 0x0080FF, 0x123456})
    EXPECT_EQ(convTextToRGB(colorToHexText(colour)), colour);
}

TEST(ColoursShade, DarkensAndBrightensWithClamping) {
  struct Case {
    int colour;
    float amount;
    int out;
  };
  // The amount is scaled by 127 and truncated, 0.5 giving 63; a positive amount darkens and a
  // negative one brightens.
  const Case cases[] = {
      {0x808080, 0.5f, 0x414141},   // 128 - 63 = 65
      {0x101010, 1.0f, 0x000000},   // 16 - 127 clamps to 0
      {0x808080, -0.5f, 0xBFBFBF},  // 128 + 63
      {0xF0F0F0, -1.0f, 0xFFFFFF},  // clamps to 255
      {0x0080FF, 0.0f, 0x0080FF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shadeColor(c.colour, c.amount), c.out) << std::hex << c.colour << " " << c.amount;
}

TEST(ColoursContrast, TextColourAndDarkness) {
  EXPECT_EQ(contrastColor(0xFFFFFF), 0x000000);
  EXPECT_EQ(contrastColor(0x000000), 0xFFFFFF);
  EXPECT_EQ(contrastColor(0x00FFFF), 0x000000);  // yellow is light
  EXPECT_EQ(contrastColor(0xFF0000), 0xFFFFFF);  // blue is dark
  EXPECT_TRUE(isDarkColor(0x000080));
  EXPECT_FALSE(isDarkColor(0xFFFFFF));
  EXPECT_FALSE(isDarkColor(0x00FF00));  // green weighs 0.587
  EXPECT_TRUE(isDarkRGB(0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(isDarkRGB(1.0f, 1.0f, 0.0f));
}

TEST(ColoursRandom, LowBytesOfThreeDraws) {
  srand15(42);
  // Each declarator is evaluated in full before the next, so the draws reach red, green and blue
  // in that order; inside one expression the order would be unspecified.
  int r = rand15() & 0xFF, g = rand15() & 0xFF, b = rand15() & 0xFF;
  srand15(42);
  EXPECT_EQ(randomColor(), r + g * 256 + b * 65536);
  EXPECT_EQ(randomColor() & ~0xFFFFFF, 0);
}
