// TexShape, Strip and Horizon with their managers.
#include "plugins/hmi_horizon/hmi_horizon.h"

#include <GL/gl.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_faults.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_services.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "draw/pictures.h"
#include "platform/fs.h"

namespace {

// The roll limits are kept and saved in radians, while glRotatef takes degrees: 1.570796 becomes
// 90.
constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr float kPi = 3.14159265358979f;

// The picture's size by its extension; 0 for an extension none of the five readers takes.
// read (when given) tells whether the file's header gave the size.
int pictureSize(const char* path, int* width, int* height, bool* read = nullptr) {
  const char* ext = pathGetExt(path, 0);
  if (read) *read = false;
  if (strCompareNoCase(ext, "tga") == 0) {
    TgaPicture p;
    // A file that is missing or has a bad header still gives 1, with width and height left as the
    // caller set them, because the extension alone decides the return value. addPicture relies on
    // this to accept a path whose file does not exist; readShape passes read to tell the two cases
    // apart.
    if (p.readHeader(path) == TGA_OK) {
      *width = p.width, *height = p.height;
      if (read) *read = true;
    }
    return 1;
  }
  auto probe = [&](auto picture) {
    if (picture.readSize(path)) {
      *width = picture.width, *height = picture.height;
      if (read) *read = true;
    }
    return 1;
  };
  if (strCompareNoCase(ext, "jpg") == 0 || strCompareNoCase(ext, "jpeg") == 0) return probe(JpegPicture());
  if (strCompareNoCase(ext, "png") == 0) return probe(PngPicture());
  if (strCompareNoCase(ext, "gif") == 0) return probe(GifPicture());
  if (strCompareNoCase(ext, "bmp") == 0) return probe(BmpPicture());
  return 0;
}

// The file name with its first letter upper-cased.
std::string displayNameOf(const std::string& path) {
  std::string name = pathGetName(path.c_str());
  if (!name.empty()) name[0] = (char)toupper((unsigned char)name[0]);
  return name;
}

// The file a picture path names: the path itself when it names a file; a relative path that
// does not is looked for in the folder of the database being loaded or in use, so that a
// database keeps its pictures beside its own files wherever it is copied. Empty when neither
// names a file.
std::string pictureFile(const char* path) {
  if (!path || !*path) return "";
  if (fileExists(path)) return path;
  // A path starting with a slash or backslash, or holding a colon such as a drive letter, counts
  // as absolute and is not joined to the database folder.
  if (path[0] == '/' || path[0] == '\\' || std::strchr(path, ':')) return "";
  const char* folder = interfaceServices()->databaseFolder();
  if (!folder || !*folder) return "";
  const std::string beside = std::string(folder) + "/" + path;
  return fileExists(beside.c_str()) ? beside : "";
}

// Why a picture path names no file (pictureFile found none): what is at the path, or, for a
// relative path missing here, what is beside the database.
std::string pictureFault(const char* path) {
  const std::string here = fsReadFault(path);
  const char* folder = interfaceServices()->databaseFolder();
  // Anything but "missing" at the path itself, such as a folder of that name, is the answer at
  // once. The database folder is tried for a relative path under the same test as in pictureFile,
  // so keep the two conditions alike.
  if (here != kFsMissing || path[0] == '/' || path[0] == '\\' || std::strchr(path, ':') ||
      !folder || !*folder)
    return here;
  const std::string beside = std::string(folder) + "/" + path;
  const std::string there = fsReadFault(beside.c_str());
  return there == kFsMissing ? std::string("it is missing here and in ") + folder
                             : beside + ": " + there;
}

// A path is kept (with its display name) only when it names an existing file (pictureFile).
void setPicturePath(ShapePicture* p, const char* path) {
  p->file = pictureFile(path);
  if (!p->file.empty()) {
    p->path = path;
    p->displayName = displayNameOf(p->path);
  } else {
    p->path.clear();
    p->file.clear();
    p->displayName.clear();
  }
}

void setPictureName(ShapePicture* p, const char* text) {
  if (!text || !*text || strIsNumber(text)) p->name.clear();
  else p->name = text;
}

// 1 when count records of at least one byte each can still follow in the file.
int countFits(FILE* f, int count) {
  // The count comes from the record and drives an allocating loop, so an absurd one is refused
  // before the loop starts: 1000 pictures with 20 bytes left gives 0, and so does a negative
  // count. Zero fits.
  if (count < 0) return 0;
  const long at = ftell(f);
  // A stream that cannot tell or seek its position gives no basis for a refusal, so the count is
  // accepted and the reads themselves must fail if the data runs out.
  if (at < 0 || fseek(f, 0, SEEK_END) != 0) return 1;
  const long end = ftell(f);
  fseek(f, at, SEEK_SET);
  return count <= end - at;
}

}  // namespace

