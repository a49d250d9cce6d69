#include "models/model.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"
#include "models/component.h"
#include "models/member_rules.h"
#include "models/data_model.h"
#include "models/glstudio.h"
#include "models/matlab_function.h"
#include "models/model_list.h"
#include "models/simulink.h"

namespace {

// Every model of the manager forgets the object.
void unlinkEverywhere(ModelList* manager, Base* object) {
  if (manager == nullptr || object == nullptr) return;
  for (int i = 0; i < manager->modelCount(); i++)
    if (ModelRep* m = manager->modelAt(i)) m->unlink(object);
}

const char* memberKindName(int kind) {
  switch (kind) {
    case TT_Matlab: return "MATLAB functions";
    case TT_Simulink: return "Simulink components";
    case TT_GlStudio: return "GL Studio components";
    case TT_Component: return "components";
    default: return "data models";
  }
}

// "%s_%d" (temporary).
const char* nameWithId(const char* stem, int id) {
  return strAdd(stem, "_", trimInt(id));
}

// A new member of a list kind (18, 40, 46, 105, 106); null for any other kind.
DModRep* newMember(int kind, int x, int y, const char* name) {
  switch (kind) {
    case TT_Component: return new CompRep(x, y, name);
    case TT_DataModel: return new DModRep(x, y, name);
    case TT_Matlab: return new MFilRep(x, y, name);
    case TT_Simulink: return new SFilRep(x, y, name);
    case TT_GlStudio: return new GlStRep(x, y, name);
    default: return nullptr;
  }
}

}  // namespace

// =============================================================================================
// MemberList

MemberList::MemberList(int memberKind, const char* name) : kind(memberKind), members(name) {}

MemberList::~MemberList() { deleteAll(); }

Base* MemberList::find(const char* name, const char* baseClass) {
  (void)baseClass;
  return name != nullptr ? members.findByName(name) : nullptr;
}

DModRep* MemberList::dataModel(int i) { return dynamic_cast<DModRep*>(members.get(i)); }

BaseObj* MemberList::add(BaseObj* m, ModelList* manager) {
  if (m == nullptr) return nullptr;
  DModRep* d = dynamic_cast<DModRep*>(m);
  if (d != nullptr && (kind == TT_Component || kind == TT_DataModel)) {
    if (d->headerBound && find(d->name, nullptr) != nullptr) return nullptr;
    if (kind == TT_DataModel && d->shown == 0) return nullptr;
  }
  if (m->id == -1) m->newId();
  std::string n = m->name ? m->name : "";
  // Without edits a member keeps the name it was read with.
  if (memberRules()->edits() &&
      (n.empty() || (manager != nullptr && manager->findObject(ALL, n.c_str()) != nullptr))) {
    std::string candidate = makeUniqueName(n.empty() ? getTypeTag(kind) : n.c_str(), nullptr);
    if (manager != nullptr && manager->findObject(ALL, candidate.c_str()) != nullptr) {
      candidate = nameWithId(getTypeTag(m->type), m->id);
      if (!m->rename(candidate.c_str(), 1)) candidate = nameWithId(n.c_str(), m->id);
    }
    m->rename(candidate.c_str(), 0);
  }
  members.addElem(m, UNIQ);
  members.sortByName();
  if (kind == TT_Component && d != nullptr && d->headerBound) d->rebindHeader();
  return m;
}

BaseObj* MemberList::create(ModelRep* model, int x, int y, const char* name, ModelList* manager) {
  DModRep* m = newMember(kind, x, y, name);
  if (m == nullptr) return nullptr;
  m->setModel(model);
  if (add(m, manager) == nullptr) {
    delete m;
    return nullptr;
  }
  return m;
}

int MemberList::remove(BaseObj* m) {
  if (m == nullptr || !members.hasElem(m)) return 0;
  members.delItem(m, MKEEP, 0);
  m->clear();
  delete m;
  return 1;
}

