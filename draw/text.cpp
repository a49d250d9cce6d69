// Text of the drawing context (see opengl_lib.h): GLUT bitmap and stroke text, boxed and
// measured text, text with a TextStyle, font-file text through the context's font cache, and
// double-byte text through the outline font. Text is drawn literally: only drawFontValue
// formats, and only with a format holding exactly one floating-point conversion.
// GLUT bitmap text is drawn from glyph textures: each font's glyphs are drawn once per context
// by GLUT itself into a framebuffer object, read back and kept as an alpha texture; a string
// is then a run of textured quads at the pixels GLUT would set, in one draw call (or in one
// per batch of strings), instead of one GLUT call per character. A batch keeps each string it
// draws as a label: its glyphs put together once in rows of the same texture above the glyphs
// (1,100 to 2,800 labels of 15 characters, by the font), so that it is one quad from then on.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/paths.h"
#include "core/strings.h"
#include "draw/opengl_lib.h"
#include "draw/shape_batch.h"
#include "draw/window_matrices.h"
#include "platform/gl_surface.h"

namespace {

// Fonts held by any context's font cache, process-wide. A record's loaded font is trusted only
// while it is listed here: a font released or cleared through one style (or context) is never
// used again through another style that still points to it. Kept for the whole process.
std::unordered_set<const FtFont*>& liveFonts() {
  static auto* fonts = new std::unordered_set<const FtFont*>;
  return *fonts;
}

// Font files that did not load, by path as the record names it and size: a label whose face
// is missing does not look for it again on every frame. Another path, or a cleared font cache,
// tries again.
std::set<std::pair<std::string, int32_t>>& failedFaces() {
  static auto* faces = new std::set<std::pair<std::string, int32_t>>;
  return *faces;
}

void* bitmapOf(int index) { return glutBitmapFontHandle(TextStyle::bitmapFont(index)); }
void* strokeOf(int index) { return glutStrokeFontHandle(TextStyle::strokeFont(index)); }

const unsigned char* bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

// ---------------------------------------------------------------------------------------------
// Glyph textures

// One corner of a glyph quad: window position and depth, atlas texel, colour.
struct GlyphVertex {
  float x, y, z;
  float u, v;
  float rgba[4];
};

// Where a glyph's pixels lie in its atlas and where they fall from the raster position.
struct GlyphBox {
  int tx = 0, ty = 0;  // lower-left texel in the atlas
  int w = 0, h = 0;    // 0: the glyph sets no pixel
  int dx = 0, dy = 0;  // from the floor of the raster position to the lower-left pixel
  float advance = 0;   // how far GLUT moves the raster position after the glyph
};

// A text whose glyphs were put together once in the label rows of its font's atlas: a batch
// draws it as one quad. Its box is the one its glyph quads cover together.
struct LabelSlot {
  uint64_t hash = 0;
  uint32_t textAt = 0, length = 0;   // the text in the atlas's label texts
  int tx = 0, ty = 0;                // lower-left texel
  int w = 0, h = 0;                  // 0: the text sets no pixel
  int dx = 0, dy = 0;                // from the floor of the raster position to the lower left
  unsigned usedInBatch = 0;
  bool held = false;                 // the table slot holds a label
};

// A bitmap font's glyphs as a texture of one context: the glyphs in the lowest rows, the
// labels above them, packed on shelves as they come.
struct GlyphAtlas {
  void* context = nullptr;  // surfaceCurrentContextKey() when it was made
  void* font = nullptr;     // the GLUT font handle
  GLuint texture = 0;
  std::string textureLabel;  // the texture's object label: tells it from a later context's
  float width = 1, height = 1;
  GlyphBox glyphs[256];
  std::vector<GlyphVertex> pending;  // gathered quads not drawn yet
  unsigned checkedInBatch = 0;       // the batch in which the texture label was last checked
  bool failed = false;               // the context cannot make it: GLUT draws
  // The glyph rows as the texture holds them (alpha), to put labels together from.
  std::vector<unsigned char> glyphAlpha;
  int glyphRows = 0;                 // rows of the glyphs; the labels' rows follow
  int shelfHeight = 0;               // rows of a label shelf: the font's whole height
  int bottomOffset = 0;              // the lowest glyph row below the raster position (dy)
  int shelfX = 0, shelfY = 0;        // where the next label goes
  std::vector<LabelSlot> labels;     // open addressing on the text's hash; empty until used
  int labelCount = 0;
  int labelsUsed = 0;                // labels used in the batch usedSerial
  unsigned usedSerial = 0;
  bool labelRowsFull = false;        // a label found no room: the rows are emptied when few
                                     // of the labels are in use
  std::vector<char> labelTexts;
  std::vector<unsigned char> labelPixels;   // room to put one label together
};

constexpr int kAtlasWidth = 1024;
constexpr float kBitmapEpsilon = 1e-4f;
constexpr int kCellPad = 4;
constexpr int kLeastLabelRows = 2048;   // the texture is 4,096 rows for the fonts in use
// The label rows grow (the texture doubled in height) while they fill up, to this many rows
// at most (16 MB of texture a font): room for some 11,000 names of ten characters in the
// map's font.
constexpr int kMostAtlasRows = 16384;

std::vector<std::unique_ptr<GlyphAtlas>>& atlases() {
  static auto* list = new std::vector<std::unique_ptr<GlyphAtlas>>;
  return *list;
}

int g_batchDepth = 0;
void* g_batchContext = nullptr;  // the context key when the open batch began
unsigned g_batchSerial = 1;  // bumped when a batch begins; 0 is never a batch
unsigned g_atlasSerial = 0;
GLint g_maxViewport[2] = {0, 0};

// Framebuffer objects and object labels (OpenGL 3.0, and 4.3 or KHR_debug).
bool contextCanHoldAtlas() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!version || sscanf(version, "%d.%d", &major, &minor) != 2 || major < 3) return false;
  if (major > 4 || (major == 4 && minor >= 3)) return true;
  GLint n = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &n);
  for (GLint i = 0; i < n; i++) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (e && strcmp(e, "GL_KHR_debug") == 0) return true;
  }
  return false;
}

