#include "database/validation_set.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_faults.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/file_commit.h"
#include "database/object_seams.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_services.h"
#include "dbobj/obj_list.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "platform/dynlib.h"
#include "platform/fs.h"

namespace {

// Deepest parent chain walked for one attachment.
constexpr int kMaxLevels = 32;

// The built-in component kinds and the catalogue entries they bring along.
const char* const kBuiltins[][2] = {
    {"Visual", "Visual"},           {"Radar", "Radar"},           {"MotionGoto", "Motion"},
    {"MotionFollow", "Motion"},     {"MotionSlide", "Motion"},    {"BallisticMissile", "BallisticMissile"},
};

void putField(char* field, size_t width, const std::string& text) {
  textCopy(field, text.c_str(), width);
}

// The tab-separated columns of a list line: a run of tabs is one separator, leading blanks of
// a column are dropped.
std::vector<std::string> columnsOf(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == '\t') at++;
    if (at >= line.size()) break;
    size_t end = line.find('\t', at);
    std::string col = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t b = 0;
    while (b < col.size() && col[b] == ' ') b++;
    out.push_back(col.substr(b));
    if (end == std::string::npos) break;
    at = end;
  }
  return out;
}

// The next line cut to 511 characters (CR dropped); 0 at the end of the file.
int readListLine(FILE* f, std::string& line) {
  line.clear();
  int c = fgetc(f);
  if (c == EOF) return 0;
  while (c != EOF && c != '\n') {
    if (line.size() < 511) line += (char)c;
    c = fgetc(f);
  }
  while (!line.empty() && line.back() == '\r') line.pop_back();
  return 1;
}

int kindOf(const std::string& text) {
  if (strEqualNoCase(text.c_str(), "Plan")) return TT_PlanPoint;
  if (strEqualNoCase(text.c_str(), "Function")) return 134;
  return TT_Model;
}

}  // namespace

// =============================================================================================
// ValidationLib

ValidationLib::~ValidationLib() { unload(); }

void ValidationLib::unload() {
  queue.clean(MDELETE);
  if (module != nullptr) dynlibClose(module);
  module = nullptr;
  drawEntry = nullptr;
  notifyEntry = nullptr;
}

void ValidationLib::release() {
  unload();
  dllName[0] = '\0';
  queue.release();
}

int ValidationLib::bind(const char* dll) {
  unload();
  status = VLS_OK;
  std::string file = dll != nullptr ? dll : "";
  if (file.empty()) return 0;
  // Libraries are plain file names of the validation folder.
  if (!isPlainName(file.c_str())) {
    status = VLS_NOT_FOUND;
    kernelLog("Validation library name refused (not a plain file name): %s\n", file.c_str());
    return 0;
  }
  putField(dllName, sizeof dllName, file);
  char libPath[512];
  const char* folder = preferences()->validationFolder;
  if (!dynlibFindFile(folder, dllName, libPath, sizeof libPath)) {
    status = VLS_NOT_FOUND;
    kernelLog("Cannot find Plugin: %s\n", libPath);
    return 0;
  }
  module = dynlibOpen(libPath);
  if (module == nullptr) {
    status = VLS_NOT_LOADED;
    kernelLog("Cannot load Validation: %s\n", libPath);
    unload();
    return 0;
  }
  notifyEntry = reinterpret_cast<ValidationNotify>(dynlibSymbol(module, notifyCall));
  if (notifyEntry == nullptr) {
    status = VLS_NO_ENTRY;
    kernelLog("Cannot find Call<%s> in Validation: %s\n", notifyCall, libPath);
  }
  drawEntry = reinterpret_cast<ValidationDraw>(dynlibSymbol(module, drawCall));
  if (drawEntry == nullptr) {
    status = VLS_NO_ENTRY;
    kernelLog("Cannot find Call<%s> in Validation: %s\n", drawCall, libPath);
  }
  return notifyEntry != nullptr && drawEntry != nullptr ? 1 : 0;
}

bool ValidationLib::matches(const char* objectName) const {
  if (objectName == nullptr) return false;
  size_t len = std::strlen(name);
  if (len > 0 && name[len - 1] == '*') {
    while (*objectName == ' ' || *objectName == '\t') objectName++;
    return std::strncmp(objectName, name, len - 1) == 0;
  }
  return std::strcmp(objectName, name) == 0;
}

int ValidationLib::queueItem(Base* attachment, PlanPoint* point, void* owner, void* data) {
  if (attachment == nullptr && point == nullptr) return 0;
  if (linkRunIsLive() && runtime == 0) return 0;
  for (int i = 0; i < queue.count(); i++) {
    ValidationItem* it = queue.get(i);
    if (it->attachment == attachment && it->plan == point && it->owner == owner) return 0;
  }
  ValidationItem* it = new ValidationItem;
  it->owner = owner;
  it->data = data;
  it->attachment = attachment;
  it->plan = point;
  queue.addElem(it);
  return 1;
}

