// The executors' shared part: the wait lists and the status dump, the trace, the end of a step,
// the focus test, the GUI reports and the list forms.
#include "engine/behaviour/diagram.h"

#include <cstdio>

#include "core/log_file.h"
#include "engine/behaviour/logic_report.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/rtc.h"
#include "engine/models/model_member.h"

namespace WaitLists {

int insertTimer(Array<Cv_Timer>& list, Cv_Timer* t) {
  // A timer that is listed already may carry a new due time, so the list is put in order again
  // instead of getting a second entry. The 0 tells the caller that nothing was added, not that it
  // failed.
  if (list.hasElem(t)) {
    // Stable exchange sort by ascending due time.
    for (int i = 1; i < list.nbElem(); i++) {
      // Due times 5, 9, 3: the 3 first passes the 9, giving 5, 3, 9, and then the 5, giving 3, 5,
      // 9. Equal times do not swap, so they keep their order.
      for (int j = i; j > 0 && list.get(j - 1)->wakeTime > list.get(j)->wakeTime; j--) {
        Cv_Timer* a = list.take(j - 1);
        list.insertAt(j, a);
      }
    }
    return 0;
  }
  for (int i = 0; i < list.nbElem(); i++) {
    // The strict comparison puts a new timer behind those due at the same time: 7 entered into 5,
    // 7, 9 goes to index 2.
    if (list.get(i)->wakeTime > t->wakeTime) return list.insertAt(i, t);
  }
  return list.addElem(t);
}

// enter's way when the element may be listed already, or the table is not there or full.
int enterSlowly(WaitList& list, Cv_Base* e) {
  // WaitList deletes its own addElem, so the addition goes through the base array and the bit is
  // set by hand below.
  Array<Cv_Base>& items = list;
  // A set bit may be left over from an element removed without takeOut, so only then is the list
  // searched for a duplicate.
  const int added = items.addElem(e, (e->waitKinds & list.bit) ? UNIQ : MULTIPLE);
  if (added) e->waitKinds |= list.bit;
  return added;
}

void unwaitTimer(Array<Cv_Timer>& timers, const Cv_Base* e) {
  for (int i = 0; i < timers.nbElem(); i++) {
    if (timers.get(i)->owner == e) {
      // The timer itself is kept, because the list only points at it. The loop ends here, so the
      // shifted indices are not used again.
      timers.delElem(i, MKEEP);
      break;
    }
  }
}

void empty(std::initializer_list<Array<Cv_Base>*> lists, Array<Cv_Timer>& timers) {
  // The elements keep their bits in waitKinds, so their next entry goes through enterSlowly and
  // its search.
  for (Array<Cv_Base>* l : lists) l->clean(MKEEP);
  timers.clean(MKEEP);
}


void dump(FILE* out, const char* head, const char* none, Array<Cv_Base>* list,
          Array<Cv_Timer>* timers) {
  const int n = list ? list->nbElem() : timers ? timers->nbElem() : 0;
  if (n == 0) {
    std::fputs(none, out);
    return;
  }
  // The head is used as a format and must hold one integer conversion for the count, while the
  // empty line is written as it stands.
  std::fprintf(out, head, n);
  for (int i = 0; i < n; i++) {
    Cv_Base* e = list ? list->get(i) : timers->get(i)->owner;
    if (e) e->dump(out);
  }
}

}  // namespace WaitLists

Cv_Diagram::Cv_Diagram(int newId, int kind, const DiagramTitle& title)
    : Cv_Base(newId, kind), facts(this), title_(title) {}

void Cv_Diagram::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "    +++ %s %s is %s\n", title_.word, name(), disabled ? "disabled" : "enabled");
  dumpList(out, "Event Wait List", "Event", &eventWait, nullptr);
  dumpList(out, "Fact Wait List", "Fact", &factWait, nullptr);
  dumpList(out, "Time Wait List", "Time", nullptr, &timeWait);
  dumpList(out, "Condition Wait List", "Condition", &conditionWait, nullptr);
  dumpList(out, "Cycle Wait List", "Cycle", &cycleWait, nullptr);
  dumpMore(out);
}

void Cv_Diagram::dumpList(FILE* out, const char* head, const char* what, Array<Cv_Base>* list,
                          Array<Cv_Timer>* timers) {
  char headLine[96], noneLine[96];
  // The doubled percent sign survives this first formatting: an empty margin and "Cycle Wait List"
  // give "Cycle Wait List (%d)", which WaitLists::dump fills with the count.
  std::snprintf(headLine, sizeof headLine, "%s%s (%%d)\n", title_.margin, head);
  std::snprintf(noneLine, sizeof noneLine, "%sNo %s List\n", title_.margin, what);
  WaitLists::dump(out, headLine, noneLine, list, timers);
}

