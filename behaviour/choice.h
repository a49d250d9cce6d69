// ChoiceRep: a choice of a logic diagram (type code 9, tag "Chc"): a small triangle whose code
// returns YES or NO; the flow enters at the apex and goes on along the YES arrow (leaving the
// right vertex, port 2) or the NO arrow (left vertex, port 3); swapped, the two leave from
// the other vertex. Made at (x, y): apex (x, y - 9), base vertices (x + 9, y + 9) and
// (x - 9, y + 9), label at (x + 11, y - 5), colour 8421376.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/anchored_element.h"

class ChoiceRep : public AnchoredElement {
 public:
  static constexpr int kColour = 8421376;

  ChoiceRep(int x, int y, const char* name);
  explicit ChoiceRep(ChoiceRep* source);   // node, anchor, vertices, swap, both arrows; id -1
  ~ChoiceRep() override;

  // YES arrow, NO arrow, apex, right and left vertex lines, swapped, anchored node.
  int write(FILE* f) override;
  int read(FILE* f, int version) override;   // 1 done; 0 with a diagnostic when cut short
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;   // 0 the node's point, 1 apex, 2 right, 3 left
  int isOrphan() override { return 1; }         // an immediate arrow may always end here
  const char* check() override { return NodeObj::check(); }
  int hitSide(int x, int y) override;           // 1 within 10 pixels of the apex
  int onRuntimeMsgTyped(MonRecord* msg) override;   // 2 the YES arrow, 3 the NO arrow
  void connectArrow(GfxObjList* list) override { connectArrows(list, false); }
  void fitSize() override;
  const char* defaultSource() override;

  void setSwapped(int flag);
  Base* getYesTarget() { return arrowTarget(0); }
  Base* getNoTarget() { return arrowTarget(1); }
  void setYesTarget(Base* element);
  void setNoTarget(Base* element);

  int32_t apexX = 0, apexY = 0;
  int32_t rightX = 0, rightY = 0;
  int32_t leftX = 0, leftY = 0;
  int32_t swapped = 0;

 private:
  void makeTriangle();
};

extern const char* const CHOICE_DEFAULT_SOURCE;