// ---- TexShape ----

TexShape::TexShape(const char* text, SpriteMgr* mgr, HmiSprites* root, int k)
    : FramedWidget(k, text, mgr, root) {}

// The list owns its ShapePicture objects and their textures, so the GL context that loaded the
// textures must still be current when a drawn shape is destroyed. Inside a destructor the virtual
// call resolves to TexShape's own clearPictures.
TexShape::~TexShape() { clearPictures(); }

void TexShape::clearPictures() {
  for (ShapePicture* p : pictures) {
    if (p->textureId) {
      const GLuint id = (GLuint)p->textureId;
      glDeleteTextures(1, &id);
    }
    delete p;
  }
  pictures.clear();
  currentPicture = 0;
}

void TexShape::clear() {
  clearPictures();
  Sprite::clear();
}

int TexShape::addPicture(const char* path) {
  // The comparison is with the path as it was given, not the file found, so one file named once by
  // a relative and once by an absolute path makes two entries.
  if (!path || findPicture(path)) return -1;
  auto* p = new ShapePicture;
  p->name = pathGetName(path);
  setPicturePath(p, path);
  p->size = 1.0f;
  // The extension is what can refuse a picture here. For a path that names no file the size stays
  // 0 x 0 and the picture still joins the list.
  if (!pictureSize(p->file.empty() ? path : p->file.c_str(), &p->width, &p->height)) {
    delete p;
    return -1;
  }
  if (p->path.empty()) p->path = path;  // the list keeps what it was given; drawing finds none
  pictures.push_back(p);
  return (int)pictures.size() - 1;
}

ShapePicture* TexShape::findPicture(const char* path) {
  for (ShapePicture* p : pictures)
    if (path && p->path == path) return p;
  return nullptr;
}

void TexShape::removePicture(int index) {
  if (index < 0 || index >= (int)pictures.size()) return;
  ShapePicture* p = pictures[(size_t)index];
  if (p->textureId) {
    const GLuint id = (GLuint)p->textureId;
    glDeleteTextures(1, &id);
  }
  delete p;
  pictures.erase(pictures.begin() + index);
}

void TexShape::setCurrentPicture(int index) {
  if (index >= 0 && index < (int)pictures.size()) currentPicture = index;
}

int TexShape::maxPictureWidth() {
  int w = 0;
  for (ShapePicture* p : pictures)
    if (p->width > w) w = p->width;
  return w;
}

int TexShape::maxPictureHeight() {
  int h = 0;
  for (ShapePicture* p : pictures)
    if (p->height > h) h = p->height;
  return h;
}

// While frame.locked is set, the frame takes the size of the current picture: a 64 x 32 picture
// makes a 64 x 32 frame. With no current picture to follow, the flag is cleared and the frame
// keeps its last size. The corners are then computed afresh in design units, so the layouts that
// start here can run again without adding up earlier shifts or scaling.
void TexShape::sizeAndCorners() {
  if (frame.locked) {
    if (currentPicture >= 0 && currentPicture < (int)pictures.size()) {
      frame.w = (float)pictures[(size_t)currentPicture]->width;
      frame.h = (float)pictures[(size_t)currentPicture]->height;
    } else {
      frame.locked = 0;
    }
  }
  frame.update(1);
}

void TexShape::layout() {
  // Without an HMI there is no scale to map with, so nothing is computed and pendingLayout keeps
  // its value.
  if (!hmi) return;
  sizeAndCorners();
  frame.transform(hmi, 1);
  pendingLayout = 0;
}

