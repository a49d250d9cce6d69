// Groups of a runtime logic and their re-entrant instances.
#include "engine/behaviour/logic_group.h"

#include <cstring>
#include <map>

#include "behaviour/group.h"
#include "core/id_counter.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"

namespace {


// An unchecked cast: it holds only if the object really is a Cv_LogicElement.
Cv_LogicElement* asElement(Cv_Base* e) { return static_cast<Cv_LogicElement*>(e); }

// A fresh element id (the id counter's next, or a counter of the logic's own below zero
// when the counter gives none).
int freshId() {
  // Static, so all callers share one sequence: -1000, then -1001 and so on, which cannot meet the
  // positive ids taken from nextId().
  static int own = -1000;
  const int id = nextId();
  return id > 0 ? id : own--;
}

// A copy of a logic element of the same kind, made by the logic's factory with the generated
// identifier of the original; the design and what the build read from it are shared.
Cv_LogicElement* copyElement(Cv_Logic* lg, Cv_LogicElement* orig) {
  Cv_LogicElement* e = nullptr;
  // A nested group is copied through its own duplicate(), which copies its members in turn. Points
  // fall to the default and give null; copyTo() makes them separately because they need their
  // owner's new id.
  switch (orig->type) {
    case TT_Task: e = lg->createTask(orig->id); break;
    case TT_State: e = lg->createState(orig->id); break;
    case TT_Link: e = lg->createLink(orig->id); break;
    case TT_Watcher: e = lg->createWatcher(orig->id); break;
    case TT_Group: e = static_cast<Cv_Group*>(orig)->duplicate(); break;
    case TT_Action: e = lg->createAction(orig->id); break;
    case TT_Delay: e = lg->createDelay(orig->id); break;
    case TT_Choice: e = lg->createChoice(orig->id); break;
    case TT_Splitter: e = lg->createSplitter(orig->id); break;
    case TT_Synchro: e = lg->createSynchro(orig->id); break;
    default: return nullptr;
  }
  if (!e) return nullptr;
  e->db = orig->db;
  e->trig = orig->trig;
  e->rateDef = orig->rateDef;
  e->exitDef = orig->exitDef;
  // These fields belong to single kinds. The branch structs are copied whole, so their `next`
  // still points at the original's targets until copyTo() rewires them.
  switch (orig->type) {
    case TT_Choice: {
      auto* c = static_cast<Cv_Choice*>(e);
      c->yesExit = static_cast<Cv_Choice*>(orig)->yesExit;
      c->noExit = static_cast<Cv_Choice*>(orig)->noExit;
      break;
    }
    case TT_Splitter: {
      auto* s = static_cast<Cv_Splitter*>(e);
      auto* o = static_cast<Cv_Splitter*>(orig);
      s->firstExit = o->firstExit;
      s->secondExit = o->secondExit;
      s->startDelay = o->startDelay;
      break;
    }
    case TT_Synchro: {
      auto* s = static_cast<Cv_Synchro*>(e);
      auto* o = static_cast<Cv_Synchro*>(orig);
      s->fireDelay = o->fireDelay;
      s->onArrival = o->onArrival;
      s->attachedDesign = o->attachedDesign;
      break;
    }
    default: break;
  }
  return e;
}

}  // namespace

Cv_Group::Cv_Group(int newId) : Cv_LogicElement(newId, TT_Group), facts(this) {
  instances.mode = MDELETE;
}

// The other constructor runs first, so type, facts and the deleting mode of `instances` are set
// before copying. The id -1 lasts only until copyTo() assigns a fresh one.
Cv_Group::Cv_Group(Cv_Group* source) : Cv_Group(-1) {
  if (source) source->copyTo(this);
}

Cv_Group::~Cv_Group() {
  // The logic's lists own the members, so they are dropped without deleting; the instances belong
  // to this group and are deleted.
  members.clean(MKEEP);
  instances.clean(MDELETE);
  facts.clear();
}

