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
#include <memory>

#include "core/array.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"

class Base;
class BaseObj;
class Database;
class GfxObjList;
class UsrInterface;
struct EvtRecord;
struct MonRecord;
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
  // The text of the feature for a mode (the map kinds give KML for 100 and 101); "" here.
  virtual const char* getText(int mode) {
    (void)mode;
    return "";
  }
  // 1 when the feature can serve as the template of FeatureMgr::create, which takes the copy
  // that createAt makes (moved by (a, b) as the kind understands it). None here.
  virtual int canCreate() { return 0; }
  virtual Feature* createAt(double a, double b) {
    (void)a, (void)b;
    return nullptr;
  }
  // The design-side tests with two, two and one argument (the kind's business); 0 here.
  virtual int hitTest1(int a, int b) {
    (void)a, (void)b;
    return 0;
  }
  virtual int hitTest2(int a, int b) {
    (void)a, (void)b;
    return 0;
  }
  virtual int hitTest3(int a) {
    (void)a;
    return 0;
  }
  // A copy to restore after a run, or null (the library's).
  virtual Feature* keepCopy() { return nullptr; }
  virtual void prepareRun() {}
  virtual void restoreRun() {}
  // The feature itself when kind and id (or the name) are its own, else null.
  Feature* matchId(int kind, int id);
  Feature* matchName(const char* name);
  // The full reference tests: the feature itself when it matches, else the linked object when
  // its type code and id (its name; its id) match, else null.
  BaseItem* matchObject(int kind, int id);
  BaseItem* matchObjectName(const char* name);
  BaseItem* matchOnlyId(int id);
  void setSelected(int value) { selected = value; }
  void unselect() { setSelected(0); }
  // A non-empty name that differs becomes the name, blanks turned into "_".
  void setFeatureName(const char* name);
  void setScale(int value) { scaleValue = value; }
  void setPair(int a, int b) { pair[0] = a, pair[1] = b; }
  void setId(int value) { id = value; }
  void setWord(int value) { word = value; }
  void setThirdValue(int value) { display3 = (int16_t)value; }
  void setManager(FeatureMgr* owner) { manager = owner; }
  // The text of the code item (the feature's code and description). On the design side an
  // empty text gives "No Description"; an engine knows no default and keeps the text given.
  void setCode(const char* text);
  void setDescription(const char* text) { setCode(text); }
  // "<name>_<id>" (temporary) for an id of 0 and above, else the name.
  const char* uniqueName();
  // The owning manager's run flag and scenario (0 and null without a manager).
  int mgrFlag() const;
  ScnRep* mgrValue() const;
  void release();

  // --- the linked database object -----------------------------------------------------------
  // Keeps the object; when it publishes an interface set the feature takes its own copy of it
  // (owned by the feature, shared with the feature's copies), else the set it holds is
  // refreshed from the object.
  void linkObject(BaseObj* object);
  // The linked object's name (or the feature's) as the set's name, the set refreshed from it.
  void syncData();
  // Forgets the linked object when it is that object: 1; forget also clears the reference (2).
  int forgetLink(BaseItem* object);
  int forget(BaseItem* object);
  // other gets the fields, the base and code parts, id -1, the same linked object and a
  // shared reference to a copy of the interface set.
  void duplicateInto(Feature* other);
  // "<group>: <message>" (temporary) for the first variable that fails its check, else null.
  const char* firstDataError();
  UsrInterface* interfaceSet() const { return interfaces.get(); }
  // The link part of the record: the linked object's name and its interface set, or "null";
  // readLink takes it back from the database's object lists (database: the manager's).
  int writeLink(FILE* f);
  int readLink(FILE* f, int version);

  // --- the library's operations the managers rely on --------------------------------------
  // The feature (or a part of it) under the screen point, or null.
  virtual BaseItem* pick(float x, float y) {
    (void)x, (void)y;
    return nullptr;
  }
  // The three-argument look-up: the feature or object found, or null.
  virtual BaseItem* lookup3(int a, int b, int c) {
    (void)a, (void)b, (void)c;
    return nullptr;
  }
  // A runtime message about the feature's object (see FeatureMgr::applyTo): nothing here.
  virtual void apply(BaseItem* object) { (void)object; }
  // Names only: itself when its name starts with the pattern; else its code searched. 1 when
  // added to hits.
  virtual int searchCode(const char* pattern, const char* text, int mode, int namesOnly,
                         Array<BaseItem>* hits);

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
  int32_t pair[2] = {0, 0};
  float realValue = 1.0f;
  BaseObj* linked = nullptr;
  Base* reference = nullptr;                 // a second object reference (forget clears it)
  std::shared_ptr<UsrInterface> interfaces;  // the linked object's variables, shared by copies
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
  // Every feature bound to this manager and its data synced (syncData), renumbered, sorted.
  void relinkAll();
  // The other manager: the same fields and owners, no features.
  void copyTo(FeatureMgr* other);
  // Appends the feature unless present and makes itself its manager (a kind may number or
  // mark what joins it).
  virtual void addItem(Feature* feature);
  // A copy made by a template that can create (Feature::canCreate, Feature::createAt), named
  // uniquely and added; null when the template cannot create or made nothing.
  Feature* create(Feature* templ, double a, double b);
  // The feature swapped with its neighbour before (after) it; 0 at that end or when it is
  // not one of the features.
  int moveUp(Feature* feature);
  int moveDown(Feature* feature);
  // 1 when any feature's test answers.
  int hitTest1(int a, int b);
  int hitTest2(int a, int b);
  int hitTest3(int a);
  // Every feature's text for the mode, one after another (the KML of a viewer's document).
  void writeItems(FILE* f, int mode);
  // The first answer of the features' matchOnlyId, and the feature that gave it.
  BaseItem* firstError(int value);
  Feature* firstFound(int value);
  // One more use on every feature's linked object: its scratch mark counts the uses (whoever
  // counts zeroes the marks first).
  void countLinks();
  void setPair(int a, int b) { pair[0] = a, pair[1] = b; }
  void removeByName(const char* name);
  void removeAll();
  void removeMarked();
  Feature* findById(int kind, int id);
  // The first non-null matchObject: a feature or a feature's linked object.
  BaseItem* findObject(int kind, int id);
  // The first answer of the features' three-argument look-up.
  BaseItem* lookup3(int a, int b, int c);
  // The features from the last to the first: the first pick that answers.
  BaseItem* pick(float x, float y);
  // Every feature whose kind id and name are the object's applies the object (a feature
  // object: its kind id; any other object: its type code).
  void applyTo(BaseItem* object);
  // Appends every feature whose matchObject answers for (kind, id).
  void collect(Array<Feature>* list, int kind, int id);
  void actOnSelected(int value);
  Feature* firstSelected();
  void unselectAll();
  // Every feature forgets the object; 1 when any did.
  int forgetObject(BaseItem* object);
  void removeObject(BaseItem* object);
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
  // Every manager's reset.
  void resetAll();
  // The state of the manager of that name or kind id, or of every manager.
  void setState(const char* name, int value);
  void setStateAll(int value);
  void setStateById(int kindId, int value);
  // One more use on every feature's linked object (FeatureMgr::countLinks).
  void countLinks();
  // The managers asked in turn: the first non-null or non-zero answer.
  BaseItem* firstError(int value);
  int hitTest1(int a, int b);
  int hitTest2(int a, int b);
  int hitTest3(int a);
  // The set's section of the runtime export, read by the installed section reader; without
  // one (the GUI side) the section must name no manager. 1 read, 0 refused.
  int readRuntime(FILE* f, const char* what);
  void countUse();
  int featureCount() const;
  int usedCount() const;
  FeatureMgr* findById(int kindId);
  FeatureMgr* findMgr(const char* name);
  Feature* findFeature(int kindId, int id);
  // The first manager whose findObject answers for (type code, id).
  FeatureMgr* hitTest(int type, int id);
  BaseItem* findAt(int a, int b, int c);
  // The managers from the last to the first: the first feature picked at the screen point.
  BaseItem* pick(float x, float y);
  // Appends every feature whose matchObject answers for the object (type code, id).
  void getUsers(Array<BaseItem>* list, int type, int id);
  // A runtime message about an object handed to every manager's applyTo.
  void applyToAll(BaseItem* object);
  // A runtime (monitor) record about a feature: the feature of the record's type code (as
  // kind id) and object name, or the object such a feature links, applied to every manager
  // (applyToAll). 1 when the record named one.
  int applyRuntimeMsg(const MonRecord* msg);
  void select(Feature* feature);
  void unselect(Feature* feature);
  void unselectAll();
  // Every manager forgets the object; a feature also leaves the selection.
  void forgetObject(BaseItem* object);
  // The feature leaves the selection and its manager (removeObject).
  void removeFeature(Feature* feature);
  // Every feature's searchCode; the number of entries found.
  int collect(const char* pattern, const char* text, int mode, int namesOnly,
              Array<BaseItem>* hits);
  // A process-wide list refilled with the features of the manager of that kind (MKEEP).
  Array<Feature>* itemsOf(int kindId);
  // The other set: the same owners and a new manager per library, made as build does.
  void copyTo(ScnFeatures* other);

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
