// Plans of entities: PlanList, the ordered plan of one entity, and PlanPoint (type code 93), a
// place on the map (map units of the scenario's map area; screen values are window pixels)
// where a routine runs with its own parameter values. A point may be hooked to a map feature
// (kinds 1, 2, 9, 16) and then follows it. Its parameter set is a private copy of the
// routine's data interface, shared with the point's runtime copies through the set's share
// count (its mark). While a simulation run is live, inserting a point tells the engine
// ("_PlanInsert" on the GUI-to-engine event ring) and sends its changed parameter values on
// the interface ring (records 14, 93, 82, 84 ..., 0).
// The list owns its points; a point owns its parameter set (or its share of it); routine,
// hook, entity and list are links. The entity, its scenario's map area and features, the
// database's user classes, validation set and "Editor3D" plug-in are reached through
// PlanServices, which the database subsystem installs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "core/array.h"
#include "core/wcoord.h"
#include "dbobj/base.h"
#include "dbobj/obj_list.h"

class BaseObj;
class EntRep;
class Feature;
class PlanList;
class PlanPoint;
class UsrInterface;

// What plan points ask of the database, its scenarios, entities and map features. The
// neutral default answers "nothing there": no entity name, no map area (screen conversions
// fail), no features, no user classes, no "Editor3D" plug-in.
class PlanServices {
 public:
  virtual ~PlanServices() = default;

  // --- the owning entity --------------------------------------------------------------------
  virtual const char* entityName(EntRep* entity) {
    (void)entity;
    return nullptr;
  }
  virtual Base* entityScenario(EntRep* entity) {
    (void)entity;
    return nullptr;
  }
  // The entity's plan list (null while it has none).
  virtual PlanList* entityPlan(EntRep* entity) {
    (void)entity;
    return nullptr;
  }
  // The entity's position; 0 when it cannot tell.
  virtual int entityPosition(EntRep* entity, WCoord* out) {
    (void)entity;
    (void)out;
    return 0;
  }

  // --- the scenario's map area (scenario: the point's Base::scenario) ------------------------
  // Screen pixels to map units; 0 without a map area.
  virtual int screenToMap(Base* scenario, int sx, int sy, double* x, double* y) {
    (void)scenario;
    (void)sx;
    (void)sy;
    (void)x;
    (void)y;
    return 0;
  }
  // Map units to screen pixels; 0 without a map area.
  virtual int mapToScreen(Base* scenario, double x, double y, double z, double* sx,
                          double* sy) {
    (void)scenario;
    (void)x;
    (void)y;
    (void)z;
    (void)sx;
    (void)sy;
    return 0;
  }
  // The map's elevation at (x, y); 0 without a map area.
  virtual float elevation(Base* scenario, double x, double y) {
    (void)scenario;
    (void)x;
    (void)y;
    return 0;
  }

  // --- the scenario's features ---------------------------------------------------------------
  // A feature of that kind under the screen position; null when none.
  virtual Feature* pickFeature(Base* scenario, int kind, int sx, int sy) {
    (void)scenario;
    (void)kind;
    (void)sx;
    (void)sy;
    return nullptr;
  }
  // The feature of that kind and id; null when none.
  virtual Feature* findFeature(Base* scenario, int kind, int id) {
    (void)scenario;
    (void)kind;
    (void)id;
    return nullptr;
  }
  virtual int featureKind(Feature* feature) {
    (void)feature;
    return 0;
  }
  virtual int featureId(Feature* feature) {
    (void)feature;
    return -1;
  }
  // The feature's map position; 0 when it has none.
  virtual int featurePosition(Feature* feature, WCoord* out) {
    (void)feature;
    (void)out;
    return 0;
  }