void TexShape::afterLoad() {
  layout();
  pendingLayout = 1;
}

void TexShape::drawBody(OpenGlLib* gl) {
  setCurrentColour(gl, color);
  const Coord2D a = screenCorner(frame, kCornerA), b = screenCorner(frame, kCornerB);
  const Coord2D c = screenCorner(frame, kCornerC), d = screenCorner(frame, kCornerD);
  if (currentPicture >= 0 && currentPicture < (int)pictures.size()) {
    ShapePicture* p = pictures[(size_t)currentPicture];
    // The texture is loaded at the first draw, when a GL context is sure to be needed, and its id
    // is kept for later draws. The loaded size replaces the recorded one. After a failed load the
    // id stays 0, so the next draw tries again and this one draws the quad without binding a
    // texture.
    if (p->textureId == 0) {
      int id = 0, w = p->width, h = p->height;
      if (gl->loadTexture((p->file.empty() ? p->path : p->file).c_str(), &id, &w, &h)) {
        p->textureId = id;
        p->width = w;
        p->height = h;
      }
    }
    if (p->textureId) glBindTexture(GL_TEXTURE_2D, (GLuint)p->textureId);
    gl->drawTexturedQuad(&d, &c, &b, &a, p->textureId, 1, 0);
    return;
  }
  // A fillColor of 0 or more wins over fillEnabled and ignores the context's fill switch: 255
  // fills in red even with the switch off. At -1 the fill uses the sprite colour and needs both
  // fillEnabled and the switch. The pop brings the sprite colour back for the outline below.
  if (fillColor >= 0) {
    gl->setColor(fillColor, 1.0f);
    gl->fillQuad(&d, &c, &b, &a);
    gl->popColor();
  } else if (fillEnabled && gl->fillSwitch) {
    gl->fillQuad(&d, &c, &b, &a);
  }
  gl->drawQuad(&d, &c, &b, &a, 0);
}

void TexShape::draw(OpenGlLib* gl) {
  if (!visible) return;
  drawBody(gl);
}

// The order of the lines is the file format, and readShape must follow it step by step. The
// sprite's own record comes last, so whatever Strip and Horizon add lies after it.
int TexShape::write(FILE* f) {
  fprintf(f, "%d\t%d\t%d\t%d\n", fillEnabled, fillPercent, frame.locked, auxValue);
  writeFrameLine(f, frame);
  fprintf(f, "%d\n", (int)pictures.size());
  for (ShapePicture* p : pictures) {
    fprintf(f, "%d\t%d\t%f\n", p->code, p->kind, (double)p->size);
    fprintf(f, "%d\t%d\n", p->width, p->height);
    // The runtime export (written without code) carries the file found, which the engine,
    // whose export lies in its build folder, opens as it is; a save keeps the path as given.
    fileWriteString(f, (omitCode && !p->file.empty() ? p->file : p->path).c_str());
    fileWriteString(f, p->displayName.c_str());
    fileWriteString(f, p->name.c_str());
  }
  return Sprite::write(f);
}

