// ActnRep: an action of a logic diagram (type code 6, tag "Act"): a box whose code runs once
// when the flow reaches it and returns DONE (on along its exit arrow, port 4, the bottom
// middle), RESTART or ABORT. An action may own a delay of the same logic (named after the
// action with "_dly"), made on demand, attached below the box and picked there; the delay is
// renamed, moved into groups, highlighted, copied and deleted with its action. An immediate
// arrow may end at an action only while it has no delay.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/element_list.h"
#include "dbobj/arrow_node.h"

class DelayRep;
class LogkRep;

class ActnRep : public ArrowNodeObj {
 public:
  static constexpr int kColour = 16777200;

  ActnRep(int x, int y, const char* name);
  explicit ActnRep(ActnRep* source);   // node part, arrow and a copy of the delay; id -1
  ~ActnRep() override;

  int newId() override;
  void clear() override;
  // The ArrowNodeObj record, "%d\n" the delay's id (0 without delay).
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;   // 0 centre, 1 left, 2 top, 3 right, 4 bottom
  int hitSide(int x, int y) override;           // spots 0-4 within 10 pixels
  int select(int n) override;
  int relink() override;
  void unlink(Base* obj) override;   // also forgets the delay when it is obj
  int isOrphan() override;   // an immediate arrow may end here: no delay
  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }
  void setBaseClass(const char* name) override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void setLogic(BaseObj* owner) override;
  int acceptsSpot(int spot) override { return isResizeHandle(spot); }
  const char* defaultSource() override;

  int isResizeHandle(int state) { return state >= 1 && state <= 4 ? 1 : 0; }
  // The own delay, made in the logic ("<name>_dly", owned) when there is none. Null without
  // a logic.
  DelayRep* getDelay();
  // The delay loses its owned mark and is removed and deleted by the logic (or deleted when
  // the action has no logic); the action then has none.
  void releaseDelay();

  // Fields.
  DelayRep* delay = nullptr;   // in the logic's delay list, owned by this action
  int32_t delayId = 0;         // as read, resolved at relink
  int32_t moveDx = 0, moveDy = 0;
};

extern const char* const ACTION_DEFAULT_SOURCE;

// The delays of the list that are owned by an action (owned 1) or free (0): "%d\n" count,
// then their records. 1 written.
int writeDelaysOwned(DelayList* list, FILE* f, int owned);
// Deletes the free delays of the list (the actions' own delays stay).
void deleteFreeDelays(DelayList* list);
// Puts an action's own delay (a copy that belongs to no list yet) into the logic's delay list
// without renaming it.
void adoptOwnDelay(LogkRep* logic, BaseObj* action);