int MemberList::contains(Base* m) { return m != nullptr && members.hasElem(m) ? 1 : 0; }

int MemberList::renameMember(const char* oldName, const char* newName) {
  if (newName == nullptr || find(newName, nullptr) != nullptr) return 0;
  Base* m = oldName ? find(oldName, nullptr) : nullptr;
  if (m != nullptr) m->rename(newName, 0);
  return 1;
}

int MemberList::countEnabled(int k) {
  int n = 0;
  for (int i = 0; i < count(); i++) {
    BaseObj* m = get(i);
    if (m != nullptr && (k == ALL || m->type == k) && m->isOn()) n++;
  }
  return n;
}

void MemberList::setModelAll(BaseObj* model) {
  for (int i = 0; i < count(); i++)
    if (BaseObj* m = get(i)) m->setModel(model);
}

void MemberList::unlinkFromModels(ModelList* manager) {
  for (int i = 0; i < count(); i++) unlinkEverywhere(manager, members.get(i));
}

void MemberList::collectEnabled(Array<Base>* list) {
  bool onOnly = kind == TT_Component || kind == TT_DataModel;
  for (int i = 0; i < count(); i++) {
    BaseObj* m = get(i);
    if (m != nullptr && (!onOnly || m->isOn())) list->addElem(m, UNIQ);
  }
}

void MemberList::unselectAll() {
  for (int i = 0; i < count(); i++)
    if (BaseObj* m = get(i)) m->unselect();
}

void MemberList::syncClassesAll() {
  for (int i = 0; i < count(); i++)
    if (DModRep* d = dataModel(i)) d->syncClasses(1116);
}

int MemberList::read(FILE* f, int version) {
  int n = 0;
  if (fscanf(f, "%d", &n) != 1 || n < 0) {
    kernelReport("cannot read the %s of a model: count missing or malformed\n",
                 memberKindName(kind));
    return 0;
  }
  std::vector<DModRep*> read;
  for (int i = 0; i < n; i++) {
    DModRep* m = newMember(kind, 0, 0, "");
    if (m == nullptr || !m->read(f, version)) {
      kernelReport("cannot read the %s of a model: member %d of %d cut short or malformed\n",
                   memberKindName(kind), i + 1, n);
      delete m;
      for (DModRep* d : read) delete d;
      return 0;
    }
    read.push_back(m);
  }
  deleteAll();
  for (DModRep* d : read) members.addElem(d);
  return 1;
}

void MemberList::resetMarks() {
  for (int i = 0; i < count(); i++)
    if (DModRep* d = dataModel(i)) d->genMark = 0;
}

void MemberList::resolveInherits(ModelList* manager) {
  for (int i = 0; i < count(); i++) {
    DModRep* d = dataModel(i);
    if (d == nullptr) continue;
    Base* p = manager != nullptr && d->inherit[0] ? manager->findObject(ALL, d->inherit) : nullptr;
    d->parent = p != d ? dynamic_cast<BaseObj*>(p) : nullptr;
  }
}

void MemberList::deleteAll() {
  for (int i = 0; i < members.count(); i++) {
    Base* m = members.get(i);
    if (m == nullptr) continue;
    m->clear();
    delete m;
  }
  members.clear();
}

void MemberList::duplicateInto(MemberList* other) {
  if (other == nullptr || other == this) return;
  other->deleteAll();
  for (int i = 0; i < count(); i++)
    if (Base* m = members.get(i)) other->members.addElem(m->duplicate());
}

// =============================================================================================
// ModelRep

int ModelRep::refusedForeign = 0;

ModelRep::ModelRep(const char* modelName) : PointlessObj(TT_Model, modelName) {}

ModelRep::ModelRep(ModelRep* source) : PointlessObj(TT_Model, source ? source->name : nullptr) {
  if (source != nullptr) source->copyTo(this);
}

ModelRep::~ModelRep() {
  for (int i = 0; i < labels.count(); i++) delete labels.get(i);
  labels.clear();
}

