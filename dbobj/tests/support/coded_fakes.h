// Stand-ins for the coded-object tests: a concrete coded object drawn as a box with its nine
// connection spots, and behaviour, model, database and code-generator services made of plain
// containers (each installed while it lives), plus a live-run switch for the control block.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "dbobj/small_types.h"
#include "link/link_blocks.h"
#include "test_objects.h"

// A coded object drawn as a box of 80 x 40 by default (strict picks and rectangles).
class CodedBox : public BoxFake<BaseObj> {
 public:
  CodedBox(int type, const char* name, int x = 0, int y = 0, int w = 80, int h = 40)
      : BoxFake<BaseObj>(type, name, x, y, w, h) {}

  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int px, int py, int mode) override;
  Base* duplicate() override;
  // The nine spots of a box: 0 centre, 1..8 clockwise from the top-left corner.
  void getPos(int spot, int out[2]) override;
  void attachPoint(Base* point) override { attached.push_back(point); }
  void runtimeRefresh(int a, float b) override { refreshed = a + (int)b; }
  // The first spot within 10 pixels on both axes, -1 when none.
  int hitSide(int px, int py) override;
  void generate(FILE* f, int section) override { fprintf(f, "gen %s %d\n", name, section); }
  Base* getPoint(int kind) override { return kind == 2 ? entry : kind == 3 ? exit : nullptr; }
  Base* setPoint(Base* point) override { return point; }
  int isPointFree(int kind) override { return getPoint(kind) == nullptr; }
  void deletePoint(int kind) override { (void)kind; }
  Base* findByTypeName(int type, const char* n) override;

  Base* entry = nullptr;
  Base* exit = nullptr;
  int refreshed = 0;
  std::vector<Base*> attached;
  std::vector<BaseObj*> members;   // answered by findByTypeName(ALL, name) (a model)
};

class FakeBehaviour : public BehaviourServices {
 public:
  FakeBehaviour() { setBehaviourServices(this); }
  ~FakeBehaviour() override { setBehaviourServices(nullptr); }

  const char* openGroup(BaseObj* logic) override;
  GfxObjList* openGroupMembers(BaseObj* logic, int type) override;
  GfxObjList* logicListOf(BaseObj* logic, int type, int selector) override;
  GfxObjList* groupContent(BaseObj* logic, int selector) override;
  GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) override;
  BaseObj* findElement(BaseObj* logic, int type, const char* name,
                       const char* groupPath) override;
  Base* arrowTarget(Base* element) override;
  int linksTo(Base* element, Base* obj) override;
  Base* transitionSource(Base* transition) override;
  Base* transitionTarget(Base* transition) override;
  int addSyncInput(BaseObj* synchro, Base* input) override;
  int removeSyncInput(BaseObj* synchro, Base* input) override;

  std::string open;                       // open group name ("" none)
  std::map<int, GfxObjList*> lists;       // logic lists by type code
  GfxObjList groupMembers;
  GfxObjList view;                        // group content
  GfxObjList knowledgeMembers;
  std::map<Base*, Base*> arrows;          // element -> arrow target
  std::map<Base*, Base*> anchorLinks;     // anchor element -> linked object
  std::map<Base*, std::pair<Base*, Base*>> transitions;   // source, target
  std::map<BaseObj*, std::vector<Base*>> syncInputs;
  std::vector<std::string> findCalls;     // "type name group" of findElement
  GfxObjList scratch;
};

class FakeModels : public ModelServices {
 public:
  FakeModels() { setModelServices(this); }
  ~FakeModels() override { setModelServices(nullptr); }
  int modelCount() override { return (int)models.size(); }
  BaseObj* model(int index) override { return models[index]; }
  GfxObjList* graphListOf(BaseObj* graph, int type, int selector) override;

  std::vector<BaseObj*> models;
  GfxObjList curves;   // type 42
};

class FakeDbServices : public DatabaseServices {
 public:
  FakeDbServices() { setDatabaseServices(this); }
  ~FakeDbServices() override { setDatabaseServices(nullptr); }
  int highlightLength() override { return highlight; }
  DiagramGrid* diagramGrid() override { return hasGrid ? &grid : nullptr; }

  int highlight = 0;
  bool hasGrid = false;
  DiagramGrid grid;
};

class RecordingCodeGen : public CodeGenServices {
 public:
  RecordingCodeGen() { setCodeGenServices(this); }
  ~RecordingCodeGen() override { setCodeGenServices(nullptr); }
  void describe(Base* object, std::ostream& report) override;
  void generate(Base* object, FILE* f, int section) override;
  int described = 0;
  int generated = 0;
};

// Points the process's control block at a local one whose state word says running (4),
// paused (6) or any other state; the previous block comes back at destruction.
class LiveRun {
 public:
  explicit LiveRun(int state = 4);
  ~LiveRun();
  void setState(int state) { block_.sim_mode = state; }

 private:
  RtcSharedMem block_{};
  RtcSharedMem* previous_;
};

// Sends the process log to a temporary file while alive.
class LogToString {
 public:
  LogToString();
  ~LogToString();
  std::string text();

 private:
  FILE* previous_;
  FILE* file_;
};
