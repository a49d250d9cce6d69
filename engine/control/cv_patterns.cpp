// Runtime patterns and formations: slots, placement, copies, build and look-ups.
#include "engine/control/cv_patterns.h"

#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "engine/entity/cv_entity.h"
#include "engine/control/database_world.h"
#include "engine/control/cv_lookup.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "models/pattern.h"

namespace {

// Gives null for a world of another kind, a world without a database, or a database whose patterns
// are not a PatternList. buildFrom accepts that null and then makes its patterns without design
// records.
PatternList* patternListOf(RuntimeWorld* world) {
  Database* database = worldDatabase(world);
  return database ? dynamic_cast<PatternList*>(database->patterns) : nullptr;
}

// Exact, case-sensitive match. A null name, a null design or a design without a name does not
// match, so callers need no checks of their own.
bool designNamed(BaseItem* design, const char* name) {
  return name && design && design->name && std::strcmp(design->name, name) == 0;
}

}  // namespace

// ---- formations -----------------------------------------------------------------------------------

Cv_Formation::Cv_Formation(int id) : Cv_Base(id, TT_Formation) {}

BaseItem* Cv_Formation::getDb() { return db; }

// Slots follow the order of db's members, so the first member becomes slot 0, the leader. Entities
// held before are dropped, and without db no slots are left; db therefore has to be set before
// this runs, as addFormation does.
int Cv_Formation::init(int, MData*) {
  slots.clear();
  if (db) {
    for (const FormationMember* m : db->members) {
      FormationSlot slot;
      slot.def = m;
      slots.push_back(slot);
    }
  }
  disabled = 0;
  return 1;
}

// The loop starts at 1, so a formation with only its leader present counts as empty, and
// dropUnused may delete it once it is disabled.
int Cv_Formation::isEmpty() const {
  for (size_t i = 1; i < slots.size(); i++) {
    if (slots[i].entity) return 0;
  }
  return 1;
}

int Cv_Formation::hasFreeSlot() const {
  for (size_t i = 1; i < slots.size(); i++) {
    if (!slots[i].entity) return 1;
  }
  return 0;
}

// Free slots do not hold the answer back: a formation without any follower counts as in position.
int Cv_Formation::allInPosition() const {
  for (size_t i = 1; i < slots.size(); i++) {
    if (slots[i].entity && !slots[i].reached) return 0;
  }
  return 1;
}

// Slot 0 is passed over because setLeader fills it. With the leader and slot 1 taken and slot 2
// free, the entity goes into slot 2 and 2 is returned. reached starts at 0, so allInPosition says
// no until it is set for the newcomer.
int Cv_Formation::join(Cv_Entity* e) {
  for (size_t i = 1; e && i < slots.size(); i++) {
    if (!slots[i].entity) {
      slots[i].entity = e;
      slots[i].reached = 0;
      return static_cast<int>(i);
    }
  }
  return 0;
}

int Cv_Formation::leave(Cv_Entity* e) {
  for (size_t i = 0; e && i < slots.size(); i++) {
    if (slots[i].entity == e) {
      slots[i].entity = nullptr;
      slots[i].reached = 0;
      return static_cast<int>(i);
    }
  }
  return 0;
}

// Goes through every slot, where leave stops at the first match, because setLeader can put into
// slot 0 an entity that also holds a follower slot. Afterwards no slot here points at the entity.
int Cv_Formation::forget(const Cv_Entity* e) {
  int freed = 0;
  for (FormationSlot& s : slots) {
    if (e && s.entity == e) {
      s.entity = nullptr;
      s.reached = 0;
      freed = 1;
    }
  }
  return freed;
}

