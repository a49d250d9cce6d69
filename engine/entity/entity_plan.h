// An entity's plan at run time. `Cv_PlanPoint` is the base of the routine classes the code
// generator writes for a database (`Wait_Rtn`, `Goto_Rtn`, ...): one routine object runs the
// current point of the plan at the routine's own rate until it answers DONE (next point),
// ABORT (end of the plan) or AGAIN (stay). The routine supplies its step (`tic` with the call
// number), its parameters (`setUserData`, `setDefault`) and its report (`update`); this base
// gives it the point's position, the standard moves to it through the entity's dynamics and
// the report records for the GUI.
// `Cv_EntityPlan` walks the entity's runtime copy of its plan list (which it owns) and keeps
// exactly one routine alive; the GUI edits the plan while it runs ("_PlanInsert",
// "_RemovePlan", "_EnablePlan", "_FreezePlan", "_ReleasePlan", "_PlanUpdate").
// The generated factory `createPlanPoint` (routine class id, entity) makes the routines; the
// generated table of the engine (`GeneratedEngine::createPlanPoint`) holds it.
// Positions in the scenario's world units, speeds in metres per second, times in seconds.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"

class Cv_Entity;
class Event;
class Feature;
class PlanList;
class PlanPoint;
class UsrInterface;

class Cv_PlanPoint : public Cv_Base, public Cv_Timer, public Cv_CycleRate {
 public:
  explicit Cv_PlanPoint(int id);
  ~Cv_PlanPoint() override;

  // ---- the base operations ----
  // Any phase: the routine reset (rate from the point's routine, init flag cleared, marks
  // emptied and "reset" marked, call, reached and hold cleared). Generated classes that
  // override init call this one for the reset.
  int init(int phase, MData* data) override;
  void dump(FILE* stream) override;
  int deactivate(int reason) override { return reason; }
  void traceIt(int level) override { (void)level; }
  void exit() override {}
  void relink() override {}
  int cond() override { return 0; }
  // Nothing and 0 while held; else the routine's tic with the next call number, and the
  // "changed" flag cleared after it.
  int tic() override;
  BaseItem* getDb() override { return nullptr; }
  // The base, timer, rate and mark parts, then int32 hold and int32 hasPos.
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  // The feature looked up again from the point.
  int rebuild() override;

  // ---- the routine's own (generated) ----
  // One step; call is 1 at the first. AGAIN stays on the point, DONE goes to the next, ABORT
  // ends the plan.
  virtual int tic(int call) = 0;
  virtual void setUserData(UsrInterface* set) = 0;
  virtual void setDefault() = 0;
  // The routine's report to the GUI (a nested interface of that name first when given).
  virtual void update(const char* name) { (void)name; }

  // ---- run by the plan ----
  // Makes the routine run the point: its id, position, feature, defaults and parameters.
  void start(PlanPoint* p);
  // The plan's rate gate: open for the first tic; then never for a routine that is not
  // cyclic or is held; every rate-th call in counting mode (0); else the cycle-rate part.
  int canCycle();
  // Reads a parameter set from the GUI-to-engine interface ring and applies it ("changed").
  int readUserData();

  // ---- position operations (speed -1 keeps the current one; seconds: the time to reach
  // under which the point counts as reached) ----
  int moveToPos(float speed, float seconds);
  int moveToPosXY(float speed, float seconds);
  int reachedPos(float speed, float seconds);
  int reachedPosXY(float speed, float seconds);

  // ---- the report to the GUI (engine-to-GUI interface ring) ----
  void startUpdate(const char* className);
  void update(const char* name, const char* value);
  void endUpdate();
  void push(int code, const char* text);
  // The whole report of one value, and the ring's report counter raised.
  void updateOne(const char* className, const char* value, const char* name);

  // ---- fields, in order ----
  Chrono chrono;
  Feature* feature = nullptr;   // the map feature of the point (kind and index), or null
  int32_t changed = 0;          // the parameters changed since the last tic
  int32_t reached = 0;
  WCoord coords;                // the point's position
  PlanPoint* point = nullptr;   // the design point being run (the plan's copy)
  int32_t call = 0;             // tics so far
  int32_t hold = 0;             // frozen: the tic does nothing
  int32_t reporting = 0;        // an update report is open
  int32_t hasPos = 1;

 private:
  // The rate part from the point's routine (rate cut to an integer, mode, cyclic flag).
  void rateFromPoint();
  // Speed, heading and (alsoAltitude) altitude towards coords; the time to reach them, or a
  // negative time without dynamics.
  double steer(float speed, bool alsoAltitude);
  int moveTo(float speed, float seconds, bool alsoAltitude);
  int reachedTo(float speed, float seconds, bool alsoAltitude);
};

class Cv_EntityPlan {
 public:
  Cv_EntityPlan() = default;
  // The routine, then the plan list.
  ~Cv_EntityPlan();
  Cv_EntityPlan(const Cv_EntityPlan&) = delete;
  Cv_EntityPlan& operator=(const Cv_EntityPlan&) = delete;

  // 1 when the plan is over (the entity then deletes it), else 0.
  int tic();

  // The four fields zeroed (nothing deleted).
  void clear();
  // A runtime copy of list (an empty list for null) for the entity; the first point's
  // routine made and started. 0 when there is no point to run.
  int start(PlanList* source, Cv_Entity* owner);
  // To the point after the current one (the first again with loop); 0 always.
  int next(int loop);
  // A new point at index id (-1 appends); the running routine is replaced when the point
  // goes at or before it.
  void insert(int pointId, int routineId, float x, float y, float z, int hasPosition);
  void removePoint(int pointId);
  // -1 the whole list, else the routine when it runs that point.
  void freeze(int pointId);
  void release(int pointId);
  void enable();
  // "_PlanUpdate": a point's position and has-position flag from the event's value.
  void update(Event* event);
  void restart();
  void done();
  void refreshCoords();
  // The point's parameters read from the GUI-to-engine interface ring into its interface.
  int readPointUserData(PlanPoint* p);

  PlanPoint* findPoint(int pointId) const;
  int loops() const;

  // ---- fields, in order ----
  Cv_PlanPoint* routine = nullptr;
  PlanList* list = nullptr;       // owned
  PlanPoint* current = nullptr;
  Cv_Entity* owner = nullptr;

 private:
  // The routine of the current point made and started; 0 without one.
  int startCurrent();
  void dropRoutine();
  void pushToGui(const char* name, int32_t word0);
};

// The plan commands of the GUI that reach an entity (payload offsets of the GUI's plan
// events); 1 when the event was one of them.
int entityPlanCommand(Cv_Entity* entity, Event* event);
