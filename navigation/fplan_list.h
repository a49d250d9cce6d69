// The flight plans of a database's navigation container: named, added, read, written, updated,
// arranged and passed the engine's follower events. The list owns its plans: emptying it
// (clear, read, destruction) deletes them; unlinkObject only takes a plan out.
//
// Text form: "%d\n" number of plans, every plan's text form, the list's flag line.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/obj_list.h"
#include "navigation/flight_plan.h"

class Navigation;
class OpenGlLib;
class TerrainRep;
struct EvtRecord;

class FPlanList : public BaseList {
 public:
  explicit FPlanList(Navigation* container) : nav(container), plans("FPlanList::plans") {}
  ~FPlanList();

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &plans; }

  FlightPlan* findByName(const char* name);
  // A plan of that name other than except, or null.
  FlightPlan* findOther(const char* name, const FlightPlan* except);
  // Gives a plan without id a new id, names it anew when its name is taken, marks it with
  // runCount 1 while a run is live, appends it once and sorts the list by name.
  FlightPlan* add(FlightPlan* plan);
  FlightPlan* create(int x, int y, const char* name);
  FlightPlan* get(int index);
  int count() const { return plans.count(); }
  // Takes the plan out of the list (deleted when deleteIt); false when it is not a member.
  bool remove(FlightPlan* plan, bool deleteIt);
  // Deletes every plan.
  void clear();

  // The list is emptied first; 0 (a diagnostic logged, nothing of the record kept) when the
  // record is cut short, malformed or counts more plans than the file can hold.
  int read(FILE* f, int version);
  int write(FILE* f);
  // Every plan relinked (binding and repairing its points); the reference data linked again
  // when records were created.
  void update();
  // computeTurns, computeLegs and computeScreen (through the area, or the current
  // scenario's map area) of every plan.
  void refreshAll();
  void computeAllLegs();
  void draw(TerrainRep* area);
  // timeToGo of the named plan; -1 when there is none.
  int timeToGo(const char* planName, float speed, const char* pointName);
  void arrangeIcons();
  // For every other plan the deletion of its points bound to the object (a plan that loses
  // points and is left empty is taken out); the object itself taken out when it is a plan.
  // Nothing is deleted but the points.
  void unlinkObject(Base* object);
  const char* checkAll();
  const char* checkDataAll();
  // A free name for an imported plan: its own when no other plan bears it (a temporary
  // string).
  const char* uniqueName(FlightPlan* plan);
  // A new list of every plan for type 119, else null (the caller deletes the list).
  GfxObjList* getAll(int type);
  FlightPlan* findByFollower(const Base* object);
  // Around a run: plans keep nothing before it; after it every plan loses its followers and
  // the plans added during the run are removed and deleted.
  void saveValues();
  void removeRuntimePlans();
  // A follower event (code 1005) handed to the plan its payload names; 1 when one took it.
  int onRuntimeMsg(const EvtRecord* event);
  // An engine takes a "__FlightPlan" record of the runtime GUI: kind 22 makes a plan with the
  // record's name (kept as it is) and id, kind 20 goes to the plan of that name. Other kinds,
  // a negative id, an unknown plan: nothing (1 when taken).
  int onRuntimeRecord(const EvtRecord* event);
  int moveSelected(int dx, int dy);
  int selectByName(const char* name);
  Base* firstSelected(int type);
  void deselectAll();
  int deselectFor(int a, int b, int type, int d);
  int countSelected();
  int decHighlight();
  // The "FlightPlanDraw" entry of the current database's plug-in table, called with the
  // value, the current scenario and 0; its answer, 0 when there is none.
  int pluginDraw(OpenGlLib* value);
  // Orders the plans by name again (after a plan of the list was renamed).
  void sortByName();

  int16_t mode = 0;
  int16_t repairCount = 0;
  int16_t autoArrange = 0;
  Navigation* nav;
  GfxObjList plans;  // owned, sorted by name after every add

 private:
  FlightPlan* plan(int i) const { return static_cast<FlightPlan*>(plans.get(i)); }
};
