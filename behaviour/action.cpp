// Actions and their own delays.
#include "behaviour/action.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "behaviour/delay.h"
#include "behaviour/behaviour_services.h"
#include "behaviour/logic.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

// Runs the action box of a logic diagram together with the delay it may own. The logic's list
// holds that delay, while the action keeps a pointer, the id written to file and the delay's owned
// mark; getDelay, relink and releaseDelay keep these in step. Reading restores just the id, so
// relink can find the delay only once the action has its logic and the logic its delays. Many
// overrides run the ArrowNodeObj part and then pass the same step to the delay. The functions at
// the end apply the ownership rule to whole delay lists.
const char* const ACTION_DEFAULT_SOURCE =
    "// Put here the Action code.\n// Use edata()/ename() for Event data/name\n"
    "// return RESTART to return to the EPoint.\n// return ABORT to break the flow.\n\n";

ActnRep::ActnRep(int cx, int cy, const char* actionName)
    : ArrowNodeObj(TT_Action, cx, cy, actionName) {
  colour = kColour;
  if (arrow != nullptr) {
    arrow->setFromPort(4);
    arrow->dangling = 1;
    arrow->immediate = 0;
  }
}

ActnRep::ActnRep(ActnRep* source)
    : ArrowNodeObj(TT_Action, 0, 0, source ? source->name : nullptr) {
  if (source == nullptr) return;
  source->ArrowNodeObj::copyTo(static_cast<ArrowNodeObj*>(this));
  if (source->delay != nullptr) {
    // The copied delay is in no logic's list yet; adoptOwnDelay puts it there. delayId stays 0
    // until newId or relink takes it from the copy.
    delay = new DelayRep(source->delay);
    delay->owned = 1;
  }
  id = -1;
}

ActnRep::~ActnRep() {
  if (logic != nullptr) logic->unlink(this);
  // The base destructor knows nothing of the delay. Left behind, it would stay marked as owned by
  // an action that is gone.
  if (delay != nullptr) releaseDelay();
}

int ActnRep::newId() {
  int result = ArrowNodeObj::newId();
  if (delay != nullptr) {
    delay->newId();
    // delayId has to follow the new id, because relink uses it as the search key when the pointer
    // is not set.
    delayId = delay->id;
  }
  return result;
}

void ActnRep::clear() {
  if (!isAlias && delay != nullptr) releaseDelay();
  ArrowNodeObj::clear();
}

int ActnRep::write(FILE* f) {
  if (f == nullptr) return 0;
  if (!ArrowNodeObj::write(f)) return 0;
  // 0 can stand for no delay because relink never searches for id 0.
  fprintf(f, "%d\n", delay != nullptr ? delay->id : 0);
  return ferror(f) ? 0 : 1;
}

int ActnRep::read(FILE* f, int version) {
  if (!ArrowNodeObj::read(f, version)) return 0;
  int id0 = 0;
  if (fscanf(f, "%d", &id0) != 1) {
    kernelReport("cannot read action <%s>: delay line missing or cut short\n", name);
    return 0;
  }
  delayId = id0;
  return 1;
}

int ActnRep::rename(const char* newName, int check) {
  int result = ArrowNodeObj::rename(newName, check);
  // Built from the name the node ended up with, not from newName, so the two match whatever the
  // base made of the request: an action named Fire has the delay Fire_dly.
  if (delay != nullptr && name != nullptr) delay->rename((std::string(name) + "_dly").c_str(), 0);
  return result;
}

void ActnRep::getPos(int spot, int out[2]) {
  const int w2 = width / 2, h2 = height / 2;
  switch (spot) {
    case 0: out[0] = x + w2; out[1] = y + h2; break;
    case 1: out[0] = x; out[1] = y + h2; break;
    case 2: out[0] = x + w2; out[1] = y; break;
    case 3: out[0] = x + width; out[1] = y + h2; break;
    case 4: out[0] = x + w2; out[1] = y + height; break;
    default: break;
  }
}

// The centre is tested first and wins on a small box. With width 16 the left spot lies 8 pixels
// from the centre, so a click right on it answers 0 and not 1.
int ActnRep::hitSide(int px, int py) {
  for (int spot = 0; spot <= 4; spot++) {
    int p[2] = {0, 0};
    getPos(spot, p);
    if (abs(px - p[0]) <= 10 && abs(py - p[1]) <= 10) return spot;
  }
  return -1;
}

