/*
 * Keeps the models of a database in an owning list and answers lookups, counts and checks by
 * asking each model in list order. The model settings for MATLAB and the tables of known component
 * and data-model classes are held beside that list. save and load move models and settings to and
 * from either one stream or one file per model. load leaves sorting, linking, class tables and the
 * derived MATLAB values to relinkAll. Adding and relinking sort the list by name, so an index from
 * before such a call may point at another model.
 */
#include "models/model_list.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_options.h"
#include "database/file_commit.h"
#include "database/preferences.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "models/component.h"
#include "models/member_rules.h"
#include "models/data_model.h"
#include "models/model.h"

// Shared by all lists: the latest updateReleaseYear call decides it, and 0 means the MATLAB path
// names no release.
int16_t matlabReleaseYear = 0;

namespace {

// A link, not an owner; the destructor of the list it points to resets it.
ModelList* g_current = nullptr;

bool isEmpty(const char* s) { return s == nullptr || s[0] == '\0'; }

// Replaces a heap string. The copy is made before the old text is freed, so text may point into
// the field itself. The field must hold null or a heap string on entry; null text is stored as "".
void setHeap(char** field, const char* text) {
  char* copy = strAlloc(text ? text : "");
  std::free(*field);
  *field = copy;
}

// Cuts the text to size - 1 characters. strncpy writes no terminator when the text fills the
// space, so the last byte is set by hand; size must be at least 1.
void copyField(char* field, size_t size, const char* text) {
  std::strncpy(field, text ? text : "", size - 1);
  field[size - 1] = '\0';
}

// Orders by the depth that orderByDependencies has computed; an object that is not a DModRep
// counts as depth 0 and so sorts to the front.
int compareDepth(Base* a, Base* b) {
  DModRep* da = dynamic_cast<DModRep*>(a);
  DModRep* db = dynamic_cast<DModRep*>(b);
  int x = da ? da->depth : 0, y = db ? db->depth : 0;
  return x < y ? -1 : (x > y ? 1 : 0);
}

int compareText(char* a, char* b) { return std::strcmp(a, b); }

}  // namespace

// An explicitly set list wins over the one of the database in use; null when there is neither.
ModelList* currentModelList() {
  if (g_current != nullptr) return g_current;
  // While a load builds a database, its attachments find their model members in it.
  Database* db = databaseInUse();
  return db != nullptr ? dynamic_cast<ModelList*>(db->models) : nullptr;
}

void setCurrentModelList(ModelList* list) { g_current = list; }

// =============================================================================================

ModelList::ModelList() {
  // The order matters: the reset gives the path a valid empty string, setMatlabPath then fills it
  // from the environment, and the release year is read out of that path.
  resetSettings();
  setMatlabPath();
  updateReleaseYear();
}

ModelList::~ModelList() {
  // Dropped before the models go, so that code run by their deletion no longer gets this list
  // through g_current.
  if (g_current == this) g_current = nullptr;
  deleteAll();
  std::free(matlabPath);
  std::free(mfileFolder);
  comp_list.clean(MDELETE);
  dmod_list.clean(MDELETE);
}

// Does not consult the environment for the MATLAB folder; setMatlabPath does that. The M-file
// folder is derived from the runtime folder: "/opt/rt" gives "/opt/rt/matlab/m-files", and an
// empty one gives "".
void ModelList::resetSettings() {
  copyField(libName, sizeof libName, "matlab");
  compilerPath[0] = '\0';
  setHeap(&matlabPath, "");
  const char* rt = preferences()->runtimeFolder;
  setHeap(&mfileFolder, isEmpty(rt) ? "" : (std::string(rt) + "/matlab/m-files").c_str());
  matlabBuild = 0;
  release[0] = '\0';
}

// The component and data-model class tables stay loaded; reloadTypeList is what empties them.
void ModelList::clear() {
  deleteAll();
  resetSettings();
}

Base* ModelList::find(const char* name, const char* baseClass) {
  (void)baseClass;
  return findModel(name);
}

// --- models ------------------------------------------------------------------------------------

ModelRep* ModelList::modelAt(int i) { return dynamic_cast<ModelRep*>(models.get(i)); }

