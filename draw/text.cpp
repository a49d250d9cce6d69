// Text of the drawing context (see opengl_lib.h): GLUT bitmap and stroke text, boxed and
// measured text, text with a TextStyle, font-file text through the context's font cache, and
// double-byte text through the outline font. Text is drawn literally: only drawFontValue
// formats, and only with a format holding exactly one floating-point conversion.
#include <GL/freeglut.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "core/paths.h"
#include "core/strings.h"
#include "draw/opengl_lib.h"
#include "platform/gl_surface.h"

namespace {

// Fonts held by any context's font cache, process-wide. A record's loaded font is trusted only
// while it is listed here: a font released or cleared through one style (or context) is never
// used again through another style that still points to it. Kept for the whole process.
std::unordered_set<const FtFont*>& liveFonts() {
  static auto* fonts = new std::unordered_set<const FtFont*>;
  return *fonts;
}

void* bitmapOf(int index) { return glutBitmapFontHandle(TextStyle::bitmapFont(index)); }
void* strokeOf(int index) { return glutStrokeFontHandle(TextStyle::strokeFont(index)); }

const unsigned char* bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

// Each byte of the text as a bitmap character at the current raster position.
void bitmapBytes(void* font, const char* text) {
  if (!font || !text || !surfaceInitGlut()) return;
  for (const unsigned char* p = bytes(text); *p; p++) glutBitmapCharacter(font, *p);
}

void strokeBytes(void* font, const char* text) {
  if (!font || !text || !surfaceInitGlut()) return;
  for (const unsigned char* p = bytes(text); *p; p++) glutStrokeCharacter(font, *p);
}

int bitmapLength(void* font, const char* text) {
  if (!font || !text || !surfaceInitGlut()) return 0;
  return glutBitmapLength(font, bytes(text));
}

float strokeLength(void* font, const char* text) {
  if (!font || !text || !surfaceInitGlut()) return 0;
  return float(glutStrokeLength(font, bytes(text)));
}

int bitmapCharWidth(void* font, char c) {
  if (!font || !surfaceInitGlut()) return 0;
  return glutBitmapWidth(font, static_cast<unsigned char>(c));
}

float strokeCharWidthOf(void* font, char c) {
  if (!font || !surfaceInitGlut()) return 0;
  return float(glutStrokeWidth(font, static_cast<unsigned char>(c)));
}

bool isEmpty(const char* text) { return !text || !*text; }

// Skips the digits of a width or precision; false when there are more than three (printf
// would spend seconds or gigabytes on a width or precision of nine digits).
bool skipSmallNumber(const char*& p) {
  int digits = 0;
  while (isdigit(static_cast<unsigned char>(*p))) {
    p++;
    digits++;
  }
  return digits <= 3;
}

// True when format holds exactly one conversion and it is a floating-point one (flags, width
// and precision of up to three digits, and an 'l' allowed; "%%" is no conversion). '*' widths,
// other conversions and length modifiers (which would read arguments that are not there) make
// it false.
bool oneFloatConversion(const char* format) {
  if (!format) return false;
  int conversions = 0;
  for (const char* p = format; *p; p++) {
    if (*p != '%') continue;
    p++;
    if (*p == '%') continue;
    while (*p && strchr("-+ #0", *p)) p++;
    if (!skipSmallNumber(p)) return false;
    if (*p == '.') {
      p++;
      if (!skipSmallNumber(p)) return false;
    }
    if (*p == 'l') p++;
    if (!*p || !strchr("eEfFgGaA", *p)) return false;
    conversions++;
  }
  return conversions == 1;
}

// The style's colour 0x00BBGGRR as the current colour.
void styleColour(const TextStyle* style) {
  const int c = style->colour;
  glColor3f(float(c & 0xff) / 255.0f, float((c >> 8) & 0xff) / 255.0f,
            float((c >> 16) & 0xff) / 255.0f);
}

// The record's loaded font when it is still held by a cache; otherwise the record forgets it.
FtFont* loadedFont(FontFileRecord* record) {
  if (!record || !record->font) return nullptr;
  if (liveFonts().count(record->font)) return record->font;
  record->font = nullptr;
  return nullptr;
}

FontFileRecord* fontFileOf(TextStyle* style) { return style ? style->fontFile : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// GLUT text with a font index

void OpenGlLib::drawText(float x, float y, const char* text, int index) {
  if (!beginStroke(false)) return;
  glRasterPos2f(x, y);
  bitmapBytes(bitmapOf(index), text);
}

void OpenGlLib::drawText3D(float x, float y, float z, const char* text, int index) {
  if (viewMode == VIEW_2D) {
    drawText(x, y, text, index);
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glColor3f(color[0], color[1], color[2]);
  glLineWidth(1.0f);
  glRasterPos3f(x, y, z);
  bitmapBytes(bitmapOf(index), text);
  glEnable(GL_DEPTH_TEST);
}

void OpenGlLib::drawTextAt(float x, float y, float z, const char* text, int index) {
  if (viewMode == VIEW_2D)
    drawText(x, y, text, index);
  else
    drawText3D(x, y, z, text, index);
}

int OpenGlLib::drawBoxedText(float x, float y, const char* text, int index) {
  if (viewMode == VIEW_2D) {
    const int w = textWidth(text, index);
    if (lineWidth == 0) return 0;
    glLineWidth(lineWidth);
    glColor3f(bkgcol[0], bkgcol[1], bkgcol[2]);
    glRecti(int(x - 4), int(y - 4), int(x + w + 4), int(y + 12));
  }
  drawText(x, y, text, index);
  return 0;
}

void OpenGlLib::drawStrokeText(float x, float y, float angle, const char* text, float scale,
                               int index) {
  if (isEmpty(text) || lineWidth == 0) return;
  glLineWidth(lineWidth);
  glColor3f(color[0], color[1], color[2]);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPushMatrix();
  glTranslatef(x, y, 0);
  if (angle != 0) glRotatef(angle, 0, 0, 1);
  glScalef(scale, scale, scale);
  strokeBytes(strokeOf(index), text);
  glPopMatrix();
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_BLEND);
}

void OpenGlLib::drawBoxedStrokeText(float x, float y, float angle, const char* text, float scale,
                                    int index) {
  if (isEmpty(text) || lineWidth == 0) return;
  glLineWidth(lineWidth);
  if (viewMode == VIEW_2D) {
    const int L = int(strokeTextWidth(text, index, scale));
    glColor3f(bkgcol[0], bkgcol[1], bkgcol[2]);
    glRectf(x - 4, y - 4, x + float(L) + 4, y + 12);
  }
  drawStrokeText(x, y, angle, text, scale, index);
}

int OpenGlLib::textWidth(const char* text, int index) {
  return bitmapLength(bitmapOf(index), text);
}

float OpenGlLib::strokeTextWidth(const char* text, int index, float scale) {
  return strokeLength(strokeOf(index), text) * scale;
}

int OpenGlLib::charWidth(int index, char c) { return bitmapCharWidth(bitmapOf(index), c); }

float OpenGlLib::strokeCharWidth(int index, float scale, char c) {
  return strokeCharWidthOf(strokeOf(index), c) * scale;
}

// ---------------------------------------------------------------------------------------------
// Text with a style

void OpenGlLib::drawStyledText(float x, float y, const char* text, TextStyle* style) {
  if (isEmpty(text) || !style) return;
  if (style->fontFile) {
    drawFontText(x, y, text, style);
    return;
  }
  lineWidth = style->textLineWidth;
  drawText(x, y, text, style->fontIndex);
}

void OpenGlLib::drawStyledBoxedText(float x, float y, const char* text, TextStyle* style) {
  if (!style) return;
  if (style->fontFile) {
    drawFontBoxedText(x, y, text, style);
    return;
  }
  if (viewMode == VIEW_2D) {
    const int w = textWidth(text, style->fontIndex);
    glColor3f(bkgcol[0], bkgcol[1], bkgcol[2]);
    glRecti(int(x - 4), int(y - 4), int(x + w + 4), int(y + 12));
  }
  lineWidth = style->textLineWidth;
  if (!isEmpty(text)) drawText(x, y, text, style->fontIndex);
}

void OpenGlLib::drawStyledStrokeText(float x, float y, float angle, const char* text,
                                     TextStyle* style) {
  if (isEmpty(text) || !style) return;
  if (style->fontFile) {
    drawFontTextRotated(x, y, angle, text, style);
    return;
  }
  lineWidth = style->textLineWidth;
  drawStrokeText(x, y, angle, text, style->scale, style->fontIndex);
}

void OpenGlLib::drawStyledBoxedStrokeText(float x, float y, float angle, const char* text,
                                          TextStyle* style) {
  if (isEmpty(text) || !style) return;
  if (style->fontFile) {
    drawFontBoxedTextRotated(x, y, angle, text, style);
    return;
  }
  lineWidth = style->textLineWidth;
  drawBoxedStrokeText(x, y, angle, text, style->scale, style->fontIndex);
}

void OpenGlLib::drawStyledText3D(float x, float y, float z, const char* text, TextStyle* style) {
  if (!style) return;
  if (style->fontFile) {
    drawFontText3D(x, y, z, text, style);
    return;
  }
  if (viewMode == VIEW_2D) {
    drawStyledText(x, y, text, style);
    return;
  }
  glDisable(GL_DEPTH_TEST);
  styleColour(style);  // the label's colour
  if (style->textLineWidth > 0) glLineWidth(style->textLineWidth);
  glRasterPos3f(x, y, z);
  // Kind 1 and font-file kinds name no bitmap font: nothing is drawn for them.
  if (!isEmpty(text)) bitmapBytes(glutBitmapFontHandle(style->glutFont()), text);
  glEnable(GL_DEPTH_TEST);
}

void OpenGlLib::drawStyledTextAt(float x, float y, float z, const char* text, TextStyle* style) {
  if (!style) return;
  if (style->fontFile)
    drawFontBoxedText(x, y, text, style);
  else if (viewMode == VIEW_2D)
    drawStyledText(x, y, text, style);
  else
    drawStyledText3D(x, y, z, text, style);
}

float OpenGlLib::styleCharWidth(TextStyle* style, char c) {
  if (!style) return 0;
  if (style->fontFile) {
    FtFont* f = loadedFont(style->fontFile);
    return f ? float(f->glyphWidth(static_cast<unsigned char>(c))) : 0;
  }
  if (style->kind == TEXT_GLUT_BITMAP) return float(charWidth(style->fontIndex, c));
  return strokeCharWidth(style->fontIndex, style->scale, c);
}

float OpenGlLib::styleCharHeight(TextStyle* style, char c) {
  if (!style) return 0;
  if (style->fontFile) {
    FtFont* f = loadedFont(style->fontFile);
    return f ? float(f->glyphRows(static_cast<unsigned char>(c))) : 0;
  }
  if (style->kind == TEXT_GLUT_BITMAP) return float(charWidth(style->fontIndex, c)) * 1.3f;
  return strokeCharWidth(style->fontIndex, style->scale, c) * 1.3f;
}

float OpenGlLib::styleTextWidth(TextStyle* style, const char* text) {
  if (!style || !text) return 0;
  if (style->fontFile) {
    FtFont* f = loadedFont(style->fontFile);
    return f ? float(strlen(text)) * float(f->glyphWidth('a')) : 0;
  }
  if (style->kind != TEXT_GLUT_BITMAP) return strokeTextWidth(text, style->fontIndex, style->scale);
  return float(textWidth(text, style->fontIndex));
}

// ---------------------------------------------------------------------------------------------
// Font files and the font cache

FtFont* OpenGlLib::getFont(FontFileRecord* record) {
  if (!record || !record->path) return nullptr;
  if (FtFont* f = loadedFont(record)) return f;
  const char* name = pathGetName(record->path);
  for (int i = 0; i < fontCache.nbElem(); i++) {
    FontCacheEntry* e = fontCache.get(i);
    if (e && e->name && e->font && e->size == record->size && strEqual(e->name, name)) {
      record->font = e->font;
      return e->font;
    }
  }
  FtFont* font = new FtFont;
  if (!font->init(record->path, record->size)) {
    delete font;
    return nullptr;  // the next call tries again
  }
  FontCacheEntry* entry = new FontCacheEntry;
  entry->name = strAlloc(name);
  entry->size = record->size;
  entry->font = font;
  if (!fontCache.addElem(entry, MULTIPLE)) {
    entry->font = nullptr;  // the font stays in use, uncached, for the life of the process
    delete entry;
  }
  liveFonts().insert(font);
  record->font = font;
  return font;
}

void OpenGlLib::releaseFont(FontFileRecord* record) {
  if (!record || !record->font) return;
  const char* name = pathGetName(record->path);
  for (int i = 0; i < fontCache.nbElem(); i++) {
    FontCacheEntry* e = fontCache.get(i);
    if (e && e->name && e->size == record->size && strEqual(e->name, name)) {
      liveFonts().erase(e->font);
      delete e->font;
      e->font = nullptr;
      free(e->name);
      e->name = nullptr;
      e->size = -1;
      break;
    }
  }
  record->font = nullptr;
}

void OpenGlLib::clearFontCache() {
  for (int i = 0; i < fontCache.nbElem(); i++)
    if (FontCacheEntry* e = fontCache.get(i)) liveFonts().erase(e->font);
  fontCache.release(MDELETE);  // each entry deletes its font and frees its name
  ftDoneLibrary();
}

void OpenGlLib::drawFontText(float x, float y, const char* text, TextStyle* style) {
  FontFileRecord* record = fontFileOf(style);
  if (!record) return;
  FtFont* f = loadedFont(record);
  if (!f) {
    getFont(record);  // drawn from the next call on
    return;
  }
  glColor3f(color[0], color[1], color[2]);
  f->print(x, y, "%s", text ? text : "");
}

void OpenGlLib::drawFontText3D(float x, float y, float z, const char* text, TextStyle* style) {
  FontFileRecord* record = fontFileOf(style);
  if (!record) return;
  if (!loadedFont(record)) {
    getFont(record);
    return;
  }
  glColor3f(color[0], color[1], color[2]);
  drawText3D(x, y, z, text, 4);
}

void OpenGlLib::drawFontTextRotated(float x, float y, float angle, const char* text,
                                    TextStyle* style) {
  glPushMatrix();
  if (angle != 0) glRotatef(angle, 0, 0, 1);
  drawFontText(x, y, text, style);
  glPopMatrix();
}

void OpenGlLib::drawFontBoxedText(float x, float y, const char* text, TextStyle* style) {
  FontFileRecord* record = fontFileOf(style);
  if (!record) return;
  FtFont* f = loadedFont(record);
  if (!f) {
    getFont(record);
    return;
  }
  glPushMatrix();
  if (viewMode == VIEW_2D) {
    const float W = float(f->lastWidth), H = float(f->glyphRows('a'));
    glColor3f(bkgcol[0], bkgcol[1], bkgcol[2]);
    glRectf(x - 4, y - 4, x + W + 4, y + H + 4);
  }
  glColor3f(color[0], color[1], color[2]);
  f->print(x, y, "%s", text ? text : "");
  glPopMatrix();
}

void OpenGlLib::drawFontBoxedTextRotated(float x, float y, float angle, const char* text,
                                         TextStyle* style) {
  glPushMatrix();
  if (angle != 0) glRotatef(angle, 0, 0, 1);
  drawFontBoxedText(x, y, text, style);
  glPopMatrix();
}

void OpenGlLib::drawFontValue(float x, float y, const char* format, FtFont font, float value) {
  glColor3f(color[0], color[1], color[2]);
  if (oneFloatConversion(format)) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    font.print(x, y, format, double(value));
#pragma GCC diagnostic pop
  } else {
    font.print(x, y, "%s", format ? format : "");
  }
}

// ---------------------------------------------------------------------------------------------
// Double-byte text

DbcsFont* OpenGlLib::createDbcsFont(int size) {
  static char* face = nullptr;  // read once per process
  if (!face) {
    const char* env = getenv("CHINESE_FONT");
    face = strAlloc(env && *env ? env : "SimHei");
  }
  DbcsFont* pair = new DbcsFont;
  pair->size = size;
  pair->font = new OutlineFont(ghDC, face);
  return pair;
}

void OpenGlLib::drawDbcsText(int x, int y, int z, const char* text, DbcsFont* font) {
  if (!font || !font->font) return;
  glColor3f(color[0], color[1], color[2]);
  font->font->draw(float(x), float(y), float(z), float(font->size), text);
}
