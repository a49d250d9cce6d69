// The orbit list: names, the record in the navigation file, tracks and engine messages.
#include "models/orbit_list.h"

#include <cmath>
#include <cstring>

#include "core/log_file.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/plugin_table.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"

namespace {

// Missing names compare as empty, so unnamed orbits sort to the front. The order is by byte value,
// which puts capitals before small letters.
int compareNames(Base* a, Base* b) {
  return std::strcmp(a->name != nullptr ? a->name : "", b->name != nullptr ? b->name : "");
}

}  // namespace

Base* OrbitList::find(const char* orbitName, const char*) {
  // A null name matches nothing, not even an orbit without a name. With duplicates the first in
  // list order wins.
  if (orbitName == nullptr) return nullptr;
  for (int k = 0; k < count(); k++)
    if (at(k)->name != nullptr && std::strcmp(at(k)->name, orbitName) == 0) return at(k);
  return nullptr;
}

void OrbitList::sortByName() { orbits.bubbleSort(compareNames); }

// Tries ever more specific names: the orbit's own, a generated one, "Orb_" with the id (id 7 gives
// "Orb_7"), and last the own name with the id. An orbit already in the list finds itself here, so
// its own name then counts as taken.
std::string OrbitList::uniqueName(OrbitRep* orbit) {
  const char* own = orbit->name != nullptr ? orbit->name : "";
  if (own[0] != '\0' && find(own, nullptr) == nullptr) return own;
  std::string candidate = makeUniqueName(own, nullptr);
  if (own[0] != '\0' && candidate != own && find(candidate.c_str(), nullptr) == nullptr)
    return candidate;
  candidate = "Orb_" + std::to_string(orbit->id);
  if (find(candidate.c_str(), nullptr) == nullptr) return candidate;
  return std::string(own) + "_" + std::to_string(orbit->id);
}

// Renames a newcomer whose name another orbit holds; the orbit itself turning up in the search is
// no clash. The fallbacks are built from the id, so the id must be set before this runs.
void OrbitList::admit(OrbitRep* orbit) {
  Base* other = find(orbit->name, nullptr);
  if (other != nullptr && other != orbit) {
    std::string candidate = makeUniqueName("Orb", nullptr);
    if (find(candidate.c_str(), nullptr) != nullptr) {
      candidate = "Orb_" + std::to_string(orbit->id);
      if (find(candidate.c_str(), nullptr) != nullptr)
        candidate = "orbit_" + std::to_string(orbit->id);
    }
    orbit->changeName(candidate.c_str());
  }
  // The mark lets restoreValues() remove orbits that were added during a live run.
  if (runIsLive()) orbit->runtimeCreated = 1;
}

bool OrbitList::runIsLive() const { return designRunIsLive(); }

double OrbitList::newEpoch() const { return currentScenarioJulianDate(); }

OrbitRep* OrbitList::add(OrbitRep* orbit) {
  if (orbit == nullptr) return nullptr;
  // An id of -1 means none given yet; orbits read from a file or made by a message keep the id
  // they bring.
  if (orbit->id == -1) orbit->newId();
  admit(orbit);
  orbit->owner = this;
  // A newcomer gets the link that setNavigation() stored, so it does not matter which of the two
  // calls comes first.
  if (navigation != nullptr) orbit->setNavigation(navigation);
  orbits.addElem(orbit, UNIQ);
  sortByName();
  return orbit;
}

OrbitRep* OrbitList::create(int x, int y, int tle, const char* orbitName) {
  OrbitRep* orbit;
  if (tle) {
    orbit = new OrbitTleRep(this, x, y, orbitName);
  } else {
    orbit = new OrbitRep(this, x, y, orbitName);
    double jd = newEpoch();
    // A scenario date of 0 counts as no date, and the epoch falls back to noon on 1 January 2000.
    orbit->epoch = jd != 0.0 ? jd : 2451545.0;
  }
  return add(orbit);
}

OrbitRep* OrbitList::findById(int orbitId) {
  for (int k = 0; k < count(); k++)
    if (at(k)->id == orbitId) return at(k);
  return nullptr;
}

Base* OrbitList::findByTypeId(int type, int orbitId) {
  if (type != TT_Orbit && type != TT_OrbitTLE && type != ALL) return nullptr;
  return findById(orbitId);
}

