// The widget manager frame and the frame helpers of the widget plug-ins.
#include "plugins/widget_frame/widget_frame.h"

#include <cmath>
#include <cstring>

#include "core/paths.h"
#include "database/file_commit.h"
#include "dbobj/code_item.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "platform/fs.h"

// The smaller and larger of two corners are taken on each axis, so a frame drawn mirrored still
// works. The comparisons are strict: a point on the edge is outside, and a frame without width or
// height holds nothing.
int frameHolds(const SpriteFrame& frame, const SpriteMouse* mouse) {
  const float l = std::fmin(frame.screenCorners[kCornerA][0], frame.screenCorners[kCornerB][0]);
  const float r = std::fmax(frame.screenCorners[kCornerA][0], frame.screenCorners[kCornerB][0]);
  const float b = std::fmin(frame.screenCorners[kCornerA][1], frame.screenCorners[kCornerD][1]);
  const float t = std::fmax(frame.screenCorners[kCornerA][1], frame.screenCorners[kCornerD][1]);
  return mouse && mouse->x > l && mouse->x < r && mouse->y > b && mouse->y < t;
}

void frameBounds(SpriteFrame& frame, int* rect) { frame.getRect(rect); }

void writeFrameLine(FILE* f, const SpriteFrame& frame) {
  fprintf(f, "%f\t%f\t%f\t%f\n", (double)frame.x, (double)frame.y, (double)frame.w,
          (double)frame.h);
}

// The fields are filled as they are read, so a short line returns 0 with the earlier ones already
// overwritten: "1 2 x" changes x and y and leaves w and h.
int readFrameLine(FILE* f, SpriteFrame* frame) {
  return fscanf(f, "%f\t%f\t%f\t%f\n", &frame->x, &frame->y, &frame->w, &frame->h) == 4;
}

// Red sits in the lowest byte, so 0x0000FF gives 1, 0, 0. The fourth component is left as it was.
void setCurrentColour(OpenGlLib* gl, int packed) {
  gl->color[0] = (float)(packed & 0xFF) / 255.0f;
  gl->color[1] = (float)((packed >> 8) & 0xFF) / 255.0f;
  gl->color[2] = (float)((packed >> 16) & 0xFF) / 255.0f;
}

// A missing HMI or a scale of zero or less counts as 1.
float hmiScale(HmiSprites* hmi) { return hmi && hmi->scale > 0 ? hmi->scale : 1.0f; }

// The offset is added after scaling and is not scaled itself: 10 at scale 2 with offset 5 gives
// 25. Without an HMI the point stays where it is.
void mapPoint(HmiSprites* hmi, float* x, float* y) {
  const float s = hmiScale(hmi);
  *x = *x * s + (hmi ? hmi->offsetX() : 0);
  *y = *y * s + (hmi ? hmi->offsetY() : 0);
}

// ---- WidgetMgr ----

WidgetMgr::WidgetMgr(int k, const char* text, HmiSprites* root, void* data, const char* mgrClass,
                     const char* emptyNameMessage)
    : SpriteMgr(k, text, root, data), mgrClass_(mgrClass), emptyNameMessage_(emptyNameMessage) {}

// Called here because the base destructor can no longer reach this class's detach, which is what
// frees the widgets.
WidgetMgr::~WidgetMgr() { detach(); }

// Returns null on success, otherwise the message that says why nothing was made. Both refusals
// come before makeWidget, so they leave nothing to free.
const char* WidgetMgr::createSprite(const char* text, int value) {
  if (!text || !*text) return emptyNameMessage_;
  if (findSprite(text)) return "Already exist with this name!";
  Sprite* widget = makeWidget(text);
  resetAll();
  widget->setSelected(1);
  widget->setFlagAndLinked(1);
  modified = 1;
  widget->spare = value;
  addSprite(widget);
  return nullptr;
}

// Folder "/i/db", base "base" and name "Label" give "/i/db/base/Label.spt"; the suffix "old" makes
// it "Label_old.spt". An empty suffix still adds the underscore; only a null one leaves it out.
std::string WidgetMgr::sptPath(const char* folder, const char* base, const char* suffix) const {
  std::string path = std::string(folder ? folder : "") + "/" + (base ? base : "") + "/" + name;
  if (suffix) path += std::string("_") + suffix;
  return path + ".spt";
}

int WidgetMgr::writeSpt(const char* folder, const char* base) {
  omitCode = 0;
  const std::string path = sptPath(folder, base, nullptr);
  // Through a scratch file that replaces the last save only when written whole.
  return commitFile(path.c_str(), "the sprite file", [this](FILE* f) {
    // These three lines, record version, database version and count, are read back in the same
    // order by readSptFile.
    fprintf(f, "%d\n", dataVersion());
    fprintf(f, "%d\n", kWidgetDbVersion);
    fprintf(f, "%d\n", sprites.count());
    for (int i = 0; i < sprites.count(); i++) sprites.get(i)->write(f);
    return ferror(f) ? 0 : 1;
  });
}

