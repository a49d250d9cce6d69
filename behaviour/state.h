// StateRep: a state of a logic diagram (type code 70, tag "Ste"): a box (top-left corner at
// the creation point, colour 16511952) holding the on-do code (source part), run while the
// state is current, and the on-exit code (init part). Transitions enter and leave it at eight
// spots around the box; it owns no arrow (its exits are exit points). A new entry point
// attaches at the top-left corner port 5, an exit point at the bottom-right port 8.
#pragma once

#include <cstdio>
#include <iosfwd>

#include "behaviour/element_list.h"
#include "dbobj/node.h"

class StateRep : public NodeObj {
 public:
  static constexpr int kColour = 16511952;

  StateRep(int x, int y, const char* name);
  explicit StateRep(StateRep* source);   // NodeObj::copyTo; id -1
  ~StateRep() override;

  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  // 0 centre; 1 top, 2 left, 3 right, 4 bottom middle; 5-8 the corners 3 pixels inside
  // (5 top left, 6 bottom left, 7 top right, 8 bottom right).
  void getPos(int spot, int out[2]) override;
  int relink() override;   // the default white colour becomes the state colour
  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }
  int hitSide(int x, int y) override;
  Base* setPoint(Base* point) override;   // the point's link flag cleared
  int acceptsSpot(int spot) override { return isResizeHandle(spot); }
  const char* defaultInit() override;
  const char* defaultSource() override;

  int isResizeHandle(int state) { return state >= 1 && state <= 4 ? 1 : 0; }
  // The port a new point of that kind (2 entry, 3 exit) attaches at.
  static int pointPort(int kind) { return kind == 2 ? 5 : kind == 3 ? 8 : -1; }

  int moveDx = 0, moveDy = 0;
};

extern const char* const STATE_DEFAULT_SOURCE;
extern const char* const STATE_DEFAULT_EXIT;

// Points made for a state attach at its ports 5 (entry) and 8 (exit): installs (on) or removes
// the states' answer in the points' port rule; other targets keep the rule installed before.
void installStatePointPorts(bool on);
