// Actions, delays, choices, splitters and synchros of a runtime logic.
#include "engine/behaviour/logic_flow.h"

#include <cstdio>
#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"

namespace {


// Gives null when the design object or the logic is null; the exits then read this as leading
// nowhere and go by their end mode.
Cv_Base* targetIn(Cv_Logic* lg, BaseObj* design) {
  return design && lg ? lg->findElement(design->type, design->id) : nullptr;
}

// Goes on to the element an exit leads to: queued for the immediate serving (with the event
// it was reached with) when the exit is immediate and that is allowed, else activated.
void leadTo(Cv_LogicElement* self, Cv_Base* next, int immediate) {
  // Without a logic there is no queue to wait in, so even an immediate exit activates its target
  // directly.
  if (immediate && self->logic) {
    // waitImmediate takes only the element, so the event has to be put on it beforehand.
    next->setEvent(self->event);
    self->logic->waitImmediate(next);
  } else {
    next->activate(self->event, self);
  }
}

// An exit that leads nowhere with end mode 2: the enclosing group ends with DONE (1), or at
// the top level the flow ends the logic (2). 0 for any other end mode.
int endFlow(Cv_LogicElement* self, int endMode) {
  if (endMode != 2) return 0;
  if (self->parent) {
    // The parent stops its members and follows its own exit. Its result is dropped: a group whose
    // exit ends the logic sets logic->done itself.
    self->parent->deactivate(DONE);
    return 1;
  }
  return QUIT;
}

// The firing of a delay or synchro: its exit's definition raised, the element it leads to
// activated, or the flow ended; the element leaves (DONE, or QUIT when it ends the logic).
int leaveThroughExit(Cv_LogicElement* self) {
  // The order matters: the element's event is still needed by the successor, and deactivate()
  // clears it, so leaving comes last. The exit's immediate flag is not looked at here.
  self->raiseDefined(&self->exitDef.raise, T_None, nullptr);
  self->traceIt(1);
  if (self->successor) {
    self->successor->activate(self->event, self);
    self->deactivate(DONE);
    return DONE;
  }
  // Only QUIT is passed on. endFlow's 0 (another end mode) and 1 (a parent group was ended) both
  // become DONE.
  const int result = endFlow(self, self->exitDef.endMode) == QUIT ? QUIT : DONE;
  self->deactivate(result);
  return result;
}

// A message that an entity shows the GUI (and the log keeps).
void entityMessage(Cv_Entity* ent, const char* text) {
  // The log gets the text even when there is no cv_rtc; the push to the GUI below needs one.
  if (logFile) {
    std::fputs(text, logFile);
    std::fputc('\n', logFile);
    std::fflush(logFile);
  }
  if (!cv_rtc) return;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  putFieldText(payload.message.value, sizeof payload.message.value, text);
  const int32_t kind[2] = {ent ? ent->type : 0, ent ? ent->id : 0};
  // The entity's kind and id go in as two 32-bit integers from byte 256 of the payload, both 0
  // without an entity.
  std::memcpy(payload.raw + 256, kind, sizeof kind);
  const char* scen = ent && ent->scenario ? ent->scenario->getName() : "";
  const char* who = ent ? ent->getName() : "";
  simEvents.push(scen ? scen : "", who ? who : "", &payload, EVT_INFO_CODE, 0);
}

}  // namespace

// ---- actions ---------------------------------------------------------------------------------

Cv_Action::Cv_Action(int newId) : Cv_LogicElement(newId, TT_Action) {}

// The successor is found by lookup in the logic, so the target element must already have been
// added there.
void Cv_Action::relink() {
  entryPoint = findRestartPoint();
  successor = targetIn(logic, exitDef.target);
}

// Clearing both delay flags makes the next execute() run the action code again instead of
// reporting the previous run's delay as done.
void Cv_Action::prepare() {
  reset(event);
  delayStarted = 0;
  delayDone = 0;
}

// Nothing of the action code runs here: the action is only queued for the cycle serving. The event
// is set first because prepare() passes it to reset().
int Cv_Action::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  logic->waitCycle(this);
  traceIt(1);
  return 1;
}

// A restart hands the current event back to the entry point. Without an entry point the request
// becomes ABORT, with which deactivate() skips the exit.
int Cv_Action::restartOrAbort(const char* tail) {
  if (entryPoint) {
    entryPoint->activate(event, this);
    return RESTART;
  }
  // A long name is cut to fit the 200 bytes, and the text stays terminated.
  char text[200];
  std::snprintf(text, sizeof text, "%s%s", name(), tail);
  entityMessage(entity, text);
  return ABORT;
}

// With an own delay the action passes here several times. The first call runs tic() and activates
// the delay, which sets delayStarted: AGAIN. Calls with delayStarted 1 and delayDone 0 give AGAIN
// without running tic() again. Once the delay's deactivate() has set delayDone, the answer is
// DONE.
int Cv_Action::execute() {
  if (delay) {
    if (delayStarted) return delayDone ? DONE : AGAIN;
    const int r = tic();
    if (r == ABORT) return ABORT;
    if (r == RESTART) return restartOrAbort(" Action cannot RESTART!\nWill abort...");
    delay->activate(event, this);
    return AGAIN;
  }
  const int r = tic();
  if (r != RESTART) return r;
  return restartOrAbort(" Action cannot RESTART!\nAborting...");
}

