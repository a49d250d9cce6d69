// FreeType bitmap fonts and tessellated outline fonts (see fonts.h).
#include "draw/fonts.h"

// Must stand before the GL headers: glext.h declares functions such as glBindBuffer and
// glObjectLabel only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "draw/window_matrices.h"
#include "platform/code_page.h"
#include "platform/fs.h"
#include "platform/gl_surface.h"
#include "platform/user_files.h"

GlyphMetricsFloat outlineGlyphMetrics[OUTLINE_LISTS];

namespace {

// Shared by every FtFont and opened on demand by ftInitLibrary. Outline fonts open a library of
// their own, so ftDoneLibrary does not take their faces away.
FT_Library g_library = nullptr;

// The log of FreeType failures lies in the working folder, which may be shared: it is opened
// at its first message (emptied at the first opening of the process, appended to after a
// close), never through a link or onto anything but a regular file of that one name, and it
// stops at 1 MiB with a last line saying so. A refusal or a full log holds until the library
// is done with (ftDoneLibrary).
const char* const kFtLogName = "./free_type.err";
constexpr long kFtLogLimit = 1L << 20;
const char kFtLogFull[] = "\nfree_type.err: 1 MiB reached; later FreeType messages are not written\n";
FILE* g_ftLog = nullptr;
long g_ftLogBytes = 0;
// Not reset by ftDoneLibrary, unlike the two flags below: it makes a log reopened later in the
// process go on after its old text instead of being emptied.
bool g_ftLogOpenedOnce = false;
bool g_ftLogRefused = false;  // not to be written (said once on stderr)
bool g_ftLogFull = false;

// Words for the errno left by a failed fileOpenOwnLog. Codes without a special meaning here get
// the system's own text.
const char* refusalOf(int fault) {
  switch (fault) {
    case ELOOP: return "it is a symbolic link";
    case EISDIR: return "it is a folder";
    case EINVAL: case ENXIO: return "it is not a regular file";
    case EMLINK: return "the file has other names (hard links)";
    default: return strerror(fault);
  }
}

FILE* ftLogFile() {
  // A full log still returns its open file, so ftLog has to test g_ftLogFull as well as the
  // pointer.
  if (g_ftLog || g_ftLogRefused || g_ftLogFull) return g_ftLog;
  g_ftLog = fileOpenOwnLog(kFtLogName, !g_ftLogOpenedOnce);
  if (!g_ftLog) {
    g_ftLogRefused = true;
    // errno is read while the arguments are evaluated, before fprintf itself can change it.
    fprintf(stderr, "%s is not written: %s\n", kFtLogName, refusalOf(errno));
    return nullptr;
  }
  g_ftLogOpenedOnce = true;
  // A reopened log already holds text, so the count starts from the file's present size and the
  // limit covers all openings together.
  g_ftLogBytes = fseek(g_ftLog, 0, SEEK_END) == 0 ? ftell(g_ftLog) : 0;
  if (g_ftLogBytes < 0) g_ftLogBytes = 0;
  // A log filled before a close stays as it is.
  if (g_ftLogBytes > kFtLogLimit - long(sizeof kFtLogFull - 1)) g_ftLogFull = true;
  return g_ftLog;
}

void ftLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ftLog(const char* format, ...) {
  FILE* log = ftLogFile();
  if (!log || g_ftLogFull) return;
  va_list ap;
  va_start(ap, format);
  char small[512];
  va_list again;
  // The first vsnprintf uses up ap. The copy lets a message of 512 bytes or more be formatted a
  // second time, into a string of the right size.
  va_copy(again, ap);
  const int n = vsnprintf(small, sizeof small, format, ap);
  va_end(ap);
  std::string text;
  if (n >= int(sizeof small)) {
    // One byte more than the message, for the terminator vsnprintf writes; the second resize drops
    // it again.
    text.resize(size_t(n) + 1);
    vsnprintf(&text[0], text.size(), format, again);
    text.resize(size_t(n));
  } else if (n > 0) {
    text.assign(small, size_t(n));
  }
  va_end(again);
  // Room is kept for the last line, so that the log never passes its limit.
  const long room = kFtLogLimit - long(sizeof kFtLogFull - 1) - g_ftLogBytes;
  // A message that does not fit is left out whole and the closing line written in its place. That
  // line always has room, because its length was taken off the limit beforehand.
  if (long(text.size()) > room) {
    fputs(kFtLogFull, log);
    g_ftLogBytes += long(sizeof kFtLogFull - 1);
    g_ftLogFull = true;
  } else {
    fwrite(text.data(), 1, text.size(), log);
    g_ftLogBytes += long(text.size());
  }
  // Flushed after each message, so that the text has left the stdio buffer even if the process
  // ends abruptly.
  fflush(log);
}

// Deep copy: each FtGlyph owns its pixel array, so copied fonts can be freed independently. The
// size is two bytes a pixel, luminance and alpha.
FtGlyph* copyGlyph(const FtGlyph* g) {
  if (!g) return nullptr;
  FtGlyph* c = new FtGlyph(*g);
  // The struct copy also took over the source's pointer. It is cleared so that a glyph without
  // pixels does not share, and later free, another's array.
  c->pixels = nullptr;
  const size_t n = size_t(g->width) * size_t(g->rows) * 2;
  if (g->pixels && n) {
    c->pixels = new unsigned char[n];
    memcpy(c->pixels, g->pixels, n);
  }
  return c;
}

void deleteGlyph(FtGlyph* g) {
  if (!g) return;
  delete[] g->pixels;
  delete g;
}

// Rasterises the glyph of character c of the face into a new FtGlyph; null after logging the
// step that failed.
FtGlyph* makeGlyph(FT_Face face, int c) {
  // A character the face lacks has index 0, the face's missing-glyph shape, so it is drawn as that
  // and does not count as a failure.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(c)), FT_LOAD_DEFAULT)) {
    ftLog("FT_Load_Glyph failed");
    return nullptr;
  }
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph)) {
    ftLog("FT_Get_Glyph failed");
    return nullptr;
  }
  // The last argument makes FreeType destroy the outline glyph once the bitmap replaces it. On
  // failure the old glyph is still there and has to be released here.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
    ftLog("FT_Glyph_To_Bitmap failed");
    FT_Done_Glyph(glyph);
    return nullptr;
  }
  FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bg->bitmap;
  const size_t n = size_t(bm.width) * size_t(bm.rows);
  // An empty bitmap, such as that of a space, is valid: the glyph then has null pixels but keeps
  // its advance.
  if (n && !bm.buffer) {
    ftLog("glyph bitmap of %u x %u pixels without its pixels", bm.width, bm.rows);
    FT_Done_Glyph(glyph);
    return nullptr;
  }
  // Bytes of one row of pixels: 1, 2, 4 or 8 bits a pixel (bitmap faces of 2 and 4 bits give
  // rows narrower than their width); other modes are refused.
  size_t rowBytes = 0;
  switch (bm.pixel_mode) {
    case FT_PIXEL_MODE_MONO: rowBytes = (size_t(bm.width) + 7) / 8; break;
    case FT_PIXEL_MODE_GRAY2: rowBytes = (size_t(bm.width) + 3) / 4; break;
    case FT_PIXEL_MODE_GRAY4: rowBytes = (size_t(bm.width) + 1) / 2; break;
    case FT_PIXEL_MODE_GRAY: rowBytes = bm.width; break;
    // SIZE_MAX is larger than any pitch, so an unlisted mode fails the check below, unless the
    // bitmap is empty and there is nothing to read.
    default: rowBytes = SIZE_MAX; break;
  }
  // The row must lie within the pitch, or the loop below would read past it. A MONO bitmap 10
  // pixels wide needs (10 + 7) / 8 = 2 bytes a row.
  if (n && rowBytes > size_t(bm.pitch < 0 ? -bm.pitch : bm.pitch)) {
    ftLog("glyph bitmap of pixel mode %d cannot be read", int(bm.pixel_mode));
    FT_Done_Glyph(glyph);
    return nullptr;
  }
  FtGlyph* g = new FtGlyph;
  g->width = int32_t(bm.width);
  g->rows = int32_t(bm.rows);
  // FreeType's advance is in 1/64 pixel: 640 becomes 10 pixels.
  g->advance = int32_t(face->glyph->advance.x >> 6);
  g->left = bg->left;
  // Height of the bitmap's lower edge relative to the baseline: top 10 with 13 rows gives -3, a
  // descender reaching three pixels below it.
  g->drop = bg->top - int32_t(bm.rows);
  if (n) {
    g->pixels = new unsigned char[n * 2];
    const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    for (unsigned j = 0; j < bm.rows; j++) {
      const unsigned char* src = bm.buffer + size_t(j) * size_t(pitch);
      for (unsigned i = 0; i < bm.width; i++) {
        unsigned char a;
        // Every mode is stretched to 0..255: one bit gives 0 or 255, two bits are multiplied by 85
        // (3 * 85 = 255) and four bits by 17 (15 * 17 = 255). The leftmost pixel sits in the
        // highest bits of its byte.
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) a = (src[i >> 3] & (0x80 >> (i & 7))) ? 255 : 0;
        else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY2)
          a = static_cast<unsigned char>(((src[i >> 2] >> (6 - 2 * (i & 3))) & 3) * 85);
        else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY4)
          a = static_cast<unsigned char>(((src[i >> 1] >> (4 - 4 * (i & 1))) & 15) * 17);
        else a = src[i];
        // The rows are turned upside down, since OpenGL takes the bottom row first: of 13 rows,
        // source row 0 lands in row 12.
        const size_t o = (i + size_t(bm.width) * (bm.rows - 1 - j)) * 2;
        // Luminance is always full and the coverage goes into alpha, so that scaling or modulating
        // by the pen colour gives exactly that colour with soft edges.
        g->pixels[o] = 255;
        g->pixels[o + 1] = a;
      }
    }
  }
  FT_Done_Glyph(glyph);
  return g;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Glyph textures

