// SplitRep: a splitter of a logic diagram (type code 11, tag "Spl"): a short vertical bar that
// sends the flow on along two exit arrows at once (bottom right corner, port 2, and bottom
// left corner, port 3). The node's point is the bar's centre and its width and height fields
// hold the half sizes (5 and 10). It keeps a wait time (whole seconds) and a wait option; a
// splitter whose wait time is 0 accepts immediate arrows. It has no code of its own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/anchored_element.h"

class SplitRep : public AnchoredElement {
 public:
  SplitRep(int x, int y, const char* name);
  explicit SplitRep(SplitRep* source);   // node, anchor, wait, both arrows; id -1
  ~SplitRep() override;

  // Both arrows, "%d\t%d\n" wait time and option, anchored node.
  int write(FILE* f) override;
  int read(FILE* f, int version) override;   // 1 done; 0 with a diagnostic when cut short
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;   // 1 top middle, 2 bottom right, 3 bottom left
  int isOrphan() override { return waitTime == 0 ? 1 : 0; }
  const char* check() override { return checkPointAndArrows(); }
  int hitSide(int x, int y) override;           // 1, 2, 3 within 10 pixels
  void generate(FILE* f, int section) override;   // a splitter generates nothing
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void connectArrow(GfxObjList* list) override { connectArrows(list, false); }

  // The wait time from an hours:minutes:seconds text (blanks read as '_').
  void setWaitTime(const char* text);
  Base* getFirstTarget() { return arrowTarget(0); }
  Base* getSecondTarget() { return arrowTarget(1); }
  void setFirstTarget(Base* element);
  void setSecondTarget(Base* element);

  int32_t waitTime = 0;
  int32_t waitOption = 0;
};

// Seconds of a wait-time text as the records hold it (blanks read as '_'); 0 when no time.
int waitSecondsOf(const char* text);
// The wait line of a splitter or synchro record (versions 26 on): "%d %d" the seconds and the
// option from version 414, before it "%d" the option and the time as a token. 1 done (both
// set); 0 cut short (neither touched).
int readWaitLine(FILE* f, int version, int* seconds, int* option);
