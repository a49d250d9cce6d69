// Members of a scenario that belong to subsystems above the database (the meshes and the
// winds of the navigation library): each is made with its scenario by a maker that its
// subsystem registers once at start, copied and destroyed with it, drawn every frame, told of
// view changes, relinks, run starts and ends and engine events, kept in a file of its own per
// scenario ("<database folder>/<scenario>.<extension>") and written into the runtime export
// and the scenario template file. Without a registered maker the scenario has no such member
// and those records are written and read in their empty form (database/empty_parts.h).
#pragma once

#include <cstdio>

class GfxObjList;
class ScnRep;
class Database;
struct EvtRecord;

enum ScnPartId { SCP_Meshes, SCP_Winds, SCP_COUNT };

class ScnPart {
 public:
  virtual ~ScnPart() = default;
  // The scenario this member belongs to (after construction and after a copy).
  virtual void setScenario(ScnRep* scenario) = 0;
  // Takes whole copies of other's objects (a member of the same id).
  virtual void copyFrom(ScnPart* other) = 0;
  virtual void draw(void* drawArg) { (void)drawArg; }
  virtual void viewChanged() {}
  virtual void relink() {}
  virtual void newIds() {}
  virtual void startRun() {}
  virtual void endRun() {}
  // One engine event; 1 when the member took it.
  virtual int onRuntimeEvent(const EvtRecord* event) {
    (void)event;
    return 0;
  }
  virtual int searchReplace(const char* pattern, const char* text, int replace, GfxObjList* list) {
    (void)pattern, (void)text, (void)replace, (void)list;
    return 0;
  }
  // The scenario's file in the database folder: 1 written (or, loading, read or missing).
  virtual int saveFile(const char* folder, const char* scenarioName) = 0;
  virtual int loadFile(const char* folder, const char* scenarioName) = 0;
  // The member's part of the runtime export and of the template file ("610" and its lists).
  // read: 0 when cut short or malformed (a diagnostic is written; the member is unchanged).
  virtual int writeRecord(FILE* f) = 0;
  virtual int readRecord(FILE* f) = 0;
};

typedef ScnPart* (*ScnPartMaker)(ScnRep* scenario);

// Registers the maker of a member (null: scenarios built afterwards have none).
void setScnPartMaker(ScnPartId id, ScnPartMaker maker);
// A new member of the scenario, or null while no maker is registered.
ScnPart* makeScnPart(ScnPartId id, ScnRep* scenario);
// The member's record, or its empty form for a scenario without the member. readScnPart:
// what names the file in diagnostics.
int writeScnPart(ScnPart* part, ScnPartId id, FILE* f);
int readScnPart(ScnPart* part, ScnPartId id, FILE* f, const char* what);
// Every scenario's member files of the database folder dir. saveScnPartFiles: 0 when a file
// could not be written (a line is added to the database's messages).
int saveScnPartFiles(Database* db, const char* dir);
void loadScnPartFiles(Database* db, const char* dir);
