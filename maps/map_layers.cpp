// Sections of the nine layers in the map-area body (see map_layers.h).
#include "maps/map_layers.h"

#include "core/log_file.h"
#include "core/paths.h"
#include "maps/map_text.h"

namespace {

// Above version 42 the flags line: from 600 hidden and useForAltitude, before that hidden.
int readAltitudeFlags(MapIn& in, int v, const char* field, MapLayer* layer) {
  // Older bodies have no such line: nothing is read, both flags keep their values, and the section
  // reads on.
  if (v <= 42) return 1;
  // hidden is 32 bits wide while %hd stores 16, so the value passes through a variable of the
  // matching size.
  int16_t h = 0;
  const int ok = v >= 600 ? in.line(field, 2, "%hd %hd", &h, &layer->useForAltitude)
                          : in.line(field, 1, "%hd", &h);
  layer->hidden = h;
  return ok;
}

}  // namespace

// --- elevation ------------------------------------------------------------------------------

void ElevMap::writeSection(FILE* f) const {
  // Each line must match the newest branch of readSection in order and number of values, since a
  // body is read back by position.
  std::fprintf(f, "%d\t%d\n", demTypeSet, demType);
  writeNames(f);
  std::fprintf(f, "%d\t%d\n", hidden, useForAltitude);
  std::fprintf(f, "%d\t%d\n", noDataOn, noDataValue);
  std::fprintf(f, "%d\t%f\t%f\t%f\t%d\n", shading, shadeFactor, lightHeight, lightPosition,
               drawOption);
  std::fprintf(f, "%d\t%d\t%d\n", reduction, pictureLocked, blendBands);
}

int ElevMap::readSection(MapIn& in, int v) {
  if (v >= 607 && !in.line("elevation dem type", 2, "%hd %hd", &demTypeSet, &demType)) return 0;
  std::string file;
  if (!readNames(in, &file)) return 0;
  // The load runs now, with only the lines above read; flags, no-data, shading and picture
  // settings still have their earlier values at this point.
  setPath(file.c_str());
  if (!readAltitudeFlags(in, v, "elevation flags", this)) return 0;
  if (v > 125 && !in.line("elevation no-data", 2, "%hd %hd", &noDataOn, &noDataValue)) return 0;
  if (v > 126) {
    int ok;
    // Each form fills only the fields it has and the rest keep their values: version 300 reads
    // shading and shadeFactor only. Up to 376 drawOption is the third value; after that it is the
    // fifth, behind the two light values.
    if (v <= 257)
      ok = in.line("elevation shading", 1, "%hd", &shading);
    else if (v <= 314)
      ok = in.line("elevation shading", 2, "%hd %f", &shading, &shadeFactor);
    else if (v <= 376)
      ok = in.line("elevation shading", 3, "%hd %f %hd", &shading, &shadeFactor, &drawOption);
    else
      ok = in.line("elevation shading", 5, "%hd %f %f %f %hd", &shading, &shadeFactor,
                   &lightHeight, &lightPosition, &drawOption);
    if (!ok) return 0;
  }
  // Version 376 is on both sides of a change: its shading line still has the three-value form, yet
  // this line is already present. blendBands joins from 606.
  if (v >= 376) {
    if (v >= 606) {
      if (!in.line("elevation picture", 3, "%hd %hd %hd", &reduction, &pictureLocked,
                   &blendBands))
        return 0;
    } else if (!in.line("elevation picture", 2, "%hd %hd", &reduction, &pictureLocked)) {
      return 0;
    }
  }
  // The lock is dropped when the layer has no grids, as after a file that was not loaded into an
  // empty layer.
  if (pictureLocked && grids.empty()) pictureLocked = 0;
  return 1;
}

// --- pictures -------------------------------------------------------------------------------

RasterMap::RasterMap() : MapLayer(MLK_Picture, nullptr, "Map", "picture") {}

