/*
 * Gives database objects a base class name, code parts, a colour and links to their owners, and
 * handles their text form, copying, selection, naming and file locks. Reading gathers the whole
 * record in an ObjFields before applyObjFields touches the object, and write puts the parts out in
 * the order readObjFields expects. The owner links are plain pointers that are not freed here;
 * they choose the prefix in getFullName and the siblings that checkRename searches when rename
 * asks it. openFile sets the path on which toggleLock and releaseFile then work. While a run is
 * live, no select mark is set and isMarked answers 0.
 */
#include "dbobj/base_obj.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/identifiers.h"
#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/file_lock.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"

const char* const BASEOBJ_DEFAULT_SOURCE =
    "// The function must return true or false\n\nreturn false;\n";
const char* const BASEOBJ_DEFAULT_VARIABLES = "// Declare here your local data\n\n";

namespace {

// Longest base-class word a file may hold.
constexpr int kBaseClassWordWidth = 511;
// Longest own-file path.
constexpr int kPathWidth = 255;

// Null stays null here, so that an object without a base class or path passes that state on to its
// copies.
char* heapCopy(const char* text) { return text != nullptr ? strAlloc(text) : nullptr; }

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

bool isModelKind(int type) {
  return type == 18 || type == 40 || type == 46 || type == 105 || type == 106;
}

// 1 when a member of list other than self bears the name (byte comparison).
bool nameTakenIn(GfxObjList* list, const char* candidate, Base* self) {
  if (list == nullptr) return false;
  for (int i = 0; i < list->count(); i++) {
    Base* member = list->get(i);
    if (member == nullptr || member == self) continue;
    if (member->equalName(candidate)) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CodedObjectParts

const char* CodedObjectParts::defaultInit() {
  // The cast holds only while this part belongs to a BaseObj; the type code that picks the
  // template lives there and not in the code parts.
  const BaseObj* object = static_cast<const BaseObj*>(this);
  if (object->type == 32 || object->type == 64) return strDupN(objectInstanceTemplate(), 1200);
  return strDup(objectCallbackTemplate());
}

const char* CodedObjectParts::defaultSource() {
  return strDup(BASEOBJ_DEFAULT_SOURCE);
}

const char* CodedObjectParts::defaultVariables() {
  return strDup(BASEOBJ_DEFAULT_VARIABLES);
}

// ---------------------------------------------------------------------------------------------
// BaseObj: construction, text form

BaseObj::BaseObj(int typeCode, const char* objectName) : Base(typeCode, objectName) {
  owner = this;
}

BaseObj::~BaseObj() {
  // copyFrom, setBaseClass and openFile give each object its own heap copies of these strings, so
  // freeing them here does not touch the object they were copied from.
  free(path);
  path = nullptr;
  free(baseClass);
  baseClass = nullptr;
}

void BaseObj::clear() {
  // An alias shares its owned parts with another item, so its base class string is left alone.
  if (!isAlias) {
    free(baseClass);
    baseClass = nullptr;
  }
  CodeParts::clear();
  Base::clear();
}

int BaseObj::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%s\n", isEmpty(baseClass) ? "NULL" : baseClass);
  // A failure here does not end the write: the code parts and the colour still follow, and the
  // failure is carried in ok to the result.
  int ok = Base::write(f);
  if (type != 90 && type != 121) tagOwner(this, nullptr);
  ok &= CodeParts::write(f);
  fprintf(f, "%d\n", colour);
  return ok && !ferror(f) ? 1 : 0;
}

int BaseObj::readObjFields(FILE* f, int version, ObjFields& out) {
  if (f == nullptr) return 0;
  int got = dbReadWord(f, out.baseClass, kBaseClassWordWidth);
  if (got == 0) {
    kernelReport("cannot read coded object: file ends before its base-class line; "
                 "object unchanged\n");
    return 0;
  }
  if (got < 0) {
    kernelReport("cannot read coded object: base-class name <%.40s...> longer than %d "
                 "characters; object unchanged\n", out.baseClass.c_str(), kBaseClassWordWidth);
    return 0;
  }
  // NULL is the word write uses for an empty base class, so it is turned back into no base class
  // and not stored as a name.
  out.hasBaseClass = out.baseClass != "NULL";
  out.withInline = version >= 20;
  if (!readBaseFields(f, version, out.base)) return 0;
  if (!out.code.read(f, version)) {
    kernelReport("cannot read coded object <%s>: code parts cut short; object unchanged\n",
                 out.base.item.name.c_str());
    return 0;
  }
  // Files below version 410 end without a colour. hasColour then stays unset, and applyObjFields
  // leaves the object's present colour as it is.
  if (version >= 410) {
    if (fscanf(f, "%d\n", &out.colour) != 1) {
      kernelReport("cannot read coded object <%s>: colour line missing; object unchanged\n",
                   out.base.item.name.c_str());
      return 0;
    }
    out.hasColour = true;
  }
  return 1;
}

void BaseObj::applyObjFields(ObjFields& in) {
  // An object filled from a file no longer counts as a copy, so a later copyTo records this
  // object's own id as the source.
  sourceId = 0;
  if (in.hasBaseClass)
    setBaseClass(in.baseClass.c_str());
  else {
    free(baseClass);
    baseClass = nullptr;
  }
  applyBaseFields(in.base);
  callbackKind = in.code.callbackKind;
  include.takeFrom(in.code.include);
  variables.takeFrom(in.code.variables);
  // Files before version 20 hold no inline part: the object's own stays.
  if (in.withInline) inlineCode.takeFrom(in.code.inlineCode);
  init.takeFrom(in.code.init);
  source.takeFrom(in.code.source);
  if (in.hasColour) colour = in.colour;
}

int BaseObj::read(FILE* f, int version) {
  ObjFields fields;
  if (!readObjFields(f, version, fields)) return 0;
  applyObjFields(fields);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Replaced Base operations

int BaseObj::rename(const char* newName, int check) {
  const char* ident = strToIdentifier(newName != nullptr ? newName : "", nullptr);
  // The candidate is held in its own string, so that nothing the two checks do with temporary
  // strings can change it before changeName uses it.
  std::string candidate = ident != nullptr ? ident : "";
  if (candidate.empty()) return 0;
  // Both checks must pass before the name is touched, so a refused rename leaves the object as it
  // was. With check 0 a duplicate name is accepted.
  if (check && (!isNameFree(candidate.c_str()) || !checkRename(candidate.c_str()))) return 0;
  changeName(candidate.c_str());
  return 1;
}

int BaseObj::select(int n) {
  Base::select(n);
  // The mark takes the last n, while selCount adds them up: select(1) called twice gives selCount
  // 2 and selectMark 1. During a live run the count still changes but the mark stays 0.
  selectMark = linkRunIsLive() ? 0 : n;
  return n;
}

int BaseObj::relink() {
  needsRelink = 0;
  return 0;
}

void BaseObj::resetOwners() {
  setScenario(nullptr);
  setLogic(nullptr);
  setKnowledge(nullptr);
  setBehaviorTree(nullptr);
}

int BaseObj::toggleLock() {
  // Without a path there is no file to lock, and the flag is returned unchanged.
  if (path == nullptr) return locked;
  locked = (int16_t)fileLockToggle(locked, path);
  // The state is asked for again after the toggle, so the flag shows what the lock file says and
  // not merely what was requested.
  locked = (int16_t)fileLockQuery(path);
  return locked;
}

void BaseObj::unlink(Base* obj) {
  if (obj == nullptr) return;
  // A link field added to the class must be entered here too, or it would go on pointing to obj
  // after the unlink.
  BaseObj** links[8] = {&logic, &knowledge, &behaviorTree, &model,
                        &graph, &ownerLink7, &ownerLink8, &pattern};
  for (BaseObj** link : links)
    if (*link != nullptr && static_cast<Base*>(*link) == obj) *link = nullptr;
}

void BaseObj::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

const char* BaseObj::getCode() {
  if (source.text == nullptr) return nullptr;
  return strStripComments(getSource(), 1);
}

// ---------------------------------------------------------------------------------------------
// Appended operations

Base* BaseObj::pickTypeExcept(int x, int y, int mode, int typeCode, Base* except) {
  Base* hit = pickType(x, y, mode, typeCode);
  // When the hit is the excluded object the answer is null; no second search is made for something
  // beneath it.
  return hit == except ? nullptr : hit;
}

Base* BaseObj::pickType(int x, int y, int mode, int typeCode) {
  return typeCode == type ? pick(x, y, mode) : nullptr;
}

Base* BaseObj::pickExcept(int x, int y, int mode, Base* except) {
  Base* hit = pick(x, y, mode);
  return hit == except ? nullptr : hit;
}

int BaseObj::getPointLink(int kind, int x, int y) {
  (void)kind;
  (void)x;
  (void)y;
  return -1;
}

UsrInterface* BaseObj::getInterface() { return nullptr; }

int BaseObj::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  if (nameOnly) return Base::searchCode(pattern, replacement, replace, nameOnly, hits);
  int total = CodeParts::searchReplace(pattern, replacement, replace);
  // The object may be added here and again by the Base search of the description; UNIQ keeps it in
  // the list once. Two finds in the code and one in the description give 3 and a single entry.
  if (total > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  total += Base::searchCode(pattern, replacement, replace, 0, hits);
  return total;
}

void BaseObj::setBaseClass(const char* text) {
  // Blanks are replaced because write stores the name as one word and dbReadWord stops at
  // whitespace: a blank would push the rest of the name into the next field. The copy is made
  // before the free, so text may be the present base class.
  char* copy = isEmpty(text) ? nullptr : heapCopy(strBlankTo('_', text));
  free(baseClass);
  baseClass = copy;
}

const char* BaseObj::getFullName() {
  // The order of this array is the order of preference; context and then ownerLink7 are tried only
  // when the six are null. The owner's plain name is used, not its full one, so the result has one
  // level: owner Door and name Open give Door::Open.
  BaseObj* owners[6] = {logic, knowledge, model, graph, ownerLink8, pattern};
  Base* first = nullptr;
  for (BaseObj* o : owners) {
    if (o != nullptr) {
      first = o;
      break;
    }
  }
  if (first == nullptr) first = context;
  if (first == nullptr) first = ownerLink7;
  if (first == nullptr) return name;
  return strAdd(first->name, "::", name);
}

void BaseObj::saveValues() {}
void BaseObj::restoreValues() {}

void BaseObj::unselect() {
  selCount = 0;
  if (!kernelIsEngine()) selectMark = 0;   // an engine keeps no select marks
}

int BaseObj::decHighlight() {
  // The test keeps the counter from going below zero: 2 goes to 1, then to 0, and stays there.
  if (highlight == 0) return 0;
  highlight = (int16_t)(highlight - 1);
  return highlight;
}

int BaseObj::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  char groupPath[sizeof msg->text];
  char objectName[sizeof msg->object];
  copyFieldText(groupPath, sizeof groupPath, msg->text, sizeof msg->text);
  copyFieldText(objectName, sizeof objectName, msg->object, sizeof msg->object);
  // Base class and name must both match, since objects in different groups may bear the same name.
  // The result 0 does not prove a mismatch, because a matching message may carry the value 0.
  if (!hasBaseClassName(groupPath) || name == nullptr || strcmp(objectName, name) != 0) return 0;
  if (highlight != 0) highlight = (int16_t)(highlight - 1);
  return msg->value;
}

int BaseObj::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr || msg->type != type) return 0;
  char groupPath[sizeof msg->text];
  char objectName[sizeof msg->object];
  copyFieldText(groupPath, sizeof groupPath, msg->text, sizeof msg->text);
  copyFieldText(objectName, sizeof objectName, msg->object, sizeof msg->object);
  if (!hasBaseClassName(groupPath) || name == nullptr || strcmp(objectName, name) != 0) return 0;
  // Here a matching message starts the highlight afresh at its full length, whereas onRuntimeMsg
  // takes one frame off.
  highlight = (int16_t)databaseServices()->highlightLength();
  return msg->value;
}