Base* ActnRep::pick(int px, int py, int mode) {
  if (isDetached()) return nullptr;
  const float s = scale > 0 ? scale : 1.0f;
  // The spots are compared in unscaled pixels, while the box test below scales the box instead. A
  // scale of 0 or less counts as 1.
  const int ux = (int)((float)px / s), uy = (int)((float)py / s);
  Base* hit = ArrowNodeObj::pick(px, py, mode);
  if (hit == nullptr) {
    int spot = hitSide(ux, uy);
    pickPart = (int16_t)spot;
    if (isResizeHandle(spot)) {
      hit = this;
    } else if ((float)px > (float)x * s && (float)px < (float)(x + width) * s &&
               (float)py > (float)y * s && (float)py < (float)(y + height) * s) {
      pickPart = 0;
      hit = this;
    }
  }
  // Tested last so that it overrides the hits above: the delay sits on the bottom middle, the same
  // point as resize handle 4. Within 6 pixels the delay is picked, and from 7 to 10 the handle
  // still answers.
  if (delay != nullptr && abs(ux - (x + width / 2)) <= 6 && abs(uy - (y + height)) <= 6) {
    pickPart = 0;
    delay->pickPart = 0;
    return delay;
  }
  return hit;
}

void ActnRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  moveDx = mx - (x + width / 2);
  moveDy = my - (y + height / 2);
  // The arrow gets the pointer before the lock is tested, so a locked box still passes the drag on
  // to it.
  if (arrow != nullptr) arrow->moveTo(px, py);
  if (locked) return;
  // Both edges are taken before the box changes, so dragging the left or top handle leaves the
  // opposite edge where it was.
  int right = x + width, bottom = y + height;
  switch (pickPart) {
    case 1: x = mx; width = right - mx; break;
    case 2: y = my; height = bottom - my; break;
    case 3: width = mx - x; break;
    case 4: {
      const int dy = my - bottom;
      height = my - y;
      // A loose arrow end moves with the bottom edge; an end bound to an element stays there.
      if (arrow != nullptr && arrow->link.to == nullptr) arrow->link.toPoint.y += dy;
      break;
    }
    default:
      x += moveDx;
      y += moveDy;
      if (entryPoint != nullptr) entryPoint->moveBy(moveDx, moveDy);
      if (exitPoint != nullptr) exitPoint->moveBy(moveDx, moveDy);
      if (arrow != nullptr) arrow->moveBy(moveDx, moveDy);
      // The own delay stays below the box.
      if (delay != nullptr) delay->moveBy(moveDx, moveDy);
      return;
  }
  if (width < 5) {
    // Keeps the right edge fixed at the smallest width. With x 100 and width 50, dragging the left
    // handle to 148 gives width 2, which becomes x 145 and width 5.
    if (pickPart == 1) x = right - 5;
    width = 5;
  }
  if (height < 5) {
    if (pickPart == 2) y = bottom - 5;
    height = 5;
  }
}

Base* ActnRep::duplicate() { return new ActnRep(this); }

int ActnRep::select(int n) {
  int result = ArrowNodeObj::select(n);
  if (n == 0 && delay != nullptr) delay->select(0);
  return result;
}

int ActnRep::relink() {
  ArrowNodeObj::relink();
  if (delay == nullptr && delayId != 0) {
    LogkRep* l = dynamic_cast<LogkRep*>(logic);
    Base* found = l != nullptr ? l->delays.elements.findByTypeId(TT_Delay, delayId) : nullptr;
    delay = dynamic_cast<DelayRep*>(found);
  }
  if (delay != nullptr) {
    delay->owned = 1;
    if (delay->id > 0) delayId = delay->id;
  } else {
    // An id that matched no delay is forgotten here, so the next write gives 0.
    delayId = 0;
  }
  return 0;
}

void ActnRep::unlink(Base* obj) {
  ArrowNodeObj::unlink(obj);
  if (obj != nullptr && obj == delay) {
    delay = nullptr;
    delayId = 0;
  }
}

int ActnRep::isOrphan() { return delay == nullptr ? 1 : 0; }

void ActnRep::setBaseClass(const char* group) {
  ArrowNodeObj::setBaseClass(group);
  if (delay != nullptr) delay->setBaseClass(group);
}

int ActnRep::decHighlight() {
  if (delay != nullptr) delay->decHighlight();
  return ArrowNodeObj::decHighlight();
}

int ActnRep::onRuntimeMsg(MonRecord* msg) {
  int value = ArrowNodeObj::onRuntimeMsg(msg);
  if (value != 0 && delay != nullptr && delay->highlight > 0) delay->highlight--;
  return value;
}