// Draws every glyph of the font with GLUT into a framebuffer object, one cell each, reads the
// pixels back and keeps them as the atlas's alpha texture with each glyph's box.
bool buildAtlas(GlyphAtlas& a) {
  if (!contextCanHoldAtlas()) return false;
  const int H = glutBitmapHeight(a.font);
  if (H <= 0 || H > 100) return false;
  const int cellH = 2 * H + 2 * kCellPad;  // room below and above the raster position
  int cellX[256] = {}, cellY[256] = {}, cellW[256] = {};
  int originX[256] = {}, originY[256] = {};  // the pixel of each glyph's raster position
  int x = 0, y = 0;
  for (int c = 1; c < 256; c++) {
    const int w = glutBitmapWidth(a.font, c) + 2 * kCellPad;
    if (w > kAtlasWidth) return false;
    if (x + w > kAtlasWidth) {
      x = 0;
      y += cellH;
    }
    cellX[c] = x;
    cellY[c] = y;
    cellW[c] = w;
    x += w;
  }
  int texH = 1;
  while (texH < y + cellH) texH *= 2;
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, g_maxViewport);
  if (texH > maxTexture || kAtlasWidth > maxTexture || g_maxViewport[0] < kAtlasWidth ||
      g_maxViewport[1] < texH)
    return false;
  // The texture: the glyph rows, then the label rows (none where the texture cannot be that
  // tall).
  int fullH = 1;
  while (fullH < texH + kLeastLabelRows) fullH *= 2;
  if (fullH > maxTexture) fullH = texH;

  GLint drawFb = 0, readFb = 0, renderbuffer = 0, packBuffer = 0, unpackBuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFb);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, kAtlasWidth, 0, texH, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  GLuint rb = 0, fb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kAtlasWidth, texH);
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  std::vector<unsigned char> px;
  if (ok) {
    glViewport(0, 0, kAtlasWidth, texH);
    for (GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_BLEND,
                       GL_FOG, GL_LIGHTING, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_COLOR_LOGIC_OP})
      glDisable(cap);
    for (int i = 0; i < 6; i++) glDisable(GLenum(GL_CLIP_PLANE0 + i));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    for (int c = 1; c < 256; c++) {
      glRasterPos2i(cellX[c] + kCellPad, cellY[c] + H + kCellPad);
      float before[4] = {0, 0, 0, 0}, after[4] = {0, 0, 0, 0};
      glGetFloatv(GL_CURRENT_RASTER_POSITION, before);
      glutBitmapCharacter(a.font, c);
      glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
      a.glyphs[c].advance = after[0] - before[0];
      originX[c] = int(std::floor(before[0] + kBitmapEpsilon));
      originY[c] = int(std::floor(before[1] + kBitmapEpsilon));
    }
    px.resize(size_t(kAtlasWidth) * size_t(texH) * 4);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, kAtlasWidth, texH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFb));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFb));
  glBindRenderbuffer(GL_RENDERBUFFER, GLuint(renderbuffer));
  glDeleteFramebuffers(1, &fb);
  glDeleteRenderbuffers(1, &rb);

  if (ok) {
    // Alpha 255 where GLUT set a pixel; each glyph's box tightened to its set pixels.
    std::vector<unsigned char> alpha(size_t(kAtlasWidth) * size_t(fullH), 0);
    for (size_t i = 0; i < size_t(kAtlasWidth) * size_t(texH); i++)
      if (px[4 * i] | px[4 * i + 1] | px[4 * i + 2]) alpha[i] = 255;
    for (int c = 1; c < 256; c++) {
      int x0 = kAtlasWidth, y0 = texH, x1 = -1, y1 = -1;
      for (int yy = cellY[c]; yy < cellY[c] + cellH; yy++)
        for (int xx = cellX[c]; xx < cellX[c] + cellW[c]; xx++)
          if (alpha[size_t(yy) * kAtlasWidth + size_t(xx)]) {
            if (xx < x0) x0 = xx;
            if (xx > x1) x1 = xx;
            if (yy < y0) y0 = yy;
            if (yy > y1) y1 = yy;
          }
      GlyphBox& g = a.glyphs[c];
      if (x1 < 0) continue;
      g.tx = x0;
      g.ty = y0;
      g.w = x1 - x0 + 1;
      g.h = y1 - y0 + 1;
      g.dx = x0 - originX[c];
      g.dy = y0 - originY[c];
    }
    glGenTextures(1, &a.texture);
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kAtlasWidth, fullH, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 alpha.data());
    char label[48];
    snprintf(label, sizeof label, "glyph atlas %u", ++g_atlasSerial);
    a.textureLabel = label;
    glObjectLabel(GL_TEXTURE, a.texture, -1, label);
    a.width = float(kAtlasWidth);
    a.height = float(fullH);
    a.glyphAlpha.assign(alpha.begin(), alpha.begin() + std::ptrdiff_t(kAtlasWidth) * texH);
    a.glyphRows = texH;
    int low = 0, high = 0;
    for (int c = 1; c < 256; c++) {
      const GlyphBox& g = a.glyphs[c];
      if (g.w == 0) continue;
      if (g.dy < low) low = g.dy;
      if (g.dy + g.h > high) high = g.dy + g.h;
    }
    a.bottomOffset = low;
    a.shelfHeight = fullH > texH ? high - low : 0;   // 0: no label rows
    a.shelfX = 0;
    a.shelfY = texH;
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(packBuffer));
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(unpackBuffer));
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  return ok && glGetError() == GL_NO_ERROR;
}