// This resets more than the contents: path and hidden go too, so a caller that still needs the
// path must hold its own copy. Settings such as minDiagonal and displayOption stay.
void RasterMap::clear() {
  MapLayer::clear();
  pictures.clear();
  name.clear();
  minBound = WCoord();
  maxBound = WCoord();
  path.clear();
  hidden = 0;
}

void RasterMap::copySettingsTo(MapLayer* other) const {
  RasterMap* o = static_cast<RasterMap*>(other);
  o->name = name;
  o->minDiagonal = minDiagonal;
  o->picking = picking;
  o->option2 = option2;
  o->displayOption = displayOption;
  o->pictureFactor = pictureFactor;
  o->minBound = minBound;
  o->maxBound = maxBound;
  o->pictures = pictures;  // without their textures: the copy loads its own
}

// The whole layer is copied with its pictures (no reload).
void RasterMap::copyTo(MapLayer* other) const {
  if (!other || other == this) return;
  copyGenericTo(other);
  // The path is assigned directly because the generic copyTo would clear the target after the
  // settings copy, and that would drop the pictures just copied.
  other->path = path;
  copySettingsTo(other);
  other->terrain = nullptr;
}

void RasterMap::setBoundsFromCentre(double x, double y, float w, float h) {
  // Centre (100, 50) with w 40 and h 20 gives minBound (80, 40) and maxBound (120, 60).
  const float hw = w / 2.0f, hh = h / 2.0f;
  minBound = WCoord(x - hw, y - hh, 0);
  maxBound = WCoord(x + hw, y + hh, 0);
}

void RasterMap::writeRecord(FILE* f) const {
  // This number picks the last settings branch in readRecord, so the six values below must keep
  // that branch's order.
  std::fprintf(f, "%d\n", 106);
  mapWriteToken(f, name);
  std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%f\n", displayOption, picking, option2, minDiagonal,
               kindCode, pictureFactor);
  minBound.write(f);
  maxBound.write(f);
  std::fprintf(f, "%d\n", static_cast<int>(pictures.size()));
  for (const MapPictureRecord& p : pictures) {
    mapWriteToken(f, p.name);
    mapWriteToken(f, p.file);
    std::fprintf(f, "%d\t%d\n", p.hidden, p.level);
    mapWriteToken(f, p.label);
    for (const WCoord& c : p.corner) c.write(f);
  }
}

int RasterMap::readRecord(MapIn& in) {
  // The record replaces the pictures held. If it fails part way, the pictures completed before the
  // failure remain in the list.
  pictures.clear();
  int rv = 0;
  if (!in.line("picture record version", 1, "%d", &rv) || !in.token("picture layer name", &name))
    return 0;
  name = mapCut(name, 256);
  int ok;
  // The forms grow by one value each: displayOption in front at 104, option2 at 105, pictureFactor
  // at the end at 106. A value the form lacks keeps what the layer had.
  if (rv <= 103)
    ok = in.line("picture settings", 3, "%d %d %d", &picking, &minDiagonal, &kindCode);
  else if (rv == 104)
    ok = in.line("picture settings", 4, "%d %d %d %d", &displayOption, &picking, &minDiagonal,
                 &kindCode);
  else if (rv == 105)
    ok = in.line("picture settings", 5, "%d %d %d %d %d", &displayOption, &picking, &option2,
                 &minDiagonal, &kindCode);
  else
    ok = in.line("picture settings", 6, "%d %d %d %d %d %f", &displayOption, &picking, &option2,
                 &minDiagonal, &kindCode, &pictureFactor);
  int n = 0;
  if (!ok || !in.coord("picture bounds", &minBound) || !in.coord("picture bounds", &maxBound) ||
      !in.line("picture count", 1, "%d", &n))
    return 0;
  if (n < 0) return in.fail("picture count");
  // The count is not trusted for sizing: pictures are taken one by one, and a record that
  // ends before its count is reached fails.
  for (int i = 0; i < n; i++) {
    MapPictureRecord p;
    if (!in.token("picture name", &p.name) || !in.token("picture file", &p.file)) return 0;
    for (char& c : p.name)
      if (c == ' ') c = '_';
    // The level comes with record version 102 and the label with 103, so a 102 record has levels
    // but empty labels, and a 101 record leaves level at 0.
    if (rv > 101) {
      if (!in.line("picture flags", 2, "%hd %hd", &p.hidden, &p.level)) return 0;
    } else if (!in.line("picture flags", 1, "%hd", &p.hidden)) {
      return 0;
    }
    if (rv > 102 && !in.token("picture label", &p.label)) return 0;
    for (WCoord& c : p.corner)
      if (!in.coord("picture corner", &c)) return 0;
    pictures.push_back(p);
  }
  return 1;
}

