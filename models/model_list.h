// ModelList: the model manager of a database. Holds the models (sorted by name, owned), names
// them uniquely, reads and writes them as one list record of the main file (inline, or one
// "<name>.mdl" file a model in the database folder), answers the questions that span every
// model (members by name, counts, headers and libraries, generation order), keeps the MATLAB
// settings and the two lists of predefined classes read from the type-list files that the
// options name (list_cmp for components, list_dml for data models) in the model folder.
// List record: "%d\n" count; per model its record inline, or its name as a token line (the
// model in its own file, header "38\t610"); then libName, mfileFolder (version > 180),
// matlabPath, compilerPath (> 307) token lines, "%d\n" build state 0/1 (> 183), release
// (> 520). The settings are kept as read.
// The database's manager is the process's current manager (currentModelList) unless another
// is set; members find their manager through their model. Single-threaded.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "database/db_parts.h"
#include "dbobj/obj_list.h"

class DModRep;
class ModelRep;

// One class of a type list: "first<TAB>class<TAB>header<TAB>library".
struct ModelTypeRecord {
  char firstColumn[50] = "";
  char className[50] = "";
  char header[150] = "";
  char library[50] = "";
};

// Year of the MATLAB release found in the current manager's MATLAB folder (0 when none).
extern int16_t matlabReleaseYear;

class ModelList : public DbPart, public BaseList {
 public:
  ModelList();
  ~ModelList() override;

  // --- BaseList --------------------------------------------------------------------------------
  Base* find(const char* name, const char* baseClass) override;   // the model of that name
  GfxObjList* getList() override { return &models; }

  // --- DbPart (the record in the main file) --------------------------------------------------
  void clear() override;               // deleteAll; settings back to their defaults
  int write(FILE* f, const char* folder) override { return save(f, folder); }
  int read(FILE* f, int version, const char* folder) override { return load(f, version, folder); }
  void relink() override { relinkAll(); }
  void afterLoad() override;
  void renewIds() override;
  int countObjects() override;
  Base* findObjectNamed(const char* name) override {
    GfxObjList* l = getList();
    return l ? l->findByName(name) : nullptr;
  }
  Base* findObject(int type, int id) override { return findObjectById(type, id); }
  Base* findSelected(int type) override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  void unselectAll() override;
  void unlinkObject(Base* object) override;
  int removeObject(Base* object) override { return remove(object); }
  const char* check() override;

  // --- models --------------------------------------------------------------------------------
  ModelRep* createModel(const char* name);
  void addModel(ModelRep* model);
  void removeModel(ModelRep* model);
  int remove(Base* object);
  void deleteAll();
  ModelRep* findModel(const char* name);
  ModelRep* findById(int id);
  ModelRep* modelAt(int i);
  int modelCount() { return models.count(); }
  int renameModel(const char* oldName, const char* newName);
  int moveSelected(int dx, int dy);
  int deselect(int x, int y, int mode);
  void notifyAll(int a, int b);
  void resetMarks();

  // --- questions across the models -------------------------------------------------------------
  Base* findObject(int kind, const char* name);
  Base* findObjectById(int kind, int id);
  ModelTypeRecord* findType(int kind, const char* className);
  int hasMembers(int kind);
  int countUsed(int kind);
  Base* firstSimulink();
  GfxObjList* getAll(int kind);                 // a new list (caller deletes)
  // Header ('$') or library ('#') names of the bound, on components and data models: a new
  // list of heap texts (mode MFREE, caller deletes), byte-sorted, each once.
  Array<char>* getAllUnits(int code);
  // Sorts the units so that each comes after the classes it inherits or uses. 1 done; 0 when
  // the dependencies hold a cycle (reported; the order is then by the depth reached).
  int orderByDependencies(Array<Base>* units);
  int collectUsers(Base* object, Array<Base>* list);
  void collectEnabledAll(Array<Base>* list);
  int usesLibrary(const char* name);
  void syncClassesAll();
  const char* checkModels();

  // --- reading and writing -------------------------------------------------------------------
  int load(FILE* f, int version, const char* folder);
  int save(FILE* f, const char* folder);
  void relinkAll();
  void relinkModels();                 // every model resolves its members' parents here
  // 40: the data-model classes again from list_dml; 18: the components' from list_cmp.
  void reloadTypeList(int kind);
  // One type-list file appended to list (lines as described in the .cpp). 0 when it does not
  // open.
  static int readTypeList(const char* path, Array<ModelTypeRecord>* list);

  // --- MATLAB settings -----------------------------------------------------------------------
  void setMatlabPath();
  void updateReleaseYear();
  void setMatlabFolder(const char* path);      // matlabPath (heap copy; null empties)
  void setMfileFolder(const char* path);

  // Fields, in order.
  char libName[80] = "matlab";
  char compilerPath[256] = "";
  char* matlabPath = nullptr;          // heap
  char* mfileFolder = nullptr;         // heap
  int16_t matlabBuild = 0;
  char release[80] = "";
  GfxObjList models{"ModelList::models"};                 // owned
  DArray<ModelTypeRecord> comp_list{"ModelList::comp_list"};
  DArray<ModelTypeRecord> dmod_list{"ModelList::dmod_list"};

 private:
  // A model read from its own file in the folder; null when the file is missing, cut short or
  // holds what this build cannot read (*refuse set for the latter).
  ModelRep* loadModelFile(const char* folder, const char* name, int* refuse);
  void resetSettings();
};

// The process's current model manager: the one set with setCurrentModelList, else that of the
// database in use (databaseInUse: the one a load builds, else the current one). Null when
// there is none.
ModelList* currentModelList();
void setCurrentModelList(ModelList* list);

// Registers the model manager as the database's models member and installs what the object
// framework asks of the models (ModelServices, the model questions of InterfaceServices).
// Call once at start, before the first Database is built. Idempotent.
void installModels();
// Installs what coded objects ask of the models and graphs (the current model manager's
// models, a graph's member lists); installModels and installGraphs call it.
void installModelAnswers();
