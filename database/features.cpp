#include "database/features.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/identifiers.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/empty_parts.h"
#include "database/file_commit.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_set.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "platform/dynlib.h"
#include "core/whole_file.h"

namespace {

Array<FeatureDef> g_catalogue("FeatureConfig::list");
int g_catalogueLoaded = 0;
FeatureLibs* g_libs = nullptr;

std::string featureFolder() {
  const char* install = getCorvaneDir();
  return install ? std::string(install) + "/Feature" : std::string();
}

void setMessage(char* message, int size, const std::string& text) {
  if (message && size > 0) textCopy(message, text.c_str(), (size_t)size);
}

}  // namespace

// --- catalogue ----------------------------------------------------------------------------------

Array<FeatureDef>& FeatureConfig::list() {
  g_catalogue.mode = MDELETE;
  return g_catalogue;
}

void FeatureConfig::setLoaded(int loaded) { g_catalogueLoaded = loaded; }
int FeatureConfig::loaded() { return g_catalogueLoaded; }

int FeatureConfig::parseLine(const char* line, FeatureDef* out) {
  std::string cols[6];
  int n = 0;
  const char* p = line;
  while (*p && *p != '\n' && *p != '\r') {
    while (*p == '\t') p++;
    if (!*p || *p == '\n' || *p == '\r') break;
    while (*p == ' ') p++;   // leading blanks of a column
    std::string col;
    while (*p && *p != '\t' && *p != '\n' && *p != '\r') col += *p++;
    if (n == 6) return 0;
    cols[n++] = col;
  }
  if (n != 5) return 0;
  char* end = nullptr;
  const long enabled = std::strtol(cols[0].c_str(), &end, 10);
  if (end == cols[0].c_str()) return 0;
  out->enabled = (int)enabled;
  textCopy(out->name, cols[1].c_str(), sizeof out->name);
  textCopy(out->dll, cols[2].c_str(), sizeof out->dll);
  textCopy(out->lib, cols[3].c_str(), sizeof out->lib);
  textCopy(out->include, cols[4].c_str(), sizeof out->include);
  return 1;
}

int FeatureConfig::readList(const char* fileName, int userList) {
  const std::string folder = featureFolder();
  if (folder.empty()) return 0;
  FILE* f = fileOpen((folder + "/" + fileName).c_str(), "r");
  if (!f) return 0;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    const char* p = line;
    while (*p == ' ' || *p == '\t') p++;
    if (p[0] == '/' && p[1] == '/') continue;
    FeatureDef def;
    if (!parseLine(line, &def)) continue;
    def.userList = userList;
    FeatureDef* entry = new FeatureDef(def);
    if (!list().addElem(entry)) delete entry;
  }
  std::fclose(f);
  return 1;
}

Array<FeatureDef>& FeatureConfig::load() {
  if (!g_catalogueLoaded) {
    list().clean(MDELETE);
    const int a = readList("features.lst", 0);
    const int b = readList("features_user.lst", 1);
    g_catalogueLoaded = a && b;
  }
  return list();
}

int FeatureConfig::save() {
  const std::string folder = featureFolder();
  if (folder.empty()) return 0;
  int ok = 1;
  const char* files[2] = {"features.lst", "features_user.lst"};
  for (int user = 0; user < 2; user++) {
    FileCommit out;
    FILE* f = out.open((folder + "/" + files[user]).c_str());
    if (!f) {
      ok = 0;
      continue;
    }
    std::fprintf(f, "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n");
    for (int i = 0; i < list().nbElem(); i++) {
      const FeatureDef* d = list().get(i);
      if (d->userList == user)
        std::fprintf(f, "%d\t%s\t%s\t%s\t%s\n", d->enabled, d->name, d->dll, d->lib, d->include);
    }
    if (!out.commit()) ok = 0;
  }
  return ok;
}

// --- libraries ----------------------------------------------------------------------------------

FeatureLibs* featureLibs() { return g_libs; }
void setFeatureLibs(FeatureLibs* libs) { g_libs = libs; }

namespace {
FeatureLibs* g_madeLibs = nullptr;   // the table the databases made
int g_holders = 0;
}  // namespace

void retainFeatureLibs() {
  if (g_holders++ == 0 && !g_libs) {
    g_madeLibs = new FeatureLibs;
    g_libs = g_madeLibs;
  }
}

void releaseFeatureLibs() {
  if (g_holders > 0 && --g_holders == 0 && g_madeLibs) {
    delete g_madeLibs;   // clears g_libs when it is the installed one
    g_madeLibs = nullptr;
  }
}

FeatureLibs::FeatureLibs() : libs("FeatureLibs") { libs.mode = MDELETE; }

FeatureLibs::~FeatureLibs() {
  unloadAll();
  if (g_libs == this) g_libs = nullptr;
}

