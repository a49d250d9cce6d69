// The database's view operations: the drawing context and event ring handed to its members,
// the HMI drawing, view refresh and resize, the globe picture, and the process-wide list of
// sprite libraries. Members whose subsystems come later answer through their stand-ins.
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"

Array<SpriteLibrary>& spriteLibraries() {
  static Array<SpriteLibrary> list("spriteLibraries");
  list.mode = MDELETE;
  return list;
}

void Database::bindDrawContext() {
  navigation->bindDrawContext(&ogl_drw, nullptr);
  hmi->bindDrawContext(&ogl_drw, &spriteLibraries());
  hmi->setEventRing(&guiEvents);
}

void Database::drawHmi(OpenGlLib* context) {
  if (!context) return;
  hmi->draw(context);
  int height = 0;
  const char* window = hmi->singleWindowName(&height);
  if (window && *window) context->drawBoxedText(10, (float)(height - 38), window, 4);
}

void Database::refreshView() {
  navigation->arrangeIcons();
  networks->updateGeometry();
  if (mapArea) navigation->drawOn(mapArea);
  // The globe's poles follow the map area's scale once the globe picture map exists.
}

void Database::resizeView(int width, int height) {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->resize(width, height);
  for (DbPart* p : {knowledge, graphs, batches, patterns}) p->arrangeIcons();
  refreshView();
}

void Database::placeMapLabels() {
  // The label layer of each scenario's map area places its items; the map-area seam offers no
  // label layer yet, so there is nothing to place.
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
  // The globe picture map belongs to the map subsystem, which offers no globe to this build
  // yet: without one there is nothing to load (globePicturePath names the picture it will
  // load). Every scenario takes the database's globe.
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->globe = globe;
}

void Database::bindHmiScenarios(RtEvents* ring) {
  // The scenarios' features take the ring once they exist; the HMI takes it now.
  hmi->setEventRing(ring);
}

void ScnRep::resize(int width, int height) {
  viewSize.width = width;
  viewSize.height = height;
  Database* db = database ? database : currentDatabase();
  if (!db) return;
  db->plugins.call(PLG_Editor3D, &ogl_drw, &viewSize, 32);
  db->plugins.call(PLG_GlobeDraw, &ogl_drw, &viewSize, 32);
  db->plugins.call(PLG_ScenDraw, nullptr, &viewSize, 32);
  refreshView(1117);
}
