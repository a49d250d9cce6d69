// A logic diagram written in memory (the design side) with the tables and element classes the
// code generator would write for it by hand: every user-code call of the generated classes
// (state do and exit code, task ticks, transition actions and conditions, watcher lamps, the
// logic's and the elements' phases) is written to one call log, so that a test compares the
// exact sequence a construct produces.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "behaviour/action.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/group.h"
#include "behaviour/logic.h"
#include "behaviour/splitter.h"
#include "behaviour/synchro.h"
#include "behaviour/state.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "behaviour/watcher.h"
#include "dbobj/point_rep.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/behaviour/logic_group.h"

class LogicFixture {
 public:
  LogicFixture();
  ~LogicFixture();

 private:
  int savedIdMode_;   // ids of the design elements are drawn in memory while it lives

 public:

  // Design elements with the next id, each given a row of its table.
  StateRep* state(const char* name);
  // A task at a period of base ticks (cyclic when asked), its exit leading to next (or none).
  TaskRep* task(const char* name, float period, int cyclic, BaseObj* next = nullptr);
  WatchRep* watcher(const char* name, float period, int cyclic);
  // The element's entry (2) or exit (3) point, made when missing, with a row in the point
  // table; its trigger is left for the test to set.
  PointRep* point(BaseObj* element, int kind);
  // A transition between two elements (from == to: a self transition).
  LinkRep* link(const char* name, BaseObj* from, BaseObj* to);
  // An action (with an own delay when asked: "<name>_dly", in the delay table too), a delay,
  // a choice, a splitter and a synchro; exits are set on the design by the test
  // (`setArrowTarget`, `setYesTarget` ...). The fixture's generated action code answers
  // results["act <name>"] (DONE by default), choices results["choice <name>"] (NO),
  // delays results["delay <name>"] (0). A synchro counts the inputs registered with
  // `syncInput`.
  ActnRep* action(const char* name, int withDelay = 0);
  DelayRep* delay(const char* name);
  ChoiceRep* choice(const char* name);
  SplitRep* splitter(const char* name, int startDelay = 0);
  SyncRep* synchro(const char* name, int fireDelay = 0);
  void syncInput(SyncRep* synchro, BaseObj* input);
  // A group holding the given design elements (re-entrant when asked).
  GroupRep* group(const char* name, int reentrant, std::vector<BaseObj*> members);
  // An extra point row naming an element kind and id of the test's choice.
  void badPointRow(int type, int id, const char* name, int kind, int elementId);

  // The generated logic: tables ended, created (for the entity when given) and built (null
  // when the build refused).
  Cv_Logic* make(int id = 77, Cv_Entity* entity = nullptr);
  // The generated logic, tables ended, neither given its design nor built (the factory's part).
  Cv_Logic* makeUnbuilt(int id);

  LogkRep design;
  std::vector<std::string> calls;
  std::map<std::string, int> results;   // task tic, link cond, watcher and point cond answers
  std::vector<LogicElementRow> tasks, states, links, watchers;
  std::vector<LogicElementRow> actions, delays, choices, splitters, synchros, groups;
  std::map<int, std::vector<SyncIOTbl>> syncInputs;   // by synchro id
  std::vector<LogicPointRow> points;

 private:
  int nextId_ = 500;
  int takeId();
  LogicElementRow row(BaseObj* e);
};

// An event of that name (no data) dispatched to the logic and released.
void dispatchNamed(Cv_Logic* logic, const char* name);
// The engine's log file pointed at a temporary file while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::string text();
  FILE* file() const { return file_; }

 private:
  FILE* file_;
  FILE* saved_;
};

// Event, fact and step helpers of the tests (the engine clock is set directly).
void setClock(double seconds, int cycle);
// One engine cycle at the time: the clock is moved and the logic stepped once.
int stepAt(Cv_Logic* logic, double seconds);
