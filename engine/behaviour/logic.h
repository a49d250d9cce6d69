// The runtime logic engine: `Cv_Logic` runs one behaviour diagram (a logic) of one entity, and
// its elements (`Cv_Point` entry and exit points, `Cv_Task`, `Cv_State`, `Cv_Link`
// transitions, `Cv_Watcher` lamps) are built from the generated element tables of the logic's
// class and from the design logic. An element that needs attention puts itself into one of
// its logic's wait lists (cycle, event, fact, condition, immediate, time; plus the traced
// list of running elements the monitor shows); one step of the logic serves the time and
// fact lists at the first step of each simulation second and the condition, cycle and
// immediate lists on every step; events and facts are offered to the event and fact lists
// when they are dispatched. The logic owns its elements and its fact database; the wait
// lists only point at elements. Times are simulation seconds. One thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/array.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "engine/behaviour/diagram.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/cv_base.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/fact_db.h"

class BaseObj;
class LogkRep;
class PointRep;
class Cv_Logic;
class Cv_Action;
class Cv_Delay;
class Cv_Choice;
class Cv_Splitter;
class Cv_Synchro;
class Cv_Group;

// One row of a generated element table (tasks, states, transitions, watchers ...); a row
// whose first word is 0 ends the table.
struct LogicElementRow {
  int32_t valid;
  int32_t id;          // the design element's id
  char name[80];
  char second[80];     // empty in generated tables
};
static_assert(sizeof(LogicElementRow) == 168, "an element row is 168 bytes");
// Rows of the point table: the point's type (2 entry, 3 exit) and id, the names of the element
// the point belongs to, that element's kind and id (the layout of an entity's point rows).
using LogicPointRow = PointRow;
// One row of the database's list of logics (`logic_tbl`).
struct LogicTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};
static_assert(sizeof(LogicTableRow) == 88, "a logic row is 88 bytes");

// Triggers, rates and exits as the engine reads them from the design elements.
struct LogicTrigger {
  int32_t timing = 0;        // 12 every cycle (points), 13 a time, 17 between two, 0 none
  int32_t signal = 0;        // 14 or 18 events, 16 facts, 0 none
  int32_t condition = 0;     // 15 a condition, 0 none
  const char* names = "";    // comma-separated event or fact names ("*" matches any)
  const char* oneName = nullptr;   // names, while it is one name (no comma, not "*", not "")
  const char* value1 = "";   // kind 17: first and second values
  const char* value2 = "";
  const char* value3 = "";   // kind 13: the value
  int32_t relative = 0;      // 1: the values count from the current simulation time
  int32_t distribution = 0;  // 1 normal, 2 triangular, 3 double exponential, else uniform
};
struct LogicRate {
  int32_t rate = 0;     // base ticks; 999999999 not cyclic
  int32_t mode = 0;     // 0 the counter gate, otherwise canCycle
  int32_t cyclic = 0;
};
struct LogicExit {
  BaseObj* target = nullptr;   // the design element the exit leads to, or none
  int32_t endMode = 0;         // 2: the flow ends with QUIT when the exit leads nowhere
  int32_t immediate = 0;
  EventDefinition raise;       // kind 0: nothing to raise
};

// What every element of a logic shares.
class Cv_LogicElement : public Cv_Base {
 public:
  Cv_LogicElement(int id, int kind);
  BaseItem* getDb() override;
  int rebuild() override { return 1; }
  int init(int phase, MData* data) override;   // the generated callback; nothing here
  int tic() override { return AGAIN; }
  // One monitor record while the element's logic is the focused object (level 2 at most
  // once a simulation second).
  void traceIt(int level) override;
  // The element's snapshot: the base part, then by kind its timer, rate, Chrono, outgoing
  // count or display text (tasks and watchers tell their code SNAPSHOT and RESTORE).
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  // The design name ("" without a definition), base-class name ("" at the top level).
  const char* name() const;
  const char* baseClassName() const;
  // The wait list entry of the element's time (elements that wait for a time).
  Cv_Timer timer;
  Cv_CycleRate rate;
  Chrono chrono;
  BaseObj* db = nullptr;
  LogicTrigger trig;
  LogicRate rateDef;
  LogicExit exitDef;
  int32_t outLinks = 0;

