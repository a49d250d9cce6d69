// Textures of the drawing context: which picture file a name stands for, which decoder reads
// it, binding, the textured quads and triangles, and sprites (see opengl_lib.h, textures.h).
#include "draw/textures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/headings.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "draw/opengl_lib.h"
#include "draw/shape_batch.h"

namespace {

// Degrees per radian, 180 divided by pi: glRotated takes degrees while the angles here are in
// radians, so 1.5708 becomes about 90.
constexpr double kDegrees = 57.29577951308232;

// Decoders by the first extension found in the path (exact case first, then any case).
enum PictureKind {
  PICTURE_NONE = -1,
  PICTURE_TGA,
  PICTURE_JPEG,
  PICTURE_PNG,
  PICTURE_GIF,
  PICTURE_BMP
};

PictureKind pictureKind(const char* path) {
  static const struct {
    const char* ext;
    PictureKind kind;
  } table[] = {{".tga", PICTURE_TGA}, {".jpg", PICTURE_JPEG}, {".jpeg", PICTURE_JPEG},
               {".png", PICTURE_PNG}, {".gif", PICTURE_GIF},  {".bmp", PICTURE_BMP}};
  // The table is tried in its own order, so that order decides when a path holds two of the
  // extensions: "a.png.tga" gives PICTURE_TGA.
  for (const auto& e : table)
    if (strFind(e.ext, path, 0)) return e.kind;
  return PICTURE_NONE;
}

// A temporary string holding the two parts joined ("./" + name, "./" + folder + "/" + name).
char* joinTemp(const char* a, const char* b, const char* c) {
  // The length counts the terminating zero, and the buffer never gets smaller than 256: parts of
  // 300 characters in all ask for 301, parts of 20 ask for 256. The same bound goes to snprintf,
  // so the two expressions must stay equal.
  const size_t n = strlen(a) + strlen(b) + strlen(c) + 1;
  char* s = strGetNew(int(n < 256 ? 256 : n));
  snprintf(s, n < 256 ? 256 : n, "%s%s%s", a, b, c);
  return s;
}

// One of the SDL_image loaders: the texture, and the size its probe read.
template <class Picture>
void loadWithSdl(Picture* picture, const char* path, unsigned int* texture, int* w, int* h) {
  picture->load(path, texture);
  *w = picture->width;
  *h = picture->height;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

int OpenGlLib::getTexture(const char* name, int* width, int* height) {
  // Id 0 can stand for failure because loadTexture never reports success with a texture number of
  // 0.
  int id = 0;
  return loadTexture(name, &id, width, height) ? id : 0;
}

// Looks for the picture under the name as given, then under its bare file name in the working
// directory, then in a folder there named like the last folder of the path. With
// "maps/icons/tank.png" these are that path, "./tank.png" and "./icons/tank.png". Each of id,
// width and height may be null.
bool OpenGlLib::loadTexture(const char* name, int* id, int* width, int* height) {
  // Cleared before the first check, so that id holds 0 after every failure; width and height keep
  // their old values then.
  if (id) *id = 0;
  if (!name || !*name) return false;
  const char* path = nullptr;
  if (fileExists(name)) {
    path = name;
  } else {
    const char* file = pathGetName(name);
    char* here = joinTemp("./", file, "");
    if (fileExists(here)) {
      // A name without a folder part has no third place to look in, so the search ends here for
      // it.
      path = here;
    } else if (!pathHasDir(name)) {
      printf("Cannot find texture: %s\n", name);
      return false;
    } else {
      const char* folder = pathGetLastName(pathGetDir(name));
      char* beside = joinTemp("./", folder ? folder : "", "/");
      beside = joinTemp(beside, file, "");
      if (!fileExists(beside)) {
        printf("Cannot find texture: %s\n", name);
        return false;
      }
      path = beside;
    }
  }
  unsigned int texture = 0;
  int w = 0, h = 0;
  switch (pictureKind(path)) {
    case PICTURE_TGA: {
      // The size is copied out before unload, so it does not depend on what the shared decoder
      // keeps afterwards.
      const int code = tga->loadTexture(path, &texture, 0);
      w = tga->width;
      h = tga->height;
      tga->unload();
      if (code != TGA_OK)
        fprintf(stderr, "cannot read texture %s: TGA picture refused (code %d); no texture\n", path,
                code);
      break;
    }
    case PICTURE_JPEG:
      loadWithSdl(jpeg, path, &texture, &w, &h);
      break;
    case PICTURE_PNG:
      loadWithSdl(png, path, &texture, &w, &h);
      break;
    case PICTURE_GIF:
      loadWithSdl(gif, path, &texture, &w, &h);
      break;
    case PICTURE_BMP:
      loadWithSdl(bmp, path, &texture, &w, &h);
      break;
    // An unknown extension fails without a message, unlike a file that is not found.
    case PICTURE_NONE:
      return false;
  }
  // A picture that could not be decoded made no texture: that is a failure, not an id 0.
  if (texture == 0) return false;
  if (id) *id = int(texture);
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

// With modulate the texture is multiplied by the current colour; without it the texture's colour
// replaces that colour. The mode belongs to the texture unit and not to the texture, so it is set
// at every bind. The id comes back unchanged.
int OpenGlLib::bindTexture(int id, int modulate) {
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modulate ? GL_MODULATE : GL_REPLACE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, GLuint(id));
  return id;
}

// ---------------------------------------------------------------------------------------------
// Textured primitives

namespace {

// The state every textured primitive sets up and takes down.
struct TexturedScope {
  // Remembered so that the destructor switches blending off just when the constructor switched it
  // on.
  int blend;
  TexturedScope(OpenGlLib* ogl, int id, int blendOn, int modulate) : blend(blendOn) {
    shape_batch::drawFirst();
    glEnable(GL_TEXTURE_2D);
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ogl->bindTexture(id, modulate);
    // In replace mode the current colour has no effect on the picture, so it is set for modulate
    // only.
    if (modulate) glColor3f(ogl->color[0], ogl->color[1], ogl->color[2]);
    // Saves the matrix so that a primitive may move and turn the coordinates, as
    // drawTexturedRotatedRect does, without affecting later drawing.
    glPushMatrix();
  }
  // Runs when the drawing function returns, thus after its glEnd; OpenGL does not allow these
  // calls between glBegin and glEnd. The blend function and the colour stay as they were set.
  ~TexturedScope() {
    glPopMatrix();
    if (blend) glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
  }
};

// The texture coordinate has to come first: glVertex takes the coordinate that is current at that
// moment.
inline void texVertex(float s, float t, float x, float y, float z) {
  glTexCoord2f(s, t);
  glVertex3f(x, y, z);
}

}  // namespace

void OpenGlLib::drawTexturedQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c,
                                 const Coord2D* d, int id, int blend, int modulate) {
  // Tested before the scope is made, so a missing corner leaves the OpenGL state untouched.
  if (!a || !b || !c || !d) return;
  TexturedScope scope(this, id, blend, modulate);
  glBegin(GL_QUADS);
  texVertex(0, 0, a->x, a->y, 0);
  texVertex(1, 0, b->x, b->y, 0);
  texVertex(1, 1, c->x, c->y, 0);
  texVertex(0, 1, d->x, d->y, 0);
  glEnd();
}

// The two points are opposite corners. For (0, 0) and (4, 2) the others become (4, 0) and (0, 2),
// and p1 gets the texture's (0, 0) corner whichever way the rectangle extends.
void OpenGlLib::drawTexturedRect(const Coord2D* p1, const Coord2D* p2, int id, int blend,
                                 int modulate) {
  if (!p1 || !p2) return;
  const Coord2D b{p2->x, p1->y}, d{p1->x, p2->y};
  drawTexturedQuad(p1, &b, p2, &d, id, blend, modulate);
}

void OpenGlLib::drawTexturedRotatedQuad(float x, float y, float w, float h, float angle, int id,
                                        int blend, int modulate) {
  // The corners go round the outline in the order drawTexturedQuad needs. A 4 by 2 quad at (10,
  // 10) starts from (8, 9), (12, 9), (12, 11), (8, 11), and each is then turned about the centre.
  const float xs[4] = {x - w / 2, x + w / 2, x + w / 2, x - w / 2};
  const float ys[4] = {y - h / 2, y - h / 2, y + h / 2, y + h / 2};
  Coord2D c[4];
  for (int i = 0; i < 4; i++) c[i] = rotatePoint(x, y, angle, xs[i], ys[i]);  // copied at once
  drawTexturedQuad(&c[0], &c[1], &c[2], &c[3], id, blend, modulate);
}

void OpenGlLib::drawTexturedRotatedRect(const Coord2D* centre, float w, float h, float angle,
                                        int id, int blend, int modulate) {
  if (!centre) return;
  TexturedScope scope(this, id, blend, modulate);
  // Translation before rotation in the code means each vertex is first turned about the origin and
  // then moved to the centre; swapped, the rectangle would swing around the origin of the map.
  glTranslatef(centre->x, centre->y, 0);
  glRotated(double(angle) * kDegrees, 0, 0, 1);
  glBegin(GL_QUADS);
  // Here s falls from 1 at -w / 2 to 0 at w / 2, so the picture is mirrored left to right compared
  // with drawTexturedRotatedQuad.
  texVertex(1, 0, -w / 2, -h / 2, 0);
  texVertex(1, 1, -w / 2, h / 2, 0);
  texVertex(0, 1, w / 2, h / 2, 0);
  texVertex(0, 0, w / 2, -h / 2, 0);
  glEnd();
}

void OpenGlLib::drawTexturedTriangle(const Coord2D* apex, const Coord2D* left, const Coord2D* right,
                                     int id, int blend, int modulate) {
  if (!apex || !left || !right) return;
  TexturedScope scope(this, id, blend, modulate);
  glBegin(GL_TRIANGLES);
  texVertex(0, 0, left->x, left->y, 0);
  texVertex(1, 0, right->x, right->y, 0);
  // The apex takes the middle of the texture's t = 1 edge, so the two upper corners of the
  // picture's square are cut away.
  texVertex(0.5f, 1, apex->x, apex->y, 0);
  glEnd();
}

void OpenGlLib::drawTexturedTriangle3D(const Coord3D* apex, const Coord3D* left,
                                       const Coord3D* right, int id, int blend, int modulate) {
  if (!apex || !left || !right) return;
  TexturedScope scope(this, id, blend, modulate);
  glBegin(GL_TRIANGLES);
  // Same texture layout as the flat triangle, with the height taken from each point.
  texVertex(0, 0, left->x, left->y, left->z);
  texVertex(1, 0, right->x, right->y, right->z);
  texVertex(0.5f, 1, apex->x, apex->y, apex->z);
  glEnd();
}

void OpenGlLib::drawTexturedQuad3D(const Coord3D* a, const Coord3D* b, const Coord3D* c,
                                   const Coord3D* d, int id, int blend, int modulate) {
  if (!a || !b || !c || !d) return;
  TexturedScope scope(this, id, blend, modulate);
  glBegin(GL_QUADS);
  texVertex(0, 0, a->x, a->y, a->z);
  texVertex(1, 0, b->x, b->y, b->z);
  texVertex(1, 1, c->x, c->y, c->z);
  texVertex(0, 1, d->x, d->y, d->z);
  glEnd();
}

// ---------------------------------------------------------------------------------------------
// Sprites

namespace {
// Truncation toward zero, saturated to the int range.
int toWhole(double v) {
  // Only a NaN differs from itself. It must be caught here, since it would fail both range tests
  // below and converting it to int is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
  // written directly as one.
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}
}  // namespace

void drawSprite(int id, int x, int y, int z, int w, int h, float scale, float angle) {
  if (id == 0) return;
  // Half extents: a 20 by 10 sprite at scale 2 gives 20 and 10.
  const double hw = w * 0.5 * scale, hh = h * 0.5 * scale;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, GLuint(id));
  glPushMatrix();
  glBegin(GL_QUADS);
  // White leaves the picture's own colours unchanged under GL_MODULATE. It remains the current
  // colour after the call.
  glColor3f(1, 1, 1);
  const double ox[4] = {-hw, hw, hw, -hw};
  const double oy[4] = {-hh, -hh, hh, hh};
  const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const double c = std::cos(double(angle)), s = std::sin(double(angle));
  for (int i = 0; i < 4; i++) {
    double dx = ox[i], dy = oy[i];
    if (angle != 0) {
      // Both results are computed from the old dx and dy before either is replaced. A quarter turn
      // takes the corner (20, 10) to (10, -20), clockwise with y pointing up.
      const double rx = c * dx + s * dy, ry = -s * dx + c * dy;
      dx = rx;
      dy = ry;
    }
    glTexCoord2f(st[i][0], st[i][1]);
    // The centre is added before truncation, so rounding depends on the final position: x = 5 with
    // dx = -7.5 gives -2.5 and lands on -2.
    glVertex3i(toWhole(x + dx), toWhole(y + dy), z);
  }
  glEnd();
  glPopMatrix();
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}
