// The runtime entity's part of a snapshot: its behaviours, marks, position, unit relation,
// export records, wait lists and step state, in a fixed order; the restore of that record
// and the rebuild that turns stored ids into objects again.
// Restore reads the whole record into a copy of the entity's state before it applies it: a
// record cut short is refused with a diagnostic and leaves the entity as it was. The
// behaviour objects restore themselves; when one of them fails, the entity's saved record
// (taken before the restore) is read back into them.
// Time waits are written as the two timer words (no owner); a restored time wait cannot be
// served without its owner, so restore drops them: the waiting objects arm their timers
// again when they rebuild.
#include "engine/entity/entity_snapshot.h"

#include <cstdio>
#include <cstring>

#include "core/log_file.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/model_runtime.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

Array<Cv_Base> Cv_Entity::*const kBehaviourArrays[] = {&Cv_Entity::points, &Cv_Entity::logics,
                                                        &Cv_Entity::knowledges, &Cv_Entity::models,
                                                        &Cv_Entity::btrees};

int putArray(SnapshotStream* s, const Array<Cv_Base>& list) {
  if (!s->putInt32(list.nbElem())) return 0;
  for (int i = 0; i < list.nbElem(); i++) {
    if (!list.get(i)->snapshot(s)) return 0;
  }
  return 1;
}

// The objects of the array read their parts; the stored count must be the array's.
int getArray(SnapshotStream* s, Array<Cv_Base>& list) {
  int32_t count = 0;
  if (!s->getInt32(&count) || count != list.nbElem()) return 0;
  for (int i = 0; i < count; i++) {
    if (!list.get(i)->restore(s)) return 0;
  }
  return 1;
}

// One behaviour array of the entity: the models through their manager (their states with
// them), the others object by object.
int putPart(SnapshotStream* s, Cv_Entity* e, Array<Cv_Base> Cv_Entity::*array) {
  if (array == &Cv_Entity::models) return Cv_ModelMgr(e->models).snapshot(s);
  return putArray(s, e->*array);
}

int getPart(SnapshotStream* s, Cv_Entity* e, Array<Cv_Base> Cv_Entity::*array) {
  if (array == &Cv_Entity::models) return Cv_ModelMgr(e->models).restore(s);
  return getArray(s, e->*array);
}

int putIds(SnapshotStream* s, const Array<Cv_Base>& list) {
  if (!s->putInt32(list.nbElem())) return 0;
  for (int i = 0; i < list.nbElem(); i++) {
    if (!s->putInt32(list.get(i)->id)) return 0;
  }
  return 1;
}

// A count and that many ids (zeros left out). A count beyond what a record can hold fails.
int getIds(SnapshotStream* s, std::vector<int32_t>* ids) {
  int32_t count = 0;
  if (!s->getInt32(&count) || count < 0 || count > 1000000) return 0;
  ids->clear();
  for (int i = 0; i < count; i++) {
    int32_t v = 0;
    if (!s->getInt32(&v)) return 0;
    if (v != 0) ids->push_back(v);
  }
  return 1;
}

int writePos(SnapshotStream* s, const WCoord& p) {
  const int32_t zoneWord = (static_cast<int32_t>(static_cast<uint16_t>(p.letter)) << 16) |
                           static_cast<uint16_t>(p.zone);
  return s->putDouble(p.x) && s->putDouble(p.y) && s->putDouble(p.z) && s->putInt32(zoneWord) &&
         s->putInt32(p.ctype);
}

int readPos(SnapshotStream* s, WCoord* p) {
  double x, y, z;
  int32_t zoneWord, ctype;
  if (!s->getDouble(&x) || !s->getDouble(&y) || !s->getDouble(&z) || !s->getInt32(&zoneWord) ||
      !s->getInt32(&ctype)) {
    return 0;
  }
  p->set(x, y, z);
  p->zone = static_cast<int16_t>(zoneWord & 0xffff);
  p->letter = static_cast<int16_t>((zoneWord >> 16) & 0xffff);
  p->ctype = ctype;
  return 1;
}

// The entity's own state of the record (everything but the behaviour objects' parts).
struct OwnState {
  Chrono* chrono = nullptr;
  WCoord pos;
  int16_t copied = 0;
  RestoredIds ids;
  double spare = 0;
  EntityExport localExport{};
  int16_t hasExport = 0;
  EntityExport exportRecord{};
  double lastTime = 0;
  int32_t lastSecond = 0;
  int16_t ended = 0;
};

Cv_Entity* entityWithId(Cv_Scenario* scen, int32_t id) {
  return scen ? scen->findEntity(static_cast<int>(id)) : nullptr;
}

Cv_Base* pointWithId(Cv_Entity* e, int32_t id) {
  for (int i = 0; i < e->points.nbElem(); i++) {
    if (e->points.get(i)->id == id) return e->points.get(i);
  }
  return nullptr;
}

}  // namespace

int Cv_Entity::snapshot(SnapshotStream* s) {
  if (!s) return 0;
  int ok = 1;
  for (auto array : kBehaviourArrays) ok = ok && putPart(s, this, array);
  // The fact database writes nothing.
  ok = ok && chrono.snapshot(s) && writePos(s, pos) && s->putInt16(static_cast<int16_t>(copied));
  ok = ok && s->putInt32(members.nbElem());
  for (int i = 0; ok && i < members.nbElem(); i++) ok = s->putInt32(members.get(i)->id);
  ok = ok && s->putInt32(master ? master->id : 0) && s->putDouble(spare) &&
       s->putBytes(&localExport, sizeof localExport);
  ok = ok && s->putInt16(exportRec ? 1 : 0);
  if (ok && exportRec) ok = s->putBytes(exportRec, sizeof *exportRec);
  for (Array<Cv_Base>* list : {&eventWait, &factWait, &conditionWait, &cycleWait}) {
    ok = ok && putIds(s, *list);
  }
  ok = ok && s->putInt32(timeWait.nbElem());
  for (int i = 0; ok && i < timeWait.nbElem(); i++) ok = timeWait.get(i)->snapshot(s);
  ok = ok && putArray(s, behaviors) && s->putDouble(lastTime) && s->putInt32(lastSecond) &&
       s->putInt16(ended);
  if (ok) init(SNAPSHOT, nullptr);
  return ok;
}

