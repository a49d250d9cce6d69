// The root of all design data: one database folder on disk loaded into one Database.
// Files of a database "D" under parent P: P/D/D.db (main file, first line the version 610),
// D.opt, D.plg, D.vld, D.bdr (the variable bindings) and last_id.txt. Every file is written
// through a temporary file and renamed into place. A load builds the new content in a fresh
// Database and takes it over only when every file read cleanly, so a bad main file leaves the
// database as it was.
// Without the application settings' saveWithoutFolder each scenario goes to "<scenario>.db"
// and each of its entities to "<scenario>_<entity>.db" in the folder; with it everything is
// inline in D.db.
// Owns its options, plug-in table, side-file members, the member records of later subsystems
// (db_parts.h), the shared map area and its retired stub, its scenarios (ScnRep) and the
// shared catalog entries (EntRep). One process holds one current Database (the first one
// built), which answers the object framework's questions, among them the attachments of an
// entity that the variable bindings resolve against.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <functional>
#include <string>

#include "core/array.h"
#include "database/db_lists.h"
#include "database/db_options.h"
#include "database/db_parts.h"
#include "database/plugin_table.h"
#include "dbobj/bindings.h"
#include "dbobj/small_types.h"

class Base;
class GfxObjList;
class ScnRep;
class EntRep;
class TerrainRep;
class EarthMap;
class RtEvents;
class HmiDbPart;
class ViewersDbPart;
class BatchesDbPart;
class NetworksDbPart;
class NavigationDbPart;


