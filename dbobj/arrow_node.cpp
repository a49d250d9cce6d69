/*
 * Carries node operations over to the single outgoing arrow the node owns, usually by doing the
 * node part and then the arrow part. The pointer can be null after deleteArrow, a loaded "NULL"
 * section or a copy from a node without an arrow, so users test it first. Copying duplicates the
 * arrow without its target, except for a loop to the node's own entry point; connectArrow can
 * later attach the loose end by position.
 */
#include "dbobj/arrow_node.h"

#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/arrow.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

ArrowNodeObj::ArrowNodeObj(int typeCode, int cx, int cy, const char* objectName)
    : NodeObj(typeCode, cx, cy, objectName) {
  // With an 80 x 40 box, a centre of (200, 100) gives the corner (160, 80). The arrow starts from
  // the centre, so its loose end lies at (200, 140).
  x = cx - width / 2;
  y = cy - height / 2;
  arrow = new ArrowRep(cx, cy, this);
  arrow->label.label.setLongText(3, nullptr);
}

ArrowNodeObj::~ArrowNodeObj() { deleteArrow(); }

// The pointer is set to null so that a repeated call does nothing and the null tests elsewhere
// hold.
void ArrowNodeObj::deleteArrow() {
  delete arrow;
  arrow = nullptr;
}

int ArrowNodeObj::newId() {
  int result = NodeObj::newId();
  if (arrow != nullptr) arrow->newId();
  return result;
}

void ArrowNodeObj::clear() {
  // An alias keeps its arrow through clear.
  if (!isAlias) deleteArrow();
  NodeObj::clear();
}

int ArrowNodeObj::write(FILE* f) {
  if (f == nullptr) return 0;
  if (arrow != nullptr) {
    // The marker word tells read whether an arrow follows; without an arrow, "NULL" stands alone.
    fputs("XARROW\n", f);
    if (!arrow->write(f)) return 0;
  } else {
    fputs("NULL\n", f);
  }
  return NodeObj::write(f);
}

// The new arrow and the node fields are built aside, and the old arrow is deleted only when both
// are complete.
int ArrowNodeObj::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  NodeFields in;
  // Files up to version 63 held the points before the arrow.
  if (version <= 63 && !readPointSections(f, version, in)) return 0;
  std::string word;
  if (dbReadWord(f, word, kSectionWordWidth) <= 0) {
    kernelReport("cannot read node <%s>: arrow section missing or malformed; node unchanged\n",
                 name);
    return 0;
  }
  ArrowRep* newArrow = nullptr;
  // Any word other than "NULL" is taken as the start of an arrow.
  if (word != "NULL") {
    // The position is a placeholder that the read replaces, but the element matters: it becomes
    // the arrow's from end.
    newArrow = new ArrowRep(0, 0, this);
    if (!newArrow->read(f, version)) {
      delete newArrow;
      kernelReport("cannot read node <%s>: arrow cut short; node unchanged\n", name);
      return 0;
    }
  }
  if (!readNodeFields(f, version, in)) {
    // The arrow was read in full but has no owner yet, so it is released here.
    delete newArrow;
    return 0;
  }
  deleteArrow();
  arrow = newArrow;
  applyNodeFields(in);
  return 1;
}

// The arrow receives the same name, and the result reports the node's rename alone.
int ArrowNodeObj::rename(const char* newName, int check) {
  if (arrow != nullptr) arrow->rename(newName, check);
  return NodeObj::rename(newName, check);
}

void ArrowNodeObj::moveBy(int dx, int dy) {
  NodeObj::moveBy(dx, dy);
  if (arrow != nullptr) arrow->moveBy(dx, dy);
}

// The arrow and its label are tried before the box, so they can be taken where they overlap it.
Base* ArrowNodeObj::pick(int px, int py, int mode) {
  if (isDetached()) return nullptr;
  if (arrow != nullptr) {
    Base* hit = arrow->pick(px, py, mode);
    // ArrowRep::pick returns before testing its label when its target is an alias, so the label
    // gets its own try here.
    if (hit == nullptr && arrow->label.type != 0) hit = arrow->label.pick(px, py, mode);
    if (hit != nullptr) return hit;
  }
  return NodeObj::pick(px, py, mode);
}