int TexShape::readShape(FILE* f, int v, int dbVersion) {
  // Reading into a shape that already holds pictures would otherwise append to them. auxValue is
  // not reset, so a record of version 13 or older, which has no such field, leaves it as it was.
  clear();
  if (v <= 13) {
    if (fscanf(f, "%d\t%d\t%d\n", &fillEnabled, &fillPercent, &frame.locked) != 3) return 0;
  } else if (fscanf(f, "%d\t%d\t%d\t%d\n", &fillEnabled, &fillPercent, &frame.locked,
                    &auxValue) != 4) {
    return 0;
  }
  if (!readFrameLine(f, &frame)) return 0;
  int count = 0;
  if (fscanf(f, "%d\n", &count) != 1 || !countFits(f, count)) return 0;
  // Pictures that name no file are dropped, and a file that gives no picture is not drawn:
  // both are said once the widget's name is read.
  std::vector<std::string> unread;
  for (int i = 0; i < count; i++) {
    auto* p = new ShapePicture;
    std::string path, text;
    int ok = fscanf(f, "%d\t%d\t%f\n", &p->code, &p->kind, &p->size) == 3;
    if (ok && v > 1) ok = fscanf(f, "%d\t%d\n", &p->width, &p->height) == 2;
    ok = ok && dbReadToken(f, path);
    // Two texts follow the path from version 6 on. The first, the display name, is read to move
    // past it and then overwritten by the second, the name; setPicturePath derives the display
    // name again from the path. Older records take the file name as the name.
    if (ok && v > 5) ok = dbReadToken(f, text) && dbReadToken(f, text);
    else text = pathGetName(path.c_str());
    if (!ok) {
      delete p;
      return 0;
    }
    setPicturePath(p, path.c_str());
    setPictureName(p, text.c_str());
    p->textureId = 0;
    if (!path.empty() && p->file.empty()) {
      unread.push_back("the picture " + path + " is dropped: " + pictureFault(path.c_str()));
    } else if (!p->file.empty()) {
      int w = 0, h = 0;
      bool read = false;
      // The size probed here is thrown away. The picture keeps the width and height of its record
      // until drawBody loads the texture.
      if (pictureSize(p->file.c_str(), &w, &h, &read) && !read)
        unread.push_back("the picture " + p->file + " cannot be read as a picture; it is not drawn");
    }
    // A picture whose file was not found is still added, with an empty path, so the ones after it
    // keep their index.
    pictures.push_back(p);
  }
  if (!Sprite::read(f, v, dbVersion)) return 0;
  for (const std::string& line : unread)
    kernelReport("widget %s: %s\n", name ? name : "", line.c_str());
  return 1;
}

int TexShape::read(FILE* f, int v, int dbVersion) { return readShape(f, v, dbVersion); }

void TexShape::copyShape(TexShape* other) {
  Sprite::copyTo(other);
  other->frame = frame;
  other->fillEnabled = fillEnabled;
  other->fillPercent = fillPercent;
  other->pendingLayout = pendingLayout;
  other->auxValue = auxValue;
  other->fillColor = fillColor;
  other->clearPictures();
  // Pictures are rebuilt from their paths rather than copied, so each shape has its own
  // ShapePicture objects and loads its own textures. Sharing a texture id would let the first
  // shape destroyed delete the other's texture.
  for (ShapePicture* p : pictures) other->addPicture(p->path.c_str());
  // This must follow clearPictures, which sets the target's currentPicture to 0.
  other->currentPicture = currentPicture;
}

int TexShape::copyTo(Sprite* other) {
  if (auto* shape = dynamic_cast<TexShape*>(other)) copyShape(shape);
  else Sprite::copyTo(other);
  return 0;
}

Sprite* TexShape::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

// ---- Strip ----

Strip::Strip(const char* text, SpriteMgr* mgr, HmiSprites* root, int k)
    : TexShape(text, mgr, root, k) {}

void Strip::clipLayout() {
  // Corners run from left-top down and round to right-top, with y growing upwards. A centre of
  // (100, 100) and a size of 60 x 60 give (70, 130), (70, 70), (130, 70) and (130, 130).
  const float l = clipCentreX - (float)clipWidth / 2, r = clipCentreX + (float)clipWidth / 2;
  const float t = clipCentreY + (float)clipHeight / 2, b = clipCentreY - (float)clipHeight / 2;
  const float corners[4][2] = {{l, t}, {l, b}, {r, b}, {r, t}};
  for (int i = 0; i < 4; i++) {
    clipCorners[i][0] = corners[i][0];
    clipCorners[i][1] = corners[i][1];
  }
}

void Strip::layout() {
  if (!hmi) return;
  sizeAndCorners();
  // The scroll moves the corners and leaves frame.x and frame.y alone, so the picture slides while
  // the window stays. It is in design units and so has to come before frame.transform: a top edge
  // at 150 with scrollY 20 goes to 130. Orientation 0 scrolls vertically, 1 horizontally.
  for (int i = 0; i < 4; i++) {
    if (orientation == 0) frame.corners[i][1] -= scrollY;
    else if (orientation == 1) frame.corners[i][0] -= scrollX;
  }
  clipLayout();
  frame.transform(hmi, 1);
  pendingLayout = 0;
  // mapPoint changes the corners in place, which is why clipLayout must refill them in design
  // units first; mapping them twice would apply the scale twice.
  for (auto& p : clipCorners) mapPoint(hmi, &p[0], &p[1]);
}

