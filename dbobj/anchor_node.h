// AnchorNodeObj: the base of the small logic elements that join or split the flow (choices,
// synchros, splitters, delays): a node with an entry point only (an exit point is never
// accepted) and an anchor position just beside its box corner, stored, copied and written
// here. The concrete elements hold their outgoing arrows themselves and answer through this
// base whether they link to a given element. Slot order: NodeObj's, then setArrowDangling,
// linksTo and copyTo.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/node.h"

class AnchorNodeObj : public NodeObj {
 public:
  // Box corner at (x, y); anchor at (x + 5, y - 5).
  AnchorNodeObj(int type, int x, int y, const char* name);
  ~AnchorNodeObj() override;

  // --- slots replaced -----------------------------------------------------------------------
  int write(FILE* f) override;               // anchor line, then the node form
  int read(FILE* f, int version) override;   // 1 done; 0 cut short (element unchanged)
  Base* getPoint(int kind) override;         // the entry point for 2; null otherwise
  int isPointFree(int kind) override;        // 2: no entry point yet; 3: never; others 1
  int acceptsSpot(int spot) override;        // -1 for every spot

  // --- slots appended -----------------------------------------------------------------
  // Sets the dangling flag of the element's outgoing arrow (clearing its immediate flag when
  // it sets it).
  virtual void setArrowDangling(int flag) = 0;
  // 1 when the element's outgoing arrow ends at obj.
  virtual int linksTo(Base* obj) = 0;
  // The points, box, coded part and anchor go to target (id -1).
  virtual void copyTo(AnchorNodeObj* target);

  // --- other operations ---------------------------------------------------------------
  using NodeObj::copyTo;
  using NodeObj::assign;
  // Deletes this element's points, then the node copy of src, and src's anchor.
  void assign(AnchorNodeObj* src);

  // Fields, in order.
  int32_t anchorX = 0;
  int32_t anchorY = 0;
};
