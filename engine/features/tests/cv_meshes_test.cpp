// Runtime meshes on a 10 x 10 material mesh with a hand-written move cost function, meshes
// made at run time with their "_MeshData" reports, and the runtime wind zones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "database/scenario.h"
#include "engine/features/cv_meshes.h"
#include "engine/features/cv_winds.h"
#include "engine/install.h"
#include "engine/kernel/generated_entry.h"
#include "engine/tests/support/logic_fixture.h"
#include "engine/tests/support/map_drawing.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "link/tests/support/link_keys.h"
#include "maps/terrain_rep.h"
#include "engine/tests/support/fixture_world.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "platform/environment.h"

namespace {

// Ten per side move, fourteen per diagonal one.
int stepCost(TagNode* from, TagNode* to, Cv_Entity*) {
  return (from->x != to->x && from->y != to->y) ? 14 : 10;
}
int hugeCost(TagNode*, TagNode*, Cv_Entity*) { return 20000; }

Cv_MshMatl* makeMatl(MeshRep* m) {
  Cv_MshMatl* o = new Cv_MshMatl(m);
  m->setRuntimeOwner(o);
  o->setMoveCostFunc(stepCost);
  return o;
}
Cv_MshProx* makeProx(MeshRep* m) {
  Cv_MshProx* o = new Cv_MshProx(m);
  m->setRuntimeOwner(o);
  return o;
}
Cv_MshUser* makeUser(MeshRep* m) {
  Cv_MshUser* o = new Cv_MshUser(m);
  m->setRuntimeOwner(o);
  return o;
}
Cv_WindArea* makeArea(WindArea* a) { return new Cv_WindArea(a->id, a); }
Cv_WindTube* makeTube(WindTube* t) { return new Cv_WindTube(t->id, t); }

class EngineSide : public ::testing::Test {
 protected:
  void SetUp() override {
    installEngine();
    table.createMshMatl = makeMatl;
    table.createMshProx = makeProx;
    table.createMshUser = makeUser;
    table.createWindArea = makeArea;
    table.createWindTube = makeTube;
    cvSetGenerated(&table);
  }
  void TearDown() override {
    cvSetGenerated(nullptr);
    kernelSetEngine(0);
  }
  std::string logged() { return log.text(); }
  GeneratedEngine table;
  LogCapture log;
};

// A 10 x 10 material mesh of 10 m cells over (0, 0)-(100, 100).
class MeshPaths : public EngineSide {
 protected:
  void SetUp() override {
    EngineSide::SetUp();
    mesh = new MeshRep(WCoord(0, 100, 0), WCoord(100, 0, 0), &mgr);
    mesh->cellSize = 10;
    ASSERT_EQ(mesh->build(0), 1);
    mesh->newId();
    mgr.addMesh(mesh);
    meshes.build(&mgr);
    ASSERT_EQ(meshes.materials.nbElem(), 1);
    planner = meshes.materials[0];
  }
  TagNode* cell(int c, int r) { return static_cast<TagNode*>(mesh->getCell(c, r, 1)); }
  WCoord at(int c, int r) { return WCoord(cell(c, r)->x, cell(c, r)->y, 0); }
  MeshPath* path(WCoord a, WCoord b) {
    Cv_MshMatl* used = nullptr;
    MeshPath* p = meshes.findPath(a, b, used, nullptr);
    EXPECT_EQ(used, planner);
    return p;
  }
  // Every cell's search state is zero and the planner idle.
  void expectIdle() {
    int dirty = 0;
    meshWalk(mesh->firstTag(), [&](TagNode* n) {
      dirty += n->parent != nullptr || n->f || n->g || n->h || n->flags;
    });
    EXPECT_EQ(dirty, 0);
    EXPECT_EQ(planner->open.nbElem(), 0);
    EXPECT_EQ(planner->closed.nbElem(), 0);
  }
  MeshMgr mgr;
  MeshRep* mesh = nullptr;
  Cv_Meshes meshes;
  Cv_MshMatl* planner = nullptr;
};

TEST_F(MeshPaths, PathsKeepOnlyTheTurns) {
  ASSERT_EQ(planner->cols, 10);
  struct Case {
    const char* what;
    int c0, r0, c1, r1;
    int nodes;  // 0: no path
  } cases[] = {
      {"same cell", 4, 4, 4, 4, 0},
      {"straight along a row", 0, 5, 9, 5, 2},
      {"straight diagonal", 0, 0, 5, 5, 2},
      {"one turn", 0, 0, 9, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<MeshPath> p(path(at(c.c0, c.r0), at(c.c1, c.r1)));
    expectIdle();
    if (!c.nodes) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->nbElem(), c.nodes);
    EXPECT_EQ(p->get(0)->cell, cell(c.c0, c.r0));
    EXPECT_EQ(p->get(p->nbElem() - 1)->cell, cell(c.c1, c.r1));
    EXPECT_EQ(p->get(0)->cost, 0);
    EXPECT_EQ(p->get(p->nbElem() - 1)->cost, 0);
    EXPECT_EQ(p->get(0)->mesh, planner);
    EXPECT_EQ(p->get(0)->position.zone, 24);
    EXPECT_EQ(planner->lastPath, p.get());
  }
}

TEST_F(MeshPaths, MeasuringAThreeNodePath) {
  std::unique_ptr<MeshPath> p(path(at(0, 0), at(9, 4)));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->nbElem(), 3);
  EXPECT_GT(p->get(1)->cost, 0);
  meshes.measurePath(p.get());
  TagNode* a = p->get(1)->cell;
  TagNode* b = p->get(2)->cell;
  const float last = (float)std::hypot(b->x - a->x, b->y - a->y);
  EXPECT_FLOAT_EQ(p->get(0)->angle, 3.1415927f);
  EXPECT_NEAR(p->get(1)->angle, 3 * M_PI / 4, 1e-5);
  EXPECT_FLOAT_EQ(p->get(2)->angle, 3.1415927f);
  EXPECT_FLOAT_EQ(p->get(0)->remaining, last);
  EXPECT_FLOAT_EQ(p->get(1)->remaining, 0.0f);
  EXPECT_FLOAT_EQ(p->get(2)->remaining, 0.0f);
  EXPECT_FLOAT_EQ(p->get(1)->leg, last);
  // Straightening: nothing blocks the way from the start to the goal, the turn goes.
  meshes.smoothPath(p.get());
  ASSERT_EQ(p->nbElem(), 2);
  EXPECT_EQ(p->get(0)->cell, cell(0, 0));
  EXPECT_EQ(p->get(1)->cell, cell(9, 4));
}

