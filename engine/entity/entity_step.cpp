// The runtime entity's step, its wait lists, the dispatch of events and facts to its
// behaviours, the lookups of its behaviour objects and the GUI's behaviour commands.
// Serving walks a copy of a list taken before the walk and serves an object only while it is
// still listed, so that objects may leave or join the list being served; an object that joins
// waits for the next engine cycle.
#include <cstring>
#include <string>
#include <vector>

#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/entity/entity_hooks.h"
#include "engine/entity/entity_plan.h"
#include "engine/models/behavior.h"
#include "engine/kernel/rtc.h"

// Runs an entity's step, keeps its wait lists and routes events, facts and GUI commands to its
// behaviour objects. step() ticks the entity, serves time and fact waits when the second changes,
// and serves condition and cycle waits on each step that gets that far. A waiting point is taken
// off its list before trigger() runs it, so it must join again to be served again. Work that
// depends on the kind of behaviour goes through the function pointers in behaviourHooks and
// entityBuilders, which may be unset and are tested before each call. The ended flag set by
// trigger() makes an unfrozen step answer QUIT, and disabled closes the dispatch of events and
// facts.
BehaviourHooks behaviourHooks;

namespace {

bool isPoint(const Cv_Base* o) { return o->type == TT_EPoint || o->type == TT_XPoint; }
bool isAttachmentKind(int kind) {
  return kind == TT_EntLogk || kind == TT_EntKnow || kind == TT_EntModl;
}
// Holds back an object that joined a list during the present cycle. Without it, a point that waits
// again while it is being run could be served twice in the same cycle.
bool waitsLater(const Cv_Base* o) { return o->skipUntil > engineClock.cycle; }

// The items of a list as they were when the walk began.
template <class T> class ListCopy {
 public:
  explicit ListCopy(const Array<T>& list) : count_(list.nbElem()) {
    // Up to 16 items fit in the local array, so short lists need no allocation; the destructor
    // frees items_ only when it is not that array.
    items_ = count_ <= kLocal ? local_ : new T*[count_];
    for (int i = 0; i < count_; i++) items_[i] = list.get(i);
  }
  ~ListCopy() {
    if (items_ != local_) delete[] items_;
  }
  // A copied object would share or point into the other's storage, and both destructors could free
  // the same block.
  ListCopy(const ListCopy&) = delete;
  ListCopy& operator=(const ListCopy&) = delete;
  int count() const { return count_; }
  T* operator[](int i) const { return items_[i]; }

 private:
  static constexpr int kLocal = 16;
  T* local_[kLocal];
  T** items_;
  int count_;
};

// True when name is one of the comma-separated names of list (spaces around names ignored).
bool listHasName(const char* list, const char* name) {
  if (!list || !name || !*name) return false;
  const size_t n = std::strlen(name);
  const char* p = list;
  while (*p) {
    while (*p == ' ' || *p == ',') p++;
    const char* start = p;
    while (*p && *p != ',') p++;
    const char* end = p;
    while (end > start && end[-1] == ' ') end--;
    if (static_cast<size_t>(end - start) == n && std::strncmp(start, name, n) == 0) return true;
  }
  return false;
}

// The first match in list order wins; kind 0 accepts objects of any type.
Cv_Base* namedIn(const Array<Cv_Base>& list, const char* name, int kind = 0) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Base* o = list.get(i);
    if ((kind == 0 || o->type == kind) && o->isNamed(name)) return o;
  }
  return nullptr;
}

struct BehaviourList {
  Array<Cv_Base> Cv_Entity::*list;
  int kind;
};
// The order of this table is the order in which steps, events, facts and deactivation reach the
// behaviours: logics, knowledges, models, then trees.
constexpr BehaviourList kLists[] = {{&Cv_Entity::logics, TT_Logic},
                                    {&Cv_Entity::knowledges, TT_Knowledge},
                                    {&Cv_Entity::models, TT_Model},
                                    {&Cv_Entity::btrees, TT_BehaveTree}};

}  // namespace

// ---- step -----------------------------------------------------------------------------------------

