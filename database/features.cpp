// Map features and their managers: a feature's name, code, link to an object and records,
// and the manager that keeps one kind's features of a scenario in its file.
#include "database/features.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/identifiers.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_set.h"
#include "link/link_state.h"
#include "core/whole_file.h"

// --- features -----------------------------------------------------------------------------------

Feature::Feature(int kind, const char* featureName, FeatureMgr* owner)
    : BaseItem(TT_FeatureItem, featureName && *featureName ? featureName : "Fea"),
      manager(owner),
      kindId(kind) {
  // The code item starts empty; the library gives it its text and description.
}

Feature::~Feature() { release(); }

// Drops only this feature's share of the interface set; the set itself lives on while another
// shared_ptr holds it. The link and the reference stay. A clear followed by destruction runs this
// twice on the same feature.
void Feature::release() {
  code.freeText();
  interfaces.reset();
}

void Feature::clear() {
  release();
  BaseItem::clear();
}

// A null name counts as an empty one, and the result is 1 in every case. The set held by the
// feature is renamed along with it.
int Feature::rename(const char* newName, int check) {
  (void)check;
  const char* made = strToIdentifier(newName ? newName : "", nullptr);
  const std::string next = made ? made : "";
  // Must come before setName, because renameInterface needs the old name next to the new one:
  // going from "A" to "B" it gets ("A", "B"). An empty or unchanged name skips that call and is
  // just copied into the set.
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
    // setText takes a writable char pointer, so it gets a local copy rather than the caller's
    // const text. With an empty string, &copy[0] still points at a valid terminator.
    std::string copy = text ? text : "";
    code.setText(&copy[0], nullptr);
    return;
  }
  std::string copy = text && *text ? text : "No Description";
  code.setText(&copy[0], nullptr);
}

// "Road" with id 3 gives "Road_3" and with id 0 "Road_0"; with id -1, which duplicateInto assigns,
// it stays "Road".
const char* Feature::uniqueName() {
  const std::string own = name ? name : "";
  const std::string result = id >= 0 ? own + "_" + std::to_string(id) : own;
  char* out = strGetNew((int)result.size() + 1);
  std::memcpy(out, result.c_str(), result.size() + 1);
  return out;
}

int Feature::mgrFlag() const { return manager ? manager->runFlag : 0; }
ScnRep* Feature::mgrValue() const { return manager ? manager->scenario : nullptr; }

// The comparison is made before blanks are replaced, so "a b" given to a feature named "a_b" still
// goes through setName, with the same result. Unlike rename, this leaves the interface set's name
// alone.
void Feature::setFeatureName(const char* newName) {
  if (!newName || !*newName || (name && std::strcmp(name, newName) == 0)) return;
  std::string s(newName);
  for (char& c : s)
    if (c == ' ') c = '_';
  setName(s.c_str(), 0);
}

// The order of the lines is the one that read expects for the newest versions; a change here needs
// a matching version branch there. The fprintf results are not looked at one by one, so the ferror
// test at the end reports their failures.
int Feature::write(FILE* f) {
  if (!BaseItem::write(f)) return 0;
  std::fprintf(f, "%d\t%d\t%d\n", kindId, shortValue, word);
  std::fprintf(f, "%d\t%d\t%d\n", display1, display2, display3);
  if (!code.write(f)) return 0;
  if (!writeLink(f)) return 0;
  return std::ferror(f) ? 0 : 1;
}

int Feature::writeLink(FILE* f) {
  // Without a link the word "null" is the whole link part: a set the feature may still hold is not
  // written, and readLink stops at that word.
  if (!linked) {
    fileWriteString(f, "null");
    return std::ferror(f) ? 0 : 1;
  }
  fileWriteString(f, linked->name ? linked->name : "");
  // Writing can change the feature: readLink expects a set after each name other than "null", so a
  // missing one is made here and then synced with the object's own before it goes out.
  if (!interfaces) interfaces = std::make_shared<UsrInterface>(nullptr, name);
  if (UsrInterface* theirs = linked->getInterface()) interfaces->syncWith(theirs);
  return interfaces->write(f);
}

namespace {

// The object of that name in the database's object lists (each asked in turn), or null.
BaseObj* findLinkTarget(Database* db, const char* wanted) {
  // An empty name finds nothing. The lists are asked in the order given below, so when a logic and
  // a model share a name, the logic is the one linked.
  if (!db || !wanted || !*wanted) return nullptr;
  for (DbPart* part : {db->logics, db->knowledge, db->models, db->behaviourTrees, db->graphs,
                       db->patterns})
    if (part)
      if (BaseObj* hit = dynamic_cast<BaseObj*>(part->findObjectNamed(wanted))) return hit;
  return nullptr;
}

}  // namespace