void RasterMap::writeSection(FILE* f) const {
  mapWriteToken(f, path);
  // readSection makes the same extension test on the path it reads, so both sides agree on whether
  // a record follows. Changing one test alone would shift every later line.
  if (!pathCheckExt(path.c_str(), "map")) writeRecord(f);
  std::fprintf(f, "%d\t%d\t%d\n", hidden, minDiagonal, displayOption);
}

// A path read from a map-area body goes through setPath, which loads it; the pictures held
// before are dropped (the file replaces them), and a path that does not load is kept with a
// line in the log (the body reads on).
void RasterMap::loadSectionPath(const std::string& file) {
  // setPath returns no result, so success is judged below by whether pictures were loaded. Any
  // left from before would make a failed load look good.
  pictures.clear();
  setPath(file.c_str());
  if (file.empty() || !pictures.empty()) return;
  if (path.empty()) path = mapCut(file, 256);  // a load that failed emptied it
  if (logFile) std::fprintf(logFile, "Picture layer: cannot load %s\n", path.c_str());
}

namespace {

// A picture of one file placed by its corners, as the old sections give it (the file itself
// is not opened here).
MapPictureRecord pictureOf(const std::string& file, const WCoord corner[4]) {
  MapPictureRecord p;
  p.file = file;
  p.name = pathGetBase(file.c_str());
  for (char& c : p.name)
    if (c == ' ') c = '_';
  p.label = p.name;
  for (int i = 0; i < 4; i++) p.corner[i] = corner[i];
  return p;
}

}  // namespace

