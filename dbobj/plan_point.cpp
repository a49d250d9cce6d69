// Plan points and plan lists. See plan_point.h.
#include "dbobj/plan_point.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "core/identifiers.h"
#include "core/kernel_flavour.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "core/units.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "platform/clock.h"
#include "link/link_attach.h"
#include "link/link_state.h"

namespace {

// Stands in while no services are set, so planServices() does not return null and its callers go
// without a check.
PlanServices g_neutralServices;
PlanServices* g_services = &g_neutralServices;
// Null means that sendPlan is not held back. The int is read again at each sendPlan, so it has to
// live as long as it is set here.
const int* g_sendSwitch = nullptr;

// Feature kinds a point can be hooked to, in the order moveTo tries them.
const int kHookKinds[] = {1, 2, 9, 16};

bool isHookKind(int kind) {
  for (int k : kHookKinds)
    if (k == kind) return true;
  return false;
}

// Screen distance below which a pick hits the point.
constexpr double kPickRadius = 5.0;

// Interface ring record codes of a plan point's parameter report.
constexpr int kIfcEntity = 14;
constexpr int kIfcPoint = 93;
constexpr int kIfcClass = 82;
constexpr int kIfcValue = 84;
constexpr int kIfcEnd = 0;

// A missing entity and a null name both give "", so the result can go straight into a %s or a
// message.
const char* entityNameOf(EntRep* entity) {
  const char* name = entity != nullptr ? planServices()->entityName(entity) : nullptr;
  return name != nullptr ? name : "";
}

// The point's parameter set is its routine's (found by id): named after the routine, holding
// the routine's one class. A routine renamed since the set was made or read leaves both under
// the old name: they take the routine's name with their values, so that the routine's
// declarations refresh the class rather than adding a second one of defaults (which the next
// relink clears, values and all) and the load's afterLoad keeps the set instead of taking the
// routine's defaults.
void refreshFromRoutine(UsrInterface* params, BaseObj* routine) {
  if (params == nullptr || routine == nullptr || routine->name == nullptr) return;
  std::snprintf(params->name, sizeof params->name, "%s", routine->name);
  if (params->classes.count() == 1)
    std::snprintf(params->classes[0]->name, sizeof params->classes[0]->name, "%s",
                  routine->name);
  params->addFromObject(routine);
}

}  // namespace

PlanServices* planServices() { return g_services; }

void setPlanServices(PlanServices* services) {
  g_services = services ? services : &g_neutralServices;
}

void setPlanSendSwitch(const int* flag) { g_sendSwitch = flag; }

// ---------------------------------------------------------------------------------------------
// PlanPoint: construction and copies

PlanPoint::PlanPoint(int x, int y, const char* pointName)
    : Base(93, pointName == nullptr || pointName[0] == '\0' ? getTypeName(93) : pointName) {
  // x and y are screen coordinates, so a point made with the defaults takes the map position under
  // screen 0,0 when the conversion succeeds.
  setPos(x, y);
}

PlanPoint::PlanPoint(const char* pointName) : PlanPoint(0, 0, pointName) {}

PlanPoint::PlanPoint(PlanPoint* source) : Base(93, getTypeName(93)) {
  if (source == nullptr) return;
  assign(source);
  source->Base::copyTo(static_cast<Base*>(this));
  id = source->id;
  // Replaces the pointer that assign copied, so that the two points do not hold one set under a
  // single share.
  params = source->params != nullptr ? source->params->duplicate() : nullptr;
  if (params != nullptr) params->ownerObject = this;
}

PlanPoint::~PlanPoint() {
  Base::clear();
  // After removeAt has called clear, params is already null and this does nothing.
  clearParams();
  planServices()->unbindPlan(this);
}

Base* PlanPoint::duplicate() { return new PlanPoint(this); }

PlanPoint* PlanPoint::duplicateRT() {
  PlanPoint* copy = new PlanPoint(getTypeName(93));
  copyPoint(copy, 1);
  return copy;
}