// A missing design, or one that is not a GroupRep, counts as not re-entrant.
int Cv_Group::isReentrant() const {
  auto* g = dynamic_cast<GroupRep*>(db);
  return g && g->reentrant ? 1 : 0;
}

int Cv_Group::tic() {
  facts.expire(getCurrentSecond());
  return AGAIN;
}

void Cv_Group::relink() {
  entryPoint = nullptr;
  if (logic) {
    // An entry point belongs to this group when it carries the group's id and kind; if several
    // match, the last one found is kept.
    for (int i = 0; i < logic->points.nbElem(); i++) {
      auto* p = static_cast<Cv_Point*>(logic->points.get(i));
      if (p->isEntry() && p->pid == id && p->ptype == TT_Group) entryPoint = p;
    }
  }
  BaseObj* t = exitDef.target;
  successor = t && logic ? logic->findElement(t->type, t->id) : nullptr;
}

// Turns the design's member list into runtime members. Each is looked up by kind and id, and
// points whose owner is that member are adopted with it. Adopting also sets `parent`, through
// which a member's exit with end mode 2 ends this group. UNIQ keeps repeated calls from listing a
// member twice.
void Cv_Group::collectMembers() {
  auto* design = dynamic_cast<GroupRep*>(db);
  if (!design || !logic) return;
  auto adopt = [this](Cv_Base* e) {
    if (!e || e == this) return;
    members.addElem(e, UNIQ);
    e->parent = this;
  };
  for (int i = 0; i < design->members.nbElem(); i++) {
    Base* m = design->members.get(i);
    if (!m) continue;
    adopt(logic->findElement(m->type, m->id));
    for (int k = 0; k < logic->points.nbElem(); k++) {
      auto* p = static_cast<Cv_Point*>(logic->points.get(k));
      if (p->pid == m->id && p->ptype == m->type) adopt(p);
    }
  }
}

void Cv_Group::restart() {
  // INIT runs once in the life of the object, on its first start.
  if (first) {
    init(INIT, event);
    first = 0;
  }
  // Also undoes an earlier disableGroup().
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->disabled = 0;
  chrono.restart(ChronoMarks::kReset);
  reset(event);
  facts.clear();
}

void Cv_Group::plainStart(Event* ev) {
  setEvent(ev);
  // Must come before any entry point is activated: it re-enables the members and empties the
  // chrono and the group's facts, which would disturb a group already under way.
  restart();
  if (logic) logic->runningGroups.addElem(this, UNIQ);
  traceIt(1);
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Base* m = members.get(i);
    if (m->type == TT_EPoint) m->activate(ev, this);
  }
  outgoing(true, ev);
  if (exitSuccessor) exitSuccessor->activate(ev, this);
  active = 1;
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  // An entry point that has only just begun to wait may be waiting for the very event that started
  // the group. The event is offered to it here, as it would otherwise wait for the next one of
  // that name.
  if (!ev || !ev->name[0] || !logic) return;
  for (int i = 0; i < members.nbElem(); i++) {
    auto* p = dynamic_cast<Cv_Point*>(members.get(i));
    if (!p || !p->isEntry() || !logic->eventWait.hasElem(p)) continue;
    if (WaitLists::waitsFor(p->trig.names, ev->name) &&
        p->accept(ev)) {
      rtcTimelineEvent(ev, logic);
      p->setEvent(ev);
      // Taken off the wait list before it triggers, so the same event cannot find it there again.
      logic->eventWait.delItem(p, MKEEP);
      if (p->trigger() == QUIT) logic->done = 1;
    }
  }
}

int Cv_Group::startInstance(Event* ev, Cv_Base* caller) {
  (void)caller;
  plainStart(ev);
  return 1;
}