ModelList* ModelRep::manager() { return owner != nullptr ? owner : currentModelList(); }

MemberList* ModelRep::listOf(int kind) {
  switch (kind) {
    case TT_Component: return &components;
    case TT_DataModel: return &dataModels;
    case TT_Matlab: return &matlabFunctions;
    case TT_Simulink: return &simulinks;
    case TT_GlStudio: return &glStudios;
    default: return nullptr;
  }
}

MemberList* ModelRep::searchOrder(int i) {
  MemberList* order[5] = {&components, &dataModels, &glStudios, &simulinks, &matlabFunctions};
  return i >= 0 && i < 5 ? order[i] : nullptr;
}

void ModelRep::copyTo(ModelRep* target) {
  if (target == nullptr || target == this) return;
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->off = off;
  target->x = x + 10;
  target->y = y + 10;
  target->headWord = headWord;
  target->id = -1;
  for (int i = 0; i < 5; i++) {
    MemberList* from = searchOrder(i);
    from->duplicateInto(target->listOf(from->kind));
  }
  for (int i = 0; i < target->labels.count(); i++) delete target->labels.get(i);
  target->labels.clear();
  for (int i = 0; i < labels.count(); i++)
    if (Base* note = labels.get(i)) target->labels.addElem(note->duplicate());
  target->attachMembers();
}

Base* ModelRep::duplicate() { return new ModelRep(this); }

int ModelRep::newId() {
  int r = BaseObj::newId();
  for (int i = 0; i < 5; i++) searchOrder(i)->members.newIds();
  labels.newIds();
  return r;
}

void ModelRep::clear() {
  if (isAlias) return;
  clearing = 1;
  ModelList* m = manager();
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    list->unlinkFromModels(m);
    list->deleteAll();
  }
  for (int i = 0; i < labels.count(); i++) delete labels.get(i);
  labels.clear();
  BaseObj::clear();
  clearing = 0;
}

void ModelRep::attachMembers() {
  for (int i = 0; i < 5; i++) searchOrder(i)->setModelAll(this);
  for (int i = 0; i < labels.count(); i++)
    if (BaseObj* note = dynamic_cast<BaseObj*>(labels.get(i))) note->setModel(this);
}

int ModelRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", headWord);
  fprintf(f, "%d\t%d\n", x, y);
  int ok = BaseObj::write(f);
  ok &= components.members.write(f);
  ok &= dataModels.members.write(f);
  ok &= labels.write(f);
  ok &= matlabFunctions.members.write(f);
  ok &= simulinks.members.write(f);
  ok &= glStudios.members.write(f);
  return ok && !ferror(f) ? 1 : 0;
}

