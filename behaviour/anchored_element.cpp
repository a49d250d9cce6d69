// Own exit arrows of the small logic elements (see anchored_element.h).
#include "behaviour/anchored_element.h"

#include <cstring>

#include "dbobj/obj_list.h"
#include "dbobj/small_types.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

// Keeps the one or two exit arrows of a small logic element in step with the node that owns them.
// The constructor only holds the count to 1 or 2 (0 gives 1, 5 gives 2); the array has two slots
// whatever the count, and an empty one is null, so each pass tests the pointer. Overrides run the
// node part and repeat the step for the arrows. readArrow and copyArrowsFrom replace arrows, and
// connectArrows binds their ends to elements they lie on. The free functions at the end are
// editing helpers that work on any BaseObj.
AnchoredElement::AnchoredElement(int typeCode, int nx, int ny, const char* elementName, int n)
    : AnchorNodeObj(typeCode, nx, ny, elementName), arrowCount(n < 1 ? 1 : n > 2 ? 2 : n) {}

AnchoredElement::~AnchoredElement() {
  for (ArrowRep*& a : arrows) {
    delete a;
    a = nullptr;
  }
}

int AnchoredElement::newId() {
  int result = NodeObj::newId();
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->newId();
  return result;
}

void AnchoredElement::clear() {
  if (!isAlias)
    for (ArrowRep*& a : arrows) {
      delete a;
      a = nullptr;
    }
  NodeObj::clear();
}

void AnchoredElement::moveBy(int dx, int dy) {
  NodeObj::moveBy(dx, dy);
  // The call above goes to NodeObj and not to the anchored base, so the anchor is shifted here.
  anchorX += dx;
  anchorY += dy;
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->moveBy(dx, dy);
}

Base* AnchoredElement::getSelectedOf(int typeCode) {
  if (Base* hit = NodeObj::getSelectedOf(typeCode)) return hit;
  for (ArrowRep* a : arrows)
    if (a != nullptr)
      if (Base* hit = a->getSelectedOf(typeCode)) return hit;
  return nullptr;
}

Base* AnchoredElement::getSelected() {
  if (Base* hit = NodeObj::getSelected()) return hit;
  for (ArrowRep* a : arrows)
    if (a != nullptr)
      if (Base* hit = a->getSelected()) return hit;
  return nullptr;
}

int AnchoredElement::select(int n) {
  int result = NodeObj::select(n);
  // The arrows take the selection state the node ended up with, not n itself.
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->copySelection(this);
  return result;
}

int AnchoredElement::relink() {
  NodeObj::relink();
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->relink();
  return 0;
}

int AnchoredElement::update() {
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->update();
  pickPart = -1;
  return 1;
}

void AnchoredElement::unlink(Base* obj) {
  BaseObj::unlink(obj);
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->unlink(obj);
}

int AnchoredElement::searchCode(const char* pattern, const char* replacement, int replace,
                                int nameOnly, GfxObjList* hits) {
  int n = NodeObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  for (ArrowRep* a : arrows)
    if (a != nullptr) n += a->searchCode(pattern, replacement, replace, nameOnly, hits);
  return n;
}

void AnchoredElement::setBaseClass(const char* group) {
  NodeObj::setBaseClass(group);
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->setBaseClass(group);
}

int AnchoredElement::decHighlight() {
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->decHighlight();
  return NodeObj::decHighlight();
}

int AnchoredElement::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  // When there is an exit point it answers alone, and neither the element nor its arrows are
  // counted down for this message.
  if (msg->type == 3)
    if (Base* point = getPoint(3)) return static_cast<BaseObj*>(point)->onRuntimeMsg(msg);
  int value = BaseObj::onRuntimeMsg(msg);
  if (value == 0) return 0;
  for (ArrowRep* a : arrows)
    if (a != nullptr && a->highlight > 0) a->highlight--;
  return value;
}

void AnchoredElement::highlightArrow(int i) {
  if (i >= 0 && i < 2 && arrows[i] != nullptr)
    arrows[i]->highlight = (int16_t)databaseServices()->highlightLength();
}

void AnchoredElement::setLogic(BaseObj* owner) {
  NodeObj::setLogic(owner);
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->setLogic(owner);
}

void AnchoredElement::setArrowDangling(int flag) {
  for (ArrowRep* a : arrows)
    if (a != nullptr) {
      a->dangling = flag;
      // A dangling arrow cannot be immediate. Clearing the dangling flag does not bring the
      // immediate flag back.
      if (flag) a->immediate = 0;
    }
}

int AnchoredElement::linksTo(Base* obj) {
  if (obj == nullptr) return 0;
  for (ArrowRep* a : arrows)
    if (a != nullptr && a->link.to == obj) return 1;
  return 0;
}

