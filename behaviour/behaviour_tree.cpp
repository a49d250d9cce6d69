// Behaviour-tree nodes and trees: building, geometry, picking, checks, runtime highlighting,
// the node record and the ".bvt" files.
#include "behaviour/behaviour_tree.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "behaviour/btree_manager.h"
#include "behaviour/logic.h"
#include "behaviour/record_probe.h"
#include "core/kernel_flavour.h"
#include "core/identifiers.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "core/whole_file.h"

namespace {

// Deepest nesting a node record may have: deeper records are taken as damaged.
constexpr int kMaxTreeDepth = 256;
// Upper bound on the child count a record may claim. readNodeLines refuses a larger number before
// a single child is allocated, so a damaged count cannot set off a huge read loop.
constexpr int kMaxChildren = 100000;
// BhvTreeRep::write puts this line between the tree's own record and its nodes. BhvTreeRep::read
// looks for exactly this text to tell whether nodes follow, so changing it would make existing
// records read as trees without nodes.
const char* const kNodesMarker = "BvtNodes";

const char* const kCompositeSource = "// Use cycle variable [1..n]\n\n";
const char* const kConditionSource =
    "// The condition must return Bhv_Running or\n"
    "//                           Bhv_Success or\n"
    "//                           Bhv_Failure\n\n"
    "return Bhv_Success;\n";

int nodeColour(int type) {
  switch (type) {
    case TT_BtRoot: return 0x808080;
    case TT_BtDecorator: return 0x404080;
    case TT_BtComposite: return 0xBE8858;
    default: return 0x386B37;
  }
}

// A range test: it relies on TT_BtRoot being the lowest and TT_BtLeaf the highest of the node type
// codes, with no foreign code in between.
bool isTreeNodeType(int type) { return type >= TT_BtRoot && type <= TT_BtLeaf; }

// The object name in a runtime record lies in a fixed-size field, so it is first copied to a local
// buffer of the same size and compared there as a C string. A null record or an unnamed node never
// matches.
bool nameOfRecordIs(MonRecord* msg, const char* name) {
  if (msg == nullptr || name == nullptr) return false;
  char objectName[sizeof msg->object];
  copyFieldText(objectName, sizeof objectName, msg->object, sizeof msg->object);
  return strcmp(objectName, name) == 0;
}

bool readLine(FILE* f, char* line, int size, const char* what) {
  if (fileReadFilledLine(f, line, size)) return true;
  kernelReport("cannot read behaviour-tree node: %s missing\n", what);
  return false;
}

// The node's own lines after its coded-object record, checked before anything is applied.
struct NodeLines {
  RateDef rate;
  // The initial zeros do not reach a node after a failed read, because readNode applies these
  // values only once readNodeLines has returned true.
  short off = 0, scope = 0, collapsed = 0;
  int kind = 0, kindParam = 0;
  // The record holds off twice, on the kind line and again after order. readNode applies the
  // second one, off2; the first is parsed just to keep the fields in step.
  short x = 0, y = 0, w = 0, h = 0, order = 0, off2 = 0;
  int childCount = 0;
};

// Parses the lines in the order BhvTreeNodeRep::write emits them: cycle rate, kind line, box line,
// order line, child count. The children's own records follow and are left to readNode. The two
// functions must change together, or the later fields shift.
bool readNodeLines(FILE* f, int version, NodeLines& out) {
  // Records up to version 458 have no cycle rate, so for them the kind line comes straight after
  // the object record.
  if (version > 458 && !out.rate.read(f, version)) {
    kernelReport("cannot read behaviour-tree node: cycle rate missing\n");
    return false;
  }
  char line[256];
  if (!readLine(f, line, sizeof line, "kind line") ||
      sscanf(line, "%hd %d %d %hd %hd", &out.off, &out.kind, &out.kindParam, &out.scope,
             &out.collapsed) != 5) {
    kernelReport("cannot read behaviour-tree node: damaged kind line\n");
    return false;
  }
  if (!readLine(f, line, sizeof line, "box line") ||
      sscanf(line, "%hd %hd %hd %hd", &out.x, &out.y, &out.w, &out.h) != 4) {
    kernelReport("cannot read behaviour-tree node: damaged box line\n");
    return false;
  }
  if (!readLine(f, line, sizeof line, "order line") ||
      sscanf(line, "%hd %hd", &out.order, &out.off2) != 2) {
    kernelReport("cannot read behaviour-tree node: damaged order line\n");
    return false;
  }
  if (!readLine(f, line, sizeof line, "child count") ||
      sscanf(line, "%d", &out.childCount) != 1 || out.childCount < 0 ||
      out.childCount > kMaxChildren) {
    kernelReport("cannot read behaviour-tree node: damaged child count\n");
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

BhvTreeNodeRep::BhvTreeNodeRep(int nodeType, int px, int py, BhvTreeNodeRep* parentNode)
    : PointlessObj(nodeType, nullptr), parent(parentNode), children("children", 4, 4) {
  // The child list owns its nodes. Code that hands a child to another owner therefore has to take
  // it out with MKEEP, as detachChild and read do.
  children.mode = MDELETE;
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
  // fitSize and layout return at once in an engine, so without these zeros the size would not be
  // set here at all.
  if (kernelIsEngine()) {
    width = 0;   // unsized: an engine's boxes come from the file
    height = 0;
  }
  // Size before layout, since the box corners are computed from width and height.
  fitSize();
  colour = nodeColour(nodeType);
  layout(1.0f);
}

// Deep copy: takes the fields and then clones the children recursively, pointing each clone's
// parent at its new node. A null source gives an unnamed, childless leaf.
BhvTreeNodeRep::BhvTreeNodeRep(BhvTreeNodeRep* source)
    : PointlessObj(source != nullptr ? source->type : TT_BtLeaf, source ? source->name : nullptr),
      children("children", 4, 4) {
  children.mode = MDELETE;
  if (source == nullptr) return;
  source->copyFieldsTo(this);
  // Children are added with addElem and not addChild, so the copies keep the positions and order
  // numbers copyFieldsTo gave them instead of being placed anew.
  for (int i = 0; i < source->childCount(); i++) {
    BhvTreeNodeRep* c = new BhvTreeNodeRep(source->child(i));
    c->parent = this;
    children.addElem(c);
  }
}

BhvTreeNodeRep::~BhvTreeNodeRep() { deleteChildren(); }

void BhvTreeNodeRep::deleteChildren() {
  for (int i = 0; i < children.count(); i++) {
    BhvTreeNodeRep* c = children.get(i);
    c->parent = nullptr;
    delete c;
  }
  // The nodes were deleted in the loop above, so the list is emptied with MKEEP and does not touch
  // them again.
  children.clean(MKEEP);
}

// Copies the node's own data without its parent or children; callers rebuild those links
// themselves. Copying onto itself is a no-op.
void BhvTreeNodeRep::copyFieldsTo(BhvTreeNodeRep* target) {
  if (target == nullptr || target == this) return;
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->type = type;
  cycleRate.copyTo(target->cycleRate);
  target->kind = kind;
  target->kindParam = kindParam;
  target->conditionScope = conditionScope;
  target->collapsed = collapsed;
  target->x = x;
  target->y = y;
  target->width = width;
  target->height = height;
  target->order = order;
  target->off = off;
  memcpy(target->box, box, sizeof box);
  // -1 means not numbered yet, so two nodes do not share an id; addChild gives such a node a new
  // one.
  target->id = -1;
}

void BhvTreeNodeRep::clear() {
  deleteChildren();
  if (parent != nullptr) parent->unlink(this);
  BaseObj::clear();
}

// Takes the child out without deleting it, so the caller becomes responsible for the node and for
// its parent pointer. Returns 0 when c is not a direct child.
int BhvTreeNodeRep::detachChild(BhvTreeNodeRep* c) {
  for (int i = 0; i < children.count(); i++)
    if (children.get(i) == c) {
      children.delElem(i, MKEEP);
      return 1;
    }
  return 0;
}

// On success this node owns c. On failure the result is 0 and c stays with the caller, which is
// why addOfKind deletes it then.
int BhvTreeNodeRep::addChild(BhvTreeNodeRep* c) {
  if (c == nullptr || c == this) return 0;
  c->parent = this;
  if (c->id == -1) c->newId();
  // Coordinates adding up to 0 count as no position given. Under a parent at (250, 100) the first
  // such child lands at (250, 200), and the next, 150 to the right of its sibling, at (400, 200).
  if (c->x + c->y == 0) {
    if (children.count() > 0) {
      BhvTreeNodeRep* last = children.get(children.count() - 1);
      c->x = static_cast<int16_t>(last->x + 150);
      c->y = last->y;
    } else {
      c->x = x;
      c->y = static_cast<int16_t>(y + 100);
    }
  }
  if (!children.addElem(c)) {
    c->parent = nullptr;
    return 0;
  }
  // Order numbers start at 1, and the count already includes the new child: the third child gets
  // 3, the same value renumber would give it.
  c->order = static_cast<int16_t>(children.count());
  c->layout(1.0f);
  return 1;
}

namespace {

// Shared by the three add methods. Kind and name are set before the node joins the tree, and an
// empty or null childName falls back to the default name.
int addOfKind(BhvTreeNodeRep* parent, int nodeType, int kind, const char* defaultName,
              int px, int py, const char* childName) {
  BhvTreeNodeRep* c = new BhvTreeNodeRep(nodeType, px, py, parent);
  c->kind = kind;
  c->changeName(childName != nullptr && childName[0] != '\0' ? childName : defaultName);
  if (!parent->addChild(c)) {
    delete c;
    return 0;
  }
  return 1;
}

}  // namespace

int BhvTreeNodeRep::addSequence(int px, int py, const char* childName) {
  // The root accepts a single child, and through the add methods that child must be a sequence:
  // addInverter and addFunction refuse a root outright.
  if (type == TT_BtRoot && children.count() > 0) return 0;
  return addOfKind(this, TT_BtComposite, BT_KIND_SEQUENCE, "Sequence", px, py, childName);
}

int BhvTreeNodeRep::addInverter(int px, int py, const char* childName) {
  if (type == TT_BtRoot) return 0;
  return addOfKind(this, TT_BtDecorator, BT_KIND_INVERTER, "Inverter", px, py, childName);
}

int BhvTreeNodeRep::addFunction(int px, int py, const char* childName) {
  if (type == TT_BtRoot) return 0;
  return addOfKind(this, TT_BtLeaf, BT_KIND_FUNCTION, "Function", px, py, childName);
}

int BhvTreeNodeRep::countNodes() const {
  // Counts this node too, so a sequence with two leaves gives 3.
  int n = 1;
  for (int i = 0; i < children.count(); i++) n += children.get(i)->countNodes();
  return n;
}

// Writes depth first: a node's own lines, its child count, then each child's full record. The
// count must come before the children because readNode uses it to know how many records to expect.
// The first child that fails ends the write with 0.
int BhvTreeNodeRep::write(FILE* f) {
  if (f == nullptr || !BaseObj::write(f)) return 0;
  cycleRate.write(f);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", off, kind, kindParam, conditionScope, collapsed);
  fprintf(f, "%d\t%d\t%d\t%d\n", x, y, width, height);
  fprintf(f, "%d\t%d\n", order, off);
  fprintf(f, "%d\n", children.count());
  for (int i = 0; i < children.count(); i++)
    if (!children.get(i)->write(f)) return 0;
  return !ferror(f);
}

// Reads the whole record (children included) into this node, which must be fresh.
int BhvTreeNodeRep::readNode(FILE* f, int version, int depth) {
  // The top node has depth 0, so depth 256 is still read and 257 is refused. The limit keeps a
  // damaged file from exhausting the stack through recursion.
  if (depth > kMaxTreeDepth) {
    kernelReport("cannot read behaviour-tree node: nesting deeper than %d\n", kMaxTreeDepth);
    return 0;
  }
  ObjFields fields;
  if (!readObjFields(f, version, fields)) {
    kernelReport("cannot read behaviour-tree node: node record cut short\n");
    return 0;
  }
  // Checked before anything is applied, since the type comes from the file and the node takes it
  // over in place of the one it was built with.
  if (!isTreeNodeType(fields.base.item.type)) {
    kernelReport("cannot read behaviour-tree node: type %d is no node type\n",
                 fields.base.item.type);
    return 0;
  }
  NodeLines lines;
  if (!readNodeLines(f, version, lines)) return 0;
  applyObjFields(fields);
  // Same version limit as in readNodeLines: an older record leaves the rate the new node was
  // constructed with.
  if (version > 458) lines.rate.copyTo(cycleRate);
  kind = lines.kind;
  kindParam = lines.kindParam;
  conditionScope = lines.scope;
  collapsed = lines.collapsed;
  x = lines.x;
  y = lines.y;
  width = lines.w;
  height = lines.h;
  order = lines.order;
  off = lines.off2;
  for (int i = 0; i < lines.childCount; i++) {
    BhvTreeNodeRep* c = new BhvTreeNodeRep(TT_BtLeaf, 0, 0, this);
    // A failure deep down travels up through each level, which deletes its partly read child.
    // Children already added stay in this node until its owner destroys it, hence the need for a
    // fresh node.
    if (!c->readNode(f, version, depth + 1)) {
      delete c;
      return 0;
    }
    c->parent = this;
    // addElem is used instead of addChild because id, position and order must stay as the record
    // gave them.
    children.addElem(c);
  }
  layout(1.0f);
  return 1;
}

// Reads into a scratch node first, so a damaged record leaves this node as it was. Only after a
// full read are the old children deleted and the new data and children taken over.
int BhvTreeNodeRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  BhvTreeNodeRep scratch(TT_BtLeaf, 0, 0, nullptr);
  if (!scratch.readNode(f, version, 0)) return 0;
  deleteChildren();
  scratch.copyFieldsTo(this);
  // The code as read, with its owner tags (a copy of code parts keeps no texts in an engine).
  include.takeFrom(scratch.include);
  init.takeFrom(scratch.init);
  source.takeFrom(scratch.source);
  variables.takeFrom(scratch.variables);
  inlineCode.takeFrom(scratch.inlineCode);
  // A copy takes a fresh id and stamp; a node read keeps those of its record.
  id = scratch.id;
  stamp = scratch.stamp;
  for (int i = 0; i < scratch.childCount(); i++) {
    BhvTreeNodeRep* c = scratch.child(i);
    c->parent = this;
    children.addElem(c);
  }
  // The children now belong to this node. The scratch list must forget them without deleting, or
  // the scratch destructor would free the nodes just adopted.
  scratch.children.clean(MKEEP);
  return 1;
}

// Sets the standard size for the node type over the whole subtree, overwriting sizes made by
// dragging a corner. It leaves the boxes alone; layout must run afterwards to update them.
void BhvTreeNodeRep::fitSize() {
  if (kernelIsEngine()) return;   // an engine keeps the boxes its file gave
  width = static_cast<int16_t>(type == TT_BtRoot ? 60 : 100);
  height = 50;
  for (int i = 0; i < children.count(); i++) children.get(i)->fitSize();
}

const char* BhvTreeNodeRep::defaultSource() {
  // The composite text goes to composites alone; every other node type gets the condition text.
  return type == TT_BtComposite ? kCompositeSource : kConditionSource;
}

// Computes the screen box from the unscaled centre and size, then does the same for the subtree. A
// 60 by 50 node at (250, 100) with zoom 2 gets corners (440, 150) and (560, 250). The last two
// entries are thirds of the size, divided as integers before scaling: 50 / 3 = 16, times 2 = 32.
void BhvTreeNodeRep::layout(float zoom) {
  if (kernelIsEngine()) return;   // an engine lays nothing out
  box[0] = static_cast<int16_t>((x - width / 2) * zoom);
  box[1] = static_cast<int16_t>((y - height / 2) * zoom);
  box[2] = static_cast<int16_t>((x + width / 2) * zoom);
  box[3] = static_cast<int16_t>((y + height / 2) * zoom);
  box[4] = static_cast<int16_t>(width / 3 * zoom);
  box[5] = static_cast<int16_t>(height / 3 * zoom);
  // Kept so that hitSide can scale its spots and moveBy and moveTo can lay out again at the same
  // zoom.
  scale = zoom;
  for (int i = 0; i < children.count(); i++) children.get(i)->layout(zoom);
}

// Makes order match list position again, starting at 1, throughout the subtree. Needed after a
// child is removed: with A, B and C numbered 1 to 3, taking out B leaves A at 1 and C at 2.
void BhvTreeNodeRep::renumber() {
  for (int i = 0; i < children.count(); i++) {
    children.get(i)->order = static_cast<int16_t>(i + 1);
    children.get(i)->renumber();
  }
}

int BhvTreeNodeRep::relink() {
  BaseObj::relink();
  renumber();
  return 0;
}

// Selects the whole subtree, collapsed parts included, and returns the number of nodes in it.
int BhvTreeNodeRep::selectAll() {
  select(1);
  int n = 1;
  for (int i = 0; i < children.count(); i++) n += children.get(i)->selectAll();
  return n;
}

int BhvTreeNodeRep::countSelected(int wantedType) {
  int n = selCount > 0 && (wantedType == ALL || wantedType == type) ? 1 : 0;
  for (int i = 0; i < children.count(); i++) n += children.get(i)->countSelected(wantedType);
  return n;
}

void BhvTreeNodeRep::collectSelected(int wantedType, GfxObjList* out) {
  if (out == nullptr) return;
  // UNIQ keeps a node from being listed twice when the caller passes a list that already holds it.
  if (selCount > 0 && (wantedType == ALL || wantedType == type)) out->addElem(this, UNIQ);
  for (int i = 0; i < children.count(); i++) children.get(i)->collectSelected(wantedType, out);
}

void BhvTreeNodeRep::unselect() {
  for (int i = 0; i < children.count(); i++) children.get(i)->unselect();
  BaseObj::unselect();
}

Base* BhvTreeNodeRep::getSelected() {
  // Parents come before children and earlier siblings before later ones, so the first selected
  // node in that order is returned even if several are selected.
  if (selCount > 0) return this;
  for (int i = 0; i < children.count(); i++)
    if (Base* hit = children.get(i)->getSelected()) return hit;
  return nullptr;
}

// Moves this node alone; its children keep their own coordinates. A locked node ignores the call.
void BhvTreeNodeRep::moveBy(int dx, int dy) {
  if (locked) return;
  x = static_cast<int16_t>(x + dx);
  y = static_cast<int16_t>(y + dy);
  layout(scale);
}

void BhvTreeNodeRep::moveTo(int px, int py) {
  if (selCount > 0 && !locked) {
    // pickNode stored which part was hit: a corner number means resize, and anything else moves
    // the centre to the point. A pick must therefore come before the drag.
    int spot = pickPart;
    if (spot == 1 || spot == 3 || spot == 5 || spot == 7) {
      // The opposite corner stays where it is.
      int fx = spot == 1 || spot == 7 ? x + width / 2 : x - width / 2;
      int fy = spot == 1 || spot == 3 ? y + height / 2 : y - height / 2;
      int w = abs(px - fx), h = abs(py - fy);
      // A minimum of 5 keeps the box from collapsing to nothing when the pointer reaches the fixed
      // corner.
      if (w < 5) w = 5;
      if (h < 5) h = 5;
      width = static_cast<int16_t>(w);
      height = static_cast<int16_t>(h);
      x = static_cast<int16_t>(px < fx ? fx - w / 2 : fx + w / 2);
      y = static_cast<int16_t>(py < fy ? fy - h / 2 : fy + h / 2);
    } else {
      x = static_cast<int16_t>(px);
      y = static_cast<int16_t>(py);
    }
    layout(scale);
  }
  // The search goes on below whether or not this node was selected, so selected nodes at any depth
  // are reached.
  for (int i = 0; i < children.count(); i++) children.get(i)->moveTo(px, py);
}

// Spot 0 is the centre and 1 to 8 run round the box from the upper left, so odd spots are corners
// and even ones edge midpoints. Spot 3 of a 100 by 50 box at (250, 100) is (300, 75). A number out
// of range is taken as the centre.
void centredBoxSpot(int cx, int cy, int w, int h, int spot, int out[2]) {
  static const int dx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
  static const int dy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  if (spot < 0 || spot > 8) spot = 0;
  out[0] = cx + dx[spot] * (w / 2);
  out[1] = cy + dy[spot] * (h / 2);
}

void BhvTreeNodeRep::getPos(int spot, int out[2]) {
  centredBoxSpot(x, y, width, height, spot, out);
}

// Takes screen coordinates: the spots are scaled, but the reach of 10 is not, so handles stay
// equally easy to hit at any zoom. The lowest matching spot wins, and -1 means none is near.
int BhvTreeNodeRep::hitSide(int px, int py) {
  for (int spot = 0; spot < 9; spot++) {
    int pos[2];
    getPos(spot, pos);
    int sx = static_cast<int>(pos[0] * scale), sy = static_cast<int>(pos[1] * scale);
    if (abs(px - sx) <= 10 && abs(py - sy) <= 10) return spot;
  }
  return -1;
}

int BhvTreeNodeRep::isResizeHandle(int px, int py) {
  int spot = hitSide(px, py);
  if (spot == 1 || spot == 3 || spot == 5 || spot == 7) return 1;
  if (collapsed) return 0;
  for (int i = 0; i < children.count(); i++)
    if (children.get(i)->isResizeHandle(px, py)) return 1;
  return 0;
}

// The one search behind the four pick methods. A node is tested before its children, and a node
// that is excluded or of another type is passed over while its children are still searched.
Base* BhvTreeNodeRep::pickNode(int px, int py, int mode, int wantedType, Base* except) {
  (void)mode;
  bool eligible = this != except && (wantedType == ALL || wantedType == type);
  if (eligible) {
    // Corners are tested before the body because their reach extends both inside and outside the
    // box; the body test alone would turn a grab at a corner into a move.
    int spot = hitSide(px, py);
    if (spot == 1 || spot == 3 || spot == 5 || spot == 7) {
      pickPart = static_cast<int16_t>(spot);
      return this;
    }
    if (px > box[0] && px < box[2] && py > box[1] && py < box[3]) {
      pickPart = 0;
      return this;
    }
  }
  // The children of a collapsed node cannot be picked.
  if (collapsed) return nullptr;
  for (int i = 0; i < children.count(); i++)
    if (Base* hit = children.get(i)->pickNode(px, py, mode, wantedType, except)) return hit;
  return nullptr;
}

Base* BhvTreeNodeRep::pick(int px, int py, int mode) {
  return pickNode(px, py, mode, ALL, nullptr);
}
Base* BhvTreeNodeRep::pickTypeExcept(int px, int py, int mode, int t, Base* except) {
  return pickNode(px, py, mode, t, except);
}
Base* BhvTreeNodeRep::pickType(int px, int py, int mode, int t) {
  return pickNode(px, py, mode, t, nullptr);
}
Base* BhvTreeNodeRep::pickExcept(int px, int py, int mode, Base* except) {
  return pickNode(px, py, mode, ALL, except);
}

// Selects the nodes lying strictly within the rectangle and returns how many were selected. A
// child can be selected although its parent lies outside.
int BhvTreeNodeRep::isInside(int x1, int y1, int x2, int y2) {
  int found = 0;
  if (box[0] > x1 && box[2] < x2 && box[1] > y1 && box[3] < y2) {
    // The children of a collapsed node cannot be framed themselves, so they are selected along
    // with it.
    if (collapsed) return selectAll();
    select(1);
    found = 1;
  }
  if (collapsed) return found;
  for (int i = 0; i < children.count(); i++) found += children.get(i)->isInside(x1, y1, x2, y2);
  return found;
}

Base* BhvTreeNodeRep::duplicate() { return clone(); }

void BhvTreeNodeRep::unlink(Base* obj) {
  if (obj == nullptr) return;
  if (obj == parent) parent = nullptr;
  // The cast serves a pointer comparison alone: detachChild never reads through it, so an object
  // that is not a node simply matches nothing.
  detachChild(static_cast<BhvTreeNodeRep*>(obj));
  BaseObj::unlink(obj);
  renumber();
}

// Returns the first message found, parents before children, or null when there is nothing to
// report.
const char* BhvTreeNodeRep::check() {
  if (type == TT_BtLeaf && kind == BT_KIND_FUNCTION && conditionScope == 1) {
    const char* code = getSource();
    if (code != nullptr && (strstr(code, "E:") != nullptr || strcasestr(code, "e:") != nullptr))
      return "BhvTreeRep: Cannot use E: in a Scenario Condition";
  }
  for (int i = 0; i < children.count(); i++)
    if (const char* msg = children.get(i)->check()) return msg;
  return nullptr;
}

void BhvTreeNodeRep::generate(FILE* f, int section) {
  // The engine classes of the nodes come from the code generator.
  (void)f;
  (void)section;
}

// Counts down the whole subtree but returns this node's own counter, so a result of 0 says nothing
// about the children.
int BhvTreeNodeRep::decHighlight() {
  if (highlight > 0) highlight--;
  for (int i = 0; i < children.count(); i++) children.get(i)->decHighlight();
  return highlight;
}

// Starts the highlight of the node the record names, at the length the database services give;
// decHighlight then runs it down. The record's value is returned, and the first nonzero result
// ends the search.
int BhvTreeNodeRep::onRuntimeMsgTyped(MonRecord* msg) {
  if (nameOfRecordIs(msg, name)) {
    highlight = static_cast<int16_t>(databaseServices()->highlightLength());
    return msg->value;
  }
  for (int i = 0; i < children.count(); i++)
    if (int r = children.get(i)->onRuntimeMsgTyped(msg)) return r;
  return 0;
}

// Counterpart of onRuntimeMsgTyped: the named node's highlight is lowered by one step instead of
// being started.
int BhvTreeNodeRep::onRuntimeMsg(MonRecord* msg) {
  if (nameOfRecordIs(msg, name)) {
    if (highlight > 0) highlight--;
    return msg->value;
  }
  for (int i = 0; i < children.count(); i++)
    if (int r = children.get(i)->onRuntimeMsg(msg)) return r;
  return 0;
}

Base* BhvTreeNodeRep::findById(int wanted) {
  if (id == wanted) return this;
  for (int i = 0; i < children.count(); i++)
    if (Base* hit = children.get(i)->findById(wanted)) return hit;
  return nullptr;
}

Base* BhvTreeNodeRep::findByTypeName(int wantedType, const char* wantedName) {
  if (wantedName != nullptr && type == wantedType && name != nullptr &&
      strcmp(name, wantedName) == 0)
    return this;
  for (int i = 0; i < children.count(); i++)
    if (Base* hit = children.get(i)->findByTypeName(wantedType, wantedName)) return hit;
  return nullptr;
}

Base* BhvTreeNodeRep::findByTypeId(int wantedType, int wanted) {
  if (type == wantedType && id == wanted) return this;
  for (int i = 0; i < children.count(); i++)
    if (Base* hit = children.get(i)->findByTypeId(wantedType, wanted)) return hit;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Trees

BhvTreeRep::BhvTreeRep() : Unplaced<PointlessObj>(TT_BehaveTree, nullptr) { makeRoot(); }

BhvTreeRep::BhvTreeRep(const char* treeName) : Unplaced<PointlessObj>(TT_BehaveTree, treeName) {
  makeRoot();
}

BhvTreeRep::~BhvTreeRep() {
  delete root;
  root = nullptr;
}

// A tree has a root from construction on, and its methods call through root without a null check.
// Code that replaces the root must put another in its place.
void BhvTreeRep::makeRoot() {
  root = new BhvTreeNodeRep(TT_BtRoot, 250, 100, nullptr);
  root->kind = 0;
  root->newId();
  root->owner = this;
  linkRoot();
}

// Has to run again after each change of root, as read, duplicate and importFile do, so that the
// new nodes refer to this tree.
void BhvTreeRep::linkRoot() {
  if (root != nullptr) root->setBehaviorTree(this);
}

int BhvTreeRep::write(FILE* f) {
  if (f == nullptr || !BaseObj::write(f)) return 0;
  fprintf(f, "%s\n", kNodesMarker);
  return root->write(f) && !ferror(f);
}

int BhvTreeRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  ObjFields fields;
  if (!readObjFields(f, version, fields)) {
    kernelReport("cannot read behaviour tree: record cut short; tree unchanged\n");
    return 0;
  }
  // The nodes follow when the marker line does; older records end with the coded object.
  std::unique_ptr<BhvTreeNodeRep> nodes;
  // The position is noted before the marker is tried, so that a line belonging to the next record
  // can be given back by the seek below.
  long at = ftell(f);
  char line[64];
  if (fileReadFilledLine(f, line, sizeof line) && strcmp(line, kNodesMarker) == 0) {
    nodes.reset(new BhvTreeNodeRep(TT_BtRoot, 250, 100, nullptr));
    if (!nodes->read(f, version)) {
      kernelReport("cannot read behaviour tree <%s>: damaged nodes; tree unchanged\n",
                   fields.base.item.name.c_str());
      return 0;
    }
    if (nodes->type != TT_BtRoot) {
      kernelReport("cannot read behaviour tree <%s>: its first node is no root; tree "
                   "unchanged\n", fields.base.item.name.c_str());
      return 0;
    }
  } else if (at >= 0) {
    fseek(f, at, SEEK_SET);
  }
  // Nothing in the tree has changed up to here; each failure above returns before this point.
  applyObjFields(fields);
  type = TT_BehaveTree;
  // Both pointers may refer to nodes of the old root, which is deleted next.
  selectedNode = targetNode = nullptr;
  if (nodes) {
    delete root;
    root = nodes.release();
    root->owner = this;
    linkRoot();
  }
  return 1;
}

void BhvTreeRep::getPos(int spot, int out[2]) {
  (void)spot;
  out[0] = x;
  out[1] = y;
}

Base* BhvTreeRep::pick(int px, int py, int mode) {
  // Of the four pick methods this one alone drops the drop target of an earlier drag.
  targetNode = nullptr;
  return root->pick(px, py, mode);
}
Base* BhvTreeRep::pickTypeExcept(int px, int py, int mode, int t, Base* except) {
  return root->pickTypeExcept(px, py, mode, t, except);
}
Base* BhvTreeRep::pickType(int px, int py, int mode, int t) {
  return root->pickType(px, py, mode, t);
}
Base* BhvTreeRep::pickExcept(int px, int py, int mode, Base* except) {
  return root->pickExcept(px, py, mode, except);
}
int BhvTreeRep::hitSide(int px, int py) {
  (void)px;
  (void)py;
  return 0;
}

Base* BhvTreeRep::duplicate() {
  BhvTreeRep* copy = new BhvTreeRep(name);
  BaseObj::copyTo(static_cast<BaseObj*>(copy));
  copy->x = x;
  copy->y = y;
  // The constructor has already made a default root, which must go before the cloned one takes its
  // place.
  delete copy->root;
  copy->root = root->clone();
  copy->root->owner = copy;
  copy->linkRoot();
  copy->id = -1;
  return copy;
}

Base* BhvTreeRep::getSelectedOf(int wantedType) {
  if (selCount > 0 && (wantedType == TT_BehaveTree || wantedType == ALL)) return this;
  return nullptr;
}

// Returns null instead of an empty list when no node is selected. Otherwise the caller receives a
// new list; the nodes in it still belong to the tree.
GfxObjList* BhvTreeRep::getAllSelected(int wantedType) {
  GfxObjList* out = new GfxObjList;
  root->collectSelected(wantedType, out);
  if (out->count() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

void BhvTreeRep::unlink(Base* obj) {
  if (obj == selectedNode) selectedNode = nullptr;
  if (obj == targetNode) targetNode = nullptr;
  if (obj != root) root->unlink(obj);
  BaseObj::unlink(obj);
}

const char* BhvTreeRep::check() { return root->check(); }

void BhvTreeRep::generate(FILE* f, int section) {
  (void)f;
  (void)section;
}
void BhvTreeRep::unselect() {
  root->unselect();
  BaseObj::unselect();
}

int BhvTreeRep::decHighlight() { return root->decHighlight(); }
int BhvTreeRep::onRuntimeMsg(MonRecord* msg) { return root->onRuntimeMsg(msg); }
int BhvTreeRep::onRuntimeMsgTyped(MonRecord* msg) { return root->onRuntimeMsgTyped(msg); }

Base* BhvTreeRep::findById(int wanted) {
  if (id == wanted) return this;
  return root->findById(wanted);
}
Base* BhvTreeRep::findByTypeName(int wantedType, const char* wantedName) {
  if (wantedType == TT_BehaveTree && wantedName != nullptr && name != nullptr &&
      strcmp(name, wantedName) == 0)
    return this;
  return root->findByTypeName(wantedType, wantedName);
}
Base* BhvTreeRep::findByTypeId(int wantedType, int wanted) {
  if (wantedType == TT_BehaveTree && id == wanted) return this;
  return root->findByTypeId(wantedType, wanted);
}

// Moves selectedNode, with its subtree, under targetNode. The walk up from the target also stops
// the root from being moved, since it is an ancestor of each node in its tree.
void BhvTreeRep::reparentSelected() {
  if (selectedNode == nullptr || targetNode == nullptr || selectedNode == targetNode) return;
  // A node cannot move under its own subtree.
  for (BhvTreeNodeRep* up = targetNode; up != nullptr; up = up->parent)
    if (up == selectedNode) return;
  // Detaching first keeps the node from being in two owning child lists at once, which would
  // delete it twice.
  if (selectedNode->parent != nullptr) selectedNode->parent->detachChild(selectedNode);
  selectedNode->parent = targetNode;
  bool present = false;
  for (int i = 0; i < targetNode->childCount(); i++)
    if (targetNode->child(i) == selectedNode) present = true;
  if (!present) targetNode->children.addElem(selectedNode);
  selectedNode->y = static_cast<int16_t>(targetNode->y + 150);
  // Both the old and the new parent's lists changed, so numbering and boxes are redone from the
  // root, at the zoom in use.
  root->renumber();
  root->layout(root->scale);
}

int BhvTreeRep::selectAll() { return root->selectAll(); }

// ---------------------------------------------------------------------------------------------
// ".bvt" files

std::string BhvTreeRep::singleFilePath(const char* path) {
  std::string file = LogkRep::singleFilePath(path);
  // Replaces the last four characters of the path LogkRep builds. The length test keeps size() - 4
  // from wrapping round; a path of four characters or fewer is returned as it is.
  if (file.size() > 4) file.replace(file.size() - 4, 4, ".bvt");
  return file;
}

namespace {

// Opens the file and checks its header, which is the type code and the version. On success the
// caller gets the file positioned behind the header and must close it; on failure it is already
// closed and the result is null.
FILE* openTreeFile(const std::string& file, int* version) {
  FILE* f = file.empty() ? nullptr : fileOpen(file.c_str(), "r");
  if (f == nullptr) {
    kernelReport("cannot import behaviour-tree file %s: it does not open\n", file.c_str());
    return nullptr;
  }
  int fileType = 0;
  if (fscanf(f, "%d %d", &fileType, version) != 2 || fileType != TT_BehaveTree) {
    kernelReport("cannot import behaviour-tree file %s: not a behaviour-tree file (type %d); "
                 "nothing changed\n", file.c_str(), fileType);
    fclose(f);
    return nullptr;
  }
  return f;
}

}  // namespace

int BhvTreeRep::importFile(const char* path) {
  std::string file = singleFilePath(path);
  // Read into a scratch tree first, so that a damaged file changes nothing.
  BhvTreeRep scratch;
  if (!recordFileReads(file, openTreeFile, scratch, "behaviour-tree")) return 0;
  BaseObj::clear();
  scratch.BaseObj::copyTo(static_cast<BaseObj*>(this));
  delete root;
  root = scratch.root;
  // The scratch tree's destructor deletes whatever root it holds, so it is given a new one in
  // exchange for the adopted nodes.
  scratch.root = new BhvTreeNodeRep(TT_BtRoot, 250, 100, nullptr);
  root->owner = this;
  linkRoot();
  selectedNode = targetNode = nullptr;
  relink();
  root->relink();
  // The imported tree gets an id of its own, so the one in the file cannot clash with a tree
  // already loaded.
  newId();
  const char* ident = strToIdentifier(name != nullptr ? name : "", nullptr);
  // The name is turned into an identifier first and checked for uniqueness afterwards, since two
  // different names can become the same identifier. Without a usable name the tree is called Bvt.
  changeName(ident != nullptr && ident[0] != '\0' ? ident : "Bvt");
  if (BTreeMgr* manager = databaseBTreeMgr()) {
    if (manager->findOther(name, this) != nullptr) manager->uniqueName(this);
  }
  afterLoad();
  return 1;
}

int BhvTreeRep::exportFile(const char* path) {
  std::string file = singleFilePath(path);
  FILE* f = file.empty() ? nullptr : wholeFileCreate(file.c_str());
  if (f == nullptr) {
    kernelReport("cannot export behaviour tree <%s>: file %s cannot be made\n", name,
                 file.c_str());
    return 0;
  }
  // This header is what openTreeFile checks on import; the version after it decides which fields
  // the readers expect.
  fprintf(f, "%d\t%d\n", TT_BehaveTree, BT_FILE_VERSION);
  int ok = write(f);
  // Runs whether or not the write succeeded, since the file has to be finished either way. The
  // export counts as successful only if both steps are.
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}
