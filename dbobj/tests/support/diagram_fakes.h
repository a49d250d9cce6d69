// Stand-ins for the diagram tests: concrete nodes (plain, with an arrow, with an anchor), a
// logic that holds elements and answers the drop and relink questions of arrows, database and
// behaviour services with the answers the diagram objects ask for, fixture paths, and an
// offscreen OpenGL surface for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "dbobj/anchor_node.h"
#include "dbobj/arrow_node.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "dbobj/tests/support/coded_fakes.h"

// A box element (type 5, a task, unless told otherwise) whose active spots are the side
// middles.
class DiagNode : public NodeObj {
 public:
  DiagNode(int type, int x, int y, const char* name) : NodeObj(type, x, y, name) {}
  int acceptsSpot(int spot) override { return spot == 2 || spot == 4 || spot == 6 || spot == 8; }
  void moveTo(int mx, int my) override { moveBy(mx - x, my - y); }
  Base* duplicate() override;
  void runtimeRefresh(int a, float b) override { (void)a; (void)b; }
  void generate(FILE* f, int section) override { (void)f; (void)section; }
};

// An element with its own outgoing arrow (a task by default).
class DiagArrowNode : public ArrowNodeObj {
 public:
  DiagArrowNode(int type, int x, int y, const char* name) : ArrowNodeObj(type, x, y, name) {}
  int acceptsSpot(int spot) override { return spot == 2 || spot == 6; }
  void moveTo(int mx, int my) override { moveBy(mx - x, my - y); }
  Base* duplicate() override;
  void runtimeRefresh(int a, float b) override { (void)a; (void)b; }
  void generate(FILE* f, int section) override { (void)f; (void)section; }
};

// A join or split element (a choice by default) that links to one object.
class DiagAnchor : public AnchorNodeObj {
 public:
  DiagAnchor(int type, int x, int y, const char* name) : AnchorNodeObj(type, x, y, name) {}
  void moveTo(int mx, int my) override { moveBy(mx - x, my - y); }
  Base* duplicate() override;
  void runtimeRefresh(int a, float b) override { (void)a; (void)b; }
  void generate(FILE* f, int section) override { (void)f; (void)section; }
  void setArrowDangling(int flag) override { dangling = flag; }
  int linksTo(Base* obj) override { return obj != nullptr && obj == linked; }
  Base* linked = nullptr;
  int dangling = 0;
};

// A logic: its elements (not owned) answer the typed picks of an arrow's drop and the id
// search of a relink.
class DiagLogic : public CodedBox {
 public:
  DiagLogic() : CodedBox(1, "Logic") {}
  Base* pickType(int px, int py, int mode, int t) override {
    return elements.pickType<BaseObj>(px, py, mode, t);
  }
  Base* pickTypeExcept(int px, int py, int mode, int t, Base* except) override {
    return elements.pickTypeExcept<BaseObj>(px, py, mode, t, except);
  }
  Base* findByTypeId(int t, int wanted) override {
    return elements.findByTypeId<BaseObj>(t, wanted);
  }
  GfxObjList elements;
};

// Behaviour services with delay owners.
class DiagBehaviour : public FakeBehaviour {
 public:
  Base* delayOwner(Base* delay) override {
    auto it = owners.find(delay);
    return it != owners.end() ? it->second : nullptr;
  }
  std::map<Base*, Base*> owners;
};

// Database services that find objects by type code and id.
class DiagDatabase : public FakeDbServices {
 public:
  Base* findObject(int type, int id) override {
    for (int i = 0; i < objects.count(); i++) {
      Base* b = objects.get(i);
      if (b != nullptr && b->type == type && b->id == id) return b;
    }
    return nullptr;
  }
  GfxObjList objects;
};

// Path of a fixture of dbobj/tests/data.
std::string diagramData(const char* name);
// Reads a whole object file written by dbSaveItem-style code: header, then obj->read.
int readObjectFile(const char* path, BaseItem* obj);

// --- offscreen drawing ----------------------------------------------------------------------
constexpr int kDiagramSurface = 200;
// Makes a 200 x 200 offscreen OpenGL context current (made on first use); false when there is
// no X display or GL does not work (the reason in *why: "no display" for the first).
bool useDiagramGl(std::string* why);
#define REQUIRE_DIAGRAM_GL()                                                              \
  do {                                                                                    \
    std::string why_;                                                                     \
    if (!useDiagramGl(&why_)) {                                                           \
      if (why_ == "no display") FAIL() << "no X display (run the tests under xvfb-run)";   \
      FAIL() << why_;                                                                     \
    }                                                                                     \
  } while (0)
struct DiagPixel {
  int r, g, b;
};
// A pixel of the offscreen surface in diagram coordinates (x right, y down from the top).
DiagPixel diagramPixel(int x, int y);
