// ArrowNodeObj: a diagram box that continues to exactly one next element through an outgoing
// arrow of its own (tasks, actions, groups, contexts, behaviours ...). The box is centred on
// the position where the node is created; the node owns its arrow, writes it under "XARROW",
// and moves, selects, highlights, renames and relinks it with itself. After a paste the
// arrow's loose end is reconnected to the pasted element under it (`connectArrow`).
// Slot order: NodeObj's, then copyTo and assign.
#pragma once

#include <cstdio>

#include "dbobj/node.h"

class ArrowRep;

class ArrowNodeObj : public NodeObj {
 public:
  // The box (80 x 40) centred on (x, y); a new dangling arrow leaving its bottom middle.
  ArrowNodeObj(int type, int x, int y, const char* name);
  ~ArrowNodeObj() override;   // deletes the arrow, then the node part

  // --- slots replaced -----------------------------------------------------------------------
  int newId() override;
  void clear() override;
  int write(FILE* f) override;                  // "XARROW" section, then the node form
  int read(FILE* f, int version) override;      // 1 done; 0 cut short (node unchanged)
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  Base* pick(int x, int y, int mode) override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  void setScenario(Base* owner) override;
  int select(int n) override;
  int relink() override;
  int update() override;
  void unlink(Base* obj) override;
  const char* check() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void setBaseClass(const char* name) override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  // Attaches a loose arrow to the first member of list found under its loose end.
  void connectArrow(GfxObjList* list) override;
  void setLogic(BaseObj* owner) override;
  void setKnowledge(BaseObj* owner) override;
  void setBehaviorTree(BaseObj* owner) override;
  void setModel(BaseObj* owner) override;

  // --- slots appended -----------------------------------------------------------------
  // NodeObj::copyTo, then a copy of the arrow leaving target (a loop to this node's own entry
  // point becomes a loop to target's entry point).
  virtual void copyTo(ArrowNodeObj* target);
  virtual void assign(ArrowNodeObj* src);      // deletes the arrow, then src->copyTo(this)

  // --- other operations ---------------------------------------------------------------
  using NodeObj::assign;
  using NodeObj::copyTo;
  void deleteArrow();
  Base* getArrowTarget();
  int hasArrowTarget();
  int isArrowTarget(Base* obj);
  void setArrowTarget(Base* obj);
  int isLinked();

  // Fields, in order.
  ArrowRep* arrow = nullptr;   // owned; null when none
};
