// The flow elements of a runtime logic: actions (`Cv_Action`, code run once, optionally
// followed by an own delay), delays (`Cv_Delay`, a wait for a time, a count of cycles, an
// event, a fact or a condition), choices (`Cv_Choice`, YES or NO), splitters (`Cv_Splitter`,
// a fork into two exits) and synchros (`Cv_Synchro`, a join of several inputs). Generated
// classes derive from them and override the user-code operations: an action's `tic`, a
// delay's `cond` and `accept`, a choice's `cond`, a synchro's `init`, `cond` and `tic`, and
// `init` for the time jump of delays. The logic owns them like its other elements.
#pragma once

#include <cstdint>

#include "engine/behaviour/logic.h"

class Cv_Delay;

// How an exit reads once relinked: its design (target, end mode, immediate flag, definition)
// and the runtime element it leads to.
struct LogicBranch {
  LogicExit def;
  Cv_Base* next = nullptr;
};

class Cv_Action : public Cv_LogicElement {
 public:
  explicit Cv_Action(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void relink() override;
  int tic() override { return DONE; }   // generated: the action code
  // Runs the action code (and its own delay): 0 keep waiting, otherwise the reason to leave.
  int execute();
  // Runs the action at once outside any wait list; its final result (2 ends the logic).
  int runNow(Event* ev);
  void prepare();

  Cv_Delay* delay = nullptr;   // own delay, or null
  int32_t delayStarted = 0;
  int32_t delayDone = 0;

 private:
  int restartOrAbort(const char* tail);
};

class Cv_Delay : public Cv_LogicElement {
 public:
  explicit Cv_Delay(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void relink() override;
  void clearEvent() override;               // also empties the Chrono
  void addOutLinks(int n) override { outLinks += n; }
  void traceIt(int level) override;         // an owned delay shows its action at level 9
  int cond() override { return 0; }         // generated condition
  virtual int accept(void* signal) {        // generated event or fact filter
    (void)signal;
    return 1;
  }
  // Ends the wait and takes the exit: 1, or 2 when the logic ends.
  int fire();
  void prepare();

  Cv_Action* ownerAction = nullptr;
};

class Cv_Choice : public Cv_LogicElement {
 public:
  explicit Cv_Choice(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void relink() override;
  int cond() override { return 0; }   // generated: YES (1) or NO (0); ABORT breaks the flow
  // Takes the YES or the NO exit: the code's answer, 2 when the logic ends, ABORT.
  int evaluate();
  void prepare() { reset(event); }

  Cv_Base* yes = nullptr;
  Cv_Base* no = nullptr;
  LogicBranch yesExit, noExit;   // the design's two exits
};

class Cv_Splitter : public Cv_LogicElement {
 public:
  explicit Cv_Splitter(int id);
  int activate(Event* ev, Cv_Base* from) override;
  int deactivate(int reason) override;
  void relink() override;
  // Starts both exits: 1, or 2 when the logic ends.
  int fire();
  void prepare() { reset(event); }

  Cv_Base* first = nullptr;
  Cv_Base* second = nullptr;
  LogicBranch firstExit, secondExit;
  int32_t startDelay = 0;   // whole seconds, 0 none
};

// The kind and id of the element that arrived last at a synchro.
struct SyncArrival {
  int32_t type = 0;
  int32_t id = 0;
};
// One input of a generated synchro table: arrivals counted, the input's kind and id (-1: no
// input).
struct SyncIOTbl {
  int32_t input;
  int32_t type;
  int32_t id;
};

class Cv_Synchro : public Cv_LogicElement {
 public:
  explicit Cv_Synchro(int id);
  int activate(Event* ev, Cv_Base* from) override;   // one arrival
  int deactivate(int reason) override;
  void relink() override;
  int cond() override { return 0; }   // generated: every input arrived
  int tic() override { return 0; }    // generated: counts the arrival of `iotbl`
  // In the condition serving: 1 when complete (fired or timed), 0 still waiting; the
  // firing's result in *result.
  int test(int* result);
  // Takes the exit: 1, or 2 when the logic ends.
  int fire();
  void prepare() { reset(event); }

  SyncArrival iotbl;
  int32_t fireDelay = 0;        // whole seconds, 0 none
  EventDefinition onArrival;    // raised on every arrival (kind 0: nothing)
  BaseObj* attachedDesign = nullptr;
};

// Generated-table help for synchros: the counting and the test the generated `tic` and
// `cond` perform over one input table (the record list ends at the given count).
int syncCountArrival(SyncIOTbl* table, int count, const SyncArrival& arrival);
int syncAllArrived(const SyncIOTbl* table, int count);
void syncClear(SyncIOTbl* table, int count);