 protected:
  // Resets the rate part from the design (the rate when set, else 0; the mode; cyclic).
  void resetRate(int cyclicFlag) { rate.reset(rateDef.rate, rateDef.mode, cyclicFlag); }
  // Due time: 1 the timer holds it (time list), -1 a count of rate-gate openings (cycle
  // list), 0 no timing.
  int computeDue();
  // Enters the logic's wait lists by the trigger: when timed, the time list for a due time
  // (else the cycle list); the event list for an event (14, 18), the fact list for a fact (16)
  // and the condition list for a condition (15).
  void waitForTrigger(bool timed);
  // The time list for a due time, else the cycle list.
  void waitForTime();
  // The rate gate of transitions, tasks and points (mode 0 the counter, otherwise canCycle);
  // a non-cyclic part is never due.
  int cycleDue();
  // The logic's entry point that belongs to this element, or null.
  Cv_Base* findRestartPoint();
  // Re-arms (or for QUIT and ABORT disables) the entry point of this element.
  void handleRestartPoint(int reason);
  // Activates (on) or removes from every wait list (off) the transitions leaving this element.
  void outgoing(bool on, Event* ev);
  // traceIt with the last text field given (limited to once a second for level 2).
  void traceWith(int level, const char* last);
  // Whether a trace of that level goes out now: the element's logic is the one the GUI
  // focuses and, for level 2, none went out in this second.
  bool traceDue(int level);
  // The monitor record with the last text field given (the logic's name or a display text).
  void pushTrace(int level, const char* last);
  friend class Cv_Logic;

 private:
  // The transitions leaving this element, in the logic's order: found once and kept while
  // the logic's transition list is unchanged; the first ones in the element itself (an
  // element that a transition leaves is read anyway), the others beside. leavingCount()
  // finds them again when the list changed.
  static constexpr int kLeavingInPlace = 2;
  int leavingCount();
  Cv_Base* leavingAt(int i) const {
    return i < kLeavingInPlace ? leavingInPlace_[i] : leavingMore_[i - kLeavingInPlace];
  }
  void findLeavingLinks();
  Cv_Base* leavingInPlace_[kLeavingInPlace] = {};
  int leavingCount_ = -1;
  int leavingChanges_ = -1;
  const Cv_Logic* leavingOf_ = nullptr;
  std::vector<Cv_Base*> leavingMore_;
};

class Cv_Point : public Cv_LogicElement {
 public:
  Cv_Point(int type, int id, int ptype, int pid);
  int activate(Event* ev, Cv_Base* from) override;   // arms the point
  void traceIt(int level) override { (void)level; }  // records come from activate and fire
  int cond() override { return 0; }                  // generated condition
  virtual int accept(void* signal) {                 // generated event or fact filter
    (void)signal;
    return 1;
  }
  int trigger();
  void prepare();
  int isEntry() const { return type == TT_EPoint; }
  // A point of a re-entrant group (the group itself, not one of its instances) stays in the
  // list that fired it, so that each trigger starts one more instance.
  int staysWaiting() const;
  // After firing from the time list: 1 when it stays there, timed again (true only for a
  // point that stays and whose next due time is later than `now`).
  int timedAgain(double now);

  Cv_Base* parentElement = nullptr;   // the element the point belongs to
  int32_t pid;
  int32_t ptype;
  int32_t ownerKind = 7;
  int32_t exitMode = 0;               // exit points: 2 QUIT, 5 ABORT, otherwise normal

 private:
  void monitor(int level);
};

// What an entry or exit point takes of its design point: the design, trigger and rate, and
// the owner kind of a point built from a design (3).
void takePointDesign(Cv_Point* p, PointRep* design);

class Cv_Task : public Cv_LogicElement {
 public:
  explicit Cv_Task(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void addOutLinks(int n) override { outLinks += n; }
  void relink() override;
  void prepare();
};

class Cv_State : public Cv_LogicElement {
 public:
  explicit Cv_State(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void addOutLinks(int n) override { outLinks += n; }
  void relink() override;
  virtual int onDo() { return DONE; }     // generated: the state code (STATE_CALL_OD)
  virtual int onExit() { return DONE; }   // generated: the exit code (STATE_CALL_OX)
  void prepare() {
    first = 0;
    chrono.restart(ChronoMarks::kReset);
    reset(event);
  }
};

class Cv_Link : public Cv_LogicElement {
 public:
  explicit Cv_Link(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void relink() override;
  int cond() override { return 0; }   // generated condition
  virtual void act() {}               // generated user action
  virtual int accept(void* signal) {  // generated filter
    (void)signal;
    return 1;
  }
  int fire();
  void prepare() {
    resetRate(1);
    reset(event);
    chrono.clean(MDELETE);
  }

  Cv_Base* from = nullptr;
  Cv_Base* to = nullptr;
};

class Cv_Watcher : public Cv_LogicElement {
 public:
  static constexpr int kDisplaySize = 128;
  explicit Cv_Watcher(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void traceIt(int level) override;
  int cond() override { return 0; }   // generated: ON (nonzero) or OFF
  // The display text becomes the value's decimal digits.
  void set(int value);
  void set(const char* text);         // cut to the display field
  void prepare();
  // The watcher's gate: always due when not cyclic.
  int rateDue();
  int isSwitchedOff() const;

  char display[kDisplaySize] = {0};
};

class Cv_Logic : public Cv_Diagram {
 public:
  explicit Cv_Logic(int id);
  ~Cv_Logic() override;

