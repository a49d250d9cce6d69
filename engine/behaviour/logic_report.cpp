// A logic's reports to the GUI (update reports, user data from the GUI), its snapshot, restore
// and rebuild.
#include <cstdio>
#include <cstring>

#include "behaviour/logic.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_report.h"
#include "engine/models/model_member.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"

// ---- reports shared by logics and knowledge ---------------------------------------------------

void BehaviourReport::open(Cv_Base* owner, BaseItem* attachment, const char* className) {
  // An owner without an entity, or with an entity that gives no name, still gets its entity
  // record, with an empty name.
  const char* ent = owner->entity ? owner->entity->getName() : "";
  MemberReport::push(TT_Entity, "", "", ent ? ent : "");
  if (attachment) {
    MemberReport::push(attachment->type, "", "", attachment->name ? attachment->name : "");
  } else {
    // Sent even without an attachment, so that the opening is three records in both cases.
    MemberReport::push(TT_Behavior, "", "", "");
  }
  MemberReport::push(82, "", "", className ? className : "");
}

void BehaviourReport::one(Cv_Base* owner, BaseItem* attachment, const char* className,
                          const char* name, const char* value) {
  open(owner, attachment, className);
  MemberReport::variable(name, value);
  MemberReport::close();
  // Raised after the end record, once for the whole report.
  simInterface.addReport();
}

int BehaviourReport::readInterface(BaseItem* design, const char* who,
                                   void (*apply)(void* self, UsrInterface* set), void* self) {
  UsrInterface* set = readUserDataMessage(design, who);
  if (!set) return 0;
  // The set lives only for the length of this call, so apply must copy what it wants to keep. The
  // answer is 1 whatever apply did with it.
  apply(self, set);
  delete set;
  return 1;
}

// ---- element snapshots --------------------------------------------------------------------------

int Cv_LogicElement::snapshot(SnapshotStream* stream) {
  if (!Cv_Base::snapshot(stream)) return 0;
  int ok = 1;
  // The parts written after the base record depend on the kind, and restore reads them back
  // through a matching switch: a part added or moved here needs the same change there.
  switch (type) {
    case TT_Task:
    case TT_Link:
    case TT_Delay:
      ok = timer.snapshot(stream) && rate.snapshot(stream) && chrono.snapshot(stream);
      break;
    case TT_EPoint:
    case TT_XPoint: ok = timer.snapshot(stream) && rate.snapshot(stream); break;
    case TT_State: ok = chrono.snapshot(stream) && stream->putInt32(outLinks); break;
    case TT_Watcher:
      ok = rate.snapshot(stream) && stream->putString(static_cast<Cv_Watcher*>(this)->display);
      break;
    default: break;
  }
  if (ok && (type == TT_Task || type == TT_Watcher)) init(SNAPSHOT, nullptr);
  return ok;
}

int Cv_LogicElement::restore(SnapshotStream* stream) {
  // Taken before the base restore, which puts the id from the stream into the element.
  const int ownId = id;
  if (!Cv_Base::restore(stream)) return 0;
  if (id != ownId) {   // the record of another element
    id = ownId;
    return 0;
  }
  int ok = 1;
  switch (type) {
    case TT_Task:
    case TT_Link:
    case TT_Delay:
      ok = timer.restore(stream) && rate.restore(stream) && chrono.restore(stream);
      break;
    case TT_EPoint:
    case TT_XPoint: ok = timer.restore(stream) && rate.restore(stream); break;
    case TT_State: ok = chrono.restore(stream) && stream->getInt32(&outLinks); break;
    case TT_Watcher: {
      auto* w = static_cast<Cv_Watcher*>(this);
      ok = rate.restore(stream) && stream->getString(w->display, sizeof w->display);
      break;
    }
    default: break;
  }
  if (ok && (type == TT_Task || type == TT_Watcher)) init(RESTORE, nullptr);
  return ok;
}

// ---- logic snapshot -------------------------------------------------------------------------------

namespace {

// The element lists in snapshot order.
Array<Cv_Base>* const* elementLists(Cv_Logic* lg, int* count) {
  // The array outlives the call, but the next call on the same thread fills it again for its own
  // logic. Its order is the order in the stream, and readState matches lists by position only.
  static thread_local Array<Cv_Base>* lists[11];
  Array<Cv_Base>* all[11] = {&lg->tasks,   &lg->states,    &lg->actions, &lg->points,
                             &lg->links,   &lg->groups,    &lg->choices, &lg->splitters,
                             &lg->delays,  &lg->watchers,  &lg->synchros};
  std::memcpy(lists, all, sizeof all);
  *count = 11;
  return lists;
}

int putIds(SnapshotStream* s, Array<Cv_Base>& list) {
  // Ids are written in place of pointers; resolveWaits turns them back into elements after a
  // restore.
  int ok = s->putInt32(list.nbElem());
  for (int i = 0; ok && i < list.nbElem(); i++) ok = s->putInt32(list.get(i)->id);
  return ok;
}

void refuse(Cv_Logic* lg, const char* why) {
  if (!logFile) return;
  std::fprintf(logFile, "Logic <%s>: snapshot refused (%s)\n", lg->name(), why);
  std::fflush(logFile);
}

}  // namespace

