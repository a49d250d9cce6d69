// Behaviour attachments: record, binding and naming, groups, checks, copies, runtime records,
// and the geometry of the four kinds.
#include "behaviour/attachment.h"
#include "database/validation_set.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/logic_manager.h"
#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/identifiers.h"
#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "database/object_seams.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/link_state.h"

namespace {

// Attachment records hold at most this many group members.
constexpr int kMaxMembers = 100000;
// Longest name a member or target line may carry.
constexpr int kNameWidth = 255;
// addRuntimeMsg empties the whole list when it is full instead of dropping the oldest entry, so
// after the 21st message just that one is held.
constexpr int kMessageCapacity = 20;

bool readRecordLine(FILE* f, char* line, int size, const char* what, const char* owner) {
  if (fileReadFilledLine(f, line, size)) return true;
  kernelReport("cannot read behaviour attachment <%s>: %s missing\n", owner, what);
  return false;
}

// The first word of a line, at most kNameWidth characters.
std::string firstWord(const char* line) {
  char word[kNameWidth + 1] = "";
  // The width in the format must stay equal to kNameWidth, since the buffer has one more byte for
  // the end mark.
  if (sscanf(line, "%255s", word) != 1) return "";
  return word;
}

bool nameOf(MonRecord* msg, const char* name) {
  if (msg == nullptr || name == nullptr) return false;
  char objectName[sizeof msg->object];
  // The object name is a field of fixed size, so it is copied with both sizes given before strcmp
  // needs an end mark.
  copyFieldText(objectName, sizeof objectName, msg->object, sizeof msg->object);
  return strcmp(objectName, name) == 0;
}

bool flagTextEmpty(MonRecord* msg) { return msg->text2[0] == '\0'; }

// A spot's screen unit: the zoomed position held to the 16-bit range of the spot table (a
// page placed far out, as a hand-made file may place it, draws its spots at the edge).
int16_t screenUnit(float v) {
  // The negated test also lets NaN in: -40000 gives -32768, while NaN fails the inner comparison
  // and gives 0.
  if (!(v > -32768.0f)) return v < 0.0f ? -32768 : 0;  // NaN: 0
  if (v >= 32767.0f) return 32767;
  return static_cast<int16_t>(v);
}

}  // namespace

// Maps target names from older files to the names in use. The version limits are inclusive: SGP4
// read from version 421 becomes pSGP4, but from version 422 it stays as it is.
std::string BaseBhv::targetNameForVersion(const std::string& n, int version) {
  if (version <= 421 && (n == "Orbit_SGP4" || n == "SGP4")) return "pSGP4";
  if (version <= 450 && n == "pJ2") return "pTwoBody";
  if (version <= 550 && n == "FlightManage") return "FlightManager";
  return n;
}

// The attachment's own name follows fewer rules than its target's: one called SGP4 keeps that name
// although its target becomes pSGP4. A null name gives an empty string.
std::string BaseBhv::ownNameForVersion(const char* n, int version) {
  std::string own = n != nullptr ? n : "";
  if (version <= 450 && own == "pJ2") return "pTwoBody";
  if (version <= 550 && own == "FlightManage") return "FlightManager";
  return own;
}

// ---------------------------------------------------------------------------------------------
// Construction

BaseBhv::BaseBhv(int kindType, EntRep* owner) : ArrowNodeObj(kindType, 200, 200, "???") {
  entity = owner;
  label.holder = this;
  if (owner != nullptr) setScenario(owner->scenario);
  params = new UsrInterface(this, "");
  // Port 3 of the logic shape and port 4 of the knowledge shape are both the bottom middle, where
  // the arrow leaves.
  if (arrow != nullptr) arrow->setFromPort(kindType == TT_EntLogk ? 3 : 4);
}

BaseBhv::~BaseBhv() {
  // No validation queue keeps a deleted model attachment, whichever path deletes it.
  if (type == TT_EntModl) unregisterEverywhere(static_cast<Base*>(this));
  // Neither the group nor the members keep a link to a deleted attachment.
  if (group != nullptr && group->members != nullptr) group->members->delItem(this, MKEEP);
  for (int i = 0; i < memberCount(); i++) member(i)->group = nullptr;
  delete members;
  members = nullptr;
  releaseParams();
}

// refs counts the holders beyond the first. At 0 the decrement gives -1 and the set is deleted; at
// 1 it gives 0 and the set lives on for the other holder. Afterwards params is null, so a caller
// that goes on using the attachment must assign a set at once, because write, bind and check use
// it without a test.
void BaseBhv::releaseParams() {
  if (params == nullptr) return;
  if (--params->refs < 0) {
    params->clear(ALL);
    delete params;
  } else if (params->ownerObject == this) {
    // The set outlives this object, so it must not keep a pointer to it.
    params->ownerObject = nullptr;
  }
  params = nullptr;
}

void BaseBhv::shareParams(UsrInterface* shared) {
  // Sharing the set already held must do nothing, as the release below could delete the very set
  // that is about to be taken.
  if (shared == nullptr || shared == params) return;
  releaseParams();
  params = shared;
  params->refs++;
}

// Size and layout are set in the constructor of each kind and not in the base. While the base is
// being built, a virtual call does not yet reach the kind's own spotPos.
LogkBhv::LogkBhv(EntRep* owner) : BaseBhv(TT_EntLogk, owner) {
  fitSize();
  layout(1.0f);
}

KnowBhv::KnowBhv(EntRep* owner, int kindType) : BaseBhv(kindType, owner) {
  fitSize();
  layout(1.0f);
}

BhvtBhv::BhvtBhv(EntRep* owner) : KnowBhv(owner, TT_EntBhvT) {}

ModlBhv::ModlBhv(EntRep* owner) : BaseBhv(TT_EntModl, owner) {
  // Model attachments have no exit arrow, which is why the shared code tests arrow before using
  // it.
  deleteArrow();
  colour = 0xFFFFFF;
  fitSize();
  layout(1.0f);
}

BaseBhv* makeAttachment(int kind, EntRep* owner) {
  switch (kind) {
    case TT_EntLogk: return new LogkBhv(owner);
    case TT_EntKnow: return new KnowBhv(owner);
    case TT_EntModl: return new ModlBhv(owner);
    case TT_EntBhvT: return new BhvtBhv(owner);
    // An unknown kind gives null, so the caller has to test the result before using it.
    default: return nullptr;
  }
}

