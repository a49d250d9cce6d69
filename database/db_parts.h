// The members of a Database whose objects belong to other subsystems: the managers of
// logics, knowledge, behaviour trees, models, graphs, user classes, batches, patterns and SQL
// schemas, the viewers, the network definitions, the navigation data and the HMI; the run logs
// and the side file ".vld" (the validation table), which the database owns itself; and the
// shared map area. Each keeps its place in the chain of the main ".db" file through one
// interface below. The subsystem that owns the real object registers its maker once at start,
// before the first Database is built; a program's composition root does that for all of them
// (installDesignKernel(), install/install.h).
//
// A member whose owner is not installed holds nothing and keeps no form of its record: every
// read and write of its record fails with one line naming the member and its owner ("cannot
// read the networks record of database D: no owner of the network definitions is installed
// (installDesignKernel() was not called); database unchanged"). A load then fails and the
// database keeps what it held; a save, template save or runtime export is refused before
// anything is written (Database::reportUnwritableContent). The scenario managers below are
// refused in the same way.
#pragma once

#include <cstdio>

#include "core/array.h"

class Base;
class Database;
class OpenGlLib;
struct MonRecord;

// A loaded sprite plug-in (hmi/sprite_mgr.h); the process-wide list of them is the HMI's.
class SpriteConfig;
class GfxObjList;
class TerrainRep;
class EarthMap;
class ScnRep;

// One member's record in the main file (and in a template file). What only one owner's
// member answers is that owner's typed member (hmi_db_part.h, viewers_db_part.h,
// batches_db_part.h, networks_db_part.h, navigation_db_part.h), reached through the
// database's typed accessors.
class DbPart {
 public:
  virtual ~DbPart() = default;
  // Empties the member; it stays usable.
  virtual void clear() {}
  // Writes the record. folder: the database folder when the member may keep its objects in
  // files of their own, null when everything goes inline. 1 when every file was written;
  // 0 after a file could not be written (a line has then been added to the database's
  // messages) or when the record itself could not be written.
  virtual int write(FILE* f, const char* folder) = 0;
  // Reads the record of a file of that version. 0 when the record is cut short or holds what
  // this member cannot read (a diagnostic is written to the process log).
  virtual int read(FILE* f, int version, const char* folder) = 0;
  virtual void relink() {}
  virtual void afterLoad() {}
  virtual void renewIds() {}
  // View and drawing steps of the database's view operations; each member does its share
  // (navigation: drawing context, icons; HMI: drawing context, sprite libraries, drawing;
  // knowledge, graphs, batches, patterns: icons; batches: run marks).
  virtual void bindDrawContext(OpenGlLib* context, Array<SpriteConfig>* spriteLibraries) {
    (void)context;
    (void)spriteLibraries;
  }
  virtual void arrangeIcons() {}
  virtual void draw(OpenGlLib* context) { (void)context; }
  virtual void updateAll() {}
  // Around a run: the runtime state dropped (highlights and the like) at START and STOP; the
  // design values kept at START and brought back after the run.
  virtual void resetRuntime() {}
  virtual void saveValues() {}
  virtual void restoreValues() {}
  // The owning database changes (a load builds the new content in a fresh database and then
  // moves every member into the database that asked for the load).
  virtual void setDatabase(Database* db) { database = db; }

  // Look-ups and bookkeeping across the database (a member without objects finds none).
  // Number of objects held (ALL kinds).
  virtual int countObjects() { return 0; }
  // The object of that type code and id, or null.
  virtual Base* findObject(int type, int id) {
    (void)type;
    (void)id;
    return nullptr;
  }
  // The object of that name (byte comparison) in the member's object list, or null.
  virtual Base* findObjectNamed(const char* name) {
    (void)name;
    return nullptr;
  }
  // The first selected object of that type code (ALL: any), or null.
  virtual Base* findSelected(int type) {
    (void)type;
    return nullptr;
  }
  // Appends every selected object (each once).
  virtual void addSelected(GfxObjList* out) { (void)out; }
  virtual int countSelected() { return 0; }
  virtual void unselectAll() {}
  // Forgets every reference to the object (it is about to go).
  virtual void unlinkObject(Base* object) { (void)object; }
  // Removes and deletes the object when the member holds it; 1 then.
  virtual int removeObject(Base* object) {
    (void)object;
    return 0;
  }
  // First error text of the member's objects (the member keeps it), or null.
  virtual const char* check() { return nullptr; }
  virtual const char* checkData() { return nullptr; }
  // A runtime monitor record of a kind the member takes (networks: 8 to 10 and their two
  // object lists' 26 and 28; batches: 15; viewers), plain or typed; the receiving object's answer,
  // 0 when the member holds none.
  virtual int onRuntimeMsg(MonRecord* msg, int typed) {
    (void)msg;
    (void)typed;
    return 0;
  }

