// Behaviour attachment instances of an entity.
#include "engine/models/behavior.h"

#include <cstdint>
#include <cstring>

#include "behaviour/attachment.h"
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/model_member.h"
#include "engine/models/model_runtime.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"

// Runs one behaviour attachment through its life and offers searches and bulk operations over an
// entity's list of them. Activation passes down to the bound target or, for a group, to the
// members; deactivation follows the same path, then re-arms the entry point and follows the exit.
// Saving takes three steps whose order matters: snapshot() writes member ids, restore() parks
// those ids in the member list as if they were pointers, and rebuild() swaps them for real
// instances found in the entity's list.
Cv_Behavior::Cv_Behavior(int kind, int instanceId) : Cv_Base(instanceId, kind) {}

BaseItem* Cv_Behavior::getDb() { return db; }

const char* Cv_Behavior::designName() { return db && db->name ? db->name : ""; }

int Cv_Behavior::isOff() { return db && db->isOff(); }

void Cv_Behavior::markStarted() {
  disabled = 0;
  running = 1;
  traceIt(1);
}

int Cv_Behavior::activate(Event* ev, Cv_Base* caller) {
  // A switched-off attachment returns 0 before any state changes, so its target, events and
  // attached element stay untouched.
  if (isOff()) return 0;
  disabled = 0;
  running = 1;
  traceIt(1);
  setEvent(ev);
  if (attached) attached->activate(ev, this);
  if (onActivate) raiseDefined(onActivate, T_None, nullptr);
  if (members.nbElem() == 0) {
    if (target) target->activate(ev, this);
    return 1;
  }
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Base* m = members.get(i);
    // Model members and nested groups are activated directly and receive the original caller. Any
    // other member is started through its entry point with this instance as caller, and is passed
    // over when it has none.
    if (m->type == TT_EntModl || static_cast<Cv_Behavior*>(m)->isGroup()) {
      m->activate(ev, caller);
    } else if (Cv_Base* entry = static_cast<Cv_Behavior*>(m)->entryLink) {
      entry->activate(ev, this);
    }
  }
  return 1;
}

int Cv_Behavior::deactivate(int reason) {
  // The flag is tested and set before anything is passed on, so a second or nested call returns at
  // once and the exit is not followed twice.
  if (disabled) return reason;
  disabled = 1;
  running = 0;
  if (members.nbElem() == 0) {
    if (target) target->deactivate(reason);
  } else {
    for (int i = 0; i < members.nbElem(); i++) members.get(i)->deactivate(reason);
  }
  // QUIT is the one reason that leaves the entry point unarmed; after any other, the behaviour can
  // be entered again.
  if (entryLink && reason != QUIT) entryLink->activate(event, this);
  if (attached && entity) entity->unwait(attached);   // every wait list, its time waits too
  // ABORT skips the whole exit, including its event or fact.
  if (reason != ABORT && hasExit) {
    if (onExit) raiseDefined(onExit, T_None, nullptr);
    if (exitTarget) {
      if (exitTarget->type == 2) {
        exitTarget->activate(event, this);
      } else {
        // An exit target that is not of type 2 is not activated here: it is enabled and put in the
        // entity's condition wait list.
        exitTarget->disabled = 0;
        if (entity) entity->conditionWait.addElem(exitTarget, UNIQ);
      }
    } else if (exitEndMode == 2) {
      // Only the returned reason changes: the target or members were already deactivated with the
      // reason passed in, and the caller learns from QUIT that the flow ends.
      reason = QUIT;
    }
  }
  traceIt(-1);
  // The event is cleared last because the entry point and the exit target above are activated with
  // it.
  clearEvent();
  return reason;
}

void Cv_Behavior::traceIt(int level) {
  if (!entity || !cv_rtc || !cv_rtc->canMonitor()) return;
  // Only the entity in focus is traced, and only while the focus is on behaviours.
  if (cv_rtc->focusEntity != entity || cv_rtc->focusKind != TT_Behavior) return;
  if (!traceLevelDue(this, level)) return;
  const int second = getCurrentSecond();
  rtMonitor.push(static_cast<float>(second), db ? db->type : type, entity->defaultTarget(),
                 scenario ? scenario->getName() : "", entity->getName(), designName(), "",
                 designName(), level, "");
}

int Cv_Behavior::snapshot(SnapshotStream* stream) {
  if (!stream) return 0;
  int ok = stream->putInt32(copiedId) && stream->putInt32(running) &&
           stream->putInt32(members.nbElem());
  for (int i = 0; ok && i < members.nbElem(); i++) ok = stream->putInt32(members.get(i)->id);
  return ok ? 1 : 0;
}

