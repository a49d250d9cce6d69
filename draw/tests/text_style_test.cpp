// Text styles: the file form byte for byte, reading back (LF and CR LF), refusing files cut
// short, copies with their own font file, and the GLUT font tables.
#include "draw/text_style.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "draw/fonts.h"

namespace {

// The style written to a memory file.
std::string written(const TextStyle& s) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  EXPECT_EQ(s.write(f), 1);
  fclose(f);
  std::string out(buf, len);
  free(buf);
  return out;
}

// A style read from the text; the read's result in *ok.
int readInto(TextStyle& s, const std::string& text) {
  FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  const int ok = s.read(f);
  fclose(f);
  return ok;
}

void expectSameFields(const TextStyle& a, const TextStyle& b) {
  EXPECT_EQ(a.value1, b.value1);
  EXPECT_EQ(a.value2, b.value2);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.fontIndex, b.fontIndex);
  EXPECT_EQ(a.value3, b.value3);
  EXPECT_EQ(a.value4, b.value4);
  EXPECT_EQ(a.value5, b.value5);
  EXPECT_FLOAT_EQ(a.scale, b.scale);
  EXPECT_FLOAT_EQ(a.textLineWidth, b.textLineWidth);
  EXPECT_FLOAT_EQ(a.factor3, b.factor3);
  EXPECT_EQ(a.value6, b.value6);
  EXPECT_EQ(a.colour, b.colour);
  ASSERT_EQ(a.fontFile == nullptr, b.fontFile == nullptr);
  if (a.fontFile) {
    EXPECT_STREQ(a.fontFile->path, b.fontFile->path);
    EXPECT_EQ(a.fontFile->size, b.fontFile->size);
  }
}

}  // namespace

TEST(TextStyleFile, DefaultStyleWritesTheFiveLinesAndReadsBackEqual) {
  TextStyle s;
  const std::string text = written(s);
  EXPECT_EQ(text, "0\t1\t0\t4\n1.000000\t1.200000\t0.000000\n0\t16777215\n0\t0\t1\n0\n");
  TextStyle back;
  back.setGlutFont(1, 1);  // something to overwrite
  back.colour = 5;
  ASSERT_EQ(readInto(back, text), 1);
  expectSameFields(back, s);
}

TEST(TextStyleFile, EveryFieldRoundTripsAndTheLoadedFontIsNotCarried) {
  TextStyle s;
  s.setFontFile("/fonts/my font.ttf", 14);
  s.value1 = -3;
  s.value2 = 7;
  s.fontIndex = 2;
  s.value3 = 11;
  s.value4 = -12;
  s.value5 = 13;
  s.scale = 0.25f;
  s.textLineWidth = 2.5f;
  s.factor3 = -1.5f;
  s.value6 = 99;
  s.colour = 0x123456;
  FtFont loaded;
  s.fontFile->font = &loaded;
  const std::string text = written(s);
  // The fifth value is written first on the fourth line, the third value last.
  EXPECT_NE(text.find("\n13\t-12\t11\n1\n/fonts/my@font.ttf\n14\n"), std::string::npos) << text;
  for (const std::string& form : {text, [&] {
                                    std::string crlf;
                                    for (char c : text)
                                      crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                                    return crlf;
                                  }()}) {
    TextStyle back;
    ASSERT_EQ(readInto(back, form), 1);
    expectSameFields(back, s);
    ASSERT_NE(back.fontFile, nullptr);
    EXPECT_EQ(back.fontFile->font, nullptr) << "a style read from a file has no font loaded";
  }
  s.fontFile->font = nullptr;
}

TEST(TextStyleFile, FilesCutShortAreRefusedAndChangeNothing) {
  TextStyle full;
  full.setFontFile("a.ttf", 9);
  const std::string text = written(full);
  // Every cut before the last line fails: five lines and the two font file lines.
  size_t cut = 0;
  int refused = 0;
  while ((cut = text.find('\n', cut)) != std::string::npos && cut + 1 < text.size()) {
    TextStyle s;
    s.setGlutFont(1, 1);
    s.colour = 42;
    testing::internal::CaptureStderr();
    EXPECT_EQ(readInto(s, text.substr(0, cut + 1)), 0) << cut;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read text style"), std::string::npos) << err;
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.colour, 42);
    EXPECT_EQ(s.fontFile, nullptr);
    refused++;
    cut++;
  }
  EXPECT_EQ(refused, 6);
  TextStyle s;
  testing::internal::CaptureStderr();
  EXPECT_EQ(readInto(s, "0\t1\tx\t4\n1\t1\t0\n0\t0\n0\t0\t1\n0\n"), 0);
  testing::internal::GetCapturedStderr();
}

