// Meshes and winds as members of their scenario: the runtime export in both flavours, the
// database's files, copies, the template file and the engine's mesh reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "dbobj/obj_list.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "navigation/mesh_mgr.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/tests/support/mesh_wind_env.h"
#include "navigation/wind_mgr.h"
#include "maps/tests/support/maps_test_env.h"
#include "platform/fs.h"

namespace {

// Builds small scenarios whose meshes and winds have known names and sizes, sends them through the
// runtime export, the database files, a scenario copy, a template and engine events, then compares
// what comes out. The fixture makes the input in filledScenario and boils a database down to one
// line of text in summary, so a round trip is checked by comparing two strings. The later tests
// work on live objects instead. Kernel flavour, selected object and shared memory pointer are
// global, so the tests that change them also put them back or clear them.
class MeshWindScenario : public testing::Test {
 protected:
  // The scenario is handed to the database through addScenario; the returned pointer is for use by
  // the test, which never deletes it.
  ScnRep* addScenario(Database& db, const char* name) {
    ScnRep* s = new ScnRep(&db);
    s->setName(name, 1);
    db.addScenario(s);
    return s;
  }
  // A scenario with one mesh "M<name>" (a blocked node) and a built area "W<name>".
  ScnRep* filledScenario(Database& db, const char* name) {
    ScnRep* s = addScenario(db, name);
    MeshMgr* meshes = scenarioMeshes(s);
    WindMgr* winds = scenarioWinds(s);
    EXPECT_NE(meshes, nullptr);
    EXPECT_NE(winds, nullptr);
    MeshRep* m = new MeshRep(WCoord(0, 50, 0), WCoord(50, 0, 0), meshes);
    // The mesh is 50 wide, so a cell size of 10 gives the 5 columns that summary prints as "/5".
    // The size has to be set before build.
    m->cellSize = 10;
    EXPECT_EQ(m->build(0), 1);
    m->resetStatus(0);
    // Blocked after build and resetStatus, so neither can overwrite the status. The effect is
    // looked for at the neighbouring node in summary.
    static_cast<TagNode*>(m->getCell(2, 2, 1))->status = MS_BLOCKED;
    m->changeName((std::string("M") + name).c_str());
    meshes->addMesh(m);
    WindArea* a = winds->createArea(WCoord(0, 0, 0), 1000, 1000);
    a->changeName((std::string("W") + name).c_str());
    EXPECT_EQ(a->buildGrid(), 0);
    // This pointer is global and outlives the test's database, so it must not keep pointing at an
    // object made here.
    guiState.selectedObject = nullptr;
    return s;
  }
  // Gives one entry per scenario, in database order, such as "A: MA/5/cut WA/200;": mesh name,
  // columns and link state, then area name and sample count. A scenario without managers or
  // objects gives just its name, as in "Empty:;".
  static std::string summary(Database& db) {
    std::string out;
    for (int i = 0; i < db.scenarios.nbElem(); i++) {
      ScnRep* s = db.scenarios.get(i);
      MeshMgr* m = scenarioMeshes(s);
      WindMgr* w = scenarioWinds(s);
      out += std::string(s->name) + ":";
      for (int k = 0; m && k < m->materialMeshes.nbElem(); k++) {
        MeshRep* mesh = m->materialMeshes[k];
        // Node (2, 1, 1) lies beside the blocked node (2, 2, 1). A null downLeft there means that
        // the link was cut, so "/cut" shows that the block had its effect on the links and not
        // just on a status value.
        TagNode* beside = static_cast<TagNode*>(mesh->getCell(2, 1, 1));
        out += std::string(" ") + mesh->name + "/" + std::to_string(mesh->cols) +
               (beside && !beside->downLeft ? "/cut" : "/whole");
      }
      for (int k = 0; w && k < w->areas.nbElem(); k++)
        out += std::string(" ") + w->areas[k]->name + "/" +
               std::to_string(w->areas[k]->sampleCount());
      out += ";";
    }
    return out;
  }

  TestInstall install;
  IdScope ids;
};

}  // namespace

