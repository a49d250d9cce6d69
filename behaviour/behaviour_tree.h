// Behaviour trees: a tree (type 137) owns one root node (138); under it composites (140),
// decorators (139) and leaves (141) are nested. One node class serves the four node types; the
// type code tells them apart. Each node carries a cycle rate and user code. A tree's record is
// its coded-object record followed by a "BvtNodes" line and its root's record (nested node
// records), so that saved trees keep their nodes; a record without that line (older files)
// gives a bare root. Single trees are exported to and imported from ".bvt" files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/array.h"
#include "core/rates.h"
#include "dbobj/pointless_obj.h"
#include "dbobj/unplaced.h"

class GfxObjList;
class BhvTreeRep;

// Node kinds: composite 100-102, decorator 200, leaf 300-301; the root has kind 0.
constexpr int BT_KIND_SEQUENCE = 100;
constexpr int BT_KIND_INVERTER = 200;
constexpr int BT_KIND_FUNCTION = 300;
constexpr int BT_FILE_VERSION = 610;

// The nine spots of a box centred on (cx, cy), w by h (halves by integer division): the centre
// (0), then clockwise from the top-left corner (1) to the left middle (8); others the centre.
void centredBoxSpot(int cx, int cy, int w, int h, int spot, int out[2]);

class BhvTreeNodeRep : public PointlessObj {
 public:
  BhvTreeNodeRep(int type, int x, int y, BhvTreeNodeRep* parent);
  // Deep copy: the children are duplicated; the copy's id is -1 and it has no parent.
  explicit BhvTreeNodeRep(BhvTreeNodeRep* source);
  ~BhvTreeNodeRep() override;

  // --- Base / BaseObj slots ---------------------------------------------------------------
  void clear() override;        // deletes the children, then leaves the parent
  int write(FILE* f) override;
  // The node record of that file version; the children are read recursively. 0 with a
  // diagnostic when the record is cut short or damaged (the node keeps what it held).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int px, int py, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  Base* getSelected() override;
  int relink() override;                  // renumbers order through the subtree
  int update() override { return 1; }
  void unlink(Base* obj) override;
  const char* check() override;
  Base* pickTypeExcept(int px, int py, int mode, int type, Base* except) override;
  Base* pickType(int px, int py, int mode, int type) override;
  Base* pickExcept(int px, int py, int mode, Base* except) override;
  int hitSide(int px, int py) override;
  void generate(FILE* f, int section) override;
  void unselect() override;               // children first, then itself
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;                // itself and its subtree
  int isOff() override { return off != 0; }
  int isOn() override { return off == 0; }
  Base* findById(int wanted) override;
  Base* findByTypeName(int wantedType, const char* wantedName) override;
  Base* findByTypeId(int wantedType, int wanted) override;
  const char* defaultSource() override;

  // --- node operations --------------------------------------------------------------------
  BhvTreeNodeRep* clone() { return new BhvTreeNodeRep(this); }
  BhvTreeNodeRep* getParent() { return parent; }
  // Own corners 1, 3, 5, 7 at the point, else any child's unless collapsed.
  int isResizeHandle(int px, int py);
  // 1 added; 0 when the child could not be added.
  int addChild(BhvTreeNodeRep* child);
  // A new child of the kind; the name may be null (the kind's default name). 1 added, 0 when
  // refused (see the root's rules) or when nothing could be added.
  int addSequence(int px, int py, const char* childName);
  int addInverter(int px, int py, const char* childName);
  int addFunction(int px, int py, const char* childName);
  void copyFieldsTo(BhvTreeNodeRep* target);
  int selectAll();
  int countSelected(int wantedType);
  void layout(float zoom);
  void renumber();
  void collectSelected(int wantedType, GfxObjList* out);
  int isOfType(int t) const { return type == t; }
  int isNotOfType(int t) const { return type != t; }
  int childCount() const { return children.count(); }
  BhvTreeNodeRep* child(int i) const { return children.get(i); }
  // Number of nodes of the subtree, this one included.
  int countNodes() const;
  // The child leaves the list (not deleted); 1 when it was there.
  int detachChild(BhvTreeNodeRep* c);

  RateDef cycleRate;
  int32_t kind = 0;
  int32_t kindParam = 0;
  int16_t conditionScope = 0;
  int16_t collapsed = 0;
  int16_t x = 0, y = 0, width = 100, height = 50;
  int16_t order = 0;
  int16_t off = 0;
  int16_t box[6] = {0, 0, 0, 0, 0, 0};   // screen x1, y1, x2, y2, width/3, height/3
  BhvTreeNodeRep* parent = nullptr;
  Array<BhvTreeNodeRep> children;        // owned

 private:
  int readNode(FILE* f, int version, int depth);
  Base* pickNode(int px, int py, int mode, int wantedType, Base* except);
  void deleteChildren();
};

class BhvTreeRep : public Unplaced<PointlessObj> {
 public:
  BhvTreeRep();
  explicit BhvTreeRep(const char* treeName);
  ~BhvTreeRep() override;

  // The coded-object record, a "BvtNodes" line and the root's record.
  int write(FILE* f) override;
  // 0 with a diagnostic (the tree unchanged) when the record is cut short or damaged.
  int read(FILE* f, int version) override;
  // The node hit, the tree itself has no place of its own.
  Base* pick(int px, int py, int mode) override;
  // A copy of the whole tree (its nodes included), id -1.
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int wantedType) override;
  Base* getSelected() override { return selectedNode; }
  GfxObjList* getAllSelected(int wantedType) override;
  void unlink(Base* obj) override;
  const char* check() override;
  Base* pickTypeExcept(int px, int py, int mode, int type, Base* except) override;
  Base* pickType(int px, int py, int mode, int type) override;
  Base* pickExcept(int px, int py, int mode, Base* except) override;
  int hitSide(int px, int py) override;
  void generate(FILE* f, int section) override;
  void unselect() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  Base* findById(int wanted) override;
  Base* findByTypeName(int wantedType, const char* wantedName) override;
  Base* findByTypeId(int wantedType, int wanted) override;

  void reparentSelected();
  int selectAll();
  void linkRoot();
  // The members hook: nothing to do for a tree.
  void linkMembers() {}
  // The ".bvt" file of the path: "<folder>/<base>.bvt", or for a bare name
  // "<data folder>/shared/<base>.bvt". "" when no file name can be formed.
  static std::string singleFilePath(const char* path);
  // 1 done, 0 (the tree unchanged) when the file cannot be read or is no tree file.
  int importFile(const char* path);
  int exportFile(const char* path);

  BhvTreeNodeRep* root = nullptr;        // owned
  int16_t x = 0, y = 0;
  BhvTreeNodeRep* selectedNode = nullptr;
  BhvTreeNodeRep* targetNode = nullptr;
  // Set when the tree's file in the database folder could not be read: later saves keep it.
  int32_t fileUnread = 0;

 private:
  void makeRoot();
};
