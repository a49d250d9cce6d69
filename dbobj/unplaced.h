// Unplaced<B>: the answers of an object of kind B (Base or a class below it) that has no place
// of its own on a diagram: moving it changes nothing, no rectangle holds it and no click hits
// it. A class that does move (a class box, a routine list's icon) or hands picks on to parts
// of its own replaces the answers it needs. Adds no virtual operation: the slot order stays
// that of B.
#pragma once

#include "dbobj/base.h"

template <class B>
class Unplaced : public B {
 public:
  using B::B;

  void moveBy(int dx, int dy) override {
    (void)dx;
    (void)dy;
  }
  void moveTo(int x, int y) override {
    (void)x;
    (void)y;
  }
  int isInside(int x1, int y1, int x2, int y2) override {
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    return 0;
  }
  Base* pick(int x, int y, int mode) override {
    (void)x;
    (void)y;
    (void)mode;
    return nullptr;
  }
};