int Cv_Entity::restore(SnapshotStream* s) {
  if (!s || !s->file()) return 0;
  // The entity's present record, to put the behaviour objects back when the read fails.
  FILE* saved = std::tmpfile();
  SnapshotStream backup(saved);
  const long start = std::ftell(s->file());
  bool ok = saved && snapshotParts(&backup);
  std::rewind(saved);

  OwnState st;
  Chrono marks;
  st.chrono = &marks;
  for (auto array : kBehaviourArrays) ok = ok && getPart(s, this, array);
  ok = ok && marks.restore(s) && readPos(s, &st.pos) && s->getInt16(&st.copied) &&
       getIds(s, &st.ids.members) && s->getInt32(&st.ids.master) && s->getDouble(&st.spare) &&
       s->getBytes(&st.localExport, sizeof st.localExport) && s->getInt16(&st.hasExport);
  if (ok && st.hasExport) ok = s->getBytes(&st.exportRecord, sizeof st.exportRecord);
  for (std::vector<int32_t>* ids : {&st.ids.eventWait, &st.ids.factWait, &st.ids.conditionWait,
                                    &st.ids.cycleWait}) {
    ok = ok && getIds(s, ids);
  }
  int32_t timed = 0;
  ok = ok && s->getInt32(&timed) && timed >= 0 && timed <= 1000000;
  for (int i = 0; ok && i < timed; i++) {
    Cv_Timer dropped;
    ok = dropped.restore(s);
  }
  ok = ok && getArray(s, behaviors) && s->getDouble(&st.lastTime) &&
       s->getInt32(&st.lastSecond) && s->getInt16(&st.ended);
  if (!ok) {
    if (logFile) {
      std::fprintf(logFile, "Entity %s: snapshot record cut short or malformed (at byte %ld); "
                            "the entity is left as it was\n", getName(), start);
      std::fflush(logFile);
    }
    if (saved) {
      for (auto array : kBehaviourArrays) getPart(&backup, this, array);
    }
    if (saved) std::fclose(saved);
    return 0;
  }
  if (saved) std::fclose(saved);
  // Everything read: the record becomes the entity's state.
  chrono.clean();
  while (marks.nbElem() > 0) chrono.addElem(marks.take(0));
  pos = st.pos;
  copied = st.copied;
  members.clear();
  master = nullptr;
  spare = st.spare;
  localExport = st.localExport;
  if (st.hasExport && exportRec) *exportRec = st.exportRecord;
  for (Array<Cv_Base>* list : {&eventWait, &factWait, &conditionWait, &cycleWait}) list->clear();
  timeWait.clear();
  lastTime = st.lastTime;
  lastSecond = st.lastSecond;
  ended = st.ended;
  delete restoredIds;
  restoredIds = new RestoredIds(st.ids);
  init(RESTORE, nullptr);
  return 1;
}

int Cv_Entity::snapshotParts(SnapshotStream* s) {
  int ok = 1;
  for (auto array : kBehaviourArrays) ok = ok && putPart(s, this, array);
  return ok;
}

int Cv_Entity::rebuild() {
  for (auto array : kBehaviourArrays) {
    if (array == &Cv_Entity::models) continue;
    Array<Cv_Base>& list = this->*array;
    for (int i = 0; i < list.nbElem(); i++) list.get(i)->rebuild();
  }
  Cv_ModelMgr restored(models);
  restored.rebuildAll();
  restored.relinkAll();
  for (int i = 0; i < behaviors.nbElem(); i++) behaviors.get(i)->rebuild();
  if (restoredIds) {
    for (int32_t id : restoredIds->members) {
      if (Cv_Entity* m = entityWithId(scenario, id)) members.addElem(m, UNIQ);
    }
    master = restoredIds->master ? entityWithId(scenario, restoredIds->master) : nullptr;
    const std::pair<std::vector<int32_t>*, Array<Cv_Base>*> lists[] = {
        {&restoredIds->eventWait, &eventWait},
        {&restoredIds->factWait, &factWait},
        {&restoredIds->conditionWait, &conditionWait},
        {&restoredIds->cycleWait, &cycleWait}};
    for (const auto& l : lists) {
      for (int32_t id : *l.first) {
        // An id that names no point of the entity leaves no entry.
        if (Cv_Base* p = pointWithId(this, id)) l.second->addElem(p, UNIQ);
      }
    }
    delete restoredIds;
    restoredIds = nullptr;
  }
  init(REBUILD, nullptr);
  return 1;
}

// ---- recording ------------------------------------------------------------------------------------

int Cv_Entity::recordTo(FILE* file) {
  if (!file) return 0;
  const EntityExport& rec = exportRec ? *exportRec : localExport;
  if (std::fwrite(&rec, sizeof rec, 1, file) != 1) return 0;
  Cv_ModelMgr(models).writeState(file);
  return 1;
}

int Cv_Entity::replayFrom(FILE* file) {
  if (!file) return 0;
  EntityExport rec;
  if (std::fread(&rec, sizeof rec, 1, file) != 1) return 0;
  *(exportRec ? exportRec : &localExport) = rec;
  pos.x = rec.x;
  pos.y = rec.y;
  pos.z = rec.z;
  Cv_ModelMgr(models).readState(file);
  return 1;
}
