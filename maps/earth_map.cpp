// The globe picture (see earth_map.h).
#include "maps/earth_map.h"

#include <algorithm>
#include <cmath>

#include "core/kernel_flavour.h"
#include "database/db_options.h"
#include "draw/opengl_lib.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"

EarthMap::EarthMap() : offset(0, 0, 0, WC_LLA) { kindCode = TT_Earth; }

// A new file brings new pictures in file order, so the rows have to be worked out again.
int EarthMap::load(const char* file) {
  if (!loadFile(file)) return 0;
  sortRows();
  texturesLoaded = 0;
  return 1;
}

int EarthMap::loadTextures() {
  for (MapPictureRecord& p : pictures) loadTexture(&p);
  texturesLoaded = 1;
  return 1;
}

void EarthMap::updatePoles(int flag) {
  (void)flag;
  if (options && options->viewMode == VIEW_FREE) {
    const DbOptions* o = kernelIsEngine() ? nullptr : mapOptions();  // the engine keeps its own
    // Without options from the database, as on an engine, the two globe options keep their values.
    if (o) {
      globeOptionA = static_cast<int16_t>(o->generalOption9);
      globeOptionB = static_cast<int16_t>(o->mapAreaOption);
    }
    if (terrain) projectGlobe();
  }
  if (!terrain) return;
  double v[3];
  terrain->toEcefKm(WCoord(90, 0, 0, WC_LLA), v);
  northPole = Coord3D{float(v[0]), float(v[1]), float(v[2])};
  terrain->toEcefKm(WCoord(-90, 0, 0, WC_LLA), v);
  southPole = Coord3D{float(v[0]), float(v[1]), float(v[2])};
}

// The offset is added in flat metres to converted copies, so the stored corners stay unmoved
// however often this runs. Here screen holds earth-centred kilometres, not pixels.
void EarthMap::projectGlobe() {
  if (!terrain) return;
  WCoord base;
  offset.convertedCopy(base, WC_XYZ);
  for (MapPictureRecord& p : pictures) {
    for (int i = 0; i < 4; i++) {
      WCoord c;
      p.corner[i].convertedCopy(c, WC_XYZ);
      c.x += base.x;
      c.y += base.y;
      double v[3];
      terrain->toEcefKm(c, v);
      p.screen[i] = Coord3D{float(v[0]), float(v[1]), float(v[2])};
    }
    const double d = std::sqrt(std::pow(double(p.screen[2].x) - p.screen[0].x, 2) +
                               std::pow(double(p.screen[2].y) - p.screen[0].y, 2) +
                               std::pow(double(p.screen[2].z) - p.screen[0].z, 2));
    // The length is capped before the cast because the field has 16 bits.
    p.diagonal = static_cast<int16_t>(std::min(32767.0, d));
    p.culled = 0;
  }
}

// Rows are told apart by exact equality of the upper edge. Edges of 90, 90, 0, -45 and -45 give
// topRowEnd 1 and bottomRowStart 3. With a single row, topRowEnd is the last index and
// bottomRowStart is 0. The stable sort keeps the file's order within a row.
int EarthMap::sortRows() {
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const MapPictureRecord& a, const MapPictureRecord& b) {
                     // The comparison must stay strict, because std::stable_sort requires that
                     // equal edges compare false both ways.
                     return a.corner[1].y > b.corner[1].y;
                   });
  topRowEnd = bottomRowStart = 0;
  const int n = static_cast<int>(pictures.size());
  if (n == 0) return 1;
  int first = n;
  for (int i = 0; i < n; i++)
    if (pictures[i].corner[1].y < pictures[0].corner[1].y) {
      first = i;
      break;
    }
  topRowEnd = static_cast<int16_t>(first - 1);
  int last = -1;
  for (int i = n - 1; i >= 0; i--)
    if (pictures[i].corner[1].y > pictures[n - 1].corner[1].y) {
      last = i;
      break;
    }
  bottomRowStart = static_cast<int16_t>(last + 1);
  return 1;
}

void EarthMap::writeGlobeRecord(FILE* f) const {
  writeRecord(f);
  std::fprintf(f, "%d\t%d\n", globeOptionA, globeOptionB);
}

// A record of version 423 or lower leaves globeOptionB as it was.
int EarthMap::readGlobeRecord(MapIn& in, int version) {
  if (!readRecord(in)) return 0;
  return version > 423 ? in.line("globe options", 2, "%hd %hd", &globeOptionA, &globeOptionB)
                       : in.line("globe options", 1, "%hd", &globeOptionA);
}