int Cv_Entity::step(int second) {
  int r = tic();
  // A frozen entity still ticks, but nothing is served. lastSecond is left alone, so after the
  // release the work for a new second runs once, not once for each second missed.
  if (exportRec && exportRec->is_frozen) {
    lastTime = getCurrentTime();
    return AGAIN;
  }
  if (r == SKIP) return ended ? QUIT : r;
  if (entityBuilders.stepModels) entityBuilders.stepModels(this, getCycleCounter());
  // Time waits, fact waits, delayed actions and the level 2 trace run once per whole second,
  // however many steps fall into it. Conditions and cycles below run at the full step rate.
  if (second != lastSecond) {
    lastSecond = second;
    if (cv_rtc && cv_rtc->canMonitor() && cv_rtc->focusEntity == this &&
        cv_rtc->focusKind == TT_Behavior) {
      BehaviorList::refreshTraces(behaviors);
    }
    if (timeWait.nbElem() > 0) serveTimeWait();
    if (factWait.nbElem() > 0) serveFactWait();
    if (delayed.nbElem() > 0) runDelayed();
    traceIt(2);
    if (disabled) return ended ? QUIT : r;  // a delayed action disabled or removed it
  }
  if (conditionWait.nbElem() > 0) serveConditionWait();
  if (cycleWait.nbElem() > 0) serveCycleWait();
  if (behaviourHooks.step) {
    for (const BehaviourList& l : kLists) {
      const int answer = behaviourHooks.step(this, l.kind, second);
      // The trees' answer becomes the entity's; without trees its own tic's answer stays.
      if (l.kind == TT_BehaveTree && btrees.nbElem() > 0) r = answer;
    }
  }
  if (fbase) fbase->expire(second);
  // An answer of 1 from the plan means it is finished; the entity owns it and deletes it. The
  // pointer must be cleared, as dispatchEvent() tests it.
  if (plan && plan->tic() == 1) {
    delete plan;
    plan = nullptr;
  }
  return ended ? QUIT : r;
}

// The time is cut to a whole second: at 12.9 the step runs with second 12.
int Cv_Entity::ticNow() { return step(static_cast<int>(getCurrentTime())); }

void Cv_Entity::trigger(Cv_Base* point, Event* e) {
  // An answer of 2 from the hook ends the entity. The flag is just recorded here; the step reports
  // it when it returns.
  if (behaviourHooks.trigger && behaviourHooks.trigger(point, e) == 2) ended = 1;
}

// Relies on timeWait being sorted by fire time: the search for due entries stops at the first one
// that lies in the future.
void Cv_Entity::serveTimeWait() {
  const float now = static_cast<float>(getCurrentTime());
  // The due entries from the front, as they stood when the walk began.
  int due = 0;
  while (due < timeWait.nbElem() && timeWait.get(due)->wakeTime <= now) due++;
  // The entries are copied because a triggered point may add or remove timers, which would shift
  // the live list under the walk.
  std::vector<Cv_Timer*> entries(timeWait.items, timeWait.items + due);
  for (Cv_Timer* t : entries) {
    if (timeWait.indexOf(t) < 0) continue;
    Cv_Base* owner = t->owner;
    // A due entry that cannot be served now stays in the list, so it is tried again when the next
    // second is served.
    if (!owner || waitsLater(owner) || owner->disabled || !isPoint(owner)) continue;
    // The entry leaves the list before the trigger, so the point can arm the same timer again
    // while it runs.
    timeWait.delItem(t, MKEEP);
    trigger(owner, nullptr);
  }
}

void Cv_Entity::serveFactWait() {
  ListCopy<Cv_Base> copy(factWait);
  for (int i = 0; i < copy.count(); i++) {
    Cv_Base* o = copy[i];
    if (factWait.indexOf(o) < 0 || o->disabled || !isPoint(o) || waitsLater(o)) continue;
    const char* names = behaviourHooks.factNames ? behaviourHooks.factNames(o) : nullptr;
    // The hook gives the names the point waits for. A point whose facts are not present yet stays
    // listed and is asked again a second later.
    if (!names || !*names || !o->hasFact(names)) continue;
    factWait.delItem(o, MKEEP);
    trigger(o, nullptr);
  }
  factWait.changes = 0;
}