  // ---- base operations ----
  // Wait lists emptied, elements deleted, facts and marks cleared, the event released (the
  // base's setEvent releases the previous event through clearEvent, so this is not it).
  void clearAll();
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void relink() override;
  // The logic and its elements with the contents of its wait lists (by element id) and its
  // counters; restore reads them back (the wait lists by id until `rebuild`). A snapshot of
  // another logic, or one cut short, is refused with a line in the log, and the logic keeps
  // what it held.
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override;

  // ---- generated operations ----
  virtual void setUserCode() {}
  virtual const LogicPointRow* getPointTbl() = 0;
  virtual const LogicElementRow* getTaskTbl() = 0;
  virtual const LogicElementRow* getStateTbl() = 0;
  virtual const LogicElementRow* getLinkTbl() = 0;
  virtual const LogicElementRow* getWatcherTbl() = 0;
  virtual Cv_Point* createPoint(int type, int id, int ptype, int pid) = 0;
  virtual Cv_Task* createTask(int id) = 0;
  virtual Cv_State* createState(int id) = 0;
  virtual Cv_Link* createLink(int id) = 0;
  virtual Cv_Watcher* createWatcher(int id) = 0;
  // Actions, delays, choices, splitters and synchros (logics without them keep the defaults).
  virtual const LogicElementRow* getActionTbl() { return nullptr; }
  virtual const LogicElementRow* getDelayTbl() { return nullptr; }
  virtual const LogicElementRow* getChoiceTbl() { return nullptr; }
  virtual const LogicElementRow* getSplitterTbl() { return nullptr; }
  virtual const LogicElementRow* getSynchroTbl() { return nullptr; }
  virtual Cv_Action* createAction(int id) { (void)id; return nullptr; }
  virtual Cv_Delay* createDelay(int id) { (void)id; return nullptr; }
  virtual Cv_Choice* createChoice(int id) { (void)id; return nullptr; }
  virtual Cv_Splitter* createSplitter(int id) { (void)id; return nullptr; }
  virtual Cv_Synchro* createSynchro(int id) { (void)id; return nullptr; }
  virtual const LogicElementRow* getGroupTbl() { return nullptr; }
  virtual Cv_Group* createGroup(int id) { (void)id; return nullptr; }
  Cv_Scenario* scen() { return scenario; }
  Cv_Entity* ent() { return entity; }
  virtual void setDefault() {}

  // ---- structure ----
  // Builds the elements from the generated tables and the design logic, and wires the
  // transitions. 0 (nothing kept, a line naming the logic and the element in the log and to
  // the GUI) when a table names an element that is not there or a row is malformed.
  int build();
  int addElement(Cv_Base* element);
  Array<Cv_Base>* listOf(int kind);
  Cv_Base* findElement(int kind, int id);
  Cv_Base* findAny(int id);
  Cv_Base* findByName(int kind, const char* name, const char* baseClass);
  // Activates the runtime element made for a design element of this logic (of its kind, with
  // its id); 0, and nothing done, while the logic is disabled or when there is none.
  int activateDesign(BaseItem* design, Event* ev, Cv_Base* from);
  int activateByName(int kind, const char* name, const char* baseClass);
  int deactivateByName(int kind, const char* name, const char* baseClass);
  int abortByName(int kind, const char* name, const char* baseClass);
  int enableByName(int kind, const char* name, const char* baseClass);
  int disableByName(int kind, const char* name, const char* baseClass);
  // Deactivates a task with ABORT (other kinds are left as they are) and takes the element out
  // of every wait list.
  void stopElement(Cv_Base* element);
  // Takes the element out of every wait list and of its list; it is deleted at the logic's
  // next step (or with the logic), as it may be the element whose firing removed it.
  void removeElement(Cv_Base* element);
  // Opens a further instance of a re-entrant group: an exit point of its own (made from the
  // group design's exit point, when it has one), then the instance's start. 0 for an object
  // that is not a group.
  int addInstanceExit(Cv_Group* instance, Event* ev, Cv_Base* from);

