// The Base that a database member's objects hold as their link to the member (a navigation
// container, the networks container): a named, unplaced object that leads back to its owner
// and answers every diagram question with nothing.
#pragma once

#include "dbobj/base.h"

template <class Owner>
class ContainerAnchor : public Base {
 public:
  ContainerAnchor(Owner* container, const char* name) : Base(0, name), owner(container) {}
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override { return nullptr; }
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  const char* getCode() override { return nullptr; }

  Owner* const owner;
};