TEST_F(MeshPaths, StraighteningKeepsATurnAroundABlockedCell) {
  std::unique_ptr<MeshPath> p(path(at(0, 0), at(9, 4)));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->nbElem(), 3);
  // Block every cell between the ends that is not on the path's two legs.
  TagNode* turn = p->get(1)->cell;
  const WCoord a = at(0, 0), b = at(9, 4);
  TagNode* wall = planner->firstCellOnSegment(a, b, 0);  // the first cell walked (status 0)
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall, turn);
  wall->status = MS_BLOCKED;
  meshes.smoothPath(p.get());
  EXPECT_EQ(p->nbElem(), 3);
  EXPECT_EQ(p->get(1)->cell, turn);
}

// The path drawn on a map area showing the mesh's 100 m square (with the map area's margin,
// about 1.8 pixels a metre): a red circle of half a cell round every node, its radius in
// pixels at that scale, and black lines between the nodes.
TEST_F(MeshPaths, DrawnPathHasHalfCellCirclesJoinedByLines) {
  REQUIRE_OFFSCREEN_GL();
  FlatMapDrawing map(100);
  TerrainRep* area = map.scenario->mapArea;
  ASSERT_NE(area, nullptr);
  std::unique_ptr<MeshPath> p(path(at(0, 0), at(9, 4)));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->nbElem(), 3);
  const float radius = area->toScreenX(mesh->cellSize / 2) - area->toScreenX(0);
  const float halfCellMetres = mesh->cellSize / 2;
  ASSERT_GT(radius, halfCellMetres + 3) << "the scale must tell pixels from metres";
  // Without a map area, or without a path, nothing is drawn.
  map.clear(0, 0, 0);
  meshes.drawPath(p.get(), &map.gl);
  mgr.scenario = map.scenario.get();
  meshes.drawPath(nullptr, &map.gl);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);

  map.clear(1, 1, 1);
  meshes.drawPath(p.get(), &map.gl);
  mgr.scenario = nullptr;
  std::vector<Coord3D> s;
  for (int i = 0; i < p->nbElem(); i++) {
    const WCoord& w = p->get(i)->position;
    s.push_back(area->toScreen(w.x, w.y, 0));
  }
  for (size_t i = 0; i < s.size(); i++) {
    SCOPED_TRACE(i);
    // The lowest point of the circle: red at half a cell in pixels, nothing where half a
    // cell's metres taken as pixels would put it.
    EXPECT_GT(map.pixelsOf(s[i].x, s[i].y - radius, 1, 255, 0, 0), 0);
    EXPECT_EQ(map.pixelsOf(s[i].x, s[i].y - halfCellMetres, 1, 255, 0, 0), 0);
    EXPECT_EQ(map.pixelsOf(s[i].x, s[i].y - halfCellMetres, 1, 255, 255, 255), 9);
    if (i > 0) {
      const float mx = (s[i - 1].x + s[i].x) / 2, my = (s[i - 1].y + s[i].y) / 2;
      EXPECT_GT(map.pixelsOf(mx, my, 1, 0, 0, 0), 0) << "a black line from the node before";
    }
  }
}