// A font's glyphs as one luminance-alpha texture of one context: the glyphs' pixels as
// rasterised, in rows, with where each one lies.
struct FtGlyphTexture {
  // A key can come back for a later context, which is why a match is confirmed by textureStillHeld
  // before the texture is used.
  void* context = nullptr;  // surfaceCurrentContextKey() when it was made
  GLuint texture = 0;
  std::string label;        // the texture's object label: tells it from a later context's
  bool failed = false;      // the context cannot hold it: glDrawPixels draws
  int width = 1, height = 1;
  int tx[128] = {}, ty[128] = {};  // lower-left texel of each glyph
};

// One entry per context that has drawn the font. FtFont copies hold it through a shared pointer,
// and it cannot itself be copied because two destructors would then delete the same textures.
struct FtGlyphTextures {
  std::vector<FtGlyphTexture> made;
  FtGlyphTextures() = default;
  FtGlyphTextures(const FtGlyphTextures&) = delete;
  FtGlyphTextures& operator=(const FtGlyphTextures&) = delete;
  ~FtGlyphTextures();
};

namespace {

constexpr int kGlyphTextureWidth = 1024;
// Counts over all fonts and contexts, so each label made in this process differs from the earlier
// ones until the counter wraps.
unsigned g_glyphTextureSerial = 0;

// Object labels (OpenGL 4.3 or KHR_debug) tell a texture from one a later context made under
// the same name.
bool contextHasLabels() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  // A version string that does not start with two numbers counts as having no labels; the font is
  // then drawn by drawPixels.
  if (!version || sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  if (major > 4 || (major == 4 && minor >= 3)) return true;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && strstr(extensions, "GL_KHR_debug");
}

// glIsTexture alone is not enough, because a new context may have given the same number to another
// texture. Only an equal label proves that this is the one made here.
bool textureStillHeld(const FtGlyphTexture& t) {
  if (!t.texture || !glIsTexture(t.texture)) return false;
  char label[48] = {0};
  GLsizei n = 0;
  glGetObjectLabel(GL_TEXTURE, t.texture, sizeof label, &n, label);
  return size_t(n) == t.label.size() && t.label.compare(0, t.label.size(), label, size_t(n)) == 0;
}

// Packs the glyphs in rows and loads them as the texture's one level; false when they do not
// fit or the context refuses it. The unpack and transfer state is the plain one meanwhile.
bool buildGlyphTexture(FtGlyphTexture& t, FtGlyph* const glyphs[128]) {
  // Without labels a stale texture could not be told from a new one, so none is made.
  if (!contextHasLabels()) return false;
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  const int width = maxTexture < kGlyphTextureWidth ? int(maxTexture) : kGlyphTextureWidth;
  int x = 0, y = 0, rowHeight = 0;
  for (int c = 0; c < 128; c++) {
    const FtGlyph* g = glyphs[c];
    if (!g || !g->pixels) continue;
    if (g->width > width) return false;
    // Starts a new row above the tallest glyph of the present one. With a width of 1024 and x at
    // 1020, a glyph 10 wide goes to x = 0 of the next row.
    if (x + g->width > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    t.tx[c] = x;
    t.ty[c] = y;
    x += g->width;
    if (g->rows > rowHeight) rowHeight = g->rows;
  }
  const int height = y + rowHeight > 0 ? y + rowHeight : 1;
  if (height > maxTexture) return false;
  // Zeroed, so that the gaps beside and above shorter glyphs are fully transparent.
  std::vector<unsigned char> texels(size_t(width) * size_t(height) * 2, 0);
  for (int c = 0; c < 128; c++) {
    const FtGlyph* g = glyphs[c];
    if (!g || !g->pixels) continue;
    // The glyph rows already run from the bottom up, as texture rows do, so they are copied
    // without another flip.
    for (int j = 0; j < g->rows; j++)
      memcpy(&texels[(size_t(t.ty[c] + j) * size_t(width) + size_t(t.tx[c])) * 2],
             g->pixels + size_t(j) * size_t(g->width) * 2, size_t(g->width) * 2);
  }
  glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // The buffer binding is read and put back by hand. It must be 0 during the upload, or
  // glTexImage2D would take the texels pointer as an offset into the bound buffer.
  GLint unpackBuffer = 0;
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE})
    glPixelTransferf(scale, 1.0f);
  for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS})
    glPixelTransferf(bias, 0.0f);
  glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // Nearest sampling keeps each pixel as rasterised and keeps neighbouring glyphs, packed without
  // a gap, from blending into each other.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // There is just level 0; the texture is complete only if no further levels are expected.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE8_ALPHA8, width, height, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, texels.data());
  char label[40];
  snprintf(label, sizeof label, "font glyphs %u", ++g_glyphTextureSerial);
  t.label = label;
  glObjectLabel(GL_TEXTURE, t.texture, -1, label);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(unpackBuffer));
  glPopClientAttrib();
  glPopAttrib();
  t.width = width;
  t.height = height;
  // Judges all the calls above at once, which is valid only because glyphTextureFor empties the
  // error queue first.
  return glGetError() == GL_NO_ERROR;
}