int RasterMap::readSection(MapIn& in, int v) {
  std::string first, file;
  if (v < 309 && v >= 271 && v <= 276) {
    // These five values are read only to get past their line; the four corners that follow place
    // the picture.
    double x, y, z;
    float w, h;
    if (!in.line("picture placement", 5, "%lf %lf %lf %f %f", &x, &y, &z, &w, &h) ||
        !in.token("picture name", &first) || !in.token("picture path", &file) ||
        !in.line("picture hidden", 1, "%d", &hidden))
      return 0;
    WCoord corner[4];
    for (WCoord& c : corner)
      if (!in.coord("picture corner", &c)) return 0;
    keepPath(file);
    if (!path.empty()) pictures.push_back(pictureOf(path, corner));
    return 1;
  }
  if (v < 271) {
    int ignored = 0;
    double x = 0, y = 0, z = 0;
    float w = 0, h = 0;
    int ok;
    // Below 25 the line starts with an integer that is dropped. Versions 25 to 129 have four
    // values, and from 130 a z is added, which is read but not used.
    if (v < 25)
      ok = in.line("picture placement", 5, "%d %lf %lf %f %f", &ignored, &x, &y, &w, &h);
    else if (v < 130)
      ok = in.line("picture placement", 4, "%lf %lf %f %f", &x, &y, &w, &h);
    else
      ok = in.line("picture placement", 5, "%lf %lf %lf %f %f", &x, &y, &z, &w, &h);
    if (!ok || !in.token("picture name", &first) || !in.token("picture path", &file)) return 0;
    if (v >= 25 && v > 42 && !in.line("picture hidden", 1, "%d", &hidden)) return 0;
    setBoundsFromCentre(x, y, w, h);
    keepPath(file);
    // Below version 25 only the bounds and the path are kept, without a picture.
    if (v >= 25 && !path.empty()) {
      const WCoord corner[4] = {WCoord(x, y, 0), WCoord(x, y + h, 0), WCoord(x + w, y + h, 0),
                                WCoord(x + w, y, 0)};
      pictures.push_back(pictureOf(path, corner));
    }
    return 1;
  }
  if (!in.token("picture path", &file)) return 0;
  const bool mapFile = pathCheckExt(file.c_str(), "map");
  // Here the record follows whatever the extension is, so a ".map" path is kept without being
  // loaded.
  if (v == 277) {
    keepPath(file);
    return in.line("picture hidden", 1, "%d", &hidden) && readRecord(in);
  }
  if (v <= 283) {
    // The path is loaded whatever its extension: a ".map" file, else one picture.
    loadSectionPath(file);
    if (v == 278) return in.line("picture flags", 2, "%d %d", &hidden, &minDiagonal);
    return in.line("picture flags", 3, "%d %d %d", &hidden, &minDiagonal, &displayOption);
  }
  if (v <= 308) {
    // In versions 284 to 308 the flags stand before the record, so for an inline record its own
    // minDiagonal is the one that lasts.
    if (!in.line("picture flags", 3, "%d %d %d", &hidden, &minDiagonal, &displayOption))
      return 0;
    if (mapFile) {
      loadSectionPath(file);
      return 1;
    }
    keepPath(file);
    return readRecord(in);
  }
  // From 309 on the flags line is last, so its minDiagonal and displayOption replace those the
  // inline record brought.
  if (mapFile) {
    loadSectionPath(file);
  } else {
    keepPath(file);
    if (!readRecord(in)) return 0;
  }
  // These two versions carry a fourth value, which is read and dropped.
  if (v == 380 || v == 381) {
    int ignored = 0;
    return in.line("picture flags", 4, "%d %d %d %d", &hidden, &minDiagonal, &displayOption,
                   &ignored);
  }
  return in.line("picture flags", 3, "%d %d %d", &hidden, &minDiagonal, &displayOption);
}


// --- wireframe ------------------------------------------------------------------------------

void WireFrameMap::writeSection(FILE* f) const {
  writeNames(f);
  // displaySetting1 is written last, after 2 and 3, because that is its place in the forms from
  // version 330 on.
  std::fprintf(f, "%d\t%d\t%d\t%d\t%d\n", hidden, useForAltitude, displaySetting2,
               displaySetting3, displaySetting1);
}

int WireFrameMap::readSection(MapIn& in, int v) {
  clear();
  // Sections up to version 148 store neither setting, so they end up with 5 and 1 and not with
  // values left from an earlier read.
  displaySetting3 = 5;
  displaySetting2 = 1;
  std::string file;
  if (!readNames(in, &file)) return 0;
  setPath(file.c_str());
  int16_t h = 0;
  int ok;
  // Version 400, for example, reads the hide flag and all three display settings but leaves
  // useForAltitude as it was; that flag joins from 600, in second place.
  if (v <= 148)
    ok = in.line("wireframe flags", 1, "%hd", &h);
  else if (v <= 329)
    ok = in.line("wireframe flags", 3, "%hd %d %d", &h, &displaySetting2, &displaySetting3);
  else if (v <= 599)
    ok = in.line("wireframe flags", 4, "%hd %d %d %d", &h, &displaySetting2, &displaySetting3,
                 &displaySetting1);
  else
    ok = in.line("wireframe flags", 5, "%hd %hd %d %d %d", &h, &useForAltitude,
                 &displaySetting2, &displaySetting3, &displaySetting1);
  hidden = h;
  return ok;
}