// Points are tested at their own cycle rate, while attachments of logic, knowledge and model kind
// are tested on every step. An object whose condition is false keeps its place in the list.
void Cv_Entity::serveConditionWait() {
  ListCopy<Cv_Base> copy(conditionWait);
  for (int i = 0; i < copy.count(); i++) {
    Cv_Base* o = copy[i];
    if (conditionWait.indexOf(o) < 0 || waitsLater(o) || o->disabled) continue;
    if (isPoint(o)) {
      Cv_CycleRate* rate = behaviourHooks.cycleRate ? behaviourHooks.cycleRate(o) : nullptr;
      if (!rate || !rate->cyclic) continue;
      // Mode 0 counts steps. With a rate of 3 the counter reaches 1 and 2 without a test; on the
      // third step it is set back to 0 and the condition is evaluated. In other modes canCycle()
      // decides.
      if (rate->mode == 0) {
        rate->counter++;
        if (rate->counter < rate->rate) continue;
        rate->counter = 0;
      } else if (!rate->canCycle()) {
        continue;
      }
      const int met = o->cond();
      // Called after each evaluation, whether or not the condition was met.
      if (behaviourHooks.cycled) behaviourHooks.cycled(o);
      if (met) {
        conditionWait.delItem(o, MKEEP);
        trigger(o, nullptr);
      }
    } else if (isAttachmentKind(o->type) && o->cond()) {
      conditionWait.delItem(o, MKEEP);
      // An attachment is activated with the entity's current event rather than triggered like a
      // point.
      o->activate(event, this);
    }
  }
}

// A cycle wait has no condition: an entry point listed in an earlier cycle runs on the next step
// that serves it.
void Cv_Entity::serveCycleWait() {
  ListCopy<Cv_Base> copy(cycleWait);
  for (int i = 0; i < copy.count(); i++) {
    Cv_Base* o = copy[i];
    if (o->type != TT_EPoint || cycleWait.indexOf(o) < 0 || o->disabled || waitsLater(o)) continue;
    cycleWait.delItem(o, MKEEP);
    trigger(o, nullptr);
  }
}

// ---- wait lists ---------------------------------------------------------------------------------

int Cv_Entity::waitIn(Array<Cv_Base>& list, Cv_Base* object) {
  if (!object) return 0;
  // The object is marked before it is added, so a walk in progress leaves it for the next cycle.
  // UNIQ keeps an object from being listed twice.
  object->waitNextCycle();
  return list.addElem(object, UNIQ);
}

int Cv_Entity::waitEvent(Cv_Base* object) { return waitIn(eventWait, object); }
int Cv_Entity::waitFact(Cv_Base* object) { return waitIn(factWait, object); }
int Cv_Entity::waitCondition(Cv_Base* object) { return waitIn(conditionWait, object); }
int Cv_Entity::waitCycle(Cv_Base* object) { return waitIn(cycleWait, object); }

// Keeps timeWait ordered by fire time, as serveTimeWait() needs. A timer that is already listed
// may have been given a new time, so the list is put in order again instead of adding it twice.
int Cv_Entity::waitTime(Cv_Timer* t) {
  if (!t) return 0;
  if (timeWait.indexOf(t) >= 0) {
    // Adjacent exchanges from the front until the list is in fire-time order again.
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (int i = 0; i + 1 < timeWait.nbElem(); i++) {
        if (timeWait.items[i]->wakeTime > timeWait.items[i + 1]->wakeTime) {
          std::swap(timeWait.items[i], timeWait.items[i + 1]);
          swapped = true;
        }
      }
    }
    return 1;
  }
  for (int i = 0; i < timeWait.nbElem(); i++) {
    // The comparison is strict, so timers with equal times keep their order of arrival. In a list
    // of 2, 5, 5 a new 3 goes before the first 5, and a new 5 goes to the end.
    if (timeWait.get(i)->wakeTime > t->wakeTime) return timeWait.insertAt(i, t);
  }
  return timeWait.addElem(t);
}

// Takes the object out of every wait list at once. MKEEP is passed throughout because the lists
// only refer to the objects.
void Cv_Entity::unwait(Cv_Base* object) {
  if (!object) return;
  for (Array<Cv_Base>* list : {&eventWait, &factWait, &conditionWait, &cycleWait}) {
    list->delItem(object, MKEEP, 0);
  }
  // Walks from the back, as a removal shifts the later entries forward and a forward walk would
  // skip one. An object may own several timers.
  for (int i = timeWait.nbElem() - 1; i >= 0; i--) {
    if (timeWait.get(i)->owner == object) timeWait.delElem(i, MKEEP);
  }
}

