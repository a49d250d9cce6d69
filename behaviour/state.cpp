// States: spots, resizing, colour fix-up.
#include "behaviour/state.h"

#include <cstdlib>
#include <ostream>

#include "behaviour/anchored_element.h"
#include "behaviour/logic.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"

// Implements a box element placed by its top-left corner, with spots on its edges and corners,
// picking, and resizing by its edge middles. pick stores the spot found in pickPart, and moveTo
// reads it later to choose between resizing and moving the whole box. hitSide takes the edge
// middles from getPos, so both change together. The last part puts a rule for states in front of
// the port rule that PointRep already holds.
const char* const STATE_DEFAULT_SOURCE = "// Put here the State code.\n\n";
const char* const STATE_DEFAULT_EXIT = "// Put here the On Exit State code.\n\n";

StateRep::StateRep(int cx, int cy, const char* stateName) : NodeObj(TT_State, cx, cy, stateName) {
  colour = kColour;
}

StateRep::StateRep(StateRep* source) : NodeObj(TT_State, 0, 0, source ? source->name : nullptr) {
  if (source == nullptr) return;
  source->NodeObj::copyTo(static_cast<NodeObj*>(this));
  id = -1;
}

StateRep::~StateRep() {
  if (logic != nullptr) logic->unlink(this);
}

void StateRep::getPos(int spot, int out[2]) {
  const int w2 = width / 2, h2 = height / 2, r = x + width, b = y + height;
  switch (spot) {
    case 0: out[0] = x + w2; out[1] = y + h2; break;
    case 1: out[0] = x + w2; out[1] = y; break;
    case 2: out[0] = x; out[1] = y + h2; break;
    case 3: out[0] = r; out[1] = y + h2; break;
    case 4: out[0] = x + w2; out[1] = b; break;
    case 5: out[0] = x + 3; out[1] = y + 3; break;
    case 6: out[0] = x + 3; out[1] = b - 3; break;
    case 7: out[0] = r - 3; out[1] = y + 3; break;
    case 8: out[0] = r - 3; out[1] = b - 3; break;
    default: break;
  }
}

int StateRep::hitSide(int px, int py) {
  // Edge middles are tested before corners, so on a small box, where the zones overlap, the edge
  // wins.
  for (int spot = 1; spot <= 4; spot++) {
    int p[2] = {0, 0};
    getPos(spot, p);
    if (abs(px - p[0]) <= 10 && abs(py - p[1]) <= 10) return spot;
  }
  const int r = x + width, b = y + height;
  // Each zone reaches 10 pixels either way from the corner spot of getPos: with x 100 the spot is
  // at 103 and the zone runs from 93 to 113.
  const bool leftX = px >= x - 7 && px <= x + 13, rightX = px >= r - 13 && px <= r + 7;
  const bool topY = py >= y - 7 && py <= y + 13, bottomY = py >= b - 13 && py <= b + 7;
  if (leftX && topY) return 5;
  if (leftX && bottomY) return 6;
  if (rightX && topY) return 7;
  if (rightX && bottomY) return 8;
  return -1;
}

Base* StateRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  if (Base* hit = NodeObj::pick(px, py, mode)) return hit;
  const float s = scale > 0 ? scale : 1.0f;
  int spot = hitSide((int)((float)px / s), (int)((float)py / s));
  pickPart = (int16_t)spot;
  // A corner stays recorded in pickPart but counts as no hit here; only spots 1 to 4 return the
  // state.
  return isResizeHandle(spot) ? this : nullptr;
}

void StateRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  // Distance from the box centre to the pointer, updated even for a locked state because the lock
  // is tested afterwards.
  moveDx = mx - (x + width / 2);
  moveDy = my - (y + height / 2);
  if (locked) return;
  // Taken before the switch so that dragging the top or left edge keeps the opposite one still: y
  // 50, height 40 and pointer 60 give y 60, height 30.
  const int right = x + width, bottom = y + height;
  switch (pickPart) {
    case 1: y = my; height = bottom - my; break;
    case 2: x = mx; width = right - mx; break;
    case 3: width = mx - x; break;
    case 4: height = my - y; break;
    default:
      NodeObj::moveBy(moveDx, moveDy);
      return;
  }
  if (width < 5) {
    // The left edge is pulled back so that the right one stays put: right 140 and pointer 138
    // would leave width 2, so x becomes 135 and width 5.
    if (pickPart == 2) x = right - 5;
    width = 5;
  }
  if (height < 5) {
    if (pickPart == 1) y = bottom - 5;
    height = 5;
  }
}

Base* StateRep::duplicate() { return new StateRep(this); }

int StateRep::relink() {
  NodeObj::relink();
  if (colour == 16777215) colour = kColour;
  return 0;
}

Base* StateRep::setPoint(Base* point) {
  Base* result = NodeObj::setPoint(point);
  // A null result casts to null, so it is passed on without being touched.
  if (PointRep* p = dynamic_cast<PointRep*>(result)) p->wordC = 0;
  return result;
}

const char* StateRep::defaultInit() { return STATE_DEFAULT_EXIT; }
const char* StateRep::defaultSource() { return STATE_DEFAULT_SOURCE; }

namespace {

int (*g_previousPointPort)(BaseObj* target, int kind) = nullptr;

int statePointPort(BaseObj* target, int kind) {
  if (target != nullptr && target->type == TT_State) return StateRep::pointPort(kind);
  return g_previousPointPort != nullptr ? g_previousPointPort(target, kind) : -1;
}

}  // namespace

void installStatePointPorts(bool on) {
  // The second test matters: installing twice would save statePointPort as its own predecessor,
  // and a target that is no state would then recurse without end.
  if (on && PointRep::maxLinksOf != statePointPort) {
    g_previousPointPort = PointRep::maxLinksOf;
    PointRep::maxLinksOf = statePointPort;
  } else if (!on && PointRep::maxLinksOf == statePointPort) {
    // Restores the earlier rule only while this one is still the current one; a rule installed on
    // top later stays in place.
    PointRep::maxLinksOf = g_previousPointPort;
  }
}