int ModelRep::read(FILE* f, int v) {
  refusedForeign = 0;
  if (f == nullptr) return 0;
  int head = 0, nx = x, ny = y;
  if (fscanf(f, "%d", &head) != 1 || (v > 38 && fscanf(f, "%d %d", &nx, &ny) != 2)) {
    kernelReport("cannot read a model: head or icon line missing; model unchanged\n");
    return 0;
  }
  ObjFields obj;
  if (!readObjFields(f, v, obj)) return 0;
  const char* modelName = obj.base.item.name.c_str();
  MemberList comps(TT_Component, "read components"), dmods(TT_DataModel, "read data models");
  if (!comps.read(f, v) || !dmods.read(f, v)) {
    kernelReport("model <%s> cut short or malformed; model unchanged\n", modelName);
    return 0;
  }
  std::vector<Info*> notes;
  auto dropNotes = [&notes]() {
    for (Info* n : notes) delete n;
  };
  if (v >= 66) {
    int n = 0;
    if (fscanf(f, "%d", &n) != 1 || n < 0) {
      kernelReport("model <%s>: label count missing; model unchanged\n", modelName);
      return 0;
    }
    for (int i = 0; i < n; i++) {
      Info* note = new Info(0, 0);
      if (!note->read(f, v)) {
        delete note;
        dropNotes();
        kernelReport("model <%s>: label %d of %d cut short; model unchanged\n", modelName, i + 1,
                     n);
        return 0;
      }
      notes.push_back(note);
    }
  }
  // The MATLAB, Simulink and GL Studio lists, each from the version that has it.
  MemberList matlab(TT_Matlab, "read MATLAB functions"), simulink(TT_Simulink, "read Simulink"),
      glStudio(TT_GlStudio, "read GL Studio");
  const std::pair<MemberList*, int> later[3] = {{&matlab, 179}, {&simulink, 184}, {&glStudio, 193}};
  for (const auto& l : later) {
    if (v <= l.second) continue;
    if (!l.first->read(f, v)) {
      dropNotes();
      kernelReport("model <%s>: the %s are cut short or malformed; model unchanged\n", modelName,
                   memberKindName(l.first->kind));
      return 0;
    }
  }
  clear();
  applyObjFields(obj);
  headWord = head;
  x = nx;
  y = ny;
  components.members.moveFrom(comps.members);
  dataModels.members.moveFrom(dmods.members);
  matlabFunctions.members.moveFrom(matlab.members);
  simulinks.members.moveFrom(simulink.members);
  glStudios.members.moveFrom(glStudio.members);
  for (Info* note : notes) labels.addElem(note, UNIQ);
  attachMembers();
  return 1;
}

void ModelRep::moveBy(int dx, int dy) { moveMembers(dx, dy, ALL); }
void ModelRep::moveTo(int px, int py) {
  (void)px;
  (void)py;
}

int ModelRep::isInside(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int i = 0; i < 5; i++) n += searchOrder(i)->members.countInside(x1, y1, x2, y2);
  n += labels.countInside(x1, y1, x2, y2);
  return n;
}

Base* ModelRep::pick(int px, int py, int mode) {
  for (int i = 0; i < 5; i++)
    if (Base* hit = searchOrder(i)->members.pick(px, py, mode)) return hit;
  return labels.pick(px, py, mode);
}

Base* ModelRep::pickTypeExcept(int px, int py, int mode, int kind, Base* except) {
  for (int i = 0; i < 5; i++)
    if (Base* hit = searchOrder(i)->members.pickTypeExcept(px, py, mode, kind, except)) return hit;
  return labels.pickTypeExcept(px, py, mode, kind, except);
}

Base* ModelRep::pickType(int px, int py, int mode, int kind) {
  for (int i = 0; i < 5; i++)
    if (Base* hit = searchOrder(i)->members.pickType(px, py, mode, kind)) return hit;
  return labels.pickType(px, py, mode, kind);
}

Base* ModelRep::pickExcept(int px, int py, int mode, Base* except) {
  for (int i = 0; i < 5; i++)
    if (Base* hit = searchOrder(i)->members.pickExcept(px, py, mode, except)) return hit;
  return labels.pickExcept(px, py, mode, except);
}

void ModelRep::getPos(int spot, int out[2]) {
  (void)spot;
  if (out == nullptr) return;
  out[0] = x;
  out[1] = y;
}

Base* ModelRep::getSelected() {
  for (int i = 0; i < 5; i++)
    if (Base* s = searchOrder(i)->members.getSelected()) return s;
  return labels.getSelected();
}

Base* ModelRep::getSelectedOf(int wanted) {
  for (int i = 0; i < 5; i++)
    if (Base* s = searchOrder(i)->members.getSelectedOf(wanted)) return s;
  return labels.getSelectedOf(wanted);
}

GfxObjList* ModelRep::getAllSelected() { return getAllSelectedMembers(); }

int ModelRep::relink() {
  BaseObj::relink();
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    list->members.relinkAll();
    list->members.sortByName();
  }
  labels.relinkAll();
  return 0;
}

void ModelRep::afterLoad() {
  for (int i = 0; i < 5; i++) searchOrder(i)->members.afterLoad();
}

