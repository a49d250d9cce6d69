// Text styles, their file form, and the GLUT font tables (see text_style.h).
#include "draw/text_style.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "core/text_io.h"
#include "draw/fonts.h"

namespace {

const int kBitmapFonts[7] = {2, 3, 4, 5, 6, 7, 8};
const char* const kBitmapFontNames[7] = {"GLUT_BITMAP_9_BY_15",        "GLUT_BITMAP_8_BY_13",
                                         "GLUT_BITMAP_TIMES_ROMAN_10", "GLUT_BITMAP_TIMES_ROMAN_24",
                                         "GLUT_BITMAP_HELVETICA_10",   "GLUT_BITMAP_HELVETICA_12",
                                         "GLUT_BITMAP_HELVETICA_18"};
const int kStrokeFonts[2] = {0, 1};
const char* const kStrokeFontNames[2] = {"GLUT_STROKE_ROMAN", "GLUT_STROKE_MONO_ROMAN"};

FontFileRecord* newFontFileRecord(const char* path, int size) {
  FontFileRecord* r = new FontFileRecord;
  r->path = strAlloc(path);
  r->size = size;
  return r;
}

// Reads the next line holding something other than blanks into buf (the trailing CR LF or LF
// removed, a longer line cut and its rest skipped); 0 at the end of the file.
int readFilledLine(FILE* f, char* buf, int size) {
  for (;;) {
    if (!fgets(buf, size, f)) return 0;
    size_t len = strlen(buf);
    if (len > 0 && buf[len - 1] != '\n' && !feof(f)) {
      int c;
      while ((c = fgetc(f)) != EOF && c != '\n') {
      }
    }
    while (len > 0 && (buf[len - 1] == '\n' || buf[len - 1] == '\r')) buf[--len] = '\0';
    for (size_t i = 0; i < len; i++)
      if (buf[i] != ' ' && buf[i] != '\t') return 1;
  }
}

}  // namespace

FontFileRecord::~FontFileRecord() { free(path); }

DbcsFont::~DbcsFont() { delete font; }

TextStyle::~TextStyle() { delete fontFile; }

void TextStyle::reset() {
  delete fontFile;
  fontFile = nullptr;
  value1 = 0;
  value2 = 1;
  kind = TEXT_GLUT_BITMAP;
  fontIndex = 4;
  value3 = 1;
  value4 = 0;
  value5 = 0;
  scale = 1.0f;
  textLineWidth = 1.2f;
  factor3 = 0.0f;
  value6 = 0;
  colour = 0xFFFFFF;
}

void TextStyle::setGlutFont(int newKind, int index) {
  reset();
  kind = newKind;
  fontIndex = int16_t(index);
}

void TextStyle::setFontFile(const char* path, int size) {
  reset();
  fontFile = newFontFileRecord(path, size);
  kind = TEXT_FONT_FILE;
}

void TextStyle::copyTo(TextStyle* other) const {
  if (!other || other == this) return;
  delete other->fontFile;
  other->fontFile = fontFile ? newFontFileRecord(fontFile->path, fontFile->size) : nullptr;
  other->value1 = value1;
  other->value2 = value2;
  other->kind = kind;
  other->fontIndex = fontIndex;
  other->value3 = value3;
  other->value4 = value4;
  other->value5 = value5;
  other->scale = scale;
  other->textLineWidth = textLineWidth;
  other->factor3 = factor3;
  other->value6 = value6;
  other->colour = colour;
}

int TextStyle::glutFont() const {
  if (kind == TEXT_GLUT_BITMAP) return bitmapFont(fontIndex);
  if (kind == TEXT_GLUT_STROKE) return strokeFont(fontIndex);
  return 0;
}