GfxObjList* OrbitList::getAll(int type) {
  if (type != TT_Orbit) return nullptr;
  // The list object is new at each call, but its entries are the orbits themselves, still owned by
  // this list.
  auto* all = new GfxObjList("OrbitList::getAll");
  for (int k = 0; k < count(); k++) all->addElem(at(k));
  return all;
}

void OrbitList::setNavigation(Base* link) {
  navigation = link;
  for (int k = 0; k < count(); k++) at(k)->setNavigation(link);
}

void OrbitList::deleteAll() {
  while (count() > 0) {
    OrbitRep* o = at(count() - 1);
    // Taking the orbit out first means the list never holds a pointer to a deleted object, even
    // while the destructor runs.
    orbits.take(count() - 1);
    delete o;
  }
}

void OrbitList::remove(OrbitRep* orbit) {
  int k = orbits.indexOf(orbit);
  // An orbit that is not in this list is left alone and not deleted.
  if (k < 0) return;
  orbits.take(k);
  delete orbit;
}

int OrbitList::write(FILE* f) {
  int omit = omitCode;
  // The omit code is set to 0 while the records are written and put back afterwards, also when a
  // record fails and ends the loop early.
  omitCode = 0;
  fprintf(f, "%d\n", count());
  int ok = 1;
  for (int k = 0; k < count() && ok; k++) {
    // The kind goes ahead of the record because read() must know which class to construct before
    // it can read the rest.
    fprintf(f, "%d\n", at(k)->tleFlag ? 1 : 0);
    ok = at(k)->write(f);
  }
  omitCode = omit;
  return ok && writeFlags(f) && !ferror(f);
}

int OrbitList::read(FILE* f, int version) {
  deleteAll();
  RecordIn in(f, "orbit list");
  int n = 0;
  if (!in.num(&n, "orbit count")) return 0;
  if (n < 0) return in.fail("orbit count");
  for (int k = 0; k < n; k++) {
    // Files before version 420 carry no kind, so their records are all read as TLE orbits.
    int tle = 1;
    if (version >= 420 && !in.num(&tle, "orbit kind")) return 0;
    OrbitRep* orbit = tle ? new OrbitTleRep(this, 0, 0, "") : new OrbitRep(this, 0, 0, "");
    if (!orbit->read(f, version)) {
      // The orbit is not in the list until add(), so a failed record has to be deleted here.
      // Orbits read before it stay in the list.
      delete orbit;
      return in.fail("orbit record");
    }
    add(orbit);
  }
  return readFlags(f, version);
}

void OrbitList::relinkAll() {
  for (int k = 0; k < count(); k++) {
    at(k)->owner = this;
    at(k)->relink();
  }
  sortByName();
}

int OrbitList::updateAll() {
  // One failure does not stop the loop: the remaining orbits are still updated, and the answer is
  // 0 if at least one failed.
  int ok = 1;
  for (int k = 0; k < count(); k++)
    if (!at(k)->update()) ok = 0;
  return ok;
}

const char* OrbitList::checkAll() {
  for (int k = 0; k < count(); k++)
    if (const char* error = at(k)->check()) {
      // The text is copied into a member so that the returned pointer outlives this call; the next
      // error found overwrites it.
      checkText = error;
      return checkText.c_str();
    }
  return nullptr;
}

void OrbitList::saveValues() {
  for (int k = 0; k < count(); k++) at(k)->saveValues();
}

void OrbitList::restoreValues() {
  for (int k = 0; k < count(); k++) at(k)->restoreValues();
  // Removal closes the gap in the list, so the loop runs from the end: going forward would skip
  // the orbit that moves into the freed place.
  for (int k = count() - 1; k >= 0; k--)
    if (at(k)->runtimeCreated) remove(at(k));
}

int OrbitList::moveBy(int dx, int dy) {
  int moved = 0;
  for (int k = 0; k < count(); k++)
    if (at(k)->selCount > 0) {
      at(k)->moveBy(dx, dy);
      moved++;
    }
  return moved;
}

void OrbitList::deselectAll(int mode) {
  // Mode 1118 leaves the selection as it is.
  if (mode == 1118) return;
  for (int k = 0; k < count(); k++) at(k)->unselect();
}

Base* OrbitList::getSelected2(int type) {
  for (int k = 0; k < count(); k++)
    if (Base* hit = at(k)->getSelectedOf(type)) return hit;
  return nullptr;
}

void OrbitList::showTracks() {
  for (int k = 0; k < count(); k++) at(k)->showTrack = 1;
}