// ---- events -------------------------------------------------------------------------------------

void Cv_Entity::toBehaviours(Event* e, int kind, int target) {
  if (!behaviourHooks.event) return;
  for (const BehaviourList& l : kLists) {
    if (kind != 0 && l.kind != kind) continue;
    Array<Cv_Base>& list = this->*l.list;
    if (list.nbElem() == 0) continue;
    ListCopy<Cv_Base> copy(list);
    for (int i = 0; i < copy.count(); i++) {
      if (list.indexOf(copy[i]) >= 0) behaviourHooks.event(copy[i], l.kind, e, target);
    }
  }
}

// A target naming one kind of behaviour, the master or the members is served directly and returns.
// Other targets take the full route: built-in commands, plan, the entity's own reaction, models,
// waiting points and then the behaviours. A nameless event or a disabled entity gives 0.
int Cv_Entity::dispatchEvent(Event* e, int target) {
  if (!e || !e->name[0] || disabled) return 0;
  switch (target) {
    case TK_Logic: toBehaviours(e, TT_Logic, target); return 1;
    case TK_Knowledge: toBehaviours(e, TT_Knowledge, target); return 1;
    case TK_Model:
    case TK_Component:
      // The models' own dispatch: each reacting component and data model of every model.
      if (entityBuilders.passEvent) entityBuilders.passEvent(this, e);
      return 1;
    case TK_BehaveTree: toBehaviours(e, TT_BehaveTree, target); return 1;
    // Passed on with the entity target, so the receiver handles it by the full route as an event
    // of its own.
    case TK_Master: return master ? master->dispatchEvent(e, TK_Entity) : 0;
    case TK_Members: {
      ListCopy<Cv_Entity> copy(members);
      for (int i = 0; i < copy.count(); i++) {
        if (members.indexOf(copy[i]) >= 0) copy[i]->dispatchEvent(e, TK_Entity);
      }
      return 1;
    }
    default: break;
  }
  // The entity's own commands all begin with '_' (an event raised every step, such as the
  // recorder's "LogRecord", is not compared with each of them).
  if (e->name[0] == '_') {
    if (e->name[1] == 'E' && e->isName("_EntUpdatePos") && e->data) {
      float xyz[3];
      // The data must hold three floats, x, y and z; they are copied as bytes, which makes no
      // demand on their alignment.
      std::memcpy(xyz, e->data, sizeof xyz);
      pos.set(xyz[0], xyz[1], xyz[2]);
      // The export record is brought up to date before the entity and its models are told of the
      // new position.
      updateExport(false);
      init(ENTITY_REPOS, nullptr);
      for (int i = 0; i < models.nbElem(); i++) models.get(i)->init(ENTITY_REPOS, nullptr);
    }
    entityPlanCommand(this, e);
  }
  if (plan) plan->update(e);
  react(e);
  if (entityBuilders.passEvent) entityBuilders.passEvent(this, e);
  if (eventWait.nbElem() > 0) {
    // The names are copied: a triggered point may split other events meanwhile.
    int count = 0;
    char** split = e->splitNames(&count);
    std::vector<std::string> names(split, split + count);
    ListCopy<Cv_Base> copy(eventWait);
    // An event may carry several names, and they are tried from the last to the first. A point
    // that matches leaves eventWait, so a further name does not trigger it a second time.
    for (int n = count - 1; n >= 0; n--) {
      for (int i = 0; i < copy.count(); i++) {
        Cv_Base* o = copy[i];
        if (eventWait.indexOf(o) < 0 || o->disabled || !isPoint(o) || waitsLater(o)) continue;
        const char* list = behaviourHooks.eventNames ? behaviourHooks.eventNames(o) : nullptr;
        if (!listHasName(list, names[n].c_str())) continue;
        // The name alone is not enough: the hook may still refuse the event, and the point then
        // goes on waiting.
        if (behaviourHooks.accepts && !behaviourHooks.accepts(o, e)) continue;
        eventWait.delItem(o, MKEEP);
        rtcTimelineEvent(e, this);
        trigger(o, e);
      }
    }
  }
  toBehaviours(e, 0, target);
  return 1;
}

