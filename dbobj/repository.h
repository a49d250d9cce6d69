// The repository: a library of reusable database objects kept outside every database, so that
// logics and their elements, knowledge and contexts, behaviour trees, models and their parts,
// graphs with curves and charts, patterns with formations, viewers and batches are stored once
// and copied into any database. One repository is a name in a folder:
//   "<folder>/<name>.rep"            the index: "%d\t%d\n" version (610) and id counter, then
//                                    per kind "%d\t%d\n" type code and item count followed by
//                                    "%s\t%d\n" name and id per item ("%s\n" below version 30)
//   "<folder>/<name>/<Type>.db"      one file per kind, named by the kind's type name: "%d\n"
//                                    version, then the holder's content in its own format
// Kind files are read when needed (indexes of version 30 on) or at once (older ones). When the
// named repository has no index, "base" in the same folder is loaded instead. Beside the kinds
// the repository keeps two stores of whole objects, each in its own file of the repository's
// folder, read with the index and written with every save:
//   "<folder>/<name>/Scenario.db"    "%d\t%d\n" type code 17 and version, then the scenario
//                                    store's record (scenarios, then their code parts)
//   "<folder>/<name>/Entity.db"      the same with 14 for the entity store
// A store file that is cut short or names another type refuses the load (file and line in the
// diagnostic) and leaves the repository as it was; a missing one is an empty store.
// The stored objects live in holders that belong to the behaviour and model subsystems
// (managers, the "_repository" template containers, the group list); the repository reaches
// them through RepositoryServices. Stored viewers are held by the repository's own viewer
// list (their kinds are known once the HMI installed them; until then a Viewer.db that holds
// viewers does not read). Ids of stored objects come from the repository's own
// counter, never from the open database's counter. Not thread-safe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/array.h"
#include "dbobj/base.h"
#include "dbobj/viewer_list.h"

// The holders of stored objects and the settings the repository touches, supplied by the
// libraries that own them (the behaviour objects, the models, the HMI panels and the
// database). Holders by kind:
//   1 Logic, 28 Knowledge, 137 BehaveTree, 38 Model, 41 Graph, 81 Batch, 98 Pattern: the
//     managers (a kind file holds the manager's list written inline);
//   65 Viewer: the viewer list; 7 Group: the group list (their own writers and readers);
//   5 Task, 70 State, 8 Trans, 9 Choice, 10 Synchro, 13 Delay: element lists of the logic
//     template, 6 Action: its action list followed by its delay list (the actions' delays);
//   18 Component, 40 DataModel, 46 Matlab, 105 Simulink, 106 GlStudio: lists of the model
//     template; 29 Context: the knowledge template's; 42 Curves, 80 Chart: the graph
//     template's; 99 Formation: the pattern template's. The templates are named "_repository".
// The neutral default holds nothing: nothing can be stored, found or read.
class RepositoryServices {
 public:
  virtual ~RepositoryServices() = default;
  // Empties the holder of the kind and reads it from f (after the version line) with the
  // file's version: the objects take their owner, are relinked and sorted by name (the action
  // kind reads the delays after the actions; action and delay kinds give the delays their
  // owner). 1 done; 0 when the content is malformed.
  virtual int readKind(int kind, FILE* f, int version) {
    (void)kind;
    (void)f;
    (void)version;
    return 0;
  }
  // Empties the holder of the kind (its objects deleted; the action kind its actions).
  virtual void clearKind(int kind) { (void)kind; }
  // Writes the holder's content (the action kind: actions, then the template's delays).
  virtual int writeKind(int kind, FILE* f) {
    (void)kind;
    (void)f;
    return 0;
  }
  // The stored object of that kind and exact name in its holder; null when none.
  virtual Base* find(int kind, const char* name) {
    (void)kind;
    (void)name;
    return nullptr;
  }
  // Puts a stored copy into its holder, which owns it from then on, and binds it: a logic,
  // knowledge object, model, graph or pattern becomes its own owner and its members' (a
  // model makes its members' names unique in the model manager), a behaviour tree the tree
  // of its root node, a viewer its own ownerLink7, a batch its own ownerLink8; a group is
  // renamed (no check) and appended once to the group list; an element appended once to its
  // template list. 1 stored; 0 when the kind has no holder (the copy is not taken).
  virtual int store(int kind, Base* copy) {
    (void)kind;
    (void)copy;
    return 0;
  }
  // Takes the object of that kind and name out of its holder and deletes it.
  virtual void remove(int kind, const char* name) {
    (void)kind;
    (void)name;
  }
  // Empties the logic and knowledge managers, the group list and the element lists of the
  // five templates (objects deleted).
  virtual void clearHolders() {}
  // A new id (virtual newId) for every stored logic with its folder tree, knowledge object
  // and group.
  virtual void renumber() {}
  // Clears the selection of the stored logics, of the logic manager's folders, of the stored
  // knowledge objects and groups, and unselects the five templates.
  virtual void deselectAll() {}
  // Binds obj to its template: logic elements (5, 6, 8, 9, 10, 13, 70) and groups (7, with
  // their members; the template then opens the group) to the logic template, model parts
  // (18, 40, 46, 105, 106) to the model template, a context (29) to the knowledge template,
  // curves and charts (42, 80) to the graph template, a formation (99) to the pattern template.
  virtual void bindToTemplate(Base* obj) { (void)obj; }
  // runtimeRefresh (arg, value) of the template that holds objects of that kind.
  virtual void refreshTemplate(int kind, int arg, float value) {
    (void)kind;
    (void)arg;
    (void)value;
  }
  // The application settings' repository name becomes name (kept by the settings' writer).
  virtual void setSettingsRepositoryName(const char* name) { (void)name; }