void OrbitList::hideTracks() {
  for (int k = 0; k < count(); k++) at(k)->showTrack = 0;
}

void OrbitList::retrackAll() {
  // Without a scenario there is no date to compute for. In a live run each orbit is rebuilt at its
  // own last track time, otherwise at the scenario date.
  if (guiState.currentScenario == nullptr) return;
  double jd = currentScenarioJulianDate();
  for (int k = 0; k < count(); k++)
    at(k)->computeTrack(runIsLive() ? at(k)->lastTrackTime : jd);
}

void OrbitList::propagate(double t) {
  for (int k = 0; k < count(); k++)
    if (!at(k)->computeTrack(t)) at(k)->decayed = 1;
}

void OrbitList::unlinkObject(Base* obj) {
  if (obj == nullptr) return;
  int k = orbits.indexOf(obj);
  // The object may be an orbit of this list or an entity bound to one, so both links are cut.
  // Nothing is deleted: the caller still owns the object.
  if (k >= 0) orbits.take(k);
  for (int j = 0; j < count(); j++)
    if (at(j)->boundEntity == obj) at(j)->boundEntity = nullptr;
}

OrbitRep* OrbitList::findByBoundEntity(Base* entity) {
  // Unbound orbits hold a null entity, so without this test a null argument would match the first
  // of them.
  if (entity == nullptr) return nullptr;
  for (int k = 0; k < count(); k++)
    if (at(k)->boundEntity == entity) return at(k);
  return nullptr;
}

// Replaces each selected TLE orbit by a two-body one with the same name, id and place in the list.
// Keeping the id means that lookups by id find the replacement.
void OrbitList::convertSelectedToTwoBody() {
  for (int k = 0; k < count(); k++) {
    OrbitRep* old = at(k);
    if (old->selCount <= 0 || !old->tleFlag) continue;
    auto* copy = new OrbitRep(this, old->x, old->y, old->name);
    old->copyTo(static_cast<BaseObj*>(copy));
    copy->id = old->id;
    // copyTo() runs before these lines, so the kind, owner and selection set here hold whatever it
    // copied.
    copy->tleFlag = 0;
    copy->owner = this;
    copy->unselect();
    copy->buildPropagator();
    orbits.take(k);
    // Inserting at the same index keeps the loop counter valid and the name order intact.
    orbits.insertAt(k, copy);
    if (database != nullptr) {
      // References to the old orbit are dropped while it still exists; the delete comes last.
      database->unlinkObject(old);
      database->unselectAll();
    }
    delete old;
  }
}

int OrbitList::pickOrbit(OpenGlLib* context) {
  if (database == nullptr) return 0;
  // Picking and drawing share one plugin entry; the last argument is 1 here and 0 in drawOrbits().
  return database->plugins.call(PLG_OrbitDraw, context, guiState.currentScenario, 1);
}

void OrbitList::drawOrbits(OpenGlLib* context) {
  if (database != nullptr)
    database->plugins.call(PLG_OrbitDraw, context, guiState.currentScenario, 0);
  if (!runIsLive() || guiState.currentScenario == nullptr) return;
  double now = currentScenarioJulianDate();
  for (int k = 0; k < count(); k++) {
    OrbitRep* o = at(k);
    // Dates are in days and the period in seconds, hence the factor 86400. A track is renewed once
    // it is more than a quarter period old: for 6000 seconds, after 1500. The absolute value also
    // catches a clock that was set back.
    if (std::fabs(o->lastTrackTime - now) * 86400.0 > 0.25 * o->period) {
      o->computeTrack(now);
      o->lastTrackTime = now;
    }
  }
}

namespace {

// Six finite elements from a payload text.
bool readElements(const char* text, double el[6]) {
  // All six numbers must convert. The check for finite values is needed as well, because sscanf
  // accepts "nan" and "inf".
  if (std::sscanf(text, "%lf\t%lf\t%lf\t%lf\t%lf\t%lf", &el[0], &el[1], &el[2], &el[3], &el[4],
                  &el[5]) != 6)
    return false;
  for (int k = 0; k < 6; k++)
    if (!std::isfinite(el[k])) return false;
  return true;
}

// The six elements a, e, i, argument of perigee, node, M0 of a message, then a rebuild.
void redefine(OrbitRep* o, const double el[6]) {
  o->a = el[0];
  o->e = el[1];
  o->i = el[2];
  o->argPerigee = el[3];
  o->raan = el[4];
  o->m0 = el[5];
  // The propagator is built from the stored elements, so it has to follow the assignments.
  o->buildPropagator();
}

void reportMessage(const char* why) {
  kernelLog("orbit message dropped: %s\n", why);
}

}  // namespace

