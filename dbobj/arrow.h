// ArrowRep: the exit arrow of a diagram element (type code 4, name "Arrow"): a coded object
// holding the link geometry from its element to its target, a label a third of the way
// along, a dangling flag (no target yet), an immediate flag (cleared whenever the target is
// lost) and the port of the element it leaves from. The element that owns the arrow creates
// and deletes it; the arrow never owns its element or its target.
// pickPart names the dragged handle: -1 none, 0 the label, 10 from end, 11 to end, 12 and 13
// the middle handles. A drag runs pick, moveTo (repeated), then update (the drop).
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

#include "dbobj/base_obj.h"
#include "dbobj/link_geom.h"
#include "dbobj/placed_object.h"
#include "dbobj/pointless_obj.h"

class ArrowRep : public PointlessObj {
 public:
  // A new dangling arrow leaving element at spot 6, its loose end 40 pixels below (x, y).
  ArrowRep(int x, int y, Base* element);
  // The same with the loose end at (x + dx, y + dy).
  ArrowRep(int x, int y, int dy, int dx, Base* element);
  // The same with the loose end at (x, y + dy).
  ArrowRep(int x, int y, int dy, Base* element);
  // A copy of source leaving element (same port), without target; the caller attaches it.
  ArrowRep(ArrowRep* source, Base* element);
  ~ArrowRep() override;

  // --- Base / BaseObj slots replaced ------------------------------------------------------
  int newId() override;                      // the arrow, then its label
  void clear() override;                     // the link's pending names, then BaseObj::clear
  // Flags line, label, link, BaseObj form.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the form is cut short (the arrow unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;      // the link and the label
  void moveTo(int x, int y) override;        // drags the picked handle
  int isInside(int x1, int y1, int x2, int y2) override;   // 0: never taken by a rectangle
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;                // the link's control point
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  int select(int n) override;
  int relink() override;
  int update() override;                     // the drop at the end of a drag; returns 1
  void unlink(Base* obj) override;
  // The label's message, or the arrow's own (an immediate arrow to a joined target), which
  // holds until its next check.
  const char* check() override;
  void describe(std::ostream& report) override;   // the code generator's activation line
  void generate(FILE* f, int section) override;   // nothing
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;

  // --- other operations -------------------------------------------------------------------
  // The coded fields, the link (with its own copies of pending names), the label and flags.
  void assign(ArrowRep* source);
  void attachFrom(Base* element);            // leaves element at spot 6, dangling again
  void setTo(Base* element, int port);       // attached (the element told), or dangling
  // The target without telling it or changing the port (a synchro target drops the input).
  Base* setTarget(Base* element);
  void setFromPort(int port);                // exitPort and the link's port
  void placeLabel();                         // a third of the way from the from end
  void copySelection(Base* other);           // arrow and label take other's count

  // Fields, in order.
  LinkGeom link;
  PlacedObject label;         // its holder is the arrow
  int32_t dangling = 1;
  int32_t immediate = 0;
  int32_t exitPort = 0;       // set by the owning element

 private:
  void init(Base* element);
  std::string checkMessage_;   // the last message of check, its room kept for the next
};