TEST_F(MeshPaths, RefusedAndBlockedSearches) {
  cell(5, 5)->status = MS_BLOCKED;
  EXPECT_EQ(path(at(0, 0), at(5, 5)), nullptr);
  cell(5, 5)->status = MS_NEAR;
  EXPECT_EQ(path(at(0, 0), at(5, 5)), nullptr);
  // A goal walled in.
  for (int c = 6; c <= 8; c++)
    for (int r = 6; r <= 8; r++)
      if (c != 7 || r != 7) cell(c, r)->status = MS_BLOCKED;
  EXPECT_EQ(path(at(0, 0), at(7, 7)), nullptr);
  expectIdle();
  // Outside every mesh: the nearest cell of the first material mesh.
  std::unique_ptr<MeshPath> p(path(WCoord(-50, -50, 0), at(3, 0)));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->get(0)->cell, cell(0, 9));
  expectIdle();
  EXPECT_TRUE(logged().empty());
  // Without a move cost function, and with costs that pass the 16-bit words: refused, logged.
  planner->setMoveCostFunc(nullptr);
  EXPECT_EQ(path(at(0, 0), at(3, 0)), nullptr);
  EXPECT_NE(logged().find("no move cost function"), std::string::npos);
  planner->setMoveCostFunc(hugeCost);
  EXPECT_EQ(path(at(0, 0), at(3, 0)), nullptr);
  EXPECT_NE(logged().find("passes 32767"), std::string::npos);
  expectIdle();
}