int Cv_Action::runNow(Event* ev) {
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  traceIt(1);
  const int result = deactivate(execute());
  // deactivate() only returns QUIT, so the end of the logic has to be recorded here.
  if (result == QUIT) logic->done = 1;
  return result;
}

// The reason decides how much of the exit is taken. ABORT and RESTART raise nothing and lead
// nowhere; QUIT raises the exit's definition but passes over the successor and goes by the end
// mode; other reasons prefer the successor.
int Cv_Action::deactivate(int reason) {
  traceIt(-1);
  handleRestartPoint(reason);
  int result = DONE;
  if (reason != ABORT && reason != RESTART) {
    raiseDefined(&exitDef.raise, T_None, nullptr);
    if (reason != QUIT && successor) {
      leadTo(this, successor, exitDef.immediate);
    } else if (const int end = endFlow(this, exitDef.endMode)) {
      result = end;
    }
  }
  // Cleared last, since leadTo() still hands this event to the successor.
  clearEvent();
  return result;
}

// ---- delays ----------------------------------------------------------------------------------

Cv_Delay::Cv_Delay(int newId) : Cv_LogicElement(newId, TT_Delay) {}

void Cv_Delay::relink() {
  entryPoint = findRestartPoint();
  successor = targetIn(logic, exitDef.target);
}

void Cv_Delay::clearEvent() {
  Cv_Base::clearEvent();
  chrono.clean(MDELETE);
}

void Cv_Delay::prepare() {
  resetRate(rateDef.cyclic);
  chrono.restart(ChronoMarks::kReset);
  reset(event);
}

int Cv_Delay::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  // The owner's execute() polls these flags: from here it answers AGAIN until deactivate() sets
  // delayDone.
  if (ownerAction) {
    ownerAction->delayStarted = 1;
    ownerAction->delayDone = 0;
  }
  waitForTrigger(trig.timing != 0);
  // A trigger without timing, signal or condition puts the delay in the cycle wait.
  if (!trig.timing && !trig.signal && !trig.condition) logic->waitCycle(this);
  outgoing(true, ev);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  traceIt(1);
  return 1;
}

int Cv_Delay::fire() { return leaveThroughExit(this); }

// Returns DONE for any reason, because leaveThroughExit() has already worked out whether the logic
// ends. delayDone is set for any reason too, so an owner action does not go on waiting for a delay
// that was stopped.
int Cv_Delay::deactivate(int reason) {
  handleRestartPoint(reason);
  outgoing(false, nullptr);
  if (ownerAction) ownerAction->delayDone = 1;
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  traceIt(-1);
  // The base version is called on purpose: the delay's own clearEvent() would also empty the
  // chrono and lose the kDeactivate mark just set.
  Cv_Base::clearEvent();
  return DONE;
}

void Cv_Delay::traceIt(int level) {
  if (!ownerAction) {
    Cv_LogicElement::traceIt(level);
    return;
  }
  if (!logic || !cv_rtc || !cv_rtc->canMonitor() || !logic->isFocused()) return;
  // Whether a trace is due is judged on the delay itself, although its owner is what gets shown.
  if (!traceLevelDue(this, level)) return;
  ownerAction->traceIt(9);
}

// ---- choices ---------------------------------------------------------------------------------

Cv_Choice::Cv_Choice(int newId) : Cv_LogicElement(newId, TT_Choice) {}

void Cv_Choice::relink() {
  entryPoint = findRestartPoint();
  // Each target is held twice, in `yes` and in `yesExit.next`, and likewise for NO. evaluate()
  // follows `yes` and `no`, so code that changes one must change the other.
  yes = yesExit.next = targetIn(logic, yesExit.def.target);
  no = noExit.next = targetIn(logic, noExit.def.target);
}

int Cv_Choice::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  // The question is not answered here; evaluate() asks cond() later.
  logic->waitCondition(this);
  return 1;
}

int Cv_Choice::evaluate() {
  int r = cond();
  if (r == ABORT) {
    deactivate(ABORT);
    return ABORT;
  }
  // Exactly 1 means YES. A cond() that returns 5 takes the NO exit, though 5 is still what the
  // caller gets back.
  const bool isYes = r == 1;
  traceIt(isYes ? 2 : 3);
  LogicBranch& taken = isYes ? yesExit : noExit;
  Cv_Base* next = isYes ? yes : no;
  if (next) {
    raiseDefined(&taken.def.raise, T_None, nullptr);
    leadTo(this, next, taken.def.immediate);
  } else if (const int end = endFlow(this, taken.def.endMode)) {
    // Ending a parent group leaves the answer in r unchanged. A NO (0) with end mode 2 and no
    // parent returns QUIT instead of 0.
    if (end == QUIT) r = QUIT;
  }
  deactivate(r);
  return r;
}