int ValidationLib::dequeueItems(Base* attachment, PlanPoint* point) {
  int n = 0;
  for (int i = queue.count() - 1; i >= 0; i--) {
    ValidationItem* it = queue.get(i);
    if ((attachment != nullptr && it->attachment == attachment) ||
        (point != nullptr && it->plan == point)) {
      queue.delItem(it, MDELETE, 0);
      n++;
    }
  }
  return n;
}

int ValidationLib::queueAttachment(Base* attachment, void* owner, void* data) {
  return attachment != nullptr ? queueItem(attachment, nullptr, owner, data) : 0;
}

int ValidationLib::queuePlan(PlanPoint* point, void* owner) {
  if (point == nullptr) return 0;
  return queueItem(nullptr, point, owner != nullptr ? owner : point->entity, point->params);
}

int ValidationLib::dequeueAttachment(Base* attachment) { return dequeueItems(attachment, nullptr); }
int ValidationLib::dequeuePlan(PlanPoint* point) { return dequeueItems(nullptr, point); }

int ValidationLib::drawQueued(OpenGlLib* context, int mode) {
  if (drawEntry == nullptr) return 0;
  for (int i = 0; i < queue.count(); i++) {
    ValidationItem* it = queue.get(i);
    drawEntry(context, it->owner, it->data, mode);
  }
  return 1;
}

int ValidationLib::notify(int code, void* owner, void* data, int extra) {
  return notifyEntry != nullptr ? notifyEntry(code, owner, data, extra) : 0;
}

// =============================================================================================
// ValidationSet

namespace {
// Every validation table of the process, so that an object that goes leaves all of them
// without anything being asked of its (perhaps half-destroyed) owner.
std::vector<ValidationSet*>& allSets() {
  static std::vector<ValidationSet*> sets;
  return sets;
}
}  // namespace

ValidationSet::ValidationSet(Database* db) : database(db) { allSets().push_back(this); }

ValidationSet::~ValidationSet() {
  unloadAll();
  catalogue.clean(MDELETE);
  std::vector<ValidationSet*>& sets = allSets();
  for (size_t i = 0; i < sets.size(); i++)
    if (sets[i] == this) {
      sets.erase(sets.begin() + (long)i);
      break;
    }
}

void unregisterEverywhere(PlanPoint* point) {
  for (ValidationSet* v : allSets()) v->unregisterPlan(point);
}

void unregisterEverywhere(Base* attachment) {
  for (ValidationSet* v : allSets()) v->unregisterAttachment(attachment);
}

void ValidationSet::readList(const char* file, int userList) {
  const char* folder = preferences()->validationFolder;
  if (folder == nullptr || folder[0] == '\0') return;
  std::string p = std::string(folder) + "/" + file;
  FILE* f = fileOpen(p.c_str(), "r");
  if (f == nullptr) return;
  std::string line;
  int version = -1;
  if (readListLine(f, line)) version = std::atoi(line.c_str());
  listVersion = version;
  while (readListLine(f, line)) {
    size_t b = 0;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) b++;
    if (b >= line.size() || line.compare(b, 2, "//") == 0) continue;
    if (version == 1) line = "Model\t" + line;
    std::vector<std::string> c = columnsOf(line);
    if (c.size() < 5) continue;
    ValidationLib* e = new ValidationLib;
    e->kind = kindOf(c[0]);
    e->userList = userList;
    putField(e->name, sizeof e->name, c[1]);
    putField(e->drawCall, sizeof e->drawCall, c[2]);
    putField(e->notifyCall, sizeof e->notifyCall, c[3]);
    putField(e->dllName, sizeof e->dllName, c[4]);
    e->runtime = c.size() > 5 ? std::atoi(c[5].c_str()) : 0;
    catalogue.addElem(e);
  }
  fclose(f);
}

int ValidationSet::reloadLists() {
  unloadAll();
  catalogue.clean(MDELETE);
  readList("validation.lst", 0);
  readList("validation_user.lst", 1);
  return 1;
}

void ValidationSet::clear() {
  unloadAll();
  catalogue.clean(MDELETE);
}

void ValidationSet::unloadAll() {
  for (int i = 0; i < active.count(); i++)
    if (ValidationLib* e = active.get(i)) e->release();
  active.clean(MKEEP);
}

ValidationLib* ValidationSet::findEntry(int kind, const char* objectName) {
  for (int i = 0; i < catalogue.count(); i++) {
    ValidationLib* e = catalogue.get(i);
    if (e->kind == kind && e->matches(objectName)) return e;
  }
  return nullptr;
}

int ValidationSet::isActive(ValidationLib* entry) {
  return entry != nullptr && active.hasElem(entry) ? 1 : 0;
}

