// The engine's build of meshes: the mesh removal queue (the engine's roads and winds:
// engine/features/tests/engine_roads_test.cpp, engine_winds_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "database/tests/support/db_test_env.h"
#include "navigation/mesh_mgr.h"
#include "navigation/tests/support/mesh_wind_env.h"
#include "database/tests/support/object_test_env.h"

namespace {

// The engine flavour with the process log going to a scratch stream.
class EngineFlavour : public ::testing::Test {
 protected:
  // The flavour is global, so TearDown sets it back to 0 for the tests that follow. The log member
  // is built before this runs and destroyed after TearDown, so its capture spans both switches.
  void SetUp() override {
    kernelSetEngine(1);
  }
  void TearDown() override { kernelSetEngine(0); }
  std::string logged() { return log.text(); }
  LogCapture log;
};

using MeshEngine = EngineFlavour;

TEST_F(MeshEngine, FlushRemovalsDeletesTheQueueInOrder) {
  IdScope ids;
  MeshMgr m;
  MeshRep* meshes[3];
  for (int i = 0; i < 3; i++) {
    meshes[i] = new MeshRep(WCoord(i * 100.0, 100, 0), WCoord(i * 100.0 + 50, 0, 0), &m);
    meshes[i]->cellSize = 10;
    ASSERT_EQ(meshes[i]->build(0), 1);
    m.addMesh(meshes[i]);
  }
  MeshRep* kept = new MeshRep(WCoord(0, 500, 0), WCoord(50, 400, 0), &m);
  kept->cellSize = 10;
  ASSERT_EQ(kept->build(0), 1);
  m.addMesh(kept);
  // Flushing an empty queue must change nothing: the count stays 0 and all 4 meshes remain.
  m.flushRemovals();
  EXPECT_EQ(m.removedCount, 0);
  EXPECT_EQ(m.countMeshes(), 4);
  // Queued as 2, 0, 1, unlike the order in which they were added, so removal cannot rely on the
  // two orders agreeing. After the flush the pointers in meshes must not be used; kept was never
  // queued.
  m.removalQueue.addElem(meshes[2]);
  m.removalQueue.addElem(meshes[0]);
  m.removalQueue.addElem(meshes[1]);
  m.flushRemovals();
  EXPECT_EQ(m.removedCount, 3);
  EXPECT_EQ(m.removalQueue.nbElem(), 0);
  ASSERT_EQ(m.countMeshes(), 1);
  EXPECT_EQ(m.materialMeshes[0], kept);
  m.removeMesh(nullptr);  // ignored
  EXPECT_EQ(m.countMeshes(), 1);
}

TEST_F(MeshEngine, MoveKeepsTheCells) {
  IdScope ids;
  MeshRep mesh(WCoord(0, 100, 0), WCoord(100, 0, 0), nullptr);
  mesh.cellSize = 10;
  ASSERT_EQ(mesh.build(0), 1);
  const double x0 = mesh.firstTag()->x;
  // The move shifts both corners by 10, from 0 to 10 and from 100 to 110, while the first node
  // keeps its old x, since cells do not follow the corners.
  mesh.moveByWorld(10, 0);
  EXPECT_DOUBLE_EQ(mesh.topLeft.x, 10.0);
  EXPECT_DOUBLE_EQ(mesh.bottomRight.x, 110.0);
  EXPECT_DOUBLE_EQ(mesh.firstTag()->x, x0);
}

}  // namespace
