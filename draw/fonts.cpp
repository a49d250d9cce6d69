// FreeType bitmap fonts and tessellated outline fonts (see fonts.h).
#include "draw/fonts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/code_page.h"
#include "platform/fs.h"

GlyphMetricsFloat outlineGlyphMetrics[OUTLINE_LISTS];

namespace {

FT_Library g_library = nullptr;
FILE* g_ftLog = nullptr;

void ftLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ftLog(const char* format, ...) {
  if (!g_ftLog) return;
  va_list ap;
  va_start(ap, format);
  vfprintf(g_ftLog, format, ap);
  va_end(ap);
  fflush(g_ftLog);
}

FtGlyph* copyGlyph(const FtGlyph* g) {
  if (!g) return nullptr;
  FtGlyph* c = new FtGlyph(*g);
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
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(c)), FT_LOAD_DEFAULT)) {
    ftLog("FT_Load_Glyph failed");
    return nullptr;
  }
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph)) {
    ftLog("FT_Get_Glyph failed");
    return nullptr;
  }
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
    ftLog("FT_Glyph_To_Bitmap failed");
    FT_Done_Glyph(glyph);
    return nullptr;
  }
  FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bg->bitmap;
  const size_t n = size_t(bm.width) * size_t(bm.rows);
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
    default: rowBytes = SIZE_MAX; break;
  }
  if (n && rowBytes > size_t(bm.pitch < 0 ? -bm.pitch : bm.pitch)) {
    ftLog("glyph bitmap of pixel mode %d cannot be read", int(bm.pixel_mode));
    FT_Done_Glyph(glyph);
    return nullptr;
  }
  FtGlyph* g = new FtGlyph;
  g->width = int32_t(bm.width);
  g->rows = int32_t(bm.rows);
  g->advance = int32_t(face->glyph->advance.x >> 6);
  g->left = bg->left;
  g->drop = bg->top - int32_t(bm.rows);
  if (n) {
    g->pixels = new unsigned char[n * 2];
    const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    for (unsigned j = 0; j < bm.rows; j++) {
      const unsigned char* src = bm.buffer + size_t(j) * size_t(pitch);
      for (unsigned i = 0; i < bm.width; i++) {
        unsigned char a;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) a = (src[i >> 3] & (0x80 >> (i & 7))) ? 255 : 0;
        else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY2)
          a = static_cast<unsigned char>(((src[i >> 2] >> (6 - 2 * (i & 3))) & 3) * 85);
        else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY4)
          a = static_cast<unsigned char>(((src[i >> 1] >> (4 - 4 * (i & 1))) & 15) * 17);
        else a = src[i];
        const size_t o = (i + size_t(bm.width) * (bm.rows - 1 - j)) * 2;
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
// Library and log

int ftInitLibrary() {
  if (!g_ftLog) g_ftLog = fopen("./free_type.err", "w");
  if (!g_library && FT_Init_FreeType(&g_library)) {
    g_library = nullptr;
    ftLog("Cannot initialize FreeType library!\n");
    ftDoneLibrary();
    return 0;
  }
  return 1;
}

void ftDoneLibrary() {
  if (g_ftLog) {
    fflush(g_ftLog);
    fclose(g_ftLog);
    g_ftLog = nullptr;
  }
  if (g_library) FT_Done_FreeType(g_library);
  g_library = nullptr;
}

// ---------------------------------------------------------------------------------------------
// FtFont

FtFont::FtFont(const FtFont& other) : size(other.size), lastWidth(other.lastWidth) {
  for (int c = 0; c < 128; c++) glyphs[c] = copyGlyph(other.glyphs[c]);
}

FtFont& FtFont::operator=(const FtFont& other) {
  if (this == &other) return *this;
  freeGlyphs();
  size = other.size;
  lastWidth = other.lastWidth;
  for (int c = 0; c < 128; c++) glyphs[c] = copyGlyph(other.glyphs[c]);
  return *this;
}

FtFont::~FtFont() { freeGlyphs(); }

void FtFont::freeGlyphs() {
  for (FtGlyph*& g : glyphs) {
    deleteGlyph(g);
    g = nullptr;
  }
}

