// The root of all design data: one database folder on disk loaded into one Database.
// Files of a database "D" under parent P: P/D/D.db (main file, first line the version 610),
// D.opt, D.plg, D.vld, D.bdr and last_id.txt. Every file is written through a temporary file
// and renamed into place. A load builds the new content in a fresh Database and takes it over
// only when every file read cleanly, so a bad main file leaves the database as it was.
// Owns its options, plug-in table, side-file members, the member records of later subsystems
// (db_parts.h), the shared map area and its retired stub. Scenarios and catalog entries come
// with their own units; their lists are here, empty until then. One process holds one
// current Database (the first one built), which answers the object framework's questions.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "database/db_options.h"
#include "database/db_parts.h"
#include "database/plugin_table.h"

class ScnRep;
class EntRep;
class TerrainRep;
class EarthMap;

// Scenarios and catalog entries are destroyed by their own units.
template <>
struct ArrayDestroy<ScnRep> {
  static void destroy(ScnRep* scenario);
};
template <>
struct ArrayDestroy<EntRep> {
  static void destroy(EntRep* entity);
};

// The value of line 9 of the main file: read and written back, 113 until a file sets it.
extern int dbReservedValue;

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void clear();
  // 1 when every file was written. 0 when read-only (nothing written), when the main file
  // could not be written, or when any other file could not be written (the files that could
  // be are written; messages lists the others).
  int save(const char* parent, const char* name);
  // 1 on success. 0 when the main file is missing, cut short, of a foreign kind or holds what
  // this build cannot read; the database is then unchanged.
  int load(const char* parent, const char* name);
  int writeBody(FILE* f, const char* folder);
  int readBody(FILE* f, const char* folder);
  // Templates in <data folder>/Template/<name>; "No_Template!" stands for "Blank".
  int saveTemplate(const char* templateName);
  int loadTemplate(const char* templateName);
  int hasTemplateList(int type) const;
  void relinkAll();
  void afterLoadAll();
  void newRandomId();
  void renewIds();
  void setStartScenario(const char* scenarioName);
  // 1 when switched, 0 when already in that state or when no map area can be made.
  int setMapShared(int on);
  void applySettingsDefaults();
  // Appends a line to messages ("\n" between lines).
  void addMessage(const char* text);
  // The template folder of a template name (data folder + "/Template/" + name); "" when the
  // data folder is unknown.
  static const char* templateFolder(const char* templateName, char* out, size_t size);

  int16_t readOnly;
  int16_t relinked;
  int16_t loading;
  int16_t catalogShared;
  int16_t mapShared;
  int16_t id;
  char folder[256];
  char name[80];
  Array<ScnRep> scenarios;
  Array<EntRep> catalog;
  DbOptions options;
  DbPart* userClasses;
  DbPart* logics;
  DbPart* knowledge;
  DbPart* models;
  DbPart* graphs;
  DbPart* behaviourTrees;
  DbPart* patterns;
  DbPart* sqlSchemas;
  DbPart* viewers;
  DbPart* batches;
  PluginTable plugins;
  DbFilePart* validation;
  DbFilePart* bindings;
  DbPart* runLogs;
  DbPart* navigation;
  DbPart* hmi;
  DbPart* networks;
  TerrainRep* mapArea;
  EarthMap* globe;
  DbStub* stub;
  int32_t savedIdCounter;
  int16_t version;
  int16_t modified;
  int16_t closing;
  int16_t valuesSaved;
  char templateName[160];
  char* startScenario;
  char* messages;
  Array<char> generatedNames;

 private:
  int loadFiles(const char* parent, const char* name);
  int readTemplateBody(FILE* f);
  enum TakeOver { TakeAll, TakeTemplate, TakeSideFiles };
  // Exchanges the content named by what with other (which then holds the old content).
  void takeOver(Database& other, TakeOver what);
  DbPart* part(DbPartId id);
};

// The current database (the first one built and still alive), or null.
Database* currentDatabase();