FeatureLib* FeatureLibs::add(const FeatureDef& entry) {
  FeatureLib* lib = new FeatureLib;
  textCopy(lib->name, entry.name, sizeof lib->name);
  textCopy(lib->dll, entry.dll, sizeof lib->dll);
  textCopy(lib->include, entry.include, sizeof lib->include);
  textCopy(lib->lib, entry.lib, sizeof lib->lib);
  if (!libs.addElem(lib)) {
    delete lib;
    return nullptr;
  }
  return lib;
}

FeatureLib* FeatureLibs::find(const char* text) {
  if (!text) return nullptr;
  for (int i = 0; i < libs.nbElem(); i++)
    if (std::strcmp(libs.get(i)->name, text) == 0) return libs.get(i);
  for (int i = 0; i < libs.nbElem(); i++)
    if (std::strcmp(libs.get(i)->dll, text) == 0) return libs.get(i);
  return nullptr;
}

int FeatureLibs::bind(const char* text, char* message, int messageSize) {
  setMessage(message, messageSize, "");
  FeatureLib* lib = find(text);
  if (!lib) {
    setMessage(message, messageSize, std::string("Cannot find definitions for: ") + (text ? text : ""));
    return 0;
  }
  const std::string folder = featureFolder();
  char path[512];
  // Library names are plain names inside the Feature folder only.
  if (folder.empty() || !isPlainName(lib->dll) ||
      !dynlibFindFile(folder.c_str(), lib->dll, path, sizeof path)) {
    if (folder.empty() || !isPlainName(lib->dll))
      textCopy(path, (folder + "/" + lib->dll).c_str(), sizeof path);
    setMessage(message, messageSize, std::string("Cannot Find: ") + path);
    return 0;
  }
  int result = 1;
  if (lib->module) dynlibClose(lib->module);
  lib->module = dynlibOpen(path);
  if (lib->module) {
    lib->dataFactory = (FeatureFactoryFn)dynlibSymbol(lib->module, "dataFactory");
    lib->dataClean = (FeatureCleanFn)dynlibSymbol(lib->module, "dataClean");
    lib->words[0] = lib->words[1] = lib->words[2] = 0;
    lib->reserved = 0;
    if (lib->dataFactory && !lib->templateMgr)
      lib->templateMgr = lib->dataFactory("tmp", nullptr, nullptr);
  } else {
    result = -dynlibErrorCode();
    if (result == 0) result = -1;
  }
  const std::string companionName = std::string(lib->dll) + "X";
  char companionPath[512];
  if (!dynlibFindFile(folder.c_str(), companionName.c_str(), companionPath, sizeof companionPath)) {
    setMessage(message, messageSize, std::string("Cannot Find: ") + companionPath);
    lib->draw = nullptr;
    return -98;
  }
  if (lib->companion) dynlibClose(lib->companion);
  lib->companion = dynlibOpen(companionPath);
  if (!lib->companion) return result;
  lib->draw = (FeatureDrawFn)dynlibSymbol(lib->companion, "draw");
  if (!lib->draw) {
    setMessage(message, messageSize,
               std::string("Cannot find draw() function in ") + lib->dll + "X.dll!\n");
    return -99;
  }
  return result;
}

void FeatureLibs::resetUse() {
  for (int i = 0; i < libs.nbElem(); i++) libs.get(i)->useCount = 0;
}

void FeatureLibs::addUse(const char* text) {
  FeatureLib* lib = find(text);
  if (lib) lib->useCount++;
}

void FeatureLibs::unloadAll() {
  for (int i = 0; i < libs.nbElem(); i++) {
    FeatureLib* lib = libs.get(i);
    if (lib->templateMgr && lib->dataClean) lib->dataClean(lib->templateMgr);
    lib->templateMgr = nullptr;
    dynlibClose(lib->companion);
    dynlibClose(lib->module);
    lib->companion = lib->module = nullptr;
  }
  libs.clean(MDELETE);
}

// --- features -----------------------------------------------------------------------------------

Feature::Feature(int kind, const char* featureName, FeatureMgr* owner)
    : BaseItem(TT_FeatureItem, featureName && *featureName ? featureName : "Fea"),
      manager(owner),
      kindId(kind) {
  // The code item starts empty; the library gives it its text and description.
}

Feature::~Feature() { release(); }

void Feature::release() {
  code.freeText();
  interfaces.reset();
}

void Feature::clear() {
  release();
  BaseItem::clear();
}

int Feature::rename(const char* newName, int check) {
  (void)check;
  const char* made = strToIdentifier(newName ? newName : "", nullptr);
  const std::string next = made ? made : "";
  if (interfaces) {
    if (!next.empty() && (!name || next != name))
      interfaces->renameInterface(name ? name : "", next.c_str());
    else
      textCopy(interfaces->name, next.c_str(), sizeof interfaces->name);
  }
  setName(next.c_str(), 0);
  return 1;
}

void Feature::setCode(const char* text) {
  if (kernelIsEngine()) {
    std::string copy = text ? text : "";
    code.setText(&copy[0], nullptr);
    return;
  }
  std::string copy = text && *text ? text : "No Description";
  code.setText(&copy[0], nullptr);
}