void ModelRep::unlink(Base* obj) {
  if (clearing) return;
  BaseObj::unlink(obj);
  for (int i = 0; i < 5; i++) searchOrder(i)->members.unlinkAll(obj);
}

const char* ModelRep::check() {
  for (int i = 0; i < 5; i++)
    if (const char* text = searchOrder(i)->members.check()) return text;
  return labels.check();
}

const char* ModelRep::getCode() { return nullptr; }
void ModelRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }
int ModelRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                         GfxObjList* hits) {
  int n = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  for (int i = 0; i < 5; i++)
    n += searchOrder(i)->members.searchCode(pattern, replacement, replace, nameOnly, hits);
  return n;
}

void ModelRep::unselect() {
  BaseObj::unselect();
  for (int i = 0; i < 5; i++) searchOrder(i)->members.deselectAll();
  labels.deselectAll();
}

int ModelRep::isOn() { return off == 0 ? 1 : 0; }
int ModelRep::isOff() { return off; }

Base* ModelRep::findByTypeName(int kind, const char* memberName) {
  if (memberName == nullptr) return nullptr;
  if (kind == ALL) {
    for (int i = 0; i < 5; i++)
      if (Base* m = searchOrder(i)->find(memberName, nullptr)) return m;
    return labels.findByTypeName(ALL, memberName);
  }
  if (kind == TT_Text) return labels.findByTypeName(TT_Text, memberName);
  MemberList* list = listOf(kind);
  return list != nullptr ? list->find(memberName, nullptr) : nullptr;
}

Base* ModelRep::findByTypeId(int kind, int memberId) {
  if (kind == ALL) {
    for (int i = 0; i < 5; i++)
      if (Base* m = searchOrder(i)->members.findById(memberId)) return m;
    return labels.findById(memberId);
  }
  if (kind == TT_Text) return labels.findByTypeId(TT_Text, memberId);
  MemberList* list = listOf(kind);
  return list != nullptr ? list->members.findByTypeId(kind, memberId) : nullptr;
}

// --- members -----------------------------------------------------------------------------------

Base* ModelRep::addMember(Base* object) {
  if (object == nullptr) return nullptr;
  if (object->type == TT_Text) {
    labels.addElem(object, UNIQ);
    return object;
  }
  MemberList* list = listOf(object->type);
  BaseObj* member = dynamic_cast<BaseObj*>(object);
  if (list == nullptr || member == nullptr) {
    resolveInherits(manager());
    return nullptr;
  }
  member->setModel(this);
  if (list->add(member, manager()) == nullptr) {
    member->setModel(nullptr);
    return nullptr;
  }
  return object;
}

Base* ModelRep::createMember(int kind, int px, int py, const char* memberName) {
  if (kind == TT_Text) {
    Info* note = new Info(px, py);
    note->newId();
    note->setModel(this);
    labels.addElem(note, UNIQ);
    return note;
  }
  MemberList* list = listOf(kind);
  if (list == nullptr) {
    resolveInherits(manager());
    return nullptr;
  }
  return list->create(this, px, py, memberName, manager());
}

int ModelRep::removeMember(Base* object) {
  if (object == nullptr) return 0;
  unlinkEverywhere(manager(), object);
  if (object->type == TT_Text) {
    if (!labels.hasElem(object)) return 0;
    labels.delItem(object, MKEEP, 0);
    delete object;
    return 1;
  }
  MemberList* list = listOf(object->type);
  return list != nullptr ? list->remove(dynamic_cast<BaseObj*>(object)) : 0;
}

int ModelRep::contains(Base* object) {
  for (int i = 0; i < 5; i++)
    if (searchOrder(i)->contains(object)) return 1;
  return 0;
}

int ModelRep::count(int kind) {
  if (kind == TT_Text) return labels.count();
  if (kind == ALL) {
    int n = labels.count();
    for (int i = 0; i < 5; i++) n += searchOrder(i)->count();
    return n;
  }
  MemberList* list = listOf(kind);
  return list != nullptr ? list->count() : 0;
}

