// ScnRep (type 17): one situation of the database. It owns its design entities (type 14),
// the runtime entities that mirror the engine's during a live run, its player (type 60,
// "ScnPlayer", embedded), its fact, event and order definitions, its scenario code and
// display code, its start date, and its catalog (type 63) and map area unless the database
// shares them. A live run (control block state 4 running or 6 paused) puts the runtime list
// in the place of the design list for finding, selecting, moving and drawing. The map area
// belongs to the map subsystem and is reached through the database's map-area seam.
// Date and clock: the 40-byte date record (core/time_texts.h), Julian days with the
// calendar's integer formula (1 January 2000 12:00 is 2451545.0), times in seconds since
// 1970 (64 bits), texts as temporary strings.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/array.h"
#include "core/time_texts.h"
#include "core/wcoord.h"
#include "database/db_lists.h"
#include "database/entity.h"
#include "database/scn_parts.h"
#include "dbobj/base.h"
#include "dbobj/code_item.h"
#include "dbobj/event_lists.h"
#include "dbobj/obj_list.h"

class Database;
class TerrainRep;
class Feature;
class ScnFeatures;
class OpenGlLib;
class RtInterface;
struct EvtRecord;
struct GphItem;
struct IfcMessage;
struct MonRecord;
class EarthMap;
class ScnManager;

// Edit states of the editors in which selection, picking and moving are blocked.
int editStateBlocks(int state);

// True while the design side sees a live run of its engine (runtime-entity lists, clock from
// the control block). Never in an engine, whose design scenarios keep their design lists
// and never consult a running engine.
bool designRunIsLive();

class ScnRep : public Base, public BaseList {
 public:
  explicit ScnRep(Database* database);
  ScnRep(Database* database, int iconX, int iconY);   // positioned variant
  explicit ScnRep(ScnRep* other);                       // copy (none: an empty scenario)
  ~ScnRep() override;