void PlanPoint::copyPoint(PlanPoint* target, int runtime) {
  if (target == nullptr || target == this) return;
  target->clearParams();  // the target's own share is given up before it takes this one's
  target->assign(this);
  if (runtime)
    Base::copyToRT(target);
  else
    Base::copyTo(static_cast<Base*>(target));
  target->id = id;
  // A runtime copy shares the set and raises mark, while a plain copy gets a duplicate of its own.
  // The ownerObject of a shared set moves on to the newest holder.
  if (params == nullptr) {
    target->params = nullptr;
  } else if (runtime) {
    params->mark++;
    params->ownerObject = target;
    target->params = params;
  } else {
    target->params = params->duplicate();
    target->params->ownerObject = target;
  }
}

void PlanPoint::assign(PlanPoint* source) {
  if (source == nullptr || source == this) return;
  Base::assign(source);
  routine = source->routine;
  hook = source->hook;
  hookType = source->hookType;
  hookId = source->hookId;
  position = source->position;
  sent = source->sent;
  followTerrain = source->followTerrain;
  frozen = source->frozen;
  done = source->done;
  flagA = source->flagA;
  flagB = source->flagB;
  routineId = source->routineId;
  entity = source->entity;
  list = source->list;
  // The bare pointer is copied and mark is not raised. Whoever calls assign has to settle the
  // ownership afterwards, as the copy constructor and copyPoint do, or two points would release
  // the same share.
  params = source->params;
}

// ---------------------------------------------------------------------------------------------
// PlanPoint: parameters

void PlanPoint::setParams(UsrInterface* set) {
  if (set == nullptr) {
    clearParams();
    return;
  }
  // A set of the same name is kept with the values it holds; a different name means that a
  // duplicate of the new set replaces it. This lets afterLoad run again without losing edited
  // values.
  if (params == nullptr || std::strcmp(params->name, set->name) != 0) {
    clearParams();
    params = set->duplicate();
  }
  if (params != nullptr) params->ownerObject = this;
}

void PlanPoint::clearParams() {
  if (params == nullptr) return;
  // mark counts the holders beyond the first. With two holders it is 1: the first release brings
  // it to 0 and the set stays, the second brings it to -1 and the set is deleted.
  params->mark--;
  params->ownerObject = this;
  if (params->mark < 0) {
    params->clear(ALL);
    delete params;
  } else {
    // Another holder keeps the set: it must not name this point, which lets it go.
    params->ownerObject = nullptr;
  }
  params = nullptr;
}

void PlanPoint::saveParams() {
  frozen = 0;
  done = 0;
  if (params != nullptr) params->saveValues();
}

void PlanPoint::restoreParams() {
  done = 0;
  if (params != nullptr) params->restoreValues();
}

void PlanPoint::clear() {
  Base::clear();
  clearParams();
}

void PlanPoint::afterLoad() {
  if (routine != nullptr) setParams(routine->getInterface());
}

int PlanPoint::update() {
  afterLoad();
  return 1;
}

const char* PlanPoint::check() { return params != nullptr ? params->checkValues() : nullptr; }

const char* PlanPoint::getCode() { return nullptr; }

void PlanPoint::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

int PlanPoint::rename(const char* newName, int check) {
  std::string ident = strToIdentifier(newName ? newName : "", nullptr);
  if (params != nullptr && !ident.empty()) {
    // renameInterface is given the old name, so it has to run before Base::rename replaces that
    // name. When the point's name already matches the identifier, the set's name is just written
    // over.
    if (!equalName(ident.c_str()))
      params->renameInterface(name, ident.c_str());
    else
      std::snprintf(params->name, sizeof params->name, "%s", ident.c_str());
  }
  return Base::rename(ident.c_str(), check);
}

// ---------------------------------------------------------------------------------------------
// PlanPoint: position, hooks and hit tests

void PlanPoint::setPos(int x, int y) {
  if (locked) return;
  PlanServices* s = planServices();
  // In VIEW_NONE the position comes from a pick in the 3D editor, otherwise from the map. A failed
  // conversion leaves the coordinates as they were, and z changes just for a point that follows
  // the terrain.
  if (ogl_drw.viewMode == VIEW_NONE) {
    double px = 0, py = 0, pz = 0;
    if (s->editor3DPick(this, x, y, &px, &py, &pz)) {
      position.x = px;
      position.y = py;
      if (followTerrain) position.z = pz;
    }
  } else {
    double mx = 0, my = 0;
    if (s->screenToMap(scenario, x, y, &mx, &my)) {
      position.x = mx;
      position.y = my;
      if (followTerrain) position.z = s->elevation(scenario, mx, my);
    }
  }
  position.ctype = WC_XYZ;
}