// True while the atlas's texture is still the one made for it: a context made after another
// was destroyed can come back with the same key, and then holds other textures, or none.
bool atlasStillHeld(const GlyphAtlas& a) {
  if (!a.texture || !glIsTexture(a.texture)) return false;
  char label[48] = {0};
  GLsizei n = 0;
  glGetObjectLabel(GL_TEXTURE, a.texture, sizeof label, &n, label);
  return size_t(n) == a.textureLabel.size() &&
         a.textureLabel.compare(0, a.textureLabel.size(), label, size_t(n)) == 0;
}

// The font's atlas in the current context, made on first use; null where GLUT must draw.
// Within a batch the context is the one the batch began in.
GlyphAtlas* atlasFor(void* font) {
  void* context = g_batchDepth > 0 ? g_batchContext : surfaceCurrentContextKey();
  if (!context || !font) return nullptr;
  auto& list = atlases();
  for (size_t i = 0; i < list.size(); i++) {
    GlyphAtlas* a = list[i].get();
    if (a->context != context || a->font != font) continue;
    if (a->failed) return nullptr;
    if (g_batchDepth > 0 && a->checkedInBatch == g_batchSerial) return a;
    if (atlasStillHeld(*a)) {
      a->checkedInBatch = g_batchDepth > 0 ? g_batchSerial : 0;
      return a;
    }
    list.erase(list.begin() + long(i));  // its context is gone: made again below
    break;
  }
  auto a = std::make_unique<GlyphAtlas>();
  a->context = context;
  a->font = font;
  a->failed = !buildAtlas(*a);
  if (a->failed && a->texture) {
    glDeleteTextures(1, &a->texture);
    a->texture = 0;
  }
  a->checkedInBatch = g_batchDepth > 0 ? g_batchSerial : 0;
  list.push_back(std::move(a));
  return list.back()->failed ? nullptr : list.back().get();
}