// Returns 0 only when the record cannot be read. "null" and a name that no longer resolves both
// give 1, so a vanished object does not stop the load of the remaining features.
int Feature::readLink(FILE* f, int version) {
  const char* read = fileReadString(f);
  if (!read) return 0;
  if (std::strcmp(read, "null") == 0) return 1;
  // Kept in a string of its own, so that the name does not depend on the buffer from
  // fileReadString while the rest of the record is read.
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
  // linkObject has already stored a copy of the object's set if it publishes one; this covers an
  // object that publishes none.
  if (!interfaces) interfaces = std::make_shared<UsrInterface>(nullptr, name);
  // The copy taken from the object is emptied so that the file's record fills the set. Only
  // afterwards is it synced with what the object publishes now.
  interfaces->clear(0);
  if (!interfaces->read(f, version)) return 0;
  if (UsrInterface* theirs = target->getInterface()) interfaces->syncWith(theirs);
  return 1;
}

// Null just removes the link and keeps the set. Otherwise a published set is copied into a new
// UsrInterface, so other holders of the previous set keep theirs unchanged by this call.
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

// Does nothing without a set. The set takes the linked object's name when there is one, else the
// feature's own; relinkAll calls this for each feature of a manager.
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

// Gives 1 when the link was dropped, even if the reference went too, and 2 when only the reference
// matched. Objects are compared by address, not by name or id. The interface set stays.
int Feature::forget(BaseItem* object) {
  int n = forgetLink(object);
  if (object && reference == object) {
    reference = nullptr;
    n = n ? n : 2;
  }
  return n;
}

// The manager and the selection of the other feature are left as they are, so the caller has to
// add it to a manager. It gets a set object of its own, or none if this feature has none.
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

// With namesOnly, "Ro" finds "Road" but not "MyRoad". Otherwise text and mode go on to the code's
// searchReplace. The result is 1 for a find even when hits is null or already holds the feature.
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
  // Above 268 the name and id are in the base record; up to 268 the name has a line of its own and
  // the id leads the next one. The width 79 leaves room for the terminator in oldName.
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
  // The display values grew with the versions: none up to 190, one up to 279, the first and third
  // up to 300, all three from 301. A line "1 2" of version 290 sets display1 to 1 and display3 to
  // 2, while display2 keeps its value.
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
  // The link part exists from 270 on. A record of version 269 thus has the base record but ends
  // after the code.
  if (version >= 270 && !readLink(f, version)) return 0;
  return 1;
}

Feature* Feature::matchId(int kind, int wanted) {
  return kind == kindId && wanted == id ? this : nullptr;
}

Feature* Feature::matchName(const char* wanted) {
  return wanted && name && std::strcmp(name, wanted) == 0 ? this : nullptr;
}

// The kind is compared with kindId for the feature but with the type code for the linked object.
// The feature itself is tried first.
BaseItem* Feature::matchObject(int kind, int wanted) {
  if (Feature* self = matchId(kind, wanted)) return self;
  return linked && linked->type == kind && linked->id == wanted ? linked : nullptr;
}

BaseItem* Feature::matchObjectName(const char* wanted) {
  if (Feature* self = matchName(wanted)) return self;
  return wanted && linked && linked->name && std::strcmp(linked->name, wanted) == 0 ? linked
                                                                                    : nullptr;
}

// Kinds play no part here: a feature with id 3 that links an object with id 7 answers to both 3
// and 7, giving itself for the first and the object for the second.
BaseItem* Feature::matchOnlyId(int wanted) {
  if (id == wanted) return this;
  return linked && linked->id == wanted ? linked : nullptr;
}

// --- managers -----------------------------------------------------------------------------------

FeatureMgr::FeatureMgr(int kind, const char* kindName, Database* db, void* sink)
    : database(db), eventSink(sink), items("items"), savedItems("savedItems"), kindId(kind) {
  // Both lists own their features: an entry taken out with MDELETE is destroyed, so a pointer may
  // be in just one of them at a time.
  items.mode = MDELETE;
  savedItems.mode = MDELETE;
  textCopy(name, kindName, sizeof name);
}

