#include "navigation/navigation_part.h"

#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "maps/terrain_rep.h"

namespace {

class NavigationPart : public NavTailPart {
 public:
  NavigationPart() { clear(); }

  void clear() override {
    data.clear();
    NavTailPart::clear();
  }

  int write(FILE* f, const char*) override {
    data.write(f);
    tail.write(f);
    return !ferror(f);
  }

  int read(FILE* f, int dv, const char*) override {
    clear();
    RecordIn in(f, "navigation");
    return data.read(in, dv) && tail.read(in, dv);
  }

  // The database's update links the reference data; drawing projects it on the map area and
  // hands it to the "RNavDraw" entry.
  void relink() override { data.link(); }
  void updateAll() override { data.link(); }
  void drawOn(TerrainRep* mapArea) override { data.draw(mapArea); }
  void draw(OpenGlLib* context) override { data.pluginDraw(context); }

  RNav data;
};

DbPart* makeNavigationPart(Database*) { return new NavigationPart; }

// The navigation section of an old map-area body: into the database's navigation data, or
// read and dropped when the database has none of this library's.
int readMapNavigation(Database* db, FILE* f, int version) {
  RNav* data = databaseNavigation(db);
  if (data) return data->read(f, version);
  RNav scratch;
  return scratch.read(f, version);
}

// The run-time layer requests of kind 115 (see navigationLoadLayer).
int navigationLayers(Database* db, int load, const char* file) {
  RNav* data = databaseNavigation(db);
  return load ? navigationLoadLayer(data, file) : navigationCleanLayer(data);
}

bool g_installed = false;

}  // namespace

RNav* partNavigation(DbPart* part) {
  auto* p = dynamic_cast<NavigationPart*>(part);
  return p ? &p->data : nullptr;
}

RNav* databaseNavigation(Database* db) { return db ? partNavigation(db->navigation) : nullptr; }

int navigationLoadLayer(RNav* data, const char* path) {
  if (!data) return 0;
  if (!data->setFile(path) || data->path.empty()) {
    kernelReport("navigation data: reference file %s not found\n", path ? path : "");
    return 0;
  }
  return data->loadFile(data->path.c_str()) ? 1 : 0;
}

int navigationCleanLayer(RNav* data) {
  if (!data) return 0;
  data->clear();
  return 1;
}

void installNavigation() {
  if (g_installed) return;
  g_installed = true;
  setDbPartMaker(DBP_Navigation, makeNavigationPart);
  setMapNavigationReader(readMapNavigation);
  setMapNavigationLayers(navigationLayers);
}

void uninstallNavigation() {
  if (!g_installed) return;
  g_installed = false;
  setDbPartMaker(DBP_Navigation, nullptr);
  setMapNavigationReader(nullptr);
  setMapNavigationLayers(nullptr);
}