int ModelRep::countNamed(int kind, const char* memberName) {
  if (memberName == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    if (kind == ALL || kind == list->kind) n += list->members.countName(memberName);
  }
  return n;
}

int ModelRep::countEnabled(int kind) {
  int n = 0;
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    if (kind == ALL || kind == list->kind) n += list->countEnabled(ALL);
  }
  return n;
}

namespace {
// Lists the source's items in the view; they stay where they are (the array's addAll would
// take them over and empty the model's own lists).
void copyInto(GfxObjList& view, GfxObjList& source) {
  for (int i = 0; i < source.count(); i++)
    if (source.get(i) != nullptr) view.addElem(source.get(i));
}
}  // namespace

GfxObjList* ModelRep::getObjList1() {
  static GfxObjList all("ModelRep::getObjList1");
  all.clear();
  for (int i = 0; i < 5; i++) copyInto(all, searchOrder(i)->members);
  copyInto(all, labels);
  all.sortByName();
  return &all;
}

GfxObjList* ModelRep::getObjList2(int kind) {
  if (kind == ALL) return getObjList1();
  static GfxObjList some("ModelRep::getObjList2");
  some.clear();
  if (kind == TT_Text) {
    copyInto(some, labels);
  } else if (MemberList* list = listOf(kind)) {
    copyInto(some, list->members);
  }
  some.sortByName();
  return &some;
}

GfxObjList* ModelRep::getAll(int kind) {
  GfxObjList* list = new GfxObjList("ModelRep::getAll");
  if (MemberList* members = listOf(kind)) copyInto(*list, members->members);
  return list;
}

GfxObjList* ModelRep::getAllSelectedMembers() {
  GfxObjList* list = new GfxObjList("ModelRep::getAllSelected");
  for (int i = 0; i < 5; i++) {
    GfxObjList& members = searchOrder(i)->members;
    for (int k = 0; k < members.count(); k++)
      if (members.get(k) && members.get(k)->selCount > 0) list->addElem(members.get(k), UNIQ);
  }
  for (int k = 0; k < labels.count(); k++)
    if (labels.get(k) && labels.get(k)->selCount > 0) list->addElem(labels.get(k), UNIQ);
  return list;
}

void ModelRep::collectEnabled(Array<Base>* list) {
  if (list == nullptr) return;
  for (int i = 0; i < 5; i++) searchOrder(i)->collectEnabled(list);
}

void ModelRep::collectUnits(int kind, Array<char>* list, bool libraries) {
  if (list == nullptr) return;
  for (MemberList* members : {&components, &dataModels}) {
    if (kind != ALL && kind != members->kind) continue;
    for (int i = 0; i < members->count(); i++) {
      DModRep* d = members->dataModel(i);
      if (d == nullptr || !d->headerBound || !d->isOn()) continue;
      const char* text = libraries ? d->library : d->header;
      bool present = false;
      for (int k = 0; k < list->count() && !present; k++)
        present = std::strcmp(list->get(k), text) == 0;
      if (!present) list->addElem(const_cast<char*>(text));
    }
  }
}

void ModelRep::collectHeaders(int kind, Array<char>* list) { collectUnits(kind, list, false); }
void ModelRep::collectLibraries(int kind, Array<char>* list) { collectUnits(kind, list, true); }

int ModelRep::usesLibrary(const char* libraryName) {
  if (libraryName == nullptr) return 0;
  for (MemberList* members : {&components, &dataModels})
    for (int i = 0; i < members->count(); i++) {
      DModRep* d = members->dataModel(i);
      if (d != nullptr && d->isOn() && std::strcmp(d->library, libraryName) == 0) return 1;
    }
  return 0;
}

