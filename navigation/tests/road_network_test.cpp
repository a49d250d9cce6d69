// Road nodes, links and roads: numbering, copies, records and the version gates.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/tests/support/db_test_env.h"
#include "navigation/road_mgr.h"
#include "navigation/tests/support/road_fixture.h"

namespace {

TEST(RoadNames, EnumerationsNameKnownValuesAndMarkOthers) {
  EXPECT_STREQ(roadDirectionName(2), "Two Ways");
  EXPECT_STREQ(roadDirectionName(4), "???");
  EXPECT_STREQ(RoadNode::controlName(4), "T-Light");
  EXPECT_STREQ(RoadNode::controlName(2), "???");
  EXPECT_STREQ(Road::kindName(5), "Route");
  EXPECT_STREQ(linkShapeName(-1), "???");
  EXPECT_STREQ(roadNetworkName(1), "Airway");
}

// newId removes the link from b to itself and renumbers the rest. Ids count from 1, automatic
// names from 0: the second remaining link gets id 2 and the name "~1". Names starting with "~" are
// rewritten this way, others such as "Exit" are kept.
TEST(RoadNumbering, SelfLinkIsDroppedAndNamesFollowTheIndex) {
  RoadMgr m;
  Road* r = m.createRoad("R");
  RoadNode* a = new RoadNode(&m, 0, 0);
  RoadNode* b = new RoadNode(&m, 100, 0);
  RoadNode* c = new RoadNode(&m, 200, 0);
  RoadNode* d = new RoadNode(&m, 300, 0);
  linkOf(r, a, b)->setRawName("Exit");
  linkOf(r, b, b);
  linkOf(r, b, c)->setRawName("~7");
  linkOf(r, c, d);
  m.newId();
  ASSERT_EQ(r->links.nbElem(), 3);
  EXPECT_STREQ(r->links[0]->name, "Exit");
  EXPECT_EQ(r->links[0]->id, 1);
  EXPECT_STREQ(r->links[1]->name, "~1");
  EXPECT_EQ(r->links[1]->id, 2);
  EXPECT_EQ(r->links[2]->id, 3);
  // At either end of the road the neighbour is null, so walking does not wrap around.
  EXPECT_EQ(r->nextLink(r->links[2]), nullptr);
  EXPECT_EQ(r->prevLink(r->links[0]), nullptr);
  EXPECT_EQ(r->nextLink(r->links[0]), r->links[1]);

  // "~7" at index 2 becomes "~2" with id 3.
  Road* s = m.createRoad("S");
  linkOf(s, a, b);
  linkOf(s, b, c);
  linkOf(s, c, d)->setRawName("~7");
  m.newId();
  EXPECT_STREQ(s->links[2]->name, "~2");
  EXPECT_EQ(s->links[2]->id, 3);
}

TEST(RoadNumbering, RoadWithoutLinksIsDeletedAndLaterIdsDrop) {
  RoadMgr m;
  roadThrough(m, "A", {{0, 0}, {10, 0}});
  Road* b = roadThrough(m, "B", {{0, 10}, {10, 10}});
  roadThrough(m, "C", {{0, 20}, {10, 20}});
  // Deletes the links but leaves the road in the manager; it goes only at the next newId, after
  // which b must not be used.
  b->links.clean(MDELETE);
  m.newId();
  ASSERT_EQ(m.roads.nbElem(), 2);
  // Road ids have no gaps: C was the third road and moves up to 2. Node ids are closed up too, but
  // start at 0.
  EXPECT_EQ(m.roadByName("C")->id, 2);
  EXPECT_EQ(m.nodes.nbElem(), 4);  // B's nodes went with it
  for (int i = 0; i < m.nodes.nbElem(); i++) EXPECT_EQ(m.nodes[i]->id, i);
}

TEST(RoadCopy, SharedNodeIsCopiedOnce) {
  RoadMgr m;
  Road* r = roadThrough(m, "R", {{0, 0}, {100, 0}, {200, 0}});
  const int before = m.nodes.nbElem();
  // Two links have four ends, but the middle node is shared, so a correct copy adds three nodes.
  // Copying each link on its own would add four and break the road in the middle.
  Road* c = static_cast<Road*>(r->duplicate());
  m.addRoad(c);
  EXPECT_EQ(m.nodes.nbElem(), before + 3);
  EXPECT_EQ(c->links[0]->nodeB, c->links[1]->nodeA);
  EXPECT_NE(c->links[0]->nodeB, r->links[0]->nodeB);
}

// check returns null for a sound road and otherwise a message with the road's name. A link missing
// its nodes can still be written: each missing end is stored as -1.
TEST(RoadCheck, LinkWithoutNodeIsReportedAndWrittenWithMinusOne) {
  RoadMgr m;
  Road* r = roadThrough(m, "Broken", {{0, 0}, {100, 0}});
  EXPECT_EQ(r->check(), nullptr);
  RoadLink* l = new RoadLink(r);
  r->links.addElem(l);
  ASSERT_NE(r->check(), nullptr);
  EXPECT_STREQ(r->check(), "Strip problem with Road: Broken");
  char* buf = nullptr;
  size_t len = 0;
  // The stream sets buf and len reliably only once it is flushed or closed, so the text is read
  // after fclose. The buffer then belongs to the caller and is released with free.
  FILE* f = open_memstream(&buf, &len);
  l->write(f);
  fclose(f);
  EXPECT_NE(std::string(buf).find("-1\t-1\n"), std::string::npos);
  free(buf);
}

TEST(RoadDefaults, NewRoadSettingsStartKnown) {
  RoadMgr m;
  Road* r = m.createRoad("R");
  EXPECT_EQ(r->extra6, 0);
  EXPECT_EQ(r->kind, 1);
  RoadLink l(r);
  // The default lies slightly above 25. Float comparison allows 4 steps of about 0.0000019 at this
  // size, so a plain 25 would fail here too.
  EXPECT_FLOAT_EQ(l.speed, 25.000019f);
  EXPECT_GT(l.speed, 25.0f);
}

// Version gates: each fixture holds one road of two links and three nodes written by an older
// version; the values that version stores come back, the others keep their defaults.
struct GateCase {
  const char* file;
  int costMode, storedSwitch;
  float radius;
  int mergeTraffic, mergeLength;
  int control, roadKind;
  float cost;
  int shape;
};

TEST(RoadFiles, VersionGatesReadWhatEachVersionWrote) {
  // Read down a column to find the gate: storedSwitch changes at 225, the radius and merge
  // settings at 275, the road kind at 573, the cost at 579 and the link shape at 603. The pair 572
  // and 573 lies directly on both sides of the kind gate.
  const GateCase cases[] = {
      {"v224.rds", 3, 1, 150.0f, 0, 500, 4, 2, 1.0f, 0},
      {"v225.rds", 3, 0, 150.0f, 0, 500, 4, 2, 1.0f, 0},
      {"v275.rds", 3, 0, 90.0f, 1, 300, 4, 2, 1.0f, 0},
      {"v572.rds", 3, 0, 90.0f, 1, 300, 4, 2, 1.0f, 0},
      {"v573.rds", 3, 0, 90.0f, 1, 300, 4, 4, 1.0f, 0},
      {"v579.rds", 3, 0, 90.0f, 1, 300, 4, 4, 2.5f, 0},
      {"v603.rds", 3, 0, 90.0f, 1, 300, 4, 4, 2.5f, 1},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.file);
    RoadMgr m;
    FILE* f = fopen(fixture(c.file).c_str(), "r");
    ASSERT_NE(f, nullptr);
    // The version is the file's first line and is not read by the manager; it is taken off here
    // and passed on so that read knows which fields to expect.
    int v = 0;
    ASSERT_EQ(fscanf(f, "%d\n", &v), 1);
    ASSERT_EQ(m.read(f, v), 1);
    fclose(f);
    m.relinkAll();
    EXPECT_EQ(m.costMode, c.costMode);
    EXPECT_EQ(m.storedSwitch, c.storedSwitch);
    EXPECT_FLOAT_EQ(m.nodeSearchRadius, c.radius);
    EXPECT_EQ(m.mergeTraffic, c.mergeTraffic);
    EXPECT_EQ(m.mergeLength, c.mergeLength);
    ASSERT_EQ(m.roads.nbElem(), 1);
    Road* r = m.roads[0];
    ASSERT_EQ(r->links.nbElem(), 2);
    EXPECT_EQ(r->kind, c.roadKind);
    EXPECT_FLOAT_EQ(r->cost, c.cost);
    EXPECT_EQ(r->links[0]->shape, c.shape);
    EXPECT_EQ(r->links[0]->nodeB, r->links[1]->nodeA);
    ASSERT_EQ(m.nodes.nbElem(), 3);
    // Control 4 is the traffic light. It sits on the middle node, so this also shows that the
    // nodes kept their order.
    EXPECT_EQ(m.nodes[1]->control, c.control);
    EXPECT_EQ(r->check(), nullptr);
  }
}

}  // namespace