void BaseObj::copyTo(BaseObj* target) {
  if (target == nullptr || target == this) return;
  // copyFrom has to come before Base::copyTo: it copies the lock flag and needsRelink from the
  // source, and Base::copyTo then clears the lock and sets needsRelink to 1 for the new object.
  target->copyFrom(this);
  Base::copyTo(static_cast<Base*>(target));
  CodeParts::copyTo(static_cast<CodeParts*>(target));
  target->owner = target;
  // The copy starts without a base class and without a file, although copyFrom has just duplicated
  // both strings.
  free(target->baseClass);
  target->baseClass = nullptr;
  free(target->path);
  target->path = nullptr;
  target->id = -1;
  // A copy of a copy keeps the sourceId that copyFrom brought along. Object 12 with sourceId 0
  // gives a copy with sourceId 12, and a copy of that one again has 12.
  if (sourceId == 0) target->sourceId = id;
}

void BaseObj::connectArrow(GfxObjList* list) { (void)list; }
void BaseObj::fitSize() {}
int BaseObj::isOn() { return 1; }
int BaseObj::isOff() { return 0; }
void BaseObj::setLogic(BaseObj* o) { logic = o; }
void BaseObj::setKnowledge(BaseObj* o) { knowledge = o; }
void BaseObj::setBehaviorTree(BaseObj* o) { behaviorTree = o; }
void BaseObj::setModel(BaseObj* o) { model = o; }
void BaseObj::setGraph(BaseObj* o) { graph = o; }
void BaseObj::setOwnerLink7(BaseObj* o) { ownerLink7 = o; }
void BaseObj::setOwnerLink8(BaseObj* o) { ownerLink8 = o; }
void BaseObj::setPattern(BaseObj* o) { pattern = o; }