void Strip::afterLoad() {
  TexShape::afterLoad();
  // TexShape::afterLoad ends with pendingLayout set to 1. This layout clears it, provided there is
  // an HMI.
  layout();
}

void Strip::beginClip() {
  // The window's corners follow the HMI's scale, so its size does too.
  const float s = hmiScale(hmi);
  // glScissor wants the lower left corner, which is clipCorners[1], and a size in pixels. At scale
  // 0.5 a 60-wide window centred on 100 starts at 35 and is 30 wide, covering 35 to 65. The caller
  // must disable the scissor test after drawing the body, or everything drawn later is cut as
  // well.
  glScissor((GLint)clipCorners[1][0], (GLint)clipCorners[1][1], (GLsizei)((float)clipWidth * s),
            (GLsizei)((float)clipHeight * s));
  glEnable(GL_SCISSOR_TEST);
}

void Strip::drawWindow(OpenGlLib* gl) {
  gl->setLineWidth(1.0f);
  for (int i = 0; i < 4; i++) {
    const int j = (i + 1) % 4;
    gl->drawLine(clipCorners[i][0], clipCorners[i][1], clipCorners[j][0], clipCorners[j][1]);
  }
  gl->popLineWidth();
}

void Strip::draw(OpenGlLib* gl) {
  if (!visible) return;
  // draw lays out just when pendingLayout is set, so code that changes the scroll, the window or
  // the values must call layout itself for the change to show.
  if (pendingLayout) layout();
  beginClip();
  drawBody(gl);
  // The cut is for the body alone. The window's outline lies on the edge of the scissor box, so it
  // is drawn after the test is off.
  glDisable(GL_SCISSOR_TEST);
  drawWindow(gl);
  gl->setColor(0xFFFF, 1.0f);
  const float (*P)[2] = clipCorners;
  const float halfW = (float)clipWidth / 2, halfH = (float)clipHeight / 2;
  // markerStyle 1 draws the left pointer, 2 the right one and 3 both; in orientation 1 they are
  // the top and the bottom one. Other values draw none.
  if (orientation == 0) {
    if (markerStyle == 1 || markerStyle == 3)
      gl->fillTriangle(P[0][0] + 5, P[0][1] - halfH, 10.0f, kPi / 2);
    if (markerStyle == 2 || markerStyle == 3)
      gl->fillTriangle(P[3][0] - 6, P[3][1] - halfH, 10.0f, -kPi / 2);
  } else if (orientation == 1) {
    if (markerStyle == 1) gl->fillTriangle(P[0][0] + halfW, P[0][1] - 3, 10.0f, kPi);
    if (markerStyle == 3) gl->fillTriangle(P[0][0] + halfW, P[0][1] - 5, 10.0f, kPi);
    if (markerStyle == 2 || markerStyle == 3)
      gl->fillTriangle(P[0][0] + halfW, P[1][1] + 6, 10.0f, 0.0f);
  }
  if (centreLine) {
    gl->setLineWidth(1.0f);
    if (orientation == 0)
      gl->drawStippledLine(P[0][0], P[0][1] - halfH, P[3][0] - 1, P[3][1] - halfH, 1);
    else
      gl->drawStippledLine(P[0][0] + halfW, P[0][1], P[1][0] + halfW, P[1][1] + 1, 1);
    glDisable(GL_LINE_STIPPLE);
    gl->popLineWidth();
  }
  gl->popColor();
}

int Strip::write(FILE* f) {
  TexShape::write(f);
  fprintf(f, "%d\t%f\t%f\n", orientation, (double)offsetMin, (double)offsetMax);
  fprintf(f, "%f\t%f\n", (double)valueMin, (double)valueMax);
  fprintf(f, "%d\t%d\n", clipWidth, clipHeight);
  fprintf(f, "%f\t%f\n", (double)clipCentreX, (double)clipCentreY);
  fprintf(f, "%d\t%d\t%d\n", markerStyle, centreLine, auxFlag);
  // The error flag of a stream stays set once a write fails, so this one test also covers the
  // lines written by TexShape::write, whose result is not looked at.
  return !ferror(f);
}