FeatureMgr::~FeatureMgr() {
  items.clean(MDELETE);
  savedItems.clean(MDELETE);
}

// Kind "Road" and scenario "Plan" give "<folder>/Road_Plan.fea". A null folder or scenario counts
// as empty, but kind must not be null.
const char* FeatureMgr::filePath(const char* folder, const char* kind, const char* scenarioName) {
  std::string p = std::string(folder ? folder : "") + "/" + kind + "_" +
                  (scenarioName ? scenarioName : "") + ".fea";
  char* out = strGetNew((int)p.size() + 1);
  std::memcpy(out, p.c_str(), p.size() + 1);
  return out;
}

// The file is committed only after each feature has written its record; the first failure abandons
// the output and gives 0.
int FeatureMgr::save(const char* scenarioName, const char* folder, const char* dbName) {
  (void)dbName;
  FileCommit out;
  FILE* f = out.open(filePath(folder, name, scenarioName));
  if (!f) return 0;
  // The first number is the version that readRecords hands to Feature::read and so picks the
  // branches there; the second is the number of records that follow.
  std::fprintf(f, "%d\t%d\n", 610, items.nbElem());
  for (int i = 0; i < items.nbElem(); i++)
    if (!items.get(i)->write(f)) {
      out.abandon();
      return 0;
    }
  return out.commit() ? 1 : 0;
}

// A count below 0 or above 1000000 is refused before anything is created. On a later failure the
// features read so far stay in list, and the caller deals with them.
int FeatureMgr::readRecords(FILE* f, Array<Feature>& list) {
  int version = 0, n = 0;
  if (!textScanLine(f, 2, "%d %d", &version, &n) || n < 0 || n > 1000000) return 0;
  for (int i = 0; i < n; i++) {
    Feature* feature = newFeature();
    if (!feature) return 0;
    // The link is resolved through the feature's manager during this call, so a newFeature
    // override must already set the manager. The assignment after the read comes too late for
    // that.
    if (!feature->read(f, version, 0)) {
      // Not yet in the list, so nothing else would delete it.
      delete feature;
      return 0;
    }
    feature->manager = this;
    list.addElem(feature);
  }
  return 1;
}

// The scenario serves only for its name here; it is bind that stores it in the manager.
int FeatureMgr::load(ScnRep* owner, const char* folder, const char* dbName) {
  (void)dbName;
  if (!owner || !owner->name) return 0;
  const char* path = filePath(folder, name, owner->name);
  if (!fileExists(path)) return 1;   // a kind without features has no file
  FILE* f = fileOpen(path, "r");
  if (!f) return 0;
  // Features gather in a separate list, and items is emptied only after the whole file was read.
  // That is what lets a failed load keep the present features.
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
  // Both lists now hold the same pointers and both are in delete mode. This one has to let go of
  // them without deleting, or the features would have two owners.
  read.clear();
  relinkAll();
  return 1;
}

// Unlike save, this writes no version number before the count.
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

// A library's drawFn takes the place of the virtual draw; the two are not combined.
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
  // Numbers are given before sorting, so they follow the earlier order: "B", "A" become 1 and 2,
  // and the sorted list is then "A" with id 2, "B" with id 1.
  renumberItems();
  sortByName();
}

// The database, scenario and event sink are shared as plain pointers. The features the other
// manager held are deleted, its saved copies included.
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

// The name is made unique before the feature joins items. Added first, it would find its own name
// taken and come out as "Road2" even with no other "Road" present.
Feature* FeatureMgr::create(Feature* templ, double a, double b) {
  if (!templ || !templ->canCreate()) return nullptr;
  Feature* made = templ->createAt(a, b);
  if (!made) return nullptr;
  const char* unique = makeUniqueName(made->name);
  made->setName(unique, 0);
  addItem(made);
  return made;
}

// With A, B, C and feature C, at is 2: take leaves A, B and insertAt(1) gives A, C, B. Ids are not
// renumbered.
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
  // After the removal the neighbour has moved down to index at, so at + 1 is the place just behind
  // it: from A, B, C, moving A leaves B, C and then gives B, A, C.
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

// Texts follow each other with no separator added, and a feature that gives null is skipped.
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

// Same test as firstError, but gives the feature even when its linked object was what matched.
Feature* FeatureMgr::firstFound(int value) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items.get(i)->matchOnlyId(value)) return items.get(i);
  return nullptr;
}