int Cv_Choice::deactivate(int reason) {
  handleRestartPoint(reason);
  traceIt(-1);
  clearEvent();
  return DONE;
}

// ---- splitters -------------------------------------------------------------------------------

Cv_Splitter::Cv_Splitter(int newId) : Cv_LogicElement(newId, TT_Splitter) {}

void Cv_Splitter::relink() {
  entryPoint = findRestartPoint();
  first = firstExit.next = targetIn(logic, firstExit.def.target);
  second = secondExit.next = targetIn(logic, secondExit.def.target);
}

int Cv_Splitter::activate(Event* ev, Cv_Base* from) {
  (void)from;
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  prepare();
  traceIt(1);
  // With startDelay 5 at second 100 the timer wakes at 105. With 0 the wake time goes unused and
  // the splitter waits for the cycle serving.
  timer.wakeTime = static_cast<float>(getCurrentSecond() + startDelay);
  if (startDelay) {
    logic->waitTime(&timer);
  } else {
    logic->waitCycle(this);
  }
  return 1;
}

// One exit ending the logic does not hold back the other: if the first has no target and gives
// QUIT, the second is still led to, and QUIT is returned. The event is kept until both exits are
// served.
int Cv_Splitter::fire() {
  raiseDefined(&firstExit.def.raise, T_None, nullptr);
  traceIt(1);
  int result = DONE;
  if (first) {
    leadTo(this, first, firstExit.def.immediate);
  } else if (endFlow(this, firstExit.def.endMode) == QUIT) {
    result = QUIT;
  }
  if (second) {
    leadTo(this, second, secondExit.def.immediate);
  } else if (endFlow(this, secondExit.def.endMode) == QUIT) {
    result = QUIT;
  }
  deactivate(result);
  return result;
}

int Cv_Splitter::deactivate(int reason) {
  handleRestartPoint(reason);
  traceIt(-1);
  clearEvent();
  return DONE;
}

// ---- synchros --------------------------------------------------------------------------------

Cv_Synchro::Cv_Synchro(int newId) : Cv_LogicElement(newId, TT_Synchro) {}

void Cv_Synchro::relink() {
  entryPoint = findRestartPoint();
  exitSuccessor = targetIn(logic, attachedDesign);
  successor = targetIn(logic, exitDef.target);
}

int Cv_Synchro::activate(Event* ev, Cv_Base* from) {
  if (disabled || !db || !logic) return 0;
  setEvent(ev);
  // A nonzero answer opens a new collection. Later arrivals must not run prepare(), which would
  // reset the synchro halfway through.
  if (logic->waitCondition(this)) prepare();   // a new collection of arrivals
  // Filled before tic(), which counts the arrival named here. An arrival without a sender is
  // entered as kind 0, id 0.
  iotbl.type = from ? from->type : 0;
  iotbl.id = from ? from->id : 0;
  tic();
  raiseDefined(&onArrival, T_None, nullptr);
  if (exitSuccessor) exitSuccessor->activate(ev, this);
  traceIt(1);
  return 1;
}

int Cv_Synchro::test(int* result) {
  *result = 0;
  if (!cond()) return 0;
  // Taken off the condition wait before firing or timing, so a complete synchro is not tested
  // again. MKEEP leaves the object alive, and it is used just below.
  logic->conditionWait.delItem(this, MKEEP);
  // With fireDelay 3 at second 50 the firing is due at 53; until then *result stays 0 although 1
  // is returned.
  if (fireDelay) {
    timer.wakeTime = static_cast<float>(getCurrentSecond() + fireDelay);
    logic->waitTime(&timer);
  } else {
    *result = fire();
  }
  return 1;
}

int Cv_Synchro::fire() { return leaveThroughExit(this); }

int Cv_Synchro::deactivate(int reason) {
  handleRestartPoint(reason);
  // The attached element was started on each arrival, so its wait is withdrawn when the synchro
  // leaves.
  if (exitSuccessor && logic) logic->unwait(exitSuccessor);
  traceIt(-1);
  clearEvent();
  return DONE;
}

// Kind and id must both match, and only the first matching row is counted: two arrivals of one
// input bring its count to 2. An unknown arrival or a null table changes nothing and gives 0.
int syncCountArrival(SyncIOTbl* table, int count, const SyncArrival& arrival) {
  for (int i = 0; table && i < count; i++) {
    if (table[i].type == arrival.type && table[i].id == arrival.id) {
      table[i].input++;
      return 1;
    }
  }
  return 0;
}

// Rows with a negative id are passed over. Counts 1 and 3 are complete, 1 and 0 are not; how often
// an input arrived does not matter. A null or empty table counts as complete.
int syncAllArrived(const SyncIOTbl* table, int count) {
  for (int i = 0; table && i < count; i++) {
    if (table[i].id > -1 && table[i].input == 0) return 0;
  }
  return 1;
}

// Only the counts go back to 0; the kinds and ids that describe the inputs stay.
void syncClear(SyncIOTbl* table, int count) {
  for (int i = 0; table && i < count; i++) table[i].input = 0;
}