  Database* database = nullptr;
};

// A member kept in a side file of the database folder ("<name>.vld").
class DbFilePart {
 public:
  virtual ~DbFilePart() = default;
  virtual void clear() {}
  // 0 when the file cannot be opened (the member is then empty).
  virtual int load(const char* path) = 0;
  // 0 when the file cannot be written.
  virtual int save(const char* path) = 0;
};

enum DbPartId {
  DBP_Logics, DBP_Knowledge, DBP_BehaviourTrees, DBP_Models, DBP_Graphs, DBP_Networks,
  DBP_UserClasses, DBP_Viewers, DBP_Batches, DBP_Patterns, DBP_SqlSchemas, DBP_RunLogs,
  DBP_Navigation, DBP_Hmi,
  DBP_COUNT
};
enum DbFilePartId { DBF_Validation, DBF_COUNT };

typedef DbPart* (*DbPartMaker)(Database* db);
typedef DbFilePart* (*DbFilePartMaker)(Database* db);

// Registers the maker of a member (null: none). Databases built after the call use it.
void setDbPartMaker(DbPartId id, DbPartMaker maker);
// The registered maker of a member, or null.
DbPartMaker dbPartMaker(DbPartId id);
void setDbFilePartMaker(DbFilePartId id, DbFilePartMaker maker);
// A new member: the registered maker's; else, for the members the database owns itself (the
// run logs, the validation table), the database's own; else the member of a missing owner,
// which holds nothing and refuses every read and write of its record with one line naming
// the member and its owner.
DbPart* makeDbPart(DbPartId id, Database* db);
DbFilePart* makeDbFilePart(DbFilePartId id, Database* db);
// The owner a member lacks ("the network definitions"), or null when it has its owner.
const char* missingOwnerOf(DbPart* part);

// The map area and its layers: what the database, its scenarios and entities do with a map
// area. The maps library implements it and installs it (maps/map_area_seam.h); without it
// mapAreaSeam() is null and there is no map area: no database or scenario makes one, and a
// record holding one is refused.
class MapAreaSeam {
 public:
  virtual ~MapAreaSeam() = default;
  // A new map area owned by db (scenario null for the shared one).
  virtual TerrainRep* create(Database* db, ScnRep* scenario) = 0;
  virtual void destroy(TerrainRep* area) = 0;
  virtual int readBody(TerrainRep* area, FILE* f, int version) = 0;
  virtual int writeBody(TerrainRep* area, FILE* f) = 0;
  virtual void copy(TerrainRep* from, TerrainRep* to) = 0;
  virtual void clearLayers(TerrainRep* area) = 0;
  // Every layer of the map area that has a file path writes its own file (before the body
  // that names those paths is written). 1 when all could be written.
  virtual int saveLayerFiles(TerrainRep* area) = 0;
  virtual void setOwners(TerrainRep* area, Database* db, ScnRep* scenario) = 0;
  // The transform between window pixels and world units of a map area, its ground and its
  // view (what scenarios and entities use). 1 when converted; 0 (outputs untouched) when the
  // map area cannot convert.
  virtual int toScreen(TerrainRep* area, double x, double y, double z, double* sx,
                       double* sy) = 0;
  virtual int screenToWorld(TerrainRep* area, double sx, double sy, double* x, double* y) = 0;
  virtual float getScale(TerrainRep* area) = 0;
  // Ground altitude at a world point (metres); 0 without elevation.
  virtual float getAltXY(TerrainRep* area, double x, double y) = 0;
  virtual void getOrigin(TerrainRep* area, double* x, double* y) = 0;
  // Viewport size in pixels.
  virtual void getViewport(TerrainRep* area, int* width, int* height) = 0;
  // Current extents of the view in world units.
  virtual void getExtents(TerrainRep* area, double* dx, double* dy) = 0;
  virtual void reloadLayers(TerrainRep* area) = 0;
  virtual void bindLayers(TerrainRep* area) = 0;
  virtual void setDrawScale(TerrainRep* area, float scale) = 0;
  // The map area's 3D record alone (scenario records of versions 163 to 499 and scenario
  // template files keep it apart from the body). 1 when read or written; a record that
  // cannot be read leaves the map area as it was.
  virtual int readThreeD(TerrainRep* area, FILE* f, int version) = 0;
  virtual int writeThreeD(TerrainRep* area, FILE* f) = 0;
  // The view of the map window took a new size (pixels): the map area's viewport.
  virtual void setViewSize(TerrainRep* area, int width, int height) = 0;
  // The map area recomputes its view and its layers' screen geometry: mode 1117 after a
  // resize of the window, 1116 after any other change.
  virtual void updateView(TerrainRep* area, int mode) = 0;
  // The map area's label layer places its items again.
  virtual void placeLabels(TerrainRep* area) = 0;
  // The database's globe picture map: made, reset, linked to the map area and to the drawing
  // context, and loaded from the picture file; null when none can be made. destroyGlobe
  // resets and deletes it.
  virtual EarthMap* createGlobe(TerrainRep* area, const char* picture) = 0;
  virtual void destroyGlobe(EarthMap* globe) = 0;
  // The globe's two display switches, and its pole positions at the map area's scale.
  virtual void setGlobeSwitches(EarthMap* globe, int first, int second) = 0;
  virtual void updateGlobePoles(EarthMap* globe, float scale) = 0;
  // The globe's pictures placed again on its map area (after a load relinked the database).
  virtual void refreshGlobe(EarthMap* globe) = 0;
  // In the map area's globe view (its drawing context's view kind 2): the earth-centred
  // position of a world point in kilometres into out, 1. 0 in any other view (out untouched).
  virtual int toGlobeDisplay(TerrainRep* area, double x, double y, double z, double out[3]) = 0;
  // The globe follows another map area (the active scenario's, or the shared one).
  virtual void setGlobeArea(EarthMap* globe, TerrainRep* area) = 0;
  // A run-time layer request of the engine ("_LoadLayer" with load 1 and the file,
  // "_CleanLayer" with load 0) for the layer of that kind code of the map area; kind 115 names
  // the navigation data of db. 1 when taken.
  virtual int layerRequest(TerrainRep* area, Database* db, int kind, int load,
                           const char* file) = 0;
};