Base* BaseObj::findById(int wanted) { return id == wanted ? this : nullptr; }

Base* BaseObj::findByTypeName(int typeCode, const char* wanted) {
  return typeCode == type && wanted != nullptr && equalName(wanted) ? this : nullptr;
}

Base* BaseObj::findByTypeId(int typeCode, int wanted) {
  return typeCode == type && id == wanted ? this : nullptr;
}

int BaseObj::isDetached() {
  // These types, and objects without a logic, never count as detached. Others do when their base
  // class differs from the path of the open group: with A::B open, an object of A::B gives 0,
  // while one of A or without a base class gives 1.
  if (type == 15 || type == 16 || type == 39 || type == 136) return 0;
  if (logic == nullptr) return 0;
  const char* open = behaviourServices()->openGroup(logic);
  bool inView;
  if (!isEmpty(baseClass))
    inView = !isEmpty(open) && hasBaseClassName(open);
  else
    inView = isEmpty(open);
  return inView ? 0 : 1;
}

int BaseObj::hasBaseClass() { return isEmpty(baseClass) ? 0 : 1; }

// ---------------------------------------------------------------------------------------------
// Other operations

int BaseObj::hasBaseClassName(const char* text) {
  // Null and the empty string count as the same here, so an object without a base class matches a
  // message or group path that is empty.
  bool mineEmpty = isEmpty(baseClass);
  bool otherEmpty = isEmpty(text);
  if (mineEmpty || otherEmpty) return mineEmpty && otherEmpty ? 1 : 0;
  return strcmp(baseClass, text) == 0 ? 1 : 0;
}