const char* Feature::uniqueName() {
  const std::string own = name ? name : "";
  const std::string result = id >= 0 ? own + "_" + std::to_string(id) : own;
  char* out = strGetNew((int)result.size() + 1);
  std::memcpy(out, result.c_str(), result.size() + 1);
  return out;
}

int Feature::mgrFlag() const { return manager ? manager->runFlag : 0; }
ScnRep* Feature::mgrValue() const { return manager ? manager->scenario : nullptr; }

void Feature::setFeatureName(const char* newName) {
  if (!newName || !*newName || (name && std::strcmp(name, newName) == 0)) return;
  std::string s(newName);
  for (char& c : s)
    if (c == ' ') c = '_';
  setName(s.c_str(), 0);
}

int Feature::write(FILE* f) {
  if (!BaseItem::write(f)) return 0;
  std::fprintf(f, "%d\t%d\t%d\n", kindId, shortValue, word);
  std::fprintf(f, "%d\t%d\t%d\n", display1, display2, display3);
  if (!code.write(f)) return 0;
  if (!writeLink(f)) return 0;
  return std::ferror(f) ? 0 : 1;
}

int Feature::writeLink(FILE* f) {
  if (!linked) {
    fileWriteString(f, "null");
    return std::ferror(f) ? 0 : 1;
  }
  fileWriteString(f, linked->name ? linked->name : "");
  if (!interfaces) interfaces = std::make_shared<UsrInterface>(nullptr, name);
  if (UsrInterface* theirs = linked->getInterface()) interfaces->syncWith(theirs);
  return interfaces->write(f);
}

namespace {

// The object of that name in the database's object lists (each asked in turn), or null.
BaseObj* findLinkTarget(Database* db, const char* wanted) {
  if (!db || !wanted || !*wanted) return nullptr;
  for (DbPart* part : {db->logics, db->knowledge, db->models, db->behaviourTrees, db->graphs,
                       db->patterns})
    if (part)
      if (BaseObj* hit = dynamic_cast<BaseObj*>(part->findObjectNamed(wanted))) return hit;
  return nullptr;
}

}  // namespace

int Feature::readLink(FILE* f, int version) {
  const char* read = fileReadString(f);
  if (!read) return 0;
  if (std::strcmp(read, "null") == 0) return 1;
  const std::string linkName = read;
  BaseObj* target = findLinkTarget(manager ? manager->database : nullptr, linkName.c_str());
  if (!target) {
    // The object is gone: its interface record is read and dropped so that the next record
    // is read from the right place; the feature stays without link.
    UsrInterface scratch;
    if (!scratch.read(f, version)) return 0;
    linkLog("Feature %s: linked object %s not found; the link is dropped\n", name ? name : "",
            linkName.c_str());
    return 1;
  }
  linkObject(target);
  if (!interfaces) interfaces = std::make_shared<UsrInterface>(nullptr, name);
  interfaces->clear(0);
  if (!interfaces->read(f, version)) return 0;
  if (UsrInterface* theirs = target->getInterface()) interfaces->syncWith(theirs);
  return 1;
}

void Feature::linkObject(BaseObj* object) {
  linked = object;
  if (!object) return;
  if (UsrInterface* theirs = object->getInterface()) {
    auto copy = std::make_shared<UsrInterface>(nullptr, theirs->name);
    theirs->copyTo(copy.get());
    copy->ownerObject = nullptr;   // the feature owns its copy; it is no database object
    interfaces = copy;
  } else if (interfaces) {
    interfaces->syncNames(object);
  }
}

void Feature::syncData() {
  if (!interfaces) return;
  const char* source = linked && linked->name ? linked->name : name;
  textCopy(interfaces->name, source ? source : "", sizeof interfaces->name);
  if (linked)
    if (UsrInterface* theirs = linked->getInterface()) interfaces->syncWith(theirs);
}

int Feature::forgetLink(BaseItem* object) {
  if (!object || linked != object) return 0;
  linked = nullptr;
  return 1;
}

int Feature::forget(BaseItem* object) {
  int n = forgetLink(object);
  if (object && reference == object) {
    reference = nullptr;
    n = n ? n : 2;
  }
  return n;
}

void Feature::duplicateInto(Feature* other) {
  if (!other || other == this) return;
  other->scaleValue = scaleValue;
  other->display1 = display1;
  other->display2 = display2;
  other->display3 = display3;
  other->kindId = kindId;
  other->word = word;
  other->shortValue = shortValue;
  other->pair[0] = pair[0];
  other->pair[1] = pair[1];
  other->realValue = realValue;
  other->flags = flags;
  other->reference = reference;
  other->setName(name, 0);
  other->id = -1;
  code.copyTo(&other->code);
  other->linked = linked;
  if (interfaces) {
    auto copy = std::make_shared<UsrInterface>(nullptr, interfaces->name);
    interfaces->copyTo(copy.get());
    other->interfaces = copy;
  } else {
    other->interfaces.reset();
  }
}

