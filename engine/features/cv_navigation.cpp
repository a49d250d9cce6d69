// The runtime navigation data and their orbits.
#include "engine/features/cv_navigation.h"

#include <cstring>

#include "database/orbit_seam.h"
#include "draw/opengl_lib.h"
#include "engine/features/engine_orbits.h"
#include "engine/features/terrain.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "maps/terrain_rep.h"
#include "models/orbit.h"
#include "models/orbit_list.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"

namespace {

constexpr int kOrbitRecord = 1007;
constexpr int kCreated = 30, kDeleted = 33;

// The orbit payload: id, type, code, name (cut to its field), text, date.
EvtData orbitPayload(OrbitRep* orbit, int code, const char* text, double date) {
  // The message begins as an update report and is recast by the lines below, so fields not
  // rewritten here keep what orbitUpdateMessage put in them.
  OrbitMessage m = orbitUpdateMessage(orbit, date);
  m.code = code;
  putFieldText(m.name, sizeof m.name, orbit->name ? orbit->name : "");
  // A null text leaves the message's text field as it was filled; an empty string still goes
  // through putFieldText. createOrbit relies on the first, deleteOrbit on the second.
  if (text) putFieldText(m.text, sizeof m.text, text);
  EvtData payload;
  // Zeroed first so that bytes of the payload beyond the message are not stack leftovers.
  std::memset(&payload, 0, sizeof payload);
  std::memcpy(payload.raw, &m, sizeof m);
  return payload;
}

}  // namespace

Cv_Navigation::Cv_Navigation() : events(&simEvents) {}

void Cv_Navigation::setDrawContext(OpenGlLib* context) {
  if (db) db->pluginNotify(context ? context : &ogl_drw);
}

void Cv_Navigation::draw(TerrainRep* area) {
  if (db && area) db->draw(area);
}

int Cv_Navigation::cleanRNav() {
  // The event goes out before the data changes; if it cannot be posted, the layer stays as it is
  // and the result is 0.
  if (!db || !postLayerEvent(events, MAP_NAVIGATION_KIND, 0, nullptr)) return 0;
  navigationCleanLayer(db);
  return 1;
}

int Cv_Navigation::loadRNav(const char* path) {
  if (!db || !postLayerEvent(events, MAP_NAVIGATION_KIND, 1, path)) return 0;
  navigationLoadLayer(db, path);
  return 1;
}

OrbitList* Cv_Navigation::orbitList() const { return db ? holderOrbitList(db->orbits) : nullptr; }

OrbitRep* Cv_Navigation::createOrbit(const char* name) {
  OrbitList* list = orbitList();
  if (!list) return nullptr;
  OrbitRep* orbit = list->create(100, 100, 0, name);
  if (!orbit) return nullptr;
  // The payload is built after the orbit is in the list; without a ring the orbit is still
  // created, just not announced.
  const EvtData payload = orbitPayload(orbit, kCreated, nullptr, currentScenarioJulianDate());
  if (events) events->push("_CreateOrbit", nullptr, &payload, kOrbitRecord, 0);
  return orbit;
}

OrbitRep* Cv_Navigation::createTleOrbit(const char* name, const char* text) {
  OrbitList* list = orbitList();
  if (!list) return nullptr;
  // The cast also turns a null from create into null, so the one check below covers both cases.
  auto* orbit = dynamic_cast<OrbitTleRep*>(list->create(100, 100, 1, name));
  if (!orbit) return nullptr;
  // Read once, so that the track and the event carry the same date.
  const double epoch = currentScenarioJulianDate();
  if (text && *text) {
    orbit->setTle(text);
    orbit->computeTrack(epoch);
  }
  const EvtData payload = orbitPayload(orbit, kCreated, text ? text : "", epoch);
  if (events) events->push("_CreateOrbit", nullptr, &payload, kOrbitRecord, 0);
  return orbit;
}

int Cv_Navigation::setOrbitTle(int id, const char* text) {
  OrbitList* list = orbitList();
  // An unknown id and an orbit of another type both end up null here and return 0.
  auto* orbit = list ? dynamic_cast<OrbitTleRep*>(list->findById(id)) : nullptr;
  if (!orbit) return 0;
  // Without text the elements stay and the orbit is merely reported again.
  if (text && *text) {
    orbit->setTle(text);
    orbit->computeTrack(currentScenarioJulianDate());
  }
  notifyOrbitUpdate(orbit, events);
  return 1;
}

int Cv_Navigation::deleteOrbit(OrbitRep* orbit) {
  OrbitList* list = orbitList();
  // Membership is tested by pointer before this method reads the orbit, so one the list does not
  // hold is refused.
  if (!list || !orbit || list->orbits.indexOf(orbit) < 0) return 0;
  // Must be filled before remove, which deletes the orbit; the date is that of its last track, not
  // the current one.
  const EvtData payload = orbitPayload(orbit, kDeleted, "", orbit->lastTrackTime);
  if (events) events->push("_DeleteOrbit", nullptr, &payload, kOrbitRecord, 0);
  list->remove(orbit);
  return 1;
}

int Cv_Navigation::deleteOrbit(int id) {
  OrbitList* list = orbitList();
  return list ? deleteOrbit(list->findById(id)) : 0;
}