const char* BaseObj::getBaseClassScope() {
  const int width = 255;
  char* out = strGetNew(width);
  if (out == nullptr) return "";
  if (isEmpty(baseClass)) return out;
  const char* last = strrchr(baseClass, ':');
  if (last == nullptr || last == baseClass) return out;
  // last is the second colon of the final "::", so one more character is taken off. For A::B::C it
  // stands at index 5, n is 4 and the scope is A::B.
  int n = (int)(last - 1 - baseClass);
  if (n > width) n = width;
  memcpy(out, baseClass, (size_t)n);
  out[n] = '\0';
  return out;
}

int BaseObj::baseClassHasPart(const char* part) {
  if (isEmpty(baseClass)) return isEmpty(part) ? 1 : 0;
  if (part == nullptr) return 0;
  const char* at = strstr(baseClass, part);
  if (at == nullptr) return 0;
  bool atStart = at == baseClass || at[-1] == ':';
  const char* end = at + strlen(part);
  bool atEnd = *end == '\0' || *end == ':';
  return atStart && atEnd ? 1 : 0;
}

void BaseObj::copyFrom(BaseObj* src) {
  if (src == nullptr || src == this) return;
  // This is the full copy: unlike copyTo it leaves the target with the source's base class, path
  // and lock details. The links are copied as pointers, so both objects then refer to the same
  // owners.
  Base::assign(src);
  src->CodeParts::copyTo(static_cast<CodeParts*>(this));
  owner = this;
  sourceId = src->sourceId;
  char* newBase = heapCopy(src->baseClass);
  free(baseClass);
  baseClass = newBase;
  char* newPath = heapCopy(src->path);
  free(path);
  path = newPath;
  lockInfo = src->lockInfo;
  word3 = src->word3;
  word4 = src->word4;
  selectMark = src->selectMark;
  colour = src->colour;
  logic = src->logic;
  knowledge = src->knowledge;
  behaviorTree = src->behaviorTree;
  model = src->model;
  graph = src->graph;
  ownerLink7 = src->ownerLink7;
  ownerLink8 = src->ownerLink8;
  pattern = src->pattern;
}

