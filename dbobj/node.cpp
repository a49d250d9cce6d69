/*
 * Implements a box on a logic diagram that owns at most one entry point (type 2) and one exit
 * point (type 3). Changes of name, position, selection and owners are applied to the box and
 * passed on to the points present, so that they stay in step. Loading collects the fields in a
 * NodeFields record first, and applyNodeFields then moves them into the node together with any
 * newly built points. Points arrive through setPoint, loading or copying, and are freed by
 * deletePoint. Searches and picks ask the box first, then the entry point, then the exit point.
 */
#include "dbobj/node.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"

namespace {

// Reach of a connection spot, in unscaled pixels on both axes (bounds included).
constexpr int kSpotReach = 10;

}  // namespace

// The flags mark points built during a read that no node has taken over yet. After a failed read
// they are freed here; a point read in place belongs to the node and must not be.
NodeObj::NodeFields::~NodeFields() {
  if (entryNew) delete entry;
  if (exitNew) delete exit;
}

NodeObj::NodeObj(int typeCode, int nx, int ny, const char* objectName)
    : BaseObj(typeCode, objectName), x(nx), y(ny) {
  // An engine leaves the box unsized: its sizes come from the file.
  height = kernelIsEngine() ? 0 : 40;
  width = kernelIsEngine() ? 0 : defaultWidth();
  selectMark = 0;
}

NodeObj::~NodeObj() { deletePoints(); }

// A label needs 15 pixels of margin, and the box never gets narrower than 80: a label width of 65
// gives 80, 66 gives 81.
int NodeObj::defaultWidth() { return labelWidthCache >= 66 ? labelWidthCache + 15 : 80; }

// The points are numbered after the node, and the caller gets the node's own id.
int NodeObj::newId() {
  int result = BaseObj::newId();
  if (entryPoint != nullptr) entryPoint->newId();
  if (exitPoint != nullptr) exitPoint->newId();
  return result;
}

void NodeObj::clear() {
  if (logic != nullptr) {
    // The logic is told about the points while they still exist; after deletePoints there would be
    // no object left to name to it.
    if (entryPoint != nullptr) logic->unlink(entryPoint);
    if (exitPoint != nullptr) logic->unlink(exitPoint);
  }
  deletePoints();
  BaseObj::clear();
}

// The order is fixed by readNodeFields: box line, entry section, exit section, then the base
// record. Each section opens with a word, and NULL marks an absent point, so the reader knows
// whether point data follows.
int NodeObj::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", x, y, width, height);
  if (entryPoint != nullptr) {
    fputs("EPOINT\n", f);
    if (!entryPoint->write(f)) return 0;
  } else {
    fputs("NULL\n", f);
  }
  if (exitPoint != nullptr) {
    fputs("XPOINT\n", f);
    if (!exitPoint->write(f)) return 0;
  } else {
    fputs("NULL\n", f);
  }
  return BaseObj::write(f);
}

int NodeObj::readPointSection(FILE* f, int version, int kind, PointRep** point, bool* isNew) {
  *point = nullptr;
  *isNew = false;
  std::string word;
  if (dbReadWord(f, word, kSectionWordWidth) <= 0) {
    kernelReport("cannot read node <%s>: %s section missing or malformed; node unchanged\n",
                 name, kind == 2 ? "entry point" : "exit point");
    return 0;
  }
  // An absent point is a successful read: the result is 1 with a null point, which applyNodeFields
  // takes as an order to drop the node's own.
  if (word == "NULL") return 1;
  PointRep* own = kind == 2 ? entryPoint : exitPoint;
  // A point the node already has is read in place, so pointers to it held elsewhere stay valid.
  // Only when there is none is a new one built, and isNew then records that it has no owner yet.
  PointRep* p = own != nullptr ? own : new PointRep(0, 0, kind, this);
  if (!p->read(f, version)) {   // a point read fails without changing the point
    if (p != own) delete p;
    kernelReport("cannot read node <%s>: %s cut short; node unchanged\n", name,
                 kind == 2 ? "entry point" : "exit point");
    return 0;
  }
  *point = p;
  *isNew = p != own;
  return 1;
}