int FtFont::init(const char* faceFile, int sz) {
  freeGlyphs();
  size = sz;
  lastWidth = 0;
  if (!g_library && !ftInitLibrary()) return 0;
  const std::string resolved = faceFile ? fsResolveExisting(faceFile) : std::string();
  FT_Face face = nullptr;
  if (!faceFile || FT_New_Face(g_library, resolved.empty() ? faceFile : resolved.c_str(), 0,
                               &face)) {
    ftLog("FT_New_Face failed (probably a problem with: %s)", faceFile ? faceFile : "(null)");
    return 0;
  }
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

void FtFont::print(float x, float y, const char* format, ...) {
  char text[256];
  text[0] = 0;
  if (format) {
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
  }
  glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLfloat colour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glPixelTransferf(GL_RED_SCALE, colour[0]);
  glPixelTransferf(GL_GREEN_SCALE, colour[1]);
  glPixelTransferf(GL_BLUE_SCALE, colour[2]);
  glPixelTransferf(GL_ALPHA_SCALE, colour[3]);
  glRasterPos2f(x, y);
  lastWidth = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    if (*p > 127) continue;
    const FtGlyph* g = glyphs[*p];
    if (!g) continue;
    glBitmap(0, 0, 0, 0, GLfloat(g->left), 0, nullptr);
    glBitmap(0, 0, 0, 0, 0, GLfloat(g->drop), nullptr);
    lastWidth += g->width;
    if (g->pixels) glDrawPixels(g->width, g->rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, g->pixels);
    glBitmap(0, 0, 0, 0, 0, GLfloat(-g->drop), nullptr);
    glBitmap(0, 0, 0, 0, GLfloat(g->advance - g->left), 0, nullptr);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glPopAttrib();
}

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
  double scale = 1.0;
  std::vector<std::vector<Point>> contours;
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
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  s->add(s->at(to));
  return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  const Point p0 = s->last, p1 = s->at(control), p2 = s->at(to);
  for (int i = 1; i <= kCurveSteps; i++) {
    const double t = double(i) / kCurveSteps, u = 1 - t;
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
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    s->add(Point{a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                 a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1], 0});
  }
  return 0;
}

// Vertices made by the tessellator where edges cross; they live until the polygon ends.
struct TessState {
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

std::string findFontFile(const std::string& dir, const char* face, int depth) {
  std::vector<FsEntry> entries;
  if (!fsListDir(dir.c_str(), entries)) return std::string();
  for (const FsEntry& e : entries)
    if (!e.isDir && isFontFile(e.name) && sameName(e.name, face)) return dir + "/" + e.name;
  if (depth <= 0) return std::string();
  for (const FsEntry& e : entries) {
    if (!e.isDir || e.isLink) continue;
    std::string found = findFontFile(dir + "/" + e.name, face, depth - 1);
    if (!found.empty()) return found;
  }
  return std::string();
}

}  // namespace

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
  base = glGenLists(OUTLINE_LISTS);
}

OutlineFont::~OutlineFont() {
  if (base) glDeleteLists(base, OUTLINE_LISTS);
  delete map;
  delete[] codes;
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
}

int OutlineFont::countChars(const char* text) {
  if (!text) return 0;
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; n++)
    p += (codePageIsLeadByte(*p) && p[1]) ? 2 : 1;
  return n;
}

bool OutlineFont::buildGlyph(uint32_t code, int index) {
  GlyphMetricsFloat& m = outlineGlyphMetrics[index];
  m = GlyphMetricsFloat{0, 0, 0, 0, 0, 0};
  const uint32_t unicode = codePageToUnicode(code);
  double advance = 0;
  OutlineSink sink;
  bool made = false;
  FT_Face f = face;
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
      gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                      (f->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL)
                          ? GLU_TESS_WINDING_ODD
                          : GLU_TESS_WINDING_NONZERO);
      gluTessNormal(tess, 0, 0, 1);
      glNormal3f(0, 0, 1);
      gluTessBeginPolygon(tess, &state);
      for (auto& contour : sink.contours) {
        if (contour.size() < 3) continue;
        gluTessBeginContour(tess);
        for (Point& p : contour) gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
      }
      gluTessEndPolygon(tess);
      gluDeleteTess(tess);
      if (state.error)
        fprintf(stderr, "outline glyph %u: tessellation error %d\n", unsigned(code), state.error);
    }
  }
  glTranslatef(GLfloat(advance), 0, 0);
  glEndList();
  return made;
}

void OutlineFont::draw(float x, float y, float z, float scale, const char* text) {
  if (!face || !base || !text) return;
  const int n = countChars(text);
  glPushMatrix();
  glTranslatef(x, y, z);
  glScalef(scale, scale, 1);
  map->clear();
  int chars = 0;
  int next = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && chars < OUTLINE_LISTS) {
    uint32_t code;
    if (codePageIsLeadByte(*p) && p[1]) {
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
  glPushAttrib(GL_LIST_BIT);
  glListBase(base);
  glCallLists(n < chars ? n : chars, GL_UNSIGNED_SHORT, codes);
  glPopAttrib();
  glPopMatrix();
}