int Strip::readStrip(FILE* f, int v, int dbVersion) {
  if (!readShape(f, v, dbVersion)) return 0;
  if (fscanf(f, "%hd\t%f\t%f\n", &orientation, &offsetMin, &offsetMax) != 3) return 0;
  if (fscanf(f, "%f\t%f\n", &valueMin, &valueMax) != 2) return 0;
  if (fscanf(f, "%d\t%d\n", &clipWidth, &clipHeight) != 2) return 0;
  // Records up to version 30 hold no window centre, so the window is put at the centre of the
  // frame, which readShape has already read.
  if (v <= 30) {
    clipCentreX = frame.x;
    clipCentreY = frame.y;
  } else if (fscanf(f, "%f\t%f\n", &clipCentreX, &clipCentreY) != 2) {
    return 0;
  }
  if (v > 9 && fscanf(f, "%hd\t%hd\t%hd\n", &markerStyle, &centreLine, &auxFlag) != 3) return 0;
  // Records up to version 12 carry three more items at their end. They have to be read here, in
  // this order, to leave the file at the start of what follows.
  if (v <= 12 && (!variable.read(f, dbVersion) || !init.read(f, dbVersion) ||
                  !runtime.read(f, dbVersion)))
    return 0;
  return 1;
}

int Strip::read(FILE* f, int v, int dbVersion) { return readStrip(f, v, dbVersion); }

void Strip::copyStrip(Strip* other) {
  other->orientation = orientation;
  other->auxFlag = auxFlag;
  other->valueMin = valueMin;
  other->valueMax = valueMax;
  other->offsetMin = offsetMin;
  other->offsetMax = offsetMax;
  other->clipCentreX = clipCentreX;
  other->clipCentreY = clipCentreY;
  other->clipWidth = clipWidth;
  other->clipHeight = clipHeight;
  other->markerStyle = markerStyle;
  other->centreLine = centreLine;
  other->scrollX = scrollX;
  other->scrollY = scrollY;
  std::memcpy(other->clipCorners, clipCorners, sizeof clipCorners);
  copyShape(other);
}

int Strip::copyTo(Sprite* other) {
  if (auto* strip = dynamic_cast<Strip*>(other)) copyStrip(strip);
  else TexShape::copyTo(other);
  return 0;
}

Sprite* Strip::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

// ---- Horizon ----

Horizon::Horizon(const char* text, SpriteMgr* mgr, HmiSprites* root)
    : Strip(text, mgr, root, SP_Horizon) {}

void Horizon::layout() {
  if (!hmi) return;
  sizeAndCorners();
  // The picture turns about the centre of the frame, not that of the clip window. It is taken in
  // design units and mapped below together with the window's corners.
  screenCentre[0] = frame.x;
  screenCentre[1] = frame.y;
  clipLayout();
  frame.transform(hmi, 1);
  pendingLayout = 0;
  for (auto& p : clipCorners) mapPoint(hmi, &p[0], &p[1]);
  mapPoint(hmi, &screenCentre[0], &screenCentre[1]);
  // The limited value is stored back, so a pitch of 3 in a range of -1 to 1 becomes 1 for good.
  // The roll value is not limited.
  if (pitchValue > valueMax) pitchValue = valueMax;
  if (pitchValue < valueMin) pitchValue = valueMin;
  // An empty range leaves the offset and the angle at their minimum.
  if (valueMax != valueMin)
    pitchOffset = ((offsetMax - offsetMin) * pitchValue - offsetMax * valueMin +
                   offsetMin * valueMax) /
                  (valueMax - valueMin);
  else
    pitchOffset = offsetMin;
  const float a = rollAngleMax * kDegreesPerRadian, b = rollAngleMin * kDegreesPerRadian;
  if (rollValueMax != rollValueMin)
    rollAngle = ((a - b) * rollValue - rollValueMin * a + rollValueMax * b) /
                (rollValueMax - rollValueMin);
  else
    rollAngle = b;
}