ModelRep* ModelList::findModel(const char* name) {
  return name != nullptr ? dynamic_cast<ModelRep*>(models.findByName(name)) : nullptr;
}

ModelRep* ModelList::findById(int id) {
  for (int i = 0; i < models.count(); i++)
    if (models.get(i) && models.get(i)->id == id) return modelAt(i);
  return nullptr;
}

// Places the new icon 100 beyond the largest y in the list, which is taken as at least 50. An
// empty list gives y = 150; models at 100 and 240 give 340. The list owns the returned model.
ModelRep* ModelList::createModel(const char* name) {
  ModelRep* m = new ModelRep(name);
  int lowest = 0;
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* other = modelAt(i)) lowest = other->y > lowest ? other->y : lowest;
  if (lowest < 50) lowest = 50;
  m->x = 100;
  m->y = 100 + lowest;
  addModel(m);
  return m;
}

// Takes ownership of the model. It may be called again for a model already held, which then gets
// its name checked and the list sorted but is not appended twice.
void ModelList::addModel(ModelRep* m) {
  if (m == nullptr) return;
  if (m->id == -1) m->newId();
  std::string n = m->name ? m->name : "";
  bool mine = models.hasElem(m);
  Base* same = n.empty() ? nullptr : models.findByName(n.c_str());
  // Without edits a model keeps the name it was read with.
  if (memberRules()->edits() && (n.empty() || (same != nullptr && same != m))) {
    std::string candidate = makeUniqueName(n.empty() ? getTypeTag(TT_Model) : n.c_str(), nullptr);
    // If the generated name is also taken in this list, the id makes the name. For id 12 that is
    // "Modl_12", or the old name followed by "_12" when rename refuses the first.
    if (models.findByName(candidate.c_str()) != nullptr) {
      candidate = std::string("Modl_") + trimInt(m->id);
      if (!m->rename(candidate.c_str(), 1)) candidate = n + "_" + trimInt(m->id);
    }
    m->rename(candidate.c_str(), 0);
  }
  m->owner = this;
  if (!mine) models.addElem(m, UNIQ);
  models.sortByName();
}

void ModelList::removeModel(ModelRep* m) {
  if (m == nullptr || !models.hasElem(m)) return;
  m->unlink(m);
  // MKEEP takes the model out of the list without deleting it, since clear and delete still need
  // it.
  models.delItem(m, MKEEP, 0);
  m->clear();
  delete m;
}

// Accepts a model, or a member or label of one. Returns 0 when no model here holds the object; a
// removed model is deleted, so the caller's pointer is dead afterwards.
int ModelList::remove(Base* object) {
  if (object == nullptr) return 0;
  if (object->type == TT_Model) {
    ModelRep* m = dynamic_cast<ModelRep*>(object);
    if (m == nullptr || !models.hasElem(m)) return 0;
    removeModel(m);
    return 1;
  }
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m != nullptr && (m->contains(object) || m->labels.hasElem(object)))
      return m->removeMember(object);
  }
  return 0;
}

void ModelList::deleteAll() {
  // Each model leaves the list before it is cleared: the unlinking that its members cause
  // then reaches only the models still held.
  while (models.count() > 0) {
    ModelRep* m = dynamic_cast<ModelRep*>(models.get(models.count() - 1));
    models.delElem(models.count() - 1, MKEEP);
    // An entry that is no ModelRep has already left the list, so the loop still gets shorter on
    // each pass.
    if (m == nullptr) continue;
    m->clear();
    delete m;
  }
}

int ModelList::renameModel(const char* oldName, const char* newName) {
  // A new name that is already in use is refused, even when the model being renamed is the one
  // that bears it.
  if (newName == nullptr || findModel(newName) != nullptr) return 0;
  if (ModelRep* m = findModel(oldName)) m->rename(newName, 0);
  return 1;
}

// Shifts the icon positions of the selected models, not the members inside them, and returns how
// many models moved.
int ModelList::moveSelected(int dx, int dy) {
  int n = 0;
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr || m->selCount <= 0) continue;
    m->x += dx;
    m->y += dy;
    n++;
  }
  return n;
}