int Cv_Behavior::restore(SnapshotStream* stream) {
  if (!stream) return 0;
  int32_t n = 0;
  if (!stream->getInt32(&copiedId) || !stream->getInt32(&running) || !stream->getInt32(&n)) return 0;
  // A count outside 0 to 100000 is refused before the current members are cleared or the loop
  // trusts it.
  if (n < 0 || n > 100000) return 0;
  members.clear();
  for (int i = 0; i < n; i++) {
    int32_t memberId = 0;
    if (!stream->getInt32(&memberId)) return 0;
    // The stored value is an id, not an address: no member may be dereferenced until rebuild() has
    // run. Zero ids are dropped.
    if (memberId != 0) members.addElem(reinterpret_cast<Cv_Base*>(static_cast<intptr_t>(memberId)));
  }
  return 1;
}

int Cv_Behavior::rebuild() {
  if (!entity) {
    members.clear();
    return 1;
  }
  // Expects ids as left by restore(), not real instances. The index advances only on a match,
  // because a removal moves the next id into the same slot: with ids 4, 9, 7 and 9 unknown, slot 1
  // is removed and then read again as 7.
  for (int i = 0; i < members.nbElem();) {
    const int wanted = static_cast<int>(reinterpret_cast<intptr_t>(members.get(i)));
    Cv_Behavior* found = BehaviorList::findById(entity->behaviors, wanted);
    if (found) {
      members.items[i] = found;
      i++;
    } else {
      members.delElem(i, MKEEP);
    }
  }
  return 1;
}

// ---- the entity's list -----------------------------------------------------------------------

namespace BehaviorList {

namespace {
// The cast is unchecked, so the list must hold nothing but Cv_Behavior instances.
Cv_Behavior* at(Array<Cv_Base>& list, int i) { return static_cast<Cv_Behavior*>(list.get(i)); }
}  // namespace

int deactivateAll(Array<Cv_Base>& list, int reason) {
  for (int i = 0; i < list.nbElem(); i++) list.get(i)->deactivate(reason);
  return reason;
}

void dumpAll(Array<Cv_Base>& list, FILE* file) {
  for (int i = 0; i < list.nbElem(); i++) list.get(i)->dump(file);
}

void relinkAll(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++) list.get(i)->relink();
}

void refreshTraces(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Behavior* b = at(list, i);
    if (!b->isGroup()) b->traceIt(b->running ? b->traceLevel : -1);
  }
}

Cv_Behavior* find(Array<Cv_Base>& list, int kind, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Behavior* b = at(list, i);
    if (b->db && b->db->type == kind && std::strcmp(b->designName(), name) == 0) return b;
  }
  return nullptr;
}

Cv_Behavior* findByKindId(Array<Cv_Base>& list, int kind, int wanted) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Behavior* b = at(list, i);
    if (b->db && b->db->type == kind && b->db->id == wanted) return b;
  }
  return nullptr;
}

Cv_Behavior* findById(Array<Cv_Base>& list, int wanted) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Behavior* b = at(list, i);
    if (b->db && b->db->id == wanted) return b;
  }
  return nullptr;
}

Cv_Behavior* findByName(Array<Cv_Base>& list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.nbElem(); i++)
    if (std::strcmp(at(list, i)->designName(), name) == 0) return at(list, i);
  return nullptr;
}

void rebuildGroups(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++)
    if (at(list, i)->members.nbElem() > 0) at(list, i)->rebuild();
}

namespace {

// Applies the flag down through nested groups to every leaf. For a group the result is that of its
// last member, so it can be null even when an earlier member has an attached element.
Cv_Base* holdOrRelease(Cv_Behavior* b, int flag) {
  if (!b) return nullptr;
  if (b->members.nbElem() > 0) {
    Cv_Base* last = nullptr;
    for (int i = 0; i < b->members.nbElem(); i++)
      last = holdOrRelease(static_cast<Cv_Behavior*>(b->members.get(i)), flag);
    return last;
  }
  if (Cv_Base* t = b->target) {
    switch (t->type) {
      case TT_Component:
      case TT_Simulink:
      case TT_GlStudio:
        static_cast<Cv_Component*>(t)->hold = flag;
        break;
      case TT_Logic:
      case TT_Knowledge:
        // Their executors hold them by their own hold flags, through the freeze hook.
        if (behaviourHooks.freeze) behaviourHooks.freeze(t, t->type, flag);
        break;
      default:
        break;
    }
  }
  if (!b->attached) return nullptr;
  b->attached->disabled = flag;
  return b->attached;
}

}  // namespace

Cv_Base* hold(Cv_Behavior* instance) { return holdOrRelease(instance, 1); }
Cv_Base* release(Cv_Behavior* instance) { return holdOrRelease(instance, 0); }

}  // namespace BehaviorList