void Horizon::afterLoad() {
  Strip::afterLoad();
  layout();
}

void Horizon::draw(OpenGlLib* gl) {
  if (!visible) return;
  if (pendingLayout) layout();
  beginClip();
  // The turn and shift go on a pushed model-view matrix: the caller's stays as it was.
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const float cx = screenCentre[0], cy = screenCentre[1];
  // GL applies these calls to the points from the last to the first: the centre goes to the
  // origin, the picture shifts down by pitchOffset, turns, and goes back. The shift therefore
  // follows the picture's own vertical axis, and swapping the middle two calls would make it
  // follow the screen's. A positive angle turns counter-clockwise.
  glTranslatef(cx, cy, 0);
  glRotatef(rollAngle, 0, 0, 1);
  glTranslatef(0, -pitchOffset, 0);
  glTranslatef(-cx, -cy, 0);
  drawBody(gl);
  glPopMatrix();
  glMatrixMode((GLenum)mode);
  glDisable(GL_SCISSOR_TEST);
  drawWindow(gl);
  // The symbol is drawn after the matrix is popped, so it stands still while the picture turns
  // behind it. It uses the sprite colour that drawBody left current. Style 1 is a cross, style 2 a
  // pair of bars with short uprights at their inner ends, and other values draw nothing.
  if (symbolStyle == 1) {
    gl->lineWidth = 4.0f;
    gl->drawCross(cx, cy, 30.0f);
    gl->lineWidth = 1.0f;
  } else if (symbolStyle == 2) {
    gl->fillRect(cx - 55, cy, cx - 15, cy + 5);
    gl->fillRect(cx - 20, cy - 10, cx - 15, cy + 5);
    gl->fillRect(cx + 15, cy, cx + 55, cy + 5);
    gl->fillRect(cx + 15, cy - 10, cx + 20, cy + 5);
  }
}

int Horizon::write(FILE* f) {
  Strip::write(f);
  fprintf(f, "%f\t%f\n", (double)rollAngleMin, (double)rollAngleMax);
  fprintf(f, "%f\t%f\n", (double)rollValueMin, (double)rollValueMax);
  fprintf(f, "%d\t\n", symbolStyle);
  return !ferror(f);
}

int Horizon::read(FILE* f, int v, int dbVersion) {
  // The roll lines follow the whole strip record, so a failure there has to stop the read before
  // the fields below take their values from the wrong place.
  if (!readStrip(f, v, dbVersion)) return 0;
  if (fscanf(f, "%f\t%f\n", &rollAngleMin, &rollAngleMax) != 2) return 0;
  if (fscanf(f, "%f\t%f\n", &rollValueMin, &rollValueMax) != 2) return 0;
  return fscanf(f, "%hd\t\n", &symbolStyle) == 1;
}

int Horizon::copyTo(Sprite* other) {
  if (auto* h = dynamic_cast<Horizon*>(other)) {
    h->rollValue = rollValue;
    h->pitchValue = pitchValue;
    h->rollAngle = rollAngle;
    h->pitchOffset = pitchOffset;
    h->rollAngleMin = rollAngleMin;
    h->rollAngleMax = rollAngleMax;
    h->rollValueMin = rollValueMin;
    h->rollValueMax = rollValueMax;
    h->symbolStyle = symbolStyle;
    h->screenCentre[0] = screenCentre[0];
    h->screenCentre[1] = screenCentre[1];
  }
  // Strip::copyTo does its own type test, so a target that is a Strip or a plain TexShape still
  // receives the part it has.
  return Strip::copyTo(other);
}

Sprite* Horizon::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

// ---- managers and entry points ----

Sprite* TexShapeMgr::makeWidget(const char* text) { return new TexShape(text, this, hmi); }
Sprite* StripMgr::makeWidget(const char* text) { return new Strip(text, this, hmi); }
Sprite* HorizonMgr::makeWidget(const char* text) { return new Horizon(text, this, hmi); }