int ModelList::deselect(int px, int py, int mode) {
  (void)px;
  (void)py;
  // Mode 1118 leaves the selection as it is. Otherwise only select(0) is called on the models,
  // whereas unselectAll calls unselect on them as well.
  if (mode != 1118)
    for (int i = 0; i < modelCount(); i++)
      if (ModelRep* m = modelAt(i)) m->select(0);
  return 0;
}

void ModelList::notifyAll(int a, int b) {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->runtimeRefresh(a, (float)b);
}

void ModelList::resetMarks() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->resetMarks();
}

// --- questions across the models ------------------------------------------------------------------

Base* ModelList::findObject(int kind, const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr) continue;
    // The model's own name is compared for TT_Model only, not for ALL; findObjectById accepts both
    // for a model's id.
    if (kind == TT_Model && m->equalName(name)) return m;
    if (Base* hit = m->findByTypeName(kind, name)) return hit;
  }
  return nullptr;
}

Base* ModelList::findObjectById(int kind, int id) {
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr) continue;
    if ((kind == TT_Model || kind == ALL) && m->id == id) return m;
    if (Base* hit = m->findByTypeId(kind, id)) return hit;
  }
  return nullptr;
}

// The result points into the class tables and dies when reloadTypeList empties them. With ALL, a
// class listed in both tables is found as a component.
ModelTypeRecord* ModelList::findType(int kind, const char* className) {
  if (className == nullptr) return nullptr;
  auto search = [className](DArray<ModelTypeRecord>& list) -> ModelTypeRecord* {
    for (int i = 0; i < list.count(); i++)
      if (std::strcmp(list.get(i)->className, className) == 0) return list.get(i);
    return nullptr;
  };
  if (kind == TT_Component) return search(comp_list);
  if (kind == TT_DataModel) return search(dmod_list);
  if (kind == ALL) {
    ModelTypeRecord* r = search(comp_list);
    return r != nullptr ? r : search(dmod_list);
  }
  return nullptr;
}

int ModelList::hasMembers(int kind) {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i))
      if (m->count(kind) > 0) return 1;
  return 0;
}

int ModelList::countUsed(int kind) {
  int n = 0;
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) n += m->countEnabled(kind);
  return n;
}

// Takes the first one held, without asking whether it is enabled; countUsed counts the enabled
// ones.
Base* ModelList::firstSimulink() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i))
      if (m->simulinks.count() > 0) return m->simulinks.members.get(0);
  return nullptr;
}

// The caller deletes the returned list. A kind for which listOf has no list, ALL included, yields
// an empty list rather than null.
GfxObjList* ModelList::getAll(int kind) {
  GfxObjList* list = new GfxObjList("ModelList::getAll");
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    MemberList* members = m ? m->listOf(kind) : nullptr;
    // Copied: the members stay in their model's list.
    for (int k = 0; members != nullptr && k < members->members.count(); k++)
      list->addElem(members->members.get(k));
  }
  return list;
}

// Code '#' collects library names, any other code header names. The caller gets a new sorted list
// without duplicates and deletes it.
Array<char>* ModelList::getAllUnits(int code) {
  Array<char> names;
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr) continue;
    if (code == '#')
      m->collectLibraries(ALL, &names);
    else
      m->collectHeaders(ALL, &names);
  }
  Array<char>* units = new Array<char>("ModelList::getAllUnits");
  units->mode = MFREE;
  // The collected texts belong to the members, so the result gets its own copies, which its MFREE
  // mode releases.
  for (int i = 0; i < names.count(); i++) units->addElem(strAlloc(names.get(i)));
  names.clear();
  units->bubbleSort(compareText);
  // Sorting has put equal names side by side. Walking from the end keeps the lower indexes valid
  // while deleting: a, a, b becomes a, b.
  for (int i = units->count() - 1; i > 0; i--)
    if (std::strcmp(units->get(i), units->get(i - 1)) == 0) units->delElem(i, MFREE);
  return units;
}