  // The stores of whole objects kept beside the kinds: scenarios (17) and entities (14), each
  // object with a copy of its code parts (the database library keeps them). 1 when this
  // chain keeps the store of that type.
  virtual int keepsStore(int type) {
    (void)type;
    return 0;
  }
  virtual void clearStore(int type) { (void)type; }   // its objects deleted
  // Reads the store's record (after the file's header line) with the file's version, all or
  // nothing; with apply 0 it is only checked. 1 read; 0 when cut short or malformed (a
  // diagnostic names path and line; the store as it was).
  virtual int readStore(int type, FILE* f, int version, const char* path, int apply) {
    (void)type;
    (void)f;
    (void)version;
    (void)path;
    (void)apply;
    return 0;
  }
  virtual int writeStore(int type, FILE* f) {
    (void)type;
    (void)f;
    return 0;
  }
};
RepositoryServices* repositoryServices();                  // never null
void setRepositoryServices(RepositoryServices* services);  // not owned; null: neutral default

// One stored object as the index knows it.
struct RepItem {
  int32_t type = 0;         // the kind's code
  int32_t id = -1;          // -1 when the index had none
  char name[80] = "";       // cut to 79 characters
  Base* object = nullptr;   // the stored object once resolved; owned by its holder
};

// One stored kind.
class RepKind {
 public:
  explicit RepKind(int type);
  RepKind(const RepKind&) = delete;
  RepKind& operator=(const RepKind&) = delete;

  // Reads count item lines ("%s\t%d\n" name and id from version 30, else "%s\n" and id -1)
  // into new items without object. Returns the number read (less on a file cut short, with a
  // diagnostic).
  int readNames(FILE* f, int count, int version);
  // "%d\t%d\n" code and item count, then "%s\t%d\n" name and id per item. Returns 1.
  int writeNames(FILE* f);
  void add(Base* obj);                   // an item for obj (its name and id, obj as object)
  void remove(const char* name);         // deletes every item of that exact name
  // 0 when newName is empty or already an item's name, or no item is named oldName; else
  // the item and its object take the new name: 1.
  int rename(const char* oldName, const char* newName);
  RepItem* find(const char* name);       // first item of that exact name
  RepItem* findId(int id);
  bool has(int type, const char* name);
  void clear();                          // items deleted, dirty 0, loaded 1

  // Fields, in order.
  int32_t type;
  int32_t loaded = 0;    // 1 once the items were resolved or the kind emptied
  int32_t dirty = 0;     // 1 when the kind file must be written
  DArray<RepItem> items;
};

