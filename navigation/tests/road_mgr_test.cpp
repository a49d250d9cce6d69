// The road manager: grid, lookups, cost code, scenario files, shared files and the runtime part.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "database/empty_parts.h"
#include "database/tests/support/db_test_env.h"
#include "navigation/road_mgr.h"
#include "navigation/tests/support/road_fixture.h"

namespace {


// Two roads sharing a node, one link an arc.
void fillNetwork(RoadMgr& m, double shift) {
  // The two roads name five points, but (100 + shift, 0) occurs in both, so the network has four
  // nodes. The shift moves everything along x, which lets a test tell two networks apart by
  // position.
  Road* a = roadThrough(m, "Main", {{0 + shift, 0}, {100 + shift, 0}, {200 + shift, 50}});
  roadThrough(m, "Side", {{100 + shift, 0}, {100 + shift, 100}});
  a->links[1]->setShape(LS_ARC);
  a->cost = 2.5f;
  m.mergeTraffic = 1;
  // A new manager has cost mode 1, so finding 3 after a load or a copy shows that the value was
  // really carried over.
  m.costMode = 3;
  m.relinkAll();
}

// The two counts sit on either side of the limit: 500 nodes are still searched without a grid, 501
// get one. The same lookups must give the same answers both ways.
TEST(RoadGrid, GridOnlyAboveFiveHundredNodes) {
  for (int count : {500, 501}) {
    SCOPED_TRACE(count);
    RoadMgr m;
    Road* r = m.createRoad("Long");
    RoadNode* prev = new RoadNode(&m, 0, 0);
    // Starts at 1 because the first node already exists. Node i lies at x = 10 * i and y = 10 * (i
    // % 7), so the expected results below can be worked out by hand.
    for (int i = 1; i < count; i++) {
      RoadNode* n = new RoadNode(&m, i * 10.0, (i % 7) * 10.0);
      linkOf(r, prev, n);
      prev = n;
    }
    m.relinkAll();
    EXPECT_EQ(m.nodes.nbElem(), count);
    EXPECT_EQ(m.hasGrid(), count > 500);
    // Outside the bounds every node is a candidate: the far end is found.
    RoadNode* far = m.nearestNode(WCoord(count * 10.0 + 1000, 0, 0), nullptr);
    EXPECT_EQ(far, m.roads[0]->lastNode());
    // Node 100 lies at (1000, 20) since 100 % 7 is 2, so the point asked for is 1 unit away from
    // it and much further from its neighbours.
    RoadNode* inside = m.nearestNode(WCoord(1000.0 + 1, 20.0, 0), nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_NEAR(inside->pos.x, 1000.0, 1e-9);
    // Node ids are zero-based positions in the list, so id 37 is element 37.
    EXPECT_EQ(m.nodeById(37), m.nodes[37]);
  }
}

TEST(RoadCostCode, DefaultTemplateHasItsThirteenLines) {
  const std::string t = RoadMgr::defaultCostCode();
  int lines = 0;
  for (char c : t) lines += c == '\n';
  EXPECT_EQ(lines, 13);
  // Searching backwards from position 0 can match only at the start of the text, so this tests the
  // prefix.
  EXPECT_EQ(t.rfind("// This function is called with arguments:\n", 0), 0u);
  EXPECT_NE(t.find("\n\n   if (mode == NV_Faster)   n->cost = n->dist/(n->speed+1);\n"),
            std::string::npos);
  EXPECT_NE(t.find("n->cost = n->dist/(n->speed+1)+n->traffic.count();\n#endif\n"),
            std::string::npos);
  EXPECT_LT(t.size(), 700u);
}

// Comparing the second save with the first catches whatever a load drops, reorders or rounds, even
// in fields that are not checked one by one.
TEST(RoadFiles, SaveLoadSaveGivesTheSameFile) {
  ScratchDir dir;
  for (const char* scen : {"North", "South"}) {
    SCOPED_TRACE(scen);
    RoadMgr m;
    fillNetwork(m, scen[0] == 'N' ? 0 : 500);
    ASSERT_EQ(m.saveFile(dir.path().c_str(), scen), 1);
    const std::string first = readWholeFile(dir.file(std::string(scen) + ".rds"));
    RoadMgr back;
    ASSERT_EQ(back.loadFile(dir.path().c_str(), scen), 1);
    EXPECT_EQ(back.roads.nbElem(), 2);
    EXPECT_EQ(back.nodes.nbElem(), 4);
    EXPECT_EQ(back.roads[0]->links[1]->shape, LS_ARC);
    // Both links must hold the same node object; two nodes at equal coordinates would look right
    // but leave the roads unconnected.
    EXPECT_EQ(back.roads[0]->links[0]->nodeB, back.roads[1]->links[0]->nodeA);
    EXPECT_EQ(back.costMode, 3);
    ASSERT_EQ(back.saveFile(dir.path().c_str(), scen), 1);
    EXPECT_EQ(readWholeFile(dir.file(std::string(scen) + ".rds")), first);
  }
}

// A load has to succeed as a whole before it may touch the manager. The manager here already holds
// a road, so a partial load would show up as a lost or added road or node.
TEST(RoadFiles, CutShortFileLeavesTheManagerAsItWas) {
  ScratchDir dir;
  RoadMgr m;
  fillNetwork(m, 0);
  ASSERT_EQ(m.saveFile(dir.path().c_str(), "S"), 1);
  const std::string whole = readWholeFile(dir.file("S.rds"));
  // The first cut falls in the early part of the file; the second removes just the last 20
  // characters, so the failure comes after nearly everything has been read.
  const size_t cuts[] = {whole.size() / 3, whole.size() - 20};
  for (size_t cut : cuts) {
    writeWholeFile(dir.file("Cut.rds"), whole.substr(0, cut));
    RoadMgr held;
    roadThrough(held, "Kept", {{0, 0}, {10, 0}});
    EXPECT_EQ(held.loadFile(dir.path().c_str(), "Cut"), 0);
    ASSERT_EQ(held.roads.nbElem(), 1);
    EXPECT_STREQ(held.roads[0]->name, "Kept");
    EXPECT_EQ(held.nodes.nbElem(), 2);
  }
  // A road count larger than what follows is refused too.
  std::string inflated = whole;
  const size_t at = inflated.find("\n2\n");
  ASSERT_NE(at, std::string::npos);
  // The replacement has the same length, so the rest of the file stays as it was and only the
  // count is untrue.
  inflated.replace(at, 3, "\n9\n");
  writeWholeFile(dir.file("Big.rds"), inflated);
  RoadMgr held;
  EXPECT_EQ(held.loadFile(dir.path().c_str(), "Big"), 0);
  EXPECT_EQ(held.roads.nbElem(), 0);
}

// The scenario name becomes part of a file name, so one that could lead out of the given folder is
// refused for both writing and reading. Backslashes are refused as well as slashes.
TEST(RoadFiles, ScenarioNameWithSeparatorNamesNoFile) {
  ScratchDir dir;
  RoadMgr m;
  fillNetwork(m, 0);
  for (const char* bad : {"../x", "a/b", "..", "a\\b", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(m.saveFile(dir.path().c_str(), bad), 0);
    EXPECT_EQ(m.loadFile(dir.path().c_str(), bad), 0);
  }
  // The refused loads must not have emptied or changed the manager.
  EXPECT_EQ(m.roads.nbElem(), 2);
  struct stat st;
  // "../x" would have put its file one level above the scratch folder, so that is where to look.
  EXPECT_NE(stat((dir.path() + "/../x.rds").c_str(), &st), 0);
}

TEST(RoadShared, ExportImportByBareName) {
  TestInstall install;
  const std::string folder = std::string(getenv("CORVANE_DATA")) + "/Shared/roads";
  ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
  RoadMgr m;
  fillNetwork(m, 0);
  // A bare name is placed in the shared folder and gets the ".rds" ending; the result is the
  // number of roads written. Another ending is refused with 0 and creates no file.
  EXPECT_EQ(m.exportRoads("north"), 2);
  struct stat st;
  EXPECT_EQ(stat((folder + "/north.rds").c_str(), &st), 0);
  EXPECT_EQ(m.exportRoads("north.txt"), 0);
  EXPECT_NE(stat((folder + "/north.txt").c_str(), &st), 0);
  EXPECT_EQ(m.exportRoads("/no/such/folder/x.rds"), 0);
  EXPECT_EQ(m.importRoads("missing"), 0);

  // The target holds a road named like an imported one and nodes whose ids collide.
  RoadMgr t;
  // This "Main" has one link and lies at x = 5000, while the imported one has two links and starts
  // at 0, so the checks can tell which of them survived.
  roadThrough(t, "Main", {{5000, 0}, {5100, 0}});
  roadThrough(t, "Other", {{7000, 0}, {7100, 0}, {7200, 0}});
  EXPECT_EQ(t.importRoads("north"), 2);
  ASSERT_EQ(t.roads.nbElem(), 3);
  Road* main = t.roadByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->links.nbElem(), 2);
  // Each imported link keeps its own nodes, not the target's nodes of the same ids.
  EXPECT_NEAR(main->firstNode()->pos.x, 0.0, 1e-6);
  EXPECT_NEAR(main->lastNode()->pos.x, 200.0, 1e-6);
  EXPECT_EQ(main->links[0]->nodeB, t.roadByName("Side")->firstNode());
  EXPECT_NEAR(t.roadByName("Other")->firstNode()->pos.x, 7000.0, 1e-6);
  // Four imported nodes plus the three of "Other"; the two nodes of the replaced "Main" are gone.
  EXPECT_EQ(t.nodes.nbElem(), 4 + 3);
}

// Both managers write to one path and the second part is added behind the first. They are read
// back through one open file, so each read must stop exactly where its part ends or the next one
// starts in the wrong place.
TEST(RoadRuntime, EngineReadsTwoScenarioPartsBackInOrder) {
  ScratchDir dir;
  const std::string rt = dir.file("db.rt");
  RoadMgr a, b;
  fillNetwork(a, 0);
  fillNetwork(b, 1000);
  // With another name and another position the second part cannot be mistaken for the first if the
  // order were swapped.
  b.roads[0]->setRawName("Far");
  ASSERT_EQ(a.writeRuntime(rt.c_str()), 1);
  ASSERT_EQ(b.writeRuntime(rt.c_str()), 1);
  // The engine setting is global, so it is switched on just for the two reads and off again before
  // anything else runs.
  kernelSetEngine(1);
  FILE* f = fopen(rt.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  RoadMgr ra, rb;
  EXPECT_EQ(ra.readRuntime(f), 1);
  EXPECT_EQ(rb.readRuntime(f), 1);
  fclose(f);
  kernelSetEngine(0);
  ra.relinkAll();
  rb.relinkAll();
  for (auto pr : {std::make_pair(&a, &ra), std::make_pair(&b, &rb)}) {
    RoadMgr& w = *pr.first;
    RoadMgr& r = *pr.second;
    ASSERT_EQ(r.roads.nbElem(), w.roads.nbElem());
    EXPECT_EQ(r.nodes.nbElem(), w.nodes.nbElem());
    EXPECT_EQ(r.costMode, w.costMode);
    EXPECT_EQ(r.mergeTraffic, w.mergeTraffic);
    for (int i = 0; i < w.roads.nbElem(); i++) {
      EXPECT_STREQ(r.roads[i]->name, w.roads[i]->name);
      EXPECT_FLOAT_EQ(r.roads[i]->cost, w.roads[i]->cost);
      ASSERT_EQ(r.roads[i]->links.nbElem(), w.roads[i]->links.nbElem());
      for (int k = 0; k < w.roads[i]->links.nbElem(); k++)
        EXPECT_NEAR(r.roads[i]->links[k]->length, w.roads[i]->links[k]->length, 1e-2);
    }
  }
  // Only the second network was shifted by 1000, so this confirms that the parts did not change
  // places.
  EXPECT_NEAR(rb.nodes[0]->pos.x, 1000.0, 1e-6);
}

}  // namespace

namespace {
// The empty road form that databases without roads write still loads, and an empty manager's
// part is read by the empty-form reader.
TEST(RoadRuntime, EmptyFormsMatchTheDatabaseStandIn) {
  ScratchDir dir;
  const std::string path = dir.file("empty.rt");
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  writeEmptyRoads(f);
  fclose(f);
  RoadMgr m;
  f = fopen(path.c_str(), "rb");
  EXPECT_EQ(m.readRuntime(f), 1);
  fclose(f);
  EXPECT_EQ(m.roads.nbElem(), 0);
  // A new manager starts with cost mode 1, so 0 must have come from the file.
  EXPECT_EQ(m.costMode, 0);

  RoadMgr fresh;
  const std::string mine = dir.file("mine.rt");
  ASSERT_EQ(fresh.writeRuntime(mine.c_str()), 1);
  f = fopen(mine.c_str(), "rb");
  // The reverse direction: the manager's own settings are not zero, and the empty-form reader must
  // still accept them.
  EXPECT_EQ(readEmptyRoads(f, "test"), 1);
  fclose(f);
}
}  // namespace

namespace {
TEST(RoadMgrCopy, CopyKeepsSharedNodesAndEndsSettled) {
  RoadMgr m;
  fillNetwork(m, 0);
  RoadMgr t;
  m.copyTo(&t);
  ASSERT_EQ(t.roads.nbElem(), 2);
  EXPECT_EQ(t.nodes.nbElem(), m.nodes.nbElem());
  // Shared nodes must stay shared within the copy, yet be different objects from those of the
  // source, so that changing one network leaves the other alone.
  EXPECT_EQ(t.roads[0]->links[0]->nodeB, t.roads[1]->links[0]->nodeA);
  EXPECT_NE(t.roads[0]->links[0]->nodeB, m.roads[0]->links[0]->nodeB);
  EXPECT_EQ(t.roads[0]->links[1]->shape, LS_ARC);
  // Filling the target must not leave it marked as changed.
  EXPECT_EQ(t.changes, 0);
  EXPECT_EQ(t.costMode, 3);
}

// The gap from (100, 0) to (103, 0) is 3 units, within the snap distance. One merge turns four
// nodes into three, and the remaining one joins two roads, so it becomes an intersection.
TEST(RoadMgrMerge, NodesCloserThanTheSnapDistanceMerge) {
  RoadMgr m;
  Road* a = roadThrough(m, "A", {{0, 0}, {100, 0}});
  Road* b = roadThrough(m, "B", {{103, 0}, {200, 0}});
  EXPECT_EQ(m.mergeCloseNodes(), 1);
  EXPECT_EQ(m.nodes.nbElem(), 3);
  EXPECT_EQ(a->lastNode(), b->firstNode());
  EXPECT_EQ(a->lastNode()->kind, RN_INTERSECT);
}
}  // namespace