int NodeObj::readPointSections(FILE* f, int version, NodeFields& out) {
  if (!readPointSection(f, version, 2, &out.entry, &out.entryNew)) return 0;
  if (!readPointSection(f, version, 3, &out.exit, &out.exitNew)) return 0;
  // Set only after both sections were read, because applyNodeFields takes a null point as a
  // deletion once this flag is set.
  out.pointsRead = true;
  return 1;
}

int NodeObj::readNodeFields(FILE* f, int version, NodeFields& out) {
  if (f == nullptr) return 0;
  if (fscanf(f, "%d %d %d %d", &out.x, &out.y, &out.width, &out.height) != 4) {
    kernelReport("cannot read node <%s>: box line missing or cut short; node unchanged\n",
                 name);
    return 0;
  }
  // Forms below version 64 have no point sections; pointsRead then stays false and the node keeps
  // the points it has.
  if (version >= 64 && !readPointSections(f, version, out)) return 0;
  if (!readObjFields(f, version, out.obj)) return 0;
  // Only versions 389 to 409, both included, carry a colour line after the base record. It has to
  // be consumed with its line end, or the next reader would start on it.
  if (version >= 389 && version <= 409) {
    if (fscanf(f, "%d", &out.colour) != 1) {
      kernelReport("cannot read node <%s>: colour line missing; node unchanged\n", name);
      return 0;
    }
    int c = fgetc(f);
    if (c == '\r') c = fgetc(f);
    if (c != '\n' && c != EOF) ungetc(c, f);
    out.hasColour = true;
  }
  return 1;
}

void NodeObj::applyNodeFields(NodeFields& in) {
  x = in.x;
  y = in.y;
  width = in.width;
  height = in.height;
  if (in.pointsRead) {
    // A "NULL" section drops the point; a new point takes the place; the node's own point
    // was read in place.
    if (in.entry == nullptr || in.entryNew) deletePoint(2);
    // The old point is deleted before its pointer is overwritten, otherwise it would leak.
    if (in.entryNew) entryPoint = in.entry;
    if (in.exit == nullptr || in.exitNew) deletePoint(3);
    if (in.exitNew) exitPoint = in.exit;
    // The node owns the new points from here on. With the flags left set, the destructor of the
    // record would delete them a second time.
    in.entryNew = in.exitNew = false;
    in.entry = in.exit = nullptr;
  }
  applyObjFields(in.obj);
  if (in.hasColour) colour = in.colour;
}

int NodeObj::read(FILE* f, int version) {
  // If reading fails, this record goes out of scope and frees the points it had built; on success
  // it has already handed them over.
  NodeFields in;
  if (!readNodeFields(f, version, in)) return 0;
  applyNodeFields(in);
  return 1;
}

// The points carry the node's name, as equipPoint gives it to them, so they are renamed along with
// it. Only the base object's result is returned.
int NodeObj::rename(const char* newName, int check) {
  if (entryPoint != nullptr) entryPoint->rename(newName, check);
  if (exitPoint != nullptr) exitPoint->rename(newName, check);
  return BaseObj::rename(newName, check);
}

void NodeObj::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  // Points keep positions of their own rather than offsets from the box, so each has to be shifted
  // by the same amount.
  if (entryPoint != nullptr) entryPoint->moveBy(dx, dy);
  if (exitPoint != nullptr) exitPoint->moveBy(dx, dy);
}

int NodeObj::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  const float s = scale;
  // The box is scaled before the comparison and must lie strictly inside: with x 10, width 80 and
  // scale 0.5 it spans 5 to 45, so a rectangle starting at 5 does not contain it.
  if ((float)x * s > (float)x1 && (float)y * s > (float)y1 && (float)x2 > (float)(x + width) * s &&
      (float)y2 > (float)(y + height) * s) {
    if (entryPoint != nullptr) entryPoint->setSelectMark(0);
    select(1);
    return 1;
  }
  return 0;
}

Base* NodeObj::pick(int px, int py, int mode) {
  if (isDetached()) return nullptr;
  const float s = scale;
  const float fx = (float)px, fy = (float)py;
  // The box is tested before its points, so where a point overlaps the box the node itself is
  // picked. The border does not count as a hit.
  if (fx > (float)x * s && fx < (float)(x + width) * s && fy > (float)y * s &&
      fy < (float)(y + height) * s) {
    pickPart = 0;
    return this;
  }
  if (entryPoint != nullptr)
    if (Base* hit = entryPoint->pick(px, py, mode)) return hit;
  if (exitPoint != nullptr)
    if (Base* hit = exitPoint->pick(px, py, mode)) return hit;
  return nullptr;
}