void Cv_Entity::raiseEvent(const char* name, int tag, const void* data, int target) {
  if (!name) return;
  // The event is created with the design record as its sender, stamped, dispatched and then
  // released here. Code that needs it after the dispatch must not rely on this reference.
  Event* e = new Event(name, tag, data, db);
  e->stamp = static_cast<float>(getCurrentTime());
  dispatchEvent(e, target);
  e->release();
}

void Cv_Entity::raiseCopy(Event* source, int target) {
  if (!source) return;
  // Works on a copy because the sender and the stamp are overwritten; the source event stays
  // unchanged for its other users.
  Event* e = new Event(*source);
  e->sender = db;
  e->stamp = static_cast<float>(getCurrentTime());
  dispatchEvent(e, target);
  e->release();
}

// Triggers a point directly, found by the id of its design object; it does not have to be in a
// wait list. The answer is 1 when the point exists.
int Cv_Entity::activatePoint(BaseItem* object, Event* e, Cv_Base* by) {
  (void)by;
  if (disabled || !object || (object->type != TT_EPoint && object->type != TT_XPoint)) return 0;
  for (int i = 0; i < points.nbElem(); i++) {
    Cv_Base* p = points.get(i);
    if (p->id == object->id) {
      trigger(p, e);
      return 1;
    }
  }
  return 0;
}

// ---- facts --------------------------------------------------------------------------------------

namespace {

int storeCopy(Cv_Entity* e, const Fact* f) {
  // Each store gets its own heap copy, so one fact can be given to several entities. An entity
  // without a fact store gives 0.
  return e && e->fbase ? e->fbase->add(new Fact(*f)) : 0;
}

}  // namespace

int Cv_Entity::dispatchFact(Fact* f, int target) {
  if (!f || !f->name[0] || disabled) return 0;
  switch (target) {
    // For members and master the fact is just stored. It does not run their waiting points here;
    // those find it when their own fact waits are served.
    case TK_Members:
      for (int i = 0; i < members.nbElem(); i++) storeCopy(members.get(i), f);
      return 1;
    case TK_Master: return storeCopy(master, f);
    case TK_Entity:
    // The fact is stored before any point is triggered, so a point that looks it up while running
    // finds it.
    case TK_Player: storeCopy(this, f); break;
    default: break;
  }
  // Points waiting for this name are triggered at once, without waiting for the next second as in
  // serveFactWait(), and they receive the fact itself.
  ListCopy<Cv_Base> copy(factWait);
  for (int i = 0; i < copy.count(); i++) {
    Cv_Base* o = copy[i];
    if (factWait.indexOf(o) < 0 || o->disabled || !isPoint(o) || waitsLater(o)) continue;
    const char* list = behaviourHooks.factNames ? behaviourHooks.factNames(o) : nullptr;
    if (!listHasName(list, f->name)) continue;
    if (behaviourHooks.accepts && !behaviourHooks.accepts(o, f)) continue;
    factWait.delItem(o, MKEEP);
    rtcTimelineFact(f, this);
    trigger(o, f);
  }
  if (behaviourHooks.fact) {
    for (const BehaviourList& l : kLists) {
      if (l.kind == TT_Model) continue;  // models take no facts
      Array<Cv_Base>& list = this->*l.list;
      ListCopy<Cv_Base> items(list);
      for (int i = 0; i < items.count(); i++) {
        if (list.indexOf(items[i]) >= 0) behaviourHooks.fact(items[i], l.kind, f, target);
      }
    }
  }
  return 1;
}

// Runs onStore on each fact store the target stands for. Members give the sum of the results, so
// two stores that each answer 1 give 2. A missing store gives 0, while -1 says that the target is
// not handled here and the caller must take its general route.
template <class F> int Cv_Entity::onFactTarget(int target, F onStore) {
  switch (target) {
    case TK_Master: return master && master->fbase ? onStore(master->fbase) : 0;
    case TK_Members: {
      int done = 0;
      for (int i = 0; i < members.nbElem(); i++) {
        if (members.get(i)->fbase) done += onStore(members.get(i)->fbase);
      }
      return done;
    }
    case TK_Entity: return fbase ? onStore(fbase) : 0;
    default: return -1;
  }
}

