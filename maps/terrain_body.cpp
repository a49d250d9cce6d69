// The map-area body inside database and scenario files: the map area's own lines, the layer
// sections and the 3D record, written in the current form (version 610) and read in every
// form since the first (see terrain_rep.h).
#include <cmath>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "maps/earth_map.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

// --- the 3D record --------------------------------------------------------------------------

void Terrain3D::write(FILE* f) const {
  // An empty name is written as the word NULL so that the token is there to read; read() turns it
  // back into an empty name.
  mapWriteToken(f, modelFile.empty() ? std::string("NULL") : modelFile);
  std::fprintf(f, "%d\t%d\t%d\t%f\t%f\n", flag1, flag2, altitudeFromPlugin, value1, value2);
  // The order 2, 3, 1, 4, 5, 6 is the file's order and has to match read(), where coord1 joined
  // behind the other two in version 577.
  coord2.write(f);
  coord3.write(f);
  coord1.write(f);
  coord4.write(f);
  coord5.write(f);
  coord6.write(f);
}

// Each group of values is read only from the version that introduced it. Values a version lacks
// keep what the record held before, so the caller decides the defaults. The first line that cannot
// be read ends the reading with 0, with the earlier fields already changed.
int Terrain3D::read(MapIn& in, int v) {
  std::string model;
  if (!in.token("3D model", &model)) return 0;
  modelFile = model == "NULL" ? std::string() : model;
  if (v > 310) {
    int ok;
    // Tested from the newest form down, so the first match is the fullest form the version has:
    // 577 takes the 576 branch, two flags and one value. altitudeFromPlugin sits between the flags
    // and the values from 600 on, so the forms are not simple prefixes of one another.
    if (v >= 600)
      ok = in.line("3D flags", 5, "%hd %hd %hd %f %f", &flag1, &flag2, &altitudeFromPlugin,
                   &value1, &value2);
    else if (v >= 578)
      ok = in.line("3D flags", 4, "%hd %hd %f %f", &flag1, &flag2, &value1, &value2);
    else if (v >= 576)
      ok = in.line("3D flags", 3, "%hd %hd %f", &flag1, &flag2, &value1);
    else if (v >= 520)
      ok = in.line("3D flags", 2, "%hd %hd", &flag1, &flag2);
    else
      ok = in.line("3D flags", 1, "%hd", &flag1);
    if (!ok) return 0;
  }
  // Version 336 alone has this line: a number that is dropped and the three values of coord3. The
  // next test starts above 336, so the two never both run.
  if (v == 336) {
    int ignored = 0;
    if (!in.line("3D placement", 4, "%d %lf %lf %lf", &ignored, &coord3.x, &coord3.y, &coord3.z))
      return 0;
  }
  if (v > 336) {
    // From 476 on coord2 comes before coord3. Versions 337 to 475 have bare x, y, z triples in the
    // opposite order, coord3 first, and leave the coordinate types untouched.
    if (v >= 476) {
      if (!in.coord("3D placement", &coord2) || !in.coord("3D placement", &coord3)) return 0;
      if (v >= 577 && !in.coord("3D placement", &coord1)) return 0;
    } else if (!in.line("3D placement", 3, "%lf %lf %lf", &coord3.x, &coord3.y, &coord3.z) ||
               !in.line("3D placement", 3, "%lf %lf %lf", &coord2.x, &coord2.y, &coord2.z)) {
      return 0;
    }
  }
  if (v >= 338 && (!in.coord("3D placement", &coord4) || !in.coord("3D placement", &coord5) ||
                   !in.coord("3D placement", &coord6)))
    return 0;
  return 1;
}

// --- layers ---------------------------------------------------------------------------------

void TerrainRep::clearLayers() {
  MapLayer* order[] = {&elevation, &coast, &picture, &webMap, &svg,
                       &arcInfo, &openFlt, &navChart, &wireFrame};
  for (MapLayer* l : order) l->clear();
}

