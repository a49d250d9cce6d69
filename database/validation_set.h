// The validation table of a database. A validation library is an outside library that watches
// chosen objects (model attachments of entities whose component or data model has a given
// name, or plan points of a given name), draws them in every map frame and is told of their
// changes. The installation lists the available libraries in "validation.lst" and
// "validation_user.lst" of the settings' validation folder; the database stores in its ".vld"
// file which of them it uses. Libraries are loaded only from the validation folder, by plain
// file name ("X.dll" is "libX.so" here, platform/dynlib.h). Each library exports
//   extern "C" int draw(OpenGlLib* context, void* owner, void* data, int mode);
//   extern "C" int notify(int code, void* owner, void* data, int extra);
// under the names its list line gives. Single-threaded.
//
// List files: "%d\n" version, then one entry a line (lines beginning "//" and empty lines
// skipped; at most 511 characters): tab-separated kind ("Plan" 93, "Function" 134, anything
// else 38; version 1 lists have no kind column), name (a final "*" makes it a prefix), draw
// call, notify call, library file name, runtime flag (missing: 0). Lines of fewer than five
// columns are skipped.
// ".vld": "610", the number of active entries, per entry "%d\t%d\n" kind and runtime flag and
// four token lines (name, draw call, notify call, library). Only the kind and name are used on
// loading: the catalogue entry they name is activated with the catalogue's own values.
#pragma once

#include <cstdio>

#include "core/array.h"
#include "database/db_parts.h"
#include "database/plan_validation.h"

class Base;
class Database;
class EntRep;
class OpenGlLib;
class PlanPoint;

typedef int (*ValidationDraw)(OpenGlLib* context, void* owner, void* data, int mode);
typedef int (*ValidationNotify)(int code, void* owner, void* data, int extra);

// Entry status values.
enum { VLS_OK = 0, VLS_NOT_FOUND = 1, VLS_NOT_LOADED = 2, VLS_NO_ENTRY = 3 };

// One watched object of an entry.
struct ValidationItem {
  void* owner = nullptr;        // the entity that holds the watched object
  void* data = nullptr;         // the attachment's interface set, or the point's parameters
  Base* attachment = nullptr;   // the model attachment, or null
  PlanPoint* plan = nullptr;    // the plan point, or null
};

// One catalogue entry.
class ValidationLib {
 public:
  ValidationLib() = default;
  ~ValidationLib();
  ValidationLib(const ValidationLib&) = delete;
  ValidationLib& operator=(const ValidationLib&) = delete;

  // Loads the library of that file name from the validation folder and looks up both entry
  // points (notify first). 1 only when both were found; else 0 with status and one log line.
  // A name that is not a plain name (isPlainName, core/paths.h) is refused (status 1):
  // libraries come from the validation folder only.
  int bind(const char* dllName);
  void unload();      // queue emptied, library freed, entry points cleared
  void release();     // unload, and the library name cleared and the queue's table freed
  // The entry's name matches: with a final "*" a prefix (blanks before the name allowed), else
  // equality; case-sensitive.
  bool matches(const char* objectName) const;
  // Queues the object for its owner (null: the point's entity). 0 refused: the run is live and
  // the runtime flag is 0, or the object is already queued for that owner.
  int queueAttachment(Base* attachment, void* owner, void* data);
  int queuePlan(PlanPoint* point, void* owner);
  // Every item of the object leaves the queue; the number removed.
  int dequeueAttachment(Base* attachment);
  int dequeuePlan(PlanPoint* point);
  // draw(context, owner, data, mode) for each queued item; 0 without a draw entry, else 1.
  int drawQueued(OpenGlLib* context, int mode);
  // notify(code, owner, data, extra); 0 without a notify entry.
  int notify(int code, void* owner, void* data, int extra);

  // Fields.
  int kind = 38;              // 38 model attachment, 93 plan point, 134 function
  int userList = 0;           // 0 from "validation.lst", 1 from "validation_user.lst"
  int runtime = 0;            // also takes objects while the run is live
  char name[80] = "";
  char drawCall[80] = "";
  char notifyCall[80] = "";
  char dllName[256] = "";
  ValidationDraw drawEntry = nullptr;
  ValidationNotify notifyEntry = nullptr;
  DArray<ValidationItem> queue{"ValidationLib::queue"};
  void* module = nullptr;
  int status = VLS_OK;

 private:
  int queueItem(Base* attachment, PlanPoint* point, void* owner, void* data);
  int dequeueItems(Base* attachment, PlanPoint* point);
};

class ValidationSet : public DbFilePart {
 public:
  explicit ValidationSet(Database* db = nullptr);
  ~ValidationSet() override;

  // --- DbFilePart: the ".vld" file ---------------------------------------------------------
  // The catalogue is read again from the list files, then the file's entries are activated.
  // 1 done (a file cut short activates what was read); 0 when the file does not open (the set
  // then holds the fresh catalogue and no active entry).
  int load(const char* path) override;
  int save(const char* path) override;
  void clear() override;          // every library unloaded, the catalogue emptied
  // A runtime message is accepted and changes nothing (the libraries are told of changes
  // through checkModel and checkPlan); 1.
  int onRuntimeMsg(MonRecord* msg, int typed) {
    (void)msg, (void)typed;
    return 1;
  }

  int reloadLists();
  void unloadAll();               // every entry leaves the active list and is released
  ValidationLib* findEntry(int kind, const char* objectName);
  int activate(ValidationLib* entry);
  int deactivate(ValidationLib* entry);
  int isActive(ValidationLib* entry);
  // The entries of the built-in component kinds held by the database's models.
  void addBuiltins();
  // Model attachments: walked through the attached component's or data model's parent
  // chain, base first; the number of levels that queued (or notified) it.
  int registerAttachment(Base* attachment, void* owner);
  int unregisterAttachment(Base* attachment);
  int registerPlan(PlanPoint* point, void* owner);
  int unregisterPlan(PlanPoint* point);
  int checkModel(int code, Base* attachment, int extra, void* owner = nullptr);
  int checkPlan(int code, PlanPoint* point, int extra);
  int drawAll(OpenGlLib* context, int mode);
  void clearQueues();
  int errorSum();

  Array<ValidationLib> active{"ValidationSet::active"};     // not owned
  DArray<ValidationLib> catalogue{"ValidationSet::catalogue"};
  int listVersion = -1;
  char path[256] = "";
  Database* database = nullptr;

 private:
  void readList(const char* file, int userList);
  // The first active entry of that kind whose name matches, or null.
  ValidationLib* firstActive(int kind, const char* objectName);
  // The attached object and its parents, base first (empty for other attachments).
  int levelsOf(Base* attachment, Base** levels, int max);
};

// The validation table of the database (null when it has none).
ValidationSet* validationSetOf(Database* db);
// The validation table of the entity's database, else the current database's, else null.
ValidationSet* validationSetFor(EntRep* entity);
// Every validation table of the process lets the object go (used where the owner may already
// be going).
void unregisterEverywhere(PlanPoint* point);
void unregisterEverywhere(Base* attachment);
// The maker the database uses for its validation member.
DbFilePart* makeValidationSet(Database* db);
// What entities ask of the validation table for their plan points (plan_validation.h): it
// goes to the validation table of the point's entity's database.
PlanValidation* validationPlanSeam();