int ValidationSet::activate(ValidationLib* entry) {
  if (entry == nullptr || isActive(entry)) return 1;
  if (!catalogue.hasElem(entry)) return 0;
  active.addElem(entry);
  std::string dll = entry->dllName;
  if (!entry->bind(dll.c_str())) {
    active.delItem(entry, MKEEP, 0);
    entry->unload();
    return 0;
  }
  return 1;
}

int ValidationSet::deactivate(ValidationLib* entry) {
  if (!isActive(entry)) return 0;
  active.delItem(entry, MKEEP, 0);
  entry->unload();
  return 1;
}

int ValidationSet::load(const char* newPath) {
  reloadLists();
  if (newPath != nullptr && newPath[0] != '\0') textCopy(path, newPath, sizeof path);
  if (path[0] == '\0') return 0;
  // A database without the file has no validations; one whose file is there but cannot be
  // read, or reads in part, is told which entries it loses and why.
  const std::string fault = fsReadFault(path);
  if (fault == kFsMissing) return 0;
  if (!fault.empty()) {
    kernelReport("validation file %s cannot be read: %s; its validations are dropped\n", path,
                 fault.c_str());
    return 0;
  }
  FILE* f = fileOpen(path, "r");
  if (f == nullptr) {
    kernelReport("validation file %s cannot be opened; its validations are dropped\n", path);
    return 0;
  }
  int v = 0, n = 0;
  if (fscanf(f, "%d", &v) != 1) {
    fclose(f);
    kernelReport("validation file %s has no version line; its validations are dropped\n", path);
    return 1;
  }
  listVersion = v;
  unloadAll();
  if (fscanf(f, "%d", &n) != 1 || n < 0) {
    kernelReport("validation file %s has no entry count after its version; its validations "
                 "are dropped\n", path);
    n = 0;
  }
  for (int i = 0; i < n; i++) {
    int kind = TT_Model, runtime = 0;
    if (v > 422) {
      if (textReadIntsTo(f, {&kind, &runtime}) != 2) break;
    } else if (v >= 176) {
      if (textReadIntsTo(f, {&kind}) != 1) break;
    }
    char fields[4][256];
    bool complete = true;
    for (auto& field : fields)
      if (!textReadToken(f, field, sizeof field)) complete = false;
    if (!complete) {
      kernelReport("validation file %s is cut short after %d of its %d entries; the others are "
                   "dropped\n", path, i, n);
      break;
    }
    // The catalogue's own values hold; the record only names the entry.
    ValidationLib* e = findEntry(kind, fields[0]);
    if (e == nullptr)
      kernelReport("validation file %s: entry %d (%s) is not in the validation catalogue; it is "
                   "dropped\n", path, i + 1, fields[0]);
    else
      activate(e);
  }
  fclose(f);
  return 1;
}

int ValidationSet::save(const char* newPath) {
  const char* target = newPath != nullptr && newPath[0] != '\0' ? newPath : path;
  if (target == nullptr || target[0] == '\0') return 0;
  return commitFile(target, "validation file", [this](FILE* f) {
    fprintf(f, "%d\n%d\n", 610, active.count());
    for (int i = 0; i < active.count(); i++) {
      ValidationLib* e = active.get(i);
      fprintf(f, "%d\t%d\n", e->kind, e->runtime);
      fileWriteString(f, e->name);
      fileWriteString(f, e->drawCall);
      fileWriteString(f, e->notifyCall);
      fileWriteString(f, e->dllName);
    }
    return ferror(f) ? 0 : 1;
  });
}

// A component of that name among the models of the database (of the current models without
// a database).
static Base* findComponent(Database* db, const char* componentName) {
  BaseList* models = db != nullptr ? dynamic_cast<BaseList*>(db->models) : nullptr;
  if (models == nullptr || models->getList() == nullptr)
    return interfaceServices()->findModelObject(TT_Component, componentName);
  GfxObjList* list = models->getList();
  for (int i = 0; i < list->count(); i++)
    if (BaseObj* model = dynamic_cast<BaseObj*>(list->get(i)))
      if (Base* c = model->findByTypeName(TT_Component, componentName)) return c;
  return nullptr;
}

void ValidationSet::addBuiltins() {
  for (const auto& b : kBuiltins) {
    if (findComponent(database, b[0]) == nullptr) continue;
    activate(findEntry(TT_Model, b[1]));
  }
}