TEST_F(MeshWindScenario, RuntimeExportOrderAndBothFlavours) {
  Database db;
  filledScenario(db, "A");
  filledScenario(db, "B");
  const std::string build = install.dir.file("build");
  ASSERT_TRUE(fsMakeDirs(build.c_str()));
  ASSERT_EQ(db.writeRuntime(build.c_str(), "t"), 1);
  const std::string text = readWholeFile(build + "/t.rt");
  // Meshes A, B, then winds A, B, then roads A, B.
  const size_t ma = text.find("MA\n"), mb = text.find("MB\n"), wa = text.find("WA\n"),
               wb = text.find("WB\n");
  // The road part each scenario writes (its manager's own header, or the empty form).
  std::string roadHead = "610\n0\t0\t0.000000\n";
  // With a road manager present, its header is taken from its own output instead of being spelled
  // out here. The first two lines are enough; fgets keeps their newlines, so joining them gives
  // text that can be searched for as it stands.
  if (ScnManager* r = db.scenarios.get(0)->roads) {
    FILE* tmp = tmpfile();
    ASSERT_NE(tmp, nullptr);
    ASSERT_EQ(r->writePart(tmp), 1);
    rewind(tmp);
    char a[64] = "", b[64] = "";
    ASSERT_TRUE(fgets(a, sizeof a, tmp) && fgets(b, sizeof b, tmp));
    fclose(tmp);
    roadHead = std::string(a) + b;
  }
  // The search starts at wb so that a like header earlier in the file cannot match. If "WB" was
  // not found, wb is npos, this search fails too and the next assertion stops the test.
  const size_t roads = text.find(roadHead, wb);
  ASSERT_NE(roads, std::string::npos);
  // A name that is missing gives npos, the largest value, so this chain of strict comparisons also
  // proves that all four names were found.
  EXPECT_LT(ma, mb);
  EXPECT_LT(mb, wa);
  EXPECT_LT(wa, wb);
  EXPECT_LT(wb, roads);
  // The second match is the road part of scenario B.
  EXPECT_NE(text.find(roadHead, roads + 1), std::string::npos);

  const std::string expected = "A: MA/5/cut WA/200;B: MB/5/cut WB/200;";
  ASSERT_EQ(summary(db), expected);
  Database design;
  ASSERT_EQ(design.loadRuntime(build.c_str(), "t"), 1);
  EXPECT_EQ(summary(design), expected);
  kernelSetEngine(1);
  {
    Database engine;
    const int loaded = engine.loadRuntime(build.c_str(), "t");
    const std::string got = summary(engine);
    // The contents are cleared while the engine flavour is still on, and the flavour is reset
    // before the assertions, since a failing ASSERT leaves the function at once and would skip a
    // reset placed after it.
    engine.clear();
    kernelSetEngine(0);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(got, expected);
  }
  kernelSetEngine(0);
}

TEST_F(MeshWindScenario, DatabaseFilesCopiesAndStandIns) {
  const std::string parent = install.dir.path();
  {
    Database db;
    filledScenario(db, "A");
    addScenario(db, "Empty");
    ASSERT_EQ(db.save(parent.c_str(), "db"), 1);
  }
  EXPECT_EQ(readWholeFile(parent + "/db/Empty.wnd"), "610\n0\n0\n");
  EXPECT_EQ(readWholeFile(parent + "/db/Empty.msh"), "610\n0\n0\n0\n");
  EXPECT_NE(readWholeFile(parent + "/db/A.msh").find("MA\n"), std::string::npos);
  Database back;
  ASSERT_EQ(back.load(parent.c_str(), "db"), 1);
  EXPECT_EQ(summary(back), "A: MA/5/cut WA/200;Empty:;");
  // A copy of the scenario owns copies of the meshes and zones.
  ScnRep* a = back.scenarios.get(0);
  ScnRep copy(a);
  MeshMgr* copied = scenarioMeshes(&copy);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->materialMeshes.nbElem(), 1);
  // Different pointers show a deep copy; the checks after it show that both managers point back to
  // the copy and not to the scenario they came from.
  EXPECT_NE(copied->materialMeshes[0], scenarioMeshes(a)->materialMeshes[0]);
  EXPECT_EQ(copied->scenario, &copy);
  EXPECT_EQ(scenarioWinds(&copy)->scenario, &copy);
  EXPECT_EQ(scenarioWinds(&copy)->areas.nbElem(), 1);
  // Without the makers scenarios have no such members and export the empty records.
  uninstallMeshesAndWinds();
  ScnRep bare(&back);
  // The makers are back before the two checks, so the null results show that the managers are made
  // when a scenario is constructed and that looking them up later does not create them.
  installMeshesAndWinds();
  EXPECT_EQ(scenarioMeshes(&bare), nullptr);
  EXPECT_EQ(scenarioWinds(&bare), nullptr);
}

TEST_F(MeshWindScenario, TemplateLineHoldsWindsThenMeshes) {
  Database db;
  ScnRep* s = filledScenario(db, "A");
  const std::string tdir = install.dir.path() + "/Data/Template/T";
  ASSERT_TRUE(fsMakeDirs(tdir.c_str()));
  // The template name has to match the last part of the directory made above, as that is where the
  // file is read from below.
  snprintf(db.templateName, sizeof db.templateName, "%s", "T");
  ASSERT_EQ(s->saveTemplate("A", 0), 1);
  const std::string text = readWholeFile(tdir + "/Scn_A.db");
  // Winds come first here, the reverse of the runtime export, where meshes precede winds.
  EXPECT_LT(text.find("WA\n"), text.find("MA\n"));
  ScnRep* other = addScenario(db, "Other");
  ASSERT_EQ(other->loadTemplate("A"), 1);
  ASSERT_EQ(scenarioMeshes(other)->materialMeshes.nbElem(), 1);
  EXPECT_STREQ(scenarioMeshes(other)->materialMeshes[0]->name, "MA");
  EXPECT_EQ(scenarioWinds(other)->areas.nbElem(), 1);
}