// Gives each unit a depth one above its deepest dependency, repeating until nothing changes, then
// sorts by depth. For C using B and B inheriting A, in the order C, B, A: pass one sets C = 1, B =
// 1; pass two C = 2; pass three changes nothing; the result is A, B, C. Returns 0 on a cycle, with
// the units still sorted as far as the depths go.
int ModelList::orderByDependencies(Array<Base>* units) {
  if (units == nullptr) return 1;
  int n = units->count();
  for (int i = 0; i < n; i++)
    if (DModRep* d = dynamic_cast<DModRep*>(units->get(i))) d->depth = 0;
  // Lifts d above one named dependency and tells whether its depth changed. Unknown names and a
  // unit that names itself are ignored, so neither counts as a cycle.
  auto raise = [this](DModRep* d, const char* dependency) {
    if (isEmpty(dependency)) return false;
    DModRep* dep = dynamic_cast<DModRep*>(findObject(ALL, dependency));
    if (dep == nullptr || dep == d || dep->depth + 1 <= d->depth) return false;
    d->depth = (int16_t)(dep->depth + 1);
    return true;
  };
  long limit = (long)n * n + 10;
  long passes = 0;
  bool changed = true;
  while (changed && passes < limit) {
    changed = false;
    passes++;
    for (int i = 0; i < n; i++) {
      DModRep* d = dynamic_cast<DModRep*>(units->get(i));
      if (d == nullptr) continue;
      if (raise(d, d->inherit)) changed = true;
      for (int k = 0; k < d->uses.count(); k++)
        if (raise(d, d->uses.get(k))) changed = true;
      // Depths never need to exceed the unit count: beyond it the dependencies loop.
      if (d->depth > n) {
        // The break leaves only the inner loop, so changed is cleared to end the outer one, and
        // passes is set to the limit to report the cycle below. Two units using each other reach
        // depth 3 in the second pass, which exceeds n = 2.
        changed = false;
        passes = limit;
        break;
      }
    }
  }
  units->bubbleSort(compareDepth);
  if (changed || passes >= limit) {
    kernelReport("the model classes depend on each other in a cycle; generation order is "
                 "incomplete\n");
    return 0;
  }
  return 1;
}

int ModelList::collectUsers(Base* object, Array<Base>* list) {
  if (list == nullptr) return 0;
  // Starts from an empty list, so the returned count covers this call alone; collectEnabledAll
  // does no such clearing.
  list->clear();
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->collectUsers(object, list);
  return list->count();
}

void ModelList::collectEnabledAll(Array<Base>* list) {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->collectEnabled(list);
}

int ModelList::usesLibrary(const char* name) {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i))
      if (m->usesLibrary(name)) return 1;
  return 0;
}

void ModelList::syncClassesAll() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->syncClassesAll();
}

const char* ModelList::checkModels() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i))
      if (const char* text = m->check()) return text;
  return nullptr;
}

// Returns the first problem as a temporary text, or null when there is none. The models' own
// checks come first, then the limit of one enabled Simulink member.
const char* ModelList::check() {
  if (const char* text = checkModels()) return text;
  if (countUsed(TT_Simulink) > 1)
    return strDupTemp("Only one Simulink Model can be active!\nCannot continue.");
  // Looks at the environment variable itself, not at matlabPath, so a folder set by
  // setMatlabFolder does not satisfy this test.
  if (countUsed(TT_Matlab) + countUsed(TT_Simulink) > 0 && isEmpty(std::getenv("MATLAB")))
    return strDupTemp("Define MATLAB environment variable!");
  return nullptr;
}

// --- DbPart bookkeeping -------------------------------------------------------------------------------

void ModelList::afterLoad() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->afterLoad();
}

void ModelList::renewIds() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->newId();
}

// A model counts as one object on top of its members: one model whose count(ALL) is 4 gives 5.
int ModelList::countObjects() {
  int n = 0;
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) n += 1 + m->count(ALL);
  return n;
}

Base* ModelList::findSelected(int type) {
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr) continue;
    if (m->selCount > 0 && (type == ALL || type == TT_Model)) return m;
    if (Base* s = m->getSelectedOf(type)) return s;
  }
  return nullptr;
}

