#include "engine/features/cv_features.h"

#include <cstring>

#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/search_ptn.h"

namespace {

Cv_Features::InformFn g_inform = nullptr;
void* g_informUser = nullptr;

// The kinds every engine scenario holds a manager of, found or not in the export.
const char* const kEngineKinds[] = {"Points", "Paths", "Trajectories", "Special_Zones",
                                    "Search_Patterns"};

MapFeatureMgr* asMap(FeatureMgr* m) { return dynamic_cast<MapFeatureMgr*>(m); }

// The name of a payload, terminated whatever the sender put in its 80 bytes.
void payloadName(const FeaturePayload& p, char out[80]) {
  copyFieldText(out, 80, p.name, (int)sizeof p.name);
}

}  // namespace

void Cv_Features::setInform(InformFn fn, void* user) {
  g_inform = fn;
  g_informUser = user;
}

void Cv_Features::attach(ScnFeatures* set, RtEvents* ring) {
  db = set;
  events = ring;
  if (!db) return;
  db->eventSink = ring;
  for (int i = 0; i < db->managers.nbElem(); i++) db->managers.get(i)->eventSink = ring;
}

void Cv_Features::build() {
  if (!db) return;
  for (const char* kind : kEngineKinds) {
    if (db->findMgr(kind)) continue;
    MapFeatureMgr* m = createFeature(kind, db->database, events);
    m->bind(db->database, db->scenario, events);
    db->managers.addElem(m);
  }
}

void Cv_Features::startAll() {
  warned = 0;
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++) {
    if (MapFeatureMgr* m = asMap(db->managers.get(i))) {
      m->relinkItems();
      m->start();
    }
  }
}

void Cv_Features::stopAll() {
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++)
    if (MapFeatureMgr* m = asMap(db->managers.get(i))) m->stop();
  if (current && !findById(current->kindId, current->id)) current = nullptr;
  lastItem = nullptr;
}

void Cv_Features::relinkItems() {
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++)
    if (MapFeatureMgr* m = asMap(db->managers.get(i))) m->relinkItems();
}

void Cv_Features::notify(int kind) {
  MapFeatureMgr* m = manager(kind);
  if (!m) return;
  for (int i = 0; i < m->items.nbElem(); i++) {
    MapFeature* f = m->item(i);
    if (LocPoint* p = dynamic_cast<LocPoint*>(f)) p->notify(FU_Display);
    else if (PathRep* path = dynamic_cast<PathRep*>(f)) path->notify(FU_Display);
    else if (TrajRep* t = dynamic_cast<TrajRep*>(f)) t->notify(FU_Display);
    else if (SearchPtn* ptn = dynamic_cast<SearchPtn*>(f)) ptn->sendUpdate(FU_Display);
  }
}

void Cv_Features::notifyAll() {
  if (!db) return;
  for (int i = 0; i < db->managers.nbElem(); i++) notify(db->managers.get(i)->kindId);
}

void Cv_Features::draw(OpenGlLib* context) {
  if (!db || !context) return;
  for (int i = db->managers.nbElem() - 1; i >= 0; i--) {
    MapFeatureMgr* m = asMap(db->managers.get(i));
    if (!m || !m->shown) continue;
    for (int k = 0; k < m->items.nbElem(); k++) m->items.get(k)->draw(context);
  }
}

MapFeatureMgr* Cv_Features::manager(int kind) {
  return db ? asMap(db->findById(kind)) : nullptr;
}

Feature* Cv_Features::createItem(int kind, const char* itemName) {
  MapFeatureMgr* m = manager(kind);
  if (!m) {
    if (!warned) {
      warned = 1;
      const char* text = "Feature Manager Unknown.\nUncheck DbOptions::CodeGen::FeatureOptimize";
      if (g_inform)
        g_inform(g_informUser, "Feature Error", text);
      else
        kernelReport("Feature Error: %s\n", text);
    }
    return nullptr;
  }
  MapFeature* item = m->newItem();
  item->setFeatureName(itemName);
  m->add(item);
  lastItem = item;
  return item;
}

Feature* Cv_Features::removeItem(int kind, Feature* item) {
  MapFeatureMgr* m = manager(kind);
  if (!m) return nullptr;
  if (current == item) current = nullptr;
  m->remove(item);
  return item;
}

Feature* Cv_Features::findItem(int kind, const char* itemName) {
  MapFeatureMgr* m = manager(kind);
  return m ? m->findByName(itemName) : nullptr;
}

Feature* Cv_Features::findById(int kind, int wanted) {
  if (!db) return nullptr;
  if (MapFeatureMgr* m = manager(kind)) return m->findPart(kind, wanted);
  for (int i = 0; i < db->managers.nbElem(); i++) {
    FeatureMgr* m = db->managers.get(i);
    Feature* hit = asMap(m) ? asMap(m)->findPart(kind, wanted) : m->findById(kind, wanted);
    if (hit) return hit;
  }
  return nullptr;
}

Feature* Cv_Features::findByName(const char* itemName) {
  if (!db) return nullptr;
  for (int i = 0; i < db->managers.nbElem(); i++) {
    FeatureMgr* m = db->managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      if (Feature* hit = m->items.get(k)->matchName(itemName)) return hit;
  }
  return nullptr;
}

Array<Feature>* Cv_Features::items(int kind) {
  FeatureMgr* m = db ? db->findById(kind) : nullptr;
  return m ? &m->items : nullptr;
}

int Cv_Features::dispatch(const char* eventName, const FeaturePayload& p) {
  if (!eventName) return 0;
  char itemName[80];
  payloadName(p, itemName);
  // Special zones route their events themselves (shapes are addressed by their position).
  if (std::strcmp(eventName, "_SelectFea") != 0)
    if (ZoneMgr* zones = dynamic_cast<ZoneMgr*>(manager(p.mgrKind)))
      return zones->applyNamedUpdate(eventName, p);
  if (std::strcmp(eventName, "_UpdateFea") == 0) {
    MapFeature* item = static_cast<MapFeature*>(findItem(p.mgrKind, itemName));
    if (!item && *itemName) item = static_cast<MapFeature*>(createItem(p.mgrKind, itemName));
    if (item) item->applyUpdate(p);
    return 1;
  }
  if (std::strcmp(eventName, "_RemoveFea") == 0) {
    if (MapFeature* item = static_cast<MapFeature*>(findItem(p.mgrKind, itemName)))
      item->applyUpdate(p);
    return 1;
  }
  if (std::strcmp(eventName, "_DeleteFea") == 0) {
    if (MapFeatureMgr* m = manager(p.mgrKind)) {
      if (current && current->name && std::strcmp(current->name, itemName) == 0) current = nullptr;
      m->removeNamed(itemName);
    }
    return 1;
  }
  if (std::strcmp(eventName, "_SelectFea") == 0) {
    Feature* item = findItem(p.mgrKind, itemName);
    if (!item) item = findById(p.kind, p.itemId);
    if (item) current = item;
    return 1;
  }
  return 0;
}

int Cv_Features::dispatch(const EvtRecord& event) {
  char eventName[33];
  copyFieldText(eventName, sizeof eventName, event.name, sizeof event.name);
  FeaturePayload p;
  std::memcpy(&p, &event.evt_dt, sizeof p);
  return dispatch(eventName, p);
}
