// NodeObj: the base of every box element of a diagram (states, tasks, actions, groups,
// choices, synchros, curves, tables ...): a coded object with a box (corner and size in
// unscaled diagram pixels) and at most one entry point and one exit point, which the node
// owns and writes with itself. It answers the connection-spot questions of arrows and links:
// spots 0-8 are the centre, then the corners and side middles clockwise from the top-left
// corner (halves by integer division), and `hitSide` finds the first spot within 10 pixels.
// Slot order: BaseObj's 78, then acceptsSpot, maxLinks, copyTo, assign.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "dbobj/base_obj.h"

class PointRep;

class NodeObj : public BaseObj {
 public:
  // Box at (x, y), 80 x 40 (wider for a long cached label), no points.
  NodeObj(int type, int x, int y, const char* name);
  ~NodeObj() override;   // deletes the points

  // --- Base / BaseObj slots replaced ------------------------------------------------------
  int newId() override;                    // node, then entry and exit point; the node's id
  void clear() override;                   // the logic forgets the points; points deleted
  int write(FILE* f) override;             // box, "EPOINT"/"XPOINT" sections, BaseObj form
  // 1 done; 0 with a diagnostic when the form is cut short (the node's own fields unchanged;
  // a point already read in place keeps what it read).
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;   // points first, then the node
  void moveBy(int dx, int dy) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int spot, int out[2]) override;          // spots 0-8; others write nothing
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  void setScenario(Base* owner) override;
  int select(int n) override;
  int relink() override;
  const char* check() override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  int getPointLink(int kind, int x, int y) override;
  int hitSide(int x, int y) override;                  // first spot within 10 px, else -1
  Base* getPoint(int kind) override;
  Base* setPoint(Base* point) override;
  int isPointFree(int kind) override;
  void deletePoint(int kind) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void setBaseClass(const char* name) override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;                             // 80 x 40, or the label width + 15
  void describe(std::ostream& report) override;        // the code generator's summary
  void setLogic(BaseObj* owner) override;
  void setKnowledge(BaseObj* owner) override;
  void setBehaviorTree(BaseObj* owner) override;
  Base* findById(int id) override;
  Base* findByTypeId(int type, int id) override;

  // --- slots appended -----------------------------------------------------------------
  // Non-zero when the connection spot is an active handle of this kind of node.
  virtual int acceptsSpot(int spot) = 0;
  virtual int maxLinks(int kind);          // 1 entry (2), 5 exit (3), -1 otherwise
  // The box, the coded part and copies of the points go to target (id -1).
  virtual void copyTo(NodeObj* target);
  // Deletes this node's points, then src->copyTo(this).
  virtual void assign(NodeObj* src);

  // --- other operations ---------------------------------------------------------------
  using BaseObj::copyTo;
  // A new point of that kind (2 entry, 3 exit) at the box corner, placed through setPoint;
  // null when the slot is taken.
  PointRep* createPoint(int kind);
  void deletePoints();
  int hasInputs();
  // BaseObj::inputList with the entry point added (shared list, valid until the next call).
  GfxObjList* inputList();

  // Fields, in order.
  PointRep* entryPoint = nullptr;   // owned; type code 2
  PointRep* exitPoint = nullptr;    // owned; type code 3
  int32_t x = 0, y = 0;             // top-left corner
  int32_t width = 80, height = 40;

 protected:
  // The node's text form parsed but not yet applied (see BaseObj::ObjFields).
  struct NodeFields {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool pointsRead = false;       // the point sections were in the form
    PointRep* entry = nullptr;     // the point read (null for a "NULL" section): the node's
    PointRep* exit = nullptr;      // own, read in place, or a new one owned by the record
    bool entryNew = false;
    bool exitNew = false;
    ObjFields obj;
    bool hasColour = false;        // versions 389-409: the colour after the node
    int32_t colour = 0;
    NodeFields() = default;
    ~NodeFields();
    NodeFields(const NodeFields&) = delete;
    NodeFields& operator=(const NodeFields&) = delete;
  };
  // Longest section keyword of the file form ("EPOINT", "XPOINT", "XARROW" or "NULL"): a
  // longer word is no section keyword.
  static constexpr int kSectionWordWidth = 15;
  // The two point sections ("EPOINT"/"XPOINT" or "NULL") into fresh points of this node.
  int readPointSections(FILE* f, int version, NodeFields& out);
  int readNodeFields(FILE* f, int version, NodeFields& out);
  void applyNodeFields(NodeFields& in);
  // Reads one point section: a word, then for any word but "NULL" a point of that kind, read
  // into the node's own point when it has one (so that links to it stay valid), else into a
  // new one (*isNew). 1 done (*point null for "NULL"); 0 cut short.
  int readPointSection(FILE* f, int version, int kind, PointRep** point, bool* isNew);
  // Passes the node's owner links and base class on to a point.
  void equipPoint(PointRep* point);
  int defaultWidth();
};
