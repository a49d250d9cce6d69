// SyncRep: a synchro of a logic diagram (type code 10, tag "Syn"): a thin bar that joins
// parallel branches. It waits until every input has arrived, then lets the flow go on through
// its exit arrow (port 0, the bottom middle). The bar is 20 wide with no input and widens by
// 10 for each input; input i (from 1, left to right) enters at port i on the top edge at
// x + i * (w / (n + 1)). Inputs are the synchro's own entry point (always first), elements
// whose arrow leads into it and transitions that end at it; the synchro does not own them.
// Besides its entry point it may hold an exit point (port 99, the middle of the right edge),
// kept apart from the node's point slots and written after the node record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "behaviour/anchored_element.h"
#include "dbobj/placed_object.h"

class PointRep;

class SyncRep : public AnchoredElement {
 public:
  static constexpr int kNameWidth = 79;    // longest input name read
  static constexpr int kPathWidth = 1199;  // longest input group path read

  // An input named in a file, resolved when the logic relinks.
  struct PendingInput {
    int type = 0;
    std::string name;
    std::string path;
  };

  SyncRep(int x, int y, const char* name);
  // Node part, scope label, wait time and option, copies of the arrow and the exit point; no
  // inputs; id -1.
  explicit SyncRep(SyncRep* source);
  ~SyncRep() override;

  int newId() override;
  void clear() override;
  // Arrow, wait line, scope label, "%d\n" inputs and "%d\t%s\t%s\n" per input (group path
  // "***" when none), anchored node, "XPOINT" and the exit point or "NULL".
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or an input line is damaged.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  void attachPoint(Base* element) override;   // appended once, no widening
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  int select(int n) override;
  int relink() override;
  int update() override;
  void unlink(Base* obj) override;
  const char* check() override;
  int hitSide(int x, int y) override;   // n + 1 inside the box widened by 3
  Base* getPoint(int kind) override;
  Base* setPoint(Base* point) override;
  int isPointFree(int kind) override;
  void deletePoint(int kind) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void setBaseClass(const char* name) override;
  int decHighlight() override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void connectArrow(GfxObjList* list) override;
  void fitSize() override;   // 20 x 10, label at (x + 12, y + 15)
  void setLogic(BaseObj* owner) override;
  Base* findByTypeId(int type, int id) override;

  int addInput(Base* element);      // the number of inputs
  int removeInput(Base* element);   // the number of inputs
  void renumberInputs();
  int inputCount() const { return (int)inputs.size(); }
  Base* input(int i) const { return inputs[(size_t)i]; }
  // The wait time from an hours:minutes:seconds text (blanks read as '_').
  void setWaitTime(const char* text);

  // Fields.
  PointRep* xpoint = nullptr;   // the exit point (type 3), owned
  PlacedObject scopeLabel;
  int32_t waitTime = 0;
  int32_t waitOption = 0;
  std::vector<Base*> inputs;    // not owned
  std::vector<PendingInput> pending;

 private:
  int hasInput(Base* element) const;
};