// The glyph texture of the current context, made on first use; null where glDrawPixels draws.
FtGlyphTexture* glyphTextureFor(FtGlyphTextures& all, FtGlyph* const glyphs[128]) {
  // The caller gets a pointer into the vector, good only until the next entry is added or erased;
  // print uses it at once and does not keep it.
  void* context = surfaceCurrentContextKey();
  if (!context) return nullptr;
  for (size_t i = 0; i < all.made.size(); i++) {
    FtGlyphTexture& t = all.made[i];
    if (t.context != context) continue;
    // A failure is remembered, so the packing and upload are not tried again at every print in
    // that context.
    if (t.failed) return nullptr;
    if (textureStillHeld(t)) return &t;
    all.made.erase(all.made.begin() + long(i));  // its context is gone: made again below
    break;
  }
  // Errors left by earlier calls would otherwise make a good texture look refused.
  while (glGetError() != GL_NO_ERROR) {
  }
  FtGlyphTexture t;
  t.context = context;
  t.failed = !buildGlyphTexture(t, glyphs);
  if (t.failed && t.texture) {
    glDeleteTextures(1, &t.texture);
    t.texture = 0;
  }
  all.made.push_back(t);
  return t.failed ? nullptr : &all.made.back();
}

// False in selection and feedback modes, where textured quads would be recorded as polygons; print
// then uses glDrawPixels.
bool renderMode() {
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  return mode == GL_RENDER;
}

}  // namespace