void PlanPoint::moveTo(int x, int y) {
  PlanServices* s = planServices();
  for (int kind : kHookKinds) {
    // The first hit wins, so a feature of kind 1 is taken before one of kind 9 at the same spot.
    // updateHook then moves the point onto the feature, and setPos is not needed.
    Feature* feature = s->pickFeature(scenario, kind, x, y);
    if (feature != nullptr) {
      hook = feature;
      updateHook();
      return;
    }
  }
  hook = nullptr;
  setPos(x, y);
  // With hook now null this resets hookType to 0 and hookId to -1; otherwise the next relink would
  // look up the feature that was just left.
  updateHook();
}

void PlanPoint::moveBy(int dx, int dy) {
  if (locked) return;
  // A screen delta in map units: the delta divided by the map's scale, taken as the
  // difference of two conversions so that the view's offsets cancel and the map's own axis
  // directions hold.
  PlanServices* s = planServices();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // If screen 0,0 maps to 500,800 and screen 10,0 to 505,800, a dx of 10 moves the point by 5 map
  // units in x. When either conversion fails the point stays where it is.
  if (!s->screenToMap(scenario, 0, 0, &x0, &y0) || !s->screenToMap(scenario, dx, dy, &x1, &y1))
    return;
  position.x += x1 - x0;
  position.y += y1 - y0;
  updateHeight();
}

void PlanPoint::updateHook() {
  PlanServices* s = planServices();
  if (hook == nullptr) {
    hookType = 0;
    hookId = -1;
    return;
  }
  int kind = s->featureKind(hook);
  // A feature of another kind changes neither the position nor the stored kind and id; relink
  // accepts the same kinds.
  if (!isHookKind(kind)) return;
  WCoord at;
  // A feature that gives no position still has its kind and id recorded below, and the point stays
  // where it was.
  if (s->featurePosition(hook, &at)) position = at;
  hookType = kind;
  hookId = s->featureId(hook);
}

void PlanPoint::unhookIf(Feature* feature) {
  if (hook == nullptr || hook != feature) return;
  hook = nullptr;
  updateHook();
}

void PlanPoint::updateHeight() {
  if (followTerrain) position.z = planServices()->elevation(scenario, position.x, position.y);
}

int PlanPoint::isInside(int x1, int y1, int x2, int y2) {
  double sx = 0, sy = 0;
  if (!planServices()->mapToScreen(scenario, position.x, position.y, position.z, &sx, &sy))
    return 0;
  // A hit also selects the point, so the test has a side effect. A point on the border does not
  // count, nor does one that cannot be projected to the screen.
  if (x1 < sx && sx < x2 && y1 < sy && sy < y2) {
    select(1);
    return 1;
  }
  return 0;
}

Base* PlanPoint::pick(int x, int y, int mode) {
  (void)mode;
  double sx = 0, sy = 0;
  if (!planServices()->mapToScreen(scenario, position.x, position.y, position.z, &sx, &sy))
    return nullptr;
  // The distance must be below the radius: an offset of 3 and 3 pixels gives about 4.24 and hits,
  // while 3 and 4 gives exactly 5 and misses. A hit selects the point.
  if (std::hypot(sx - x, sy - y) < kPickRadius) {
    select(1);
    return this;
  }
  return nullptr;
}

void PlanPoint::getPos(int spot, int out[2]) {
  (void)spot;
  (void)out;
}

// ---------------------------------------------------------------------------------------------
// PlanPoint: neighbours, owner and resolution

PlanPoint* PlanPoint::previous() {
  if (list == nullptr) return nullptr;
  // Starts at 1 because the first point has no predecessor. list may be the entity's plan and not
  // the list that holds this point (see PlanList::setEntity); a point that is not in it has no
  // neighbours.
  for (int i = 1; i < list->points.count(); i++)
    if (list->points.get(i) == this) return list->points.get(i - 1);
  return nullptr;
}