void BaseObj::setSelectMark(int n) { selectMark = linkRunIsLive() ? 0 : n; }

int BaseObj::isMarked() {
  // A live run hides the selection from callers without clearing it: selCount may still be above
  // zero while the answer is 0.
  if (linkRunIsLive()) return 0;
  return selectMark != 0 || selCount > 0 ? 1 : 0;
}

int BaseObj::hasDefaultColour() { return colour == 0xFFFFFF ? 1 : 0; }

FILE* BaseObj::openFile(const char* mode, const char* folder, const char* ext,
                        const char* fileName) {
  // The old path goes first, so after an early return the object has none, and toggleLock and
  // releaseFile leave the lock file alone.
  free(path);
  path = nullptr;
  if (folder == nullptr || mode == nullptr) return nullptr;
  const char* stem = fileName != nullptr ? fileName : name;
  std::string full = std::string(folder) + "/" + (stem ? stem : "") + "." + (ext ? ext : "");
  if ((int)full.size() > kPathWidth) {
    kernelReport("cannot open the file of <%s>: path of %d characters is longer than %d: "
                 "%.60s...\n", name, (int)full.size(), kPathWidth, full.c_str());
    return nullptr;
  }
  path = heapCopy(full.c_str());
  locked = (int16_t)fileLockQuery(path);
  // Only a mode that begins with w breaks an existing lock; other modes go on to open the file and
  // leave the lock in place. The flag keeps the state found before the break.
  if (mode[0] == 'w' && locked) fileLockBreak(path);
  lockInfo = fileLockOwner();
  return fileOpen(path, mode);
}

void BaseObj::releaseFile() {
  if (path != nullptr && locked) fileLockRelease(path);
}

GfxObjList* BaseObj::inputList() {
  // The list is shared by all objects and emptied on each call, so a caller must finish with it,
  // or copy it, before asking for the inputs of another object. It must not be deleted.
  static GfxObjList inputs("BaseObj::inputList");
  inputs.clear();
  if (logic == nullptr) return &inputs;
  GfxObjList* view = behaviourServices()->groupContent(logic, 0);
  if (view == nullptr) return &inputs;
  BehaviourServices* behaviour = behaviourServices();
  for (int i = 0; i < view->count(); i++) {
    Base* element = view->get(i);
    if (element == nullptr) continue;
    bool leadsHere = false;
    // How an element leads on depends on its type: 5, 6 and 7 are asked for their arrow's target,
    // 8 for the target of its transition, and 9, 10, 11 and 13 whether they link to this object.
    switch (element->type) {
      case 5: case 6: case 7:
        leadsHere = behaviour->arrowTarget(element) == this;
        break;
      case 9: case 10: case 11: case 13:
        leadsHere = behaviour->linksTo(element, this) != 0;
        break;
      case 8:
        leadsHere = behaviour->transitionTarget(element) == this;
        break;
      default:
        break;
    }
    if (leadsHere) inputs.addElem(element, UNIQ);
  }
  return &inputs;
}