  // --- Base operations ----------------------------------------------------------------------
  int newId() override;
  void clear() override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int type) override;               // getSelected2
  Base* getSelected() override;
  GfxObjList* getAllSelected() override;
  int relink() override;
  int update() override;
  void afterLoad() override;
  void unlink(Base* object) override;
  const char* check() override;
  const char* checkData() override;
  const char* getCode() override { return nullptr; }
  void describe(std::ostream& report) override;
  // BaseList: the design entities.
  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &entities; }

  void copyTo(ScnRep* target);

  // --- files (scenario_files.cpp) -----------------------------------------------------------
  // The scenario record. write: entities inline. writeRecord with a folder keeps each entity
  // in a file of its own ("<scenario>_<entity>.db"). read: 1 done, 0 when cut short,
  // malformed or holding what this build cannot read (a diagnostic is written).
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int writeRecord(FILE* f, const char* folder);
  int readRecord(FILE* f, int version, const char* folder);
  // 1 when this build can write the record (no entity holds attachments it cannot write);
  // else 0 after a line per such entity in the database's messages.
  int canWrite();
  // Lines 3 and 4 of the record by version: the settings line (reserved value and display
  // switches) and the icon and run line. 1 read, 0 malformed.
  // templateForm: a template file's settings line (at least the six-value form; the first
  // value is dropped).
  int readSettings(FILE* f, int version, int templateForm = 0);
  int readIconLine(FILE* f, int version);
  // Inline (folder null) or "<name>.db" in the folder, with a "17\t610" header.
  int saveToDb(FILE* f, const char* folder);
  int loadFromDb(FILE* f, int version, const char* folder);
  int readAndRelink(FILE* f, int version);
  // ".scn" exchange file: a path with a folder gives that folder and the base name, a bare
  // name the "shared" folder of the data folder. 1 done; 0 when the file cannot be written,
  // is missing, of another type or cut short (the scenario is then unchanged).
  int exportFile(const char* path);
  int importFile(const char* path);
  // Scenario template file "<data folder>/Template/<templateName>/Scn_<scenario name>.db" of
  // the database's template. saveTemplate writes nothing without a template or for a name with
  // folder parts; the entities go in only withEntities. loadTemplate reads it into this
  // scenario (entities appended), which takes the scenario name; a missing, cut or unreadable
  // file changes nothing. 1 done, 0 not.
  int saveTemplate(const char* scenarioName, int withEntities);
  int loadTemplate(const char* scenarioName);

  // --- entities and catalog -----------------------------------------------------------------
  int entityCount() const { return entities.nbElem(); }
  EntRep* entity(int i) const { return asEntity(entities.get(i)); }
  // The list that finding, selecting, moving and drawing use: runtime in a live run.
  int activeCount() const;
  EntRep* activeEntity(int i) const;
  EntRep* findEntity(const char* name);
  EntRep* findEntityById(int id);
  EntRep* findDesignEntity(const char* name);
  EntRep* findDesignEntityById(int id);
  EntRep* findRtEntity(const char* name);
  EntRep* findRtEntityById(int id);
  EntRep* findCatalog(const char* name);
  EntRep* findCatalogById(int id);
  Base* findObject(int type, int id);
  int insertEntity(EntRep* entity, int sort);
  int placeEntity(EntRep* entity, int x, int y, int sort);
  int addEntity(EntRep* entity, int sort);
  int addEntityWithId(EntRep* entity, int id, const char* name, int sort);
  EntRep* addCatalogCopy(EntRep* entity, const char* name);
  int moveToCatalog(EntRep* entity, const char* name);
  int deleteEntity(EntRep* entity);
  void removeFromContent(Base* object);
  void setCatalog(Array<EntRep>* list);
  void freeCatalog();
  int catalogCount() const { return catalog ? catalog->nbElem() : 0; }
  const char* uniqueEntityName(EntRep* entity);
  const char* nextNumberedEntityName(const char* text, int type);
  void sortEntities();
  void renumberEntities();
  void layoutIcons();
  void setScenarioOnAll();
  void replaceClassName(const char* oldName, const char* newName);
  void followTerrainAll();
  // The design entity of the entity's id takes its x, y and altitude and records the point in
  // its history track (EntBase::recordTrackPoint); 1 when there is one.
  int syncEntityPosition(EntRep* entity);
  void entitiesCentre(double* x, double* y, double* z, double* extentX, double* extentY);

  // --- selection and editing ----------------------------------------------------------------
  void unselectAll(int type);
  int countSelected(int type);
  int countSelected2();
  int selectAll(int type);
  Array<EntityExport>* collectSelectedRecords();
  void mouseMoveEntities(int x, int y, int mode);
  void setEditState(int state);
  void setDrawScale(float value);
  void setViewFromMap();
  int isFirstScenario();
  int catalogIsShared();
  int mapIsShared();
  // 1 when the owning database holds such objects.
  int hasLogics();
  int hasKnowledge();
  int hasModels();
  int hasGraphs();
  int hasSqlSchemas();
  int hasPatterns();
  int hasViewers();
  int hasBatches();
  int hasNetworkObjects();
  int hasNavigationObjects();
  int usesLogic(const char* name);
  int usesKnowledge(const char* name);
  int usesBehaviourTree(const char* name);
  int usesModel(const char* name);
  void getBehaviorsUsing(int type, Base* object, GfxObjList* list);
  void refreshModels();
  void refreshAttachments();
  void collectAttachments();
  int searchReplace(const char* pattern, const char* text, int replace, int nameOnly,
                    int flags, GfxObjList* list);
  const char* helpFilePath();
  static const char* callbackTemplate();
  static const char* cycleTemplate();
  static const char* displayTemplate();
  static const char* guiTemplate();

  // --- date and clock -----------------------------------------------------------------------
  static double julianDay(const DateRecord& record);
  static void timeToDate(int64_t time, DateRecord& record);
  static int julianToDate(double julianDay, DateRecord& record);
  static void dayToDate(int64_t dayNumber, int16_t* month, int16_t* day, DateRecord& record);
  static const char* timeText(int64_t value);
  static const char* julianText(double julianDay);
  int64_t currentTime();
  void updateClock();
  const char* dateText();
  // The database's catalog and map-area flags (0 without a database).
  int isCatalogShared() const;
  int isMapShared() const;
  void keepDate();
  // The engine's save at a run start: keepDate, then the clock refreshed (updateClock).
  void saveDate();
  void restoreDate();

  // The view of the map window takes a new size: the "Editor3D", "GlobeDraw" and "ScenDraw"
  // plug-ins get the size record, the map area the size, and the map area updates its view
  // (database_view.cpp).
  void resize(int width, int height);
  struct ViewSize {
    int32_t width = 0, height = 0;
  };
  ViewSize viewSize;

  // --- the engine link (scenario_runtime.cpp) -----------------------------------------------
  // START, once the engine is ready: the runtime list rebuilt from the design entities that
  // are no unit members (each bound to its slot with exportOrigin 1), one "_GuiReady" posted.
  void sendGuiReady();
  // START, right after sendGuiReady: every design entity and the player let their
  // attachments notify their behaviour trees.
  void resetEntities();
  // The runtime entity of a design entity (the existing one when its id is already known).
  EntRep* buildRuntimeEntity(EntRep* entity, int flag);
  // STOP: the runtime list emptied, the plug-ins told (code 16), readyFlag 0.
  void onStop();
  // One engine event (its texts terminated by the ring's pop); every id, slot and text is
  // checked before use.
  void dispatchRuntimeEvent(const EvtRecord* event);
  // A graphics record for "GfxDraw" (code 13); null drops the plug-in's graphics.
  void applyGraphicsRecord(GphItem* record);
  // One group of interface messages, the first given, the rest taken from ring (kind 0
  // ends a group). 1 when a target's variables were set.
  int applyIfcMessage(const IfcMessage* first, RtInterface* ring);
  // One runtime monitor record: networks (kinds 8 to 10, 26, 28) and batches (15) take
  // theirs, any other kind goes to the entity it names. The plain form refreshes the runtime
  // entities instead for a record without target (-2) or about the scenario (type 17); the
  // typed form lights the scenario first. The receiver's answer, 0 when none.
  int routeRuntimeMsg(MonRecord* msg);
  int routeRuntimeMsg2(MonRecord* msg);
  // Requests to the engine ("_NewEnt", "_CloneEnt", "_RemoveEnt"); none while replaying.
  void newEntity(const char* catalogName, int x, int y);
  void newEntityAtCentre(const char* catalogName);
  void cloneEntity(const char* entityName);
  void removeEntity(const char* entityName);
  // Removes the object with the entity's id (members first); 1 done, 0 none.
  int removeRuntimeEntity(EntRep* entity);
  // Each GUI frame; mode 0 the main map window, 2 the globe view, 3 the 3D editor.
  void draw(OpenGlLib* context, int mode = 0);
  int drawByMode(OpenGlLib* context, int mode, int code);
  // The database's validation libraries draw their queues with that mode (nothing in an
  // engine).
  void drawValidation(int mode);
  void refreshView(int mode);
  void notifyViewChange();

  // --- features (scenario_runtime.cpp) ------------------------------------------------------
  // Plan points of every entity hooked to the feature lose their hook.
  void unhookPlansFrom(Feature* feature);
  // Every entity's plan points follow their hooks again.
  void updatePlanHooks();
  Feature* findFeature(int kindId, int featureId);
  int usesFeatures();
  int featureCount();
  // The feature set takes this scenario's database (after the scenario moved to another).
  void bindFeatures();

  // --- run values (runtime_export.cpp) ------------------------------------------------------
  // START: the start date kept, the clock updated, every entity, own catalog entry and the
  // player keep their values. After the run: the kept values come back.
  void saveValues();
  void restoreValues();
  // Every GUI frame, START and STOP: the refresh countdown decremented.
  void updateRuntimeEntities();

  // Fields (Base and BaseList parts first), in order.
  GfxObjList entities;                 // owned (deleted by the scenario)
  int32_t listWord1 = 0, listWord2 = 0;
  int32_t* changeCounter = nullptr;
  Array<EntRep>* catalog = nullptr;    // own list, or the database's shared catalog
  Database* database = nullptr;
  TerrainRep* mapArea = nullptr;       // owned unless the database shares one
  EarthMap* globe = nullptr;           // the database's, not owned
  EntRep player;
  FactList facts;
  EventList events;
  OrderList orders;
  CodeItem initCode;
  CodeItem runtimeCode;
  DisplayCode display;
  int32_t iconX = 100, iconY = 100;
  int32_t clearing = 0;
  int32_t readyFlag = 0;
  int32_t value5 = 0;
  Base* highlighted = nullptr;         // object highlighted by the GUI this frame
  Array<EntRep> runtimeEntities;       // mode MDELETE
  WCoord viewCentre;
  float viewScale = 1.0f;
  int32_t viewSet = 0;
  DateRecord startDate{};
  DateRecord* savedDate = nullptr;
  Array<EntityExport> selection;       // mode MKEEP
  int16_t displayFlags[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int32_t keepEngine = 0;
  int32_t standalone = 0;
  int32_t editState = 0;
  float drawScale = 1.0f;
  ScnFeatures* features = nullptr;     // owned: one manager per feature library
  ScnManager* roads = nullptr;         // owned: the road network (db_parts.h)
  ScnPart* parts[SCP_COUNT] = {};     // owned: meshes and winds (null without a maker)

 private:
  void init(Database* database);
  int blocked() const { return editStateBlocks(editState); }
  int mapAreaShared() const;
  void releaseMapArea();
  void callPlugin(int slot, int withContext, void* subject, int code);
  int catalogOwned() const;
  // Parts of the record and template readers (scenario_files.cpp).
  int readEventsAndCode(FILE* f, int version);
  int readPlayerAndOrders(FILE* f, int version);
  int readCatalog(FILE* f, int version);
  int readMapArea(FILE* f, int version);
  int readHmiRecord(FILE* f, int version);
  int readThreeD(FILE* f, int version);
  int readOldPlanList(FILE* f, int version);
  int readRawDate(FILE* f, size_t bytes);
  int readTemplate(FILE* f);
  // A scratch read (import and template checks, the repository's stored scenarios): the
  // reserved value, the options, the HMI and the database's shared map area are left alone.
  int dryRun = 0;
  friend class RepoLists;
  // Calls f on every design entity, catalog entry (own catalog only when ownCatalogOnly)
  // and the player.
  template <class F> void forAllEntities(bool ownCatalogOnly, F f);
};

// The reader of the flight-plan list that scenario records of versions 288 to 291 carry
// after their orders: it reads the list ("%d\n" count, the plans, the lock line) and drops it,
// 1 when read, 0 when cut short or malformed. The navigation subsystem installs it
// (installNavigation); until then only an empty list is read and one with plans is refused.
using OldPlanListReader = int (*)(FILE* f, int version);
void setOldPlanListReader(OldPlanListReader reader);
