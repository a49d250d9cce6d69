#include "navigation/navigation_part.h"

#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/orbit_seam.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "maps/terrain_rep.h"
#include "navigation/navigation.h"

namespace {

class NavigationPart : public NavTailPart {
 public:
  NavigationPart() {
    data.orbits = tail.orbits.get();
    if (data.orbits) data.orbits->setNavigation(&data.anchor);
    clear();
  }

  // The drawing plug-in hears of the clearing while the data are still there.
  void clear() override {
    data.pluginNotify(context);
    data.clear();
    NavTailPart::clear();
  }

  int write(FILE* f, const char*) override {
    data.write(f);
    int ok = data.fplans.write(f);
    tail.writeAfterPlans(f);
    return ok && !ferror(f);
  }

  int read(FILE* f, int dv, const char*) override {
    clear();
    RecordIn in(f, "navigation");
    return data.read(in, dv) && data.fplans.read(f, dv) && tail.readAfterPlans(in, dv);
  }

  void bindDrawContext(OpenGlLib* drawContext, Array<SpriteConfig>*) override {
    if (drawContext) context = drawContext;
  }

  // The database's update links the reference data and binds the plans' points; drawing
  // projects the data on the map area and hands it to the "RNavDraw" entry.
  void relink() override { data.update(); }
  void updateAll() override {
    data.link();
    data.fplans.update();
    if (data.fplans.repairCount != 0) data.link();
    NavTailPart::updateAll();
  }
  void renewIds() override { data.renewIds(); }
  void saveValues() override { data.beforeRun(); }
  void restoreValues() override { data.afterRun(); }
  void arrangeIcons() override { data.arrangeIcons(); }
  void drawOn(TerrainRep* mapArea) override { data.draw(mapArea); }
  void draw(OpenGlLib* drawContext) override {
    data.fplans.pluginDraw(drawContext);
    NavTailPart::draw(drawContext);
    data.pluginDraw(drawContext);
  }

  int countObjects() override { return data.count(ALL); }
  Base* findObject(int type, int id) override {
    for (int i = 0; i < data.fplans.count(); i++) {
      FlightPlan* p = data.fplans.get(i);
      if (type == TT_FlightPlan && p->id == id) return p;
      if (type == TT_FlightPoint)
        for (FlightPoint* point : p->points)
          if (point->id == id) return point;
    }
    return NavTailPart::findObject(type, id);
  }
  Base* findSelected(int type) override { return data.firstSelected(type); }
  // The plans, their points and the orbits (the container's orbits are the tail's).
  void addSelected(GfxObjList* out) override { data.addSelected(out); }
  int countSelected() override { return data.countSelected(ALL); }
  void unselectAll() override { data.deselectAll(); }
  void unlinkObject(Base* object) override { data.unlinkObject(object); }
  int removeObject(Base* object) override { return data.remove(object); }
  const char* check() override { return data.check(); }
  const char* checkData() override { return data.checkData(); }

  Navigation data;
  OpenGlLib* context = nullptr;  // the database's drawing context (not owned)
};

// The plan list or the orbit list of the container an object's navigation link leads to.
class ContainerServices : public NavigationServices {
 public:
  BaseList* manager(Base* navigation, int type) override {
    Navigation* nav = Navigation::of(navigation);
    if (!nav) return nullptr;
    if (type == TT_FlightPlan) return &nav->fplans;
    return type == TT_Orbit && nav->orbits ? nav->orbits->list() : nullptr;
  }
};

ContainerServices g_services;
NavigationServices* g_previousServices = nullptr;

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

// The flight-plan list of old scenario records (versions 288 to 291), read and dropped.
int readOldScenarioPlans(FILE* f, int version) {
  FPlanList scratch(nullptr);
  return scratch.read(f, version);
}

bool g_installed = false;

}  // namespace

RNav* partNavigation(DbPart* part) { return partContainer(part); }

Navigation* partContainer(DbPart* part) {
  auto* p = dynamic_cast<NavigationPart*>(part);
  return p ? &p->data : nullptr;
}

Navigation* databaseContainer(Database* db) { return db ? partContainer(db->navigation) : nullptr; }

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
  g_previousServices = navigationServices();
  setNavigationServices(&g_services);
  setMapNavigationReader(readMapNavigation);
  setMapNavigationLayers(navigationLayers);
  setOldPlanListReader(readOldScenarioPlans);
}

void uninstallNavigation() {
  if (!g_installed) return;
  g_installed = false;
  setDbPartMaker(DBP_Navigation, nullptr);
  setNavigationServices(g_previousServices);
  setMapNavigationReader(nullptr);
  setMapNavigationLayers(nullptr);
  setOldPlanListReader(nullptr);
}