// Adds to what out already holds; UNIQ keeps an object from entering twice. Only the temporary
// member list is deleted here, as its elements live on in their models.
void ModelList::addSelected(GfxObjList* out) {
  if (out == nullptr) return;
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr) continue;
    if (m->selCount > 0) out->addElem(m, UNIQ);
    GfxObjList* members = m->getAllSelectedMembers();
    for (int k = 0; k < members->count(); k++) out->addElem(members->get(k), UNIQ);
    delete members;
  }
}

int ModelList::countSelected() {
  GfxObjList all;
  addSelected(&all);
  return all.count();
}

void ModelList::unselectAll() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) {
      m->select(0);
      m->unselect();
    }
}

void ModelList::unlinkObject(Base* object) {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->unlink(object);
}

// --- reading and writing -----------------------------------------------------------------------------

int ModelList::save(FILE* f, const char* folder) {
  // With no folder the model records follow the count in this stream. With a folder the stream
  // gets only the names, and each record goes to "<name>.mdl" behind a line with the type and file
  // version.
  if (f == nullptr) return 0;
  int ok = 1;
  fprintf(f, "%d\n", modelCount());
  for (int i = 0; i < modelCount(); i++) {
    ModelRep* m = modelAt(i);
    if (m == nullptr) continue;
    if (folder == nullptr) {
      ok &= m->write(f);
      continue;
    }
    // Written before the model's file is attempted, so a model whose file fails stays listed. Such
    // a failure makes the result 0 but does not stop the other models.
    fileWriteString(f, m->name);
    std::string path = std::string(folder) + "/" + m->name + ".mdl";
    int written = isPlainName(m->name) &&
                  commitFile(path.c_str(), "model", [m](FILE* out) {
                    fprintf(out, "%d\t%d\n", TT_Model, DB_FILE_VERSION);
                    return m->write(out);
                  });
    if (!written) {
      ok = 0;
      // An engine skips the file without a message.
      if (database != nullptr && !kernelIsEngine())
        database->addMessage(("Model <" + std::string(m->name) + "> is read-only!").c_str());
    }
  }
  // load reads these settings in this same order, so a new one needs the same place there and a
  // version test.
  fileWriteString(f, libName);
  fileWriteString(f, mfileFolder);
  fileWriteString(f, matlabPath);
  fileWriteString(f, compilerPath);
  fprintf(f, "%d\n", matlabBuild ? 1 : 0);
  fileWriteString(f, release);
  // The fprintf results are not tested one by one; ferror catches a failed write here.
  return ok && !ferror(f) ? 1 : 0;
}

// Returns a model that the caller owns, or null after a report. *refuse is only ever set to 1
// here, so the caller must start it at 0.
ModelRep* ModelList::loadModelFile(const char* folder, const char* name, int* refuse) {
  if (!isPlainName(name)) {
    kernelReport("model <%s>: the name cannot name a file of the database folder; model not "
                 "loaded\n", name);
    return nullptr;
  }
  std::string path = std::string(folder) + "/" + name + ".mdl";
  FILE* f = fileOpen(path.c_str(), "r");
  if (f == nullptr) {
    kernelReport("cannot open model file %s; model not loaded\n", path.c_str());
    return nullptr;
  }
  int fileType = 0, version = 0;
  // The flag is static and may be left from an earlier read, so it is cleared to speak for this
  // file alone.
  ModelRep::refusedForeign = 0;
  ModelRep* m = new ModelRep("");
  // The version comes from the model's own file, not from the database file, so the two may
  // differ.
  int ok = fscanf(f, "%d %d", &fileType, &version) == 2 && m->read(f, version);
  // A model refused for members this build cannot read stops the whole load, so that a
  // later save does not drop it from the list.
  if (!ok && refuse != nullptr && ModelRep::refusedForeign) *refuse = 1;
  fclose(f);
  if (!ok) {
    kernelReport("model file %s is cut short or malformed; model not loaded\n", path.c_str());
    delete m;
    return nullptr;
  }
  return m;
}