  // --- the database ----------------------------------------------------------------------------
  // The user class (routine) with that id, or the member of a class that bears it; null.
  virtual BaseObj* findUserClass(int id) {
    (void)id;
    return nullptr;
  }
  // The point is withdrawn from the database's validation set.
  virtual void unbindPlan(PlanPoint* point) { (void)point; }
  // The 3D editor's pick: (sx, sy) stored in the GUI's pick record, the "Editor3D" plug-in
  // called with the drawing context, the point and code 33 when it is loaded, and the map
  // position that the pick record then holds handed back. 0 when there is no pick record.
  virtual int editor3DPick(PlanPoint* point, int sx, int sy, double* x, double* y, double* z) {
    (void)point;
    (void)sx;
    (void)sy;
    (void)x;
    (void)y;
    (void)z;
    return 0;
  }
};
PlanServices* planServices();               // never null
void setPlanServices(PlanServices* services);  // not owned; null: the neutral default

// The database option that lets sendPlan send (the second value of the options' first line):
// the word flag points at, read at every call; null (no database open) means on. The
// database's options bind their own word when they become current.
void setPlanSendSwitch(const int* flag);

class PlanPoint : public Base {
 public:
  // Type 93 named name ("Plan" when null or empty), placed at the screen position (setPos).
  PlanPoint(int x, int y, const char* name);
  explicit PlanPoint(const char* name);   // at screen position (0, 0)
  // A design copy of source: every field, source's id, a duplicate of its parameter set.
  explicit PlanPoint(PlanPoint* source);
  // Releases its parameter share, withdraws from the validation set.
  ~PlanPoint() override;

  // --- slots of Base replaced here ----------------------------------------------------------
  void clear() override;                    // Base::clear, then the parameter share released
  // Base form; position; "%d\t%d\t%d\n" routine id, flagA, flagB; "%d\n" 1 with parameters
  // then the set (refreshed from the routine); "%d\t%d\t%d\n" hookId, hookType, followTerrain.
  int write(FILE* f) override;
  // Every version from the oldest on (see plan_point.cpp). 1 done; 0 with a diagnostic when
  // the form is cut short (the point then unchanged).
  int read(FILE* f, int version) override;
  // The identifier of name; the parameter set's interface of the old name follows it.
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;     // a screen delta; nothing when locked
  void moveTo(int x, int y) override;       // hooks to a feature under (x, y), else setPos
  int isInside(int x1, int y1, int x2, int y2) override;   // strictly, on screen
  Base* pick(int x, int y, int mode) override;             // within 5 pixels (not at 5)
  Base* duplicate() override;               // PlanPoint (this)
  void getPos(int spot, int out[2]) override;  // nothing
  int relink() override;                    // routine and hook resolved, parameters refreshed
  int update() override;                    // afterLoad; 1
  void afterLoad() override;                // parameters from the routine's data interface
  const char* check() override;             // the parameter set's first value error, or null
  const char* getCode() override;           // no code (null)
  void describe(std::ostream& report) override;  // the code generator's description

  // --- other operations -----------------------------------------------------------------------
  // A runtime copy: same id, the parameter set shared (share count + 1, owned by the copy).
  PlanPoint* duplicateRT();
  // target becomes a copy (runtime: shared set and the runtime copy rules; else duplicated).
  void copyPoint(PlanPoint* target, int runtime);
  // Base fields and every point field, the parameter set as a plain pointer.
  void assign(PlanPoint* source);
  // A duplicate of set becomes the parameter set unless one of that name is held already;
  // null releases it. The set's owner is this point.
  void setParams(UsrInterface* set);
  // Share count - 1; below 0 the set is cleared and deleted. params = null.
  void clearParams();
  void saveParams();       // frozen and done cleared; the set saves its values
  void restoreParams();    // done cleared; the set restores its values
  // Screen position to map position (the 3D editor's pick in view mode 3); the height from
  // the map when following the terrain; coordinate type 0. Nothing when locked.
  void setPos(int x, int y);
  void updateHook();       // the hooked feature's position and kind and id; free: 0 and -1
  void unhookIf(Feature* feature);
  void updateHeight();     // with followTerrain: z = the map's elevation at (x, y)
  PlanPoint* previous();
  PlanPoint* next();
  void takeLastRoutine();  // the routine of the last point of the entity's plan
  void setEntity(EntRep* entity);   // and the entity's scenario as the point's
  void sendInsert();       // "_PlanInsert" while a run is live
  void sendUpdate();       // "_PlanUpdate" while a run is live
  // The parameter records on the interface ring while the send option is on and a run is
  // live; the set's changed flags are cleared whenever the option is on.
  void sendPlan();
  static const char* defaultCode();   // temporary "// Implement here the Plan\n\n"