// The added 1 tells the leader's slot (1) from no slot (0), which lets findByEntity use the result
// as a condition. join and leave give the plain index, so subtract 1 before handing this value to
// swap.
int Cv_Formation::slotOf(const Cv_Entity* e) const {
  for (size_t i = 0; e && i < slots.size(); i++) {
    if (slots[i].entity == e) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Both indices must lie between 1 and the slot count less 1; otherwise nothing changes. Only the
// entities trade places, while def and pos stay with their slot, so each takes over the other's
// station.
void Cv_Formation::swap(int i, int j) {
  const int n = static_cast<int>(slots.size());
  if (i < 1 || j < 1 || i >= n || j >= n) return;
  std::swap(slots[static_cast<size_t>(i)].entity, slots[static_cast<size_t>(j)].entity);
}

// Places the followers once, from where the leader stands at the call; when it moves, placeAround
// has to be called again. The given bearing is added to each member's own: 45 in the definition
// and 90 here give 135.
void Cv_Formation::setLeader(Cv_Entity* e, float bearing) {
  if (slots.empty() || !e) return;
  slots[0].entity = e;
  slots[0].pos = e->pos;
  for (size_t i = 1; i < slots.size(); i++) {
    const FormationMember* d = slots[i].def;
    if (d) slots[i].pos = slots[0].pos.offsetBy(d->bearing + bearing, d->elevation, d->range);
  }
}

// Follows the leader's present position; with slot 0 free, the last known position stays the
// centre. scale stretches the range only, so a member at range 200 with scale 0.5 is placed at 100
// with its angles unchanged.
void Cv_Formation::placeAround(float bearing, float scale) {
  if (slots.empty()) return;
  if (slots[0].entity) slots[0].pos = slots[0].entity->pos;
  for (size_t i = 1; i < slots.size(); i++) {
    const FormationMember* d = slots[i].def;
    if (d) {
      slots[i].pos = slots[0].pos.offsetBy(d->bearing + bearing, d->elevation, d->range * scale);
    }
  }
}

int Cv_Formation::isLeader(const char* name) const {
  return !slots.empty() && slots[0].entity && designNamed(slots[0].entity->getDb(), name);
}

// Every entity present, the leader included, gets an Event object of its own, released here once
// raiseTo has returned.
void Cv_Formation::raiseEvent(const char* name) {
  if (!name) return;
  for (FormationSlot& s : slots) {
    if (!s.entity) continue;
    Event* ev = new Event(name, T_None, nullptr, nullptr);
    s.entity->raiseTo(ev);
    ev->release();
  }
}

// Takes over the other formation's definition and slot layout but keeps this one's entities, which
// are collected first because clearing the slots would lose them.
void Cv_Formation::copyFrom(const Cv_Formation* other) {
  if (!other) return;
  std::vector<Cv_Entity*> kept;
  for (const FormationSlot& s : slots) {
    if (s.entity) kept.push_back(s.entity);
  }
  db = other->db;
  const size_t wanted = db ? db->members.size() : 0;
  slots.clear();
  for (size_t i = 0; i < wanted && i < other->slots.size(); i++) {
    FormationSlot s = other->slots[i];
    s.entity = nullptr;
    slots.push_back(s);
  }
  // The kept entities are packed from slot 0 in their old order: those from slots 0 and 2 land in
  // 0 and 1. Entities beyond the new slot count are left out of the formation.
  for (size_t i = 0; i < kept.size() && i < slots.size(); i++) slots[i].entity = kept[i];
}

// ---- patterns -------------------------------------------------------------------------------------

Cv_Pattern::Cv_Pattern(int id) : Cv_Base(id, TT_Pattern) {}

Cv_Pattern::~Cv_Pattern() = default;

BaseItem* Cv_Pattern::getDb() { return db; }

// The base class knows no formation ids, so addFormation adds nothing unless a derived pattern
// overrides this.
Cv_Formation* Cv_Pattern::createFormation(int) { return nullptr; }

int Cv_Pattern::tic() {
  dropUnused();
  return 0;
}

void Cv_Pattern::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "    +++ Pattern %s is %s\n", db && db->name ? db->name : "",
               disabled ? "disabled" : "enabled");
}

// A design whose id is already present is skipped, so calling this again for the same design does
// not double it.
void Cv_Pattern::addFormation(FormationRep* design) {
  if (!design) return;
  for (int i = 0; i < formations.nbElem(); i++) {
    if (formations.get(i)->db && formations.get(i)->db->id == design->id) return;
  }
  Cv_Formation* f = createFormation(design->id);
  if (!f) return;
  // db has to be set before init, which builds the slots from its members.
  f->db = design;
  f->pattern = this;
  f->init(INIT, nullptr);
  f->reset(gEvent());
  formations.addElem(f, UNIQ);
}

// Runs from the end so that a deletion does not shift the elements still to be visited. An enabled
// formation stays even when empty; a disabled one stays until its last follower has left.
void Cv_Pattern::dropUnused() {
  for (int i = formations.nbElem() - 1; i >= 0; i--) {
    Cv_Formation* f = formations.get(i);
    if (f->disabled && (f->slots.size() < 2 || f->isEmpty())) formations.delElem(i, MDELETE);
  }
}

// Removes what instantiate added, recognised by the copy flag; the formations made from the design
// stay for the next run.
void Cv_Pattern::purgeFormations() {
  for (int i = formations.nbElem() - 1; i >= 0; i--) {
    if (formations.get(i)->copy) formations.delElem(i, MDELETE);
  }
}

void Cv_Pattern::resetFormations() {
  for (int i = 0; i < formations.nbElem(); i++) formations.get(i)->reset(gEvent());
}

Cv_Formation* Cv_Pattern::findFormation(const char* name) { return findNamedIn(formations, name); }

Cv_Formation* Cv_Pattern::findByEntity(const Cv_Entity* e) {
  for (int i = 0; e && i < formations.nbElem(); i++) {
    if (formations.get(i)->slotOf(e)) return formations.get(i);
  }
  return nullptr;
}

Cv_Formation* Cv_Pattern::findByLeader(const char* name) {
  for (int i = 0; i < formations.nbElem(); i++) {
    if (formations.get(i)->isLeader(name)) return formations.get(i);
  }
  return nullptr;
}