  // ---- life cycle ----
  void restart();
  void restartAll();
  void start();
  void stop();
  void pause() override;
  void resume() override;
  void initAll(int phase, MData* data);
  // One step at the whole second; 2 when the logic has ended, else its tic's result.
  int step(int second);

  // ---- waiting (the diagram's, and): 1 added, 0 already there or no room ----
  int waitImmediate(Cv_Base* e);
  int waitTraced(Cv_Base* e);
  // A synchro's, splitter's or delay's timer also puts its owner on the traced list.
  int waitTime(Cv_Timer* timer);
  // The element taken out of every wait list, the time list included.
  void unwait(Cv_Base* e) {
    // Without a list's bit it is in no list of that kind: most elements that leave have left
    // every list already.
    if (e && (e->waitKinds || timeWait.itemCount)) unwaitListed(e);
  }

  // ---- signals ----
  void dispatchEvent(Event* ev, int how, Cv_Base* scope);
  // With how 3 the fact is kept in the logic's database: 1 when the logic took it (it owns
  // it then), 0 when it did not (disabled logic, empty name, or how not 3).
  int dispatchFact(Fact* fact, int how, Cv_Base* scope);
  void raiseLocalEvent(const char* name, void* data);

  // ---- fields ----
  Array<Cv_Base> tasks, states, points, links, watchers;   // deleting
  Array<Cv_Base> actions, delays, choices, splitters, synchros;   // deleting
  Array<Cv_Base> groups;          // deleting
  Array<Cv_Base> runningGroups;   // the groups and instances running (keeping)
  Array<Cv_Base> retired;         // removed elements, deleted at the next step (deleting)
  LogkRep* db = nullptr;
  BaseItem* bhv = nullptr;   // the attachment's design (its name titles reports), or null
  WaitList immediateWait{1u << 4}, tracedList{1u << 5};   // beside the diagram's lists
 protected:
  BaseItem* reportDesign() override { return bhv; }
  BaseItem* designDiagram() const override;
  void traceRecord(int level) override;
  // The immediate list after the diagram's.
  void dumpMore(FILE* out) override;

