// Splitters: bar geometry, record, picking.
#include "behaviour/splitter.h"

#include <cstdlib>
#include <ostream>
#include <string>

#include "core/kernel_flavour.h"
#include "core/time_texts.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"

// Turns wait texts into whole seconds and implements a diagram element drawn as a bar with two
// exit arrows. The point x, y is the bar's centre and width and height are half sizes, so each
// edge lies at x ± width or y ± height. write puts out both arrows, then the wait line, then the
// node record, and read depends on that order. pick stores the grabbed part in pickPart and moveTo
// acts on it later, so a drag needs a pick first.
int waitSecondsOf(const char* text) {
  std::string t = text != nullptr ? text : "";
  for (char& c : t)
    if (c == ' ') c = '_';
  const float seconds = timeTextToSeconds(t.c_str());
  // The cast drops the fraction, so 90.7 seconds give 90; zero and negative results both end as 0.
  return seconds > 0 ? (int)seconds : 0;
}

int readWaitLine(FILE* f, int version, int* seconds, int* option) {
  int wt = 0, opt = 0;
  if (version >= 414) {
    if (fscanf(f, "%d %d", &wt, &opt) != 2) return 0;
  } else {
    std::string text;
    if (fscanf(f, "%d", &opt) != 1 || !dbReadToken(f, text)) return 0;
    wt = waitSecondsOf(text.c_str());
  }
  *seconds = wt;
  *option = opt;
  return 1;
}

SplitRep::SplitRep(int cx, int cy, const char* splitName)
    : AnchoredElement(TT_Splitter, cx, cy, splitName, 2) {
  colour = 16777215;
  // An engine sets no editor box and no label place.
  if (!kernelIsEngine()) {
    width = 5;
    height = 10;
    anchorX = x + 5;
    anchorY = y - 5;
  }
  // The arrows come after the sizes because they start at the bar's corners: outside an engine,
  // with x 100 and y 50, at (105, 60) and (95, 60), the points getPos gives for spots 2 and 3.
  arrows[0] = new ArrowRep(x + width, y + height, 30, 10, this);
  arrows[1] = new ArrowRep(x - width, y + height, 30, -10, this);
  arrows[0]->link.setFrom(this, 2);
  arrows[0]->setFromPort(2);
  arrows[1]->link.setFrom(this, 3);
  arrows[1]->setFromPort(3);
}

SplitRep::SplitRep(SplitRep* source)
    : AnchoredElement(TT_Splitter, 0, 0, source ? source->name : nullptr, 2) {
  if (source == nullptr) return;
  // The qualified call copies only the node part, so the wait fields and the arrows have to follow
  // one by one.
  source->AnchorNodeObj::copyTo(static_cast<AnchorNodeObj*>(this));
  waitTime = source->waitTime;
  waitOption = source->waitOption;
  copyArrowsFrom(source);
  id = -1;
}

SplitRep::~SplitRep() {
  if (logic != nullptr) logic->unlink(this);
}

void SplitRep::setWaitTime(const char* text) { waitTime = waitSecondsOf(text); }

void SplitRep::setFirstTarget(Base* element) {
  if (arrows[0] != nullptr) arrows[0]->setTarget(element);
}

void SplitRep::setSecondTarget(Base* element) {
  if (arrows[1] != nullptr) arrows[1]->setTarget(element);
}

int SplitRep::write(FILE* f) {
  // Both arrows are checked before the first byte goes out, so a splitter lacking one leaves no
  // half record.
  if (f == nullptr || arrows[0] == nullptr || arrows[1] == nullptr) return 0;
  if (!arrows[0]->write(f) || !arrows[1]->write(f)) return 0;
  fprintf(f, "%d\t%d\n", waitTime, waitOption);
  if (!AnchorNodeObj::write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int SplitRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read splitter <%s>: %s missing or cut short\n", name ? name : "",
                 what);
    return 0;
  };
  if (!readArrow(f, version, 0) || !readArrow(f, version, 1)) return cut("arrows");
  // Up to version 25 the bar line carries geometry and option but no time, so wt stays 0 there;
  // later versions keep the current geometry as the starting values.
  int nx = x, ny = y, hw = width, hh = height, wt = 0, opt = 0;
  if (version <= 25) {
    if (fscanf(f, "%d %d %d %d %d", &nx, &ny, &hw, &hh, &opt) != 5) return cut("bar line");
  } else if (!readWaitLine(f, version, &wt, &opt)) {
    return cut("wait line");
  }
  if (!readNodeOver(f, version, nx, ny, hw, hh)) return cut("node record");
  // Stored only after the last part that can fail, so a cut record leaves the old wait values in
  // place.
  waitTime = wt;
  waitOption = opt;
  // The arrows leave from the bar's bottom corners, whatever ports the file gave them.
  arrows[0]->setFromPort(2);
  arrows[1]->setFromPort(3);
  pickPart = -1;
  return 1;
}

void SplitRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  const int dx = mx - x, dy = my - y;
  // A locked splitter stops here, and its arrows and entry point do not follow either.
  if (locked) return;
  if (pickPart == 5) moveBy(dx, dy);
  // Puts the name back at its offset from the centre: half sizes 5 and 10 give (x + 5, y - 5), as
  // in the constructor.
  anchorX = x + width;
  anchorY = y - height / 2;
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->moveTo(px, py);
  if (entryPoint != nullptr) entryPoint->moveTo(px, py);
}

int SplitRep::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  return selectWhenInside(this, x1, y1, x2, y2, x - width, y - height, x + width, y + height);
}

Base* SplitRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  if (entryPoint != nullptr)
    if (Base* hit = entryPoint->pick(px, py, mode)) return hit;
  // The box is scaled, not the pointer: with scale 2, x 100 and width 5 the bar is hit from 184 to
  // 216. A scale of zero or less counts as 1.
  const float s = scale > 0 ? scale : 1.0f;
  const float fx = (float)px, fy = (float)py;
  if (nameLabelHit(this, px, py, anchorX, anchorY) ||
      (fx >= (float)(x - width - 3) * s && fx <= (float)(x + width + 3) * s &&
       fy >= (float)(y - height - 3) * s && fy <= (float)(y + height + 3) * s)) {
    pickPart = 5;
    return this;
  }
  // Arrows are tried only in this mode, and only after the bar and its name were missed.
  if (mode == 1112) return pickArrows(px, py, mode);
  return nullptr;
}

Base* SplitRep::duplicate() { return new SplitRep(this); }

void SplitRep::getPos(int spot, int out[2]) {
  switch (spot) {
    case 1: out[0] = x; out[1] = y - height; break;
    case 2: out[0] = x + width; out[1] = y + height; break;
    case 3: out[0] = x - width; out[1] = y + height; break;
    default: break;
  }
}

int SplitRep::hitSide(int px, int py) {
  for (int spot = 1; spot <= 3; spot++) {
    int p[2] = {0, 0};
    getPos(spot, p);
    // The first match wins: at half sizes 5 and 10 the bottom middle is within 10 of both corners
    // and gives 2.
    if (abs(px - p[0]) <= 10 && abs(py - p[1]) <= 10) return spot;
  }
  return -1;
}

void SplitRep::generate(FILE* f, int section) {
  (void)f;
  (void)section;
}

int SplitRep::onRuntimeMsgTyped(MonRecord* msg) {
  int value = BaseObj::onRuntimeMsgTyped(msg);
  if (value == 2) {
    highlightArrow(0);
    highlightArrow(1);
  }
  return value;
}
