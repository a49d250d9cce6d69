// AnchoredElement: the common part of the small logic elements that carry their own exit
// arrows (delays and synchros one, choices and splitters two): the arrows are owned, made new
// ids, moved, selected, relinked, dropped, unlinked, renamed into groups and highlighted with
// the element, and they answer whether the element leads to a given element.
#pragma once

#include <cstdio>

#include "core/type_codes.h"
#include "dbobj/anchor_node.h"
#include "dbobj/arrow.h"

class AnchoredElement : public AnchorNodeObj {
 public:
  // Arrow count 1 or 2; the arrows are made by the kind.
  AnchoredElement(int type, int x, int y, const char* name, int arrowCount);
  ~AnchoredElement() override;   // deletes the arrows

  int newId() override;
  void clear() override;   // unless an alias: the arrows deleted, then the node part cleared
  void moveBy(int dx, int dy) override;   // box, points, anchor and arrows
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  int select(int n) override;
  int relink() override;   // the node part, then the arrows
  int update() override;   // the arrows' drops; drag state -1
  void unlink(Base* obj) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void setBaseClass(const char* name) override;
  int decHighlight() override;   // the element and its arrows
  // Counts the element and its arrows down (a message for the exit point goes there).
  int onRuntimeMsg(MonRecord* msg) override;
  void setLogic(BaseObj* owner) override;
  void setArrowDangling(int flag) override;
  int linksTo(Base* obj) override;
  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }

  // Attaches each loose end lying on a spot (or an entry point) of an element of the list:
  // the first matching element (firstOnly) or every element in turn, the last match winning.
  void connectArrows(GfxObjList* list, bool firstOnly);
  // The arrow whose record follows (replaced by a new arrow of the element leaving from its
  // port). 1 done; 0 cut short (the old arrow kept).
  int readArrow(FILE* f, int version, int i);
  // The anchored node record, read over the box (x, y, w, h) that an old record gave on a
  // line of its own (records before version 26 have no box line: the node keeps the box).
  // 1 done; 0 cut short (the box as it was).
  int readNodeOver(FILE* f, int version, int x, int y, int w, int h);
  // Copies of source's arrows leaving this element.
  void copyArrowsFrom(AnchoredElement* source);
  // The first of the arrows whose pick hits, or null.
  Base* pickArrows(int x, int y, int mode);
  // The check of the entry point then of each arrow; null when all pass.
  const char* checkPointAndArrows();
  // Sets the highlight counter of arrow i (value of a typed message) to the settings' length.
  void highlightArrow(int i);
  Base* arrowTarget(int i) const;

  ArrowRep* arrows[2] = {nullptr, nullptr};
  int arrowCount = 1;
};

// Shared editing helpers of the logic elements.
// The pointer in unscaled diagram pixels, snapped to the diagram grid unless a link end or a
// new element follows the pointer (drag state 11).
void elementPointer(BaseObj* element, int px, int py, int* mx, int* my);
// 1 when the scaled point lies on the name label whose anchor is (ax, ay): from ax + 2 to
// ax + 7 per character, 15 pixels high.
int nameLabelHit(BaseObj* element, int px, int py, int ax, int ay);
// Selects the element when the box (x1, y1)-(x2, y2), scaled, lies strictly inside the
// rectangle: 1; else 0.
int selectWhenInside(BaseObj* element, int x1, int y1, int x2, int y2, int bx1, int by1,
                     int bx2, int by2);