TEST(TextStyleCopy, CopyOwnsItsOwnFontFilePath) {
  TextStyle* first = new TextStyle;
  first->setFontFile("/fonts/a.ttf", 12);
  first->colour = 0xff;
  TextStyle copy;
  copy.setFontFile("/fonts/old.ttf", 3);
  first->copyTo(&copy);
  ASSERT_NE(copy.fontFile, nullptr);
  EXPECT_NE(copy.fontFile, first->fontFile);
  EXPECT_NE(copy.fontFile->path, first->fontFile->path);
  EXPECT_EQ(copy.fontFile->font, nullptr);
  delete first;  // the copy survives it
  EXPECT_STREQ(copy.fontFile->path, "/fonts/a.ttf");
  EXPECT_EQ(copy.fontFile->size, 12);
  EXPECT_EQ(copy.colour, 0xff);
  EXPECT_EQ(copy.kind, TEXT_FONT_FILE);
  TextStyle plain;
  plain.copyTo(&copy);
  EXPECT_EQ(copy.fontFile, nullptr);
  EXPECT_EQ(copy.kind, TEXT_GLUT_BITMAP);
}

TEST(TextStyleFonts, SettersResetTheOtherFields) {
  TextStyle s;
  s.setFontFile("x.ttf", 10);
  s.colour = 1;
  s.setGlutFont(TEXT_GLUT_STROKE, 1);
  EXPECT_EQ(s.fontFile, nullptr);
  EXPECT_EQ(s.colour, 0xFFFFFF);
  EXPECT_EQ(s.kind, TEXT_GLUT_STROKE);
  EXPECT_EQ(s.fontIndex, 1);
  s.reset();
  EXPECT_EQ(s.kind, TEXT_GLUT_BITMAP);
  EXPECT_EQ(s.fontIndex, 4);
}

TEST(TextStyleFonts, GlutTablesAndPlatformFonts) {
  TextStyle s;
  EXPECT_EQ(s.glutFont(), 6);  // GLUT_BITMAP_HELVETICA_10
  s.setGlutFont(TEXT_GLUT_STROKE, 5);
  EXPECT_EQ(s.glutFont(), 1);
  s.setFontFile("a.ttf", 10);
  EXPECT_EQ(s.glutFont(), 0);
  struct Case {
    int index, bitmap, stroke;
  } cases[] = {{-1, 2, 0}, {0, 2, 0}, {1, 3, 1}, {4, 6, 1}, {6, 8, 1}, {9, 8, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextStyle::bitmapFont(c.index), c.bitmap) << c.index;
    EXPECT_EQ(TextStyle::strokeFont(c.index), c.stroke) << c.index;
  }
  EXPECT_STREQ(TextStyle::bitmapFontName(0), "GLUT_BITMAP_9_BY_15");
  EXPECT_STREQ(TextStyle::bitmapFontName(6), "GLUT_BITMAP_HELVETICA_18");
  EXPECT_STREQ(TextStyle::strokeFontName(1), "GLUT_STROKE_MONO_ROMAN");
  EXPECT_EQ(TextStyle::bitmapFontName(7), nullptr);
  // The numbers are this platform's GLUT fonts.
  void* const bitmaps[] = {GLUT_BITMAP_9_BY_15,        GLUT_BITMAP_8_BY_13,
                           GLUT_BITMAP_TIMES_ROMAN_10, GLUT_BITMAP_TIMES_ROMAN_24,
                           GLUT_BITMAP_HELVETICA_10,   GLUT_BITMAP_HELVETICA_12,
                           GLUT_BITMAP_HELVETICA_18};
  for (int i = 0; i < 7; i++) EXPECT_EQ(glutBitmapFontHandle(TextStyle::bitmapFont(i)), bitmaps[i]);
  EXPECT_EQ(glutStrokeFontHandle(0), GLUT_STROKE_ROMAN);
  EXPECT_EQ(glutStrokeFontHandle(1), GLUT_STROKE_MONO_ROMAN);
  EXPECT_EQ(glutBitmapFontHandle(1), nullptr) << "a stroke font number is no bitmap font";
  EXPECT_EQ(glutStrokeFontHandle(2), nullptr);
}