// Reads everything into local variables first and replaces the held models and settings only at
// the end. A return of 0 therefore leaves the list as it was.
int ModelList::load(FILE* f, int v, const char* folder) {
  if (f == nullptr) return 0;
  RecordIn in(f, "models");
  int n = 0;
  if (!in.num(&n, "model count")) return 0;
  std::vector<ModelRep*> read;
  // Until they enter the list, the models read so far belong to this vector, so the failure exits
  // must delete them.
  auto drop = [&read]() {
    for (ModelRep* m : read) delete m;
  };
  for (int i = 0; i < n; i++) {
    if (folder != nullptr) {
      std::string name;
      if (!in.token(&name, "model name")) {
        drop();
        return 0;
      }
      int refuse = 0;
      ModelRep* m = loadModelFile(folder, name.c_str(), &refuse);
      if (refuse) {
        delete m;
        drop();
        return 0;
      }
      // A model file that cannot be loaded is left out and the rest still load; only a refusal
      // stops the load.
      if (m == nullptr) continue;
      read.push_back(m);
    } else {
      ModelRep* m = new ModelRep("");
      // A starting position for records too old to carry one: the first three models get y = 100,
      // 150 and 200. A record with a position replaces it.
      m->y = 100 + 50 * i;
      if (!m->read(f, v)) {
        delete m;
        drop();
        return in.fail("model record");
      }
      read.push_back(m);
    }
  }
  std::string lib, mfiles, matlab, compiler, rel;
  int16_t build = 0;
  // The version tests must match those used below when the values are stored. Version 200, for
  // example, has library name, M-file folder and build state, but no MATLAB folder, compiler path
  // or release.
  if (v > 180) {
    in.token(&lib, "library name", sizeof libName);
    in.token(&mfiles, "M-file folder");
  }
  if (v > 307) {
    in.token(&matlab, "MATLAB folder");
    in.token(&compiler, "compiler path", sizeof compilerPath);
  }
  if (v > 183) in.num(&build, "build state");
  if (v > 520) in.token(&rel, "release", sizeof release);
  if (!in.ok()) {
    drop();
    return 0;
  }
  deleteAll();
  // Added directly instead of through addModel, so names and ids stay as read; relinkAll does the
  // sorting.
  for (ModelRep* m : read) {
    m->owner = this;
    models.addElem(m, UNIQ);
  }
  // Supplies the defaults for settings that the version read does not carry.
  resetSettings();
  if (v > 180) {
    copyField(libName, sizeof libName, lib.c_str());
    setHeap(&mfileFolder, mfiles.c_str());
  }
  if (v > 307) {
    setHeap(&matlabPath, matlab.c_str());
    copyField(compilerPath, sizeof compilerPath, compiler.c_str());
  }
  if (v > 183) matlabBuild = build;
  if (v > 520) copyField(release, sizeof release, rel.c_str());
  return 1;
}

// Appends a record for each line with exactly four tab-separated columns and skips other lines
// silently. Returns 1 once the file has been opened, even if no line fitted.
int ModelList::readTypeList(const char* path, Array<ModelTypeRecord>* list) {
  FILE* f = isEmpty(path) ? nullptr : fileOpen(path, "r");
  if (f == nullptr) return 0;
  std::string line;
  while (dbReadLine(f, line)) {
    size_t b = line.find_first_not_of(" \t");
    // A "//" comment may be indented, but '+' excludes a line only when it is the very first
    // character.
    if (b == std::string::npos || line.compare(b, 2, "//") == 0 || line[0] == '+') continue;
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos <= line.size()) {
      size_t tab = line.find('\t', pos);
      std::string field = line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos);
      // Empty pieces are dropped, so several tabs in a row act as one separator: "a", two tabs,
      // "b" gives two fields. A piece made of spaces still counts and is trimmed to "" below.
      if (!field.empty()) fields.push_back(field);
      if (tab == std::string::npos) break;
      pos = tab + 1;
    }
    if (fields.size() != 4) continue;
    for (std::string& field : fields) {
      size_t s = field.find_first_not_of(" \t");
      field = s == std::string::npos ? std::string() : field.substr(s);
    }
    while (!fields[3].empty() && (fields[3].back() == '\r' || fields[3].back() == '\n'))
      fields[3].pop_back();
    ModelTypeRecord* r = new ModelTypeRecord;
    copyField(r->firstColumn, sizeof r->firstColumn, fields[0].c_str());
    copyField(r->className, sizeof r->className, fields[1].c_str());
    copyField(r->header, sizeof r->header, fields[2].c_str());
    copyField(r->library, sizeof r->library, fields[3].c_str());
    // The list takes the record over; one that it does not accept has no owner and is deleted
    // here.
    if (!list->addElem(r)) delete r;
  }
  fclose(f);
  return 1;
}