// The textures of the context current now are released with the last font sharing them;
// those of other contexts go with their contexts.
FtGlyphTextures::~FtGlyphTextures() {
  // Texture names mean something only in their own context, so entries of other contexts are not
  // touched, and without a current context nothing is deleted.
  void* context = surfaceCurrentContextKey();
  if (!context) return;
  for (FtGlyphTexture& t : made)
    if (t.context == context && textureStillHeld(t)) glDeleteTextures(1, &t.texture);
}

// ---------------------------------------------------------------------------------------------
// Library and log

int ftInitLibrary() {
  // The log is opened by its first message (ftLog).
  if (!g_library && FT_Init_FreeType(&g_library)) {
    g_library = nullptr;
    // Logged before ftDoneLibrary, which closes the log again.
    ftLog("Cannot initialize FreeType library!\n");
    ftDoneLibrary();
    return 0;
  }
  return 1;
}

// Fonts already initialised stay usable: their glyphs are copies of their own and their faces were
// closed in init. The log is closed too, and reopened by the next message.
void ftDoneLibrary() {
  if (g_ftLog) {
    fflush(g_ftLog);
    fclose(g_ftLog);
    g_ftLog = nullptr;
  }
  // The next drawing context tries the log again.
  g_ftLogRefused = g_ftLogFull = false;
  if (g_library) FT_Done_FreeType(g_library);
  g_library = nullptr;
}

// ---------------------------------------------------------------------------------------------
// FtFont

FtFont::FtFont(const FtFont& other)
    : size(other.size), lastWidth(other.lastWidth), textures(other.textures) {
  // The pixels are copied but the textures shared, which holds because both fonts have the same
  // glyphs at that moment; init and assignment drop the share before changing them.
  for (int c = 0; c < 128; c++) glyphs[c] = copyGlyph(other.glyphs[c]);
}

FtFont& FtFont::operator=(const FtFont& other) {
  // Self-assignment has to stop here, as freeGlyphs would destroy the glyphs about to be copied.
  if (this == &other) return *this;
  freeGlyphs();
  size = other.size;
  lastWidth = other.lastWidth;
  for (int c = 0; c < 128; c++) glyphs[c] = copyGlyph(other.glyphs[c]);
  textures = other.textures;
  return *this;
}

FtFont::~FtFont() { freeGlyphs(); }

void FtFont::freeGlyphs() {
  // Gives up this font's share only; the textures themselves go when the last sharing font lets go
  // of them.
  textures.reset();
  for (FtGlyph*& g : glyphs) {
    deleteGlyph(g);
    g = nullptr;
  }
}