const char* Feature::firstDataError() {
  return interfaces ? interfaces->checkValues() : nullptr;
}

int Feature::searchCode(const char* pattern, const char* text, int mode, int namesOnly,
                        Array<BaseItem>* hits) {
  if (!pattern || !*pattern) return 0;
  int found = 0;
  if (namesOnly)
    found = name && std::strncmp(name, pattern, std::strlen(pattern)) == 0;
  else
    found = code.searchReplace(pattern, text, mode) > 0;
  if (found && hits) hits->addElem(this, UNIQ);
  return found ? 1 : 0;
}

int Feature::read(FILE* f, int version, int mode) {
  (void)mode;
  if (version > 268) {
    if (!BaseItem::read(f, version)) return 0;
    if (!textScanLine(f, 3, "%d %hd %d", &kindId, &shortValue, &word)) return 0;
  } else {
    char oldName[80];
    if (!textScanLine(f, 1, "%79s", oldName)) return 0;
    setName(oldName, 0);
    int readId = 0;
    if (!textScanLine(f, 4, "%d %d %hd %d", &readId, &kindId, &shortValue, &word)) return 0;
    id = readId;
  }
  if (version > 190) {
    if (version < 280) {
      if (!textScanLine(f, 1, "%hd", &display1)) return 0;
    } else if (version <= 300) {
      if (!textScanLine(f, 2, "%hd %hd", &display1, &display3)) return 0;
    } else if (!textScanLine(f, 3, "%hd %hd %hd", &display1, &display2, &display3)) {
      return 0;
    }
  }
  if (!code.read(f, version)) return 0;
  if (version >= 270 && !readLink(f, version)) return 0;
  return 1;
}

Feature* Feature::matchId(int kind, int wanted) {
  return kind == kindId && wanted == id ? this : nullptr;
}

Feature* Feature::matchName(const char* wanted) {
  return wanted && name && std::strcmp(name, wanted) == 0 ? this : nullptr;
}

BaseItem* Feature::matchObject(int kind, int wanted) {
  if (Feature* self = matchId(kind, wanted)) return self;
  return linked && linked->type == kind && linked->id == wanted ? linked : nullptr;
}

BaseItem* Feature::matchObjectName(const char* wanted) {
  if (Feature* self = matchName(wanted)) return self;
  return wanted && linked && linked->name && std::strcmp(linked->name, wanted) == 0 ? linked
                                                                                    : nullptr;
}

BaseItem* Feature::matchOnlyId(int wanted) {
  if (id == wanted) return this;
  return linked && linked->id == wanted ? linked : nullptr;
}

// --- managers -----------------------------------------------------------------------------------

FeatureMgr::FeatureMgr(int kind, const char* kindName, Database* db, void* sink)
    : database(db), eventSink(sink), items("items"), savedItems("savedItems"), kindId(kind) {
  items.mode = MDELETE;
  savedItems.mode = MDELETE;
  textCopy(name, kindName, sizeof name);
}

FeatureMgr::~FeatureMgr() {
  items.clean(MDELETE);
  savedItems.clean(MDELETE);
}

const char* FeatureMgr::filePath(const char* folder, const char* kind, const char* scenarioName) {
  std::string p = std::string(folder ? folder : "") + "/" + kind + "_" +
                  (scenarioName ? scenarioName : "") + ".fea";
  char* out = strGetNew((int)p.size() + 1);
  std::memcpy(out, p.c_str(), p.size() + 1);
  return out;
}

int FeatureMgr::save(const char* scenarioName, const char* folder, const char* dbName) {
  (void)dbName;
  FileCommit out;
  FILE* f = out.open(filePath(folder, name, scenarioName));
  if (!f) return 0;
  std::fprintf(f, "%d\t%d\n", 610, items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!items.get(i)->write(f)) {
      out.abandon();
      return 0;
    }
  return out.commit() ? 1 : 0;
}

int FeatureMgr::readRecords(FILE* f, Array<Feature>& list) {
  int version = 0, n = 0;
  if (!textScanLine(f, 2, "%d %d", &version, &n) || n < 0 || n > 1000000) return 0;
  for (int i = 0; i < n; i++) {
    Feature* feature = newFeature();
    if (!feature) return 0;
    if (!feature->read(f, version, 0)) {
      delete feature;
      return 0;
    }
    feature->manager = this;
    list.addElem(feature);
  }
  return 1;
}

int FeatureMgr::load(ScnRep* owner, const char* folder, const char* dbName) {
  (void)dbName;
  if (!owner || !owner->name) return 0;
  const char* path = filePath(folder, name, owner->name);
  if (!fileExists(path)) return 1;   // a kind without features has no file
  FILE* f = fileOpen(path, "r");
  if (!f) return 0;
  Array<Feature> read("read");
  read.mode = MDELETE;
  const int ok = readRecords(f, read);
  std::fclose(f);
  if (!ok) {
    linkLog("Feature file %s is cut short or malformed: %s keeps its features", path, name);
    return 0;
  }
  items.clean(MDELETE);
  for (int i = 0; i < read.nbElem(); i++) items.addElem(read.get(i));
  read.clear();
  relinkAll();
  return 1;
}