// An idle group simply starts. A running re-entrant group is left alone and an instance is made
// for the new activation. Any other running group has its members stopped and starts over.
int Cv_Group::activate(Event* ev, Cv_Base* caller) {
  (void)caller;
  if (disabled || !db || !logic) return 0;
  if (!active) {
    plainStart(ev);
  } else if (isReentrant()) {
    Cv_Group* instance = duplicate();
    if (instance) {
      // Adding it here gives this group ownership. The instance is not started at this point;
      // startInstance() is there for the logic to do so.
      instances.addElem(instance);
      logic->addInstanceExit(instance, ev, caller);
    }
  } else {
    for (int i = 0; i < members.nbElem(); i++) {
      Cv_Base* m = members.get(i);
      // ABORT stops an inner group without raising its exit's definition, and terminate() never
      // follows the exit, so the restart triggers nothing outside.
      if (m->type == TT_Group) static_cast<Cv_Group*>(m)->terminate(ABORT);
      logic->unwait(m);
    }
    plainStart(ev);
  }
  for (int i = 0; i < members.nbElem(); i++) {
    if (members.get(i)->type == TT_Watcher) members.get(i)->activate(ev, this);
  }
  init(START, nullptr);
  return 1;
}

// Ends the group and follows its exit, in contrast to terminate(). The members are stopped first,
// so nothing inside is still waiting when the exit is taken.
int Cv_Group::deactivate(int reason) {
  handleRestartPoint(reason);
  outgoing(false, nullptr);
  if (exitSuccessor && logic) logic->unwait(exitSuccessor);
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Base* m = members.get(i);
    if (m->type == TT_Group) static_cast<Cv_Group*>(m)->terminate(reason);
    if (logic) logic->stopElement(m);
  }
  if (reason != ABORT) raiseDefined(&exitDef.raise, T_None, nullptr);
  int result = DONE;
  // Only DONE leads to the successor, and LEFT takes neither branch. With end mode 2 and no
  // successor, a group inside another ends its parent with DONE, while a top-level group sets
  // logic->done and returns QUIT.
  if (reason == DONE && successor) {
    traceIt(1);
    successor->activate(event, this);
  } else if (reason != LEFT && (exitDef.endMode == 2 || reason == QUIT)) {
    if (parent) {
      parent->deactivate(DONE);
    } else if (logic) {
      logic->done = 1;
      result = QUIT;
    }
  }
  if (logic) logic->runningGroups.delItem(this, MKEEP);
  traceIt(-1);
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  active = 0;
  clearEvent();
  // Comes after the exit and the clearing of the event, because the members and the exit point are
  // gone afterwards.
  if (isInstance && logic) {
    // The copies go with the instance.
    for (int i = 0; i < members.nbElem(); i++) logic->removeElement(members.get(i));
    // removeElement() has already dealt with the copies, so the array only forgets its pointers.
    members.clean(MKEEP);
    if (exitPoint) logic->removeElement(exitPoint);
    exitPoint = nullptr;
  }
  // The closing calls of the user code come last, when the group is no longer active. terminate()
  // makes the first two but not EXIT.
  init(STOP, nullptr);
  init(CLEAN, nullptr);
  init(EXIT, nullptr);
  return result;
}

// Stops the group and, through the recursion, its inner groups without going anywhere: no
// successor is activated and no parent ended. Groups use it on their inner groups when they stop
// or restart.
void Cv_Group::terminate(int reason) {
  outgoing(false, nullptr);
  if (exitSuccessor && logic) logic->unwait(exitSuccessor);
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Base* m = members.get(i);
    if (m->type == TT_Group) static_cast<Cv_Group*>(m)->terminate(reason);
    if (logic) logic->unwait(m);
  }
  // terminate() is called on inner groups whether they run or not; the test on `active` keeps an
  // idle one from raising its exit's definition.
  if (active && reason != ABORT) raiseDefined(&exitDef.raise, T_None, nullptr);
  if (logic) logic->runningGroups.delItem(this, MKEEP);
  traceIt(-1);
  active = 0;
  chrono.mark(ChronoMarks::kDeactivate);
  init(STOP, nullptr);
  init(CLEAN, nullptr);
  clearEvent();
}

