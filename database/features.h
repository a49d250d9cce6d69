// Map features: the catalogue of feature kinds ("features.lst" and "features_user.lst" of
// <install>/Feature), the process-wide table of feature libraries (`FeatureLibs`), the base
// classes the libraries derive their features and managers from (`Feature`, `FeatureMgr`),
// and the feature set of a scenario (`ScnFeatures`: one manager per library).
//
// A feature library "<DLL>" is the file of that name in <install>/Feature ("libX.so" for
// "X.dll", platform/dynlib.h) exporting
//   FeatureMgr* dataFactory(const char* kindName, Database* db, void* eventSink);
//   int dataClean(FeatureMgr* manager);
// and its companion "<DLL>X" exports
//   int draw(Feature* feature, OpenGlLib* context, int code);
// The libraries link this kernel and derive from the classes below.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"

class BaseObj;
class Database;
struct EvtRecord;
class FeatureMgr;
class OpenGlLib;
class ScnRep;

constexpr int TT_FeatureItem = 48;

// ---- catalogue --------------------------------------------------------------------------------

struct FeatureDef {
  int enabled = 0;
  int userList = 0;     // 0 "features.lst", 1 "features_user.lst"
  char name[50] = "";
  char dll[50] = "";
  char lib[50] = "";
  char include[50] = "";
};

class FeatureConfig {
 public:
  // The process-wide catalogue, read on first use (both files) while not loaded.
  static Array<FeatureDef>& load();
  static Array<FeatureDef>& list();
  // Appends the entries of one file of <install>/Feature; 1 when the file was read.
  static int readList(const char* fileName, int userList);
  // Writes both files (header line first); a file that cannot be written is skipped. 1 when
  // both were written.
  static int save();
  static void setLoaded(int loaded);
  static int loaded();
  // Parses one catalogue line; 1 when it is an entry (five columns).
  static int parseLine(const char* line, FeatureDef* out);
};

// ---- libraries --------------------------------------------------------------------------------

typedef FeatureMgr* (*FeatureFactoryFn)(const char* kindName, Database* db, void* eventSink);
typedef int (*FeatureCleanFn)(FeatureMgr* manager);
class Feature;
typedef int (*FeatureDrawFn)(Feature* feature, OpenGlLib* context, int code);

struct FeatureLib {
  int useCount = 0;
  char name[80] = "";
  char dll[80] = "";
  char include[80] = "";
  char lib[80] = "";
  int reserved = 0;
  FeatureMgr* templateMgr = nullptr;
  FeatureDrawFn draw = nullptr;
  void* module = nullptr;
  void* companion = nullptr;
  FeatureFactoryFn dataFactory = nullptr;
  FeatureCleanFn dataClean = nullptr;
  int words[3] = {0, 0, 0};
};

class FeatureLibs {
 public:
  FeatureLibs();
  ~FeatureLibs();   // unloadAll
  FeatureLibs(const FeatureLibs&) = delete;
  FeatureLibs& operator=(const FeatureLibs&) = delete;

  FeatureLib* add(const FeatureDef& entry);
  FeatureLib* find(const char* text);
  // 1 bound (with draw); 0 no such record or library file; the negated error code when the
  // library does not load; -98 without companion; -99 companion without draw. message gets
  // the text of a failure ("" otherwise).
  int bind(const char* text, char* message, int messageSize);
  void resetUse();
  void addUse(const char* text);
  void unloadAll();
  int count() const { return libs.nbElem(); }
  FeatureLib* get(int i) const { return libs.get(i); }

  Array<FeatureLib> libs;
};

// The process-wide library table; null while none is installed.
FeatureLibs* featureLibs();
void setFeatureLibs(FeatureLibs* libs);
// Every database holds the table while it lives: the first one makes it when none is
// installed, and it is unloaded when the last database that holds it goes (so that no
// database keeps managers of an unloaded library). A table installed with setFeatureLibs
// belongs to whoever installed it.
void retainFeatureLibs();
void releaseFeatureLibs();

// ---- features ---------------------------------------------------------------------------------

class Feature : public BaseItem {
 public:
  Feature(int kindId, const char* name, FeatureMgr* manager);
  ~Feature() override;
  void clear() override;
  // Base record, "%d\t%d\t%d\n" kind id, short value, word; the three display values; the
  // code; the linked object's name (or "null") with its interface set.
  int write(FILE* f) override;
  int rename(const char* name, int check) override;
  // The record of write, of any version. 1 done, 0 cut short or malformed.
  virtual int read(FILE* f, int version, int mode);
  virtual void draw(OpenGlLib* context) { (void)context; }
  // A copy to restore after a run, or null (the library's).
  virtual Feature* keepCopy() { return nullptr; }
  virtual void prepareRun() {}
  virtual void restoreRun() {}
  Feature* matchId(int kind, int id);
  Feature* matchName(const char* name);
  void setSelected(int value) { selected = value; }
  void setFeatureName(const char* name);
  void release();