// Fills all 128 glyphs or none: if one character fails, the glyphs made so far are released and 0
// is returned. The old glyphs are gone even when the new face cannot be opened.
int FtFont::init(const char* faceFile, int sz) {
  freeGlyphs();
  size = sz;
  lastWidth = 0;
  if (!g_library && !ftInitLibrary()) return 0;
  // An empty result means no existing file was resolved; the name is then passed to FreeType as
  // given.
  const std::string resolved = faceFile ? fsResolveExisting(faceFile) : std::string();
  FT_Face face = nullptr;
  if (!faceFile || FT_New_Face(g_library, resolved.empty() ? faceFile : resolved.c_str(), 0,
                               &face)) {
    ftLog("FT_New_Face failed (probably a problem with: %s)", faceFile ? faceFile : "(null)");
    return 0;
  }
  // The size is in points, as 1/64 units, at 96 dpi: 12 points become 12 * 96 / 72 = 16 pixels.
  FT_Set_Char_Size(face, FT_F26Dot6(sz) * 64, FT_F26Dot6(sz) * 64, 96, 96);
  for (int c = 0; c < 128; c++) {
    glyphs[c] = makeGlyph(face, c);
    if (!glyphs[c]) {
      ftLog(" (character %d of %s)\n", c, faceFile);
      freeGlyphs();
      FT_Done_Face(face);
      return 0;
    }
  }
  FT_Done_Face(face);
  return 1;
}

// Formats at most 255 characters, cutting longer text. The glyphs are drawn as textured quads when
// the context can hold the texture, otherwise through drawPixels; both leave the caller's colour
// and raster position as they were.
void FtFont::print(float x, float y, const char* format, ...) {
  char text[256];
  text[0] = 0;
  if (format) {
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
  }
  // Sums the bitmap widths, not the advances, so a space with an empty bitmap adds nothing. It is
  // set even when nothing is drawn.
  lastWidth = 0;
  bool ink = false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    if (*p > 127 || !glyphs[*p]) continue;
    lastWidth += glyphs[*p]->width;
    ink = ink || glyphs[*p]->pixels;
  }
  // Text without any pixels needs no GL calls, and past this point the vertex array is known to
  // hold at least one quad.
  if (!ink) return;
  if (!textures) textures = std::make_shared<FtGlyphTextures>();
  FtGlyphTexture* t = renderMode() ? glyphTextureFor(*textures, glyphs) : nullptr;
  if (!t) {
    drawPixels(x, y, text);
    return;
  }
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT |
               GL_VIEWPORT_BIT | GL_TRANSFORM_BIT | GL_POLYGON_BIT);
  GLfloat colour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // Lets OpenGL carry x, y through the current matrices to a window position, just as drawPixels
  // does, so both ways start at the same pixel.
  glRasterPos2f(x, y);
  GLboolean valid = GL_FALSE;
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  // A start point clipped away makes the raster position invalid, and then glDrawPixels would draw
  // nothing either.
  if (!valid) {
    glPopAttrib();
    return;
  }
  GLfloat pos[4] = {0, 0, 0, 1};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  GLint arrayBuffer = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  // The corners below are in window pixels, like the raster position. The matching
  // popWindowMatrices must come before the attributes are popped.
  pushWindowMatrices(maxViewport[0], maxViewport[1], -1, 1);
  for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_COLOR_MATERIAL, GL_CULL_FACE,
                     GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH, GL_POLYGON_OFFSET_FILL, GL_TEXTURE_1D,
                     GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
    glDisable(cap);
  // Six is the number of clip planes every OpenGL implementation has; a plane set for the scene
  // would otherwise cut the text.
  for (int i = 0; i < 6; i++) glDisable(GLenum(GL_CLIP_PLANE0 + i));
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, t->texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4fv(colour);
  // Each glyph's lower-left pixel where glDrawPixels puts it: the raster position, moved on as
  // glBitmap moves it, rounded to the nearest pixel.
  std::vector<GLfloat> corners;  // x, y, u, v
  // Sixteen floats a glyph: four corners of x, y, u, v.
  corners.reserve(strlen(text) * 16);
  const float su = 1.0f / float(t->width), sv = 1.0f / float(t->height);
  float rx = pos[0], ry = pos[1];
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    if (*p > 127 || !glyphs[*p]) continue;
    const FtGlyph* g = glyphs[*p];
    // The pen moves to the bitmap's lower-left corner, and after the quad back to the baseline.
    // With left 1 and advance 9, rx gains 1 and then 8, so the glyph adds its advance in all.
    rx += float(g->left);
    ry += float(g->drop);
    if (g->pixels) {
      const float x0 = std::round(rx), y0 = std::round(ry);
      const float x1 = x0 + float(g->width), y1 = y0 + float(g->rows);
      const float u0 = float(t->tx[*p]) * su, v0 = float(t->ty[*p]) * sv;
      const float u1 = float(t->tx[*p] + g->width) * su, v1 = float(t->ty[*p] + g->rows) * sv;
      corners.insert(corners.end(),
                     {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1, x0, y1, u0, v1});
    }
    ry -= float(g->drop);
    rx += float(g->advance - g->left);
  }
  // With a buffer bound, the two pointers below would be read as offsets into it instead of
  // addresses.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Arrays the caller left enabled would be read along with the quads, possibly beyond their ends.
  for (GLenum array : {GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY,
                       GL_FOG_COORD_ARRAY, GL_SECONDARY_COLOR_ARRAY})
    glDisableClientState(array);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), corners.data());
  glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), corners.data() + 2);
  glDrawArrays(GL_QUADS, 0, GLsizei(corners.size() / 4));
  popWindowMatrices();
  glPopClientAttrib();
  glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
  glPopAttrib();
}