// Draws quads of the atlas in window coordinates, with the depth test, blending,
// stencil and scissor as they are; texels GLUT did not set are dropped by the alpha test.
// The quad of a box of w x h texels at texel (tx, ty) of the atlas (su, sv: a texel in
// texture units), its lower left at window place (x0, y0) and depth wz, in one colour.
void appendQuad(std::vector<GlyphVertex>& quads, float x0, float y0, int w, int h, int tx,
                int ty, float su, float sv, float wz, const float rgba[4]) {
  const float x1 = x0 + float(w), y1 = y0 + float(h);
  const float u0 = float(tx) * su, v0 = float(ty) * sv;
  const float u1 = float(tx + w) * su, v1 = float(ty + h) * sv;
  const GlyphVertex corners[4] = {
      {x0, y0, wz, u0, v0, {rgba[0], rgba[1], rgba[2], rgba[3]}},
      {x1, y0, wz, u1, v0, {rgba[0], rgba[1], rgba[2], rgba[3]}},
      {x1, y1, wz, u1, v1, {rgba[0], rgba[1], rgba[2], rgba[3]}},
      {x0, y1, wz, u0, v1, {rgba[0], rgba[1], rgba[2], rgba[3]}},
  };
  quads.insert(quads.end(), corners, corners + 4);
}

void drawQuads(GlyphAtlas& a, std::vector<GlyphVertex>& quads) {
  if (quads.empty()) return;
  GLint arrayBuffer = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT |
               GL_POLYGON_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  // Window x and y as they are; z from 0 to 1 as the depth the raster position had.
  pushWindowMatrices(g_maxViewport[0], g_maxViewport[1], 0, -1);
  glDepthRange(0, 1);
  for (GLenum cap : {GL_LIGHTING, GL_CULL_FACE, GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH,
                     GL_POLYGON_OFFSET_FILL, GL_TEXTURE_1D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                     GL_COLOR_MATERIAL})
    glDisable(cap);
  for (int i = 0; i < 6; i++) glDisable(GLenum(GL_CLIP_PLANE0 + i));
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  shape_batch::useClientArrays(true);
  const GlyphVertex* v = quads.data();
  glVertexPointer(3, GL_FLOAT, sizeof(GlyphVertex), &v->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(GlyphVertex), &v->u);
  glColorPointer(4, GL_FLOAT, sizeof(GlyphVertex), v->rgba);
  glDrawArrays(GL_QUADS, 0, GLsizei(quads.size()));
  popWindowMatrices();
  glPopClientAttrib();
  glPopAttrib();
  glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
  quads.clear();
}

