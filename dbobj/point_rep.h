// PointRep: the entry point (type code 2) or exit point (3) of a diagram element (task, state,
// action, group, choice, synchro, splitter, delay). It hangs from one of its target element's
// connection spots, carries the trigger that says when it fires, a cycle rate and a label, and
// takes its target's name. The element (the target) owns its points; a point only links to it.
// Positions are unscaled diagram pixels. Between reading and relink the target is a pending
// name with its type code; a name the logic cannot resolve stays pending (and is written back
// as it was read), so that the point never holds a stale pointer and loses no reference.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "core/array.h"
#include "core/rates.h"
#include "dbobj/base_obj.h"
#include "dbobj/placed_object.h"
#include "dbobj/pointless_obj.h"
#include "dbobj/trigger.h"

class PointRep : public PointlessObj {
 public:
  static constexpr int kTextSize = 256;
  static constexpr int kSynchroExitSpot = 99;

  // A new point of type 2 or 3 at anchor (x, y) on target (may be null): attached to the
  // target, named after it; an entry point fires at start, an exit point on its condition.
  PointRep(int x, int y, int type, BaseObj* target);
  // A copy of source bound to another element (id -1).
  PointRep(PointRep* source, BaseObj* target);
  ~PointRep() override;

  // --- Base slots replaced ------------------------------------------------------------------
  int newId() override;                        // the point's, then the label's
  void clear() override;                       // leaves a synchro's inputs; trigger cleared
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the form is cut short (the point is then unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int mx, int my) override;        // drag of the handle named by pickPart
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int mx, int my, int mode) override;
  Base* duplicate() override;
  // Middle between the anchor and the target's spot; word1 cleared.
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  int select(int n) override;
  int relink() override;                       // resolves a pending target name
  int update() override;                       // the drop of a drag
  const char* check() override;
  const char* getCode() override;              // the condition's or the filter's code
  void describe(std::ostream& report) override;

  // --- BaseObj slots replaced -----------------------------------------------------------------
  int hitSide(int mx, int my) override;           // 1 near the anchor or the middle, else -1
  void generate(FILE* f, int section) override;
  // BaseObj::searchCode and the trigger's; returns 0.
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  // A point copied into a point also takes the trigger (then target null, id -1).
  void copyTo(BaseObj* target) override;

  // --- other operations -------------------------------------------------------------------
  using BaseObj::copyTo;
  void copyTo(PointRep* target);
  void assign(PointRep* source);        // coded fields, trigger, rate, label, ints, text
  // Attaches to target (null: none) and takes its name; with check a point on a state gets
  // wordC 0. A pending name is dropped.
  void setTarget(BaseObj* target, int check);
  void setPos(int nx, int ny);          // anchor and text box
  int setAnchor(int spot, int dx, int dy);   // target's spot + offset; 0 without target
  void copySelection(Base* other);     // point's and label's counts = other's count
  int isOfType(int type);
  int isNotOfType(int type);
  int isValidLink();                    // 0 for a point on a state
  // For event modes 14 and 18: a new array (mode MFREE, the caller deletes it) of the
  // keywords; otherwise null.
  Array<char>* getWatchList();
  int hasPendingTarget() const { return targetType != -1; }

  // The spot a new point takes on its target: the target node's link count for the kind
  // (entry 1, exit 5, else -1 for a plain node). The diagram nodes install their own answer.
  static int (*maxLinksOf)(BaseObj* target, int kind);

  // Fields, in order.
  Trigger trigger;
  RateDef rate;
  PlacedObject label;
  int32_t wordA = 0;                // saved from version 227
  int32_t spot = 0;                 // target's connection spot; 99: exit of a synchro
  int32_t x = 0, y = 0;             // anchor
  int32_t wordB = 0;                // 0 entry, 1 exit
  int32_t wordC = 0;
  BaseObj* target = nullptr;        // the element (link); null when none or pending
  char* pendingName = nullptr;      // owned; the target's name read from a file
  int32_t dragX = 0, dragY = 0;     // dragged target end
  int32_t targetType = -1;          // type code of the pending name; -1 when none
  int32_t labelX = 0, labelY = 0;   // corner of the text box: (x + 9, y - 9)
  char text[kTextSize] = {0};       // display text beside the point

 private:
  void bindTo(BaseObj* newTarget);  // attachPoint, name, pending name dropped
  void dropPending();
};