int FeatureMgr::writeRuntime(FILE* f) {
  std::fprintf(f, "%d\n", items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!items.get(i)->write(f)) return 0;
  return 1;
}

void FeatureMgr::bind(Database* db, ScnRep* owner, void* sink) {
  database = db;
  scenario = owner;
  eventSink = sink;
  for (int i = 0; i < items.nbElem(); i++) items.get(i)->manager = this;
}

void FeatureMgr::draw(OpenGlLib* context) {
  for (int i = 0; i < items.nbElem(); i++) {
    if (drawFn)
      drawFn(items.get(i), context, 0);
    else
      items.get(i)->draw(context);
  }
}

void FeatureMgr::relinkAll() {
  for (int i = 0; i < items.nbElem(); i++) {
    items.get(i)->manager = this;
    items.get(i)->syncData();
  }
  renumberItems();
  sortByName();
}

void FeatureMgr::copyTo(FeatureMgr* other) {
  if (!other || other == this) return;
  other->items.clean(MDELETE);
  other->savedItems.clean(MDELETE);
  other->flags = flags;
  other->runFlag = runFlag;
  other->saving = saving;
  other->state = state;
  textCopy(other->name, name, sizeof other->name);
  other->database = database;
  other->scenario = scenario;
  other->eventSink = eventSink;
  other->drawFn = drawFn;
  other->pair[0] = pair[0];
  other->pair[1] = pair[1];
  other->kindId = kindId;
}

void FeatureMgr::addItem(Feature* feature) {
  if (!feature) return;
  items.addElem(feature, UNIQ);
  feature->manager = this;
}

Feature* FeatureMgr::create(Feature* templ, double a, double b) {
  if (!templ || !templ->canCreate()) return nullptr;
  Feature* made = templ->createAt(a, b);
  if (!made) return nullptr;
  const char* unique = makeUniqueName(made->name);
  made->setName(unique, 0);
  addItem(made);
  return made;
}

int FeatureMgr::moveUp(Feature* feature) {
  const int at = feature ? items.indexOf(feature) : -1;
  if (at <= 0) return 0;
  items.take(at);
  items.insertAt(at - 1, feature);
  return 1;
}

int FeatureMgr::moveDown(Feature* feature) {
  const int at = feature ? items.indexOf(feature) : -1;
  if (at < 0 || at + 1 >= items.nbElem()) return 0;
  items.take(at);
  items.insertAt(at + 1, feature);
  return 1;
}

int FeatureMgr::hitTest1(int a, int b) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->hitTest1(a, b)) return 1;
  return 0;
}

int FeatureMgr::hitTest2(int a, int b) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->hitTest2(a, b)) return 1;
  return 0;
}

int FeatureMgr::hitTest3(int a) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->hitTest3(a)) return 1;
  return 0;
}

void FeatureMgr::writeItems(FILE* f, int mode) {
  if (!f) return;
  for (int i = 0; i < items.nbElem(); i++) {
    const char* text = items.get(i)->getText(mode);
    if (text) std::fputs(text, f);
  }
}

BaseItem* FeatureMgr::firstError(int value) {
  for (int i = 0; i < items.nbElem(); i++)
    if (BaseItem* hit = items.get(i)->matchOnlyId(value)) return hit;
  return nullptr;
}

Feature* FeatureMgr::firstFound(int value) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->matchOnlyId(value)) return items.get(i);
  return nullptr;
}

void FeatureMgr::countLinks() {
  for (int i = 0; i < items.nbElem(); i++)
    if (BaseObj* object = items.get(i)->linked) object->mark++;
}

void FeatureMgr::removeByName(const char* itemName) {
  // The name may be one of the items' own, which goes with the first one deleted.
  const std::string wanted = itemName ? itemName : "";
  for (int i = items.nbElem() - 1; itemName && i >= 0; i--)
    if (items.get(i)->matchName(wanted.c_str())) items.delElem(i, MDELETE);
  renumberItems();
}

void FeatureMgr::removeAll() {
  while (items.nbElem() > 0) {
    Feature* last = items.get(items.nbElem() - 1);
    const std::string lastName = last->name ? last->name : "";
    const int before = items.nbElem();
    removeByName(lastName.c_str());
    if (items.nbElem() == before) items.delElem(items.nbElem() - 1, MDELETE);
  }
}

void FeatureMgr::removeMarked() {
  for (int i = items.nbElem() - 1; i >= 0; i--)
    if (items.get(i)->flags & 0xffff) items.delElem(i, MDELETE);
}

Feature* FeatureMgr::findById(int kind, int wanted) {
  for (int i = 0; i < items.nbElem(); i++)
    if (Feature* hit = items.get(i)->matchId(kind, wanted)) return hit;
  return nullptr;
}