GfxObjList* BaseObj::outputList() {
  // This list is separate from the one in inputList, so the inputs and outputs of an object can be
  // held together; the next outputList call overwrites it.
  static GfxObjList outputs("BaseObj::outputList");
  outputs.clear();
  if (logic == nullptr) return &outputs;
  GfxObjList* view = behaviourServices()->groupContent(logic, 0);
  if (view == nullptr) return &outputs;
  for (int i = 0; i < view->count(); i++) {
    Base* element = view->get(i);
    if (element != nullptr && element->type == 8 &&
        behaviourServices()->transitionSource(element) == this)
      outputs.addElem(element, UNIQ);
  }
  return &outputs;
}

// The siblings whose names a rename must avoid: the open group's members (or the logic's own
// list) of the object's type code for an element of a logic; the knowledge's list for a
// member of a knowledge; every other model of the model manager for a model member (each
// model answers for its components, data models and functions); the graph's curves or charts.
int BaseObj::checkRename(const char* candidate) {
  if (candidate == nullptr) return 1;
  BehaviourServices* behaviour = behaviourServices();
  if (logic != nullptr) {
    GfxObjList* siblings = behaviour->openGroup(logic) != nullptr
                               ? behaviour->openGroupMembers(logic, type)
                               : behaviour->logicListOf(logic, type, 0);
    return nameTakenIn(siblings, candidate, this) ? 0 : 1;
  }
  if (knowledge != nullptr)
    return nameTakenIn(behaviour->knowledgeListOf(knowledge, type, 0), candidate, this) ? 0 : 1;
  // Outside a logic or a knowledge an engine accepts every name: it has no model repository
  // to search and renames nothing for uniqueness.
  if (kernelIsEngine()) return 1;
  if (isModelKind(type)) {
    ModelServices* models = modelServices();
    for (int i = 0; i < models->modelCount(); i++) {
      BaseObj* other = models->model(i);
      if (other == nullptr || other == model) continue;
      if (other->findByTypeName(ALL, candidate) != nullptr) return 0;
    }
    return 1;
  }
  if (graph != nullptr)
    return nameTakenIn(modelServices()->graphListOf(graph, type, 0), candidate, this) ? 0 : 1;
  // An object that has none of these owners has no siblings to search, so the name is accepted and
  // the case is only logged.
  kernelLog("BaseObj::checkRename void with type: %s\n", getTypeName(type));
  return 1;
}

int BaseObj::arrowHead(int x1, int y1, int x2, int y2, int out[6], float scale, int size,
                       int where) {
  // An engine draws no diagrams: the points are left as they are.
  if (out == nullptr || kernelIsEngine() || (x1 == x2 && y1 == y2)) return 0;
  double angle = atan2((double)(y2 - y1), (double)(x2 - x1) + 1e-7);
  double c = cos(angle);
  double s = sin(angle);
  int px, py;
  if (where == 2) {
    px = x1;
    py = y1;
  } else if (where == 1) {
    px = (int)((x1 + x2) * 0.5);
    py = (int)((y1 + y2) * 0.5);
  } else {
    px = x2;
    py = y2;
  }
  double L = size;
  double h = L * 0.5;
  // The corners are one back corner, the tip, and the other back corner, with the base as wide as
  // the head is long. For a line from (0,0) to (100,0), size 10 and the tip at the end, L is 10
  // and h is 5, which gives (90,5), (100,0) and (90,-5).
  int corners[6] = {px - (int)(h * s + c * L), py - (int)(s * L - h * c),
                    px, py,
                    px - (int)(c * L - h * s), py - (int)(h * c + s * L)};
  // Scaling comes last and also moves the tip, so the end points must be given unscaled: at scale
  // 2 a tip at (100,0) is returned as (200,0).
  for (int i = 0; i < 6; i++) out[i] = (int)((float)corners[i] * scale);
  return 1;
}