int ActnRep::onRuntimeMsgTyped(MonRecord* msg) {
  int value = BaseObj::onRuntimeMsgTyped(msg);
  if (value == 9) {
    // The light passes from the box to its delay: the box loses 2 steps but stops at 0 (5 becomes
    // 3, 1 becomes 0), and the delay starts at full length.
    highlight = (int16_t)(highlight > 2 ? highlight - 2 : 0);
    if (delay != nullptr) delay->highlight = (int16_t)databaseServices()->highlightLength();
  }
  return value;
}

void ActnRep::setLogic(BaseObj* owner) {
  ArrowNodeObj::setLogic(owner);
  if (delay != nullptr) delay->setLogic(owner);
}

const char* ActnRep::defaultSource() { return ACTION_DEFAULT_SOURCE; }

DelayRep* ActnRep::getDelay() {
  if (delay != nullptr) return delay;
  LogkRep* l = dynamic_cast<LogkRep*>(logic);
  if (l == nullptr || name == nullptr) return nullptr;
  const std::string delayName = std::string(name) + "_dly";
  DelayRep* d = dynamic_cast<DelayRep*>(
      l->createElement(TT_Delay, x + width / 2, y + height, delayName.c_str()));
  if (d == nullptr) return nullptr;
  d->owned = 1;
  delay = d;
  delayId = d->id;
  return d;
}

void ActnRep::releaseDelay() {
  DelayRep* d = delay;
  if (d == nullptr) return;
  // Pointer and mark are cleared before the removal. A call that comes back to this action then
  // finds no delay, and DelayList::remove would hand a delay still marked as owned back to the
  // actions.
  delay = nullptr;
  delayId = 0;
  d->owned = 0;
  LogkRep* l = dynamic_cast<LogkRep*>(d->logic);
  if (l != nullptr && l->delays.elements.hasElem(d))
    l->removeElement(d);
  else
    delete d;
}

// ---------------------------------------------------------------------------------------------

void ActnList::releaseDelay(BaseObj* d) {
  if (d == nullptr) return;
  for (int i = 0; i < count(); i++) {
    ActnRep* a = dynamic_cast<ActnRep*>(at(i));
    if (a != nullptr && a->delay == d) a->releaseDelay();
  }
}

void DelayList::remove(BaseObj* element) {
  DelayRep* d = dynamic_cast<DelayRep*>(element);
  if (d == nullptr || !elements.hasElem(d)) return;
  // An owned delay goes through its action, so that the action's pointer and id are cleared along
  // with it.
  if (d->owned) {
    if (owner != nullptr) owner->actions.releaseDelay(d);
    return;
  }
  d->clear();
  removeElement(d);
  delete d;
}

Base* LogicBehaviourServices::delayOwner(Base* delay) {
  DelayRep* d = dynamic_cast<DelayRep*>(delay);
  LogkRep* l = d != nullptr ? dynamic_cast<LogkRep*>(d->logic) : nullptr;
  if (l == nullptr || !d->owned) return nullptr;
  for (int i = 0; i < l->actions.count(); i++) {
    ActnRep* a = dynamic_cast<ActnRep*>(l->actions.at(i));
    if (a != nullptr && a->delay == d) return a;
  }
  return nullptr;
}

int writeDelaysOwned(DelayList* list, FILE* f, int owned) {
  if (list == nullptr || f == nullptr) return 0;
  std::vector<DelayRep*> chosen;
  for (int i = 0; i < list->count(); i++) {
    DelayRep* d = dynamic_cast<DelayRep*>(list->at(i));
    // Both sides are reduced to true or false, so any value other than 0 counts as owned. The
    // delays are gathered first because their count is written ahead of the records.
    if (d != nullptr && (d->owned != 0) == (owned != 0)) chosen.push_back(d);
  }
  fprintf(f, "%d\n", (int)chosen.size());
  for (DelayRep* d : chosen)
    if (!d->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

void deleteFreeDelays(DelayList* list) {
  if (list == nullptr) return;
  // Gathered first because remove shortens the list, and deleting inside the index loop would skip
  // neighbours.
  std::vector<DelayRep*> free;
  for (int i = 0; i < list->count(); i++) {
    DelayRep* d = dynamic_cast<DelayRep*>(list->at(i));
    if (d != nullptr && !d->owned) free.push_back(d);
  }
  for (DelayRep* d : free) list->remove(d);
}

void adoptOwnDelay(LogkRep* logic, BaseObj* action) {
  ActnRep* a = dynamic_cast<ActnRep*>(action);
  if (logic == nullptr || a == nullptr || a->delay == nullptr) return;
  // releaseDelay reaches the delay list through the delay's own logic, so this must be set for a
  // later removal to find it.
  a->delay->setLogic(logic);
  a->delay->setBaseClass(a->baseClass);
  logic->delays.append(a->delay);
  logic->delays.elements.sortByName();
}