BaseItem* FeatureMgr::findObject(int kind, int wanted) {
  for (int i = 0; i < items.nbElem(); i++)
    if (BaseItem* hit = items.get(i)->matchObject(kind, wanted)) return hit;
  return nullptr;
}

BaseItem* FeatureMgr::lookup3(int a, int b, int c) {
  for (int i = 0; i < items.nbElem(); i++)
    if (BaseItem* hit = items.get(i)->lookup3(a, b, c)) return hit;
  return nullptr;
}

BaseItem* FeatureMgr::pick(float x, float y) {
  for (int i = items.nbElem() - 1; i >= 0; i--)
    if (BaseItem* hit = items.get(i)->pick(x, y)) return hit;
  return nullptr;
}

void FeatureMgr::applyTo(BaseItem* object) {
  if (!object || !object->name) return;
  const Feature* asFeature = dynamic_cast<const Feature*>(object);
  const int kind = asFeature ? asFeature->kindId : object->type;
  for (int i = 0; i < items.nbElem(); i++) {
    Feature* f = items.get(i);
    if (f->kindId == kind && f->name && std::strcmp(f->name, object->name) == 0)
      f->apply(object);
  }
}

void FeatureMgr::collect(Array<Feature>* list, int kind, int wanted) {
  if (!list) return;
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->matchObject(kind, wanted)) list->addElem(items.get(i));
}

void FeatureMgr::actOnSelected(int value) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->selected) items.get(i)->setWord(value);
}

Feature* FeatureMgr::firstSelected() {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->selected) return items.get(i);
  return nullptr;
}

void FeatureMgr::unselectAll() {
  for (int i = 0; i < items.nbElem(); i++) items.get(i)->unselect();
}

int FeatureMgr::forgetObject(BaseItem* object) {
  int n = 0;
  for (int i = 0; i < items.nbElem(); i++) n += items.get(i)->forget(object) != 0;
  return n > 0 ? 1 : 0;
}

void FeatureMgr::removeObject(BaseItem* object) {
  if (object && object->name) {
    const std::string wanted = object->name;   // the object may be one of the items
    removeByName(wanted.c_str());
  }
}

const char* FeatureMgr::makeUniqueName(const char* wanted) {
  std::string base = wanted ? wanted : "";
  auto taken = [&](const std::string& n) {
    for (int i = 0; i < items.nbElem(); i++)
      if (items.get(i)->matchName(n.c_str())) return true;
    return false;
  };
  std::string result = base;
  if (taken(result)) {
    size_t digits = base.size();
    while (digits > 0 && base[digits - 1] >= '0' && base[digits - 1] <= '9') digits--;
    const std::string stem = base.substr(0, digits);
    long number = digits < base.size() ? std::strtol(base.c_str() + digits, nullptr, 10) : 1;
    do {
      number++;
      result = stem + std::to_string(number);
    } while (taken(result));
  }
  char* out = strGetNew((int)result.size() + 1);
  std::memcpy(out, result.c_str(), result.size() + 1);
  return out;
}

void FeatureMgr::sortByName() {
  if (!(flags >> 16) || items.nbElem() < 2) return;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < items.nbElem(); i++) {
      Feature* a = items.get(i);
      Feature* b = items.get(i + 1);
      if (std::strcmp(a->name ? a->name : "", b->name ? b->name : "") > 0) {
        items.take(i + 1);
        items.insertAt(i, b);
        swapped = true;
      }
    }
  }
}

void FeatureMgr::renumberItems() {
  for (int i = 0; i < items.nbElem(); i++) items.get(i)->id = i + 1;
}

void FeatureMgr::saveItems() {
  saving = 1;
  for (int i = 0; i < items.nbElem(); i++) {
    items.get(i)->prepareRun();
    if (Feature* copy = items.get(i)->keepCopy()) savedItems.addElem(copy);
  }
  runFlag = 1;
  saving = 0;
}

void FeatureMgr::restoreItems() {
  runFlag = 0;
  for (int i = 0; i < items.nbElem(); i++) items.get(i)->restoreRun();
  removeMarked();
  if (savedItems.nbElem() > 0) {
    items.clean(MDELETE);
    for (int i = 0; i < savedItems.nbElem(); i++) items.addElem(savedItems.get(i));
    savedItems.clear();
  }
}

int FeatureMgr::removeFile(const char* scenarioName, const char* folder, const char* dbName) {
  (void)dbName;
  const char* path = filePath(folder, name, scenarioName);
  // Removed with the database save's other files, not before.
  return fileExists(path) && wholeFileRemove(path) ? 1 : 0;
}

// --- scenario feature sets ----------------------------------------------------------------------

ScnFeatures::ScnFeatures() : selection("selection"), managers("managers") {
  selection.mode = MKEEP;
  managers.mode = MKEEP;
}

ScnFeatures::~ScnFeatures() {
  clear();
  selection.clear();
  managers.clear();
}

