// The library hmi_gdiosg: Gdi with GdiOsg, a Gdi area that stands for a 3D scene view (its
// scene text names what the view shows; the view itself is the runtime's), and their
// managers. Its dataFactory makes a GdiOsgMgr for a catalogue name beginning with "GdiOsg",
// else a GdiMgr. A scene text read from a record older than version 53 keeps at most its
// first 255 characters.
#pragma once

#include <cstdint>
#include <string>

#include "plugins/gdi/gdi.h"

class GdiOsg : public Gdi {
 public:
  GdiOsg(const char* name, SpriteMgr* manager, HmiSprites* hmi);
  using Sprite::copyTo;
  using Sprite::read;

  void clear() override;
  int write(FILE* f) override;
  const char* kindName() override { return "GdiOsg"; }
  Sprite* clone(float x, float y) override;
  Sprite* pick(SpriteMouse* mouse) override;
  int queryHook1(float, float) override {
    interactionState = 2;
    return 0;
  }
  int queryHook2(float, float) override {
    interactionState = 1;
    return 0;
  }
  int read(FILE* f, int v, int dbVersion) override;
  int copyTo(Sprite* other) override;

  int16_t interactionState = 0;
  int16_t osgFlag = 1;
  bool hasSceneText = false;
  std::string sceneText;
};

class GdiOsgMgr : public GdiMgr {
 public:
  GdiOsgMgr(const char* name, HmiSprites* hmi, void* shared)
      : GdiMgr(SP_GdiOsg, name, hmi, shared, "GdiOsgMgr", "Name the GdiOsg!") {}
  Sprite* makeWidget(const char* name) override;
  int importGdi(const char*, const char*, const float*) override { return 0; }
  const char* fileFilter() override { return nullptr; }
};
