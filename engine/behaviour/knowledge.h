// The knowledge executor: `Cv_Knowledge` runs one rule base (a knowledge) of one entity. Its
// contexts (`Cv_Context`, one generated class each whose `tic` tests the context's rules in
// their design order) and its entry and exit points wait in the knowledge's cycle, event,
// fact, condition and time lists; one step serves the time and fact lists at the first step
// of each simulation second and the condition and cycle lists on every step, runs the
// generated `tic` and lets expired facts drop. The knowledge owns its points, contexts and
// fact database. One thread.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/fact_db.h"
#include "engine/behaviour/logic.h"

class KnowRep;
class CntxtRep;
class Cv_Behavior;
class Cv_Knowledge;

// One row of `knowledge_tbl` (88 bytes) and of a knowledge's `context_tbl` (168 bytes).
struct KnowledgeTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};
static_assert(sizeof(KnowledgeTableRow) == 88, "a knowledge row is 88 bytes");
using ContextTableRow = LogicElementRow;

constexpr int RULES_ALL = 1112;   // `restart`(ALL, delay): every rule

class Cv_Context : public Cv_Base {
 public:
  explicit Cv_Context(int id);
  int init(int phase, MData* data) override;   // generated: user code, then restart()
  int activate(Event* ev, Cv_Base* caller) override;
  int deactivate(int reason) override;
  void traceIt(int level) override;
  void relink() override;
  BaseItem* getDb() override;
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override { return init(REBUILD, nullptr); }

  // ---- generated: the rules ----
  virtual int restart(int rule) { (void)rule; return 0; }   // re-arms one rule (0-based)
  virtual int restart() { return 0; }                       // re-arms every rule
  virtual void freeze() {}                                  // marks every rule done

  // Schedules the re-arming of a rule (0-based, or RULES_ALL) after whole seconds.
  void restart(int rule, int delay);
  // Housekeeping at the start of each generated tic: facts expired, due re-arms served.
  void activate();
  // One monitor record for a rule (its number as text; 1 fired, -1 re-armed).
  void traceRule(const char* text, int state);
  void prepare();
  const char* name() const;

  struct Rearm {
    int32_t due;
    int32_t rule;
  };

  Cv_Timer timer;
  Cv_CycleRate rate;
  FactDatabase facts;
  Chrono chrono;
  CntxtRep* db = nullptr;
  int16_t stopped = 0;
  Array<Rearm> rearms;
  // The design's attached element and exit (the design context carries none here).
  BaseItem* attachedDesign = nullptr;
  EventDefinition onExit;
};

class Cv_Knowledge : public Cv_Diagram {
 public:
  explicit Cv_Knowledge(int id);
  ~Cv_Knowledge() override;

  int activate(Event* ev, Cv_Base* caller) override;
  int deactivate(int reason) override;
  void relink() override;
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override { return init(REBUILD, nullptr); }

  // ---- generated operations ----
  virtual void preReset() {}
  virtual void postReset() {}
  virtual const LogicPointRow* getPointTbl() = 0;
  virtual const ContextTableRow* getContextTbl() = 0;
  virtual Cv_Point* createPoint(int type, int id, int ptype, int pid) = 0;
  virtual Cv_Context* createContext(int id) = 0;

  // ---- structure ----
  int build();
  Cv_Base* findElement(int kind, int id);
  Cv_Base* findByName(int kind, const char* name);
  Cv_Base* findById(int id);
  Cv_Context* findContext(const char* name);
  // Unless the knowledge is disabled: the element the design link names (its kind, 2 or 3
  // among the points, 29 among the contexts, and its id) is activated; 1 when one was.
  int activateTarget(const BaseItem* link, Event* ev, Cv_Base* caller);
  int disableContext(int kind, const char* name);
  int enableContext(int kind, const char* name);
  int stopContext(int kind, const char* name);

  // ---- life cycle ----
  void restart();
  void start();
  void stop();
  void pause() override;
  void resume() override;
  int step(int second);

  // ---- signals ----
  void dispatchEvent(Event* ev, int how);
  // With how 4 the knowledge keeps the fact: 1 when it took it, else 0.
  int dispatchFact(Fact* fact, int how);

  Array<Cv_Base> points, contexts;   // deleting
  KnowRep* db = nullptr;
  Cv_Behavior* bhv = nullptr;
  EventDefinition onExit;   // raised at deactivation unless ABORT (kind 0: nothing)

 protected:
  BaseItem* reportDesign() override;
  BaseItem* designDiagram() const override;
  void traceRecord(int level) override;

 private:
  void serveTime();
  void serveFacts();
  void serveConditions();
  void serveCycle();
};

// A knowledge's monitor record (owner kind 4).
void knowledgeMonitorRecord(Cv_Knowledge* k, int kind, const char* object, int level,
                            const char* last);

// The knowledge of an entity (its `knowledges` list).
namespace KnowledgeList {
using namespace DiagramList;   // deactivateAll, pause, resume, dumpAll, snapshot, restore, rebuild
Cv_Knowledge* create(Array<Cv_Base>& list, const char* name, KnowRep* design, Cv_Scenario* scen,
                     Cv_Entity* ent);
Cv_Knowledge* find(Array<Cv_Base>& list, const char* name, const char* baseClass);
void step(Array<Cv_Base>& list, int second);
void dispatchEvent(Array<Cv_Base>& list, Event* ev);
void dispatchFact(Array<Cv_Base>& list, Fact* fact, int how);
void start(Array<Cv_Base>& list);
void stop(Array<Cv_Base>& list);
// The knowledge of that id, else the first point, else the first context of that id, in list
// order; null when none.
Cv_Base* findElement(Array<Cv_Base>& list, int id);
// The first knowledge whose design name is the interface's takes it.
void setUserData(Array<Cv_Base>& list, UsrInterface* iface);
// The phase to every enabled knowledge; every enabled knowledge restarted; every knowledge
// relinked.
void initAll(Array<Cv_Base>& list, int phase, MData* data);
void restartAll(Array<Cv_Base>& list);
void relinkAll(Array<Cv_Base>& list);
}  // namespace KnowledgeList

// What ties knowledge and behaviour trees to their entities, asked first by the logic hooks
// and routes: each answers 1 when the object or request was one of theirs.
// The knowledge of the entity's knowledge attachments (bound to their instances) and the
// trees of its tree attachments, made by the generated factories (the entity's build).
void buildBehaviourExecutors(Cv_Entity* entity);
int executorStep(Cv_Entity* entity, int kind, int second, int* answer);
int executorEvent(Cv_Base* object, int kind, Event* event, int target);
int executorFact(Cv_Base* object, int kind, Fact* fact);
int executorFreeze(Cv_Base* object, int on);
int executorStop(Cv_Base* object);
int executorDeliverEvent(Cv_Base* from, int receiver, Event* event, int kind);
int executorDeliverFact(Cv_Base* from, int receiver, Fact* fact, int* taken);
FactStore* executorFactStore(Cv_Base* from, int owner, int* handled);