PlanPoint* PlanPoint::next() {
  if (list == nullptr) return nullptr;
  for (int i = 0; i + 1 < list->points.count(); i++)
    if (list->points.get(i) == this) return list->points.get(i + 1);
  return nullptr;
}

void PlanPoint::takeLastRoutine() {
  // Without a plan, or with an empty one, the point keeps its routine. Otherwise it takes the last
  // point's, even when that is null.
  PlanList* plan = entity != nullptr ? planServices()->entityPlan(entity) : nullptr;
  if (plan != nullptr && plan->points.count() > 0)
    routine = plan->points.get(plan->points.count() - 1)->routine;
}

void PlanPoint::setEntity(EntRep* owner) {
  entity = owner;
  setScenario(owner != nullptr ? planServices()->entityScenario(owner) : nullptr);
}

int PlanPoint::relink() {
  PlanServices* s = planServices();
  // A relinked point counts as sent, so adding it to a list later does not make afterAdding call
  // sendPlan.
  sent = 1;
  routine = s->findUserClass(routineId);
  if (kernelIsEngine()) {
    // An engine binds the routine and keeps the parameter values as read: a runtime export
    // carries no routine code to rebuild them from (its data text would give the default
    // declarations and lose every value). The runtime plan hooks the features itself.
    if (params != nullptr) params->ownerObject = this;
    needsRelink = 0;
    return 0;
  }
  if (params != nullptr) {
    // The set is meant to hold the one class of the routine. One with more is emptied, and
    // refreshFromRoutine fills it again from the declarations if the routine was found.
    if (params->classes.count() > 1) params->clear(ALL);
    refreshFromRoutine(params, routine);
  }
  if (hookId == -1) {
    hook = nullptr;
  } else if (isHookKind(hookType)) {
    hook = s->findFeature(scenario, hookType, hookId);
  } else {
    kernelLog("Entity %s: Plan-Point hook on not supported type (%d)!\n", entityNameOf(entity),
              hookType);
    hook = nullptr;
    hookType = 0;
    hookId = -1;
  }
  // hookId is kept when the feature is not found, so write still stores it and a later relink can
  // look for it again.
  if (hook == nullptr && hookId != -1) kernelLog("Entity %s: Cannot hook Plan-Point!\n",
                                                 entityNameOf(entity));
  if (params != nullptr) params->ownerObject = this;
  needsRelink = 0;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// PlanPoint: text form

int PlanPoint::write(FILE* f) {
  if (f == nullptr || !Base::write(f)) return 0;
  position.write(f);
  // The id comes from the bound routine and not from routineId, so a point that was read has to be
  // relinked before it is written, or -1 goes out.
  fprintf(f, "%d\t%d\t%d\n", routine != nullptr ? routine->id : -1, flagA, flagB);
  fprintf(f, "%d\n", params != nullptr ? 1 : 0);
  if (params != nullptr) {
    // Done before the set is written, so that the file holds the routine's present name and
    // declarations.
    refreshFromRoutine(params, routine);
    params->write(f);
  }
  fprintf(f, "%d\t%d\t%d\n", hookId, hookType, followTerrain);
  return 1;
}

int PlanPoint::read(FILE* f, int version) {
  // All parts are parsed into locals and applied after the last line has been read, so a cut file
  // leaves the point as it was. A failure after the parameter set has been made must also delete
  // that set.
  BaseFields fields;
  if (!readBaseFields(f, version, fields)) return 0;
  const char* who = fields.item.name.c_str();
  if (version < 140) {
    // These files carry two more numbers here; they are read to reach the next line and then
    // dropped.
    float dropped[2];
    if (fscanf(f, "%f\t%f\n", &dropped[0], &dropped[1]) != 2) {
      kernelReport("cannot read plan point <%s>: screen position line missing; point "
                   "unchanged\n", who);
      return 0;
    }
  }
  WCoord at;
  if (!at.read(f)) {
    kernelReport("cannot read plan point <%s>: position missing; point unchanged\n", who);
    return 0;
  }
  // The flags start from the point's present values, because files before version 141 hold neither
  // of them and those before 259 lack flagB.
  int routineRead = -1, a = flagA, b = flagB;
  int got = 0, wanted = 0;
  if (version < 141) {
    wanted = 1;
    got = fscanf(f, "%d\n", &routineRead);
  } else if (version < 259) {
    wanted = 2;
    got = fscanf(f, "%d\t%d\n", &routineRead, &a);
  } else {
    wanted = 3;
    got = fscanf(f, "%d\t%d\t%d\n", &routineRead, &a, &b);
  }
  int withParams = 0;
  if (got != wanted || fscanf(f, "%d\n", &withParams) != 1) {
    kernelReport("cannot read plan point <%s>: routine line cut short; point unchanged\n", who);
    return 0;
  }
  UsrInterface* set = nullptr;
  if (withParams != 0) {
    set = new UsrInterface(this, who);
    if (!set->read(f, version)) {
      kernelReport("cannot read plan point <%s>: parameters cut short; point unchanged\n", who);
      delete set;
      return 0;
    }
  }
  // Files before version 243 have no hook line, and those from 243 to 456 lack followTerrain; what
  // the file does not give stays as the point has it.
  int readHookId = hookId, readHookType = hookType, follow = followTerrain;
  if (version >= 243) {
    int n = version < 457 ? fscanf(f, "%d\t%d\n", &readHookId, &readHookType)
                          : fscanf(f, "%d\t%d\t%d\n", &readHookId, &readHookType, &follow);
    if (n != (version < 457 ? 2 : 3)) {
      kernelReport("cannot read plan point <%s>: hook line cut short; point unchanged\n", who);
      delete set;
      return 0;
    }
  }
  applyBaseFields(fields);
  position = at;
  // Just the ids are stored. The routine and hook pointers keep their old targets until relink
  // looks the new ids up.
  routineId = routineRead;
  flagA = a;
  flagB = b;
  // Gives up the old set before the point takes over the one just read, which nothing else holds.
  clearParams();
  params = set;
  hookId = readHookId;
  hookType = readHookType;
  followTerrain = follow;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// PlanPoint: messages to the engine

void PlanPoint::sendEvent(const char* eventName) {
  // An engine's own plan edits are no GUI requests: they would come back to it as commands.
  if (kernelIsEngine() || !linkRunIsLive()) return;
  // The whole payload is zeroed first: no byte of this process's memory goes to the engine.
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  // The payload starts with these six 32-bit words, 24 bytes, followed by three floats, 12 bytes.
  // The order is part of the message form, -1 stands for no routine, and the coordinates are
  // narrowed from double.
  const int32_t words[6] = {id, flagA, flagB, 0, 1, routine != nullptr ? routine->id : -1};
  const float coords[3] = {(float)position.x, (float)position.y, (float)position.z};
  std::memcpy(payload.raw, words, sizeof words);
  std::memcpy(payload.raw + sizeof words, coords, sizeof coords);
  guiEvents.push(eventName, entityNameOf(entity), &payload, 0, 0);
}

void PlanPoint::sendInsert() { sendEvent("_PlanInsert"); }

void PlanPoint::sendUpdate() { sendEvent("_PlanUpdate"); }

void PlanPoint::sendPlan() {
  // Returns before clearChanged, so changes made while the switch is 0 stay marked for a later
  // call.
  if (g_sendSwitch != nullptr && *g_sendSwitch == 0) return;
  if (!kernelIsEngine() && linkRunIsLive()) {
    // Texts in the order (code, first, second, third): first at byte 164, second at 4, third
    // at 84 of the record.
    guiInterface.push(kIfcEntity, entityNameOf(entity), nullptr, nullptr);
    guiInterface.push(kIfcPoint, convIntToStr(id, 0), nullptr, nullptr);
    guiInterface.push(kIfcClass, "", nullptr, nullptr);
    if (params != nullptr) {
      for (int i = 0; i < params->classes.count(); i++) {
        CInterface* c = params->classes.get(i);
        for (int j = 0; j < c->variables.count(); j++) {
          Variable* v = c->variables.get(j);
          // Just the changed variables are reported, each as value, name and class name. A point
          // without changes still sends its entity, point, class and end records.
          if (v->changed) guiInterface.push(kIfcValue, v->value, v->name, c->name);
        }
      }
    }
    guiInterface.push(kIfcEnd, "", nullptr, nullptr);
    guiInterface.addReport();
    // Gives the queue time to drain: at most 10 rounds of 50 ms, so the caller can be held for
    // about half a second. What is left after that stays queued.
    for (int i = 0; i < 10 && guiInterface.stackSize() > 0; i++) {
      clockSleepMs(50);
      guiInterface.flushStack();
    }
  }
  if (params != nullptr) params->clearChanged();
}

const char* PlanPoint::defaultCode() {
  static const char kText[] = "// Implement here the Plan\n\n";
  // sizeof counts the terminator, so the copy is a complete string. The result is null when no
  // buffer could be had.
  char* out = strGetNew((int)sizeof kText);
  if (out != nullptr) std::memcpy(out, kText, sizeof kText);
  return out;
}

// ---------------------------------------------------------------------------------------------
// PlanList

PlanList::PlanList() : points("points"), view_("plan points") { points.mode = MDELETE; }

PlanList::PlanList(EntRep* owner) : PlanList() { entity = owner; }

PlanList::PlanList(PlanList* source) : PlanList() {
  // The points get parameter sets of their own. The new list's entity is not taken from the
  // source, so setEntity has to follow if the copy is to have an owner.
  if (source != nullptr) source->copyTo(this, 0);
}

PlanList::~PlanList() {
  clear();
  view_.clear();
}

Base* PlanList::find(const char* name, const char* baseClass) {
  (void)baseClass;
  return find(name);
}

GfxObjList* PlanList::getList() {
  // The view is rebuilt on each call and returned by address, so a later call changes what an
  // earlier caller still holds.
  view_.clear();
  for (int i = 0; i < points.count(); i++) view_.addElem(points.get(i));
  return &view_;
}

int PlanList::indexOf(PlanPoint* point) {
  for (int i = 0; i < points.count(); i++)
    if (points.get(i) == point) return i;
  return -1;
}

void PlanList::removeAt(int index) {
  PlanPoint* point = points.get(index);
  // MKEEP takes the point out of the list without deleting it, because it is cleared and deleted
  // here. The index must be valid; callers check it first.
  points.delElem(index, MKEEP);
  point->clear();
  delete point;
}

void PlanList::giveUniqueName(PlanPoint* point) {
  const char* unique = makeUniqueName(getTypeName(93), nullptr);
  point->rename(unique, 0);
}

void PlanList::afterAdding(PlanPoint* point) {
  // Numbering comes first because sendInsert and sendPlan pass the point's id to the engine, and
  // it has to be the new index by then. The added point ends up as the one selected in this list.
  renumber();
  for (int i = 0; i < points.count(); i++) points.get(i)->select(0);
  point->select(1);
  point->sendInsert();
  if (!point->sent) point->sendPlan();
  point->sent = 1;
  changes++;
}

void PlanList::add(PlanPoint* point) {
  if (point == nullptr) return;
  if (point->name == nullptr || point->name[0] == '\0') giveUniqueName(point);
  point->list = this;
  points.addElem(point, UNIQ);
  afterAdding(point);
}

void PlanList::insert(PlanPoint* point) {
  if (point == nullptr) return;
  point->list = this;
  if (point->name == nullptr || point->name[0] == '\0')
    giveUniqueName(point);
  else if (point->routine != nullptr && point->routine->name != nullptr)
    point->changeName(point->routine->name);
  // The point brings its wanted place in id, which has to be read before afterAdding renumbers the
  // list. An id of -1 appends.
  int index = point->id;
  if (index == -1) {
    points.addElem(point, UNIQ);
  } else {
    // The place moves on past points whose flagA is 0. With flagA values 1, 0, 0, 1 and an id of 1
    // the index goes from 1 to 3, and the point lands before the last one. An id of 0 goes
    // straight to the front.
    if (index != 0)
      while (index >= 0 && index < points.count() && points.get(index)->flagA == 0) index++;
    points.insertAt(index, point, UNIQ);
  }
  afterAdding(point);
}

void PlanList::copyTo(PlanList* target, int runtime) {
  if (target == nullptr || target == this) return;
  target->listWordA = listWordA;
  target->enabled = enabled;
  target->listWordB = listWordB;
  // The copies are appended to what the target already holds, so the target is renumbered at the
  // end. A copy that the list does not take is deleted here, as nothing else would own it.
  for (int i = 0; i < points.count(); i++) {
    PlanPoint* p = points.get(i);
    PlanPoint* copy = runtime ? p->duplicateRT() : static_cast<PlanPoint*>(p->duplicate());
    copy->list = target;
    if (!target->points.addElem(copy)) delete copy;
  }
  target->renumber();
  target->changes++;
}

PlanList* PlanList::duplicateRT() {
  PlanList* copy = new PlanList();
  copyTo(copy, 1);
  copy->changes++;
  copy->listWordA = listWordA;
  return copy;
}

void PlanList::setEntity(EntRep* owner) {
  entity = owner;
  PlanServices* s = planServices();
  Base* scene = owner != nullptr ? s->entityScenario(owner) : nullptr;
  PlanList* plan = owner != nullptr ? s->entityPlan(owner) : nullptr;
  for (int i = 0; i < points.count(); i++) {
    PlanPoint* p = points.get(i);
    p->entity = owner;
    p->setScenario(scene);
    // The points name the entity's own plan when it has one, even if this list is another.
    // previous and next then walk that plan.
    p->list = plan != nullptr ? plan : this;
  }
}

// Works from the end, so no remaining point changes its index while the list empties.
void PlanList::clear() {
  while (points.count() > 0) removeAt(points.count() - 1);
  changes++;
}

void PlanList::removeByName(const char* name) {
  // An unknown name gives null from find and then -1 from indexOf, and the list stays untouched.
  int index = indexOf(find(name));
  if (index < 0) return;
  removeAt(index);
  renumber();
  changes++;
}

void PlanList::removeId(int wanted) {
  int index = indexOf(findId(wanted));
  if (index < 0) return;
  removeAt(index);
  renumber();
  changes++;
}

void PlanList::removeRoutine(BaseObj* routine) {
  // Runs backwards because a removal shifts the later points down; going forwards would skip the
  // one that follows. A null routine matches the points that have none bound.
  for (int i = points.count() - 1; i >= 0; i--) {
    if (points.get(i)->routine != routine) continue;
    removeAt(i);
    changes++;
  }
  renumber();
}

void PlanList::unhook(Feature* feature) {
  for (int i = 0; i < points.count(); i++) {
    PlanPoint* p = points.get(i);
    if (p->hook != feature) continue;
    // updateHook sees the null and resets the stored kind and id; the point keeps its last
    // position.
    p->hook = nullptr;
    p->updateHook();
  }
}

int PlanList::renamePoint(const char* oldName, const char* newName) {
  // Gives 0 when the new name is taken, which includes renaming a point to its own name. An
  // unknown old name still gives 1.
  if (find(newName) != nullptr) return 0;
  PlanPoint* p = find(oldName);
  if (p != nullptr) p->rename(newName, 0);
  return 1;
}

int PlanList::hasPoint(PlanPoint* point) { return indexOf(point) >= 0 ? 1 : 0; }

PlanPoint* PlanList::find(const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < points.count(); i++)
    if (points.get(i)->equalName(name)) return points.get(i);
  return nullptr;
}

PlanPoint* PlanList::findId(int wanted) {
  for (int i = 0; i < points.count(); i++)
    if (points.get(i)->id == wanted) return points.get(i);
  return nullptr;
}

void PlanList::flagPoint(int index) {
  if (index >= 0 && index < points.count()) points.get(index)->done = 1;
}

void PlanList::flagAll() {
  for (int i = 0; i < points.count(); i++) points.get(i)->done = 1;
}

void PlanList::clearDone() {
  for (int i = 0; i < points.count(); i++) points.get(i)->done = 0;
}

void PlanList::renumber() {
  // Makes the id equal to the index. Code that adds or removes points calls this before it hands
  // out ids again.
  for (int i = 0; i < points.count(); i++) points.get(i)->id = i;
}

void PlanList::relink() {
  for (int i = 0; i < points.count(); i++) {
    points.get(i)->relink();
    points.get(i)->select(0);
  }
  // read adds points without numbering them, so the ids are settled here.
  renumber();
  changes++;
}

void PlanList::updatePositions() {
  for (int i = 0; i < points.count(); i++) points.get(i)->updateHeight();
}

int PlanList::moveUp(PlanPoint* point) {
  int index = indexOf(point);
  if (index <= 0) return 0;
  // Swaps the two slots directly in the array. No point is added or removed, so ownership does not
  // change, and the ids stay with their points.
  points.items[index] = points.items[index - 1];
  points.items[index - 1] = point;
  changes++;
  return 1;
}

int PlanList::moveDown(PlanPoint* point) {
  int index = indexOf(point);
  if (index < 0 || index + 1 >= points.count()) return 0;
  points.items[index] = points.items[index + 1];
  points.items[index + 1] = point;
  changes++;
  return 1;
}

float PlanList::length() {
  double total = 0;
  WCoord from;
  // The path starts at the entity if its position is known, otherwise at the first point. With the
  // entity at 0,0,0 and points at 3,4,0 and 3,4,12, all in WC_XYZ, the length is 5 + 12 = 17;
  // without the entity it is 12.
  bool haveFrom = entity != nullptr && planServices()->entityPosition(entity, &from);
  for (int i = 0; i < points.count(); i++) {
    const WCoord& to = points.get(i)->position;
    if (haveFrom) {
      // The straight-line formula holds for WC_XYZ coordinates; other kinds leave the distance to
      // WCoord.
      if (from.ctype != WC_XYZ) {
        total += from.distanceTo(to);
      } else {
        double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        total += std::sqrt(dx * dx + dy * dy + dz * dz);
      }
    }
    from = to;
    haveFrom = true;
  }
  return (float)total;
}

const char* PlanList::checkAll() {
  for (int i = 0; i < points.count(); i++)
    if (const char* message = points.get(i)->check()) return message;
  return nullptr;
}

void PlanList::describeAll(std::ostream& report) {
  for (int i = 0; i < points.count(); i++) points.get(i)->describe(report);
}

int PlanList::write(FILE* f) {
  if (f == nullptr) return 0;
  // The count goes first because read needs it to know where the points end and the settings line
  // begins.
  fprintf(f, "%d\n", points.count());
  for (int i = 0; i < points.count(); i++)
    if (!points.get(i)->write(f)) return 0;
  fprintf(f, "%d\t%d\t%d\n", enabled, listWordA, listWordB);
  return 1;
}

int PlanList::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  int count = 0;
  if (fscanf(f, "%d\n", &count) != 1 || count < 0) {
    kernelReport("cannot read plan: point count missing or negative; plan unchanged\n");
    return 0;
  }
  for (int i = 0; i < count; i++) {
    // Each point is read on its own and joins the list when complete. A cut file therefore drops
    // the broken point but keeps those before it, added to whatever the list already held.
    PlanPoint* p = new PlanPoint(0, 0, "");
    if (!p->read(f, version)) {
      delete p;
      kernelReport("cannot read plan: point %d of %d cut short; the %d before it kept\n", i + 1,
                   count, i);
      return 0;
    }
    p->list = this;
    if (!points.addElem(p)) delete p;
  }
  int a = enabled, wordA = listWordA, wordB = listWordB;
  // Files before version 139 have no settings line and those before 306 lack listWordB; the list
  // keeps its own values for what is not there.
  if (version >= 139) {
    int n = version < 306 ? fscanf(f, "%d\t%d\n", &a, &wordA)
                          : fscanf(f, "%d\t%d\t%d\n", &a, &wordA, &wordB);
    if (n != (version < 306 ? 2 : 3)) {
      kernelReport("cannot read plan: list settings line cut short; points kept\n");
      return 0;
    }
  }
  enabled = a;
  listWordA = wordA;
  listWordB = wordB;
  return 1;
}
