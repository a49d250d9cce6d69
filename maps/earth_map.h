// The globe picture: a picture layer kept by the database for the 3D globe view. Its pictures'
// corners are placed in earth-centred kilometres (with a placement offset), it knows the two
// poles, and it sorts its pictures into rows from north to south so that the drawing side can
// close the globe at the poles.
#pragma once

#include "core/type_codes.h"  // TT_Earth (144)
#include "maps/map_layers.h"

class EarthMap : public RasterMap {
 public:
  EarthMap();
  // loadFile, then sortRows; textures to be loaded again.
  int load(const char* file) override;
  void refresh() { project(1.0f, 1116); }
  // Textures of every picture without one; 1.
  int loadTextures();
  // In the free view: the two options taken from the database and the globe projected; then,
  // with a map area, the poles.
  void updatePoles(int flag);
  void projectGlobe();
  // Pictures by their upper edge, northernmost first; topRowEnd and bottomRowStart. 1.
  int sortRows();
  // The ".map" record and the two options; the reader takes one option up to an enclosing
  // version of 423, two above.
  void writeGlobeRecord(FILE* f) const;
  int readGlobeRecord(MapIn& in, int version);

  int16_t texturesLoaded = 0;
  int16_t globeOptionA = 0, globeOptionB = 0;
  WCoord offset;  // latitude/longitude
  Coord3D northPole = {}, southPole = {};
  int16_t topRowEnd = 0, bottomRowStart = 0;
  int32_t reserved = 1;
};