// Only lifts the members' disabled flag and lists the group as running; no member is activated.
void Cv_Group::enableGroup() {
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->disabled = 0;
  if (logic) logic->runningGroups.addElem(this, UNIQ);
  traceIt(1);
}

// Sets the flag that makes a member's activate() return 0. Members already waiting are not taken
// off their lists here, and `active` keeps its value.
void Cv_Group::disableGroup() {
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->disabled = 1;
  if (logic) logic->runningGroups.delItem(this, MKEEP);
  traceIt(-1);
}

void Cv_Group::raiseLocalEvent(const char* text, int tag, void* data) {
  if (!text || !logic) return;
  Event* e = new Event(text, tag, data, db);
  logic->dispatchEvent(e, 2, this);
  // Gives up the reference held here since the event was created; `e` must not be used after this.
  e->release();
}

void Cv_Group::dispatchEvent(Event* ev) {
  if (logic) logic->dispatchEvent(ev, 2, this);
}

void Cv_Group::dispatchFact(Fact* fact) {
  if (logic) logic->dispatchFact(fact, 2, this);
}

Cv_Base* Cv_Group::findMember(const char* memberName) { return findMember(ALL, memberName); }

// Looks at direct members only, not inside nested groups, and returns the first exact match in
// member order. A null name finds nothing.
Cv_Base* Cv_Group::findMember(int kind, const char* memberName) {
  for (int i = 0; memberName && i < members.nbElem(); i++) {
    auto* e = asElement(members.get(i));
    if ((kind == ALL || e->type == kind) && std::strcmp(e->name(), memberName) == 0) return e;
  }
  return nullptr;
}

