// Watchers: record, lamp control by runtime messages, picking.
#include "behaviour/watcher.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "behaviour/anchored_element.h"
#include "behaviour/element_list.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

// Keeps a watcher's record and its lamp, whose state changes only in memory. The record is written
// as rate, base record and lamp line, and read back in that same order. While an engine runs, the
// two message handlers let the base class judge a message first, then switch lamp colour and
// display text together; ending the highlight or reading a record resets both.
const char* const WATCHER_DEFAULT_SOURCE =
    "// Return ON or OFF to control the Lamp.\n// Set any Display string using set()\n\n"
    "return OFF;\n";

WatchRep::WatchRep(int cx, int cy, const char* watchName)
    : PointlessObj(TT_Watcher, watchName), rate(30.0f), x(cx), y(cy) {
  rate.cyclic = 1;
  rate.mode = 1;
}

WatchRep::WatchRep(WatchRep* source) : PointlessObj(TT_Watcher, source ? source->name : nullptr) {
  if (source == nullptr) return;
  copyFrom(source);
  source->rate.copyTo(rate);
  size = source->size;
  offSwitch = source->offSwitch;
  setting = source->setting;
  onColour = source->onColour;
  offColour = source->offColour;
  x = source->x;
  y = source->y;
  lampColour = source->lampColour;
  id = -1;
}

WatchRep::~WatchRep() {
  if (logic != nullptr) logic->unlink(this);
}

void WatchRep::clear() {
  if (logic != nullptr) logic->unlink(this);
  BaseObj::clear();
}

int WatchRep::write(FILE* f) {
  if (f == nullptr) return 0;
  rate.write(f);
  if (!BaseObj::write(f)) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", size, setting, x, y, onColour, offColour,
          offSwitch);
  return ferror(f) ? 0 : 1;
}

int WatchRep::read(FILE* f, int version) {
  // Everything is parsed into locals and assigned only after the last line has been read, so a
  // record cut short leaves the watcher as it was, though the file position has moved on.
  RateDef r = rate;
  if (!r.read(f, version)) return 0;
  ObjFields obj;
  if (!readObjFields(f, version, obj)) return 0;
  int v[7] = {0};
  if (fscanf(f, "%d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) != 7) {
    kernelReport("cannot read watcher <%s>: lamp line missing or cut short\n",
                 name ? name : "");
    return 0;
  }
  rate = r;
  applyObjFields(obj);
  size = v[0];
  setting = v[1];
  x = v[2];
  y = v[3];
  onColour = v[4];
  offColour = v[5];
  offSwitch = v[6];
  lampColour = kOffColour;
  display[0] = '\0';
  return 1;
}

void WatchRep::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

void WatchRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  if (locked) return;
  // After a pick here pickPart is 0 or -1, so the drag goes through; a positive value leaves the
  // centre in place.
  if (pickPart <= 0) {
    x = mx;
    y = my;
  }
}

int WatchRep::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  return selectWhenInside(this, x1, y1, x2, y2, x - size / 2, y - size / 2, x + size / 2,
                          y + size / 2);
}

Base* WatchRep::pick(int px, int py, int mode) {
  (void)mode;
  pickPart = -1;
  if (isDetached()) return nullptr;
  const float s = scale > 0 ? scale : 1.0f;
  const int n = name != nullptr ? (int)strlen(name) : 0;
  const float fx = (float)px, fy = (float)py;
  // The clickable box also covers the name, counted as 7 units a character, and is scaled to match
  // the pointer. With x 100, size 15, a 4-letter name and scale 2, it runs from (100 - 7) * 2 =
  // 186 to (100 + 7 + 28) * 2 = 270.
  if (fx >= (float)(x - size / 2) * s && fx <= (float)(x + size / 2 + 7 * n) * s &&
      fy >= (float)(y - size / 2) * s && fy <= (float)(y + size / 2) * s) {
    pickPart = 0;
    return this;
  }
  return nullptr;
}

Base* WatchRep::duplicate() { return new WatchRep(this); }

void WatchRep::getPos(int spot, int out[2]) {
  if (spot == 0) {
    out[0] = x;
    out[1] = y;
  } else if (spot == 1) {
    out[0] = x + size / 2;
    out[1] = y + size / 2;
  }
}

int WatchRep::hitSide(int px, int py) {
  return abs(px - x) <= 10 && abs(py - y) <= 10 ? 0 : -1;
}

const char* WatchRep::check() { return checkFrequency(this, rate); }

void WatchRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

int WatchRep::decHighlight() {
  // Falls back to the fixed default colour, not to this watcher's own offColour, which a runtime
  // message uses.
  lampColour = kOffColour;
  display[0] = '\0';
  return BaseObj::decHighlight();
}

int WatchRep::onRuntimeMsg(MonRecord* msg) {
  int value = BaseObj::onRuntimeMsg(msg);
  // A zero from the base class leaves lamp and text as they were.
  if (value == 0) return 0;
  lampColour = offColour;
  display[0] = '\0';
  return value;
}

int WatchRep::onRuntimeMsgTyped(MonRecord* msg) {
  int value = BaseObj::onRuntimeMsgTyped(msg);
  if (value == 0) return 0;
  lampColour = onColour;
  // The precision stops the copy at the end of text2 even if no zero byte ends it; longer text is
  // cut to 127 characters.
  snprintf(display, sizeof display, "%.*s", (int)sizeof msg->text2, msg->text2);
  return value;
}

const char* WatchRep::defaultSource() { return WATCHER_DEFAULT_SOURCE; }