// ---- manager --------------------------------------------------------------------------------------

Cv_PatternManager::~Cv_PatternManager() = default;

int Cv_PatternManager::build(RuntimeWorld* world) { return buildFrom(patternListOf(world)); }

int Cv_PatternManager::buildFrom(PatternList* list) {
  const GeneratedEngine& gen = cvGenerated();
  const PatternTableRow* table = gen.getPatternTbl ? gen.getPatternTbl() : nullptr;
  if (!table || !gen.createPattern) return patterns.nbElem();
  for (const PatternTableRow* row = table; row->valid; row++) {
    Cv_Pattern* p = gen.createPattern(row->id);
    if (!p) continue;
    // The factory goes by the row's id, but the design record is matched by the row's name. The
    // search does not stop at a match, so the last of several equal names is taken.
    for (int i = 0; list && i < list->count(); i++) {
      if (designNamed(list->at(i), row->name)) p->db = list->at(i);
    }
    // A pattern without a design record is still added below, just without formations.
    if (p->db) {
      for (int i = 0; i < p->db->formations.count(); i++) {
        p->addFormation(static_cast<FormationRep*>(p->db->formations.at(i)));
      }
    }
    patterns.addElem(p, UNIQ);
  }
  return patterns.nbElem();
}

// Copies go first, so only the formations that stay are reset.
void Cv_PatternManager::stop() {
  purgeAll();
  resetAll();
}

// The cast is unchecked, so the caller must pass a Cv_Entity. Disabled patterns are searched too,
// since their slots can hold the entity as well.
void Cv_PatternManager::forgetEntity(Cv_Base* entity) {
  const auto* e = static_cast<const Cv_Entity*>(entity);
  for (int i = 0; e && i < patterns.nbElem(); i++) {
    Cv_Pattern* p = patterns.get(i);
    for (int j = 0; j < p->formations.nbElem(); j++) p->formations.get(j)->forget(e);
  }
}

Cv_Base* Cv_PatternManager::findElement(const char* patternName, const char* element) {
  Cv_Pattern* p = find(patternName);
  return p ? p->findFormation(element) : nullptr;
}

void Cv_PatternManager::ticAll() {
  for (int i = 0; i < patterns.nbElem(); i++) {
    if (!patterns.get(i)->disabled) patterns.get(i)->tic();
  }
}

void Cv_PatternManager::purgeAll() {
  for (int i = 0; i < patterns.nbElem(); i++) patterns.get(i)->purgeFormations();
}

void Cv_PatternManager::resetAll() {
  for (int i = 0; i < patterns.nbElem(); i++) patterns.get(i)->resetFormations();
}

Cv_Pattern* Cv_PatternManager::find(const char* name) { return findNamedIn(patterns, name); }

// Patterns are searched in table order and the first match wins, so a formation name used in two
// patterns gives the one in the earlier pattern.
Cv_Base* Cv_PatternManager::findItem(int kind, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < patterns.nbElem(); i++) {
    Cv_Pattern* p = patterns.get(i);
    if (kind == TT_Pattern && p->isNamed(name)) return p;
    if (kind == TT_Formation) {
      if (Cv_Formation* f = p->findFormation(name)) return f;
    }
  }
  return nullptr;
}

Cv_Formation* Cv_PatternManager::findByLeader(const char* name) {
  for (int i = 0; i < patterns.nbElem(); i++) {
    if (Cv_Formation* f = patterns.get(i)->findByLeader(name)) return f;
  }
  return nullptr;
}

// Only the text after the last ':' is looked up: "A:B" searches for "B", and a name without ':' is
// used whole. The copy is a plain Cv_Formation with the source's id, not one made by
// createFormation.
Cv_Formation* Cv_PatternManager::instantiate(int kind, const char* name) {
  if (kind != TT_Formation || !name) return nullptr;
  const char* last = std::strrchr(name, ':');
  auto* source = static_cast<Cv_Formation*>(findItem(TT_Formation, last ? last + 1 : name));
  if (!source || !source->pattern) return nullptr;
  auto* copy = new Cv_Formation(source->id);
  copy->db = source->db;
  copy->pattern = source->pattern;
  copy->copy = 1;
  // The slot definitions and positions come along, but the entities are cleared so that the copy
  // starts free and no entity stands in both.
  copy->slots = source->slots;
  for (FormationSlot& s : copy->slots) s.entity = nullptr;
  source->pattern->formations.addElem(copy);
  return copy;
}

void Cv_PatternManager::dumpAll(FILE* stream) {
  for (int i = 0; i < patterns.nbElem(); i++) {
    if (!patterns.get(i)->disabled) patterns.get(i)->dump(stream);
  }
}

Cv_PatternManager* pattern() {
  return cv_rtc ? dynamic_cast<Cv_PatternManager*>(cv_rtc->patterns) : nullptr;
}
