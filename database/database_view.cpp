// The database's view operations: the drawing context and event ring handed to its members,
// the HMI drawing, view refresh and resize, map labels, the globe picture, and the
// process-wide list of sprite libraries. Members answer through their owners (a member
// without one does nothing); the map area, its labels and the globe through the map-area seam.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/hmi_db_part.h"
#include "database/navigation_db_part.h"
#include "database/networks_db_part.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"

namespace {

constexpr int kViewResized = 1117;   // the map area's view update after a window resize

}  // namespace

namespace {
Array<SpriteConfig>* g_spriteLibraries = nullptr;
}  // namespace

Array<SpriteConfig>* spriteLibraries() { return g_spriteLibraries; }
void setSpriteLibraries(Array<SpriteConfig>* list) { g_spriteLibraries = list; }

void Database::bindDrawContext() {
  navigation->bindDrawContext(&ogl_drw, nullptr);
  hmi->bindDrawContext(&ogl_drw, spriteLibraries());
  if (HmiDbPart* h = hmiPart()) h->setEventRing(&guiEvents);
}

void Database::drawHmi(OpenGlLib* context) {
  if (!context) return;
  hmi->draw(context);
  HmiDbPart* h = hmiPart();
  int height = 0;
  const char* window = h ? h->singleWindowName(&height) : nullptr;
  if (window && *window) context->drawBoxedText(10, (float)(height - 38), window, 4);
}

void Database::refreshView() {
  navigation->arrangeIcons();
  if (NetworksDbPart* n = networksPart()) n->updateGeometry();
  NavigationDbPart* nav = navigationPart();
  if (mapArea && nav) nav->drawOn(mapArea);
  MapAreaSeam* maps = mapAreaSeam();
  if (maps && globe) maps->updateGlobePoles(globe, mapArea ? maps->getScale(mapArea) : 1.0f);
}

void Database::resizeView(int width, int height) {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->resize(width, height);
  for (DbPart* p : {knowledge, graphs, batches, patterns}) p->arrangeIcons();
  refreshView();
}

void Database::placeMapLabels() {
  // Scenarios that share the database's map area place its labels once.
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps) return;
  std::vector<TerrainRep*> placed;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    TerrainRep* area = scenarios.get(i)->mapArea;
    if (!area || std::find(placed.begin(), placed.end(), area) != placed.end()) continue;
    placed.push_back(area);
    maps->placeLabels(area);
  }
}

int Database::updateAll() {
  batches->updateAll();
  navigation->updateAll();
  return 1;
}

const char* Database::globePicturePath() {
  const char* picture = preferences()->globePicture();
  std::string path = picture && *picture ? picture : "Map/Globe/earth.map";
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path[0] != '/') {
    const char* data = getCorvaneData();
    path = std::string(data ? data : "") + "/" + path;
  }
  char* out = strGetNew((int)path.size() + 1);
  memcpy(out, path.c_str(), path.size() + 1);
  return out;
}

void Database::createGlobe() {
  // Without the map-area seam no globe can be made.
  MapAreaSeam* maps = mapAreaSeam();
  if (!globe && maps) globe = maps->createGlobe(mapArea, globePicturePath());
  if (maps && globe) {
    const Preferences* prefs = preferences();
    maps->setGlobeSwitches(globe, prefs->globeSwitches[0], prefs->globeSwitches[1]);
    maps->updateGlobePoles(globe, 1.0f);
  }
  setGlobe(globe);
}

void Database::bindHmiScenarios(RtEvents* ring) {
  // The scenarios' features take the ring once they exist; the HMI takes it now.
  if (HmiDbPart* h = hmiPart()) h->setEventRing(ring);
}

void ScnRep::resize(int width, int height) {
  viewSize.width = width;
  viewSize.height = height;
  Database* db = database ? database : currentDatabase();
  if (db) {
    db->plugins.call(PLG_Editor3D, &ogl_drw, &viewSize, 32);
    db->plugins.call(PLG_GlobeDraw, &ogl_drw, &viewSize, 32);
    db->plugins.call(PLG_ScenDraw, nullptr, &viewSize, 32);
  }
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) {
    maps->setViewSize(mapArea, width, height);
    // The map area's part of the view refresh after a resize (the HMI editor, edit state 8,
    // has no map view to refresh).
    if (editState != 8) maps->updateView(mapArea, kViewResized);
  }
  refreshView(1117);
}