int Cv_Entity::setFact(const char* name, int duration, int target) {
  if (!name) return 0;
  // The lambda makes a new Fact on each call, since with members as the target it runs once per
  // store.
  const int r = onFactTarget(target, [&](FactStore* s) { return s->add(new Fact(name, duration, db)); });
  // Zero counts as an answer too: a known target without a store does not fall through to
  // raiseFact().
  if (r >= 0) return r;
  raiseFact(name, duration, target, db);
  return 1;
}

int Cv_Entity::setFactData(const char* name, int tag, const void* data, int duration, int target) {
  if (!name) return 0;
  const int r = onFactTarget(
      target, [&](FactStore* s) { return s->add(new Fact(name, tag, data, duration, db)); });
  if (r >= 0) return r;
  raiseFact(name, tag, data, duration, target, db);
  return 1;
}

int Cv_Entity::removeFact(const char* name, int target) {
  if (!name) return 0;
  const int r = onFactTarget(target, [&](FactStore* s) { return s->remove(name); });
  return r >= 0 ? r : removeFactAt(name, target);
}

int Cv_Entity::clearFacts(int target) {
  const int r = onFactTarget(target, [](FactStore* s) { return s->clear(); });
  return r >= 0 ? r : Cv_Base::clearFacts(target);
}

// ---- lookups ------------------------------------------------------------------------------------

Cv_Base* Cv_Entity::attachmentObject(int attachmentKind, const char* name) {
  Cv_Base* a = namedIn(behaviors, name, attachmentKind);
  return a && behaviourHooks.attached ? behaviourHooks.attached(a) : nullptr;
}

Cv_Base* Cv_Entity::memberOf(int kind, const char* name) {
  return behaviourHooks.findMember ? behaviourHooks.findMember(this, kind, name) : nullptr;
}

// Looks up a behaviour object by kind and name. A failure is also reported to the GUI, so this
// does not suit a silent test for existence; commandObject() and findBehavior() are quieter.
Cv_Base* Cv_Entity::find(int kind, const char* name) {
  Cv_Base* found = nullptr;
  if (name) {
    switch (kind) {
      case TT_EPoint:
      case TT_XPoint: found = namedIn(points, name, kind); break;
      case TT_EntLogk:
      case TT_EntKnow:
      case TT_EntModl: found = namedIn(behaviors, name, kind); break;
      case TT_Logic:
        // The object run by an attachment is preferred over one of the same name in the entity's
        // own list.
        found = attachmentObject(TT_EntLogk, name);
        if (!found) found = namedIn(logics, name);
        break;
      case TT_Knowledge:
        found = attachmentObject(TT_EntKnow, name);
        if (!found) found = namedIn(knowledges, name);
        break;
      case TT_Component:
      case TT_Model:
      case TT_DataModel:
      case TT_Simulink:
      case TT_GlStudio:
        found = attachmentObject(TT_EntModl, name);
        if (!found && kind != TT_Model) found = memberOf(kind, name);
        // A model name not found among the attachments is tried as a component, data model,
        // Simulink and GL Studio member in this order; the first hit ends the search.
        for (int k : {TT_Component, TT_DataModel, TT_Simulink, TT_GlStudio}) {
          if (!found && kind == TT_Model) found = memberOf(k, name);
        }
        break;
      case TT_BehaveTree: found = namedIn(btrees, name); break;
      default: break;
    }
  }
  if (!found && cv_rtc) {
    char* title = strGetNew(100);
    std::snprintf(title, 100, "Entity %.80s", getName());
    char* text = strGetNew(200);
    std::snprintf(text, 200, "Cannot find %s <%.80s> !\n", getTypeName(kind), name ? name : "");
    cv_rtc->inform(title, text);
  }
  return found;
}

// Searches by the id of the design object and says nothing when it fails. Points carry that id
// themselves, whereas attachments are compared through their design record, whose type must match
// as well.
Cv_Base* Cv_Entity::findBehavior(int kind, BaseItem* object) {
  if (!object) return nullptr;
  if (kind == TT_EPoint || kind == TT_XPoint) {
    for (int i = 0; i < points.nbElem(); i++) {
      if (points.get(i)->id == object->id) return points.get(i);
    }
  } else if (isAttachmentKind(kind)) {
    for (int i = 0; i < behaviors.nbElem(); i++) {
      BaseItem* d = behaviors.get(i)->getDb();
      if (d && d->type == kind && d->id == object->id) return behaviors.get(i);
    }
  }
  return nullptr;
}

