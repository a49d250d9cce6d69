// TGA decoding, header size probes and SDL_image textures, on hand-made fixture pictures.
#include "draw/pictures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "draw/tests/support/offscreen_gl.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds the 18-byte TGA header. Sizes are stored low byte first, so 4000 becomes 0xA0, 0x0F. Type
// 2 is uncompressed true colour, 10 its run-length form and 1 colour-mapped; descriptor bit 0x20
// says that the top row comes first. Bytes not set stay zero, so there is no identification field.
Bytes tgaHeader(int type, int w, int h, int bits, int descriptor) {
  Bytes b(18, 0);
  b[2] = static_cast<unsigned char>(type);
  b[12] = w & 0xff;
  b[13] = (w >> 8) & 0xff;
  b[14] = h & 0xff;
  b[15] = (h >> 8) & 0xff;
  b[16] = static_cast<unsigned char>(bits);
  b[17] = static_cast<unsigned char>(descriptor);
  return b;
}

// The first argument is taken by value, so the bytes are added to a copy and the caller's vector
// is unchanged.
Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Level 0 of a 2D texture as RGBA bytes; the texture must be w x h.
Bytes textureBytes(unsigned int texture, int w, int h) {
  // The texture stays bound when the function returns, as it does after minFilter.
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint tw = 0, th = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
  EXPECT_EQ(tw, w);
  EXPECT_EQ(th, h);
  Bytes out(size_t(tw) * size_t(th) * 4);
  // On a size mismatch the zero bytes go back unread. The size checks above have already failed
  // the test, without stopping it.
  if (tw != w || th != h) return out;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

GLint minFilter(unsigned int texture) {
  GLint v = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
  return v;
}

std::string writeTemp(const char* name, const Bytes& bytes) {
  std::string path = testTempDir() + name;
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // flushed and closed before its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
  return path;
}

}  // namespace