TEST_F(MeshPaths, LookupsAndRunTimeMeshes) {
  static unsigned char slots[8 * sizeof(EvtRecord)];
  EvtRingHeader header{};
  ASSERT_EQ(simEvents.bind(&header, slots, sizeof slots, 8, true), 1);
  mesh->changeName("Ground");
  Cv_MshMatl* m2 = meshes.createMatlMesh(WCoord(200, 100, 0), WCoord(300, 0, 0), 20);
  Cv_MshProx* px = meshes.createProxMesh(WCoord(400, 100, 0), WCoord(500, 0, 0), 20);
  ASSERT_NE(m2, nullptr);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(m2->cols, 5);
  EXPECT_EQ(simEvents.pop(), nullptr);  // material and proximity meshes are not announced
  Cv_MshUser* u = meshes.createUserMesh(WCoord(600, 100, 0), WCoord(700, 0, 0), 25);
  ASSERT_NE(u, nullptr);
  u->rename("Users");
  const EvtRecord* r = simEvents.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "_MeshData");
  EXPECT_STREQ(r->name2, "");
  EXPECT_EQ(r->code, 0);
  EXPECT_EQ(r->value, 0);
  int16_t words[4];
  double corners[4];
  float size;
  std::memcpy(words, r->evt_dt.raw, sizeof words);
  std::memcpy(corners, r->evt_dt.raw + 8, sizeof corners);
  std::memcpy(&size, r->evt_dt.raw + 40, sizeof size);
  EXPECT_EQ(words[0], (int16_t)u->db->id);
  EXPECT_EQ(words[1], 26);
  EXPECT_EQ(words[2], 4);
  EXPECT_EQ(words[3], WC_XYZ);
  EXPECT_DOUBLE_EQ(corners[0], 600);
  EXPECT_DOUBLE_EQ(corners[3], 0);
  EXPECT_FLOAT_EQ(size, 25);
  // The GUI's manager takes the report and holds the mesh.
  EvtRecord created = *r;
  kernelSetEngine(0);
  MeshMgr gui;
  EXPECT_EQ(gui.onMeshData(&created.evt_dt, (int)sizeof created.evt_dt), 1);
  EXPECT_EQ(gui.userMeshes.nbElem(), 1);
  kernelSetEngine(1);
  r = simEvents.pop();
  ASSERT_NE(r, nullptr);
  std::memcpy(words, r->evt_dt.raw, sizeof words);
  EXPECT_EQ(words[1], 27);
  EXPECT_STREQ(reinterpret_cast<const char*>(r->evt_dt.raw + 44), "Users");
  u->rename("two words!");
  r = simEvents.pop();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(r->evt_dt.raw + 44), u->db->name);
  EXPECT_EQ(std::strchr(u->db->name, ' '), nullptr);
  // Lookups: a user mesh is found by name, never by id.
  EXPECT_EQ(meshes.findById(u->db->id), nullptr);
  EXPECT_EQ(meshes.findByName(u->db->name), u);
  EXPECT_EQ(meshes.findById(mesh->id), planner);
  EXPECT_EQ(meshes.find(MESH_MATERIAL, "Ground"), planner);
  EXPECT_EQ(meshes.find(MESH_PROXIMITY, "Ground"), nullptr);
  EXPECT_EQ(meshes.find(3, "Ground"), nullptr);
  // Deactivation clears material and proximity cells, not user cells.
  static int marker;
  static_cast<UserNode*>(u->db->getCell(0, 0, 1))->user = &marker;
  cell(1, 1)->f = 9;
  cell(1, 1)->flags = 1;
  meshes.deactivate();
  EXPECT_EQ(cell(1, 1)->f, 0);
  EXPECT_EQ(cell(1, 1)->flags, 0);
  EXPECT_EQ(static_cast<UserNode*>(u->db->getCell(0, 0, 1))->user, &marker);
  static_cast<UserNode*>(u->db->getCell(0, 0, 1))->user = nullptr;
  // Deleting posts 29 with the name and takes the mesh out of the manager.
  const int id = u->db->id;
  EXPECT_EQ(meshes.deleteMesh(u), 1);
  r = simEvents.pop();
  ASSERT_NE(r, nullptr);
  std::memcpy(words, r->evt_dt.raw, sizeof words);
  EXPECT_EQ(words[0], (int16_t)id);
  EXPECT_EQ(words[1], 29);
  EXPECT_EQ(meshes.users.nbElem(), 0);
  EXPECT_EQ(mgr.userMeshes.nbElem(), 0);
  EXPECT_EQ(meshes.deleteMesh(nullptr), 0);
  EXPECT_EQ(meshes.deleteMesh(px), 1);
  r = simEvents.pop();
  ASSERT_NE(r, nullptr);
  std::memcpy(words, r->evt_dt.raw, sizeof words);
  EXPECT_EQ(words[1], 29);
  EXPECT_EQ(mgr.proxMeshes.nbElem(), 0);
  // Refused: a cell size of 0 or below, a corner that is not finite.
  EXPECT_EQ(meshes.createMatlMesh(WCoord(0, 10, 0), WCoord(10, 0, 0), 0), nullptr);
  EXPECT_EQ(meshes.createUserMesh(WCoord(NAN, 10, 0), WCoord(10, 0, 0), 5), nullptr);
  EXPECT_EQ(simEvents.pop(), nullptr);
  EXPECT_NE(logged().find("Mesh creation refused"), std::string::npos);
  simEvents.detach();
}