// Each glyph with glDrawPixels at the raster position, under a pixel transfer that scales
// it by the pen colour.
void FtFont::drawPixels(float x, float y, const char* text) {
  glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Rows are width * 2 bytes without padding. Under the usual alignment of 4, a glyph 5 wide would
  // be read as rows of 12 bytes instead of 10.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLfloat colour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // Luminance 255 spreads to red, green and blue, so the scales turn it into the pen colour, while
  // alpha becomes coverage times the pen's alpha.
  glPixelTransferf(GL_RED_SCALE, colour[0]);
  glPixelTransferf(GL_GREEN_SCALE, colour[1]);
  glPixelTransferf(GL_BLUE_SCALE, colour[2]);
  glPixelTransferf(GL_ALPHA_SCALE, colour[3]);
  glRasterPos2f(x, y);
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    if (*p > 127) continue;
    const FtGlyph* g = glyphs[*p];
    if (!g) continue;
    // An empty glBitmap only moves the raster position. Unlike glRasterPos it does not invalidate
    // it outside the window, so text can run past the edge.
    glBitmap(0, 0, 0, 0, GLfloat(g->left), 0, nullptr);
    glBitmap(0, 0, 0, 0, 0, GLfloat(g->drop), nullptr);
    if (g->pixels) glDrawPixels(g->width, g->rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, g->pixels);
    glBitmap(0, 0, 0, 0, 0, GLfloat(-g->drop), nullptr);
    glBitmap(0, 0, 0, 0, GLfloat(g->advance - g->left), 0, nullptr);
  }
  // Pixel store settings are client state, which glPopAttrib does not restore.
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glPopAttrib();
}

// Characters outside 0..127, or any character of a font not initialised, measure 0.
int FtFont::glyphWidth(int c) const {
  if (c < 0 || c > 127 || !glyphs[c]) return 0;
  return glyphs[c]->width;
}

int FtFont::glyphRows(int c) const {
  if (c < 0 || c > 127 || !glyphs[c]) return 0;
  return glyphs[c]->rows;
}

// ---------------------------------------------------------------------------------------------
// Outline fonts

namespace {

using Point = std::array<double, 3>;

// Collects a glyph outline as polygons of points (ems), curves flattened into 8 segments each.
struct OutlineSink {
  // Set to 1 / units per em before the outline is decomposed, so a coordinate of 1024 in a face of
  // 2048 units becomes 0.5.
  double scale = 1.0;
  std::vector<std::vector<Point>> contours;
  // End of the latest segment. The callbacks get only the new points, so a curve takes its start
  // from here.
  Point last = {0, 0, 0};

  Point at(const FT_Vector* v) const { return Point{v->x * scale, v->y * scale, 0}; }
  void add(const Point& p) {
    contours.back().push_back(p);
    last = p;
  }
};

constexpr int kCurveSteps = 8;

int moveTo(const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  s->contours.emplace_back();
  s->add(s->at(to));
  // Zero tells FT_Outline_Decompose to go on; any other value would stop it.
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  // add writes to the last contour, so there must be one even if no move came first.
  if (s->contours.empty()) s->contours.emplace_back();
  s->add(s->at(to));
  return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  // The start is copied before the loop, because add changes last with every point.
  const Point p0 = s->last, p1 = s->at(control), p2 = s->at(to);
  for (int i = 1; i <= kCurveSteps; i++) {
    const double t = double(i) / kCurveSteps, u = 1 - t;
    // Halfway, at i = 4, the weights are 0.25, 0.5 and 0.25. At i = 8, u is 0 and the point is
    // exactly p2, which lets buildGlyph recognise a closed contour by plain comparison.
    s->add(Point{u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                 u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1], 0});
  }
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  const Point p0 = s->last, p1 = s->at(c1), p2 = s->at(c2), p3 = s->at(to);
  for (int i = 1; i <= kCurveSteps; i++) {
    const double t = double(i) / kCurveSteps, u = 1 - t;
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    s->add(Point{a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                 a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1], 0});
  }
  return 0;
}

// Vertices made by the tessellator where edges cross; they live until the polygon ends.
struct TessState {
  // A deque, because push_back leaves its elements where they are; GLU keeps the pointers handed
  // out by tessCombine, which growth of a vector would break.
  std::deque<Point> extra;
  int error = 0;
};

void tessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void tessBegin(GLenum mode) { glBegin(mode); }
void tessEnd() { glEnd(); }
void tessError(GLenum code, void* user) { static_cast<TessState*>(user)->error = int(code); }
void tessCombine(const GLdouble coords[3], void* /*neighbours*/[4], const GLfloat* /*weights*/,
                 void** out, void* user) {
  TessState* st = static_cast<TessState*>(user);
  st->extra.push_back(Point{coords[0], coords[1], coords[2]});
  *out = st->extra.back().data();
}

// Compares the file name without its extension to the face name, ignoring case, spaces, hyphens
// and underscores: "Some Face" matches "some-face.ttf" but not "SomeFace-Bold.ttf".
bool sameName(const std::string& fileName, const char* face) {
  std::string base = fileName;
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  std::string a, b;
  for (char c : base)
    if (c != ' ' && c != '-' && c != '_') a += char(tolower(static_cast<unsigned char>(c)));
  for (const char* p = face; *p; p++)
    if (*p != ' ' && *p != '-' && *p != '_') b += char(tolower(static_cast<unsigned char>(*p)));
  return !a.empty() && a == b;
}

bool isFontFile(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = char(tolower(static_cast<unsigned char>(c)));
  return ext == "ttf" || ext == "ttc" || ext == "otf" || ext == "otc";
}

// Looks through a folder's own files before its subfolders, going at most depth levels further
// down. An unreadable folder counts as empty.
std::string findFontFile(const std::string& dir, const char* face, int depth) {
  std::vector<FsEntry> entries;
  if (!fsListDir(dir.c_str(), entries)) return std::string();
  for (const FsEntry& e : entries)
    if (!e.isDir && isFontFile(e.name) && sameName(e.name, face)) return dir + "/" + e.name;
  if (depth <= 0) return std::string();
  for (const FsEntry& e : entries) {
    // Linked folders are not followed, which keeps the search from running in circles.
    if (!e.isDir || e.isLink) continue;
    std::string found = findFontFile(dir + "/" + e.name, face, depth - 1);
    if (!found.empty()) return found;
  }
  return std::string();
}

}  // namespace

// Tries the name as a path to a file first, then as a face name in the font folders, then the
// fixed list below. Empty when all of them fail.
std::string outlineFaceFile(const char* face) {
  if (!face || !*face) return std::string();
  FsInfo info;
  if (fsStat(face, &info) && !info.isDir) return fsResolveExisting(face);
  static const char* const folders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
  for (const char* folder : folders) {
    std::string found = findFontFile(folder, face, 3);
    if (!found.empty()) return found;
  }
  static const char* const cjk[] = {
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/arphic/uming.ttc",
  };
  for (const char* path : cjk)
    if (fsStat(path, &info) && !info.isDir) return path;
  return std::string();
}

OutlineFont::OutlineFont(GlSurface* deviceContext, const char* faceName) {
  // Both are made before the early returns. An object left without a face is still valid, and draw
  // does nothing with it.
  codes = new uint16_t[OUTLINE_LISTS]();
  map = new std::map<uint32_t, int>();
  if (!deviceContext || !faceName || !*faceName) return;
  dc = deviceContext;
  const std::string file = outlineFaceFile(faceName);
  if (file.empty()) {
    fprintf(stderr, "outline font %s: no font file found; double-byte text is not drawn\n",
            faceName);
    return;
  }
  if (FT_Init_FreeType(&library)) {
    library = nullptr;
    fprintf(stderr, "outline font %s: cannot initialise FreeType\n", faceName);
    return;
  }
  FT_Face f = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &f)) {
    fprintf(stderr, "outline font %s: cannot open font file %s\n", faceName, file.c_str());
    return;
  }
  face = f;
  // Needs a current context. glGenLists returns 0 on failure, which draw and the destructor take
  // as having no lists.
  base = glGenLists(OUTLINE_LISTS);
}

OutlineFont::~OutlineFont() {
  if (base) glDeleteLists(base, OUTLINE_LISTS);
  delete map;
  delete[] codes;
  // The face goes before its library: FT_Done_FreeType also destroys the faces still open, and
  // releasing one after that would touch freed memory.
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
}

// A lead byte with a following byte counts as one character. A lead byte at the very end counts
// alone, so the pointer never steps over the terminator.
int OutlineFont::countChars(const char* text) {
  if (!text) return 0;
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; n++)
    p += (codePageIsLeadByte(*p) && p[1]) ? 2 : 1;
  return n;
}

