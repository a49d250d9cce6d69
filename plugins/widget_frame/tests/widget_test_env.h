// Helpers of the widget tests: a scratch install whose "Sprite" folder is the build's (the
// widget libraries and the catalogue, CRV_SPRITE_DIR), with the label's font
// "Data/Resource/Fonts/Vanilla.ttf" (DejaVu Sans); an HMI whose managers the sprite loader
// made from that catalogue; tiny pictures written by the tests; offscreen pixel checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "hmi/sprite_mgr.h"

constexpr const char* kVanillaSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class WidgetInstall {
 public:
  WidgetInstall();
  ~WidgetInstall();
  WidgetInstall(const WidgetInstall&) = delete;
  WidgetInstall& operator=(const WidgetInstall&) = delete;

  // The manager the catalogue line of that name made, as its class.
  template <class M>
  M* mgr(const char* name) {
    SpriteMgr* m = hmi->findMgrByName(name);
    EXPECT_NE(m, nullptr) << name;
    return static_cast<M*>(m);
  }
  // A folder for ".spt" files: <install>/db/<base>.
  std::string sptFolder() const { return install.dir.path() + "/db"; }

  MemoryIds ids{100};
  TestInstall install;
  int loaded = 0;
  std::string error;  // why the set-up failed, empty when it did not
  HmiSprites* hmi = nullptr;
  Array<Sprite> list;  // the HMI's current list
};

// An RGB picture of w x h pixels, each given by pixel(x, y) as 0xBBGGRR (y 0 the top row),
// written as a PNG file.
void writePng(const std::string& path, int w, int h, int (*pixel)(int x, int y));

// Packed 0xBBGGRR read back at (x, y) of the pixel view, within 2.
void expectPixel(int x, int y, int packed);
bool pixelIs(int x, int y, int packed);

// The common sprite record as a file of record version v and database version db holds it
// (v of 13 or more): name, item line, kind line, visible line, rate, the description and, from
// v 13 on, the three code items, all empty.
std::string spriteRecordText(int v, int db, int kind, const char* name, int visible);
// Reads one widget record of (v, db) from text into widget; the read's result, and in *rest
// what the record left unread.
int readRecordText(Sprite* widget, const std::string& text, int v, int db, std::string* rest);
// The record a widget writes.
std::string recordOf(Sprite* widget);