// The installed map-area seam (not owned), or null while none is installed.
MapAreaSeam* mapAreaSeam();
void setMapAreaSeam(MapAreaSeam* seam);

// A manager that each scenario owns beside its entities (the scenario's roads). The subsystem
// that owns the real manager registers a maker once at start; without one, the scenario's
// manager holds nothing and refuses its file and its records with one line naming its owner.
class ScnManager {
 public:
  virtual ~ScnManager() = default;
  // The owning scenario (also after the scenario was copied or moved).
  virtual void setScenario(ScnRep* scenario) { (void)scenario; }
  // The manager's file of the scenario in the database folder. 1 done; save 0 when the file
  // could not be written; load 0 when it is cut short or malformed (the manager then keeps
  // what it held). A missing file loads an empty manager.
  virtual int saveFile(const char* folder, const char* scenarioName) {
    (void)folder;
    (void)scenarioName;
    return 1;
  }
  virtual int loadFile(const char* folder, const char* scenarioName) {
    (void)folder;
    (void)scenarioName;
    return 1;
  }
  // The manager's part of the runtime export and of a scenario template file (a version line,
  // then the record). read: 1 read, 0 refused or cut short (a diagnostic names "what"); a part
  // that cannot be read leaves the manager as it was.
  virtual int writePart(FILE* f) = 0;
  virtual int readPart(FILE* f, const char* what) = 0;
  virtual void relink() {}
  virtual void renewIds() {}
  // Each frame of the map, and when the view changed.
  virtual void draw(OpenGlLib* context) { (void)context; }
  virtual void refreshView() {}
  // The target (a manager of the same kind, the copy of the scenario's) takes a copy of all.
  virtual void copyTo(ScnManager* target) { (void)target; }
  // Search and replace in the manager's code; the number of hits.
  virtual int searchCode(const char* pattern, const char* text, int replace) {
    (void)pattern;
    (void)text;
    (void)replace;
    return 0;
  }
  // Before code generation: the use counts recounted.
  virtual void countUse() {}
};

enum ScnManagerId { SCM_Roads, SCM_COUNT };
typedef ScnManager* (*ScnManagerMaker)(ScnRep* scenario);
// Registers the maker of a scenario manager (null: none); scenarios built after the call use
// it.
void setScnManagerMaker(ScnManagerId id, ScnManagerMaker maker);
// The registered maker of a scenario manager, or null.
ScnManagerMaker scnManagerMaker(ScnManagerId id);
// A new manager for the scenario: the registered maker's, else the manager of a missing owner,
// which holds nothing and refuses its files and records with one line naming its owner.
ScnManager* makeScnManager(ScnManagerId id, ScnRep* scenario);
// The owner a scenario manager lacks ("the roads"), or null when it has its owner.
const char* missingOwnerOf(ScnManager* manager);