  int32_t scaleValue = 0;
  int16_t display1 = 1, display2 = 0;
  FeatureMgr* manager = nullptr;
  CodeItem code;
  int32_t kindId = 0;
  int32_t word = 0;
  int16_t display3 = 1;
  int32_t flags = 0x10000;   // low 16 bits: delete mark
  int32_t selected = 0;
  int16_t shortValue = 0;
  float realValue = 1.0f;
  BaseObj* linked = nullptr;
};

class FeatureMgr {
 public:
  FeatureMgr(int kindId, const char* name, Database* db, void* eventSink);
  virtual ~FeatureMgr();
  FeatureMgr(const FeatureMgr&) = delete;
  FeatureMgr& operator=(const FeatureMgr&) = delete;

  // --- the library's operations -------------------------------------------------------------
  // The kind's ".fea" file of a scenario: "<folder>/<kind>_<scenario>.fea". The defaults keep
  // the features as "%d\t%d\n" (610, count) and their records; a file cut short or malformed
  // loads nothing (the features held stay) and gives 0.
  virtual int save(const char* scenarioName, const char* folder, const char* dbName);
  virtual int load(ScnRep* scenario, const char* folder, const char* dbName);
  // The kind's part of the runtime export: "%d\n" count, then the records.
  virtual int writeRuntime(FILE* f);
  virtual void reset() {}
  // A feature of this kind for a record being read.
  virtual Feature* newFeature() { return new Feature(kindId, nullptr, this); }
  // A feature event of the engine (code 1003) applied to this manager's items; 1 when the
  // event was this manager's and was applied. The default takes none.
  virtual int takeEngineEvent(const EvtRecord* event) {
    (void)event;
    return 0;
  }

  // --- common operations ----------------------------------------------------------------------
  void bind(Database* db, ScnRep* scenario, void* eventSink);
  void draw(OpenGlLib* context);
  void relinkAll();
  void addItem(Feature* feature);
  void removeByName(const char* name);
  void removeAll();
  void removeMarked();
  Feature* findById(int kind, int id);
  // A name no feature has: the trailing number raised from the name's (1 when none).
  const char* makeUniqueName(const char* name);
  void sortByName();
  void renumberItems();
  void saveItems();
  void restoreItems();
  int removeFile(const char* scenarioName, const char* folder, const char* dbName);
  static const char* filePath(const char* folder, const char* kind, const char* scenarioName);
  int count() const { return items.nbElem(); }

  int32_t flags = 0x10000;   // high half: sort switch
  int16_t runFlag = 0;
  int16_t saving = 0;
  int16_t state = 1;
  char name[80] = "";
  Database* database = nullptr;
  ScnRep* scenario = nullptr;
  void* eventSink = nullptr;
  Array<Feature> items;       // delete mode MDELETE
  FeatureDrawFn drawFn = nullptr;
  int32_t pair[2] = {0, 0};
  Array<Feature> savedItems;  // delete mode MDELETE
  int32_t kindId = 0;

 private:
  // Reads the records of an open file into list; 1 when the whole file was read.
  int readRecords(FILE* f, Array<Feature>& list);
};

// ---- the feature set of a scenario ------------------------------------------------------------

class ScnFeatures {
 public:
  ScnFeatures();
  ~ScnFeatures();
  ScnFeatures(const ScnFeatures&) = delete;
  ScnFeatures& operator=(const ScnFeatures&) = delete;

  void bind(Database* db, ScnRep* scenario, void* eventSink);
  // One manager per library of the table that has a dataFactory and no manager yet.
  void build();
  FeatureMgr* managerFor(FeatureLib* lib);
  // Every manager reset and handed back to its library's dataClean.
  void clear();
  // Enabled kinds only: a manager with features saves, one without has its file removed.
  // The number of failures.
  int save(const char* scenarioName, const char* folder, const char* dbName);
  int load(ScnRep* scenario, const char* folder, const char* dbName);
  // "%d\n" managers (with usedOnly those holding features), then each one's part.
  int writeRuntime(FILE* f, int usedOnly);
  void draw(OpenGlLib* context);
  // A feature event of the engine handed to every manager; 1 when any of them took it.
  int takeEngineEvent(const EvtRecord* event);
  void relinkAll();
  void saveAll();
  void restoreAll();
  void countUse();
  int featureCount() const;
  int usedCount() const;
  FeatureMgr* findById(int kindId);
  FeatureMgr* findMgr(const char* name);
  Feature* findFeature(int kindId, int id);

  Database* database = nullptr;
  ScnRep* scenario = nullptr;
  void* eventSink = nullptr;
  Array<Feature> selection;      // MKEEP
  Array<FeatureMgr> managers;    // MKEEP: the libraries delete their managers
};

// ---- the feature section of the runtime export ---------------------------------------------------

// The reader of one scenario's feature section, installed by the library of the feature
// kinds the engine carries; without one the section must name no manager.
typedef int (*FeatureSectionReader)(ScnFeatures* set, FILE* f, const char* what);
void setFeatureSectionReader(FeatureSectionReader reader);
FeatureSectionReader featureSectionReader();
// The section of a scenario read with the installed reader. 1 read, 0 refused (a diagnostic
// names "what").
int readScenarioFeatures(ScnRep* scenario, FILE* f, const char* what);
