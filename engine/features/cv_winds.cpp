// Runtime wind zones of a scenario and the wind at a position.
#include "engine/features/cv_winds.h"

#include <cmath>
#include <cstring>

#include "engine/kernel/generated_entry.h"
#include "navigation/wind_mgr.h"
#include "navigation/wind_zone.h"

int Cv_WindZone::isNamed(const char* name) {
  // A null text, a missing zone or a zone without a name matches nothing, so an empty text does
  // not find unnamed zones.
  return name && db && db->name && std::strcmp(db->name, name) == 0 ? 1 : 0;
}

const char* Cv_WindZone::getName() { return db && db->name ? db->name : ""; }

Cv_WindArea::Cv_WindArea(int id, WindArea* zone) : Cv_WindZone(id, zone) {}
// The cast is unchecked and holds because the constructor takes only a WindArea; db must not be
// set to another kind of zone. The same goes for tubes below.
WindArea* Cv_WindArea::area() const { return static_cast<WindArea*>(db); }

Cv_WindTube::Cv_WindTube(int id, WindTube* zone) : Cv_WindZone(id, zone) {}
WindTube* Cv_WindTube::tube() const { return static_cast<WindTube*>(db); }

Cv_Winds::Cv_Winds() : areas("wind areas", 20, 100), tubes("wind tubes", 20, 100) {
  // Both lists own their runtime zones, while the manager's zones are only referred to.
  areas.mode = tubes.mode = MDELETE;
}

Cv_Winds::~Cv_Winds() {
  areas.release(MDELETE);
  tubes.release(MDELETE);
}

void Cv_Winds::build(WindMgr* manager) {
  // Old runtime zones are deleted even when the new manager is null, so pointers from earlier
  // lookups end here.
  areas.clean(MDELETE);
  tubes.clean(MDELETE);
  mgr = manager;
  if (!mgr) return;
  const GeneratedEngine& g = cvGenerated();
  for (int i = 0; i < mgr->areas.nbElem(); i++) {
    WindArea* a = mgr->areas[i];
    // Without a generated factory the area gets no runtime zone, but its screen data is still
    // refreshed.
    Cv_WindArea* z = g.createWindArea ? g.createWindArea(a) : nullptr;
    a->refreshScreen();
    // A zone the list refuses has no other owner.
    if (z && !areas.addElem(z)) delete z;
  }
  for (int i = 0; i < mgr->tubes.nbElem(); i++) {
    WindTube* t = mgr->tubes[i];
    Cv_WindTube* z = g.createWindTube ? g.createWindTube(t) : nullptr;
    t->refreshScreen();
    if (z && !tubes.addElem(z)) delete z;
  }
}

void Cv_Winds::refresh() {
  for (int i = 0; i < areas.nbElem(); i++)
    if (areas[i]->db) areas[i]->db->refreshScreen();
  for (int i = 0; i < tubes.nbElem(); i++)
    if (tubes[i]->db) tubes[i]->db->refreshScreen();
}

namespace {
template <class T>
Cv_WindZone* named(Array<T>& list, const char* name) {
  for (int i = 0; i < list.nbElem(); i++)
    if (list[i]->isNamed(name)) return list[i];
  return nullptr;
}
}  // namespace

Cv_WindZone* Cv_Winds::find(int type, const char* name) {
  if (type == WIND_AREA_TYPE) return named(areas, name);
  if (type == WIND_TUBE_TYPE) return named(tubes, name);
  return nullptr;
}

Cv_WindZone* Cv_Winds::findByName(const char* name) {
  // An area wins over a tube of the same name; findById uses the same order.
  Cv_WindZone* z = named(areas, name);
  return z ? z : named(tubes, name);
}

Cv_WindZone* Cv_Winds::findById(int id) {
  for (int i = 0; i < areas.nbElem(); i++)
    if (areas[i]->id == id) return areas[i];
  for (int i = 0; i < tubes.nbElem(); i++)
    if (tubes[i]->id == id) return tubes[i];
  return nullptr;
}

WindVector* Cv_Winds::tubeWindAt(WindVector* out, const WCoord& p) {
  *out = WindVector();
  for (int i = 0; i < tubes.nbElem(); i++) {
    WindTube* t = tubes[i]->tube();
    WindPoint* w = t ? t->nearestSample(p) : nullptr;
    if (!w) continue;
    // Direction is in radians from north towards east: pi/2 at speed 10 adds 10 to x and
    // practically nothing to y.
    out->x += std::sin(w->direction) * w->speed;
    out->y += std::cos(w->direction) * w->speed;
  }
  return out;
}

WindVector* Cv_Winds::areaWindAt(WindVector* out, const WCoord& p) {
  *out = WindVector();
  for (int i = 0; i < areas.nbElem(); i++) {
    WindArea* a = areas[i]->area();
    WindPoint* w = a ? a->nearestSample(p) : nullptr;
    // An area without a sample here is passed over; the first with one decides, so list order
    // settles overlaps.
    if (!w) continue;
    out->x = std::sin(w->direction) * w->speed;
    out->y = std::cos(w->direction) * w->speed;
    break;
  }
  return out;
}
