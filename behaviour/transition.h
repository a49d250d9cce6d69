// LinkRep: a transition of a logic diagram (type code 8, type name "Trans", tag "Lnk"): a link
// of its own between two elements, with a trigger (its condition and event filter), a cycle
// rate (period 6 base ticks, first flag 0 when made), a scope label and the position of its
// name. It leaves a task, state, delay or group and enters a task, state, action, choice,
// synchro, splitter, delay or group; ports are the elements' connection spots (-1 loose).
// LinkList is the logic's list of its transitions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/element_list.h"
#include "core/rates.h"
#include "dbobj/pointless_obj.h"
#include "dbobj/base_obj.h"
#include "dbobj/link_geom.h"
#include "dbobj/placed_object.h"
#include "dbobj/trigger.h"

class LinkRep : public PointlessObj {
 public:
  LinkRep(Base* from, int fromPort, Base* to, int toPort, const char* name);
  explicit LinkRep(LinkRep* source);   // copy without ends (relink joins them by name)
  ~LinkRep() override;

  int newId() override;
  void clear() override;
  // Label position, trigger, geometry, BaseObj record, rate, scope label.
  int write(FILE* f) override;
  // The record of a file of that version (old forms mapped). 1 done; 0 with a diagnostic when
  // cut short (the transition then unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  int select(int n) override;
  int relink() override;
  // The drop of a dragged end: a loose end attaches to the element under it.
  int update() override;
  void unlink(Base* obj) override;
  const char* check() override;
  void describe(std::ostream& report) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  void connectArrow(GfxObjList* list) override;
  const char* defaultSource() override;

  int isClosed() { return geom.from != nullptr && geom.to != nullptr ? 1 : 0; }
  void setTarget(Base* element, int port);

  // Fields, in order.
  Trigger trigger;
  LinkGeom geom;
  RateDef rate;
  PlacedObject scopeLabel;
  int32_t labelX = 0, labelY = 0;
};

class LinkList : public ElementList {
 public:
  LinkList() : ElementList(TT_Link, "LinkList") {}
  LinkRep* create(LogkRep* logic, Base* from, int fromPort, Base* to, int toPort,
                  const char* name);
  // Moves, by the element's last move delta, the transitions that loop on it and those that
  // leave it with no end.
  void followElement(Base* element, int dx, int dy);
};

extern const char* const TRANSITION_DEFAULT_SOURCE;