  // Fields, in order. (flagB is the point's own flag; Base::flagB is another word.)
  BaseObj* routine = nullptr;       // link, resolved from routineId by relink
  Feature* hook = nullptr;          // link; null when free
  int32_t hookType = 0;             // 1, 2, 9 or 16; 0 when free
  int32_t hookId = -1;              // -1 when free
  WCoord position;                  // map units
  int32_t sent = 0;
  int32_t followTerrain = 1;
  int32_t frozen = 0;
  int32_t done = 0;
  int32_t flagA = 1;
  int32_t flagB = 1;
  int32_t routineId = -1;           // as read from a file
  EntRep* entity = nullptr;         // link
  PlanList* list = nullptr;         // link
  UsrInterface* params = nullptr;   // shared with runtime copies (share count in its mark)

 private:
  void sendEvent(const char* eventName);
};

class PlanList final : public BaseList {
 public:
  PlanList();
  explicit PlanList(EntRep* entity);
  explicit PlanList(PlanList* source);   // design copies of source's points
  ~PlanList();                           // clear

  // BaseList: the point of that exact name (baseClass unused); the points as a list.
  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override;

  // Appends the point (a unique name when it has none), renumbers, selects it alone, tells
  // the engine and sends its parameters once.
  void add(PlanPoint* point);
  // Inserts the point at its id (-1 appends), past the following points whose flagA is 0;
  // then as add.
  void insert(PlanPoint* point);
  void copyTo(PlanList* target, int runtime);
  PlanList* duplicateRT();
  void setEntity(EntRep* entity);
  void clear();                            // every point cleared and deleted
  void removeByName(const char* name);
  void removeId(int id);
  void removeRoutine(BaseObj* routine);
  void unhook(Feature* feature);
  int renamePoint(const char* oldName, const char* newName);
  int hasPoint(PlanPoint* point);
  PlanPoint* find(const char* name);
  PlanPoint* findId(int id);
  void flagPoint(int index);               // done = 1 (ignored out of range)
  void flagAll();
  void clearDone();
  void renumber();                         // id = index
  void touch() { changes++; }
  void relink();
  void updatePositions();
  int moveUp(PlanPoint* point);            // 1 when swapped with its predecessor
  int moveDown(PlanPoint* point);
  float length();                          // from the entity through every point
  const char* checkAll();
  void describeAll(std::ostream& report);
  // "%d\n" count, every point, "%d\t%d\t%d\n" enabled, listWordA, listWordB.
  int write(FILE* f);
  // 1 done; 0 with a diagnostic when cut short (the points read before it are kept).
  int read(FILE* f, int version);

  // Fields, in order.
  ItemRoot itemMark;
  int32_t listWordA = 1;
  int32_t enabled = 1;
  int32_t frozen = 0;        // not saved
  int32_t listWordB = 0;
  int32_t changes = 1;
  EntRep* entity = nullptr;  // the owner (link)
  DArray<PlanPoint> points;  // owned; a point's index is its id

 private:
  int indexOf(PlanPoint* point);
  void removeAt(int index);  // the point cleared and deleted
  void afterAdding(PlanPoint* point);
  void giveUniqueName(PlanPoint* point);
  GfxObjList view_;          // getList's view of the points (owns nothing)
};