// An object linked by three features gets three marks from this call.
void FeatureMgr::countLinks() {
  for (int i = 0; i < items.nbElem(); i++)
    if (BaseObj* object = items.get(i)->linked) object->mark++;
}

void FeatureMgr::removeByName(const char* itemName) {
  // The name may be one of the items' own, which goes with the first one deleted.
  const std::string wanted = itemName ? itemName : "";
  // Runs backwards so that a deletion does not shift entries still to be visited. A null name
  // deletes nothing, though the items are renumbered all the same.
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
    // A feature without a name is not matched by removeByName, so the count stays the same and the
    // last one is deleted directly. Each pass therefore removes at least one and the loop ends.
    if (items.nbElem() == before) items.delElem(items.nbElem() - 1, MDELETE);
  }
}

// The default flags 0x10000 have a zero low half and stay; 0x10001 is deleted. Ids are not
// renumbered here.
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

// The reverse of the order in draw, so what was drawn last is asked first.
BaseItem* FeatureMgr::pick(float x, float y) {
  for (int i = items.nbElem() - 1; i >= 0; i--)
    if (BaseItem* hit = items.get(i)->pick(x, y)) return hit;
  return nullptr;
}

void FeatureMgr::applyTo(BaseItem* object) {
  if (!object || !object->name) return;
  const Feature* asFeature = dynamic_cast<const Feature*>(object);
  // A feature's kind id is needed here because its type is the common TT_FeatureItem, whatever its
  // kind.
  const int kind = asFeature ? asFeature->kindId : object->type;
  for (int i = 0; i < items.nbElem(); i++) {
    Feature* f = items.get(i);
    if (f->kindId == kind && f->name && std::strcmp(f->name, object->name) == 0)
      f->apply(object);
  }
}

// Adds the feature even when its linked object matched, and does not check whether the list
// already has it.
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

// Goes through all items without stopping at the first hit, since several features can refer to
// the same object and each must drop its pointer.
int FeatureMgr::forgetObject(BaseItem* object) {
  int n = 0;
  for (int i = 0; i < items.nbElem(); i++) n += items.get(i)->forget(object) != 0;
  return n > 0 ? 1 : 0;
}

// Works by name: each item bearing the object's name is deleted. If the object is one of them, the
// caller's pointer is dangling afterwards.
void FeatureMgr::removeObject(BaseItem* object) {
  if (object && object->name) {
    const std::string wanted = object->name;   // the object may be one of the items
    removeByName(wanted.c_str());
  }
}

// A free name comes back unchanged. If "Road" is taken, "Road2" is tried, then "Road3", until one
// is free; for a taken "Road7" the first try is "Road8".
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
    // The digits are read as a decimal number, so leading zeros are lost: a taken "Road007" goes
    // on with "Road8". Without trailing digits the count starts from 1, which the loop raises to 2
    // before its first try.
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

// Sorts only while the high half of flags is nonzero. The order is strcmp's, so "Zoo" comes before
// "abc", and a missing name sorts as an empty one.
void FeatureMgr::sortByName() {
  if (!(flags >> 16) || items.nbElem() < 2) return;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < items.nbElem(); i++) {
      Feature* a = items.get(i);
      Feature* b = items.get(i + 1);
      // Strictly greater: features with equal names keep their order, and swapping on equality
      // would never let the loop end.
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

// Each feature prepares before its copy is taken, so keepCopy sees the prepared state. runFlag,
// which features read through mgrFlag, is set only after all of them are done.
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
  // Cleared first, so that mgrFlag already gives 0 while the features run restoreRun.
  runFlag = 0;
  for (int i = 0; i < items.nbElem(); i++) items.get(i)->restoreRun();
  removeMarked();
  // As soon as there is one saved copy, the whole list is replaced by the copies. With none, the
  // features stay, less the ones marked for deletion. The final clear releases the pointers that
  // items now owns.
  if (savedItems.nbElem() > 0) {
    items.clean(MDELETE);
    for (int i = 0; i < savedItems.nbElem(); i++) items.addElem(savedItems.get(i));
    savedItems.clear();
  }
}

// Gives 1 only when a file was there and its removal was accepted; a kind that has no file gives
// 0.
int FeatureMgr::removeFile(const char* scenarioName, const char* folder, const char* dbName) {
  (void)dbName;
  const char* path = filePath(folder, name, scenarioName);
  // Removed with the database save's other files, not before.
  return fileExists(path) && wholeFileRemove(path) ? 1 : 0;
}