Base* ArrowNodeObj::getSelected() {
  if (Base* hit = NodeObj::getSelected()) return hit;
  return arrow != nullptr ? arrow->getSelected() : nullptr;
}

Base* ArrowNodeObj::getSelectedOf(int typeCode) {
  // An engine selects no boxes or link points: only the arrow can answer.
  if (kernelIsEngine()) return arrow != nullptr ? arrow->getSelectedOf(typeCode) : nullptr;
  if (Base* hit = NodeObj::getSelectedOf(typeCode)) return hit;
  return arrow != nullptr ? arrow->getSelectedOf(typeCode) : nullptr;
}

int ArrowNodeObj::select(int n) {
  NodeObj::select(n);
  // copySelection is used because ArrowRep::select would write the arrow's count back into this
  // node.
  if (arrow != nullptr) arrow->copySelection(this);
  return n;
}

void ArrowNodeObj::setScenario(Base* owner) {
  NodeObj::setScenario(owner);
  if (arrow != nullptr) arrow->setScenario(owner);
}

void ArrowNodeObj::setLogic(BaseObj* owner) {
  NodeObj::setLogic(owner);
  // The arrow needs this pointer itself: its relink uses it, and without it a dropped end finds no
  // target and becomes dangling.
  if (arrow != nullptr) arrow->setLogic(owner);
}

void ArrowNodeObj::setKnowledge(BaseObj* owner) {
  NodeObj::setKnowledge(owner);
  if (arrow != nullptr) arrow->setKnowledge(owner);
}

void ArrowNodeObj::setBehaviorTree(BaseObj* owner) {
  NodeObj::setBehaviorTree(owner);
  if (arrow != nullptr) arrow->setBehaviorTree(owner);
}

void ArrowNodeObj::setModel(BaseObj* owner) {
  BaseObj::setModel(owner);
  if (arrow != nullptr) arrow->setModel(owner);
}

void ArrowNodeObj::setBaseClass(const char* className) {
  // The arrow passes its base class to the link when it relinks.
  if (arrow != nullptr) arrow->setBaseClass(className);
  NodeObj::setBaseClass(className);
}

int ArrowNodeObj::relink() {
  NodeObj::relink();
  if (arrow != nullptr) arrow->relink();
  return 0;
}

// Only the arrow has a drop to settle. When none of its end handles was dragged, its update
// changes no link.
int ArrowNodeObj::update() {
  if (arrow != nullptr) arrow->update();
  return 1;
}

void ArrowNodeObj::unlink(Base* obj) {
  BaseObj::unlink(obj);
  if (arrow != nullptr) arrow->unlink(obj);
}

const char* ArrowNodeObj::check() {
  if (const char* error = NodeObj::check()) return error;
  return arrow != nullptr ? arrow->check() : nullptr;
}

int ArrowNodeObj::searchCode(const char* pattern, const char* replacement, int replace,
                             int nameOnly, GfxObjList* hits) {
  int total = NodeObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (arrow != nullptr) total += arrow->searchCode(pattern, replacement, replace, nameOnly, hits);
  // Lists the node even when the match was only in its arrow or the arrow's label.
  if (total != 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return total;
}

int ArrowNodeObj::decHighlight() {
  if (arrow != nullptr) arrow->decHighlight();
  if (entryPoint != nullptr) entryPoint->decHighlight();
  if (exitPoint != nullptr) exitPoint->decHighlight();
  return BaseObj::decHighlight();
}

// Type 2 messages belong to the entry point and type 3 to the exit point, and 0 is returned after
// passing them on. If that point does not exist, the node handles the message itself.
int ArrowNodeObj::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  if ((msg->type == 2 && entryPoint != nullptr) || (msg->type == 3 && exitPoint != nullptr)) {
    (msg->type == 2 ? entryPoint : exitPoint)->onRuntimeMsg(msg);
    return 0;
  }
  int value = BaseObj::onRuntimeMsg(msg);
  if (value == 0) return 0;
  // The test keeps the countdown from going below 0.
  if (arrow != nullptr && arrow->highlight != 0) arrow->highlight--;
  return value;
}

