// Delays: record with the old trigger forms, picking and dragging, checks.
#include "behaviour/delay.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/action.h"
#include "behaviour/logic.h"
#include "core/code_text.h"
#include "core/kernel_flavour.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

DelayRep::DelayRep(int cx, int cy, const char* delayName)
    : AnchoredElement(TT_Delay, cx, cy, delayName, 1), rate(6.0f) {
  rate.cyclic = 0;
  trigger.owner = this;
  fitSize();
  arrows[0] = new ArrowRep(x, y, 30, this);
  arrows[0]->link.setFrom(this, 2);
  arrows[0]->setFromPort(2);
  arrows[0]->placeLabel();
}

DelayRep::DelayRep(DelayRep* source)
    : AnchoredElement(TT_Delay, 0, 0, source ? source->name : nullptr, 1), rate(6.0f) {
  trigger.owner = this;
  if (source == nullptr) return;
  source->AnchorNodeObj::copyTo(static_cast<AnchorNodeObj*>(this));
  source->trigger.copyTo(&trigger);
  trigger.owner = this;
  source->rate.copyTo(rate);
  radius = source->radius;
  owned = source->owned;
  copyArrowsFrom(source);
  id = -1;
}

DelayRep::~DelayRep() {
  if (logic != nullptr) logic->unlink(this);
  trigger.clear();
}

int DelayRep::newId() {
  int result = AnchoredElement::newId();
  trigger.owner = this;
  return result;
}

void DelayRep::clear() {
  if (isAlias) return;
  AnchoredElement::clear();
}

int DelayRep::write(FILE* f) {
  if (f == nullptr || arrow() == nullptr) return 0;
  if (!arrow()->write(f)) return 0;
  fprintf(f, "%d\n", radius);
  trigger.owner = this;
  if (!trigger.write(f)) return 0;
  if (!AnchorNodeObj::write(f)) return 0;
  rate.write(f);
  return ferror(f) ? 0 : 1;
}

int DelayRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read delay <%s>: %s missing or cut short\n", name ? name : "", what);
    return 0;
  };
  if (!readArrow(f, version, 0)) return cut("exit arrow");
  int r = radius, a = 0, b = 0, c = 0, d = 0, e = 0, fl = 0, dropped = 0, ox = x, oy = y;
  Trigger t;
  if (version < 26) {
    if (fscanf(f, "%d %d %d %d %d %d %d %d %d %d", &ox, &oy, &r, &a, &b, &c, &d, &e, &fl,
               &dropped) != 10)
      return cut("delay line");
  } else if (version <= 68) {
    if (fscanf(f, "%d %d %d %d %d %d %d %d", &r, &a, &b, &c, &d, &e, &fl, &dropped) != 8)
      return cut("delay line");
    std::string times[3], keywords, triggerName;
    for (std::string& s : times)
      if (!dbReadToken(f, s)) return cut("trigger times");
    if (!dbReadToken(f, keywords)) return cut("trigger keywords");
    if (version >= 65 && !dbReadToken(f, triggerName)) return cut("trigger name");
    Trigger::setTimeText(t.time1, times[0]);
    Trigger::setTimeText(t.time2, times[1]);
    Trigger::setTimeText(t.time3, times[2]);
    t.setKeywords(keywords.c_str());
    snprintf(t.name, sizeof t.name, "%s", triggerName.c_str());
  } else if (version <= 71) {
    if (fscanf(f, "%d %d %d %d %d", &r, &c, &d, &e, &fl) != 5) return cut("delay line");
    if (!t.read(f, version)) return cut("trigger");
  } else {
    if (fscanf(f, "%d", &r) != 1) return cut("radius");
    if (!t.read(f, version)) return cut("trigger");
  }
  if (version < 69) {
    if (b != 0)
      t.timeReference = b;
    else if (a != 0)
      t.timeReference = a;
  }
  // Files before version 26 place the circle on the delay line: the node record keeps it.
  if (!readNodeOver(f, version, ox, oy, width, height)) return cut("node record");
  RateDef rd = rate;
  if (!rd.read(f, version)) return cut("rate");
  radius = r;
  rate = rd;
  trigger.takeFrom(t);
  trigger.owner = this;
  if (version < 71 && source.text != nullptr && source.text[0] != '\0') {
    trigger.setCondition(source.text);
    source.freeText();
  }
  if (version < 72) {
    trigger.reset();
    if (d != 0)
      trigger.kind = TRG_AT_TIME;
    else if (c != 0)
      trigger.kind = TRG_BETWEEN;
    if (e != 0) trigger.eventMode = TRG_ON_EVENT;
    if (fl != 0) trigger.conditionMode = TRG_ON_CONDITION;
  }
  if (arrow() != nullptr) arrow()->setFromPort(2);
  width = 0;
  height = 0;
  pickPart = -1;
  return 1;
}

