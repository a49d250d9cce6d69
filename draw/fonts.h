// Fonts beside GLUT's: FtFont, a bitmap font of the 128 ASCII glyphs of a TrueType face
// rasterised once with FreeType and drawn at the raster position (sizes in points at 96 dpi,
// metrics in pixels) from a texture of its glyphs made once per OpenGL context, as textured
// quads on the pixels glDrawPixels would set (glDrawPixels itself in selection and feedback
// mode, or where the context cannot hold the texture); and OutlineFont, double-byte (ANSI
// code page) text whose glyphs become OpenGL display lists made from FreeType outlines
// tessellated with GLU (one list per character code, glyphs one unit per em, each list
// advancing by its glyph). FreeType failures go to the log "./free_type.err". Display lists
// and glyph textures belong to the OpenGL context current when they are made.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct GlSurface;

// One rasterised glyph.
struct FtGlyph {
  int32_t width = 0;
  int32_t rows = 0;
  int32_t advance = 0;  // pixels (FreeType advance >> 6)
  int32_t left = 0;     // left bearing in pixels
  int32_t drop = 0;     // bitmap top minus rows: the bitmap bottom's offset from the baseline
  unsigned char* pixels = nullptr;  // width * rows pairs (luminance 255, alpha), rows bottom-up
};

// The textures of a font's glyphs, one per context (fonts.cpp).
struct FtGlyphTextures;

class FtFont {
 public:
  int32_t size = 0;       // points at 96 dpi
  int32_t lastWidth = 0;  // sum of the glyph bitmap widths of the last text printed
  FtGlyph* glyphs[128] = {};

  FtFont() = default;
  // Copies hold their own glyphs (and share the glyph textures made so far).
  FtFont(const FtFont& other);
  FtFont& operator=(const FtFont& other);
  ~FtFont();

  // Rasterises the face's glyphs 0..127 at the size: 1, or 0 when the library, the face or a
  // glyph fails (the reason is in the log; the face is released either way).
  int init(const char* faceFile, int size);
  // Draws the formatted text (cut to 255 characters) at the raster position (x, y); bytes
  // above 127 are skipped. Pen colour: the current colour, blended over what is there with
  // the glyphs' coverage times its alpha. Leaves the GL state as it was.
  void print(float x, float y, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // Bitmap width and rows of the glyph of c (0 for codes outside 0..127 or missing glyphs).
  int glyphWidth(int c) const;
  int glyphRows(int c) const;

 private:
  std::shared_ptr<FtGlyphTextures> textures;
  void freeGlyphs();
  void drawPixels(float x, float y, const char* text);
};

// Initialises the FreeType library when there is none: 1, or 0 ("Cannot initialize FreeType
// library!" in the log). The log "./free_type.err" is opened by its first message only (a
// run without failures leaves none), never through a symbolic link or onto anything but a
// regular file of that one name (refused with a line on stderr), and ends at 1 MiB with a
// last line saying so.
int ftInitLibrary();
// Flushes and closes the log and releases the library.
void ftDoneLibrary();

// Metrics of a made outline glyph, in ems (the layout of the classic float glyph metrics).
struct GlyphMetricsFloat {
  float gmfBlackBoxX;
  float gmfBlackBoxY;
  float gmfptGlyphOriginX;
  float gmfptGlyphOriginY;
  float gmfCellIncX;
  float gmfCellIncY;
};
constexpr int OUTLINE_LISTS = 512;
// Metrics of the glyphs made by the last OutlineFont::draw, by list index.
extern GlyphMetricsFloat outlineGlyphMetrics[OUTLINE_LISTS];

class OutlineFont {
 public:
  GlSurface* dc = nullptr;    // the window the font draws on (null: the font draws nothing)
  unsigned int base = 0;      // first of OUTLINE_LISTS display lists
  FT_FaceRec_* face = nullptr;
  uint16_t* codes = nullptr;  // OUTLINE_LISTS list indexes of the last text, in text order
  std::map<uint32_t, int>* map = nullptr;  // character code -> list index

  // face: a font file, or a face name looked up among the system's font files, falling back
  // to an installed CJK face. Stays empty (draws nothing) without a device context or with an
  // empty face, or when no font file can be opened.
  OutlineFont(GlSurface* dc, const char* face);
  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  // Draws multi-byte text of the current code page at (x, y, z) scaled by scale in x and y:
  // rebuilds one list per distinct character of the text (at most OUTLINE_LISTS characters and
  // codes), then calls them in text order.
  void draw(float x, float y, float z, float scale, const char* text);
  // Number of characters of a multi-byte text (a lead byte and its trail count once).
  static int countChars(const char* text);

 private:
  FT_LibraryRec_* library = nullptr;
  bool buildGlyph(uint32_t code, int index);
};

// The font file that a face name stands for: the name itself when it is a readable file, else a
// font file of that name in the system font folders, else the first installed CJK face; empty
// when there is none.
std::string outlineFaceFile(const char* face);