void ModelRep::collectUsers(Base* object, Array<Base>* list) {
  if (object == nullptr || list == nullptr) return;
  MemberList* members = listOf(object->type);
  if (members == nullptr) return;
  for (int i = 0; i < members->count(); i++) {
    DModRep* d = members->dataModel(i);
    if (d != nullptr && d->parent == object) list->addElem(d);
  }
}

void ModelRep::resolveInherits(ModelList* m) {
  for (int i = 0; i < 5; i++) searchOrder(i)->resolveInherits(m);
}

void ModelRep::syncClassesAll() {
  components.syncClassesAll();
  dataModels.syncClassesAll();
}

void ModelRep::resetMarks() {
  for (int i = 0; i < 5; i++) searchOrder(i)->resetMarks();
}

int ModelRep::averagePosition(int which, int* outX, int* outY) {
  long sx = 0, sy = 0;
  int n = 0;
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    for (int k = 0; k < list->count(); k++) {
      DModRep* d = list->dataModel(k);
      if (d == nullptr || (which == ALL_SELECTED && d->selCount <= 0)) continue;
      sx += d->x;
      sy += d->y;
      n++;
    }
  }
  if (n != 0) {
    if (outX) *outX = (int)(sx / n);
    if (outY) *outY = (int)(sy / n);
  }
  return n;
}

void ModelRep::moveMembers(int dx, int dy, int which) {
  for (int i = 0; i < 5; i++) searchOrder(i)->members.moveBy(dx, dy, which);
  labels.moveBy(dx, dy, which);
}

void ModelRep::unselectKind(int kind) {
  if (kind == TT_Text) {
    labels.deselectAll();
    return;
  }
  if (MemberList* list = listOf(kind)) list->unselectAll();
}

void ModelRep::newIdsKind(int kind) {
  if (kind == ALL) {
    for (int i = 0; i < 5; i++) searchOrder(i)->members.newIds();
    labels.newIds();
    return;
  }
  if (MemberList* list = listOf(kind)) list->members.newIds();
}

const char* ModelRep::uniqueMemberName(BaseObj* member) {
  if (member == nullptr) return strDupTemp("");
  std::string n = member->name ? member->name : "";
  Base* same = findByTypeName(ALL, n.c_str());
  if (same == nullptr || (same == member && countNamed(ALL, n.c_str()) <= 1))
    return strDupTemp(n.c_str());
  size_t end = n.size();
  while (end > 0 && std::isdigit((unsigned char)n[end - 1])) end--;
  std::string stem = n.substr(0, end);
  long k = end < n.size() ? std::strtol(n.c_str() + end, nullptr, 10) : 1;
  if (!stem.empty()) {
    int limit = count(ALL) + 1;
    for (int step = 1; step <= limit; step++) {
      std::string candidate = stem + trimInt((int)(k + step));
      if (findByTypeName(ALL, candidate.c_str()) == nullptr) return strDupTemp(candidate.c_str());
    }
  }
  std::string byTag = nameWithId(getTypeTag(member->type), member->id);
  if (findByTypeName(ALL, byTag.c_str()) == nullptr) return strDupTemp(byTag.c_str());
  return nameWithId(n.c_str(), member->id);
}

void ModelRep::renameMembersUnique() {
  ModelList* m = manager();
  if (m == nullptr) return;
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    for (int k = 0; k < list->count(); k++) {
      BaseObj* member = list->get(k);
      if (member == nullptr) continue;
      Base* known = m->findObject(ALL, member->name);
      if (known == nullptr || known == member) continue;
      std::string oldName = member->name;
      if (!member->rename(nameWithId(getTypeTag(member->type), member->id), 1))
        member->rename(nameWithId(oldName.c_str(), member->id), 0);
    }
  }
}

void ModelRep::detachMembers() {
  ModelList* m = manager();
  for (int i = 0; i < 5; i++) {
    MemberList* list = searchOrder(i);
    list->unlinkFromModels(m);
    list->members.clear();
  }
}

void ModelRep::addLabel(Base* note) {
  if (note != nullptr) labels.addElem(note, UNIQ);
}
