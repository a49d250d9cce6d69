// PointlessObj: the answers of a coded diagram object that has no connection spots and no entry
// or exit points and refreshes nothing at run time (a logic, a transition, an exit arrow, a
// note, a model ...). An object that is hit at spots of its own (an entry or exit point, a
// data model's box) answers hitSide itself. Adds no virtual operation: the slot order stays
// that of BaseObj.
#pragma once

#include "dbobj/base_obj.h"

class PointlessObj : public BaseObj {
 public:
  PointlessObj(int type, const char* name) : BaseObj(type, name) {}

  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }
  int hitSide(int x, int y) override {
    (void)x;
    (void)y;
    return -1;
  }
  Base* getPoint(int kind) override {
    (void)kind;
    return nullptr;
  }
  Base* setPoint(Base* point) override {
    (void)point;
    return nullptr;
  }
  int isPointFree(int kind) override {
    (void)kind;
    return 0;
  }
  void deletePoint(int kind) override { (void)kind; }
};