void ScnFeatures::bind(Database* db, ScnRep* owner, void* sink) {
  database = db;
  scenario = owner;
  eventSink = sink;
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->bind(db, owner, sink);
  relinkAll();
}

FeatureMgr* ScnFeatures::managerFor(FeatureLib* lib) {
  if (!lib) return nullptr;
  if (FeatureMgr* m = findMgr(lib->name)) return m;
  if (!lib->dataFactory) return nullptr;
  FeatureMgr* m = lib->dataFactory(lib->name, database, eventSink);
  if (!m) return nullptr;
  m->drawFn = lib->draw;
  m->bind(database, scenario, eventSink);
  managers.addElem(m);
  return m;
}

void ScnFeatures::build() {
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  for (int i = 0; i < libs->count(); i++) managerFor(libs->get(i));
}

void ScnFeatures::clear() {
  FeatureLibs* libs = featureLibs();
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    m->reset();
    FeatureLib* lib = libs ? libs->find(m->name) : nullptr;
    if (lib && lib->dataClean)
      lib->dataClean(m);
    else
      delete m;   // its library is gone: the manager is this set's to delete
  }
  managers.clear();
  selection.clear();
}

int ScnFeatures::save(const char* scenarioName, const char* folder, const char* dbName) {
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  int failures = 0;
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    FeatureMgr* m = d->enabled ? findMgr(d->name) : nullptr;
    if (!m) continue;
    if (m->count() > 0) {
      if (!m->save(scenarioName, folder, dbName)) failures++;
    } else {
      m->removeFile(scenarioName, folder, dbName);
    }
  }
  return failures;
}

int ScnFeatures::load(ScnRep* owner, const char* folder, const char* dbName) {
  resetAll();
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  int failures = 0;
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    FeatureMgr* m = d->enabled ? findMgr(d->name) : nullptr;
    if (m && !m->load(owner, folder, dbName)) failures++;
  }
  return failures;
}

int ScnFeatures::writeRuntime(FILE* f, int usedOnly) {
  std::fprintf(f, "%d\n", usedOnly ? usedCount() : managers.nbElem());
  int ok = 1;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    if (usedOnly && m->count() == 0) continue;
    if (!m->writeRuntime(f)) ok = 0;
  }
  return ok;
}

void ScnFeatures::draw(OpenGlLib* context) {
  for (int i = managers.nbElem() - 1; i >= 0; i--) managers.get(i)->draw(context);
}

int ScnFeatures::takeEngineEvent(const EvtRecord* event) {
  int taken = 0;
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->takeEngineEvent(event)) taken = 1;
  return taken;
}

void ScnFeatures::relinkAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->relinkAll();
}

void ScnFeatures::saveAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->saveItems();
}

void ScnFeatures::restoreAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->restoreItems();
}

void ScnFeatures::resetAll() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->reset();
}

void ScnFeatures::setState(const char* wanted, int value) {
  if (FeatureMgr* m = findMgr(wanted)) m->state = (int16_t)value;
}

void ScnFeatures::setStateAll(int value) {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->state = (int16_t)value;
}

void ScnFeatures::setStateById(int kind, int value) {
  if (FeatureMgr* m = findById(kind)) m->state = (int16_t)value;
}

void ScnFeatures::countLinks() {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->countLinks();
}

BaseItem* ScnFeatures::firstError(int value) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (BaseItem* hit = managers.get(i)->firstError(value)) return hit;
  return nullptr;
}

int ScnFeatures::hitTest1(int a, int b) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->hitTest1(a, b)) return 1;
  return 0;
}

int ScnFeatures::hitTest2(int a, int b) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->hitTest2(a, b)) return 1;
  return 0;
}

int ScnFeatures::hitTest3(int a) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->hitTest3(a)) return 1;
  return 0;
}

void ScnFeatures::countUse() {
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->count() > 0) libs->addUse(managers.get(i)->name);
}

int ScnFeatures::featureCount() const {
  int n = 0;
  for (int i = 0; i < managers.nbElem(); i++) n += managers.get(i)->count();
  return n;
}

int ScnFeatures::usedCount() const {
  int n = 0;
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->count() > 0) n++;
  return n;
}

FeatureMgr* ScnFeatures::findById(int kind) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->kindId == kind) return managers.get(i);
  return nullptr;
}

FeatureMgr* ScnFeatures::findMgr(const char* wanted) {
  if (!wanted) return nullptr;
  for (int i = 0; i < managers.nbElem(); i++)
    if (std::strcmp(managers.get(i)->name, wanted) == 0) return managers.get(i);
  return nullptr;
}

Feature* ScnFeatures::findFeature(int kind, int wanted) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (Feature* hit = managers.get(i)->findById(kind, wanted)) return hit;
  return nullptr;
}

FeatureMgr* ScnFeatures::hitTest(int type, int wanted) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (managers.get(i)->findObject(type, wanted)) return managers.get(i);
  return nullptr;
}

BaseItem* ScnFeatures::findAt(int a, int b, int c) {
  for (int i = 0; i < managers.nbElem(); i++)
    if (BaseItem* hit = managers.get(i)->lookup3(a, b, c)) return hit;
  return nullptr;
}