class Repository {
 public:
  // The 25 storable kinds in registration order (not loaded, not dirty); closed; counter 0.
  Repository();
  ~Repository();   // clear
  Repository(const Repository&) = delete;
  Repository& operator=(const Repository&) = delete;

  // Reads "<folder>/<name>.rep" (the kinds named in it and not kept here are skipped). A
  // missing index falls back to "base" (the settings' name becomes "base"); a missing "base"
  // leaves the repository closed. 1 when an index was read; 0 when none could be, or when it
  // is malformed (with a diagnostic; the names read before the fault are kept).
  int load(const char* folder, const char* name);
  // Writes the index, creates the repository folder when missing (through the file system)
  // and writes every dirty kind. 1 done; 0 when the index or a kind file cannot be written
  // (dirty flags of unwritten kinds stay set).
  int save(const char* folder, const char* name);
  // Reads the kind's file into its holder and resolves the kind's items. 1 done; 0 while the
  // repository is not open, for a kind not kept here, or when the file is missing or
  // malformed (the holder then as it was for a missing file).
  int loadKind(int type);
  // Writes the kind's file; the kind is then clean. 0 when it cannot be written.
  int saveKind(int type);
  // Items without object are looked up by name in the holder (an item without id takes the
  // object's); the kind then counts as loaded.
  void relinkKind(int type);
  // Stores a copy of obj (refused, nothing stored, when its kind is not storable or already
  // holds its name). Returns obj itself.
  Base* add(Base* obj);
  // Deletes the stored object and its item; the repository counts as changed and has no
  // current object or kind afterwards, whether or not the name was stored.
  void remove(int type, const char* name);
  void removeId(int type, int id);
  static bool isStorable(int type);
  bool has(int type, const char* name);
  // The stored object through its holder; never reads a kind file. Null when none.
  Base* find(int type, const char* name);
  Base* findId(int type, int id);
  RepKind* findKind(int type);
  // Every kind emptied, the managers, group list and template lists too; no current object.
  void clear();
  // Counter 0; new ids (from the repository's counter) for the stored logics, knowledge
  // objects and groups; every kind holding items becomes dirty.
  void reset();
  void deselectAll();
  void setCurrent(Base* obj);        // current object bound to its template; kind 0
  void setCurrentKind(int kind);     // no current object
  // runtimeRefresh (arg, 1.0) of the template of the current object (kinds 7, 18, 40, 46,
  // 105, 106, 29, 42, 80, 99); nothing otherwise.
  void setCurrentObject(int arg);

  // "<folder>/<name>.rep" and "<folder>/<name>/<type name>.db" of the open repository (the
  // stores' files are named the same way by their type).
  std::string indexPath() const { return folder + ".rep"; }
  std::string kindPath(int type) const;
  // The store types (17 scenarios, 14 entities).
  static bool isStore(int type);

  // Fields, in order.
  ViewerList viewers;        // the stored viewers (kind 65)
  int32_t idCounter = 0;     // the repository's own counter word (saved in the index)
  int32_t open = 0;          // an index was read or written: kind files may be read
  int32_t changed = 0;       // set by add and remove, cleared by save
  Base* current = nullptr;   // the stored object being edited
  int32_t currentKind = 0;
  DArray<RepKind> kinds;
  std::string folder;        // "<folder>/<name>" of the loaded or saved repository

 private:
  // The holder of a kind: the viewer list's for viewers, the installed services otherwise.
  RepositoryServices* holderOf(int type);
  std::unique_ptr<RepositoryServices> viewerHolder;
  // Items, holders and flags of every kind back to "nothing read" before another index.
  void forgetAll();
  // Reads (apply 1) or checks (apply 0) the store files of the repository folder base. 1 when
  // every file is missing or whole; 0 with a diagnostic naming file and line.
  int readStores(const std::string& base, int apply);
  // Writes the store files the chain keeps into folder. 0 when one cannot be written.
  int writeStores();
  // Binds the repository's counter (memory only) for the duration of fn.
  template <class Fn> void withOwnCounter(Fn fn);
};