// The projection settings are taken over and the view reset before the pictures are projected. A
// web map that is not shown is left out.
void TerrainRep::reloadLayers() {
  if (mapOptions()) takeProjectionSettings();
  resetView();
  picture.project(1.0f, VIEW_CHANGED);
  if (webMap.shown) webMap.project(1.0f, VIEW_CHANGED);
  svg.reloadPictures();
}

// --- the body -------------------------------------------------------------------------------

void TerrainRep::writeBody(FILE* f) const {
  origin.write(f);
  minBound.write(f);
  maxBound.write(f);
  // The fixed 0 fills the place of the globe flag. Without it the reader would take losStep for
  // that flag and find the line one value short.
  std::fprintf(f, "%d\t%f\t%f\t%d\t%f\n", earthCurvature, range, altScale, 0, losStep);
  // The second value is a place holder that the reader expects from version 602 on and drops.
  std::fprintf(f, "%d\t%f\n", option1, 0.0);
  picture.writeSection(f);
  elevation.writeSection(f);
  coast.writeSection(f);
  arcInfo.writeSection(f);
  openFlt.writeSection(f);
  wireFrame.writeSection(f);
  navChart.writeSection(f);
  webMap.writeRecord(f);
  svg.writeSection(f);
  threeD.write(f);
}

// On failure this map area is unchanged, but the stream stays where reading stopped.
int TerrainRep::readBody(FILE* f, int version) {
  if (!f) return 0;
  // The body is read into a scratch map area with the same owners and view, and taken over
  // only when all of it was read.
  TerrainRep scratch;
  scratch.takeFrom(*this);
  MapIn in(f, "map-area body");
  if (!scratch.readBodyInto(in, version)) return 0;
  takeFrom(scratch);
  return 1;
}

namespace {
MapNavigationReader g_navigationReader = nullptr;
}

// Has to be called before a body of version 245 to 288 is read, since such a body is refused while
// no reader is set. A later call replaces the earlier reader.
void setMapNavigationReader(MapNavigationReader reader) { g_navigationReader = reader; }