void drawAllPending() {
  shape_batch::drawFirst();   // the names go over the shapes
  // Gathered quads are drawn only into the context they were gathered for.
  void* context = surfaceCurrentContextKey() == g_batchContext ? g_batchContext : nullptr;
  for (auto& a : atlases()) {
    if (a->context == context)
      drawQuads(*a, a->pending);
    else
      a->pending.clear();  // gathered for a context no longer current: not drawable here
  }
}

// Adds the text's quads with the raster position at window (wx, wy, wz); returns how far the
// raster position moves over the text.
float addQuads(GlyphAtlas& a, std::vector<GlyphVertex>& quads, float wx, float wy, float wz,
               const float rgba[4], const char* text) {
  // Where GLUT's bitmap lands: Mesa floors the raster position plus 1e-4 (so that a position
  // a rounding error short of a pixel edge counts as on it).
  const float ox = std::floor(wx + kBitmapEpsilon), oy = std::floor(wy + kBitmapEpsilon);
  const float su = 1.0f / a.width, sv = 1.0f / a.height;
  float pen = 0;
  for (const unsigned char* p = bytes(text); *p; p++) {
    const GlyphBox& g = a.glyphs[*p];
    if (g.w > 0) {
      appendQuad(quads, ox + pen + float(g.dx), oy + float(g.dy), g.w, g.h, g.tx, g.ty, su, sv,
                 wz, rgba);
    }
    pen += g.advance;
  }
  return pen;
}

// ---------------------------------------------------------------------------------------------
// Labels: texts put together once in the label rows

uint64_t textHash(const char* text, size_t* length) {
  uint64_t h = 1469598103934665603ull;
  size_t n = 0;
  for (const unsigned char* p = bytes(text); *p; p++, n++) h = (h ^ *p) * 1099511628211ull;
  *length = n;
  return h;
}

void emptyLabelRows(GlyphAtlas& a) {
  for (LabelSlot& l : a.labels) l = LabelSlot();
  a.labelCount = 0;
  a.labelTexts.clear();
  a.shelfX = 0;
  a.shelfY = a.glyphRows;
  a.labelRowsFull = false;
}

// The atlas twice as tall, for more label rows: what its texture held stays where it was, and
// the quads gathered for it are moved onto the taller texture. False (nothing changed) where
// the texture would be taller than the context allows or than kMostAtlasRows.
bool growAtlas(GlyphAtlas& a) {
  const int rows = int(a.height), grown = 2 * rows;
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  if (grown > maxTexture || grown > kMostAtlasRows) return false;
  std::vector<unsigned char> texels(size_t(kAtlasWidth) * size_t(grown), 0);
  GLint packBuffer = 0, unpackBuffer = 0;
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  glPushAttrib(GL_TEXTURE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kAtlasWidth, grown, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               texels.data());
  glPopClientAttrib();
  glPopAttrib();
  glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(packBuffer));
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(unpackBuffer));
  // Texel rows are kept: a texture coordinate is halved (exactly, the heights being powers of
  // two).
  const float scale = float(rows) / float(grown);
  for (GlyphVertex& v : a.pending) v.v *= scale;
  a.height = float(grown);
  return true;
}