// Works in passes that build on each other: elements are copied, then their points, then link ends
// are redirected, then the remaining connections. `copies` ties each original to its copy
// throughout.
void Cv_Group::copyTo(Cv_Group* tgt) {
  if (!tgt) return;
  tgt->logic = logic;
  tgt->entity = entity;
  tgt->scenario = scenario;
  tgt->parent = parent;
  tgt->db = db;
  tgt->trig = trig;
  tgt->rateDef = rateDef;
  tgt->exitDef = exitDef;
  tgt->outLinks = outLinks;
  tgt->isInstance = 1;
  tgt->id = freshId();
  if (!logic) return;
  // The member elements first, then their points; each original maps to its copy.
  std::map<Cv_Base*, Cv_Base*> copies;
  for (int i = 0; i < members.nbElem(); i++) {
    Cv_Base* m = members.get(i);
    if (m->type == TT_EPoint || m->type == TT_XPoint) continue;
    Cv_LogicElement* e = copyElement(logic, asElement(m));
    if (!e) continue;
    // The copy still bears the original's id, and since lookups go by kind and id, the two could
    // not be told apart without a new one.
    e->id = freshId();
    e->logic = logic;
    e->entity = entity;
    e->scenario = scenario;
    e->parent = tgt;
    tgt->members.addElem(e, UNIQ);
    logic->addElement(e);
    copies[m] = e;
  }
  for (int i = 0; i < members.nbElem(); i++) {
    auto* p = dynamic_cast<Cv_Point*>(members.get(i));
    if (!p) continue;
    // The point's owner is found by the old id and then translated. If element 12 was copied as
    // 40, a point with pid 12 gets a twin with pid 40. A point whose owner was not copied is left
    // out.
    Cv_Base* owner = logic->findElement(p->ptype, p->pid);
    auto found = copies.find(owner);
    if (found == copies.end()) continue;
    Cv_Point* q = logic->createPoint(p->type, p->id, p->ptype, found->second->id);
    if (!q) continue;
    q->id = freshId();
    q->db = p->db;
    q->trig = p->trig;
    q->rateDef = p->rateDef;
    q->exitDef = p->exitDef;
    q->exitMode = p->exitMode;
    q->ownerKind = 3;
    q->logic = logic;
    q->entity = entity;
    q->scenario = scenario;
    q->parent = tgt;
    q->parentElement = found->second;
    tgt->members.addElem(q, UNIQ);
    logic->addElement(q);
    copies[p] = q;
  }
  // Wired among themselves: what led to an original member leads to its copy.
  auto remap = [&copies](Cv_Base*& link) {
    // A target outside the group is not in the map and stays as it is, so an exit leading out of
    // the group still reaches the original element.
    auto it = copies.find(link);
    if (it != copies.end()) link = it->second;
  };
  // Links get a pass of their own so that both ends already point at the copies when relink() is
  // called on them in the next loop.
  for (auto& entry : copies) {
    auto* orig = asElement(entry.first);
    auto* e = asElement(entry.second);
    if (e->type == TT_Link) {
      static_cast<Cv_Link*>(e)->from = static_cast<Cv_Link*>(orig)->from;
      static_cast<Cv_Link*>(e)->to = static_cast<Cv_Link*>(orig)->to;
      remap(static_cast<Cv_Link*>(e)->from);
      remap(static_cast<Cv_Link*>(e)->to);
    }
  }
  for (auto& entry : copies) {
    auto* orig = entry.first;
    auto* e = asElement(entry.second);
    if (e->type == TT_EPoint || e->type == TT_XPoint) continue;
    // Must come before the assignments below: relink() resolves design targets by their original
    // ids and so finds the originals. The remapped pointers then replace what it found.
    e->relink();
    if (e->type != TT_Link) {
      e->successor = orig->successor;
      remap(e->successor);
    }
    e->exitSuccessor = orig->exitSuccessor;
    remap(e->exitSuccessor);
    e->outLinks = asElement(orig)->outLinks;
    switch (e->type) {
      case TT_Choice: {
        auto* c = static_cast<Cv_Choice*>(e);
        c->yes = c->yesExit.next = static_cast<Cv_Choice*>(orig)->yes;
        c->no = c->noExit.next = static_cast<Cv_Choice*>(orig)->no;
        remap(c->yes);
        remap(c->no);
        // Repeated after the remapping, since `next` was set above to the original's target.
        c->yesExit.next = c->yes;
        c->noExit.next = c->no;
        break;
      }
      case TT_Splitter: {
        auto* s = static_cast<Cv_Splitter*>(e);
        s->first = static_cast<Cv_Splitter*>(orig)->first;
        s->second = static_cast<Cv_Splitter*>(orig)->second;
        remap(s->first);
        remap(s->second);
        s->firstExit.next = s->first;
        s->secondExit.next = s->second;
        break;
      }
      case TT_Action: {
        auto* a = static_cast<Cv_Action*>(e);
        Cv_Base* d = static_cast<Cv_Action*>(orig)->delay;
        remap(d);
        a->delay = static_cast<Cv_Delay*>(d);
        // Skipped when the delay was not copied: the pointer is then still the original's delay,
        // whose owner must not change.
        if (a->delay && a->delay != static_cast<Cv_Action*>(orig)->delay) a->delay->ownerAction = a;
        break;
      }
      case TT_Group: static_cast<Cv_Group*>(e)->collectMembers(); break;
      default: break;
    }
  }
}

// The order of the fields (base, chrono, active, outLinks) is the stream format, and restore()
// must read them in the same order. A failed write returns 0 and the user code is not called.
int Cv_Group::snapshot(SnapshotStream* stream) {
  if (!Cv_Base::snapshot(stream) || !chrono.snapshot(stream) || !stream->putInt32(active) ||
      !stream->putInt32(outLinks))
    return 0;
  init(SNAPSHOT, nullptr);
  return 1;
}

// The user code runs only once all fields are back. A failure returns 0, but the fields read up to
// then keep their new values.
int Cv_Group::restore(SnapshotStream* stream) {
  if (!Cv_Base::restore(stream) || !chrono.restore(stream) || !stream->getInt32(&active) ||
      !stream->getInt32(&outLinks))
    return 0;
  init(RESTORE, nullptr);
  return 1;
}
