// Helpers of the runtime HMI tests: a widget kind of their own (a box that fills its frame
// with its colour and is hit inside it) with its manager, an engine-flavoured HMI root holding
// managers of several kinds, and the generated side as an engine's interface file gives it:
// a sprite table, the "%s_Spt" classes made by createSprite (recording their phases, ticks,
// pointer and keys) and the panel and window callback (recording the phases it is sent).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "draw/opengl_lib.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/hmi/engine_hmi.h"
#include "engine/kernel/generated_entry.h"
#include "hmi/sprite_mgr.h"

// A widget: a frame of w x h design units at (x, y), filled with its colour.
class BoxSprite : public Sprite {
 public:
  BoxSprite(int kind, const char* name, SpriteMgr* mgr, HmiSprites* root) : Sprite(kind, name, mgr, root) {}
  const char* kindName() override { return "Box"; }
  void getBounds(int* rect) override {
    rect[0] = (int)x;
    rect[1] = (int)(y + h);
    rect[2] = (int)(x + w);
    rect[3] = (int)y;
  }
  // The frame on the screen through the HMI's transform.
  void screen(float* l, float* b, float* r, float* t) {
    const float z = hmi ? hmi->viewZoom() : 1, ox = hmi ? hmi->viewOffsetX() : 0;
    const float oy = hmi ? hmi->viewOffsetY() : 0;
    *l = z * x + ox;
    *b = z * y + oy;
    *r = z * (x + w) + ox;
    *t = z * (y + h) + oy;
  }
  int isInside(SpriteMouse* m) override {
    float l, b, r, t;
    screen(&l, &b, &r, &t);
    return m->x >= l && m->x <= r && m->y >= b && m->y <= t;
  }
  void moveBy(float dx, float dy) override {
    x += dx;
    y += dy;
  }
  void draw(OpenGlLib* gl) override {
    float l, b, r, t;
    screen(&l, &b, &r, &t);
    gl->setColor(color);
    gl->fillRect(l, b, r, t);
  }
  void setWindowState(int state) override { windowStates.push_back(state); }

  float x = 0, y = 0, w = 20, h = 20;
  std::vector<int> windowStates;
};

class BoxMgr : public SpriteMgr {
 public:
  BoxMgr(int kind, const char* name, HmiSprites* root) : SpriteMgr(kind, name, root, nullptr) {}
  Sprite* newSprite() override { return new BoxSprite(kind, "Box", this, hmi); }
  const char* className() override { return "BoxMgr"; }
  const char* createSprite(const char* text, int) override {
    Sprite* s = new BoxSprite(kind, text, this, hmi);
    addSprite(s);
    return nullptr;
  }
  int writeSpt(const char*, const char*) override { return 1; }
  int importSpt(const char*, const char*, const char*) override { return 0; }
  int readSpt(const char*, const char*, int) override { return 0; }
};

// What a generated "%s_Spt" class of the tests records.
class TestSpt : public Cv_GdiMapSprite {
 public:
  explicit TestSpt(int id) : Cv_GdiMapSprite(id) {}
  int init(int phase, MData* data) override {
    phases.push_back(phase);
    phaseData.push_back(data);
    return 0;
  }
  int tic() override { return 0; }
  void onPointer(int e, int x, int y) override { pointers.push_back({e, x, y}); }
  void onWheel(int delta, int x, int y) override { wheels.push_back({delta, x, y}); }
  void onKey(int c) override { keys.push_back(c); }
  void onStart() override { started++; }
  struct Pointer {
    int event, x, y;
    bool operator==(const Pointer& o) const { return event == o.event && x == o.x && y == o.y; }
  };
  std::vector<int> phases;
  std::vector<MData*> phaseData;
  std::vector<Pointer> pointers, wheels;
  std::vector<int> keys;
  int started = 0;
};

// One phase sent to the panel and window callbacks.
struct PhaseSent {
  int panel, window, phase;
  bool operator==(const PhaseSent& o) const {
    return panel == o.panel && window == o.window && phase == o.phase;
  }
};
inline std::ostream& operator<<(std::ostream& os, const PhaseSent& p) {
  return os << "(" << p.panel << "," << p.window << "," << p.phase << ")";
}

// The generated side of the tests (one at a time).
struct GeneratedHmi {
  static GeneratedHmi*& current() {
    static GeneratedHmi* g = nullptr;
    return g;
  }
  static void event(int panel, int window, int phase) {
    if (current()) current()->phases.push_back({panel, window, phase});
  }
  static Cv_Sprite* make(const SpriteTbl& def, Sprite*) { return new TestSpt(def.id); }

  explicit GeneratedHmi(std::vector<SpriteTbl> rows) : table(std::move(rows)) {
    table.push_back({0, 0, SP_Void, 0, 0, nullptr});
    entry.databaseName = "test_world";
    entry.spriteTable = table.data();
    entry.createSprite = make;
    entry.hmiEvent = event;
    current() = this;
    cvSetGenerated(&entry);
  }
  ~GeneratedHmi() {
    cvSetGenerated(nullptr);
    current() = nullptr;
  }
  std::vector<PhaseSent> take() {
    std::vector<PhaseSent> out;
    out.swap(phases);
    return out;
  }
  std::vector<SpriteTbl> table;
  GeneratedEngine entry;
  std::vector<PhaseSent> phases;
};

// An engine's HMI root: managers of kinds Knob (4), Lamp (3) and GdiMap (15), two panels, the
// first with two windows.
class EngineHmi {
 public:
  EngineHmi() : saved_(kernelIsEngine()) {
    kernelSetEngine(1);
    root = std::make_unique<EngineHmiSprites>();
    for (int kind : {SP_Knob, SP_Lamp, SP_GdiMap}) {
      std::string name = std::string("Box") + std::to_string(kind);
      root->managers.addElem(new BoxMgr(kind, name.c_str(), root.get()));
    }
    root->panels[0]->name = "Main";
    root->getOrCreatePanel("Second");
    HmiWindow* a = root->panels[0]->newWindow();
    a->name = "Alpha";
    HmiWindow* b = root->panels[0]->newWindow();
    b->name = "Beta";
  }
  ~EngineHmi() {
    root.reset();
    kernelSetEngine(saved_);
  }
  BoxSprite* add(int kind, const char* name, float x, float y, int color = 0x00FF00) {
    SpriteMgr* m = root->findMgr(kind);
    m->createSprite(name, 0);
    auto* s = static_cast<BoxSprite*>(m->findSprite(name));
    s->x = x;
    s->y = y;
    s->color = color;
    return s;
  }
  HmiWindow* window(int panel, int index) { return root->panels[panel]->windows[index].get(); }

  std::unique_ptr<HmiSprites> root;

 private:
  int saved_;
};