Base* NodeObj::pickExcept(int px, int py, int mode, Base* except) {
  // pick resets pickPart when it hits the box, so the old value is put back if that hit is the
  // excluded object and counts as a miss.
  const int16_t before = pickPart;
  Base* hit = pick(px, py, mode);
  if (hit == nullptr || hit == except) {
    pickPart = before;
    return nullptr;
  }
  return hit;
}

void NodeObj::getPos(int spot, int out[2]) {
  // Spot 0 is the centre; 1 to 8 run clockwise from the top left corner. For a box at (100, 50) of
  // 80 by 40, spot 4 is (180, 70) and spot 6 is (140, 90). Any other spot leaves out unchanged,
  // which callers use to keep a position they put there.
  const int w2 = width / 2, h2 = height / 2;
  switch (spot) {
    case 0: out[0] = x + w2; out[1] = y + h2; break;
    case 1: out[0] = x; out[1] = y; break;
    case 2: out[0] = x + w2; out[1] = y; break;
    case 3: out[0] = x + width; out[1] = y; break;
    case 4: out[0] = x + width; out[1] = y + h2; break;
    case 5: out[0] = x + width; out[1] = y + height; break;
    case 6: out[0] = x + w2; out[1] = y + height; break;
    case 7: out[0] = x; out[1] = y + height; break;
    case 8: out[0] = x; out[1] = y + h2; break;
    default: break;
  }
}

int NodeObj::hitSide(int px, int py) {
  for (int spot = 0; spot <= 8; spot++) {
    int p[2] = {0, 0};
    getPos(spot, p);
    // The lowest spot number wins where reaches meet. On a box 40 high, spots 1 and 8 are 20
    // apart, so a click on the left edge 10 below the top is in reach of both and gives 1.
    if (abs(px - p[0]) <= kSpotReach && abs(py - p[1]) <= kSpotReach) return spot;
  }
  return -1;
}

int NodeObj::getPointLink(int kind, int px, int py) {
  PointRep* p = kind == 2 ? entryPoint : kind == 3 ? exitPoint : nullptr;
  // The answer -1 can mean that the point does not exist or that no spot of it was hit.
  return p != nullptr ? p->hitSide(px, py) : -1;
}

Base* NodeObj::getPoint(int kind) {
  if (kind == 2) return entryPoint;
  if (kind == 3) return exitPoint;
  return nullptr;
}

int NodeObj::isPointFree(int kind) {
  if (kind == 2) return entryPoint == nullptr ? 1 : 0;
  if (kind == 3) return exitPoint == nullptr ? 1 : 0;
  // Kinds other than 2 and 3 count as free here; setPoint turns them down afterwards by returning
  // null.
  return 1;
}

// The owner setters reach only points that exist when they are called, so a point added later has
// to catch up on the name, class and owners here.
void NodeObj::equipPoint(PointRep* point) {
  point->rename(name, 0);
  point->setBaseClass(baseClass);
  point->setScenario(scenario);
  point->setLogic(logic);
  point->setKnowledge(knowledge);
  point->setBehaviorTree(behaviorTree);
  point->newId();
}

// On success the node owns the point and will delete it. On null, for another kind of object or a
// place already taken, ownership stays with the caller.
Base* NodeObj::setPoint(Base* object) {
  PointRep* point = dynamic_cast<PointRep*>(object);
  if (point == nullptr || !isPointFree(point->type)) return nullptr;
  if (point->isOfType(2))
    entryPoint = point;
  else if (point->isOfType(3))
    exitPoint = point;
  else
    return nullptr;
  equipPoint(point);
  return point;
}

PointRep* NodeObj::createPoint(int kind) {
  if (!isPointFree(kind)) return nullptr;
  PointRep* point = new PointRep(x, y, kind, this);
  // A refused point has no owner, so it is deleted here; this happens for a kind other than 2 or
  // 3.
  if (setPoint(point) == nullptr) {
    delete point;
    return nullptr;
  }
  return point;
}