Base* AnchoredElement::arrowTarget(int i) const {
  return i >= 0 && i < 2 && arrows[i] != nullptr ? arrows[i]->link.to : nullptr;
}

void AnchoredElement::connectArrows(GfxObjList* list, bool firstOnly) {
  if (list == nullptr) return;
  bool done[2] = {false, false};
  for (int i = 0; i < list->count(); i++) {
    BaseObj* member = dynamic_cast<BaseObj*>(list->get(i));
    if (member == nullptr) continue;
    for (int k = 0; k < arrowCount; k++) {
      ArrowRep* a = arrows[k];
      if (a == nullptr || (firstOnly && done[k])) continue;
      int ex = 0, ey = 0;
      a->link.getToPoint(&ex, &ey);
      // The element's own spots are tried before its entry point, and the continue below keeps the
      // point from replacing a side that matched.
      int spot = member->hitSide(ex, ey);
      if (spot != -1) {
        a->setTo(member, spot);
        done[k] = true;
        continue;
      }
      spot = member->getPointLink(2, ex, ey);
      if (spot != -1) {
        a->setTo(member->getPoint(2), spot);
        done[k] = true;
      }
    }
  }
}

int AnchoredElement::readArrow(FILE* f, int version, int i) {
  // The new arrow leaves from the old one's port, or from port 0 when the slot was empty. The old
  // arrow is deleted only after the record was read in full.
  int port = arrows[i] != nullptr ? arrows[i]->exitPort : 0;
  ArrowRep* fresh = new ArrowRep(x, y, this);
  fresh->setFromPort(port);
  if (!fresh->read(f, version)) {
    delete fresh;
    return 0;
  }
  fresh->link.from = this;
  delete arrows[i];
  arrows[i] = fresh;
  return 1;
}

int AnchoredElement::readNodeOver(FILE* f, int version, int bx, int by, int bw, int bh) {
  const int keep[4] = {x, y, width, height};
  x = bx;
  y = by;
  width = bw;
  height = bh;
  // The box fields are filled before this call so that a record without a box line finds the right
  // values already in place.
  if (AnchorNodeObj::read(f, version)) return 1;
  x = keep[0];
  y = keep[1];
  width = keep[2];
  height = keep[3];
  return 0;
}

void AnchoredElement::copyArrowsFrom(AnchoredElement* source) {
  for (int k = 0; k < 2; k++) {
    // The old arrow goes before the source's is copied, so source must be another element and not
    // null.
    delete arrows[k];
    arrows[k] = source->arrows[k] != nullptr ? new ArrowRep(source->arrows[k], this) : nullptr;
  }
}

Base* AnchoredElement::pickArrows(int px, int py, int mode) {
  for (ArrowRep* a : arrows)
    if (a != nullptr)
      if (Base* hit = a->pick(px, py, mode)) return hit;
  return nullptr;
}

const char* AnchoredElement::checkPointAndArrows() {
  if (const char* error = NodeObj::check()) return error;
  for (ArrowRep* a : arrows)
    if (a != nullptr)
      if (const char* error = a->check()) return error;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

void elementPointer(BaseObj* e, int px, int py, int* mx, int* my) {
  // With scale 2 the screen position 301 becomes 150, as the fraction is cut off before any
  // snapping to the grid. A scale of 0 or less counts as 1.
  float s = e->scale > 0 ? e->scale : 1.0f;
  *mx = (int)((float)px / s);
  *my = (int)((float)py / s);
  if (e->pickPart != 11)
    if (DiagramGrid* grid = databaseServices()->diagramGrid()) grid->snap(*mx, *my);
}

int nameLabelHit(BaseObj* e, int px, int py, int ax, int ay) {
  const float s = e->scale > 0 ? e->scale : 1.0f;
  const int n = e->name != nullptr ? (int)strlen(e->name) : 0;
  const float fx = (float)px, fy = (float)py;
  // With ax 100, four characters and scale 1 the label reaches from 102 to 128. An empty or null
  // name can never be hit, as its range would run from 102 down to 100.
  return fx >= (float)(ax + 2) * s && fx <= (float)(ax + 7 * n) * s && fy >= (float)ay * s &&
                 fy <= (float)(ay + 15) * s
             ? 1
             : 0;
}

int selectWhenInside(BaseObj* e, int x1, int y1, int x2, int y2, int bx1, int by1, int bx2,
                     int by2) {
  const float s = e->scale > 0 ? e->scale : 1.0f;
  // (x1, y1) must be the upper left corner of the rectangle. A box that just touches its edge is
  // not inside: with scale 2 a left side at 10 lies at 20, which fails against x1 20.
  if ((float)bx1 * s > (float)x1 && (float)by1 * s > (float)y1 && (float)bx2 * s < (float)x2 &&
      (float)by2 * s < (float)y2) {
    e->select(1);
    return 1;
  }
  return 0;
}
