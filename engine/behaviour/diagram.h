// Cv_Diagram: what the logic executor (Cv_Logic, logic.h) and the knowledge executor
// (Cv_Knowledge, knowledge.h) share: the fact database and Chrono marks they own, the wait
// lists of their elements (cycle, event, fact and condition, and the time list pointing at
// the elements' timers) with the waits that fill them, the second of the last step, the done,
// trace, hold and update counters, the end of a step, and the GUI reports of their declared
// variables. Times are simulation seconds. One thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/fact_db.h"

class UsrInterface;

// A wait list of a diagram (keeping), with the bit its elements carry in `waitKinds` while
// they may be in it. Elements enter it through WaitLists::enter and leave it through
// WaitLists::takeOut; an element removed another way keeps its bit, which costs the next
// take-out a search and nothing else.
struct WaitList : Array<Cv_Base> {
  explicit WaitList(uint32_t kindBit) : bit(kindBit) {}
  const uint32_t bit;
  // Additions that would leave the bit unset.
  int addElem(Cv_Base*, int = MULTIPLE) = delete;
  Cv_Base* addUnique(Cv_Base*) = delete;
  int insertAt(int, Cv_Base*, int = MULTIPLE) = delete;
  int insertAfter(const Cv_Base*, Cv_Base*, int = MULTIPLE) = delete;
  int insertBefore(const Cv_Base*, Cv_Base*, int = MULTIPLE) = delete;
  void addAll(Array*, int = MULTIPLE, int = 0) = delete;
  void moveFrom(Array&, int = MULTIPLE) = delete;
};

// Entering and leaving the wait lists (the rest the executors share is in logic.h).
namespace WaitLists {
// Inserts the timer by its due time after the entries due no later (1), or, when it is
// already listed, sorts the list again by a stable exchange sort (0).
int insertTimer(Array<Cv_Timer>& list, Cv_Timer* timer);
// The element added to the list unless it is listed already (1 added, 0 not), first delayed
// to the next engine cycle when mark is set; 0 for no element. An element without the list's
// bit is not in it, so it is appended without a search.
int enterSlowly(WaitList& list, Cv_Base* e);
inline int enter(WaitList& list, Cv_Base* e, bool mark) {
  if (!e) return 0;
  if (mark) e->waitNextCycle();
  if (!(e->waitKinds & list.bit) && list.items && list.itemCount < list.capacity &&
      list.itemCount < list.limit) {
    list.items[list.itemCount++] = e;
    list.changes++;
    e->waitKinds |= list.bit;
    return 1;
  }
  return enterSlowly(list, e);
}
// The element taken out of a list it was entered in once at most (the lists are kept
// unique); 1 when it was there. The items behind it move down by hand: wait lists are short.
template <class T, class U> inline int takeOut(Array<T>& list, const U* e) {
  int at = 0;
  while (at < list.itemCount && list.items[at] != e) at++;
  if (at == list.itemCount) return 0;
  const int last = list.itemCount - 1;
  for (int i = at; i < last; i++) list.items[i] = list.items[i + 1];
  list.items[last] = nullptr;
  list.itemCount--;
  list.changes++;
  return 1;
}
// The same for a wait list: an element without the list's bit is not in it; one taken out
// loses the bit.
template <class U> inline int takeOut(WaitList& list, const U* e) {
  if (!e || !(e->waitKinds & list.bit)) return 0;
  if (!takeOut(static_cast<Array<Cv_Base>&>(list), e)) return 0;
  const_cast<U*>(e)->waitKinds &= ~list.bit;
  return 1;
}
// The element's entry out of the time list (its first).
void unwaitTimer(Array<Cv_Timer>& timers, const Cv_Base* e);
// Each list and the time list emptied (their elements kept).
void empty(std::initializer_list<Array<Cv_Base>*> lists, Array<Cv_Timer>& timers);
// One wait list in the status dump: its head with the count and each element's own line,
// or its empty line; a time list (timers given) lists the owners of its entries.
void dump(FILE* out, const char* head, const char* none, Array<Cv_Base>* list,
          Array<Cv_Timer>* timers);
}  // namespace WaitLists

// How an executor kind shows in its status dump and in the GUI's focus.
struct DiagramTitle {
  const char* word;     // "Logic": the head line of the dump
  const char* margin;   // before each wait-list line of the dump
  int focusKind;        // the GUI's focus kind of the executor
};

class Cv_Diagram : public Cv_Base {
 public:
  Cv_Diagram(int id, int type, const DiagramTitle& title);