// Fills list base + index and the metrics at that index, replacing what was there. The list is
// compiled even if the glyph cannot be loaded; it then draws nothing and moves by 0, so no earlier
// glyph shows up.
bool OutlineFont::buildGlyph(uint32_t code, int index) {
  GlyphMetricsFloat& m = outlineGlyphMetrics[index];
  m = GlyphMetricsFloat{0, 0, 0, 0, 0, 0};
  const uint32_t unicode = codePageToUnicode(code);
  double advance = 0;
  OutlineSink sink;
  bool made = false;
  FT_Face f = face;
  // Unscaled and unhinted loading gives font units, which the division by em turns into ems;
  // draw's scale then sets the size.
  if (unicode && !FT_Load_Glyph(f, FT_Get_Char_Index(f, unicode),
                                FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) &&
      f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    const double em = f->units_per_EM ? double(f->units_per_EM) : 2048.0;
    sink.scale = 1.0 / em;
    FT_Outline_Funcs funcs = {};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    FT_Outline_Decompose(&f->glyph->outline, &funcs, &sink);
    advance = f->glyph->advance.x / em;
    FT_BBox box;
    // The box encloses the control points too, so it can be somewhat larger than the visible
    // shape.
    FT_Outline_Get_CBox(&f->glyph->outline, &box);
    m.gmfBlackBoxX = float((box.xMax - box.xMin) / em);
    m.gmfBlackBoxY = float((box.yMax - box.yMin) / em);
    m.gmfptGlyphOriginX = float(box.xMin / em);
    m.gmfptGlyphOriginY = float(box.yMax / em);
    m.gmfCellIncX = float(advance);
    made = true;
    // The closing point of a contour repeats its first: the tessellator closes contours itself.
    for (auto& contour : sink.contours)
      if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
  }

  glNewList(base + GLuint(index), GL_COMPILE);
  if (made && !sink.contours.empty()) {
    GLUtesselator* tess = gluNewTess();
    if (tess) {
      TessState state;
      gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(tessBegin));
      gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(tessVertex));
      gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(tessEnd));
      gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(tessCombine));
      gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(tessError));
      // The face states how overlapping contours fill. The wrong rule would fill holes or open
      // gaps where strokes cross.
      gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                      (f->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL)
                          ? GLU_TESS_WINDING_ODD
                          : GLU_TESS_WINDING_NONZERO);
      // Giving the normal spares GLU working out a plane from the points and fixes which way the
      // triangles face.
      gluTessNormal(tess, 0, 0, 1);
      glNormal3f(0, 0, 1);
      gluTessBeginPolygon(tess, &state);
      for (auto& contour : sink.contours) {
        // Fewer than three points enclose no area.
        if (contour.size() < 3) continue;
        gluTessBeginContour(tess);
        // Each point is passed both as position and as the data tessVertex gets back. GLU may hold
        // it until the polygon ends, so the contours must not change before then.
        for (Point& p : contour) gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
      }
      gluTessEndPolygon(tess);
      gluDeleteTess(tess);
      if (state.error)
        fprintf(stderr, "outline glyph %u: tessellation error %d\n", unsigned(code), state.error);
    }
  }
  // Part of the list: each glyph moves the matrix on for the next one. An advance of 0.5 em at
  // scale 10 moves it 5 units.
  glTranslatef(GLfloat(advance), 0, 0);
  glEndList();
  return made;
}

// Rebuilds the lists it needs on every call, numbering distinct characters in order of appearance:
// "ABA" builds lists 0 and 1 and calls 0, 1, 0. Text beyond OUTLINE_LISTS characters is not drawn.
void OutlineFont::draw(float x, float y, float z, float scale, const char* text) {
  if (!face || !base || !text) return;
  const int n = countChars(text);
  // Keeps the position, the scale and the advances added by the lists from reaching the caller's
  // matrix.
  glPushMatrix();
  glTranslatef(x, y, z);
  glScalef(scale, scale, 1);
  // The indices of the last text no longer hold, because its lists are about to be overwritten.
  map->clear();
  int chars = 0;
  int next = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && chars < OUTLINE_LISTS) {
    uint32_t code;
    if (codePageIsLeadByte(*p) && p[1]) {
      // Lead byte in the high half: bytes 0xB0 0xA1 give 0xB0A1, the form codePageToUnicode
      // receives in buildGlyph.
      code = uint32_t(p[0]) * 256 + p[1];
      p += 2;
    } else {
      code = p[0];
      p++;
    }
    auto it = map->find(code);
    int index;
    if (it == map->end()) {
      if (next >= OUTLINE_LISTS) break;
      index = next++;
      (*map)[code] = index;
      buildGlyph(code, index);
    } else {
      index = it->second;
    }
    codes[chars++] = uint16_t(index);
  }
  // Saves the caller's list base, which glListBase changes so that the small indices in codes
  // reach this font's lists.
  glPushAttrib(GL_LIST_BIT);
  glListBase(base);
  glCallLists(n < chars ? n : chars, GL_UNSIGNED_SHORT, codes);
  glPopAttrib();
  glPopMatrix();
}