// Exactly one placement form is read, chosen by version, then the sections in file order. Fields
// are assigned before ok is tested, so a failed read leaves this object half filled; readBody()
// therefore calls it on a scratch object.
int TerrainRep::readBodyInto(MapIn& in, int v) {
  int globe = 0, ignored = 0;
  float real = 0;
  double a = 0, b = 0, c = 0, d = 0;
  int ok = 1;
  if (v < 25) {
    float fa, fb, fc, fd;
    ok = in.line("map area placement", 4, "%f %f %f %f", &fa, &fb, &fc, &fd);
    // The four numbers are edges: -3000 and 5000 give an extent of 8000 and an origin at 1000.
    extentX = std::fabs(fa) + std::fabs(fb);
    origin.x = (fa + fb) / 2;
    extentY = std::fabs(fc) + std::fabs(fd);
    origin.y = (fc + fd) / 2;
    origin.z = 0;
  } else if (v <= 31) {
    ok = in.line("map area placement", 6, "%d %d %lf %lf %f %f", &ignored, &ignored, &a, &b,
                 &extentX, &extentY);
    origin.x = a;
    origin.y = b;
  } else if (v <= 129) {
    ok = in.line("map area placement", 4, "%lf %lf %f %f", &a, &b, &extentX, &extentY);
    origin.x = a;
    origin.y = b;
  } else if (v <= 169) {
    ok = in.line("map area placement", 5, "%lf %lf %lf %f %f", &a, &b, &c, &extentX, &extentY);
    origin.set(a, b, c);
  } else if (v == 170) {
    ok = in.line("map area placement", 6, "%lf %lf %lf %f %f %d", &a, &b, &c, &extentX,
                 &extentY, &ignored);
    origin.set(a, b, c);
  } else if (v <= 281) {
    ok = in.line("map area placement", 7, "%lf %lf %lf %f %f %d %f", &a, &b, &c, &extentX,
                 &extentY, &ignored, &range);
    origin.set(a, b, c);
    // altScale has a line of its own in versions 202 to 281 and is part of the placement line from
    // 282 on.
    if (ok && v > 201) ok = in.line("map area scale", 1, "%f", &altScale);
  } else if (v <= 377) {
    ok = in.coord("map area origin", &origin) &&
         in.line("map area placement", 5, "%f %f %d %f %f", &extentX, &extentY, &ignored, &range,
                 &altScale);
  } else if (v <= 389) {
    ok = in.coord("map area origin", &origin) &&
         in.line("map area placement", 6, "%f %f %d %f %f %d", &extentX, &extentY, &ignored,
                 &range, &altScale, &globe);
  } else if (v <= 499) {
    ok = in.coord("map area origin", &origin) &&
         in.line("map area placement", 7, "%f %f %d %f %f %d %f", &extentX, &extentY, &ignored,
                 &range, &altScale, &globe, &losStep);
  } else {
    ok = in.coord("map area origin", &origin) && in.coord("map area bounds", &minBound) &&
         in.coord("map area bounds", &maxBound) &&
         in.line("map area placement", 5, "%d %f %f %d %f", &earthCurvature, &range, &altScale,
                 &globe, &losStep);
  }
  (void)d;
  if (!ok) return 0;
  // Bodies before 500 hold an origin and extents, from which the corners are built. Later ones
  // hold the corners themselves.
  if (v < 500)
    boundsFromExtent();
  else
    updateRange();
  // Version 450 lacks this line although its neighbours have it; reading it there would swallow
  // the start of the picture section.
  if (v > 434 && v != 450) {
    ok = v < 602 ? in.line("map area option", 1, "%d", &option1)
                 : in.line("map area option", 2, "%d %f", &option1, &real);
    if (!ok) return 0;
  }
  // Each test below names the version in which a section joined the body. A version 100 body ends
  // after OpenFlight, and asking it for a wireframe would read past its end.
  if (!picture.readSection(in, v) || !elevation.readSection(in, v)) return 0;
  if (v >= 27 && !coast.readSection(in, v)) return 0;
  if (v >= 47 && !arcInfo.readSection(in, v)) return 0;
  if (v >= 77 && !openFlt.readSection(in, v)) return 0;
  if (v >= 144 && !wireFrame.readSection(in, v)) return 0;
  if (v >= 147 && !navChart.readSection(in, v)) return 0;
  if (v >= 245 && v <= 288) {
    // The navigation data of such a body belongs to the database's navigation data.
    if (!g_navigationReader) return in.fail("navigation section (not readable by this build)");
    // Goes straight into the database, not into the scratch map area. No later section exists in
    // versions 245 to 288, so nothing after it can fail and leave the two out of step.
    if (!g_navigationReader(database, in.file(), v)) return in.fail("navigation section");
  }
  // The flag comes from the placement line and tells whether the record is present at all.
  if (v >= 382 && v <= 405 && globe) {
    // The globe picture of such a body is read into a temporary globe and dropped.
    EarthMap* globePicture = new EarthMap;
    const int read = globePicture->readGlobeRecord(in, v);
    delete globePicture;
    if (!read) return 0;
  }
  if (v >= 461 && !webMap.readRecord(in, v)) return 0;
  if (v >= 466 && !svg.readSection(in, v)) return 0;
  if (v >= 500 && !threeD.read(in, v)) return 0;
  bindLayers(drawing);
  return 1;
}

// --- the ".ter" file ------------------------------------------------------------------------

std::string TerrainRep::terFileName(const char* name) {
  // "areas/north" becomes "areas/north.ter", while a bare "north" goes to the "shared" folder of
  // the data directory. An empty result means no usable name, and both callers treat it as a file
  // that cannot be opened.
  if (!name || !*name) return std::string();
  const std::string text = name;
  const size_t cut = text.find_last_of("/\\");
  const std::string base = pathGetBase(name);
  if (base.empty()) return std::string();
  if (cut != std::string::npos) return text.substr(0, cut + 1) + base + ".ter";
  const char* data = getCorvaneData();
  if (!data || !*data) return std::string();
  return std::string(data) + "/shared/" + base + ".ter";
}

