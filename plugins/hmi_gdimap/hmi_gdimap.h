// The library hmi_gdimap: Gdi with GdiMap, a Gdi area that stands for a map view and keeps ten
// map settings for the runtime's map view, and their managers. Its dataFactory makes a
// GdiMapMgr for a catalogue name beginning with "GdiMap", else a GdiMgr.
#pragma once

#include <cstdint>

#include "plugins/gdi/gdi.h"

class GdiMap : public Gdi {
 public:
  GdiMap(const char* name, SpriteMgr* manager, HmiSprites* hmi);
  using Sprite::copyTo;
  using Sprite::read;

  int write(FILE* f) override;
  // The area filled in black over a white back colour: the engine draws its map into it.
  void draw(OpenGlLib* gl) override;
  const char* kindName() override { return "GdiMap"; }
  Sprite* clone(float x, float y) override;
  int read(FILE* f, int v, int dbVersion) override;
  int copyTo(Sprite* other) override;

  int16_t mapSettings[10] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
};

class GdiMapMgr : public GdiMgr {
 public:
  GdiMapMgr(const char* name, HmiSprites* hmi, void* shared)
      : GdiMgr(SP_GdiMap, name, hmi, shared, "GdiMapMgr", "Name the GdiMap!") {}
  Sprite* makeWidget(const char* name) override;
  int importGdi(const char*, const char*, const float*) override { return 0; }
  const char* fileFilter() override { return nullptr; }
};
