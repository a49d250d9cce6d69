// TextStyle, the font choice of a label: one of the GLUT bitmap fonts, one of the GLUT stroke
// fonts, or a TrueType font file drawn as a FreeType bitmap font (draw/fonts.h). The style is
// stored in entity files as five lines, plus two when it names a font file.
// GLUT fonts are kept everywhere (in styles, in files, in calls) as the classic GLUT font
// numbers: stroke fonts 0 and 1, bitmap fonts 2 to 8. glutBitmapFontHandle and
// glutStrokeFontHandle are the one place that turns a number into this platform's GLUT font.
// Also DbcsFont, the double-byte outline font with its drawing size.
#pragma once

#include <cstdint>
#include <cstdio>

class FtFont;
class OutlineFont;

// The font file of a style: the file path (heap, owned), the size in points, and the loaded
// font (null until the drawing context first draws with it; not owned: it belongs to a
// drawing context's font cache).
struct FontFileRecord {
  char* path = nullptr;
  int32_t size = 0;
  FtFont* font = nullptr;

  FontFileRecord() = default;
  FontFileRecord(const FontFileRecord&) = delete;
  FontFileRecord& operator=(const FontFileRecord&) = delete;
  ~FontFileRecord();
};

// Kinds of TextStyle::kind.
enum TextStyleKind { TEXT_GLUT_BITMAP = 0, TEXT_GLUT_STROKE = 1, TEXT_FONT_FILE = 2 };

class TextStyle {
 public:
  // Fields, in order.
  int32_t value1 = 0;  // written and read, not interpreted here
  int32_t value2 = 1;  // written and read, not interpreted here
  int32_t kind = TEXT_GLUT_BITMAP;
  int16_t fontIndex = 4;  // index into the bitmap or the stroke font table
  int16_t value3 = 1;
  int16_t value4 = 0;
  int16_t value5 = 0;
  float scale = 1.0f;          // first factor: the stroke text scale
  float textLineWidth = 1.2f;  // second factor: the line width of the text
  float factor3 = 0.0f;
  int32_t value6 = 0;
  int32_t colour = 0xFFFFFF;           // label colour 0x00BBGGRR (white)
  FontFileRecord* fontFile = nullptr;  // owned; null for GLUT fonts

  TextStyle() = default;
  ~TextStyle();
  // Copies go through copyTo, which gives the copy its own font file record.
  TextStyle(const TextStyle&) = delete;
  TextStyle& operator=(const TextStyle&) = delete;

  // The defaults, the font file record dropped.
  void reset();
  // The defaults, then the kind and the font index.
  void setGlutFont(int kind, int index);
  // The defaults, then a font file record (copy of path, size, no loaded font) and kind 2.
  void setFontFile(const char* path, int size);
  // Every field into other; a font file record is duplicated (own copy of the path, same
  // size, no loaded font).
  void copyTo(TextStyle* other) const;
  // Kind 0: the bitmap font number of the index; kind 1: the stroke font number; else 0.
  int glutFont() const;

  // The file form: five lines ("%d\t%d\t%d\t%d\n" value1, value2, kind, index;
  // "%f\t%f\t%f\n" the factors; "%d\t%d\n" value6, colour; "%d\t%d\t%d\n" value5, value4,
  // value3; "%d\n" 1 with a font file, else 0), then with a font file its path as a token
  // line and "%d\n" its size. 1 written, 0 for a null file.
  int write(FILE* f) const;
  // Reads that form. 1 done; 0 with a diagnostic on stderr when a line is missing or
  // malformed, the style then unchanged. A font read from a file is never loaded yet.
  int read(FILE* f);

  // GLUT font tables: a number for an index, the index clamped into the table.
  static int bitmapFont(int i);  // 0..6 -> 2..8
  static int strokeFont(int i);  // 0..1 -> 0..1
  // Names of the table entries; i must lie in the table (null outside).
  static const char* bitmapFontName(int i);
  static const char* strokeFontName(int i);
};

// This platform's GLUT font for a GLUT font number: bitmap numbers 2..8 and stroke numbers 0..1;
// null for a number that is not a font of that family.
void* glutBitmapFontHandle(int number);
void* glutStrokeFontHandle(int number);

// A double-byte outline font and the size it is drawn at (the drawing scale). Made by
// OpenGlLib::createDbcsFont; the caller owns it, and it owns its font.
struct DbcsFont {
  int32_t size = 0;
  OutlineFont* font = nullptr;

  DbcsFont() = default;
  DbcsFont(const DbcsFont&) = delete;
  DbcsFont& operator=(const DbcsFont&) = delete;
  ~DbcsFont();
};