TEST(PicturesTga, DecodesTheSupportedLayouts) {
  struct Case {
    const char* what;
    Bytes file;
    int bpp;
    Bytes pixels;  // expected, rows bottom-up, RGB(A)
  };
  // TGA stores pixels as B, G, R(, A) and the decoder delivers R, G, B(, A) with the bottom row
  // first. In a packet's first byte the high bit marks a run and the low seven bits hold the count
  // less one: 0x83 repeats one pixel four times, 0x01 copies two, and 0xff asks for 128 and is
  // held to the one pixel the image has.
  const Case cases[] = {
      {"uncompressed rows stay, B and R exchanged",
       cat(tgaHeader(2, 2, 2, 24, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 3,
       {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
      {"top-first rows are exchanged",
       cat(tgaHeader(2, 2, 2, 24, 0x20), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 3,
       {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
      {"32-bit keeps alpha", cat(tgaHeader(2, 1, 1, 32, 0), {10, 20, 30, 40}), 4, {30, 20, 10, 40}},
      {"run packet 0x83 fills four pixels", cat(tgaHeader(10, 2, 2, 24, 0), {0x83, 1, 2, 3}), 3,
       {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}},
      {"raw packet 0x01 copies two pixels",
       cat(tgaHeader(10, 2, 1, 24, 0), {0x01, 1, 2, 3, 4, 5, 6}), 3, {3, 2, 1, 6, 5, 4}},
      {"a run longer than the image stops at its end",
       cat(tgaHeader(10, 1, 1, 32, 0), {0xff, 1, 2, 3, 4}), 4, {3, 2, 1, 4}},
      {"a stream cut short leaves the rest zero",
       cat(tgaHeader(10, 2, 1, 24, 0), {0x01, 1, 2, 3, 4}), 3, {3, 2, 1, 0, 0, 0}},
      {"a run without its pixel leaves zeros", cat(tgaHeader(10, 1, 1, 24, 0), {0x80, 1}), 3,
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TgaPicture p;
    ASSERT_EQ(p.decode(c.file.data(), c.file.size()), TGA_OK) << c.what;
    EXPECT_EQ(p.loaded, 1) << c.what;
    EXPECT_EQ(p.bpp, c.bpp) << c.what;
    // bpp counts bytes a pixel, 3 or 4, not bits. The first factor is widened so that the product
    // is computed as size_t.
    Bytes got(p.data, p.data + size_t(p.width) * p.height * p.bpp);
    EXPECT_EQ(got, c.pixels) << c.what;
  }
}

TEST(PicturesTga, RefusesBadPicturesWithoutReadingPastThem) {
  struct Case {
    const char* what;
    Bytes file;
    int code;
  };
  // The two pictures too large to hold are short of pixel data as well, yet they report
  // TGA_NO_MEMORY: the size limit is checked before the data. Within the limit, an RLE picture
  // must have enough packets to cover its size, and here 2 x 128 = 256 pixels fall far short of 16
  // million.
  const Case cases[] = {
      {"colour-mapped type 1", cat(tgaHeader(1, 2, 2, 8, 0), {0, 0, 0, 0}), TGA_UNSUPPORTED},
      {"16-bit true colour", cat(tgaHeader(2, 1, 1, 16, 0), {0, 0}), TGA_UNSUPPORTED},
      {"header cut short", Bytes{0, 0, 2, 0, 0}, TGA_UNSUPPORTED},
      {"uncompressed pixels cut short", cat(tgaHeader(2, 2, 2, 24, 0), {1, 2, 3, 4, 5}),
       TGA_UNSUPPORTED},
      {"identification field past the end", [] {
         Bytes b = tgaHeader(2, 1, 1, 24, 0);
         // A field of 200 bytes would put the pixels at offset 18 + 200 = 218, but the whole file
         // has 21 bytes.
         b[0] = 200;
         return cat(b, {1, 2, 3});
       }(), TGA_UNSUPPORTED},
      {"empty picture", tgaHeader(2, 0, 5, 24, 0), TGA_UNSUPPORTED},
      {"65535 x 65535 x 4 bytes (wraps 32 bits)", cat(tgaHeader(2, 65535, 65535, 32, 0), {1, 2, 3, 4}),
       TGA_NO_MEMORY},
      {"RLE too large to hold", cat(tgaHeader(10, 65535, 40000, 24, 0), {0xff, 1, 2, 3}),
       TGA_NO_MEMORY},
      // Two packets give at most 256 pixels: 4000 x 4000 was allocated (48 MB) from 8 bytes.
      {"RLE packets cut short of the size", cat(tgaHeader(10, 4000, 4000, 24, 0),
                                               {0xff, 1, 2, 3, 0xff, 4, 5, 6}),
       TGA_UNSUPPORTED},
  };
  for (const Case& c : cases) {
    TgaPicture p;
    // GoogleTest allows one capture of a stream at a time, so each must be fetched before the next
    // case starts its own.
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.decode(c.file.data(), c.file.size()), c.code) << c.what;
    std::string diag = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.loaded, 0) << c.what;
    EXPECT_EQ(p.data, nullptr) << c.what;
    // The description takes part in the test: a case whose text contains "short" must also print a
    // diagnostic. Rewording one can drop that check or add it.
    if (c.code == TGA_NO_MEMORY || std::string(c.what).find("short") != std::string::npos) {
      EXPECT_NE(diag.find("TGA"), std::string::npos) << c.what << ": no diagnostic";
    }
  }
}

TEST(PicturesTga, LoadsFilesAndReportsCodes) {
  TgaPicture p;
  EXPECT_EQ(p.load(testData("missing.tga").c_str()), TGA_CANNOT_OPEN);
  ASSERT_EQ(p.load(testData("rle_2x2.tga").c_str()), TGA_OK);  // skips a 3-byte id field
  const Bytes rle = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  EXPECT_EQ(Bytes(p.data, p.data + 12), rle);
  EXPECT_EQ(p.load(testData("colour_mapped.tga").c_str()), TGA_UNSUPPORTED);
  // A failed load does not leave the earlier picture in place, although the same object had loaded
  // one successfully just before.
  EXPECT_EQ(p.loaded, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(p.load(testData("truncated.tga").c_str()), TGA_UNSUPPORTED);
  EXPECT_EQ(p.load(testData("oversized.tga").c_str()), TGA_NO_MEMORY);
  testing::internal::GetCapturedStderr();

  // Loading through the constructor, copying, and unloading.
  int code = -1;
  // A constructor cannot return the result code, so it is passed back through the pointer.
  TgaPicture top(testData("top_first_2x2.tga").c_str(), &code);
  EXPECT_EQ(code, TGA_OK);
  TgaPicture copy(top);
  ASSERT_EQ(copy.loaded, 1);
  EXPECT_NE(copy.data, top.data) << "a copy owns its own pixels";
  EXPECT_EQ(Bytes(copy.data, copy.data + 16), Bytes(top.data, top.data + 16));
  // Unloading clears the size of this object alone. The copy made before keeps its size and its
  // own pixels.
  top.unload();
  EXPECT_EQ(top.width, 0);
  EXPECT_EQ(copy.width, 2);
}

TEST(PicturesTga, ReadHeaderGivesTheSizeOnly) {
  TgaPicture p;
  EXPECT_EQ(p.readHeader(testData("missing.tga").c_str()), TGA_CANNOT_OPEN);
  testing::internal::CaptureStderr();
  EXPECT_EQ(p.readHeader(testData("header_only.tga").c_str()), TGA_UNSUPPORTED);
  testing::internal::GetCapturedStderr();
  // The same file is refused by load with TGA_NO_MEMORY. Reading the header alone allocates no
  // pixels, so even the largest size is accepted, and loaded stays 0.
  ASSERT_EQ(p.readHeader(testData("oversized.tga").c_str()), TGA_OK);
  EXPECT_EQ(p.width, 65535);
  EXPECT_EQ(p.height, 65535);
  EXPECT_EQ(p.bpp, 4);
  EXPECT_EQ(p.loaded, 0);
}

TEST(PicturesTga, MissingFileLeavesTheTextureOut) {
  TgaPicture p;
  unsigned int t = 77;
  EXPECT_EQ(p.loadTexture(testData("missing.tga").c_str(), &t, 0), TGA_CANNOT_OPEN);
  // When the file cannot be opened the texture variable keeps its old value. PngPicture::load
  // differs: it sets the variable to 0 on failure.
  EXPECT_EQ(t, 77u);
}

TEST(PicturesTga, UploadsBottomRowFirstWithTheFilterCode) {
  REQUIRE_OFFSCREEN_GL();
  // The code passed by the caller selects the minification filter: 0 and 1 use a single image,
  // while 2 and 3 need mipmaps.
  const struct {
    int code;
    GLint min;
  } filters[] = {{0, GL_NEAREST}, {1, GL_LINEAR}, {2, GL_LINEAR_MIPMAP_NEAREST},
                 {3, GL_LINEAR_MIPMAP_LINEAR}};
  for (const auto& f : filters) {
    TgaPicture p;
    unsigned int t = 0;
    ASSERT_EQ(p.loadTexture(testData("top_first_2x2.tga").c_str(), &t, f.code), TGA_OK);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(minFilter(t), f.min) << "filter code " << f.code;
    // The file holds the top row (red, green) first; the texture's first row is the bottom one.
    const Bytes expected = {0, 0, 255, 128, 255, 255, 255, 0, 255, 0, 0, 255, 0, 255, 0, 255};
    EXPECT_EQ(textureBytes(t, 2, 2), expected);
    glDeleteTextures(1, &t);
  }
  TgaPicture empty;
  // Zero is not a valid texture name, so callers can use it as the sign that nothing was made.
  EXPECT_EQ(empty.makeTexture(0), 0u) << "no texture without pixels";
}

TEST(PicturesTga, UploadsIntoExistingTextures) {
  REQUIRE_OFFSCREEN_GL();
  const Bytes red = cat(tgaHeader(2, 1, 2, 32, 0), {0, 0, 255, 255, 0, 0, 255, 255});
  // The alpha of 9 is a marker: when it is read back, both the colour and the alpha are known to
  // come from this picture.
  const Bytes blue = cat(tgaHeader(2, 1, 2, 32, 0), {255, 0, 0, 9, 255, 0, 0, 9});
  GLuint t = 0;
  glGenTextures(1, &t);
  TgaPicture p;
  // Decodes and uploads into a texture name that the caller already owns; no new name is made.
  ASSERT_EQ(p.decodeInto(red.data(), red.size(), t, 1), TGA_OK);
  EXPECT_EQ(minFilter(t), GL_LINEAR);
  EXPECT_EQ(textureBytes(t, 1, 2), (Bytes{255, 0, 0, 255, 255, 0, 0, 255}));
  TgaPicture q;
  ASSERT_EQ(q.decode(blue.data(), blue.size()), TGA_OK);
  // Replaces the pixels of a texture that already has this picture's size, 1 x 2.
  q.updateTexture(t);
  EXPECT_EQ(textureBytes(t, 1, 2), (Bytes{0, 0, 255, 9, 0, 0, 255, 9}));
  // p still holds its decoded red pixels after the first upload, so it can restore them without
  // the file.
  p.reupload(t);
  EXPECT_EQ(textureBytes(t, 1, 2), (Bytes{255, 0, 0, 255, 255, 0, 0, 255}));
  EXPECT_EQ(minFilter(t), GL_LINEAR) << "reupload keeps the filters";
  EXPECT_EQ(p.loadInto(testData("missing.tga").c_str(), t, 0), TGA_CANNOT_OPEN);
  // Loading into an existing texture may change its size, here from 1 x 2 to 2 x 2. The file has
  // no alpha, so the texture reads back as opaque.
  ASSERT_EQ(p.loadInto(testData("rle_2x2.tga").c_str(), t, 0), TGA_OK);
  EXPECT_EQ(textureBytes(t, 2, 2),
            (Bytes{255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}));
  unsigned int made = 0;
  ASSERT_EQ(q.loadTextureFromMemory(blue.data(), blue.size(), &made, 0), TGA_OK);
  EXPECT_NE(made, 0u);
  // Unlike decodeInto, this call makes a texture of its own and leaves t alone, so both names must
  // be deleted.
  EXPECT_NE(made, t);
  glDeleteTextures(1, &made);
  glDeleteTextures(1, &t);
}

TEST(PicturesProbe, ReadsSizesFromHeaders) {
  // The size in a GIF header follows the six signature bytes, low byte first: 7, 0 is a width of 7
  // and 9, 0 a height of 9.
  const Bytes gif87 = {'G', 'I', 'F', '8', '7', 'a', 7, 0, 9, 0, 0, 0, 0, 0, 0, 0,
                       0,   0,   0,   0,   0,   0,   0, 0};
  const std::string gif87Path = writeTemp("gif87.gif", gif87);
  // This file has the correct PNG signature and nothing after it, so the probe must notice the
  // missing size rather than accept the signature alone.
  const std::string shortPng = writeTemp("short.png", Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10});
  struct Case {
    const char* file;
    char kind;
    int ok, w, h;
  };
  const Case cases[] = {
      {"alpha_2x2.png", 'p', 1, 2, 2},
      {"not_a_picture.png", 'p', 0, -1, -1},
      {"palette_3x2.gif", 'g', 1, 3, 2},
      {"colour_16x8.jpg", 'j', 1, 16, 8},
      {"progressive_640x480.jpg", 'j', 1, 640, 480},  // SOF2 after a comment and fill bytes
      {"scan_first.jpg", 'j', 0, -1, -1},             // start of scan before any frame
      {"alpha_2x2.png", 'j', 0, -1, -1},
      {"rgb_3x2.bmp", 'b', 1, 3, 2},
      {"core_5x4.bmp", 'b', 1, 5, 4},
      {"alpha_2x2.png", 'b', 0, -1, -1},
      {"missing.bmp", 'b', 0, -1, -1},
  };
  for (const Case& c : cases) {
    const std::string path = testData(c.file);
    // The sizes start at -1, which no picture can have, so a failed probe is seen to leave the
    // fields untouched.
    int ok = 0, w = -1, h = -1;
    // The kind selects the reader, not the file's extension. That lets a valid PNG be handed to
    // the JPEG and BMP readers, which must refuse it by its contents.
    switch (c.kind) {
      case 'p': { PngPicture p{-1, -1}; ok = p.readSize(path.c_str()); w = p.width; h = p.height; break; }
      case 'g': { GifPicture p{-1, -1}; ok = p.readSize(path.c_str()); w = p.width; h = p.height; break; }
      case 'j': { JpegPicture p{-1, -1}; ok = p.readSize(path.c_str()); w = p.width; h = p.height; break; }
      default: { BmpPicture p{-1, -1}; ok = p.readSize(path.c_str()); w = p.width; h = p.height; break; }
    }
    EXPECT_EQ(ok, c.ok) << c.file << " as " << c.kind;
    EXPECT_EQ(w, c.w) << c.file << " as " << c.kind;
    EXPECT_EQ(h, c.h) << c.file << " as " << c.kind;
  }
  GifPicture g;
  EXPECT_EQ(g.readSize(gif87Path.c_str()), 1);
  EXPECT_EQ(g.width, 7);
  EXPECT_EQ(g.height, 9);
  // A probe that fails keeps the size the object had before, so the return value is the one sign
  // that the size is not from this file.
  PngPicture p{5, 6};
  EXPECT_EQ(p.readSize(shortPng.c_str()), 0);
  EXPECT_EQ(p.width, 5);
}

TEST(PicturesSdl, PngKeepsAlphaAndUploadsBottomRowFirst) {
  REQUIRE_OFFSCREEN_GL();
  PngPicture png;
  unsigned int t = 0;
  ASSERT_EQ(png.load(testData("alpha_2x2.png").c_str(), &t), 1);
  ASSERT_NE(t, 0u);
  EXPECT_EQ(png.width, 2);
  EXPECT_EQ(png.height, 2);
  GLint bound = 0;
  // The loader leaves the new texture bound; this is read before minFilter and textureBytes bind
  // it themselves.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), t);
  EXPECT_EQ(minFilter(t), GL_LINEAR_MIPMAP_NEAREST);
  // Picture: top row red, green (alpha 128); bottom row blue, white (alpha 0).
  const Bytes expected = {0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 0, 255, 0, 255, 0, 128};
  EXPECT_EQ(textureBytes(t, 2, 2), expected);
  glDeleteTextures(1, &t);

  // Without mipmaps the same pixels are uploaded with the nearest filter. The picture is 2 x 2, so
  // the mipmapped load did not have to rescale it either, and both can be compared with the same
  // bytes.
  unsigned int plain = loadTextureFile(testData("alpha_2x2.png").c_str(), false);
  ASSERT_NE(plain, 0u);
  EXPECT_EQ(minFilter(plain), GL_NEAREST);
  EXPECT_EQ(textureBytes(plain, 2, 2), expected);
  glDeleteTextures(1, &plain);
}

// The decoding half runs without a drawing context: RGBA rows, bottom row first; a missing or
// undecodable file gives none, and so does a GIF whose first image is 0 pixels wide (after a
// stray byte and a control extension), which crashed the decoder, and an uncompressed BMP
// announcing more rows than it holds (refused before the decoder allocates 48 MB for them).
// GIFs cut short in an extension (on which the decoder looped for ever) or in their image
// data are refused too, and so is a BMP header of 26 bytes (the decoder took a height of
// -16777216 from it and allocated for it). A GIF whose first image the decoder fails on, after
// which an extension runs off the end of the file, is an error, not a decoder looping for ever.
TEST(PicturesSdl, DecodingNeedsNoDrawingContext) {
  PictureRows* rows = decodePictureFile(testData("alpha_2x2.png").c_str());
  ASSERT_NE(rows, nullptr);
  int w = 0, h = 0, pitch = 0;
  // The pixels belong to rows and must not be used after freePictureRows, so they are copied out
  // first.
  const unsigned char* px = pictureRowsPixels(rows, &w, &h, &pitch);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 2);
  Bytes got;
  // A row holds 2 x 4 = 8 bytes of pixels, but the next one starts pitch bytes further on, which
  // may be more. Copying row by row leaves out any padding.
  for (int row = 0; row < h; row++) got.insert(got.end(), px + row * pitch, px + row * pitch + 8);
  const Bytes expected = {0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 0, 255, 0, 255, 0, 128};
  EXPECT_EQ(got, expected);
  freePictureRows(rows);
  // Both streams are captured because the reasons are split between them: the decoder's own errors
  // go to standard output and the loader's refusals to standard error.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Each refusal returns null, so there is nothing to free. The loop runs through all the files
  // under one capture, and the messages are matched to their files by name afterwards.
  for (const char* bad :
       {"missing.png", "not_a_picture.png", "empty_frame.gif", "rows_beyond_file.bmp",
        "cut_in_extension.gif", "cut_in_image.gif", "unknown_header.bmp",
        "extension_runs_off.gif", "header_cut.bmp", "too_wide.gif", "odd_bits.bmp"})
    EXPECT_EQ(decodePictureFile(testData(bad).c_str()), nullptr) << bad;
  const std::string said = testing::internal::GetCapturedStderr();
  // The text is not needed, but fetching it ends the capture and gives standard output back to the
  // test program.
  testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("empty_frame.gif: its first image has no pixels"), std::string::npos)
      << said;
  EXPECT_NE(said.find("rows_beyond_file.bmp: its rows of pixels are more than the file holds"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("unknown_header.bmp: its BMP header is not one this loader knows"),
            std::string::npos)
      << said;
  // A core header cut short before its bits a pixel (the decoder allocated 818 MB for it).
  EXPECT_NE(said.find("header_cut.bmp: its BMP header is cut short or gives no bits a pixel"),
            std::string::npos)
      << said;
  // 65280 bits a pixel (the decoder allocated 862 MB of rows for a 56-byte file).
  EXPECT_NE(said.find("odd_bits.bmp: its BMP header gives 65280 bits a pixel"), std::string::npos)
      << said;
  // A GIF image 16384 pixels wide: the decoder makes no surface that wide and crashed on it.
  EXPECT_NE(said.find("too_wide.gif: its width 16384 is beyond the decoder's 16383 pixels"),
            std::string::npos)
      << said;
  for (const char* cut : {"cut_in_extension.gif", "cut_in_image.gif"})
    EXPECT_NE(said.find(std::string(cut) + ": it ends before its first image is whole"),
              std::string::npos)
        << said;
}

TEST(PicturesSdl, GifBmpAndJpegDecode) {
  REQUIRE_OFFSCREEN_GL();
  // Without mipmaps the texture keeps the picture's size; rows bottom-up.
  unsigned int t = loadTextureFile(testData("palette_3x2.gif").c_str(), false);
  ASSERT_NE(t, 0u);
  Bytes px = textureBytes(t, 3, 2);
  // bottom row blue, blue, red; top row red, green, blue
  const int gifRgb[6][3] = {{0, 0, 255}, {0, 0, 255}, {255, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // Four bytes are stored for each pixel, so pixel i starts at i * 4. The colour channels are
  // compared and the alpha is left out.
  for (int i = 0; i < 6; i++)
    for (int k = 0; k < 3; k++) EXPECT_EQ(px[size_t(i) * 4 + k], gifRgb[i][k]) << "gif pixel " << i;
  glDeleteTextures(1, &t);

  t = loadTextureFile(testData("rgb_3x2.bmp").c_str(), false);
  ASSERT_NE(t, 0u);
  px = textureBytes(t, 3, 2);
  const int bmpRgb[6][3] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < 6; i++)
    for (int k = 0; k < 3; k++) EXPECT_EQ(px[size_t(i) * 4 + k], bmpRgb[i][k]) << "bmp pixel " << i;
  glDeleteTextures(1, &t);

  // Through the loaders (mipmapped: GLU scales a 3-wide picture to 4 wide).
  GifPicture gif;
  ASSERT_EQ(gif.load(testData("palette_3x2.gif").c_str(), &t), 1);
  EXPECT_EQ(gif.width, 3);
  EXPECT_EQ(gif.height, 2);
  EXPECT_EQ(minFilter(t), GL_LINEAR_MIPMAP_NEAREST);
  glDeleteTextures(1, &t);
  BmpPicture bmp;
  ASSERT_EQ(bmp.load(testData("rgb_3x2.bmp").c_str(), &t), 1);
  EXPECT_EQ(bmp.width, 3);
  glDeleteTextures(1, &t);

  JpegPicture jpg;
  ASSERT_EQ(jpg.load(testData("colour_16x8.jpg").c_str(), &t), 1);
  EXPECT_EQ(jpg.width, 16);
  EXPECT_EQ(jpg.height, 8);
  // Both sides are powers of two, so this picture keeps its 16 x 8 size even though it was loaded
  // with mipmaps.
  px = textureBytes(t, 16, 8);
  // JPEG does not keep colours exactly, hence the tolerance of 4. It has no alpha channel, so
  // every pixel must come out opaque.
  EXPECT_NEAR(px[0], 200, 4);
  EXPECT_NEAR(px[1], 60, 4);
  EXPECT_NEAR(px[2], 30, 4);
  EXPECT_EQ(px[3], 255);
  glDeleteTextures(1, &t);
}

TEST(PicturesSdl, UndecodablePictureIsAFailureWithItsReason) {
  REQUIRE_OFFSCREEN_GL();
  FILE* log = tmpfile();
  ASSERT_NE(log, nullptr);
  logFile = log;
  PngPicture png{4, 4};
  // The object starts with a size and t with a nonzero value, so the checks can tell a field that
  // was kept from one that was cleared: the size stays and the texture becomes 0.
  unsigned int t = 99;
  testing::internal::CaptureStdout();
  EXPECT_EQ(png.load(testData("not_a_picture.png").c_str(), &t), 0);
  std::string out = testing::internal::GetCapturedStdout();
  logFile = nullptr;
  EXPECT_EQ(t, 0u);
  EXPECT_EQ(png.width, 4) << "a failed probe keeps the old size";
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(out.rfind("IMG_Load: ", 0), 0u) << out;
  rewind(log);
  char line[256] = {0};
  ASSERT_NE(fgets(line, sizeof line, log), nullptr);
  // The same line goes to standard output and to the log, when there is one.
  EXPECT_EQ(std::string(line), out);
  fclose(log);

  testing::internal::CaptureStdout();
  // The log is null again by now, and the failure must still be reported on standard output.
  EXPECT_EQ(loadTextureFile(testData("missing.png").c_str(), true), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("IMG_Load: ", 0), 0u);

  // A picture 20000 pixels wide is refused (by SDL or by the side limit), with a reason.
  PngPicture wide;
  t = 99;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(wide.load(testData("wide_20000x1.png").c_str(), &t), 0);
  const std::string said =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(t, 0u);
  // The probe runs before the decoding and fills in the size, so after this failure the width is
  // that of the refused picture, with no texture to go with it.
  EXPECT_EQ(wide.width, 20000) << "the probe reads the header";
  EXPECT_TRUE(said.find("IMG_Load: ") != std::string::npos ||
              said.find("20000") != std::string::npos)
      << said;
}
