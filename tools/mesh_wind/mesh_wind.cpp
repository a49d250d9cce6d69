/*
 * Runs one command line against one scenario: the arguments are parsed and range-checked, the
 * database is loaded, and a mesh or wind zone is created through the scenario's manager, which
 * then saves its own file. A bad command ends with status 2, and a failed load, lookup or mesh
 * creation with 1, all ahead of the single saveFile call on each path.
 */
#include "tools/mesh_wind/mesh_wind.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/database.h"
#include "database/scenario.h"
#include "install/install.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "navigation/wind_zone.h"

namespace {

const char* const kUsage =
    "usage: mesh_wind <parent folder> <database> <scenario> "
    "mesh <north lat> <west lon> <south lat> <east lon> [<cell m> [spread]]\n"
    "       mesh_wind <parent folder> <database> <scenario> "
    "area <south lat> <west lon> <width m> <height m>\n"
    "       mesh_wind <parent folder> <database> <scenario> tube <lat> <lon>\n";

// A whole number text within [lo, hi].
bool number(const char* text, double lo, double hi, double* v) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(text, &end);
  // A leftover character at end refuses text such as 45N, and blank text too, since strtod then
  // consumes nothing. NaN needs the isfinite test because both range comparisons are false for it.
  // The bounds themselves are accepted, and *v is written only on success.
  if (*end || errno == ERANGE || !std::isfinite(d) || d < lo || d > hi) return false;
  *v = d;
  return true;
}

WCoord lla(double lat, double lon) { return WCoord(lat, lon, 0, WC_LLA); }

// The wind manager places its zones in flat map metres.
WCoord flat(double lat, double lon) {
  WCoord c;
  lla(lat, lon).convertedCopy(c, WC_XYZ);
  return c;
}

}  // namespace

int meshWindMain(int argc, const char* const* argv, FILE* out, FILE* err) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, out);
    return 0;
  }
  if (argc < 5) {
    std::fputs(kUsage, err);
    return 2;
  }
  const std::string parent = argv[1], name = argv[2], scenarioName = argv[3], what = argv[4];
  // argc is at least 5 here, so n cannot be negative; each branch below tests n before it reads
  // entries of a.
  const int n = argc - 5;
  const char* const* a = argv + 5;
  double v[4] = {};
  // The arguments are checked before the database is read.
  bool usable = false;
  // Stays 0 when no cell size is given; a typed 0 is refused, being below 1e-3.
  double cell = 0;
  int spread = 0;
  if (what == "mesh" && n >= 4 && n <= 6) {
    // The n < 5 and n < 6 tests come first so that a[4] and a[5] are read only when present. North
    // must exceed south and east exceed west: 45.01 6.0 45.0 6.01 passes, while a box from 179 to
    // -179 is refused.
    usable = number(a[0], -90, 90, &v[0]) && number(a[1], -180, 180, &v[1]) &&
             number(a[2], -90, 90, &v[2]) && number(a[3], -180, 180, &v[3]) &&
             (n < 5 || number(a[4], 1e-3, 1e6, &cell)) &&
             (n < 6 || std::strcmp(a[5], "spread") == 0) && v[0] > v[2] && v[3] > v[1];
    spread = n == 6;
  } else if (what == "area" && n == 4) {
    usable = number(a[0], -90, 90, &v[0]) && number(a[1], -180, 180, &v[1]) &&
             number(a[2], 1, 1e7, &v[2]) && number(a[3], 1, 1e7, &v[3]);
  } else if (what == "tube" && n == 2) {
    usable = number(a[0], -90, 90, &v[0]) && number(a[1], -180, 180, &v[1]);
  }
  if (!usable) {
    std::fprintf(err, "mesh_wind: the arguments of %s are missing or out of range\n%s",
                 what.c_str(), kUsage);
    return 2;
  }

  installDesignKernel();
  Database db;
  if (!db.load(parent.c_str(), name.c_str())) {
    std::fprintf(err, "mesh_wind: the database %s/%s does not load: %s\n", parent.c_str(),
                 name.c_str(), db.messages ? db.messages : "");
    return 1;
  }
  // A null scenario leaves both managers null, so the one test below covers an unknown name as
  // well.
  ScnRep* scenario = db.findScenario(scenarioName.c_str());
  MeshMgr* meshes = scenario ? scenarioMeshes(scenario) : nullptr;
  WindMgr* winds = scenario ? scenarioWinds(scenario) : nullptr;
  if (!meshes || !winds) {
    std::fprintf(err, "mesh_wind: %s has no scenario %s with meshes and winds\n", name.c_str(),
                 scenarioName.c_str());
    return 1;
  }
  const std::string dir = parent + "/" + name;
  if (what == "mesh") {
    MeshRep* m = meshes->createMesh(lla(v[0], v[1]), lla(v[2], v[3]), (float)cell, spread);
    if (!m) {
      std::fprintf(err, "mesh_wind: no grid can be built over that box\n");
      return 1;
    }
    // Only the mesh manager's file is saved, into the folder the database was loaded from; db.save
    // is not called.
    if (!meshes->saveFile(dir.c_str(), scenario->name)) {
      std::fprintf(err, "mesh_wind: the mesh file of %s cannot be written in %s\n",
                   scenario->name, dir.c_str());
      return 1;
    }
    std::fprintf(out, "mesh_wind: mesh %s of %d x %d cells added to %s\n", m->name, m->cols,
                 m->rows, scenario->name);
    return 0;
  }
  WindZone* zone = nullptr;
  if (what == "area")
    zone = winds->createArea(flat(v[0], v[1]), (float)v[2], (float)v[3]);
  else
    zone = winds->createTube(flat(v[0], v[1]));
  if (!zone || !winds->saveFile(dir.c_str(), scenario->name)) {
    std::fprintf(err, "mesh_wind: the wind file of %s cannot be written in %s\n",
                 scenario->name, dir.c_str());
    return 1;
  }
  std::fprintf(out, "mesh_wind: %s %s added to %s\n", what.c_str(), zone->name,
               scenario->name);
  return 0;
}