// The text's glyphs put together in the next room of the label rows, as its glyph quads would
// set them; false when the glyphs do not fall on whole pixels from one another, or there is no
// room left (then the rows are marked full).
bool makeLabel(GlyphAtlas& a, const char* text, LabelSlot* out) {
  float pen = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const unsigned char* p = bytes(text); *p; p++) {
    const GlyphBox& g = a.glyphs[*p];
    if (g.w > 0) {
      if (pen != std::floor(pen) || std::fabs(pen) > 1e6f) return false;
      const int gx = int(pen) + g.dx;
      if (!any || gx < x0) x0 = gx;
      if (!any || gx + g.w > x1) x1 = gx + g.w;
      if (!any || g.dy < y0) y0 = g.dy;
      if (!any || g.dy + g.h > y1) y1 = g.dy + g.h;
      any = true;
    }
    pen += g.advance;
  }
  *out = LabelSlot();
  if (!any) return true;   // a text that sets no pixel: nothing to keep
  const int w = x1 - x0, h = y1 - y0;
  if (w > kAtlasWidth || h > a.shelfHeight) return false;
  if (a.shelfX + w > kAtlasWidth) {
    a.shelfX = 0;
    a.shelfY += a.shelfHeight;
  }
  if (a.shelfY + a.shelfHeight > int(a.height) && !growAtlas(a)) {
    a.labelRowsFull = true;
    return false;
  }
  a.labelPixels.assign(size_t(w) * size_t(h), 0);
  pen = 0;
  for (const unsigned char* p = bytes(text); *p; p++) {
    const GlyphBox& g = a.glyphs[*p];
    const int gx = int(pen) + g.dx - x0, gy = g.dy - y0;
    for (int r = 0; r < g.h; r++)
      for (int c = 0; c < g.w; c++)
        if (unsigned char v = a.glyphAlpha[size_t(g.ty + r) * kAtlasWidth + size_t(g.tx + c)])
          a.labelPixels[size_t(gy + r) * size_t(w) + size_t(gx + c)] = v;
    pen += g.advance;
  }
  GLint unpackBuffer = 0;
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  glPushAttrib(GL_TEXTURE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, a.shelfX, a.shelfY, w, h, GL_ALPHA, GL_UNSIGNED_BYTE,
                  a.labelPixels.data());
  glPopClientAttrib();
  glPopAttrib();
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(unpackBuffer));
  out->tx = a.shelfX;
  out->ty = a.shelfY;
  out->w = w;
  out->h = h;
  out->dx = x0;
  out->dy = y0;
  a.shelfX += w;
  return true;
}

// The text's label, put together on its first use; null where it is drawn glyph by glyph.
// Labels stay until the label rows fill up while fewer than half of them were used in the
// last batch: the next batch empties the rows and puts its labels together again.
const LabelSlot* labelFor(GlyphAtlas& a, const char* text) {
  if (a.shelfHeight <= 0) return nullptr;
  if (a.usedSerial != g_batchSerial) {
    if (a.labelRowsFull && a.labelsUsed * 2 < a.labelCount) emptyLabelRows(a);
    a.usedSerial = g_batchSerial;
    a.labelsUsed = 0;
  }
  size_t length = 0;
  const uint64_t hash = textHash(text, &length);
  auto use = [&a](LabelSlot& l) -> const LabelSlot* {
    if (l.usedInBatch != g_batchSerial) {
      l.usedInBatch = g_batchSerial;
      a.labelsUsed++;
    }
    return &l;
  };
  if (!a.labels.empty()) {
    const size_t mask = a.labels.size() - 1;
    for (size_t i = size_t(hash) & mask; a.labels[i].held; i = (i + 1) & mask) {
      LabelSlot& l = a.labels[i];
      if (l.hash == hash && l.length == length &&
          std::memcmp(a.labelTexts.data() + l.textAt, text, length) == 0)
        return use(l);
    }
  }
  if (length > 4096) return nullptr;
  LabelSlot made;
  if (!makeLabel(a, text, &made)) return nullptr;
  made.hash = hash;
  made.length = uint32_t(length);
  made.textAt = uint32_t(a.labelTexts.size());
  made.held = true;
  a.labelTexts.insert(a.labelTexts.end(), text, text + length);
  if (size_t(a.labelCount + 1) * 2 > a.labels.size()) {
    std::vector<LabelSlot> grown(a.labels.empty() ? 256 : a.labels.size() * 2);
    for (const LabelSlot& l : a.labels) {
      if (!l.held) continue;
      size_t i = size_t(l.hash) & (grown.size() - 1);
      while (grown[i].held) i = (i + 1) & (grown.size() - 1);
      grown[i] = l;
    }
    a.labels.swap(grown);
  }
  const size_t mask = a.labels.size() - 1;
  size_t i = size_t(hash) & mask;
  while (a.labels[i].held) i = (i + 1) & mask;
  a.labels[i] = made;
  a.labelCount++;
  return use(a.labels[i]);
}