BaseItem* ScnFeatures::pick(float x, float y) {
  for (int i = managers.nbElem() - 1; i >= 0; i--)
    if (BaseItem* hit = managers.get(i)->pick(x, y)) return hit;
  return nullptr;
}

void ScnFeatures::getUsers(Array<BaseItem>* list, int type, int wanted) {
  if (!list) return;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      if (m->items.get(k)->matchObject(type, wanted)) list->addElem(m->items.get(k));
  }
}

void ScnFeatures::applyToAll(BaseItem* object) {
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->applyTo(object);
}

int ScnFeatures::applyRuntimeMsg(const MonRecord* msg) {
  if (!msg) return 0;
  char wanted[sizeof msg->object + 1];
  copyFieldText(wanted, sizeof wanted, msg->object, sizeof msg->object);
  if (!wanted[0]) return 0;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++) {
      Feature* f = m->items.get(k);
      if (f->kindId != msg->type) continue;
      if (BaseItem* object = f->matchObjectName(wanted)) {
        applyToAll(object);
        return 1;
      }
    }
  }
  return 0;
}

void ScnFeatures::select(Feature* feature) {
  if (!feature) return;
  feature->setSelected(1);
  selection.addElem(feature, UNIQ);
}

void ScnFeatures::unselect(Feature* feature) {
  if (!feature) return;
  feature->setSelected(0);
  if (selection.indexOf(feature) >= 0) selection.delElem(selection.indexOf(feature), MKEEP);
}

void ScnFeatures::unselectAll() {
  selection.clear();
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->unselectAll();
}

void ScnFeatures::forgetObject(BaseItem* object) {
  if (!object) return;
  for (int i = 0; i < managers.nbElem(); i++) managers.get(i)->forgetObject(object);
  // A forgotten feature is no longer held by the selection.
  if (object->type == TT_FeatureItem) {
    const int at = selection.indexOf(static_cast<Feature*>(object));
    if (at >= 0) selection.delElem(at, MKEEP);
  }
}

void ScnFeatures::removeFeature(Feature* feature) {
  if (!feature) return;
  if (selection.indexOf(feature) >= 0) selection.delElem(selection.indexOf(feature), MKEEP);
  FeatureMgr* owner = nullptr;
  for (int i = 0; i < managers.nbElem() && !owner; i++)
    if (managers.get(i)->items.indexOf(feature) >= 0) owner = managers.get(i);
  if (owner) owner->removeObject(feature);
}

int ScnFeatures::collect(const char* pattern, const char* text, int mode, int namesOnly,
                         Array<BaseItem>* hits) {
  int n = 0;
  for (int i = 0; i < managers.nbElem(); i++) {
    FeatureMgr* m = managers.get(i);
    for (int k = 0; k < m->items.nbElem(); k++)
      n += m->items.get(k)->searchCode(pattern, text, mode, namesOnly, hits);
  }
  return n;
}

Array<Feature>* ScnFeatures::itemsOf(int kind) {
  static Array<Feature> list("ScnFeatures::itemsOf");
  list.mode = MKEEP;
  list.clear();
  if (FeatureMgr* m = findById(kind))
    for (int i = 0; i < m->items.nbElem(); i++) list.addElem(m->items.get(i));
  return &list;
}

void ScnFeatures::copyTo(ScnFeatures* other) {
  if (!other || other == this) return;
  other->clear();
  other->database = database;
  other->scenario = scenario;
  other->eventSink = eventSink;
  FeatureLibs* libs = featureLibs();
  if (!libs) return;
  for (int i = 0; i < managers.nbElem(); i++)
    other->managerFor(libs->find(managers.get(i)->name));
}

// --- the database's part ------------------------------------------------------------------------

int Database::saveFeatures(const char* dir, const char* dbName) {
  int ok = 1;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s->features && s->features->save(s->name, dir, dbName) > 0) {
      addMessage((std::string("Features of <") + (s->name ? s->name : "") + "> are read-only!").c_str());
      ok = 0;
    }
  }
  return ok;
}

void Database::loadFeatures(const char* dir, const char* dbName) {
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s->features) s->features->load(s, dir, dbName);
  }
}

// --- the feature section of the runtime export --------------------------------------------------

namespace {
FeatureSectionReader g_sectionReader = nullptr;
}  // namespace

void setFeatureSectionReader(FeatureSectionReader reader) { g_sectionReader = reader; }
FeatureSectionReader featureSectionReader() { return g_sectionReader; }

int ScnFeatures::readRuntime(FILE* f, const char* what) {
  if (!g_sectionReader) return readEmptyFeatures(f, what);
  return g_sectionReader(this, f, what);
}

int readScenarioFeatures(ScnRep* scenario, FILE* f, const char* what) {
  if (!scenario || !scenario->features) return readEmptyFeatures(f, what);
  return scenario->features->readRuntime(f, what);
}