void DelayRep::moveBy(int dx, int dy) { AnchoredElement::moveBy(dx, dy); }

void DelayRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  const int dx = mx - x, dy = my - y;
  if (locked) return;
  if (pickPart == 0 || pickPart == 5) moveBy(dx, dy);
  fitSize();
  if (arrow() != nullptr) arrow()->moveTo(px, py);
  if (entryPoint != nullptr) entryPoint->moveTo(px, py);
  if (pickPart != 11)
    if (LogkRep* owner = dynamic_cast<LogkRep*>(logic))
      owner->transitions.followElement(this, dx, dy);
}

int DelayRep::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached() || owned) return 0;
  return selectWhenInside(this, x1, y1, x2, y2, x - radius, y - radius, x + radius,
                          y + radius);
}

Base* DelayRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached() || owned) return nullptr;
  if (mode == 1112)
    if (Base* hit = pickArrows(px, py, mode)) return hit;
  if (Base* hit = NodeObj::pick(px, py, mode)) return hit;
  const float s = scale > 0 ? scale : 1.0f;
  const float fx = (float)px / s, fy = (float)py / s, half = (float)(radius + 3);
  if (nameLabelHit(this, px, py, anchorX, anchorY) ||
      (fx >= (float)x - half && fx <= (float)x + half && fy >= (float)y - half &&
       fy <= (float)y + half)) {
    pickPart = 5;
    return this;
  }
  return nullptr;
}

Base* DelayRep::duplicate() { return new DelayRep(this); }

void DelayRep::getPos(int spot, int out[2]) {
  switch (spot) {
    case 0: case 1: out[0] = x; out[1] = y - radius; break;
    case 2: out[0] = x; out[1] = y + radius; break;
    case 3: out[0] = x - radius; out[1] = y; break;
    case 4: out[0] = x + radius; out[1] = y; break;
    default: break;
  }
}

int DelayRep::hitSide(int px, int py) {
  for (int spot = 1; spot <= 4; spot++) {
    int p[2] = {0, 0};
    getPos(spot, p);
    if (abs(px - p[0]) <= 5 && abs(py - p[1]) <= 5) return spot;
  }
  return -1;
}

const char* DelayRep::check() {
  if (const char* error = checkPointAndArrows()) return error;
  return checkFrequency(this, rate);
}

const char* DelayRep::getCode() {
  if (trigger.conditionMode != TRG_ON_CONDITION) return nullptr;
  const char* code = trigger.condition.text != nullptr && trigger.condition.text[0] != '\0'
                         ? trigger.condition.text
                         : trigger.defaultCondition();
  return strStripComments(code, 0);
}

int DelayRep::searchCode(const char* pattern, const char* replacement, int replace,
                         int nameOnly, GfxObjList* hits) {
  int n = AnchoredElement::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (!nameOnly) n += trigger.searchCode(pattern, replacement, replace, hits);
  return n;
}

int DelayRep::onRuntimeMsgTyped(MonRecord* msg) {
  int value = BaseObj::onRuntimeMsgTyped(msg);
  if (value == 2) highlightArrow(0);
  return value;
}

void DelayRep::fitSize() {
  // The circle has no box of its own: the label beside it is all that is placed (an engine
  // places nothing).
  if (kernelIsEngine()) return;
  width = 0;
  height = 0;
  anchorX = x + radius + 2;
  anchorY = y - 16;
}