int ArrowNodeObj::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr) return 0;
  if ((msg->type == 2 && entryPoint != nullptr) || (msg->type == 3 && exitPoint != nullptr)) {
    (msg->type == 2 ? entryPoint : exitPoint)->onRuntimeMsgTyped(msg);
    return 0;
  }
  int value = BaseObj::onRuntimeMsgTyped(msg);
  if (value == 0) return 0;
  // A value of 1 leaves the arrow as it is; from 2 on it lights up for the full highlight length.
  // This happens only if BaseObj gave a nonzero result.
  if (arrow != nullptr && msg->value > 1)
    arrow->highlight = (int16_t)databaseServices()->highlightLength();
  return value;
}

void ArrowNodeObj::connectArrow(GfxObjList* list) {
  // Only a loose arrow is connected: an arrow that already has its target (a copied loop to
  // the node's own entry point) keeps it.
  if (arrow == nullptr || list == nullptr || arrow->link.to != nullptr) return;
  int ex = 0, ey = 0;
  arrow->link.getToPoint(&ex, &ey);
  // List order decides between overlapping members. For each one the sides of the box are tested
  // first, then its entry point, and the spot found becomes the arrow's port.
  for (int i = 0; i < list->count(); i++) {
    BaseObj* member = dynamic_cast<BaseObj*>(list->get(i));
    if (member == nullptr) continue;
    int spot = member->hitSide(ex, ey);
    if (spot != -1) {
      arrow->setTo(member, spot);
      return;
    }
    spot = member->getPointLink(2, ex, ey);
    if (spot != -1) {
      arrow->setTo(member->getPoint(2), spot);
      return;
    }
  }
}

void ArrowNodeObj::copyTo(ArrowNodeObj* target) {
  if (target == nullptr || target == this) return;
  // This must come before the arrow is copied, as the loop below needs target's own entry point.
  NodeObj::copyTo(static_cast<NodeObj*>(target));
  target->id = -1;
  target->deleteArrow();
  if (arrow == nullptr) return;
  target->arrow = new ArrowRep(arrow, target);
  // The copied arrow has no target. Only a loop is restored here, redirected to target's entry
  // point; links to other elements are not carried over.
  if (entryPoint != nullptr && arrow->link.to == entryPoint && target->entryPoint != nullptr) {
    target->arrow->setTo(target->entryPoint, 1);
    // setTo has just cleared the flag, so the source's value is put back.
    target->arrow->dangling = arrow->dangling;
    if (arrow->dangling) target->arrow->immediate = 0;
  }
}

void ArrowNodeObj::assign(ArrowNodeObj* src) {
  // The self test is essential: deleting the arrow first would destroy the one to be copied.
  if (src == nullptr || src == this) return;
  deleteArrow();
  src->copyTo(this);
}

Base* ArrowNodeObj::getArrowTarget() { return arrow != nullptr ? arrow->link.to : nullptr; }

int ArrowNodeObj::hasArrowTarget() { return arrow != nullptr && arrow->link.to != nullptr; }

// A null obj matches an arrow without target, giving 1; without an arrow the answer is 0.
int ArrowNodeObj::isArrowTarget(Base* obj) {
  return arrow != nullptr && arrow->link.to == obj ? 1 : 0;
}

void ArrowNodeObj::setArrowTarget(Base* obj) {
  if (arrow != nullptr) arrow->setTarget(obj);
}

int ArrowNodeObj::isLinked() {
  if (entryPoint != nullptr) return 1;
  GfxObjList* inputs = BaseObj::inputList();
  if (inputs != nullptr && inputs->count() > 0) return 1;
  // A dangling arrow counts as well, so a newly built node already answers 1.
  if (arrow != nullptr && (arrow->dangling || arrow->link.to != nullptr)) return 1;
  return 0;
}
