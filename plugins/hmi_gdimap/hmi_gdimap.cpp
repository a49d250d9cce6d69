// GdiMap and its manager.
#include "plugins/hmi_gdimap/hmi_gdimap.h"

#include <cstring>

#include "draw/opengl_lib.h"

// Adds ten settings to a Gdi area and paints that area as a black quad. Reading picks one of
// several line layouts from the record and database versions, while writing uses only the newest.
// Settings that an older layout lacks keep the value they had before the read.
GdiMap::GdiMap(const char* text, SpriteMgr* mgr, HmiSprites* root) : Gdi(text, mgr, root, SP_GdiMap) {}

void GdiMap::draw(OpenGlLib* gl) {
  if (!visible) return;
  // The back colour takes the reference colour, white.
  gl->bkgcol[0] = gl->bkgcol[1] = gl->bkgcol[2] = 1.0f;
  gl->color[0] = gl->color[1] = gl->color[2] = 0.0f;
  const Coord2D a = screenCorner(frame, kCornerA), b = screenCorner(frame, kCornerB);
  const Coord2D c = screenCorner(frame, kCornerC), d = screenCorner(frame, kCornerD);
  gl->fillQuad(&a, &b, &c, &d);
}

int GdiMap::write(FILE* f) {
  writeGdi(f);
  const int16_t* s = mapSettings;
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
  fprintf(f, "%d\t%d\n", s[9], s[8]);
  return !ferror(f);
}

int GdiMap::read(FILE* f, int v, int d) {
  int16_t* s = mapSettings;
  // Here the settings stand before the sprite part, and only version 15 has them; older records go
  // straight to the code items or the sprite.
  if (v <= 15) {
    clear();
    if (!readHead(f)) return 0;
    if (v == 15 && fscanf(f, "%hd\t%hd\t%hd\t%hd\n", &s[1], &s[2], &s[4], &s[5]) != 4) return 0;
    if (v < 13 && !readCodeItems(f, d)) return 0;
    return Sprite::read(f, v, d);
  }
  if (!readGdi(f, v, d)) return 0;
  int ok;
  if (v <= 20) {
    ok = fscanf(f, "%hd\t%hd\t%hd\t%hd\n", &s[1], &s[2], &s[4], &s[5]) == 4;
  } else if (v == 21) {
    ok = fscanf(f, "%hd\t%hd\t%hd\t%hd\t%hd\n", &s[0], &s[1], &s[2], &s[4], &s[5]) == 5;
  } else if ((v >= 22 && v <= 35) || (d >= 500 && v >= 36 && v <= 49)) {
    ok = fscanf(f, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &s[0], &s[1], &s[2], &s[4], &s[5],
                &s[7]) == 6;
  } else if (v > 53) {
    ok = fscanf(f, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &s[0], &s[1], &s[2], &s[3], &s[4],
                &s[5], &s[6], &s[7]) == 8;
  } else {
    ok = fscanf(f, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &s[0], &s[1], &s[2], &s[4], &s[5],
                &s[6], &s[7]) == 7;
  }
  if (!ok) return 0;
  // Version 54 ends after its eight numbers, 55 adds s9, and later ones add s9 and then s8.
  if (v == 55) return fscanf(f, "%hd\n", &s[9]) == 1;
  if (v >= 56) return fscanf(f, "%hd\t%hd\n", &s[9], &s[8]) == 2;
  return 1;
}

int GdiMap::copyTo(Sprite* other) {
  // Only another GdiMap has room for the settings; the rest is left to Gdi::copyTo.
  if (auto* m = dynamic_cast<GdiMap*>(other)) std::memcpy(m->mapSettings, mapSettings, sizeof mapSettings);
  return Gdi::copyTo(other);
}

Sprite* GdiMap::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

Sprite* GdiMapMgr::makeWidget(const char* text) { return new GdiMap(text, this, hmi); }