int Cv_Entity::isActive(int kind, const char* name) {
  // Uses find(), so asking about an unknown name also shows the message.
  Cv_Base* o = find(kind, name);
  return o && !o->disabled ? 1 : 0;
}

// ---- behaviour commands -------------------------------------------------------------------------

Cv_Base* Cv_Entity::commandObject(int kind, const char* name) {
  if (!name) return nullptr;
  switch (kind) {
    case TT_Logic: return namedIn(logics, name);
    case TT_Component:
    case TT_Simulink:
    case TT_GlStudio: return memberOf(TT_Component, name);
    case TT_Knowledge: return namedIn(knowledges, name);
    case TT_Model: return namedIn(models, name);
    case TT_BehaveTree: return namedIn(btrees, name);
    case TT_EntLogk:
    case TT_EntKnow:
    case TT_EntModl: return find(kind, name);
    default: return nullptr;
  }
}

// Other kinds are deactivated as done. An attachment with an inner object is stopped through the
// hook and then just disabled; for a model attachment this holds only when the inner object is a
// component. The remaining attachments are deactivated as aborted.
void Cv_Entity::stopBehavior(int kind, const char* name) {
  Cv_Base* o = commandObject(kind, name);
  if (!o) return;
  if (!isAttachmentKind(kind)) {
    o->deactivate(DONE);
    return;
  }
  Cv_Base* inner = behaviourHooks.attached ? behaviourHooks.attached(o) : nullptr;
  if (inner && (kind != TT_EntModl || inner->type == TT_Component)) {
    if (behaviourHooks.stop) behaviourHooks.stop(inner);
    o->disabled = 1;
  } else {
    o->deactivate(ABORT);
  }
}

void Cv_Entity::leaveBehavior(int kind, const char* name) {
  // Leaving applies to attachments only and ends them as done, where stopBehavior() may stop or
  // abort them.
  if (!isAttachmentKind(kind)) return;
  if (Cv_Base* o = commandObject(kind, name)) o->deactivate(DONE);
}

void Cv_Entity::startBehavior(int kind, const char* name, Event* e) {
  Cv_Base* o = commandObject(kind, name);
  if (!o) return;
  // An attachment is activated even if it is already running, while other kinds react only when
  // they were disabled. The flags are cleared before activate(), so the objects count as enabled
  // while it runs.
  if (isAttachmentKind(kind)) {
    o->disabled = 0;
    Cv_Base* inner = behaviourHooks.attached ? behaviourHooks.attached(o) : nullptr;
    if (kind == TT_EntModl && inner) inner->disabled = 0;
    o->activate(e, this);
    if (inner && inner->type == TT_Component && behaviourHooks.start) behaviourHooks.start(inner);
  } else if (o->disabled) {
    o->disabled = 0;
    o->activate(e, this);
  }
}

void Cv_Entity::restartBehavior(int kind, const char* name, Event* e) {
  Cv_Base* o = commandObject(kind, name);
  if (!o) return;
  // Deactivation comes first, so the object starts from an ended state. For a model attachment the
  // inner object is enabled again before the activation.
  o->deactivate(DONE);
  if (kind == TT_EntModl && behaviourHooks.attached) {
    if (Cv_Base* inner = behaviourHooks.attached(o)) inner->disabled = 0;
  }
  o->activate(e, this);
}

void Cv_Entity::enableBehavior(int kind, const char* name) {
  // Just clears the flag; unlike startBehavior() it does not activate the object.
  if (Cv_Base* o = commandObject(kind, name)) o->disabled = 0;
}

void Cv_Entity::freezeBehavior(int kind, const char* name) {
  Cv_Base* o = commandObject(kind, name);
  // The last argument is 1 to freeze and 0 to release; the object's disabled flag is not touched
  // here.
  if (o && behaviourHooks.freeze) behaviourHooks.freeze(o, kind, 1);
}

void Cv_Entity::releaseBehavior(int kind, const char* name) {
  Cv_Base* o = commandObject(kind, name);
  if (o && behaviourHooks.freeze) behaviourHooks.freeze(o, kind, 0);
}