int attachmentKindFor(int targetType) {
  switch (targetType) {
    case TT_Logic: return TT_EntLogk;
    case TT_Knowledge: return TT_EntKnow;
    case TT_BehaveTree: return TT_EntBhvT;
    case 18: case 40: case 105: case 106: return TT_EntModl;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Geometry

void BaseBhv::fitSize() {
  if (kernelIsEngine()) return;   // an engine keeps the boxes its file gave
  if (type == TT_EntLogk) {
    width = 50;
    height = 20;
  } else {
    width = 80;
    height = 36;
  }
}

void ModlBhv::fitSize() {
  if (kernelIsEngine()) return;
  width = 100;
  // A model group is drawn lower than a single model, so the height depends on whether a member
  // list exists.
  height = members != nullptr ? 45 : 60;
}

// x and y are the centre, and width and height are half the box. At (200, 200) with 50 and 20,
// spot 1 is (200, 180), spot 4 is (250, 200), and the whole box measures 100 by 40.
void LogkBhv::spotPos(int spot, int out[2]) {
  int w = width, h = height;
  switch (spot) {
    case 1: out[0] = x; out[1] = y - h; break;
    case 2: out[0] = x - w; out[1] = y; break;
    case 3: out[0] = x; out[1] = y + h; break;
    case 4: out[0] = x + w; out[1] = y; break;
    default: out[0] = x; out[1] = y; break;
  }
}

// x and y are the top middle, width is the full width and height runs downwards. At (200, 200)
// with 80 by 36, a sixth of the height is 6, so spot 2 is (160, 194), spot 5 is (240, 230) and the
// middle, spot 0, is (200, 218).
void KnowBhv::spotPos(int spot, int out[2]) {
  int hw = width / 2, h6 = height / 6, h = height;
  switch (spot) {
    case 1: out[0] = x; out[1] = y; break;
    case 2: out[0] = x - hw; out[1] = y - h6; break;
    case 3: out[0] = x - hw; out[1] = y + h - h6; break;
    case 4: out[0] = x; out[1] = y + h; break;
    case 5: out[0] = x + hw; out[1] = y + h - h6; break;
    case 6: out[0] = x + hw; out[1] = y - h6; break;
    default: out[0] = x; out[1] = y + h / 2; break;
  }
}

void ModlBhv::spotPos(int spot, int out[2]) { centredBoxSpot(x, y, width, height, spot, out); }

int BaseBhv::arrowStart(int out[2]) {
  out[0] = x;
  // y plus height is the bottom edge of both the logic and the knowledge shape; the arrow starts
  // 40 below it.
  out[1] = y + height + 40;
  return 1;
}

int ModlBhv::arrowStart(int out[2]) {
  (void)out;
  // The 0 tells layout that there is no arrow to place; out is left unset.
  return 0;
}

int BaseBhv::pointPort(int kind) {
  (void)kind;
  return -1;
}

// Has to run after each change of position, size or zoom, because the spot table and the arrow's
// points hold computed values.
void BaseBhv::layout(float zoom) {
  scale = zoom;
  // The table has room for six spots, stored as pairs: spot 1 at 0 and 1, spot 6 at 10 and 11.
  // Higher spots of a model are left out, and hitSide computes its positions afresh instead of
  // reading the table.
  for (int s = 1; s <= spotCount() && s < 7; s++) {
    int p[2];
    spotPos(s, p);
    spots[2 * (s - 1)] = screenUnit(p[0] * zoom);
    spots[2 * (s - 1) + 1] = screenUnit(p[1] * zoom);
  }
  int start[2];
  if (arrow != nullptr && arrowStart(start)) {
    arrow->link.fromPoint.x = start[0];
    arrow->link.fromPoint.y = start[1];
    arrow->link.cp1.x = start[0];
    arrow->link.cp1.y = start[1];
    if (arrow->link.to == nullptr) {
      // A loose arrow hangs 40 below its start.
      LinkGeom& g = arrow->link;
      g.toPoint.x = g.cp4.x = start[0];
      g.toPoint.y = g.cp4.y = start[1] + 40;
      // Pairing the control points with the two ends makes a straight line. For a logic at y 200
      // with height 20 it runs from 260 down to 300.
      g.cp2 = g.cp1;
      g.cp3 = g.cp4;
    }
  }
}

void BaseBhv::getPos(int spot, int out[2]) { spotPos(spot, out); }

// Only the spots are zoomed, not the reach, so a handle is 10 screen pixels wide on each side at
// any zoom. Where two overlap, the lower number wins.
int BaseBhv::hitSide(int px, int py) {
  for (int s = 1; s <= spotCount(); s++) {
    int p[2];
    spotPos(s, p);
    if (abs(px - zoomed(p[0])) <= 10 && abs(py - zoomed(p[1])) <= 10) return s;
  }
  return -1;
}

int BaseBhv::acceptsSpot(int spot) { return spot >= 1 && spot <= spotCount(); }

Base* BaseBhv::pick(int px, int py, int mode) {
  (void)mode;
  if (entity != nullptr) {
    // Only the attachments of the page's shown group are picked.
    if (!isShownInEntity()) return nullptr;
  }
  if (type == TT_EntModl) {
    int s = hitSide(px, py);
    // Only the four corners resize a model. A hit on another spot goes on to the box test and then
    // counts as a drag of the whole box.
    if (s == 1 || s == 3 || s == 5 || s == 7) {
      pickPart = static_cast<int16_t>(s);
      return this;
    }
    int hw = width / 2, hh = height / 2;
    if (px > zoomed(x - hw) && px < zoomed(x + hw) && py > zoomed(y - hh) &&
        py < zoomed(y + hh)) {
      pickPart = 0;
      return this;
    }
    return nullptr;
  }
  // The label is asked before the shape, so it wins where the two overlap.
  if (Base* hit = label.pick(px, py, mode)) return hit;
  int s = hitSide(px, py);
  if (s > 0) {
    pickPart = static_cast<int16_t>(s);
    return this;
  }
  if (px > zoomed(x - width) && px < zoomed(x + width) && py > zoomed(y - height) &&
      py < zoomed(y + height)) {
    pickPart = 0;
    return this;
  }
  return nullptr;
}

// Only models can be caught by a selection rectangle; the box must lie strictly inside it and is
// then selected here.
int BaseBhv::isInside(int x1, int y1, int x2, int y2) {
  if (type != TT_EntModl) return 0;
  int hw = width / 2, hh = height / 2;
  if (zoomed(x - hw) > x1 && zoomed(x + hw) < x2 && zoomed(y - hh) > y1 && zoomed(y + hh) < y2) {
    select(1);
    return 1;
  }
  return 0;
}

void BaseBhv::moveTo(int px, int py) {
  if (locked) return;
  int spot = pickPart;
  if (spot <= 0) {
    int mid[2];
    // The drag holds the shape by its middle, which for a knowledge shape is not its x and y. At
    // (200, 200) with height 36 the middle is (200, 218), so a pointer at (300, 300) moves it by
    // 100 and 82.
    spotPos(0, mid);
    moveBy(px - mid[0], py - mid[1]);
    layout(scale);
    return;
  }
  if (type == TT_EntLogk) {
    // The centre stays in place and half the size changes, so the opposite side moves out by the
    // same amount. 5 is the smallest half size.
    if (spot == 1) height = std::max(5, y - py);
    if (spot == 2) width = std::max(5, x - px);
    if (spot == 3) height = std::max(5, py - y);
    if (spot == 4) width = std::max(5, px - x);
  } else if (type == TT_EntKnow || type == TT_EntBhvT) {
    if (spot == 2 || spot == 6) {
      width = std::max(5, 2 * abs(px - x));
      // Spots 2 and 6 lie a sixth of the height above y, so adding it back puts the dragged spot
      // under the pointer.
      y = py + height / 6;
    }
    if (spot == 3 || spot == 5) {
      width = std::max(5, 2 * abs(px - x));
      // Spots 3 and 5 lie at five sixths of the height, so the distance is multiplied by 6/5: a
      // pointer 30 below y gives height 36, whose spot is again 30 below.
      height = std::max(5, (py - y) * 6 / 5);
    }
  } else {
    // The corner opposite the dragged one stays fixed, and the new centre is halfway between it
    // and the pointer.
    int corner[2], opposite = spot == 1 ? 5 : spot == 3 ? 7 : spot == 5 ? 1 : 3;
    spotPos(opposite, corner);
    int w = std::max(5, abs(px - corner[0])), h = std::max(5, abs(py - corner[1]));
    x = (px + corner[0]) / 2;
    y = (py + corner[1]) / 2;
    width = w;
    height = h;
  }
  layout(scale);
}

void ModlBhv::bindInModels() {
  if (target != nullptr || name == nullptr || name[0] == '\0') return;
  // The types are tried in this order and the first object bearing the attachment's name is bound;
  // later types are not asked.
  for (int t : {18, 105, 106, 40})
    if (BaseObj* hit = interfaceServices()->findModelObject(t, name)) {
      bind(hit);
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// Binding

Database* BaseBhv::database() const {
  ScnRep* s = entity != nullptr ? dynamic_cast<ScnRep*>(entity->scenario) : nullptr;
  // An engine binds an attachment without a scenario against the first scenario of the
  // database it loaded (no runtime scenario runs yet).
  if (s == nullptr && kernelIsEngine()) {
    Database* loaded = currentDatabase();
    s = loaded != nullptr && loaded->scenarios.count() > 0 ? loaded->scenarios.get(0) : nullptr;
  }
  return s != nullptr ? s->database : nullptr;
}

const char* BaseBhv::targetName() const {
  if (target != nullptr) return target->name;
  // A name that could not be resolved is still given, so writing the attachment does not lose its
  // reference.
  return targetPending ? pendingTarget.c_str() : nullptr;
}

int BaseBhv::isNameTaken() {
  if (entity == nullptr || name == nullptr) return 0;
  GfxObjList* list = entity->attachmentList(type);
  if (list == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < list->count(); i++)
    if (list->get(i) != nullptr && list->get(i)->name != nullptr &&
        strcmp(list->get(i)->name, name) == 0)
      n++;
  // The attachment is normally in this list itself, so one match is its own and only a second one
  // means a clash.
  return n > 1;
}

// Makes newTarget the target and keeps the pointer of the matching kind equal to it. The
// parameters are not touched; bind does that. The answer is 1 only when a name clash on the page
// forced a new name.
int BaseBhv::setTarget(BaseObj* newTarget) {
  target = newTarget;
  targetPending = false;
  // The wanted name is lost here, so a caller that may need it later, as link does, has to save it
  // first.
  pendingTarget.clear();
  if (type == TT_EntLogk) logic = newTarget;
  if (type == TT_EntKnow) knowledge = newTarget;
  if (type == TT_EntBhvT) behaviorTree = newTarget;
  if (type == TT_EntModl) model = newTarget != nullptr ? newTarget->model : nullptr;
  // With a null target the old targetType survives, so write can still give the type of a target
  // that was not found.
  if (newTarget == nullptr) return 0;
  targetType = newTarget->type;
  // The constructor's placeholder name gives way to the name of the first target.
  if (name != nullptr && strcmp(name, "???") == 0) changeName(newTarget->name);
  if (name != nullptr && newTarget->name != nullptr && strcmp(name, newTarget->name) == 0 &&
      !isNameTaken())
    return 0;
  if (!isNameTaken()) return 0;
  // Another attachment of the page bears the name: "<target>_<n>" when one is named like the
  // target, else the target's name.
  bool likeTarget = false;
  if (GfxObjList* list = entity->attachmentList(type))
    for (int i = 0; i < list->count(); i++)
      if (list->get(i) != this && list->get(i)->equalName(newTarget->name)) likeTarget = true;
  std::string fresh = newTarget->name != nullptr ? newTarget->name : "";
  // With a Radar already on the page the name becomes Radar_ and a fresh number, such as Radar_17.
  // byNameOrStem cuts that ending off again when the target is looked up by name.
  if (likeTarget) fresh += "_" + std::to_string(nextId());
  changeName(fresh.c_str());
  return 1;
}

int BaseBhv::bind(BaseObj* newTarget) {
  // During a live run the parameters stay as they are and only the target changes. A null target
  // leaves them alone as well.
  if (newTarget != nullptr && !linkRunIsLive()) {
    if (UsrInterface* offered = newTarget->getInterface()) {
      releaseParams();
      // A copy is taken so that values set on this attachment do not change the target's own set.
      params = offered->duplicate();
    } else {
      params->addFromObject(newTarget);
    }
    snprintf(params->name, sizeof params->name, "%s", newTarget->name ? newTarget->name : "");
  }
  return setTarget(newTarget);
}

void BaseBhv::link(EntRep* owner) {
  if (owner != nullptr) {
    entity = owner;
    setScenario(owner->scenario);
  }
  // The points lead into this attachment, whatever name their record gives: bound first, they
  // are not looked up (they belong to no logic) when the node relinks them.
  if (entryPoint != nullptr) entryPoint->setTarget(this, 0);
  if (exitPoint != nullptr) exitPoint->setTarget(this, 0);
  ArrowNodeObj::relink();
  if (targetPending) {
    // Saved because setTarget empties pendingTarget, which is filled again below when nothing was
    // found.
    std::string wanted = pendingTarget;
    BaseObj* found = findTargetNamed(database(), wanted.c_str());
    // setTarget is used and not bind, so the parameter values read from the file survive the
    // linking.
    setTarget(found);
    if (found == nullptr) {
      // Kept for the check and for a later rebind by name.
      pendingTarget = wanted;
      targetPending = true;
    }
  }
  if (entryPoint != nullptr) entryPoint->setTarget(this, 0);
  if (exitPoint != nullptr) exitPoint->setTarget(this, 0);
  linkArrow();
}

void BaseBhv::linkArrow() {
  if (arrow == nullptr) return;
  arrow->link.from = this;
  LinkGeom& geom = arrow->link;
  // An arrow already bound needs no search, and without a name or an entity there is nothing to
  // search with.
  if (geom.to != nullptr || geom.toName == nullptr || entity == nullptr) return;
  // A target type of -1 means the same kind as this attachment.
  int wantedType = geom.toType == -1 ? type : geom.toType;
  Base* found = nullptr;
  // An entry point is named by its decimal id; an attachment by its name on its page.
  char* end = nullptr;
  long pointId = strtol(geom.toName, &end, 10);
  // Only a name made up entirely of a number counts as an id: 12 is looked up as entry point 12,
  // while 12a is tried as an attachment name.
  if (end != geom.toName && *end == '\0') found = entity->findObject(2, (int)pointId);
  if (found == nullptr)
    if (GfxObjList* page = entity->attachmentList(wantedType))
      found = page->findByName(geom.toName);
  if (found != nullptr && found != this) {
    arrow->setTo(found, geom.toPort);
    return;
  }
  arrow->dangling = 1;
  if (logFile != nullptr)
    fprintf(logFile, "Cannot link Behavior <%s> of <%s>!!\n", name != nullptr ? name : "",
            entity->name != nullptr ? entity->name : "");
}

void BaseBhv::relinkParams(EntRep* owner) {
  // The order matters: the target must be bound before its variables can be added, and the
  // variables must be there before the entity's values can go into them.
  link(owner);
  addTargetVariables();
  // The parameters take the entity's values where they bind to its interface set.
  if (entity != nullptr) params->updateFromEntity(entity);
  // The validation library that watches the model is told that its parameters changed.
  if (type == TT_EntModl)
    if (ValidationSet* v = validationSetFor(owner != nullptr ? owner : entity))
      v->checkModel(144, this, 0, owner != nullptr ? owner : entity);
}

void BaseBhv::rebindByName() {
  if (target != nullptr) return;
  Database* db = database();
  if (db == nullptr) return;
  // Without a pending target name the attachment's own name is tried. A hit goes through bind,
  // which outside a live run also takes over the target's parameters.
  const char* wanted = targetPending ? pendingTarget.c_str() : name;
  BaseObj* found = findTargetNamed(db, wanted);
  if (found != nullptr) bind(found);
}

namespace {

// The name without its last run of '_' and what follows ("" without '_').
std::string withoutSuffix(const char* n) {
  std::string s = n != nullptr ? n : "";
  // The last underscore is the cut, and further ones just before it go too: Radar_12 and Radar__3
  // both give Radar, and Wide_Scan_2 gives Wide_Scan.
  size_t at = s.rfind('_');
  if (at == std::string::npos) return "";
  while (at > 0 && s[at - 1] == '_') at--;
  return s.substr(0, at);
}

template <class Find>
BaseObj* byNameOrStem(const char* wanted, Find find) {
  if (wanted == nullptr) return nullptr;
  // The full name is tried first, so an object whose real name ends in an underscore and a number
  // is found before its stem.
  if (BaseObj* hit = find(wanted)) return hit;
  std::string stem = withoutSuffix(wanted);
  return stem.empty() ? nullptr : find(stem.c_str());
}

}  // namespace

BaseObj* LogkBhv::findTargetNamed(Database* db, const char* wanted) {
  LogicsPart* part = db != nullptr ? dynamic_cast<LogicsPart*>(db->logics) : nullptr;
  if (part == nullptr) return nullptr;
  return byNameOrStem(wanted, [part](const char* n) -> BaseObj* { return part->manager.find(n); });
}

BaseObj* KnowBhv::findTargetNamed(Database* db, const char* wanted) {
  KnowledgePart* part = db != nullptr ? dynamic_cast<KnowledgePart*>(db->knowledge) : nullptr;
  if (part == nullptr) return nullptr;
  return byNameOrStem(wanted, [part](const char* n) -> BaseObj* { return part->manager.find(n); });
}

BaseObj* BhvtBhv::findTargetNamed(Database* db, const char* wanted) {
  BTreeMgr* m = btreeMgrOf(db);
  if (m == nullptr) return nullptr;
  return byNameOrStem(wanted, [m](const char* n) -> BaseObj* { return m->findByName(n); });
}

BaseObj* ModlBhv::findTargetNamed(Database* db, const char* wanted) {
  if (db == nullptr) return nullptr;
  return byNameOrStem(wanted, [](const char* n) -> BaseObj* {
    BaseObj* hit = interfaceServices()->findModelObject(ALL, n);
    // A model itself is no attachment target; its members are.
    return hit != nullptr && hit->type != 38 ? hit : nullptr;
  });
}

int BaseBhv::isOfType(int wanted) const {
  return type == wanted || (target != nullptr && target->type == wanted);
}

// The exact opposite of isOfType; the two have to be changed together.
int BaseBhv::isNotOfType(int wanted) const {
  if (target != nullptr) return type != wanted && target->type != wanted;
  return type != wanted;
}

int BaseBhv::targetInheritsFrom(const char* wanted) {
  if (type != TT_EntModl || target == nullptr || wanted == nullptr) return 0;
  if (target->name != nullptr && strcmp(target->name, wanted) == 0) return 1;
  return attachmentHooks()->hasParentNamed(target, wanted);
}

// The name must match in case, the group need not. A null groupName accepts any group, and an
// attachment without a group matches only an empty groupName.
int BaseBhv::matches(int wanted, const char* wantedName, const char* groupName) {
  if (wantedName == nullptr || name == nullptr || !isOfType(wanted)) return 0;
  if (strcmp(name, wantedName) != 0) return 0;
  if (groupName == nullptr) return 1;
  if (baseClass != nullptr) return strEqualNoCase(baseClass, groupName);
  return groupName[0] == '\0';
}

int BaseBhv::isShownInEntity() {
  // Without an entity the attachment counts as shown. Otherwise its group must be the one the page
  // shows, and null on both sides is the ungrouped level.
  return entity == nullptr || entity->shownGroup(type) == group;
}

int BaseBhv::hasParamIndex(const char* interfaceName, int index) {
  CInterface* set = params != nullptr && interfaceName != nullptr ? params->get(interfaceName)
                                                                  : nullptr;
  return set != nullptr && index >= 0 && set->getVariable(index) != nullptr;
}

int BaseBhv::hasParamVariable(const char* interfaceName, const char* variableName) {
  CInterface* set = params != nullptr && interfaceName != nullptr ? params->get(interfaceName)
                                                                  : nullptr;
  return set != nullptr && variableName != nullptr && set->findVariable(variableName) != nullptr;
}

void BaseBhv::notifyTree() {
  if (BhvTreeRep* t = dynamic_cast<BhvTreeRep*>(target)) t->linkMembers();
}

// ---------------------------------------------------------------------------------------------
// Groups

void BaseBhv::makeGroup() {
  // The member list itself marks a group, even while it is empty. A group has no target, so that
  // is dropped next.
  if (members == nullptr) members = new Array<BaseBhv>("members", 4, 4);
  setTarget(nullptr);
  updateLabels();
}

int BaseBhv::add(BaseBhv* m) {
  if (m == nullptr || m == this) return 0;
  // An attachment belongs to one group at a time, so it leaves the former one first. UNIQ below
  // keeps a repeated add from listing it twice.
  if (m->group != nullptr && m->group != this) m->group->removeMember(m);
  if (members == nullptr) members = new Array<BaseBhv>("members", 4, 4);
  members->addElem(m, UNIQ);
  m->group = this;
  setTarget(nullptr);
  updateLabels();
  return 1;
}

int BaseBhv::removeMember(BaseBhv* m) {
  if (members == nullptr || m == nullptr || !members->hasElem(m)) return 0;
  // MKEEP takes the member out of the list without deleting it; it is still used right below.
  members->delItem(m, MKEEP);
  m->group = nullptr;
  m->updateLabels();
  updateLabels();
  return 1;
}

// Moves m one level up, to the group that holds its group or to the page itself. The group it
// leaves is read from m and not from this object, which only supplies the entity for the page
// search.
int BaseBhv::leaveGroup(BaseBhv* m) {
  if (m == nullptr || m->group == nullptr) return 0;
  BaseBhv* from = m->group;
  BaseBhv* to = from->group;
  // The member takes a free name in the group it moves to ("<name><n+1>", 2 without number).
  auto takenThere = [&](const char* candidate) {
    if (to != nullptr) return to->hasMemberNamed(m->type, candidate) != 0;
    GfxObjList* page = entity != nullptr ? entity->attachmentList(m->type) : nullptr;
    for (int i = 0; page != nullptr && i < page->count(); i++) {
      BaseBhv* other = dynamic_cast<BaseBhv*>(page->get(i));
      if (other != nullptr && other != m && other->group == nullptr &&
          other->equalName(candidate))
        return true;
    }
    return false;
  };
  while (m->name != nullptr && takenThere(m->name)) {
    std::string n = m->name;
    // Scan becomes Scan2, and Scan9 becomes Scan10. A name of digits only gives npos here, and
    // adding 1 wraps to 0, so the stem is empty and 7 becomes 8. The loop goes on until the name
    // is free.
    size_t cut = n.find_last_not_of("0123456789");
    std::string stem = n.substr(0, cut + 1), digits = n.substr(cut + 1);
    int next = digits.empty() ? 2 : atoi(digits.c_str()) + 1;
    m->changeName((stem + std::to_string(next)).c_str());
  }
  from->removeMember(m);
  if (to != nullptr) to->add(m);
  m->updateLabels();
  return 1;
}

void BaseBhv::ungroup() {
  // Notes that belonged to the group pass to the group it was in (or to the entity).
  if (entity != nullptr) entity->noteGroupRemoved(this);
  while (memberCount() > 0) {
    BaseBhv* m = member(0);
    // leaveGroup refuses a member whose group link is already gone. Dropping it from the list here
    // makes sure the loop ends.
    if (!leaveGroup(m)) members->delElem(0, MKEEP);
  }
  delete members;
  members = nullptr;
  updateLabels();
}

void BaseBhv::resolveGroup() {
  if (entity == nullptr) return;
  // The ids from the record can be resolved only when the other attachments of the entity exist.
  // Members are searched under the group's own type, and an id that finds nothing is dropped.
  if (!pendingMemberIds.empty()) {
    if (members == nullptr) members = new Array<BaseBhv>("members", 4, 4);
    for (int memberId : pendingMemberIds)
      if (BaseBhv* m = dynamic_cast<BaseBhv*>(entity->findObject(type, memberId))) {
        members->addElem(m, UNIQ);
        m->group = this;
      }
    pendingMemberIds.clear();
  }
  if (pendingGroupId != 0) {
    // Only the link upwards is set here; the group's member list comes from the group's own
    // record.
    if (BaseBhv* g = dynamic_cast<BaseBhv*>(entity->findObject(type, pendingGroupId))) group = g;
    pendingGroupId = 0;
  }
}

void BaseBhv::updateLabels() {
  std::string path;
  if (group != nullptr && group->baseClass != nullptr) path = group->baseClass;
  if (members != nullptr) {
    std::string own = name != nullptr ? name : "";
    // Inside group Air a group Scan gets the path Air:Scan, and a plain member of Scan gets
    // Air:Scan as well, without its own name.
    path = group != nullptr && !path.empty() ? path + ":" + own : own;
  }
  setBaseClass(path.empty() ? nullptr : path.c_str());
  // Members come after their group because each one builds its path from the group's baseClass,
  // which has just been set.
  for (int i = 0; i < memberCount(); i++) member(i)->updateLabels();
}

int BaseBhv::hasMemberNamed(int wantedType, const char* wanted) {
  if (wanted == nullptr) return 0;
  for (int i = 0; i < memberCount(); i++)
    if (member(i)->type == wantedType && member(i)->equalName(wanted)) return 1;
  return 0;
}

void BaseBhv::setEntity(EntRep* owner) {
  entity = owner;
  if (owner != nullptr) setScenario(owner->scenario);
  for (int i = 0; i < memberCount(); i++) member(i)->setEntity(owner);
}

// ---------------------------------------------------------------------------------------------
// Record

int BaseBhv::write(FILE* f) {
  if (f == nullptr || !ArrowNodeObj::write(f)) return 0;
  if (!label.write(f)) return 0;
  fprintf(f, "%d\n", memberCount());
  for (int i = 0; i < memberCount(); i++)
    fprintf(f, "%d\t%s\n", member(i)->id, member(i)->name ? member(i)->name : "");
  fprintf(f, "%d\n", group != nullptr ? group->id : 0);
  const char* tn = targetName();
  if (tn != nullptr && tn[0] != '\0')
    fprintf(f, "%s\n%d\n", tn, target != nullptr ? target->type : targetType);
  else
    fprintf(f, "NULL\n");
  fprintf(f, "%d\t%d\n", off, auxWord);
  addTargetVariables();
  // The fprintf calls above are not tested one by one, so ferror catches a failure in any of them.
  return params->write(f) && !ferror(f);
}

void BaseBhv::addTargetVariables() {
  // Also when the target offers a set of its own: the copy taken at binding may predate the
  // target's declarations (a member's set fills when the member is written or loaded). The
  // values already held are kept. An engine reads the sets whole from the runtime export,
  // which leaves the declarations out: read again, they would empty the set.
  if (target != nullptr && !kernelIsEngine()) params->addFromObject(target);
}

int BaseBhv::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  const char* who = name != nullptr ? name : "";
  if (!ArrowNodeObj::read(f, version)) return 0;
  // Reading the node can replace the name, so the old pointer must not be used in later reports.
  who = name != nullptr ? name : "";
  if (!label.read(f, version)) {
    kernelReport("cannot read behaviour attachment <%s>: label cut short\n", who);
    return 0;
  }
  char line[kNameWidth + 64];
  // Members, target and switches wait in locals until the whole record has been read, so a record
  // cut short leaves those of the attachment unchanged. The node part, the label and the
  // parameters are read in place.
  std::vector<int> ids;
  int groupId = 0;
  // Up to version 82 a record has no member and group lines, and its parameters come before the
  // target. Later versions have them at the end.
  if (version > 82) {
    int n = 0;
    if (!readRecordLine(f, line, sizeof line, "member count", who) ||
        sscanf(line, "%d", &n) != 1 || n < 0 || n > kMaxMembers) {
      kernelReport("cannot read behaviour attachment <%s>: damaged member count\n", who);
      return 0;
    }
    for (int i = 0; i < n; i++) {
      int memberId = 0;
      if (!readRecordLine(f, line, sizeof line, "member line", who) ||
          sscanf(line, "%d", &memberId) != 1) {
        kernelReport("cannot read behaviour attachment <%s>: member %d of %d damaged\n", who,
                     i + 1, n);
        return 0;
      }
      // An id of 0 names nobody and is left out.
      if (memberId != 0) ids.push_back(memberId);
    }
    if (!readRecordLine(f, line, sizeof line, "group line", who) ||
        sscanf(line, "%d", &groupId) != 1) {
      kernelReport("cannot read behaviour attachment <%s>: damaged group line\n", who);
      return 0;
    }
  } else if (!params->read(f, version)) {
    kernelReport("cannot read behaviour attachment <%s>: parameters cut short\n", who);
    return 0;
  }
  // The target: a word, then unless "NULL" its type code.
  if (!readRecordLine(f, line, sizeof line, "target", who)) return 0;
  std::string tn = firstWord(line);
  int tt = -1;
  bool none = tn.empty() || tn == "NULL";
  if (!none) {
    char typeLine[64];
    if (!readRecordLine(f, typeLine, sizeof typeLine, "target type", who) ||
        sscanf(typeLine, "%d", &tt) != 1) {
      kernelReport("cannot read behaviour attachment <%s>: damaged target type\n", who);
      return 0;
    }
  }
  int newOff = 0, newAux = 0;
  if (!readRecordLine(f, line, sizeof line, "switch line", who)) return 0;
  int fields = sscanf(line, "%d %d", &newOff, &newAux);
  // From version 129 the line must hold two numbers. Before that one is enough, and a second is
  // set to 0 below.
  if (fields < 1 || (version > 128 && version > 82 && fields != 2)) {
    kernelReport("cannot read behaviour attachment <%s>: damaged switch line\n", who);
    return 0;
  }
  if (version <= 128) newAux = 0;
  if (version > 82 && !params->read(f, version)) {
    kernelReport("cannot read behaviour attachment <%s>: parameters cut short\n", who);
    return 0;
  }
  // Everything read: applied.
  std::string own = ownNameForVersion(name, version);
  if (name == nullptr || own != name) changeName(own.c_str());
  pendingMemberIds = ids;
  pendingGroupId = groupId;
  target = nullptr;
  targetType = tt;
  // Without a written target the attachment's own name is kept as the wanted one, so link looks
  // for an object of the same name.
  pendingTarget = none ? own : targetNameForVersion(tn, version);
  targetPending = true;
  off = newOff;
  auxWord = newAux;
  layout(1.0f);
  return 1;
}

int ModlBhv::read(FILE* f, int version) {
  if (!BaseBhv::read(f, version)) return 0;
  // Records before version 89 with a width of 140 take the size from fitSize, except in an engine,
  // where fitSize changes nothing. The layout is computed again below because the box may have
  // changed.
  if (version < 89 && width == 140) fitSize();
  if (version < 407) colour = -1;
  layout(1.0f);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Other slots

int BaseBhv::newId() {
  int r = ArrowNodeObj::newId();
  label.newId();
  rebindByName();
  return r;
}

void BaseBhv::clear() {
  if (isAlias) {
    ArrowNodeObj::clear();
    return;
  }
  if (group != nullptr) group->removeMember(this);
  if (members != nullptr) {
    // The members go with their group: the entity removes (and deletes) each of them. A
    // group held by no entity (a copy not yet placed) lets them go.
    Array<BaseBhv>* gone = members;
    // Detached before the loop, so calls coming back to this group find no members and the list
    // being walked stays as it is.
    members = nullptr;
    for (int i = 0; i < gone->count(); i++) {
      BaseBhv* m = gone->get(i);
      if (m == nullptr) continue;
      // Cut before the removal, so the member's own clear or destructor does not reach back into
      // this group.
      m->group = nullptr;
      if (entity != nullptr) entity->removeAttachment(m, 1);
    }
    delete gone;
  }
  target = nullptr;
  targetPending = false;
  messages.clear();
  ArrowNodeObj::clear();
  group = nullptr;
}

int BaseBhv::update() {
  ValidationSet* v = validationSetFor(entity);
  if (arrow == nullptr) return 1;
  const int state = arrow->pickPart;
  if (state == 10) {
    int fx = 0, fy = 0;
    arrow->link.getFromPoint(&fx, &fy);
    // Link points are unscaled while hitSide compares screen pixels, hence the multiplication. A
    // start dropped beside every spot returns to the bottom middle port.
    const int spot = hitSide((int)((float)fx * arrow->scale), (int)((float)fy * arrow->scale));
    arrow->link.fromPort = spot != -1 ? spot : (type == TT_EntLogk ? 3 : 4);
  } else if (state == 11) {
    int tx = 0, ty = 0;
    arrow->link.getToPoint(&tx, &ty);
    const int px = (int)((float)tx * arrow->scale), py = (int)((float)ty * arrow->scale);
    BaseBhv* hit = nullptr;
    int spot = -1;
    GfxObjList* page = entity != nullptr ? entity->attachmentList(type) : nullptr;
    for (int i = 0; page != nullptr && i < page->count() && hit == nullptr; i++) {
      BaseBhv* other = dynamic_cast<BaseBhv*>(page->get(i));
      // Only an attachment of the same kind in the group now shown can receive the arrow, and
      // never this one itself.
      if (other == nullptr || other == this || other->type != type || !other->isShownInEntity())
        continue;
      spot = other->hitSide(px, py);
      if (spot != -1) hit = other;
    }
    if (hit != nullptr) {
      arrow->setTo(hit, spot);
      arrow->pickPart = -1;
      if (v != nullptr) v->checkModel(1, this, 0, entity);
    } else {
      // Dropped on nothing, the arrow gives up both its target and any name still waiting to be
      // resolved, and stays loose.
      arrow->link.dropPendingTo();
      arrow->link.to = nullptr;
      arrow->dangling = 1;
      arrow->immediate = 0;
    }
  }
  // Ends the drag; otherwise the next update would handle the same drop again.
  arrow->pickPart = -1;
  if (v != nullptr) v->checkModel(1, this, 0, entity);
  return 1;
}

int BaseBhv::select(int n) {
  const int answer = ArrowNodeObj::select(n);
  label.select(n);
  return answer;
}

int BaseBhv::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  return ArrowNodeObj::searchCode(pattern, replacement, replace, nameOnly, hits) +
         label.searchCode(pattern, replacement, replace, nameOnly, hits);
}

int BaseBhv::rename(const char* newName, int checkName) {
  const char* ident = strToIdentifier(newName != nullptr ? newName : "", nullptr);
  std::string candidate = ident != nullptr ? ident : "";
  // Nothing usable was left of the name, so nothing changes and the answer is 1. A name in use
  // answers 0.
  if (candidate.empty()) return 1;
  if (name != nullptr && candidate != name) params->renameInterface(name, candidate.c_str());
  if (checkName) {
    // A plain member needs a name that is free in its group. Anything else is compared with the
    // ungrouped attachments of the page.
    if (group != nullptr && members == nullptr) {
      if (group->hasMemberNamed(type, candidate.c_str())) return 0;
    } else if (entity != nullptr) {
      GfxObjList* list = entity->attachmentList(type);
      for (int i = 0; list != nullptr && i < list->count(); i++) {
        BaseBhv* other = dynamic_cast<BaseBhv*>(list->get(i));
        if (other != nullptr && other != this && other->group == nullptr &&
            other->equalName(candidate.c_str()))
          return 0;
      }
    }
  }
  return ArrowNodeObj::rename(candidate.c_str(), 0);
}

void BaseBhv::afterLoad() {
  // The parameter set bears the target's name, or the attachment's own while there is no target.
  const char* n = target != nullptr ? target->name : name;
  snprintf(params->name, sizeof params->name, "%s", n != nullptr ? n : "");
  params->removeDuplicates();
  if (target != nullptr) params->syncNames(target);
}

// obj may be the target, a member or the group, and each link to it is dropped. It must still be a
// live object, because dynamic_cast looks into it.
void BaseBhv::unlink(Base* obj) {
  if (obj != nullptr && obj == target) {
    setTarget(nullptr);
    params->clear(0);
  }
  if (BaseBhv* m = dynamic_cast<BaseBhv*>(obj))
    if (members != nullptr && members->hasElem(m)) {
      members->delItem(m, MKEEP);
      m->group = nullptr;
      updateLabels();
    }
  if (obj != nullptr && obj == group) group = nullptr;
  ArrowNodeObj::unlink(obj);
}

const char* BaseBhv::check() {
  const char* entityName = entity != nullptr && entity->name != nullptr ? entity->name : "";
  const char* own = name != nullptr ? name : "";
  if (!linkRunIsLive() && id == -1) return "Fix the database and retry!";
  if (const char* bad = params->checkValues()) {
    // The text is kept in a member so that the returned pointer stays valid until the next check
    // of this attachment.
    checkText_ = bad;
    return checkText_.c_str();
  }
  if (target != nullptr) {
    if (target->name != nullptr && target->name[0] != '\0') return label.check();
    // A target without a name cannot be written as a reference, so it is dropped and the error
    // below is given.
    setTarget(nullptr);
  } else if (members != nullptr) {
    // A group has no target to find and needs only a valid name.
    if (isValidName()) return nullptr;
    checkText_ = std::string(entityName) + ": <" + own + "> Group behavior name error!";
    return checkText_.c_str();
  }
  checkText_ = std::string(entityName) + ": Behavior <" + own + ">\nCannot find object reference!";
  return checkText_.c_str();
}

void BaseBhv::saveValues() { params->saveValues(); }
void BaseBhv::restoreValues() { params->restoreValues(); }

// Off passes downwards: the attachment's own switch, its target's, or that of any group above it
// is enough.
int BaseBhv::isOff() {
  if (off) return 1;
  if (target != nullptr && target->isOff()) return 1;
  return group != nullptr && group->isOff();
}

void BaseBhv::runtimeRefresh(int a, float b) {
  (void)a;
  (void)b;
}

const char* BaseBhv::defaultInit() {
  int t = target != nullptr ? attachmentKindFor(target->type) : type;
  const char* what = t == TT_EntLogk ? "Logics" : t == TT_EntKnow ? "Knowledge"
                     : t == TT_EntModl ? "Model" : "Behaviour Tree";
  // The text is static, so all callers share it and the next call replaces it.
  static std::string text;
  text = std::string("// Put here whatever code that will set values\n// to the associated ") +
         what + ".\n\n";
  return text.c_str();
}

int BaseBhv::onRuntimeMsgTyped(MonRecord* msg) {
  if (!nameOf(msg, name)) return 0;
  int lit = databaseServices()->highlightLength();
  // A message of type 2 or 3 with an empty text2 lights the entry or exit point and answers the
  // message's value. Any other message lights the box and its group and answers 0.
  if (msg->type == 2 && entryPoint != nullptr && flagTextEmpty(msg)) {
    entryPoint->highlight = static_cast<int16_t>(lit);
    return msg->value;
  }
  if (msg->type == 3 && exitPoint != nullptr && flagTextEmpty(msg)) {
    exitPoint->highlight = static_cast<int16_t>(lit);
    if (arrow != nullptr) arrow->highlight = static_cast<int16_t>(lit);
    return msg->value;
  }
  highlight = static_cast<int16_t>(lit);
  if (group != nullptr) group->highlight = static_cast<int16_t>(lit);
  return 0;
}

int BaseBhv::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  // Takes one step off a highlight counter and stops at 0.
  auto down = [](int16_t& h) {
    if (h > 0) h--;
  };
  if (msg->type == 2 && entryPoint != nullptr && flagTextEmpty(msg)) down(entryPoint->highlight);
  if (msg->type == 3 && exitPoint != nullptr && flagTextEmpty(msg)) down(exitPoint->highlight);
  if (nameOf(msg, name)) {
    down(highlight);
    if (group != nullptr) down(group->highlight);
  }
  return msg->value;
}

int BaseBhv::decHighlight() {
  if (highlight > 0) highlight--;
  if (target != nullptr) target->decHighlight();
  if (entryPoint != nullptr && entryPoint->highlight > 0) entryPoint->highlight--;
  if (exitPoint != nullptr && exitPoint->highlight > 0) exitPoint->highlight--;
  if (arrow != nullptr && arrow->highlight > 0) arrow->highlight--;
  return highlight;
}

Base* BaseBhv::findById(int wanted) {
  if (Base* hit = ArrowNodeObj::findById(wanted)) return hit;
  // A search for the target's id answers this attachment, not the target.
  return target != nullptr && target->id == wanted ? this : nullptr;
}

Base* BaseBhv::findByTypeId(int wantedType, int wanted) {
  if (Base* hit = ArrowNodeObj::findByTypeId(wantedType, wanted)) return hit;
  return target != nullptr && target->type == wantedType && target->id == wanted ? this : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Copies and runtime records

void BaseBhv::copyTo(BaseBhv* dest) {
  // The parameters are not part of this step: copyIntoIndependent then gives the copy its own set,
  // and copyInto shares this one.
  if (dest == nullptr || dest == this) return;
  ArrowNodeObj::copyTo(static_cast<ArrowNodeObj*>(dest));
  label.copyTo(&dest->label);
  // The copied label has to point to its new attachment and not to the source.
  dest->label.holder = dest;
  dest->off = off;
  dest->auxWord = auxWord;
  dest->targetType = targetType;
  dest->target = target;
  dest->targetPending = targetPending;
  dest->pendingTarget = pendingTarget;
  memcpy(dest->spots, spots, sizeof spots);
  dest->messages.clear();
  dest->group = nullptr;
  if (members != nullptr) {
    dest->members = new Array<BaseBhv>("members", 4, 4);
    for (int i = 0; i < memberCount(); i++) {
      // Members are duplicated and not shared, because each attachment can have only one group.
      BaseBhv* copy = dynamic_cast<BaseBhv*>(member(i)->duplicate());
      if (copy != nullptr) dest->add(copy);
    }
  }
}

void BaseBhv::copyIntoIndependent(BaseBhv* dest) {
  copyTo(dest);
  dest->id = -1;
  dest->setTarget(target);
  dest->releaseParams();
  // The copy has its own values from here on, so changes to one attachment do not reach the other.
  dest->params = params->duplicate();
  dest->messages.clear();
  dest->entity = nullptr;
  for (int i = 0; i < dest->memberCount(); i++) dest->member(i)->entity = nullptr;
  dest->saveValues();
}

void BaseBhv::copyInto(BaseBhv* dest) {
  if (dest == nullptr || dest == this) return;
  copyTo(dest);
  dest->id = -1;
  // Source and copy hold the same set, so a value changed through one is seen by the other.
  dest->shareParams(params);
  // Bound as during a live run whatever the link's state: binding outside one would replace the
  // shared set by a copy of the target's defaults, and the copy would lose the entity's values.
  dest->setTarget(target);
  dest->label.holder = dest;
  if (dest->entryPoint != nullptr) dest->entryPoint->setTarget(dest, 0);
  if (dest->exitPoint != nullptr) dest->exitPoint->setTarget(dest, 0);
  dest->entity = nullptr;
  for (int i = 0; i < dest->memberCount(); i++) dest->member(i)->entity = nullptr;
  // A runtime copy runs no user code of its own: the engine's classes hold it.
  dest->CodeParts::clear();
  if (dest->entryPoint != nullptr) dest->entryPoint->CodeParts::clear();
  if (dest->exitPoint != nullptr) dest->exitPoint->CodeParts::clear();
  dest->messages.clear();
  dest->saveValues();
}

Base* BaseBhv::duplicate() {
  BaseBhv* copy = makeSame(nullptr);
  copyIntoIndependent(copy);
  return copy;
}

void BaseBhv::addRuntimeMsg(const MonRecord* msg) {
  if (msg == nullptr) return;
  if (static_cast<int>(messages.size()) >= kMessageCapacity) messages.clear();
  messages.push_back(*msg);
}

int BaseBhv::replayMessages(int count) {
  if (target == nullptr || count == 0) return 0;
  int n = static_cast<int>(messages.size());
  int take = std::min(abs(count), n);
  // A positive count replays the oldest messages and a negative one the newest, both in stored
  // order. With 5 held, 3 takes the first three and -2 takes entries 3 and 4, counted from 0. A
  // count larger than the list takes all.
  int first = count > 0 ? 0 : n - take;
  for (int i = first; i < first + take; i++) {
    // This refers into the list, so the target's handlers must not add messages to this attachment
    // while it is replayed.
    MonRecord& m = messages[i];
    if (m.value < 0)
      target->onRuntimeMsg(&m);
    else
      target->onRuntimeMsgTyped(&m);
  }
  // Replayed messages are removed only after the loop. Without a target nothing is replayed and
  // the messages stay.
  messages.erase(messages.begin() + first, messages.begin() + first + take);
  return take;
}