// The value of line 9 of the main file: read and written back, 113 until a file sets it.
extern int dbReservedValue;

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // A database made for a purpose of its own (the repository's stored scenarios) stops being
  // the current database when it became it at construction.
  void resignCurrent();
  // The ID file of the folder just bound has no number: the ids continue from the counter of
  // previousFolder's ID file, else from the counter the main file carried; only a database
  // with neither is renumbered (renewIds).
  void continueIds(const std::string& previousFolder);
  void clear();
  // 1 when every file was written. 0 when read-only (nothing written), when the main file
  // could not be written, or when any other file could not be written (the files that could
  // be are written; messages lists the others). 0 with nothing written, too, when the
  // database holds scenarios or shared catalog entries: their records are not written by
  // this build, and a main file without them would not load again (messages names them).
  int save(const char* parent, const char* name);
  // The scenarios' ".fea" files in the database folder (features.cpp). saveFeatures: 0 when a
  // kind could not be saved (a line in the save messages); loadFeatures: failed kinds keep
  // their features and are logged.
  int saveFeatures(const char* dir, const char* dbName);
  void loadFeatures(const char* dir, const char* dbName);
  // Each scenario's manager files (its roads, "<dir>/<scenario>.rds") in the database folder
  // (scn_managers.cpp). save: 0 when one could not be written (a line in the save messages);
  // load: a file that cannot be read leaves that manager as it was and is logged.
  int saveScnManagers(const char* dir);
  void loadScnManagers(const char* dir);
  // Before code generation: every scenario's road manager recounts its nodes' use counts.
  void countRoadUse();
  // 1 on success. 0 when the main file is missing, cut short, of a foreign kind or holds what
  // this build cannot read; the database is then unchanged.
  int load(const char* parent, const char* name);
  // 0, writing nothing, when the database holds what this build cannot write (see save).
  int writeBody(FILE* f, const char* folder);
  // Every map area of the database (the shared one, the scenarios' own) saves its layers' own
  // files; a message for each that cannot. 1 when all were written.
  int saveMapLayerFiles();
  int readBody(FILE* f, const char* folder);
  // Templates in <data folder>/Template/<name>; "No_Template!" stands for "Blank".
  // saveTemplate writes nothing and gives 0 while the shared catalog holds entries (as save).
  int saveTemplate(const char* templateName);
  int loadTemplate(const char* templateName);
  int hasTemplateList(int type) const;
  void relinkAll();
  void afterLoadAll();
  void newRandomId();
  void renewIds();
  void setStartScenario(const char* scenarioName);
  // Fill or write symbols and symbols2 from or to the options' two symbol files. A file that
  // cannot be read leaves its list as it was (0 then).
  int readSymbolLists();
  int writeSymbolLists();

  // --- view, drawing and globe (database_view.cpp) -------------------------------------------
  // The navigation takes the drawing context "ogl_drw"; the HMI takes it, the process-wide
  // sprite-library list and the GUI-to-engine event ring.
  void bindDrawContext();
  void drawHmi(OpenGlLib* context);
  void refreshView();
  // Every scenario takes the view size; the knowledge, graph, batch and pattern icons are
  // refreshed; then refreshView.
  void resizeView(int width, int height);
  void placeMapLabels();
  int updateAll();
  void createGlobe();
  void bindHmiScenarios(RtEvents* ring);
  // The globe picture of the settings ("Map/Globe/earth.map" when none; a relative path under
  // the data folder). Temporary.
  static const char* globePicturePath();

  // --- runtime export and run hooks (runtime_export.cpp) -------------------------------------
  // "<folder>/<name>.rt": options, database body (no code, no descriptions), then per scenario
  // its features, meshes, winds and roads, then the HMI. Written whole into a temporary file
  // and renamed: 1 when the export was replaced, 0 (the previous export left as it was) when
  // any part could not be written.
  int writeRuntime(const char* folder, const char* name);
  // The export START writes: the options' build folder and target name.
  int writeRuntime() { return writeRuntime(options.getBuildPath(), options.targetName); }
  // Reads an export back (the engine's load): 1 on success; 0 when it is missing, cut short or
  // malformed (the database then unchanged).
  int loadRuntime(const char* folder, const char* name);
  // The engine's load (run in the engine flavour): loadRuntime, with the identifier counter
  // continuing in memory from the export's stored counter (savedIdCounter, which an engine
  // binds with setIdFileCounter). 1 when the export was read, 0 when it is missing, cut short,
  // of another version or holds what this build cannot read (the database then unchanged).
  int readRuntime(const char* folder, const char* name);
  // The event ring this process reports on (an engine's "sim" ring to the GUI): the HMI and
  // every scenario's feature set and managers post on it. Kept, and handed again to the
  // scenarios of every later runtime load.
  void setEventRing(RtEvents* ring);
  void resetRuntime();
  void saveValues();
  void startRuntime() { saveValues(); }   // the engine side's name of saveValues
  void restoreValues(int force);

  // --- scenarios ----------------------------------------------------------------------------
  ScnRep* findScenario(const char* name);
  // The start scenario when it exists and keeps the engine between runs; else null.
  ScnRep* startScenarioIfMain();
  // Adds a scenario: a new id when it has none; a name another scenario bears is replaced by
  // the next free numbered name (then "<tag>_<id>", then "<name>_<id>"). A scenario already
  // in the list is not renamed against itself and stays listed once. The first scenario
  // added becomes the start scenario.
  void addScenario(ScnRep* scenario);
  void removeScenario(ScnRep* scenario);
  const char* uniqueScenarioName(ScnRep* scenario);   // temporary, at most 79 characters
  const char* nextNumberedName(const char* text);     // temporary
  void sortScenarios();
  int layoutScenarioIcons();
  int moveSelectedScenarios(int dx, int dy);
  void setActiveScenario(ScnRep* scenario);
  void setClockScenario(ScnRep* scenario);
  void setGlobe(EarthMap* globe);
  int setCatalogScenario(ScnRep* scenario);
  // 1 when switched, 0 when already in that state.
  int setCatalogShared(int on);

  // --- look-ups across the database (first hit in member order) ---------------------------
  Base* findObject(int type, int id);
  Base* findSelected(int type);
  // A new list (the caller deletes it; it owns nothing), null when nothing is selected.
  GfxObjList* getAllSelected();
  int countSelected();
  void unselectAll();
  ScnRep* findScenarioById(int id);
  EntRep* findCatalogEntry(const char* name);
  EntRep* findCatalogEntryById(int id);
  static Base* findFirstSelected(GfxObjList* list);
  // A new list of the behaviour attachments of every scenario that use the object.
  GfxObjList* getBehaviorsUsing(int type, Base* object);
  int usesLogic(const char* name);
  int usesKnowledge(const char* name);
  int usesBehaviourTree(const char* name);
  int usesModel(const char* name);
  int hasCatalogEntries();
  int hasEntities();
  // The sprite of that name held by the HMI's sprite manager of that kind, or null (null too
  // while no owner of the HMI is installed).
  BaseItem* findSprite(int kind, const char* name);

  // --- bookkeeping --------------------------------------------------------------------------
  void unlinkObject(Base* object);
  // Deletes the object wherever it is held.
  void removeObject(Base* object);
  void removeLogic(Base* object);
  void removeKnowledge(Base* object);
  void removeBehaviourTree(Base* object);
  void removeModel(Base* object);
  void removeFromGraphs(Base* object);
  void removeFromViewers(Base* object);
  void removeFromSql(Base* object);
  void removeFromPatterns(Base* object);
  void removeFromBatches(Base* object);
  // The graph, pattern and SQL lists, networks, navigation, viewers and batches forget it.
  void forgetEverywhere(Base* object);
  void replaceClassName(const char* oldName, const char* newName);
  int searchReplace(const char* pattern, const char* text, int replace, int nameOnly, int flags,
                    GfxObjList* list);

  // --- checks and code-generation queries ---------------------------------------------------
  // First error text, or null. Every text returned is a temporary string (never freed by
  // the caller).
  const char* checkAll();
  // The code generator's summary: "Database <", the settings' current database name, ">: ",
  // every scenario's summary in list order, then a line end.
  void describe(std::ostream& report);
  const char* checkDataAll();
  int hmiDrawMode();
  int hmiUsesSprite(int kind);
  // 1 when the batches' member holds an active batch.
  int hasActiveBatch();
  // 1 when the options' usedFeaturesOnly is 0, else 1 when any scenario holds a feature.
  int usesFeatures();
  // 1 when any scenario holds a feature of that kind (a feature library's kind id).
  int usesFeatureKind(int kind);
  // The use counters before code generation, in the generator's order: the feature libraries
  // zeroed then counted by every scenario; the sprite libraries zeroed then counted by the HMI;
  // every scenario's model entries bound again and its models' targets marked; an empty step
  // (countRoadUse follows).
  void countFeatureUse();
  void countSpriteUse();
  void refreshModels();
  void genHook() {}
  // The four steps above, then countRoadUse.
  void refreshUseCounts() {
    countFeatureUse();
    countSpriteUse();
    refreshModels();
    genHook();
    countRoadUse();
  }
  // The folder of generated sources, and the paths of the three generated files of a name
  // (null: the options' targetName, else the settings' defaultDbName). Temporaries.
  const char* generatedFolder();
  const char* genHeaderPath(const char* name);
  const char* genCodePath(const char* name);
  const char* genIntfPath(const char* name);
  void addGeneratedName(const char* name);
  int isGeneratedName(const char* name);
  void clearGeneratedNames();
  void refreshAttachments();
  // 1 when switched, 0 when already in that state or when no map area can be made.
  int setMapShared(int on);
  void applySettingsDefaults();
  // Appends a line to messages ("\n" between lines).
  void addMessage(const char* text);
  // The template folder of a template name (data folder + "/Template/" + name); "" when the
  // data folder is unknown or the name is not a plain name (isPlainName, core/paths.h).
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
  DiagramGrid grid;
  // Named string lists (the type definitions with their labels and values, and two further
  // lists of records); emptied when the database is cleared.
  StringTables stringTables;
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
  BindingTable bindings;
  DbPart* runLogs;
  DbPart* navigation;
  DbPart* hmi;
  DbPart* networks;
  // The members above as their owners' typed members (database/*_db_part.h); null while the
  // member is not that owner's (its owner is not installed): the member holds nothing then.
  HmiDbPart* hmiPart();
  ViewersDbPart* viewersPart();
  BatchesDbPart* batchesPart();
  NetworksDbPart* networksPart();
  NavigationDbPart* navigationPart();
  TerrainRep* mapArea;
  EarthMap* globe;
  DbStub* stub;
  Array<SymbolDef> symbols;      // entries of the options' symbol files (owned)
  Array<SymbolDef> symbols2;
  int32_t savedIdCounter;
  int16_t version;
  int16_t modified;
  int16_t closing;
  int16_t valuesSaved;
  char templateName[160];
  char* startScenario;
  char* messages;
  Array<char> generatedNames;
  char generatorName[81] = "";       // the code generator's name N of the last call
  ScnRep* clockScenario = nullptr;   // scenario whose date drives the orbits (link)
  RtEvents* eventRing = nullptr;     // see setEventRing (link)
  int32_t difImported = 0;           // an OMT DIF file was imported (root classes at relink)

 private:
  int loadFiles(const char* parent, const char* name);
  int loadRuntimeFile(const char* folder, const char* name);
  // Reads into a fresh database with read and takes its content over when read succeeds; on
  // failure this database stays as it was (its ID file and options bound again).
  int loadFresh(const std::function<int(Database&)>& read);
  // The main-file lines after the version check; with atEnd the file must end after them.
  int readBodyParts(FILE* f, const char* folder, int atEnd);
  int readTemplateBody(FILE* f);
  int readSharedParts(FILE* f, int version, const char* what);
  // The shared catalog and map area of a main or template file (1 when every part wrote).
  int writeSharedParts(FILE* f);
  // The parts a main and a template file end alike with: the retired stub, batches,
  // patterns, SQL schemas, run logs and navigation; reading starts one part earlier, with the
  // viewers, each part from the version that brought it in. 1 when all went well.
  int writeToolParts(FILE* f, const char* folder);
  int readToolParts(FILE* f, int version, const char* folder);
  // What this program cannot write: a member or scenario manager whose owner is not installed
  // (one line naming the owner), or scenarios and shared catalog entries holding entities
  // whose behaviour attachments it cannot write (no installBehaviour(): each such entity gets
  // a line in messages). The process log says that the save (of what) wrote nothing. Returns
  // how many causes there are (0: everything can be written).
  int reportUnwritableContent(const char* what);
  // The line and message of a save (of what) refused for the missing owner; 1.
  int refuseMissingOwner(const char* what, const char* owner);
  // The bindings file, written through a temporary file; 0 when it could not be written.
  int saveBindings(const char* path);
  enum TakeOver { TakeAll, TakeTemplate, TakeSideFiles };
  // Exchanges the content named by what with other (which then holds the old content).
  void takeOver(Database& other, TakeOver what);
  // The member slot of a part (the pointer itself, so that a load can exchange it).
  DbPart*& part(DbPartId id);
};

// The process-wide list of loaded sprite plug-ins that Database::bindDrawContext hands to the
// HMI: the HMI's own list, set when the HMI is installed (hmi/); null before.
Array<SpriteConfig>* spriteLibraries();
void setSpriteLibraries(Array<SpriteConfig>* list);

// The current database (the first one built and still alive), or null.
Database* currentDatabase();
// The database a load is building while it reads and relinks, else the current database:
// where entities without a scenario (shared catalog entries) find their catalog.
Database* databaseInUse();
// Marks the database a load builds for the scope (databaseInUse answers it).
class DatabaseLoadScope {
 public:
  explicit DatabaseLoadScope(Database* db);
  ~DatabaseLoadScope();
  DatabaseLoadScope(const DatabaseLoadScope&) = delete;
  DatabaseLoadScope& operator=(const DatabaseLoadScope&) = delete;

 private:
  Database* previous_;
};