 private:
  void unwaitListed(Cv_Base* e);
  void serveTime();
  void serveFacts();
  void serveConditions();
  void serveCycle();
  void serveImmediate();
  void serveTraced();
  void emptyWaitLists();
  void deleteElements();
  int endByName(int kind, const char* name, const char* baseClass, int reason);
  int switchByName(int kind, const char* name, const char* baseClass, int off);
  const LogicElementRow* tableOf(int kind);
  Cv_LogicElement* createFlowElement(int kind, int elementId);
  int readFlowDesign(Cv_LogicElement* e, BaseObj* design);
  int writeState(SnapshotStream* stream);
  int readState(SnapshotStream* stream, const char** why);
  void resolveWaits();
  // Wait lists as restored, by element id, until rebuild.
  struct PendingWait {
    WaitList* list;
    int32_t id;
    int32_t word;
    float time;
  };
  std::vector<PendingWait> pendingWaits;
};

// One monitor record of a logic or of one of its elements (owner kind 3): the scenario's,
// entity's and attachment's names, the base-class and object names, the level and the last
// text (the logic's name, or a watcher's display text).
void logicMonitorRecord(Cv_Logic* logic, int kind, const char* baseClass, const char* object,
                        int level, const char* last);

// What the logic and the knowledge executor share in their wait lists.
namespace WaitLists {
// The event's names (at most 32, each cut to 31 characters) copied out of its temporary
// split table; how many. An event of one name is not split.
int splitEventNames(Event* ev, char (*names)[32]);
inline int eventNames(Event* ev, char (*names)[32]) {
  if (ev->multi) return splitEventNames(ev, names);
  // The name field is 32 bytes and ends within them.
  std::memcpy(names[0], ev->name, sizeof names[0]);
  names[0][sizeof names[0] - 1] = '\0';
  return 1;
}
// Whether a waiting element's comma-separated names take an event of that name: the name is
// among them, or "*" is. A list without a comma is compared in one pass here.
inline bool waitsFor(const char* list, const char* name) {
  if (!list) return false;
  if (!name[0]) return strIsInList(list, "*", ',');
  const char* a = list;
  const char* b = name;
  for (; *a && *a == *b; a++, b++) {
    if (*a == ',') return strIsInList(list, name, ',');
  }
  if (!*a && !*b) return true;
  if (list[0] == '*' && list[1] == '\0') return true;
  while (*a && *a != ',') a++;   // names are short: a library search costs more
  return *a ? strIsInList(list, name, ',') : false;
}
// Whether the names are one name: not empty, without a comma, not "*".
inline bool isOneName(const char* names) {
  return names && names[0] && std::strchr(names, ',') == nullptr && std::strcmp(names, "*") != 0;
}
// waitsFor for a trigger: its one name (while `oneName` is its names) compared in one pass.
inline bool waitsFor(const LogicTrigger& t, const char* name) {
  if (!t.oneName || t.oneName != t.names) return waitsFor(t.names, name);
  const char* a = t.names;
  const char* b = name;
  while (*a && *a == *b) {
    a++;
    b++;
  }
  return *a == *b;
}
// The index to go on with after the item at i was served: the next one when it is still
// there, the same index when it left (the item that took its place).
inline int nextIndex(const Array<Cv_Base>& list, const Cv_Base* e, int i) {
  return i < list.itemCount && list.items[i] == e ? i + 1 : i;
}
// Whether the element's wait for the next engine cycle is over.
inline int isDue(const Cv_Base* e) { return getCycleCounter() >= e->skipUntil; }
// The gate of a rate part: never for a part that is not cyclic; mode 0 counts up to the rate
// (1 when reached, the count starting again), another mode asks canCycle.
int rateGateOpens(Cv_CycleRate& r);
// The rate part counted as served: one run more, its time base now.
void rateServed(Cv_CycleRate& r);
}  // namespace WaitLists

inline int Cv_Logic::waitTraced(Cv_Base* e) { return WaitLists::enter(tracedList, e, false); }

inline void Cv_LogicElement::waitForTrigger(bool timed) {
  if (timed) waitForTime();
  if (trig.signal == 14 || trig.signal == 18) logic->waitEvent(this);
  if (trig.signal == 16) logic->waitFact(this);
  if (trig.condition == 15) logic->waitCondition(this);
}

inline int Cv_LogicElement::leavingCount() {
  if (leavingOf_ != logic || leavingChanges_ != logic->links.changes ||
      leavingCount_ != outLinks) {
    findLeavingLinks();
  }
  return leavingCount_;
}

// Lists of logics or knowledge (T): an operation on every object that is not disabled, and
// the first object of that design name (and, when given, base-class name; none counts as "").
template <class T> void eachEnabled(Array<Cv_Base>& list, void (T::*op)()) {
  for (int i = 0; i < list.nbElem(); i++) {
    auto* o = static_cast<T*>(list.get(i));
    if (!o->disabled) (o->*op)();
  }
}
template <class T> T* findNamed(Array<Cv_Base>& list, const char* name, const char* baseClass) {
  for (int i = 0; name && i < list.nbElem(); i++) {
    auto* o = static_cast<T*>(list.get(i));
    if (std::strcmp(o->name(), name) != 0) continue;
    const char* own = o->db && o->db->baseClass ? o->db->baseClass : "";
    if (!baseClass || std::strcmp(own, baseClass) == 0) return o;
  }
  return nullptr;
}

// The logics of an entity (its `logics` list): creation by the generated factory, the step
// and the signals, which pass over disabled logics.
namespace LogicList {
using namespace DiagramList;   // deactivateAll, pause, resume, dumpAll, snapshot, restore, rebuild
// The logic of that name made by the registered factory, built and appended (disabled until
// activated); null when the table lacks the name, the factory makes none, or its tables are
// refused.
Cv_Logic* create(Array<Cv_Base>& list, const char* name, LogkRep* design, Cv_Scenario* scen,
                 Cv_Entity* ent);
// Each logic neither held nor disabled steps; one that ended is deactivated with QUIT.
void step(Array<Cv_Base>& list, int second);
void dispatchEvent(Array<Cv_Base>& list, Event* ev);
// With how 3 each logic keeps a copy of the fact; the caller keeps the fact itself.
void dispatchFact(Array<Cv_Base>& list, Fact* fact, int how);
void start(Array<Cv_Base>& list);
void stop(Array<Cv_Base>& list);
void restartAll(Array<Cv_Base>& list);
Cv_Logic* findByName(Array<Cv_Base>& list, const char* name, const char* baseClass);
}  // namespace LogicList

// The logic event and fact intakes and the logic fact databases of the runtime routes (the
// routes installed before stay in place for every other receiver), and the fact databases of
// entities and scenarios when no other unit gives them one. Idempotent.
void installLogicRoutes();
// Fills the logic part of the entity's behaviour hooks (its step, its events and facts to
// logics, a logic's stop and hold, the serving of points, the reports of logics and
// knowledge) in front of the hooks set before; idempotent. The engine library calls it when
// it is loaded.
void installLogicHooks();