// The engine side in a child process makes meshes at run time and posts "_MeshData" on the
// named "sim" ring; this process, as the GUI, hands each report to its scenario, whose mesh
// manager takes it.
class MeshReportsAcrossProcesses : public EngineSide {
 protected:
  static constexpr int kKeys = 60;  // this process's key slots 60..63 (and the rings' + 50)
  void SetUp() override {
    EngineSide::SetUp();
    releaseLink();
    setLinkKeys(kKeys);
  }
  void TearDown() override {
    releaseLink();
    removeLinkKeys(kKeys);
    for (const char* n : {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_IFC_SHMKEY", "CRV_ENT_SHMKEY"})
      envUnset(n);
    EngineSide::TearDown();
  }
  // The next "sim" event (waiting a bounded time for it), as the GUI reads it.
  static bool nextReport(EvtRecord* out) {
    for (int i = 0; i < 2000; i++) {
      if (const EvtRecord* r = simEvents.pop()) {
        *out = *r;
        return true;
      }
      usleep(5000);
    }
    return false;
  }
};

TEST_F(MeshReportsAcrossProcesses, GuiHoldsRenamesAndDropsTheEnginesUserMesh) {
  ChildProcess engine;
  ASSERT_TRUE(engine.start([](ChildProcess& self) {
    if (!engineAttachBlocks()) return 10;
    if (!engineAttachRings(EngineLinkSetup{})) return 11;
    self.signal();                  // the blocks are there
    if (!self.wait()) return 12;    // the GUI has attached
    MeshMgr mgr;
    Cv_Meshes meshes;
    meshes.build(&mgr);
    // Material and proximity meshes are not announced; the user mesh is.
    if (!meshes.createMatlMesh(WCoord(0, 100, 0), WCoord(100, 0, 0), 10)) return 13;
    if (!meshes.createProxMesh(WCoord(200, 100, 0), WCoord(300, 0, 0), 10)) return 14;
    Cv_MshUser* u = meshes.createUserMesh(WCoord(600, 100, 0), WCoord(700, 0, 0), 25);
    if (!u) return 15;
    self.signal();
    if (!self.wait()) return 16;
    u->rename("two words-<1>");
    self.signal();
    if (!self.wait()) return 17;
    if (meshes.deleteMesh(u) != 1) return 18;
    self.signal();
    if (!self.wait()) return 19;
    return 0;
  }));
  ASSERT_TRUE(engine.wait()) << "the engine side made no blocks";
  kernelSetEngine(0);  // this process is the GUI from here on
  GuiLinkSetup setup;
  ASSERT_EQ(attachLink(setup), 1);
  engine.signal();
  ScnRep scenario(static_cast<Database*>(nullptr));
  ASSERT_NE(scenarioMeshes(&scenario), nullptr);
  MeshMgr& gui = *scenarioMeshes(&scenario);
  EvtRecord r;
  auto payload = [&r] { return reinterpret_cast<const MeshDataPayload*>(&r.evt_dt); };

  ASSERT_TRUE(engine.wait()) << "the engine side made no user mesh";
  ASSERT_TRUE(nextReport(&r));
  EXPECT_STREQ(r.name, "_MeshData");
  EXPECT_EQ(payload()->action, 26) << "the first report is the user mesh's";
  EXPECT_EQ(payload()->kind, MESH_USER);
  EXPECT_DOUBLE_EQ(payload()->topLeftX, 600);
  EXPECT_DOUBLE_EQ(payload()->bottomRightX, 700);
  EXPECT_FLOAT_EQ(payload()->cellSize, 25);
  const int id = payload()->id;
  scenario.dispatchRuntimeEvent(&r);
  ASSERT_EQ(gui.userMeshes.nbElem(), 1);
  MeshRep* held = gui.userMeshes[0];
  EXPECT_EQ(held->id, id);
  EXPECT_EQ(held->cols, 4);
  EXPECT_EQ(held->rows, 4);
  EXPECT_STREQ(held->name, payload()->name);
  EXPECT_EQ(gui.materialMeshes.nbElem() + gui.proxMeshes.nbElem(), 0);

  engine.signal();
  ASSERT_TRUE(engine.wait()) << "the engine side did not rename";
  ASSERT_TRUE(nextReport(&r));
  EXPECT_EQ(payload()->action, 27);
  EXPECT_EQ(payload()->id, id);
  EXPECT_STREQ(payload()->name, "two_words_1") << "the name as an identifier";
  scenario.dispatchRuntimeEvent(&r);
  ASSERT_EQ(gui.userMeshes.nbElem(), 1);
  EXPECT_STREQ(gui.userMeshes[0]->name, payload()->name);

  engine.signal();
  ASSERT_TRUE(engine.wait()) << "the engine side did not delete";
  ASSERT_TRUE(nextReport(&r));
  EXPECT_EQ(payload()->action, 29);
  EXPECT_EQ(payload()->id, id);
  scenario.dispatchRuntimeEvent(&r);
  EXPECT_EQ(gui.userMeshes.nbElem(), 0);
  EXPECT_EQ(simEvents.pop(), nullptr) << "nothing else was posted";
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
}

// ---- winds ----------------------------------------------------------------------------------

WindTube* tubeAt(WindMgr& m, double x, float direction, float speed) {
  WindTube* t = m.newTube(WCoord(x, 0, 0));
  t->radius = 100;
  auto p = std::make_unique<WindPoint>();
  p->pos = WCoord(x, 0, 0);
  p->direction = direction;
  p->speed = speed;
  t->points.push_back(std::move(p));
  return t;
}

WindArea* areaAt(WindMgr& m, double x, float direction, float speed, const char* name) {
  WindArea* a = new WindArea(WCoord(x, 0, 0), 1000, 1000, &m);
  a->cellSize = 500;
  a->step = 1000;
  a->top = 1000;
  a->bottom = 0;
  a->refDirection = direction;
  a->refSpeed = speed;
  EXPECT_EQ(a->buildGrid(), 0);
  for (auto& l : a->layers)
    for (WindPoint& s : l->cells) {
      s.direction = direction;
      s.speed = speed;
    }
  m.addZone(a);
  a->changeName(name);
  return a;
}

using RuntimeWinds = EngineSide;

TEST_F(RuntimeWinds, WindAtAPositionAndLookups) {
  WindMgr m;
  tubeAt(m, 0, 0.0f, 10.0f);
  WindTube* second = tubeAt(m, 20, (float)(M_PI / 2), 10.0f);
  second->changeName("Shared");
  areaAt(m, -200, 0.0f, 10.0f, "Shared");
  areaAt(m, -100, (float)(M_PI / 2), 4.0f, "Other");
  Cv_Winds w;
  w.build(&m);
  ASSERT_EQ(w.tubes.nbElem(), 2);
  ASSERT_EQ(w.areas.nbElem(), 2);
  WindVector v;
  // Inside the first tube only: direction 0, speed 10.
  w.tubeWindAt(&v, WCoord(-90, 0, 100));
  EXPECT_NEAR(v.x, 0.0f, 1e-5);
  EXPECT_NEAR(v.y, 10.0f, 1e-5);
  EXPECT_EQ(v.z, 0.0f);
  // Inside both tubes: the winds add.
  w.tubeWindAt(&v, WCoord(10, 0, 100));
  EXPECT_NEAR(v.x, 10.0f, 1e-5);
  EXPECT_NEAR(v.y, 10.0f, 1e-5);
  // Outside every tube: zero.
  w.tubeWindAt(&v, WCoord(5000, 0, 100));
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  // Two overlapping areas: the first alone.
  w.areaWindAt(&v, WCoord(0, 100, 100));
  EXPECT_NEAR(v.x, 0.0f, 1e-5);
  EXPECT_NEAR(v.y, 10.0f, 1e-5);
  // Lookups.
  EXPECT_EQ(w.find(118, "Shared"), nullptr);
  EXPECT_EQ(w.find(WIND_TUBE_TYPE, "Shared"), w.tubes[1]);
  EXPECT_EQ(w.findByName("Shared"), w.areas[0]);
  EXPECT_EQ(w.findById(second->id), w.tubes[1]);
  EXPECT_EQ(w.findById(-12345), nullptr);
  EXPECT_STREQ(w.areas[1]->getName(), "Other");
  EXPECT_EQ(w.areas[1]->isNamed("other"), 0);
}

// The scenario finds its meshes and wind zones by type code and name, and a change of the map
// view refreshes them.
TEST_F(RuntimeWinds, TheScenarioFindsAndRefreshesItsMeshesAndWinds) {
  MeshMgr meshMgr;
  MeshRep* mesh = new MeshRep(WCoord(0, 100, 0), WCoord(100, 0, 0), &meshMgr);
  mesh->cellSize = 10;
  ASSERT_EQ(mesh->build(0), 1);
  mesh->newId();
  meshMgr.addMesh(mesh);
  mesh->changeName("Ground");
  WindMgr windMgr;
  WindTube* tube = tubeAt(windMgr, 0, 0.0f, 10.0f);
  tube->changeName("Jet");
  areaAt(windMgr, -200, 0.0f, 10.0f, "Breeze");
  TerrainRep area;
  FixtureScenario s(7);
  s.terrain.bind(&area);
  s.meshes.build(&meshMgr);
  s.winds.build(&windMgr);
  ASSERT_EQ(s.meshes.materials.nbElem(), 1);

  struct Case {
    int kind;
    const char* name;
    const void* want;
  } cases[] = {
      {TT_Mesh, "Ground", s.meshes.materials[0]},
      {TT_Mesh, "Nowhere", nullptr},
      {WIND_TUBE_TYPE, "Jet", s.winds.tubes[0]},
      {WIND_AREA_TYPE, "Breeze", s.winds.areas[0]},
      {WIND_AREA_TYPE, "Jet", nullptr},
      {TT_Feature, "Nothing", nullptr},
      {TT_Mesh, nullptr, nullptr},
      {118, "Jet", nullptr},
  };
  for (const Case& k : cases)
    EXPECT_EQ(s.find(k.kind, k.name), k.want) << k.kind << " " << (k.name ? k.name : "(null)");

  // The mesh grew in the design: panning and resizing the view refresh the runtime mesh.
  Cv_MshMatl* runtime = s.meshes.materials[0];
  mesh->cols = 12;
  s.setPan(3, 4);
  EXPECT_EQ(runtime->cols, 12) << "setPan";
  mesh->cols = 14;
  s.setViewSize(640, 480);
  EXPECT_EQ(runtime->cols, 14) << "setViewSize";
  s.terrain.bind(nullptr);
}

}  // namespace