// Reads all the records or none. The widgets stay outside the manager until adopt, so a failure
// cannot disturb what it holds. out must come in empty, since a failure deletes everything in it.
int WidgetMgr::readRecords(FILE* f, int count, int v, int dbVersion, const char* what,
                           std::vector<Sprite*>* out) {
  long left = -1;
  const long at = ftell(f);
  const long long size = fsOpenFileSize(f);
  if (size >= 0 && at >= 0) left = (long)size - at;
  // A record takes at least one byte, so a count above the bytes left cannot be true: 99999 with
  // 300 bytes to go is refused before any widget is made. When the size or position is unknown,
  // left stays -1 and only a negative count is refused here.
  if (count < 0 || (left >= 0 && count > left)) {
    kernelReport("%s: %s: the count %d is not one the file can hold; nothing is read\n",
                 mgrClass_, what, count);
    return 0;
  }
  for (int i = 0; i < count; i++) {
    Sprite* widget = makeWidget("");
    if (!widget->read(f, v, dbVersion)) {
      kernelReport("%s: %s: record %d of %d is cut short or malformed; nothing is read\n",
                   mgrClass_, what, i + 1, count);
      delete widget;
      for (Sprite* s : *out) delete s;
      out->clear();
      return 0;
    }
    out->push_back(widget);
  }
  return 1;
}

int WidgetMgr::readSptFile(FILE* f, const char* what, std::vector<Sprite*>* out) {
  int v = 0, dbVersion = 0, count = 0;
  if (fscanf(f, "%d\n", &v) != 1 || fscanf(f, "%d\n", &dbVersion) != 1 ||
      fscanf(f, "%d\n", &count) != 1) {
    kernelReport("%s: %s: the header lines are missing; nothing is read\n", mgrClass_, what);
    return 0;
  }
  return readRecords(f, count, v, dbVersion, what, out);
}

// Ownership passes from the vector to the manager; the vector is emptied so that no widget has two
// owners.
void WidgetMgr::adopt(std::vector<Sprite*>& widgets) {
  for (Sprite* s : widgets) {
    s->manager = this;
    s->hmi = hmi;
    addSprite(s);
  }
  widgets.clear();
}

// With keep at 0 the file replaces the manager's sprites, otherwise it adds to them. The result 0
// covers two outcomes: a file that is missing or will not open empties the manager unless keep is
// set, while a malformed one leaves it untouched.
int WidgetMgr::readSpt(const char* folder, const char* base, int keep) {
  const std::string path = sptPath(folder, base, nullptr);
  if (!fsStat(path.c_str(), nullptr)) {
    if (!keep) detach();
    return 0;
  }
  FILE* f = fopen(path.c_str(), "r");
  if (!f) {
    if (!keep) detach();
    return 0;
  }
  std::vector<Sprite*> read;
  const int ok = readSptFile(f, path.c_str(), &read);
  fclose(f);
  if (!ok) return 0;  // the manager keeps what it held
  // The old sprites go only now that the whole file has been read.
  if (!keep) detach();
  adopt(read);
  return 1;
}

int WidgetMgr::importSpt(const char* suffix, const char* folder, const char* base) {
  // A null suffix becomes an empty one, so the path keeps its underscore and differs from that of
  // the manager's own save. The sprites read are added to those already held.
  const std::string path = sptPath(folder, base, suffix ? suffix : "");
  FILE* f = fopen(path.c_str(), "r");
  if (!f) return 0;
  std::vector<Sprite*> read;
  const int ok = readSptFile(f, path.c_str(), &read);
  fclose(f);
  if (!ok) return 0;
  adopt(read);
  return 1;
}

void WidgetMgr::writeRt(FILE* f) {
  // The code texts are left out of the runtime block; the switch is given back afterwards so
  // that a later save writes them.
  const int saved = omitCode;
  omitCode = 1;
  fprintf(f, "%s\n", name);
  fprintf(f, "%d\n", dataVersion());
  fprintf(f, "%d\n", kWidgetDbVersion);
  fprintf(f, "%d\n", sprites.count());
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->write(f);
  fflush(f);
  omitCode = saved;
}

// Starts at the count: the caller has already taken the name and the two version lines that
// writeRt puts before it, and passes the versions in.
int WidgetMgr::readRt(FILE* f, int v, int dbVersion) {
  int count = 0;
  if (fscanf(f, "%d\n", &count) != 1) {
    kernelReport("%s: runtime block of %s: the count is missing\n", mgrClass_, name);
    return 0;
  }
  std::vector<Sprite*> read;
  const std::string what = std::string("runtime block of ") + name;
  if (!readRecords(f, count, v, dbVersion, what.c_str(), &read)) return 0;
  adopt(read);
  return 1;
}

// Frees a widget that its caller has already taken off the manager's list. Without an HMI there is
// nothing else to forget it.
void WidgetMgr::dropWidget(Sprite* s) {
  if (hmi) {
    // The HMI and its panels forget the widget before it goes.
    hmi->unselect(s);
    // MKEEP takes the widget off the list without deleting it; the delete below is the only one.
    if (hmi->current) hmi->current->delItem(s, MKEEP, 0);
    for (auto& p : hmi->panels) p->removeSpriteEverywhere(s);
    hmi->scratch.clear();
  }
  s->clear();
  delete s;
}

void WidgetMgr::detach() {
  SpriteMgr::detach();
  while (sprites.count() > 0) {
    Sprite* s = sprites.get(sprites.count() - 1);
    // Taken off the list before it is freed, so the list does not hold a dead pointer while the
    // HMI is cleaned up. Working from the end moves no other entries.
    sprites.delElem(sprites.count() - 1, MKEEP);
    dropWidget(s);
  }
}

void WidgetMgr::removeSprite(Sprite* sprite) {
  if (!sprite || !sprite->name) return;
  // Copied because the name belongs to the sprite, which may be gone before the removal has
  // finished with the text.
  const std::string text = sprite->name;
  removeByName(text.c_str());
}

Sprite* WidgetMgr::pickTop(SpriteMouse* mouse) {
  // From the last sprite to the first, so where two overlap the one added later gets the mouse.
  for (int i = sprites.count() - 1; i >= 0; i--)
    if (Sprite* s = sprites.get(i)->pick(mouse)) return s;
  return nullptr;
}