void NodeObj::deletePoint(int kind) {
  if (kind == 2) {
    delete entryPoint;
    entryPoint = nullptr;
  } else if (kind == 3) {
    delete exitPoint;
    exitPoint = nullptr;
  }
}

void NodeObj::deletePoints() {
  deletePoint(2);
  deletePoint(3);
}

Base* NodeObj::getSelectedOf(int typeCode) {
  // The node wins over its points, so a selected point is reported only while the node itself is
  // not selected or not of the wanted type.
  if (selCount > 0 && (typeCode == type || typeCode == ALL)) return this;
  if (entryPoint != nullptr)
    if (Base* hit = entryPoint->getSelectedOf(typeCode)) return hit;
  if (exitPoint != nullptr) return exitPoint->getSelectedOf(typeCode);
  return nullptr;
}

Base* NodeObj::getSelected() {
  if (selCount > 0) return this;
  if (entryPoint != nullptr)
    if (Base* hit = entryPoint->getSelected()) return hit;
  if (exitPoint != nullptr) return exitPoint->getSelected();
  return nullptr;
}

int NodeObj::select(int n) {
  // This has to run first, because copySelection takes over the node's updated state. The mark is
  // set after that copy, so that n is what remains.
  BaseObj::select(n);   // the count, and selectMark n (0 while a run is live)
  PointRep* points[] = {entryPoint, exitPoint};
  for (PointRep* p : points) {
    if (p == nullptr) continue;
    p->copySelection(this);
    p->setSelectMark(n);
  }
  return n;
}

// This and the three setters after it keep the points under the same owners as the node.
void NodeObj::setScenario(Base* owner) {
  BaseObj::setScenario(owner);
  if (entryPoint != nullptr) entryPoint->setScenario(owner);
  if (exitPoint != nullptr) exitPoint->setScenario(owner);
}

void NodeObj::setLogic(BaseObj* owner) {
  BaseObj::setLogic(owner);
  if (entryPoint != nullptr) entryPoint->setLogic(owner);
  if (exitPoint != nullptr) exitPoint->setLogic(owner);
}

void NodeObj::setKnowledge(BaseObj* owner) {
  BaseObj::setKnowledge(owner);
  if (entryPoint != nullptr) entryPoint->setKnowledge(owner);
  if (exitPoint != nullptr) exitPoint->setKnowledge(owner);
}

void NodeObj::setBehaviorTree(BaseObj* owner) {
  BaseObj::setBehaviorTree(owner);
  if (entryPoint != nullptr) entryPoint->setBehaviorTree(owner);
  if (exitPoint != nullptr) exitPoint->setBehaviorTree(owner);
}

void NodeObj::setBaseClass(const char* className) {
  if (entryPoint != nullptr) entryPoint->setBaseClass(className);
  if (exitPoint != nullptr) exitPoint->setBaseClass(className);
  BaseObj::setBaseClass(className);
}

int NodeObj::relink() {
  // The flag is cleared whatever the points find, and their results are not passed on: the return
  // value is 0 in every case.
  needsRelink = 0;
  if (entryPoint != nullptr) entryPoint->relink();
  if (exitPoint != nullptr) exitPoint->relink();
  return 0;
}

const char* NodeObj::check() {
  // The first error ends the check, so a fault in the exit point shows only once the entry point
  // has none. A node without points yields null.
  if (entryPoint != nullptr)
    if (const char* error = entryPoint->check()) return error;
  if (exitPoint != nullptr) return exitPoint->check();
  return nullptr;
}

Base* NodeObj::findById(int wanted) {
  if (id == wanted) return this;
  if (entryPoint != nullptr && entryPoint->id == wanted) return entryPoint;
  if (exitPoint != nullptr && exitPoint->id == wanted) return exitPoint;
  return nullptr;
}

Base* NodeObj::findByTypeId(int typeCode, int wanted) {
  // Both type and id have to match. The node compares its type code exactly, while the points are
  // asked through isOfType.
  if (type == typeCode && id == wanted) return this;
  if (entryPoint != nullptr && entryPoint->isOfType(typeCode) && entryPoint->id == wanted)
    return entryPoint;
  if (exitPoint != nullptr && exitPoint->isOfType(typeCode) && exitPoint->id == wanted)
    return exitPoint;
  return nullptr;
}

