// Tasks: record, drag and resize, checks.
#include "behaviour/task.h"

#include <ostream>
#include <string>

#include "behaviour/logic.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "dbobj/small_types.h"

// Builds, stores, drags and validates a logic diagram's task box. A drag takes two calls: pick
// records the grabbed spot in pickPart, then moveTo reads it to choose between resizing from a
// corner and moving the whole box. Both divide screen positions by the scale first. The record is
// the rate, the node part and the setting, which write and read must keep in the same order.
const char* const TASK_DEFAULT_SOURCE =
    "// Put here the runtime code of the Task.\n// Use edata()/ename() for Event data/name\n"
    "// chrono.time(\"activate\") is available \n\nreturn AGAIN;  // or DONE, ABORT or QUIT\n";
const char* const TASK_DEFAULT_VARIABLES =
    "// Declare here your task data\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n";

TaskRep::TaskRep(int cx, int cy, const char* taskName)
    : ArrowNodeObj(TT_Task, cx, cy, taskName), rate(2.0f) {
  rate.cyclic = 1;
  colour = kColour;
  if (arrow != nullptr) {
    arrow->setFromPort(6);
    arrow->dangling = 1;
    arrow->immediate = 0;
  }
}

TaskRep::TaskRep(TaskRep* source) : ArrowNodeObj(TT_Task, 0, 0, source ? source->name : nullptr) {
  // A null source leaves a plain task at 0, 0 with the member defaults.
  if (source == nullptr) return;
  source->ArrowNodeObj::copyTo(static_cast<ArrowNodeObj*>(this));
  source->rate.copyTo(rate);
  setting = source->setting;
  id = -1;
}

TaskRep::~TaskRep() {
  if (logic != nullptr) logic->unlink(this);
}

int TaskRep::write(FILE* f) {
  if (f == nullptr) return 0;
  rate.write(f);
  if (!ArrowNodeObj::write(f)) return 0;
  fprintf(f, "%d\n", setting);
  return ferror(f) ? 0 : 1;
}

int TaskRep::read(FILE* f, int version) {
  // Rate and setting are parsed into locals and stored only once the whole record has been read,
  // so a failure keeps the old values.
  RateDef r = rate;
  if (!r.read(f, version)) return 0;
  if (!ArrowNodeObj::read(f, version)) return 0;
  int s = setting;
  // Records before version 207 have no setting line; the current setting then stays.
  if (version >= 207 && fscanf(f, "%d", &s) != 1) {
    kernelReport("cannot read task <%s>: setting line missing\n", name);
    return 0;
  }
  rate = r;
  setting = s;
  return 1;
}

Base* TaskRep::duplicate() { return new TaskRep(this); }

Base* TaskRep::pick(int px, int py, int mode) {
  if (isDetached()) return nullptr;
  if (Base* hit = ArrowNodeObj::pick(px, py, mode)) return hit;
  int spot = hitSide((int)((float)px / scale), (int)((float)py / scale));
  pickPart = (int16_t)spot;
  return isResizeHandle(spot) ? this : nullptr;
}

void TaskRep::moveTo(int px, int py) {
  int mx = (int)((float)px / scale), my = (int)((float)py / scale);
  if (pickPart != 11)
    if (DiagramGrid* grid = databaseServices()->diagramGrid()) grid->snap(mx, my);
  // Offset from the box centre: with x 100, width 40 and mx 150, moveDx is 150 - 120 = 30. It is
  // stored even when the task is locked.
  moveDx = mx - (x + width / 2);
  moveDy = my - (y + height / 2);
  if (locked) return;
  // Taken before the switch changes the box, so the edges opposite the dragged corner stay fixed.
  int right = x + width, bottom = y + height;
  switch (pickPart) {
    case 1:
      // Must precede the assignments to x and y, as the shift is measured from the old corner.
      if (entryPoint != nullptr) entryPoint->moveBy(mx - x, my - y);
      x = mx;
      y = my;
      width = right - mx;
      height = bottom - my;
      break;
    case 3:
      width = mx - x;
      height = bottom - my;
      y = my;
      break;
    case 5:
      if (exitPoint != nullptr) exitPoint->moveBy(mx - right, my - bottom);
      width = mx - x;
      height = my - y;
      break;
    case 7:
      width = right - mx;
      x = mx;
      height = my - y;
      break;
    default: {
      if (entryPoint != nullptr) entryPoint->moveBy(moveDx, moveDy);
      if (exitPoint != nullptr) exitPoint->moveBy(moveDx, moveDy);
      if (arrow != nullptr) arrow->moveBy(moveDx, moveDy);
      x += moveDx;
      y += moveDy;
      if (LogkRep* owner = dynamic_cast<LogkRep*>(logic))
        owner->transitions.followElement(this, moveDx, moveDy);
      return;
    }
  }
  // A resize keeps the box at 5 x 5 at least (the corner then gives way).
  if (width < 5) {
    // With right at 140 and the left edge dragged to 138, width 2 becomes 5 and x becomes 135.
    if (pickPart == 1 || pickPart == 7) x = right - 5;
    width = 5;
  }
  if (height < 5) {
    if (pickPart == 1 || pickPart == 3) y = bottom - 5;
    height = 5;
  }
  // Runs after the minimum size is applied, so an unconnected arrow hangs 40 straight down from
  // the final bottom middle.
  if ((pickPart == 5 || pickPart == 7) && arrow != nullptr && arrow->link.to == nullptr) {
    arrow->link.fromPoint.x = x + width / 2;
    arrow->link.fromPoint.y = y + height;
    arrow->link.toPoint.x = x + width / 2;
    arrow->link.toPoint.y = y + height + 40;
  }
}

const char* TaskRep::check() {
  if (const char* error = ArrowNodeObj::check()) return error;
  return checkFrequency(this, rate);
}

const char* TaskRep::defaultSource() { return TASK_DEFAULT_SOURCE; }
const char* TaskRep::defaultVariables() { return TASK_DEFAULT_VARIABLES; }

// An arrow connected to an element doesn't count here; only an exit point or a dangling arrow
// does.
int TaskRep::hasEnd() { return exitPoint != nullptr || (arrow != nullptr && arrow->dangling); }