void Cv_Diagram::traceIt(int level) {
  if (!cv_rtc || !cv_rtc->canMonitor() || !isFocused()) return;
  if (!traceLevelDue(this, level)) return;
  traceRecord(level);
}

int Cv_Diagram::waitTime(Cv_Timer* t) {
  if (!t || !t->owner) return 0;
  // The owner is delayed before its timer is listed, so a timer that is already due is not served
  // in the cycle that entered it.
  t->owner->waitNextCycle();
  return WaitLists::insertTimer(timeWait, t);
}

void Cv_Diagram::unwait(Cv_Base* e) {
  if (!e) return;
  if (e->waitKinds) {
    WaitLists::takeOut(cycleWait, e);
    WaitLists::takeOut(eventWait, e);
    WaitLists::takeOut(factWait, e);
    WaitLists::takeOut(conditionWait, e);
  }
  // Timers set no bit in waitKinds, so the time list is searched whenever it has entries, even for
  // an element without bits.
  if (timeWait.itemCount) WaitLists::unwaitTimer(timeWait, e);
}

void Cv_Diagram::emptyWaitLists() {
  WaitLists::empty({&cycleWait, &eventWait, &factWait, &conditionWait}, timeWait);
}

const char* Cv_Diagram::name() const {
  BaseItem* design = designDiagram();
  return design && design->name ? design->name : "";
}

int Cv_Diagram::focusedAs(int focusKind) const {
  return cv_rtc && entity && cv_rtc->focusEntity == entity && cv_rtc->focusKind == focusKind &&
         cv_rtc->focusObject == this;
}

int Cv_Diagram::finishStep(int second) {
  // Expired facts go before the generated tic runs, so the tic does not see them.
  facts.expire(second);
  const int result = tic();
  if (traceCountdown) traceCountdown--;
  // The tic runs even when the diagram is done, but QUIT then replaces its result. A served
  // element sets done through note.
  return done ? QUIT : result;
}

void Cv_Diagram::startUpdate(const char* className) {
  BehaviourReport::open(this, reportDesign(), className);
  updatePending = 1;
}

void Cv_Diagram::update(const char* variable, const char* value) {
  // A value outside startUpdate and endUpdate is dropped, since no report is open to take it.
  if (updatePending) MemberReport::variable(variable, value);
}

int Cv_Diagram::endUpdate() {
  MemberReport::close();
  updatePending = 0;
  return 1;
}

void Cv_Diagram::push(int code, const char* text) { MemberReport::push(code, "", "", text); }

void Cv_Diagram::updateOne(const char* className, const char* variable, const char* value) {
  BehaviourReport::one(this, reportDesign(), className, variable, value);
}

int Cv_Diagram::readInterface() {
  return BehaviourReport::readInterface(
      designDiagram(), name(),
      [](void* self, UsrInterface* set) { static_cast<Cv_Diagram*>(self)->setUserData(set); },
      this);
}

namespace DiagramList {

namespace {
// The cast is unchecked, so these lists may hold only Cv_Diagram objects.
Cv_Diagram* at(Array<Cv_Base>& list, int i) { return static_cast<Cv_Diagram*>(list.get(i)); }
}  // namespace

int deactivateAll(Array<Cv_Base>& list, int reason) {
  for (int i = 0; i < list.nbElem(); i++) at(list, i)->deactivate(reason);
  return reason;
}

void pause(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++)
    if (!at(list, i)->disabled) at(list, i)->pause();
}

void resume(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++)
    if (!at(list, i)->disabled) at(list, i)->resume();
}

void dumpAll(Array<Cv_Base>& list, FILE* stream) {
  for (int i = 0; i < list.nbElem(); i++)
    if (!at(list, i)->disabled) at(list, i)->dump(stream);
}

int snapshot(Array<Cv_Base>& list, SnapshotStream* stream) {
  int ok = 1;
  // The snapshot call stands left of the && so that it runs even after an earlier executor failed.
  // With ok in front, the first failure would skip the rest.
  for (int i = 0; i < list.nbElem(); i++) ok = at(list, i)->snapshot(stream) && ok;
  return ok;
}

int restore(Array<Cv_Base>& list, SnapshotStream* stream) {
  // Executors before the refusing one stay restored; nothing is rolled back.
  for (int i = 0; i < list.nbElem(); i++)
    if (!at(list, i)->restore(stream)) return 0;
  return 1;
}

int rebuild(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++) at(list, i)->rebuild();
  return 1;
}

}  // namespace DiagramList