int TerrainRep::saveTer(const char* name) const {
  const std::string file = terFileName(name);
  FILE* f = file.empty() ? nullptr : wholeFileCreate(file.c_str());
  if (!f) {
    mapLog("map-area file: cannot create %s", file.empty() ? (name ? name : "") : file.c_str());
    return 0;
  }
  std::fprintf(f, "%d\t%d\n", TT_TerrainRep, TER_VERSION);
  writeBody(f);
  // The stream's error flag stays set once a write fails, so one test after the last write covers
  // the whole body. It has to come before wholeFileFinish() takes the stream.
  const bool ok = std::ferror(f) == 0;
  return wholeFileFinish(f, ok);
}

int TerrainRep::loadTer(const char* name) {
  const std::string file = terFileName(name);
  FILE* f = file.empty() ? nullptr : fileOpen(file.c_str(), "r");
  if (!f) {
    mapLog("map-area file: cannot open %s", file.empty() ? (name ? name : "") : file.c_str());
    return 0;
  }
  MapIn in(f, "map-area file");
  int type = 0, version = 0;
  if (!in.line("map-area file header", 2, "%d %d", &type, &version) || type != TT_TerrainRep) {
    // Logged only when the header was readable but names another type.
    if (in.ok()) mapLog("map-area file %s: type %d is not a map area", file.c_str(), type);
    std::fclose(f);
    return 0;
  }
  // The layers are cleared and the body read in a scratch map area, taken over only when the
  // whole body was read: a file cut short leaves the map area and its layers as they were.
  TerrainRep read;
  read.takeFrom(*this);
  // Drops the layers just taken over, so that a section the file's version lacks ends up empty
  // instead of keeping the old content.
  read.clearLayers();
  const int ok = read.readBody(f, version);
  std::fclose(f);
  if (!ok) {
    mapLog("map-area file %s not taken; the map area is unchanged", file.c_str());
    return 0;
  }
  takeFrom(read);
  // Comes after the takeover because it works on the new layers and settings.
  reloadLayers();
  return 1;
}

int TerrainRep::saveLayerFiles() {
  // One failed layer makes the result 0 but does not stop the others from being saved. The web map
  // is passed over; its record is written by writeBody().
  int ok = 1;
  for (int i = 0; i < LAYER_COUNT; i++) {
    MapLayer* l = layer(i);
    // A layer that holds nothing (its file did not load) leaves its file as it is; the
    // pictures of a picture layer that names no ".map" file lie in the body itself.
    if (l == &webMap || l->path.empty() || !l->holdsData()) continue;
    if (l == &picture && !pathCheckExt(picture.path.c_str(), "map")) continue;
    if (!l->saveOwnFile()) ok = 0;
  }
  return ok;
}

// --- run-time layer requests ----------------------------------------------------------------

namespace {
MapNavigationLayers g_navigationLayers = nullptr;
}

void setMapNavigationLayers(MapNavigationLayers handler) { g_navigationLayers = handler; }

int requestNavigationLayer(Database* db, int load, const char* file) {
  if (!g_navigationLayers) {
    mapLog("layer request: no navigation data to take kind %d", MAP_NAVIGATION_KIND);
    return 0;
  }
  return g_navigationLayers(db, load, file);
}

// The navigation kind is no layer of the map area and goes to the database's handler. For the
// layers a load of 0 clears and ignores the file name; otherwise an empty name is refused before
// anything changes.
int TerrainRep::layerRequest(int kind, int load, const char* file) {
  if (kind == MAP_NAVIGATION_KIND)
    return requestNavigationLayer(database, load, file);
  MapLayer* l = layerOfKind(kind);
  if (!l) {
    mapLog("layer request: no layer of kind %d", kind);
    return 0;
  }
  if (!load) {
    l->clear();
    return 1;
  }
  if (!file || !*file) return 0;
  if (l == &picture) return picture.load(file);
  if (l == &webMap) return webMap.load(file);
  // Unlike the two loads above, this gives no result to pass on, so success is judged by whether
  // the layer holds data afterwards.
  l->setPath(file);
  return l->holdsData() ? 1 : 0;
}