int NodeObj::searchCode(const char* pattern, const char* replacement, int replace,
                        int nameOnly, GfxObjList* hits) {
  // The result adds up the node's own count and those of its points, and all of them share the one
  // hits list.
  int total = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (entryPoint != nullptr)
    total += entryPoint->searchCode(pattern, replacement, replace, nameOnly, hits);
  if (exitPoint != nullptr)
    total += exitPoint->searchCode(pattern, replacement, replace, nameOnly, hits);
  return total;
}

int NodeObj::decHighlight() {
  if (entryPoint != nullptr) entryPoint->decHighlight();
  if (exitPoint != nullptr) exitPoint->decHighlight();
  return BaseObj::decHighlight();
}

int NodeObj::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  // Types 2 and 3 are meant for the points. A message for a point the node does not have is
  // dropped rather than handed to the base object, and the result is 0 either way.
  if (msg->type == 2 || msg->type == 3) {
    PointRep* p = msg->type == 2 ? entryPoint : exitPoint;
    if (p != nullptr) p->onRuntimeMsg(msg);
    return 0;
  }
  return BaseObj::onRuntimeMsg(msg);
}

int NodeObj::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr) return 0;
  if (msg->type == 2 || msg->type == 3) {
    PointRep* p = msg->type == 2 ? entryPoint : exitPoint;
    // Unlike onRuntimeMsg, this passes the point's own answer back.
    return p != nullptr ? p->onRuntimeMsgTyped(msg) : 0;
  }
  return BaseObj::onRuntimeMsgTyped(msg);
}

void NodeObj::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

void NodeObj::fitSize() {
  if (kernelIsEngine()) return;   // an engine keeps the box its files carry
  height = 40;
  width = defaultWidth();
}

int NodeObj::maxLinks(int kind) {
  if (kind == 2) return 1;
  if (kind == 3) return 5;
  return -1;
}

void NodeObj::copyTo(NodeObj* target) {
  // Copying onto itself has to stop here, since deletePoints below would destroy the very points
  // to be copied.
  if (target == nullptr || target == this) return;
  target->x = x;
  target->y = y;
  target->width = width;
  target->height = height;
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  // Done after the base copy so that the duplicate cannot end up with the source's id; it stays at
  // -1 until it is given another.
  target->id = -1;
  // The target's old points go first, as the assignments below would otherwise lose them. The new
  // ones are copies with the target as their node, so the two nodes share no point.
  target->deletePoints();
  if (entryPoint != nullptr) target->entryPoint = new PointRep(entryPoint, target);
  if (exitPoint != nullptr) target->exitPoint = new PointRep(exitPoint, target);
}

void NodeObj::assign(NodeObj* src) {
  if (src == nullptr || src == this) return;
  deletePoints();
  src->copyTo(this);
}

int NodeObj::hasInputs() {
  // An entry point alone counts as an input, whether or not a link arrives at it.
  if (entryPoint != nullptr) return 1;
  GfxObjList* inputs = BaseObj::inputList();
  return inputs != nullptr && inputs->count() > 0 ? 1 : 0;
}

GfxObjList* NodeObj::inputList() {
  GfxObjList* inputs = BaseObj::inputList();
  // The base list may be null, in which case the entry point is not reported either. UNIQ is
  // passed because the same point may be offered again on a later call.
  if (inputs != nullptr && entryPoint != nullptr) inputs->addElem(entryPoint, UNIQ);
  return inputs;
}

namespace {

// New points take their spot from the node they hang on.
int nodeMaxLinks(BaseObj* target, int kind) {
  // The cast gives null for a null target or one that is not a node; the fixed limits below, the
  // same as in maxLinks, then apply.
  if (NodeObj* node = dynamic_cast<NodeObj*>(target)) return node->maxLinks(kind);
  return kind == 2 ? 1 : kind == 3 ? 5 : -1;
}

// The comma expression installs the hook as a side effect of initialising this constant, so no
// start-up call is needed. It takes effect once this file's static initialisation has run.
const bool nodeLinksInstalled = (PointRep::maxLinksOf = nodeMaxLinks, true);

}  // namespace
