// Units of runtime entities: a unit leads members that move, leave and end with it. The
// relation is kept in the entities (`members`, `master`), in their pool records (is-a-unit
// byte, side, member-of id) and in their design objects (record, unit link, member list), and
// every change is told to the GUI on the engine-to-GUI event ring.
#include <cstring>

#include "core/log_file.h"
#include "core/random.h"
#include "database/entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "link/link_attach.h"
#include "link/ring_records.h"

namespace {

// "_MakeUnit", "_FreeUnit", "_JoinUnit", "_LeaveUnit": +0 the design object's id, +4 a word.
void tellGui(const char* name, const Cv_Entity* e, int32_t word) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  const int32_t words[2] = {e->db ? e->db->id : e->id, word};
  std::memcpy(payload.raw, words, sizeof words);
  simEvents.push(name, "", &payload, 0, 0);
}

// The member-of id in the entity's own record and its design object's (with the unit link).
void setMemberOf(Cv_Entity* e, Cv_Entity* unit) {
  const int32_t unitId = unit ? unit->id : 0;
  if (unitId != static_cast<int16_t>(unitId) && logFile) {
    // The pool record holds 16 bits: the GUI sees a wrong unit; the engine keeps the whole id.
    std::fprintf(logFile, "Entity %s: unit id %d does not fit the pool record (kept in the engine)\n",
                 e->getName(), unitId);
    std::fflush(logFile);
  }
  if (e->exportRec) e->exportRec->member_of = static_cast<int16_t>(unitId);
  if (e->db) {
    e->db->setMemberOf(unitId);
    e->db->unit = unit ? unit->db : nullptr;
  }
}

}  // namespace

int Cv_Entity::makeUnit(int side) {
  if (db && db->exportRec) {
    db->exportRec->is_unit = 1;
    db->exportRec->unit_side = static_cast<uint8_t>(side);
  }
  tellGui("_MakeUnit", this, side);
  return 1;
}

int Cv_Entity::freeUnit() {
  if (db && db->exportRec) {
    db->exportRec->is_unit = 0;
    db->releaseMembers();
  }
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Entity* m = members.get(i);
    m->master = nullptr;
    setMemberOf(m, nullptr);
  }
  members.clear();
  tellGui("_FreeUnit", this, 0);
  return 1;
}

int Cv_Entity::joinUnit(Cv_Entity* u) {
  if (!u || !u->isUnit()) return 0;
  // A unit that is this entity or one of its members would make the unit its own member:
  // moves, look-ups, removals and deactivations would run round for ever.
  if (u == this || hasMember(u, true)) {
    if (logFile) {
      std::fprintf(logFile, "Entity %s cannot join %s: that unit is one of its own members\n",
                   getName(), u->getName());
      std::fflush(logFile);
    }
    return 0;
  }
  if (master) master->members.delItem(this, MKEEP);
  master = u;
  u->members.addElem(this, UNIQ);
  setMemberOf(this, u);
  tellGui("_JoinUnit", this, u->id);
  return 1;
}

int Cv_Entity::joinUnit(const char* name) {
  Cv_Entity* u = scenario && name ? scenario->findEntity(name) : nullptr;
  return u ? joinUnit(u) : 0;
}

int Cv_Entity::leaveUnit() {
  if (!master) return 0;
  master->members.delItem(this, MKEEP);
  master = nullptr;
  setMemberOf(this, nullptr);
  tellGui("_LeaveUnit", this, 0);
  return 1;
}

int Cv_Entity::hasMember(Cv_Entity* e, bool deep) {
  if (!e) return 0;
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Entity* m = members.get(i);
    if (m == e) return 1;
    if (deep && m != this && m->hasMember(e, true)) return 1;
  }
  return 0;
}

int Cv_Entity::hasMember(const char* name, bool deep) {
  Cv_Entity* e = scenario && name ? scenario->findEntity(name) : nullptr;
  return e ? hasMember(e, deep) : 0;
}

Cv_Entity* Cv_Entity::randomMember() {
  const int count = members.nbElem();
  if (count == 0) return nullptr;
  if (count == 1) return members.get(0);
  return members.get(rand15() % count);
}

void Cv_Entity::moveBy(double dx, double dy) {
  pos.x += dx;
  pos.y += dy;
  for (int i = 0; i < members.nbElem(); i++) {
    if (members.get(i) != this) members.get(i)->moveBy(dx, dy);
  }
  if (!exportRec) return;
  updateExport(false);
}