  int cond() override { return 0; }
  // "    +++ <word> <name> is enabled|disabled", then each wait list (to the engine log
  // without a stream).
  void dump(FILE* stream) override;
  // A monitor record of the level while the GUI monitors and focuses the executor and the
  // level is due.
  void traceIt(int level) override;
  BaseItem* getDb() override { return designDiagram(); }
  // ---- generated operations ----
  virtual void setUserData(UsrInterface* ifc) { (void)ifc; }
  // The generated report of the diagram's declared variables (nothing here).
  virtual void update(const char* ifc = nullptr) { (void)ifc; }
  virtual void setScenario(Cv_Scenario* s) { scenario = s; }
  virtual void setEntity(Cv_Entity* e) { entity = e; }
  // The executor's scenario and entity, then the generated setScenario and setEntity.
  void placeIn(Cv_Scenario* scen, Cv_Entity* ent) {
    entity = ent;
    scenario = scen;
    setScenario(scen);
    setEntity(ent);
  }

  // ---- GUI reports ----
  void startUpdate(const char* className);
  void update(const char* name, const char* value);
  int endUpdate();
  void push(int code, const char* text);
  void updateOne(const char* className, const char* name, const char* value);
  // One user-data message of the GUI applied with setUserData.
  int readInterface();
  // The design diagram's name ("" without one).
  const char* name() const;
  // The GUI focuses this executor (its entity, the kind's focus kind, this).
  int isFocused() const { return focusedAs(title_.focusKind); }

  // ---- life cycle (each kind's elements follow it) ----
  virtual void pause() = 0;
  virtual void resume() = 0;

  // ---- waiting: 1 added, 0 already there or no room ----
  int waitCycle(Cv_Base* e) { return WaitLists::enter(cycleWait, e, true); }
  int waitEvent(Cv_Base* e) { return WaitLists::enter(eventWait, e, true); }
  int waitFact(Cv_Base* e) { return WaitLists::enter(factWait, e, true); }
  int waitCondition(Cv_Base* e) { return WaitLists::enter(conditionWait, e, true); }
  // The timer's owner waits for the next engine cycle; the timer is listed by its due time.
  int waitTime(Cv_Timer* timer);
  // The element out of the cycle, event, fact and condition lists, and its first entry out of
  // the time list.
  void unwait(Cv_Base* e);

  FactDatabase facts;
  Chrono chrono;
  WaitList cycleWait{1u << 0}, eventWait{1u << 1}, factWait{1u << 2};
  WaitList conditionWait{1u << 3};
  Array<Cv_Timer> timeWait;
  int32_t lastSecond = 0;
  int32_t done = 0;
  int32_t traceCountdown = 0;
  int32_t hold = 0;
  int32_t updatePending = 0;

 protected:
  // The design that titles the reports (the attachment's), or null.
  virtual BaseItem* reportDesign() = 0;
  // The design diagram (its name, the interface the GUI's user data names), or null.
  virtual BaseItem* designDiagram() const = 0;
  // 1 while the GUI focuses this executor (its entity, the focus kind, this).
  int focusedAs(int focusKind) const;
  // The kind's monitor record of a trace.
  virtual void traceRecord(int level) = 0;
  // The kind's further wait lists at the end of the dump (dumpList for each).
  virtual void dumpMore(FILE* out) { (void)out; }
  // One wait list in the dump: "<margin><head> (<count>)" and the elements' own lines, or
  // "<margin>No <what> List"; a time list (timers given) lists the owners of its entries.
  void dumpList(FILE* out, const char* head, const char* what, Array<Cv_Base>* list,
                Array<Cv_Timer>* timers);
  // The end of a step: expired facts dropped, the generated tic, the trace countdown; QUIT
  // once the diagram is done, else the tic's result.
  int finishStep(int second);
  // The wait lists emptied (their elements kept).
  void emptyWaitLists();
  void note(int result) {
    if (result == QUIT) done = 1;
  }

 private:
  DiagramTitle title_;
};

// What the lists of an entity's executors (its logics, its knowledge: LogicList and
// KnowledgeList, which take these in) do alike over their Cv_Diagram objects.
namespace DiagramList {
// Every executor deactivated with the reason; the reason.
int deactivateAll(Array<Cv_Base>& list, int reason);
// Each executor that is not disabled.
void pause(Array<Cv_Base>& list);
void resume(Array<Cv_Base>& list);
void dumpAll(Array<Cv_Base>& list, FILE* stream);
// Every executor through its own operations (1 when all did); restore stops at the first
// that refuses its record.
int snapshot(Array<Cv_Base>& list, SnapshotStream* stream);
int restore(Array<Cv_Base>& list, SnapshotStream* stream);
int rebuild(Array<Cv_Base>& list);
}  // namespace DiagramList