TEST_F(MeshWindScenario, EngineMeshReportsFollowTheRun) {
  Database db;
  ScnRep* s = filledScenario(db, "A");
  RtcSharedMem block;
  std::memset(&block, 0, sizeof block);
  block.sim_mode = 4;
  RtcSharedMem* previous = rtc_shm;
  // The global pointer refers to a local block from here on, so it is put back after onStop and
  // before the block goes out of scope.
  rtc_shm = &block;
  s->sendGuiReady();
  EvtRecord e;
  std::memset(&e, 0, sizeof e);
  snprintf(e.name, sizeof e.name, "%s", "_MeshData");
  MeshDataPayload& d = e.evt_dt.mesh_data;
  d.id = 77;
  d.action = 26;
  d.kind = MESH_MATERIAL;
  // The other corner values stay zero from the memset, so the mesh runs from (0, 100) to (100, 0),
  // or 10 columns at cell size 10.
  d.topLeftY = 100;
  d.bottomRightX = 100;
  d.cellSize = 10;
  snprintf(d.name, sizeof d.name, "%s", "Live");
  s->dispatchRuntimeEvent(&e);
  MeshMgr* meshes = scenarioMeshes(s);
  ASSERT_NE(meshes->findByName("Live"), nullptr);
  // The two are "MA" from the scenario and "Live" from the event. Stopping the run must drop the
  // second and keep the first.
  EXPECT_EQ(meshes->countMeshes(), 2);
  s->onStop();
  rtc_shm = previous;
  EXPECT_EQ(meshes->findByName("Live"), nullptr);
  EXPECT_NE(meshes->findByName("MA"), nullptr);
}

TEST_F(MeshWindScenario, ViewChangesMoveTheScreenGeometry) {
  OptionsScope flat;
  Database db;
  ScnRep* s = filledScenario(db, "A");
  ASSERT_NE(s->mapArea, nullptr);
  placeFlat(s->mapArea, 0, 0, 2000, 2000, 500, 500);
  s->refreshView(0);
  MeshRep* m = scenarioMeshes(s)->materialMeshes[0];
  WindArea* a = scenarioWinds(s)->areas[0];
  // Kept as plain numbers because the second refresh changes the handles in place.
  const float meshRight = m->handles[2][0], areaRight = a->handles[4][0];
  const float arrowX = a->layers[0]->at(0, 5)->screenPos[0];
  // A view twice as close: every screen position moves.
  placeFlat(s->mapArea, 0, 0, 1000, 1000, 500, 500);
  s->refreshView(0);
  EXPECT_GT(m->handles[2][0], meshRight);
  EXPECT_GT(a->handles[4][0], areaRight);
  EXPECT_NE(a->layers[0]->at(0, 5)->screenPos[0], arrowX);
}

// A scenario's search reaches its meshes' cost code whatever objects the flags name (as it
// reaches the roads'), and a search of names only leaves the code alone.
TEST_F(MeshWindScenario, SearchReachesTheMeshesCostCodeWithAnyFlags) {
  OptionsScope flat;
  Database db;
  ScnRep* s = filledScenario(db, "A");
  MeshRep* m = scenarioMeshes(s)->materialMeshes[0];
  char code[] = "return f->getWeight() + 1;";
  m->costCode.setText(code, nullptr);
  struct Case {
    int flags, nameOnly, replace;
    const char* pattern;
    const char* with;
    int hits;
    const char* codeAfter;
  };
  // The rows share one mesh and run in order: the third turns getWeight into weight, and the rows
  // after it expect that text. The fourth asks for a replacement but looks at names, so it finds 0
  // hits and the code stays as it was.
  const Case cases[] = {
      {0, 0, 0, "getWeight", nullptr, 1, "return f->getWeight() + 1;"},
      {4, 0, 0, "getWeight", nullptr, 1, "return f->getWeight() + 1;"},   // entities only
      {2 | 4, 0, 1, "getWeight", "weight", 1, "return f->weight() + 1;"},
      {4, 1, 1, "weight", "w", 0, "return f->weight() + 1;"},             // names only
      {0, 0, 0, "nowhere", nullptr, 0, "return f->weight() + 1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " flags " + std::to_string(c.flags));
    GfxObjList hits("hits");
    EXPECT_EQ(s->searchReplace(c.pattern, c.with, c.replace, c.nameOnly, c.flags, &hits), c.hits);
    // One mesh carries the code, so the hit count of 0 or 1 doubles as whether that mesh is in the
    // list.
    EXPECT_EQ(hits.hasElem(m) ? 1 : 0, c.hits);
    EXPECT_STREQ(m->costCode.text, c.codeAfter);
    hits.clear();
  }
}
