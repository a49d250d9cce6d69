// TaskRep: a task of a logic diagram (type code 5, tag "Tsk"): a box whose code runs at its
// cycle rate (2 base ticks when made) while the task is active, with an entry and an exit
// point and one exit arrow leaving the middle of its bottom edge (port 6). Colour 13882218.
// TaskList is the logic's list of its tasks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/element_list.h"
#include "core/rates.h"
#include "dbobj/arrow_node.h"

class TaskRep : public ArrowNodeObj {
 public:
  static constexpr int kColour = 13882218;

  TaskRep(int x, int y, const char* name);
  explicit TaskRep(TaskRep* source);   // copy: node part, arrow, rate and setting; id -1
  ~TaskRep() override;

  // Rate line, the ArrowNodeObj record, "%d\n" setting.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the task then unchanged but for its points).
  int read(FILE* f, int version) override;
  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  const char* check() override;
  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }
  int acceptsSpot(int spot) override { return isResizeHandle(spot); }
  const char* defaultSource() override;
  const char* defaultVariables() override;

  int isResizeHandle(int state) { return state == 1 || state == 3 || state == 5 || state == 7; }
  int hasEnd();

  // Fields.
  RateDef rate;
  int32_t setting = 1;
  int32_t moveDx = 0, moveDy = 0;   // last move delta (transitions follow it)
};

class TaskList : public ElementList {
 public:
  TaskList() : ElementList(TT_Task, "TaskList") {}
};

// Default texts of a task's code parts.
extern const char* const TASK_DEFAULT_SOURCE;
extern const char* const TASK_DEFAULT_VARIABLES;