void ModelList::reloadTypeList(int kind) {
  if (kind != TT_Component && kind != TT_DataModel) return;
  DArray<ModelTypeRecord>& list = kind == TT_Component ? comp_list : dmod_list;
  // Emptied before the options are looked up, so without options the table ends up empty rather
  // than stale.
  list.clean(MDELETE);
  DbOptions* options = database != nullptr ? &database->options : currentOptions();
  if (options == nullptr) return;
  Array<char>& files = kind == TT_Component ? options->list_cmp : options->list_dml;
  const char* folder = preferences()->modelFolder;
  for (int i = 0; i < files.count(); i++) {
    const char* file = files.get(i);
    if (isEmpty(file)) continue;
    // Without a model folder the listed file name is used as it stands. A file that cannot be
    // opened adds nothing, and the next one is still read.
    std::string path = isEmpty(folder) ? std::string(file) : std::string(folder) + "/" + file;
    readTypeList(path.c_str(), &list);
  }
}

void ModelList::relinkModels() {
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) m->resolveInherits(this);
}

void ModelList::relinkAll() {
  reloadTypeList(TT_DataModel);
  reloadTypeList(TT_Component);
  for (int i = 0; i < modelCount(); i++)
    if (ModelRep* m = modelAt(i)) {
      // Set before relink so that manager() returns this list while the model relinks.
      m->owner = this;
      m->relink();
    }
  // Sorted after the loop, because sorting inside it would shift the indexes it walks by.
  models.sortByName();
  syncClassesAll();
  // The path must be settled before the release year is taken from it.
  setMatlabPath();
  updateReleaseYear();
}

// --- MATLAB settings ----------------------------------------------------------------------------------

void ModelList::setMatlabFolder(const char* path) { setHeap(&matlabPath, path); }
void ModelList::setMfileFolder(const char* path) { setHeap(&mfileFolder, path); }

// Keeps a folder that exists, together with its compiler path; otherwise falls back to the MATLAB
// environment variable.
void ModelList::setMatlabPath() {
  if (!isEmpty(matlabPath) && dirExists(matlabPath)) return;
  const char* env = std::getenv("MATLAB");
  setHeap(&matlabPath, env ? env : "");
  if (!isEmpty(matlabPath) && dirExists(matlabPath)) {
    // A 32-bit host or an "(x86)" folder selects the win32 compiler. On a 64-bit host,
    // "C:/MATLAB/R2016b" gives "C:/MATLAB/R2016b/bin/win64/mcc.exe".
    bool x86 = std::strstr(matlabPath, "(x86)") != nullptr ||
               strFind("(x86)", matlabPath, 0) != nullptr;
    const char* tail = !preferences()->host64 || x86 ? "/bin/win32/mcc.exe" : "/bin/win64/mcc.exe";
    copyField(compilerPath, sizeof compilerPath, (std::string(matlabPath) + tail).c_str());
  } else {
    // The folder text from the environment is kept even if no such folder exists; only the
    // compiler path is emptied.
    compilerPath[0] = '\0';
  }
}

// Takes the four characters after the 'R' of the first "R20" in the path: "/opt/R2016b" gives
// "2016" and so 2016. A path without "R20" leaves 0.
void ModelList::updateReleaseYear() {
  matlabReleaseYear = 0;
  const char* at = matlabPath ? std::strstr(matlabPath, "R20") : nullptr;
  if (at == nullptr) return;
  char digits[5] = {0};
  // Copies at most four characters into a zeroed array of five, so the text is always terminated.
  std::strncpy(digits, at + 1, 4);
  matlabReleaseYear = (int16_t)std::atoi(digits);
}
