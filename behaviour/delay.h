// DelayRep: a delay of a logic diagram (type code 13, tag "Dly"): a small circle (radius 7
// when made) where the flow waits until the delay's trigger fires (a time, a condition tested
// at its cycle rate, period 6 base ticks, or an accepted event), then goes on along its one
// exit arrow (port 2, the bottom of the circle). The node's point is the circle's centre; the
// name label sits at (x + radius + 2, y - 16). A delay stands free or belongs to an action,
// which then decides its life and picks it; an owned delay is not picked or taken by a
// rectangle on its own and is copied with its action.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/anchored_element.h"
#include "core/rates.h"
#include "dbobj/trigger.h"

class DelayRep : public AnchoredElement {
 public:
  DelayRep(int x, int y, const char* name);
  explicit DelayRep(DelayRep* source);   // node, trigger, rate, radius, owned flag, arrow; id -1
  ~DelayRep() override;

  int newId() override;
  void clear() override;
  // Exit arrow, "%d\n" radius, trigger, anchored node, rate line.
  int write(FILE* f) override;
  // The record of a file of that version, old trigger forms mapped. 1 done; 0 with a
  // diagnostic when cut short (a list then drops the delay).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;   // 0, 1 top; 2 bottom; 3 left; 4 right
  int hitSide(int x, int y) override;           // 1 top, 2 bottom, 3 left, 4 right within 5
  const char* check() override;
  const char* getCode() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void connectArrow(GfxObjList* list) override { connectArrows(list, true); }
  void fitSize() override;

  int isTriggerEmpty() const {
    return trigger.kind == 0 && trigger.eventMode == 0 && trigger.conditionMode == 0;
  }
  ArrowRep* arrow() { return arrows[0]; }

  // Fields.
  Trigger trigger;
  RateDef rate;
  int32_t radius = 7;
  int32_t owned = 0;
};