// Kind 0 deactivates the behaviours of all four lists. The walk uses a copy because an object may
// leave its list when it is deactivated.
void Cv_Entity::deactivateKind(int kind) {
  for (const BehaviourList& l : kLists) {
    if (kind != 0 && l.kind != kind) continue;
    Array<Cv_Base>& list = this->*l.list;
    if (list.nbElem() == 0) continue;
    ListCopy<Cv_Base> copy(list);
    for (int i = 0; i < copy.count(); i++) {
      if (list.indexOf(copy[i]) >= 0) copy[i]->deactivate(DONE);
    }
  }
}

// ---- freezing, positions, focus -----------------------------------------------------------------

void Cv_Entity::freeze() {
  // The flag lives in the export record, where step() reads it. An entity without a record cannot
  // be frozen itself, but its members are still visited.
  if (exportRec) exportRec->is_frozen = 1;
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->freeze();
}

void Cv_Entity::unfreeze() {
  if (exportRec) exportRec->is_frozen = 0;
  for (int i = 0; i < members.nbElem(); i++) members.get(i)->unfreeze();
}

void Cv_Entity::readExportPos() {
  if (!exportRec) return;
  pos.x = exportRec->x;
  pos.y = exportRec->y;
  pos.z = exportRec->z;
}

void Cv_Entity::writeExportPos() {
  if (!exportRec) return;
  exportRec->x = pos.x;
  exportRec->y = pos.y;
  // The record holds the height in single precision, so a round trip through readExportPos() may
  // change it slightly: 1000.1 comes back as about 1000.09998.
  exportRec->z = static_cast<float>(pos.z);
}

void Cv_Entity::focus(Event* e) {
  // The event's data is compared as a pointer with this entity, so an event about another entity
  // is ignored. The models are told after the entity itself.
  if (!e || e->data != this) return;
  init(ENTITY_FOCUS, e);
  for (int i = 0; i < models.nbElem(); i++) models.get(i)->init(ENTITY_FOCUS, e);
}

void Cv_Entity::unfocus(Event* e) {
  if (!e || e->data != this) return;
  init(ENTITY_UNFOCUS, e);
  for (int i = 0; i < models.nbElem(); i++) models.get(i)->init(ENTITY_UNFOCUS, e);
}

int Cv_Entity::isFocused() { return cv_rtc && cv_rtc->focusEntity == this ? 1 : 0; }

void Cv_Entity::takeFocus() {
  // Does nothing when the entity already has the focus, which avoids a repeated focus request.
  if (cv_rtc && !isFocused()) cv_rtc->focus(this, TT_Entity, nullptr);
}

// ---- the entity intakes of the runtime routes ---------------------------------------------------

namespace {

// The intake that was installed before this one; it receives the facts whose receiver is neither
// the entity nor the player.
int (*nextFactIntake)(Cv_Base*, int, Fact*, int) = nullptr;

Cv_Entity* entityOf(Cv_Base* from) { return from ? from->entity : nullptr; }

// Facts for an entity (its own, its master, its members) or the player go through the
// entity's fact dispatch; the stores keep copies, the fact itself is deleted here.
int entityFactIntake(Cv_Base* from, int receiver, Fact* fact, int kind) {
  Cv_Entity* e = nullptr;
  if (receiver == RR_Entity) {
    e = entityOf(from);
  } else if (receiver == RR_Player) {
    e = from && from->scenario ? from->scenario->player : nullptr;
    // The given kind is replaced, so that dispatchFact() stores the fact in the player's own store
    // and then goes on to its waiting points.
    kind = TK_Player;
  } else {
    return nextFactIntake ? nextFactIntake(from, receiver, fact, kind) : 0;
  }
  if (!e || !fact) return 0;
  e->dispatchFact(fact, kind);
  // Deleting is possible here because the dispatch put copies into the stores; a point or
  // behaviour that keeps the pointer after the call would hold a dead one.
  delete fact;
  return 1;
}

}  // namespace

void installEntityRoutes() {
  // A second call must change nothing: it would save this intake as its own successor, and a fact
  // for another receiver would then call itself without end.
  if (runtimeRoutes.deliverFact == entityFactIntake) return;
  nextFactIntake = runtimeRoutes.deliverFact;
  runtimeRoutes.deliverFact = entityFactIntake;
}
