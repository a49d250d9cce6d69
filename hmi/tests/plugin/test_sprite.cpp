// A sprite plug-in for the tests: "TestLamp" sprites (kind SP_Lamp) that fill their frame in
// their colour, and their manager, which keeps its sprites in "<folder>/<base>/<name>.spt"
// (older databases: "<folder>/<base>/<name>_<scenario>.spt") and writes and reads its section
// of the runtime export as every manager does.
// Variants built from this file: without dataFactory (NO_FACTORY), with a factory that gives
// no manager (NULL_FACTORY) or a manager of another name (WRONG_KIND). cleanLog() lists the
// managers given to dataClean, in order, each followed by ';'.
#include <cstdio>
#include <cstring>
#include <string>

#include "draw/opengl_lib.h"
#include "hmi/sprite_mgr.h"

namespace {

std::string g_cleanLog;

class TestLamp : public Sprite {
 public:
  TestLamp(const char* name, SpriteMgr* mgr, HmiSprites* root) : Sprite(SP_Lamp, name, mgr, root) {
    visible = 1;
  }
  using Sprite::copyTo;
  using Sprite::read;

  void draw(OpenGlLib* gl) override {
    if (!visible) return;
    gl->setColor(color);
    gl->fillRect(frame.screenCorners[0][0], frame.screenCorners[0][1], frame.screenCorners[2][0],
                 frame.screenCorners[2][1]);
  }
  const char* kindName() override { return "TestLamp"; }
  void getBounds(int* rect) override { frame.getRect(rect); }
  void getPosition(float* x, float* y) override {
    *x = frame.x;
    *y = frame.y;
  }
  Sprite* clone(float dx, float dy) override {
    auto* copy = new TestLamp(name, manager, hmi);
    copyTo(copy);
    copy->frame = frame;
    copy->moveBy(dx, dy);
    return copy;
  }
  int canDuplicate() override { return 1; }
  int isInside(SpriteMouse* mouse) override { return frame.isInside(mouse); }
  void moveBy(float dx, float dy) override {
    frame.x += dx;
    frame.y += dy;
    layout();
  }
  void layout() override {
    frame.update(1);
    frame.transform(hmi, 1);
  }
  int write(FILE* f) override {
    Sprite::write(f);
    fprintf(f, "%f\t%f\t%f\t%f\n", (double)frame.x, (double)frame.y, (double)frame.w,
            (double)frame.h);
    return !ferror(f);
  }
  int read(FILE* f, int v, int dbVersion) override {
    if (!Sprite::read(f, v, dbVersion)) return 0;
    return fscanf(f, "%f\t%f\t%f\t%f\n", &frame.x, &frame.y, &frame.w, &frame.h) == 4;
  }

  SpriteFrame frame;
};

class TestLampMgr : public SpriteMgr {
 public:
  TestLampMgr(const char* name, HmiSprites* root, void* data) : SpriteMgr(SP_Lamp, name, root, data) {}

  Sprite* newSprite() override { return new TestLamp("", this, hmi); }
  const char* className() override { return "TestLampMgr"; }
  const char* createSprite(const char* text, int value) override {
    if (!text || !*text) return "Name the TestLamp!";
    if (findSprite(text)) return "Already exist with this name!";
    resetAll();
    auto* s = new TestLamp(text, this, hmi);
    s->setSelected(1);
    s->setFlagAndLinked(1);
    s->spare = value;
    addSprite(s);
    s->layout();
    return nullptr;
  }
  int writeSpt(const char* folder, const char* base) override {
    const std::string path = std::string(folder) + "/" + base + "/" + name + ".spt";
    FILE* f = fopen(path.c_str(), "w");
    if (!f) return 0;
    fprintf(f, "%d\t%d\n", dataVersion(), sprites.count());
    for (int i = 0; i < sprites.count(); i++) sprites.get(i)->write(f);
    return fclose(f) == 0;
  }
  // The old file of one scenario, "<folder>/<base>/<name>_<scenario>.spt": its sprites added.
  int importSpt(const char* scenario, const char* folder, const char* base) override {
    return readFile(std::string(folder) + "/" + base + "/" + name + "_" + scenario + ".spt");
  }
  int readSpt(const char* folder, const char* base, int merge) override {
    if (!merge) sprites.clean(MDELETE);
    return readFile(std::string(folder) + "/" + base + "/" + name + ".spt");
  }

 private:
  int readFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return 0;
    int v = 0, n = 0;
    int ok = fscanf(f, "%d\t%d\n", &v, &n) == 2;
    for (int i = 0; ok && i < n; i++) {
      Sprite* s = newSprite();
      if (!s->read(f, v, 610)) {
        delete s;
        ok = 0;
        break;
      }
      sprites.addElem(s);
      s->setId(sprites.count());
    }
    fclose(f);
    return ok;
  }
};

}  // namespace

extern "C" {

#ifndef NO_FACTORY
SpriteMgr* dataFactory(const char* name, HmiSprites* hmi, void* shared) {
#if defined(NULL_FACTORY)
  if (hmi) return nullptr;
#endif
#if defined(WRONG_KIND)
  if (hmi) return new TestLampMgr("Other", hmi, shared);
#endif
  return new TestLampMgr(name, hmi, shared);
}
#endif

// The probe (made without an HMI) is the plug-in's to delete; the HMI deletes its managers.
void dataClean(SpriteMgr* manager) {
  if (!manager) return;
  g_cleanLog += std::string(manager->name) + ";";
  if (!manager->hmi) delete manager;
}

const char* cleanLog() { return g_cleanLog.c_str(); }
}
