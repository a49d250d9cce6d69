// The boxed objects of the network diagrams (DIS PDUs and sockets): a six-point outline in
// screen units (times the scale; corners 0, 1, 3 and 4, side middles 2 and 5), the handle
// held by the last pick (0 body, 1 to 4 corners, -1 none) and the name of a linked object
// (80-byte field), with the picks, hits and links they share. Hits are tested with the
// diagram scroll of the editor added.
#pragma once

#include <string>

#include "dbobj/base_obj.h"

// Diagram scroll of the editor (see GuiState): offsets added to picks when it is scrolled.
int diagramScrolled();
int diagramScrollX();
int diagramScrollY();

struct NetPoint {
  int x = 0, y = 0;
};

// The handle of obj (from first to last, through its getPos) within 10 units of a point; -1
// for none.
int hitHandle(Base* obj, int px, int py, int first, int last);

class NetBox : public PlainObj {
 public:
  using PlainObj::PlainObj;

  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int handle, int out[2]) override;
  int relink() override;
  void unlink(Base* obj) override;
  int hitSide(int x, int y) override { return hitHandle(this, x, y, 1, 4); }

  std::string linkedName;  // 80-byte field
  NetPoint outline[6];
  int handle = -1;
};