// The label's one quad with the raster position at window (wx, wy, wz).
void addLabelQuad(const GlyphAtlas& a, std::vector<GlyphVertex>& quads, float wx, float wy,
                  float wz, const float rgba[4], const LabelSlot& l) {
  if (l.w == 0) return;
  const float ox = std::floor(wx + kBitmapEpsilon), oy = std::floor(wy + kBitmapEpsilon);
  const float su = 1.0f / a.width, sv = 1.0f / a.height;
  appendQuad(quads, ox + float(l.dx), oy + float(l.dy), l.w, l.h, l.tx, l.ty, su, sv, wz, rgba);
}

bool renderMode() {
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  return mode == GL_RENDER;
}

// The text's glyphs at the current raster position, as GLUT would set them, drawn at once
// (also while a batch is open: the caller set the raster position and the depth test for
// this text). The raster position moves on as GLUT moves it. False
// when no atlas serves here (selection or feedback mode, a context without framebuffer
// objects): the caller lets GLUT draw.
bool glyphText(void* font, const char* text) {
  if (!renderMode()) return false;
  GlyphAtlas* a = atlasFor(font);
  if (!a) return false;
  GLboolean valid = GL_FALSE;
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  if (!valid) return true;  // GLUT draws nothing either
  float pos[4] = {0, 0, 0, 1}, colour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
  static auto* now = new std::vector<GlyphVertex>;
  const float pen = addQuads(*a, *now, pos[0], pos[1], pos[2], colour, text);
  if (pen != 0) glBitmap(0, 0, 0, 0, pen, 0, nullptr);
  drawQuads(*a, *now);
  return true;
}