int ValidationSet::levelsOf(Base* attachment, Base** levels, int max) {
  if (attachment == nullptr) return 0;
  Base* target = attachmentHooks()->target(attachment);
  if (target == nullptr ||
      (target->type != TT_Component && target->type != TT_DataModel &&
       target->type != TT_GlStudio))
    return 0;
  int n = 0;
  BaseObj* level = dynamic_cast<BaseObj*>(target);
  while (level != nullptr && n < max) {
    bool seen = false;
    for (int i = 0; i < n && !seen; i++) seen = levels[i] == level;
    if (seen) break;
    levels[n++] = level;
    level = interfaceServices()->baseDataModel(level);
  }
  // Base first.
  for (int i = 0; i < n / 2; i++) {
    Base* t = levels[i];
    levels[i] = levels[n - 1 - i];
    levels[n - 1 - i] = t;
  }
  return n;
}

ValidationLib* ValidationSet::firstActive(int kind, const char* objectName) {
  for (int k = 0; k < active.count(); k++) {
    ValidationLib* e = active.get(k);
    if (e->kind == kind && e->matches(objectName)) return e;
  }
  return nullptr;
}

// The attachment's interface set (the data a library receives), or null.
static void* interfaceOf(Base* attachment) {
  BaseObj* coded = dynamic_cast<BaseObj*>(attachment);
  return coded != nullptr ? coded->getInterface() : nullptr;
}

int ValidationSet::registerAttachment(Base* attachment, void* owner) {
  Base* levels[kMaxLevels];
  int n = levelsOf(attachment, levels, kMaxLevels), queued = 0;
  for (int i = 0; i < n; i++)
    if (ValidationLib* e = firstActive(TT_Model, levels[i]->name))
      queued += e->queueAttachment(attachment, owner, interfaceOf(attachment));
  return queued;
}

int ValidationSet::unregisterAttachment(Base* attachment) {
  // Every active entry lets it go, whatever its name is now, so that no queue keeps it.
  int n = 0;
  for (int k = 0; k < active.count(); k++) n += active.get(k)->dequeueAttachment(attachment) > 0;
  return n;
}

int ValidationSet::registerPlan(PlanPoint* point, void* owner) {
  ValidationLib* e = point != nullptr ? firstActive(TT_PlanPoint, point->name) : nullptr;
  if (e == nullptr) return 0;
  e->queuePlan(point, owner);
  return 1;
}

int ValidationSet::unregisterPlan(PlanPoint* point) {
  int n = 0;
  for (int k = 0; k < active.count(); k++) n += active.get(k)->dequeuePlan(point) > 0;
  return n > 0 ? 1 : 0;
}

int ValidationSet::checkModel(int code, Base* attachment, int extra, void* owner) {
  Base* levels[kMaxLevels];
  int n = levelsOf(attachment, levels, kMaxLevels), sum = 0;
  for (int i = 0; i < n; i++)
    if (ValidationLib* e = firstActive(TT_Model, levels[i]->name))
      sum += e->notify(code, owner, interfaceOf(attachment), extra);
  return sum;
}

int ValidationSet::checkPlan(int code, PlanPoint* point, int extra) {
  ValidationLib* e = point != nullptr ? firstActive(TT_PlanPoint, point->name) : nullptr;
  return e != nullptr ? e->notify(code, point->entity, point->params, extra) : 0;
}

int ValidationSet::drawAll(OpenGlLib* context, int mode) {
  int n = 0;
  for (int k = 0; k < active.count(); k++) n += active.get(k)->drawQueued(context, mode);
  return n;
}

void ValidationSet::clearQueues() {
  for (int k = 0; k < active.count(); k++) active.get(k)->queue.clean(MDELETE);
}

int ValidationSet::errorSum() {
  int sum = 0;
  for (int k = 0; k < active.count(); k++) sum += active.get(k)->status;
  return sum;
}

// =============================================================================================

ValidationSet* validationSetOf(Database* db) {
  return db != nullptr ? dynamic_cast<ValidationSet*>(db->validation) : nullptr;
}

ValidationSet* validationSetFor(EntRep* entity) {
  ScnRep* s = entity != nullptr ? dynamic_cast<ScnRep*>(entity->scenario) : nullptr;
  Database* db = s != nullptr && s->database != nullptr ? s->database : databaseInUse();
  return validationSetOf(db);
}

DbFilePart* makeValidationSet(Database* db) { return new ValidationSet(db); }

namespace {

class ValidationPlanSeam : public PlanValidation {
 public:
  void registerPlan(PlanPoint* point, EntRep* entity) override {
    if (ValidationSet* v = validationSetFor(entity)) v->registerPlan(point, entity);
  }
  // The point's entity may already be going: every table lets the point go.
  void unregisterPlan(PlanPoint* point) override {
    if (point != nullptr) unregisterEverywhere(point);
  }
  void checkPlan(PlanPoint* point, int code) override {
    if (point == nullptr) return;
    if (ValidationSet* v = validationSetFor(point->entity)) v->checkPlan(code, point, 0);
  }
};

}  // namespace

PlanValidation* validationPlanSeam() {
  static ValidationPlanSeam seam;
  return &seam;
}