int Cv_Logic::writeState(SnapshotStream* s) {
  // Kind and id come first so that readState can refuse a foreign stream before it has changed
  // anything. The rest must keep the order readState reads in; the first failed write skips all
  // later ones.
  int ok = s->putInt32(TT_Logic) && s->putInt32(id);
  int n = 0;
  Array<Cv_Base>* const* lists = elementLists(this, &n);
  for (int k = 0; ok && k < n; k++) {
    ok = s->putInt32(lists[k]->nbElem());
    for (int i = 0; ok && i < lists[k]->nbElem(); i++) ok = lists[k]->get(i)->snapshot(s);
  }
  ok = ok && Cv_Base::snapshot(s) && chrono.snapshot(s);
  for (Array<Cv_Base>* l : {&eventWait, &factWait, &conditionWait, &cycleWait, &immediateWait}) {
    ok = ok && putIds(s, *l);
  }
  ok = ok && s->putInt32(timeWait.nbElem());
  for (int i = 0; ok && i < timeWait.nbElem(); i++) {
    Cv_Timer* t = timeWait.get(i);
    ok = s->putInt32(t->word) && s->putFloat(t->wakeTime) && s->putInt32(t->owner ? t->owner->id : -1);
  }
  ok = ok && putIds(s, tracedList);
  ok = ok && s->putInt32(lastSecond) && s->putInt32(done) && s->putInt32(traceCountdown) &&
       s->putInt32(hold);
  return ok;
}

int Cv_Logic::snapshot(SnapshotStream* stream) {
  if (!stream || !writeState(stream)) return 0;
  init(SNAPSHOT, nullptr);
  return 1;
}

// Changes the logic as it reads, so a caller that may meet a bad stream needs a copy to go back
// to. A mismatch sets why; a short stream leaves it alone. The waits are only collected in
// pendingWaits, and resolveWaits must follow to enter them in the lists.
int Cv_Logic::readState(SnapshotStream* s, const char** why) {
  int32_t kind = 0, storedId = 0;
  if (!s->getInt32(&kind) || !s->getInt32(&storedId)) return 0;
  if (kind != TT_Logic || storedId != id) {
    *why = kind != TT_Logic ? "not a logic" : "another logic";
    return 0;
  }
  int n = 0;
  Array<Cv_Base>* const* lists = elementLists(this, &n);
  for (int k = 0; k < n; k++) {
    int32_t count = 0;
    if (!s->getInt32(&count)) return 0;
    // Elements are paired by position, so the counts must agree: a logic of 3 tasks refuses a
    // stream that says 4.
    if (count != lists[k]->nbElem()) {
      *why = "other elements";
      return 0;
    }
    for (int i = 0; i < count; i++) {
      if (!lists[k]->get(i)->restore(s)) return 0;
    }
  }
  if (!Cv_Base::restore(s) || !chrono.restore(s)) return 0;
  emptyWaitLists();
  // Drops what an earlier read, perhaps one refused part way, had collected.
  pendingWaits.clear();
  for (WaitList* l : {&eventWait, &factWait, &conditionWait, &cycleWait, &immediateWait}) {
    int32_t count = 0;
    if (!s->getInt32(&count) || count < 0) return 0;
    for (int i = 0; i < count; i++) {
      int32_t elementId = 0;
      if (!s->getInt32(&elementId)) return 0;
      pendingWaits.push_back({l, elementId, 0, 0.0f});
    }
  }
  int32_t count = 0;
  if (!s->getInt32(&count) || count < 0) return 0;
  for (int i = 0; i < count; i++) {
    // A null list marks a time wait, the one kind for which word and time count.
    PendingWait w{nullptr, 0, 0, 0.0f};
    if (!s->getInt32(&w.word) || !s->getFloat(&w.time) || !s->getInt32(&w.id)) return 0;
    pendingWaits.push_back(w);
  }
  if (!s->getInt32(&count) || count < 0) return 0;
  for (int i = 0; i < count; i++) {
    int32_t elementId = 0;
    if (!s->getInt32(&elementId)) return 0;
    pendingWaits.push_back({&tracedList, elementId, 0, 0.0f});
  }
  return s->getInt32(&lastSecond) && s->getInt32(&done) && s->getInt32(&traceCountdown) &&
         s->getInt32(&hold);
}

int Cv_Logic::restore(SnapshotStream* stream) {
  if (!stream) return 0;
  // What the logic holds now, to go back to when the stream is refused part way.
  FILE* keep = std::tmpfile();
  SnapshotStream backup(keep);
  // Without a temporary file nothing is saved, and the restore goes on with no state to return to.
  const int saved = keep && writeState(&backup);
  const char* why = nullptr;
  if (readState(stream, &why)) {
    if (keep) std::fclose(keep);
    // The waits are still pending when the hook runs here; rebuild enters them.
    init(RESTORE, nullptr);
    return 1;
  }
  refuse(this, why ? why : "cut short or damaged");
  if (saved) {
    // C asks for a repositioning between writing and reading the same file, and the reading has to
    // begin at the first record.
    std::rewind(keep);
    backup.setFile(keep);
    readState(&backup, &why);
    // Entered at once, not left for rebuild, because the logic goes back to the state it had.
    resolveWaits();
  }
  if (keep) std::fclose(keep);
  return 0;
}

int Cv_Logic::rebuild() {
  // Comes before the hook, so that the REBUILD phase finds the wait lists filled.
  resolveWaits();
  init(REBUILD, nullptr);
  return 1;
}

void Cv_Logic::resolveWaits() {
  for (const PendingWait& w : pendingWaits) {
    Cv_Base* e = findAny(w.id);
    // An id that finds no element, such as the -1 written for a timer without an owner, may be
    // dropped without harm to the other waits.
    if (!e) continue;
    if (w.list) {
      WaitLists::enter(*w.list, e, false);
      continue;
    }
    auto* le = static_cast<Cv_LogicElement*>(e);
    le->timer.word = w.word;
    le->timer.wakeTime = w.time;
    // A timer already in the list gets its new word and time but no second entry.
    if (!timeWait.hasElem(&le->timer)) timeWait.addElem(&le->timer);
  }
  pendingWaits.clear();
}