int TextStyle::write(FILE* f) const {
  if (!f) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", value1, value2, kind, fontIndex);
  fprintf(f, "%f\t%f\t%f\n", scale, textLineWidth, factor3);
  fprintf(f, "%d\t%d\n", value6, colour);
  fprintf(f, "%d\t%d\t%d\n", value5, value4, value3);
  fprintf(f, "%d\n", fontFile ? 1 : 0);
  if (fontFile) {
    fileWriteString(f, fontFile->path);
    fprintf(f, "%d\n", fontFile->size);
  }
  return 1;
}

int TextStyle::read(FILE* f) {
  if (!f) return 0;
  char line[512];
  int v1 = 0, v2 = 0, k = 0, has = 0, size = 0, c = 0, v6 = 0;
  short index = 0, v3 = 0, v4 = 0, v5 = 0;
  float f1 = 0, f2 = 0, f3 = 0;
  const char* missing = nullptr;
  if (!readFilledLine(f, line, sizeof line) ||
      sscanf(line, "%d %d %d %hd", &v1, &v2, &k, &index) != 4)
    missing = "font line";
  else if (!readFilledLine(f, line, sizeof line) || sscanf(line, "%f %f %f", &f1, &f2, &f3) != 3)
    missing = "factor line";
  else if (!readFilledLine(f, line, sizeof line) || sscanf(line, "%d %d", &v6, &c) != 2)
    missing = "colour line";
  else if (!readFilledLine(f, line, sizeof line) || sscanf(line, "%hd %hd %hd", &v5, &v4, &v3) != 3)
    missing = "value line";
  else if (!readFilledLine(f, line, sizeof line) || sscanf(line, "%d", &has) != 1)
    missing = "font file flag";
  char* path = nullptr;
  if (!missing && has) {
    const char* token = fileReadString(f);
    if (!token) {
      missing = "font file path";
    } else {
      path = strAlloc(token);
      if (!readFilledLine(f, line, sizeof line) || sscanf(line, "%d", &size) != 1)
        missing = "font file size";
    }
  }
  if (missing) {
    fprintf(stderr, "cannot read text style: %s missing or malformed; style unchanged\n", missing);
    free(path);
    return 0;
  }
  delete fontFile;
  fontFile = nullptr;
  value1 = v1;
  value2 = v2;
  kind = k;
  fontIndex = index;
  scale = f1;
  textLineWidth = f2;
  factor3 = f3;
  value6 = v6;
  colour = c;
  value5 = v5;
  value4 = v4;
  value3 = v3;
  if (has) {
    fontFile = new FontFileRecord;
    fontFile->path = path;
    fontFile->size = size;
  }
  return 1;
}

int TextStyle::bitmapFont(int i) { return kBitmapFonts[i < 0 ? 0 : (i > 6 ? 6 : i)]; }

int TextStyle::strokeFont(int i) { return kStrokeFonts[i < 0 ? 0 : (i > 1 ? 1 : i)]; }

const char* TextStyle::bitmapFontName(int i) {
  return i >= 0 && i <= 6 ? kBitmapFontNames[i] : nullptr;
}

const char* TextStyle::strokeFontName(int i) {
  return i >= 0 && i <= 1 ? kStrokeFontNames[i] : nullptr;
}

void* glutBitmapFontHandle(int number) {
  switch (number) {
    case 2:
      return GLUT_BITMAP_9_BY_15;
    case 3:
      return GLUT_BITMAP_8_BY_13;
    case 4:
      return GLUT_BITMAP_TIMES_ROMAN_10;
    case 5:
      return GLUT_BITMAP_TIMES_ROMAN_24;
    case 6:
      return GLUT_BITMAP_HELVETICA_10;
    case 7:
      return GLUT_BITMAP_HELVETICA_12;
    case 8:
      return GLUT_BITMAP_HELVETICA_18;
    default:
      return nullptr;
  }
}

void* glutStrokeFontHandle(int number) {
  switch (number) {
    case 0:
      return GLUT_STROKE_ROMAN;
    case 1:
      return GLUT_STROKE_MONO_ROMAN;
    default:
      return nullptr;
  }
}