int OrbitList::applyRuntimeMessage(const EvtData& payload) {
  OrbitMessage m;
  // The bytes are copied into a proper message first, so the checks and the later use see the same
  // values.
  std::memcpy(&m, payload.raw, sizeof m);
  return applyRuntimeMessage(m);
}

// Answers 1 when the message was applied and 0 when it was dropped. Code 30 creates an orbit, 31
// recomputes its track, 32 redefines it and 33 removes it. Malformed messages are logged; a name
// already in use or an unknown id gives a silent 0.
int OrbitList::applyRuntimeMessage(const OrbitMessage& raw) {
  // The message came through shared memory: every field is checked before use.
  if (raw.kind != TT_Orbit && raw.kind != TT_OrbitTLE) return reportMessage("unknown kind"), 0;
  if (raw.code < 30 || raw.code > 33) return reportMessage("unknown code"), 0;
  // The terminator must lie inside the field, otherwise reading the name as a string would run
  // past its end.
  if (std::memchr(raw.name, 0, sizeof raw.name) == nullptr)
    return reportMessage("name not terminated"), 0;
  if (std::memchr(raw.text, 0, sizeof raw.text) == nullptr)
    return reportMessage("text not terminated"), 0;
  if (!std::isfinite(raw.date)) return reportMessage("date not finite"), 0;
  char orbitName[80], text[256];
  copyFieldText(orbitName, sizeof orbitName, raw.name, sizeof raw.name);
  copyFieldText(text, sizeof text, raw.text, sizeof raw.text);
  double el[6] = {0, 0, 0, 0, 0, 0};
  bool keplerian = raw.kind == TT_Orbit;
  // Elements are parsed before an orbit is created or changed, so a bad text leaves the list
  // untouched.
  if (keplerian && (raw.code == 30 || raw.code == 32) && !readElements(text, el))
    return reportMessage("elements are not six finite numbers"), 0;

  if (raw.code == 30) {
    if (find(orbitName, nullptr) != nullptr) return 0;
    OrbitRep* o = keplerian ? new OrbitRep(this, 100, 150 + 50 * count(), orbitName)
                            : new OrbitTleRep(this, 100, 150 + 50 * count(), orbitName);
    // The id is set before add(), which would otherwise draw a new one, and later messages find
    // the orbit by it.
    o->id = raw.id;
    o->runtimeCreated = 1;
    add(o);
    if (keplerian) {
      redefine(o, el);
    } else if (text[0] != '\0') {
      static_cast<OrbitTleRep*>(o)->setTle(text);
    }
    o->computeTrack(raw.date);
    return 1;
  }
  OrbitRep* o = findById(raw.id);
  if (o == nullptr) return 0;
  switch (raw.code) {
    case 31:
      o->computeTrack(raw.date);
      return 1;
    case 32:
      if (keplerian) {
        redefine(o, el);
      } else if (auto* tle = dynamic_cast<OrbitTleRep*>(o)) {
        tle->setTle(text);
      }
      o->computeTrack(raw.date);
      return 1;
    // The range check above leaves 33 as the one code that arrives here.
    default:
      remove(o);
      return 1;
  }
}

OrbitMessage orbitUpdateMessage(OrbitRep* orbit, double date) {
  OrbitMessage m;
  // Clearing the whole record leaves no stray bytes in unused fields or padding, and the name
  // stays empty for a two-body orbit.
  std::memset(&m, 0, sizeof m);
  m.id = orbit->id;
  m.kind = orbit->tleFlag ? TT_OrbitTLE : TT_Orbit;
  m.code = 32;
  if (orbit->tleFlag) putFieldText(m.name, sizeof m.name, orbit->name);
  if (auto* tle = dynamic_cast<OrbitTleRep*>(orbit)) {
    putFieldText(m.text, sizeof m.text, tle->tleText.c_str());
  } else {
    char buf[256];
    // The order and the tabs match what readElements() expects at the receiving end.
    std::snprintf(buf, sizeof buf, "%lf\t%lf\t%lf\t%lf\t%lf\t%lf", orbit->a, orbit->e, orbit->i,
                  orbit->argPerigee, orbit->raan, orbit->m0);
    putFieldText(m.text, sizeof m.text, buf);
  }
  m.date = date;
  return m;
}


