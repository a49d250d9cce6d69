// The engine's wind manager: zones without default names, kept empty when added, read or
// copied, beside the design manager that names them; and the scenarios of an engine own it.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/scenario.h"
#include "engine/features/engine_winds.h"
#include "engine/install.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_zone.h"

namespace {

// Ids given in order while it lives.
class WindEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = getIdMode();
    setIdMode(1);
  }
  void TearDown() override { setIdMode(previous); }
  int previous = 0;
};

bool unnamed(const Base* b) { return !b->name || !*b->name; }

TEST_F(WindEngine, EngineZonesKeepEmptyNamesAndNewTubeCounts) {
  EngineWindMgr m;
  WindArea* a1 = new WindArea(WCoord(0, 0, 0), 100, 100, &m);
  WindArea* a2 = new WindArea(WCoord(500, 0, 0), 100, 100, &m);
  m.addZone(a1);
  m.addZone(a2);
  EXPECT_TRUE(unnamed(a1)) << a1->name;
  EXPECT_TRUE(unnamed(a2));
  m.newTube(WCoord(0, 0, 0));
  m.newTube(WCoord(10, 0, 0));
  WindTube* third = m.newTube(WCoord(20, 0, 0));
  EXPECT_STREQ(third->name, "Tube_3");
  EXPECT_EQ(m.tubes.nbElem(), 3);
  // A named zone that another one holds is still renamed.
  WindTube* twin = new WindTube(WCoord(30, 0, 0), &m);
  EXPECT_TRUE(unnamed(twin));
  twin->changeName("Tube_3");
  m.addZone(twin);
  EXPECT_STRNE(twin->name, "Tube_3");
  a1->selectedRow = 3;
  a1->selectedColumn = 2;
  EXPECT_EQ(a1->resetRuntime(), 0);
  EXPECT_EQ(a1->selectedRow, 0);
  EXPECT_EQ(a1->selectedColumn, 0);
}

// The same records read by the design manager and the engine's: the design manager names
// unnamed tubes and the second of two unnamed areas (the first holds the empty name); the
// engine's keeps them all unnamed.
TEST_F(WindEngine, ReadZonesWithoutNamesStayUnnamed) {
  EngineWindMgr source;
  for (int i = 0; i < 2; i++) {
    source.addZone(new WindArea(WCoord(500.0 * i, 0, 0), 100, 100, &source));
    source.addZone(new WindTube(WCoord(10.0 * i, 0, 0), &source));
  }
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(source.write(f), 1);
  WindMgr design;
  EngineWindMgr engine;
  for (WindMgr* m : {static_cast<WindMgr*>(&design), static_cast<WindMgr*>(&engine)}) {
    rewind(f);
    ASSERT_EQ(m->read(f, 610), 1);
    ASSERT_EQ(m->areas.nbElem(), 2);
    ASSERT_EQ(m->tubes.nbElem(), 2);
  }
  fclose(f);
  for (int i = 0; i < 2; i++) {
    EXPECT_TRUE(unnamed(engine.areas[i])) << i;
    EXPECT_TRUE(unnamed(engine.tubes[i])) << i;
  }
  EXPECT_TRUE(unnamed(design.areas[0]));
  EXPECT_STREQ(design.areas[1]->name, "Area_1");
  EXPECT_STREQ(design.tubes[0]->name, "Tube_1");  // a tube record without a name keeps the
  EXPECT_STREQ(design.tubes[1]->name, "Tube_2");  // one its manager gave it
}

TEST_F(WindEngine, ScenariosOwnTheEngineManager) {
  installEngine();
  {
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("North", 1);
    db.addScenario(s);
    ASSERT_NE(dynamic_cast<EngineWindMgr*>(scenarioWinds(s)), nullptr);
  }
  kernelSetEngine(0);
}

}  // namespace