// Within a batch: the text's glyphs gathered for the raster position that (x, y, z) would
// get, found here from the current matrices and viewport as the driver finds it, so that no
// call is made that would make the driver draw what it holds (each such call costs a draw).
// The colour is the caller's pen. False where only the driver can place it (lighting or clip
// planes on, selection or feedback mode, no atlas): the caller then draws it at once.
bool gatherText(void* font, float x, float y, float z, const char* text, const float rgb[3]) {
  if (g_batchDepth == 0 || !renderMode() || glIsEnabled(GL_LIGHTING)) return false;
  for (int i = 0; i < 6; i++)
    if (glIsEnabled(GLenum(GL_CLIP_PLANE0 + i))) return false;
  GlyphAtlas* a = atlasFor(font);
  if (!a) return false;
  float mv[16], pr[16], range[2] = {0, 1};
  GLint vp[4] = {0, 0, 0, 0};
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  glGetFloatv(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetFloatv(GL_DEPTH_RANGE, range);
  const float obj[4] = {x, y, z, 1.0f};
  float eye[4], clip[4];
  for (int i = 0; i < 4; i++)
    eye[i] = mv[i] * obj[0] + mv[4 + i] * obj[1] + mv[8 + i] * obj[2] + mv[12 + i] * obj[3];
  for (int i = 0; i < 4; i++)
    clip[i] = pr[i] * eye[0] + pr[4 + i] * eye[1] + pr[8 + i] * eye[2] + pr[12 + i] * eye[3];
  // Outside the view volume the raster position is invalid: nothing is drawn.
  if (clip[0] > clip[3] || clip[0] < -clip[3] || clip[1] > clip[3] || clip[1] < -clip[3] ||
      clip[2] > clip[3] || clip[2] < -clip[3])
    return true;
  const float d = clip[3] == 0.0f ? 1.0f : 1.0f / clip[3];
  const float halfW = float(vp[2]) / 2.0f, halfH = float(vp[3]) / 2.0f;
  const float wx = clip[0] * d * halfW + (halfW + float(vp[0]));
  const float wy = clip[1] * d * halfH + (halfH + float(vp[1]));
  const float wz = clip[2] * d * ((range[1] - range[0]) / 2.0f) + (range[0] + range[1]) / 2.0f;
  const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
  if (const LabelSlot* label = labelFor(*a, text))
    addLabelQuad(*a, a->pending, wx, wy, wz, rgba, *label);
  else
    addQuads(*a, a->pending, wx, wy, wz, rgba, text);
  return true;
}

// Each byte of the text as a bitmap character at the current raster position.
void bitmapBytes(void* font, const char* text) {
  if (!font || !text || !surfaceInitGlut()) return;
  shape_batch::drawFirst();
  if (!*text || glyphText(font, text)) return;
  for (const unsigned char* p = bytes(text); *p; p++) glutBitmapCharacter(font, *p);
}

// The text at the raster position of (x, y, z) in the pen colour rgb (already current):
// gathered when a batch is open, else drawn at once.
void rasterText(void* font, float x, float y, float z, const char* text, const float rgb[3]) {
  if (font && text && *text && g_batchDepth > 0 && surfaceInitGlut() &&
      gatherText(font, x, y, z, text, rgb))
    return;
  glRasterPos3f(x, y, z);
  bitmapBytes(font, text);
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

int textLabelsKept() {
  int n = 0;
  for (const auto& a : atlases())
    if (a->context == surfaceCurrentContextKey()) n += a->labelCount;
  return n;
}

// ---------------------------------------------------------------------------------------------
// GLUT text with a font index

void OpenGlLib::beginTextBatch() {
  if (g_batchDepth++ > 0) return;
  if (++g_batchSerial == 0) g_batchSerial = 1;
  g_batchContext = surfaceCurrentContextKey();
}

void OpenGlLib::endTextBatch() {
  if (g_batchDepth == 0) return;
  if (--g_batchDepth == 0) drawAllPending();
}

void OpenGlLib::drawText(float x, float y, const char* text, int index) {
  if (g_batchDepth > 0) {
    // The line width means nothing to bitmap text; setting it could make the driver draw.
    if (lineWidth == 0) return;
    const float rgba[4] = {color[0], color[1], color[2], 1};
    glColor4fv(rgba);
    shape_batch::noteColour(rgba);
  } else if (!beginStroke(false)) {
    return;
  }
  rasterText(bitmapOf(index), x, y, 0, text, color);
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
    shape_batch::drawFirst();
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
  shape_batch::drawFirst();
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
    shape_batch::drawFirst();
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
    shape_batch::drawFirst();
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
  std::pair<std::string, int32_t> face(record->path, record->size);
  if (failedFaces().count(face)) return nullptr;
  FtFont* font = new FtFont;
  if (!font->init(record->path, record->size)) {
    delete font;
    failedFaces().insert(std::move(face));
    return nullptr;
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
  failedFaces().clear();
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
  shape_batch::drawFirst();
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
    shape_batch::drawFirst();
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
  shape_batch::drawFirst();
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
  shape_batch::drawFirst();
  font->font->draw(float(x), float(y), float(z), float(font->size), text);
}
