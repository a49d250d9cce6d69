// Points, paths and trajectories: records of every version, feature files, KML texts,
// geometry, the feature events and the operations of generated code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "dbobj/tests/support/interface_fakes.h"
#include "draw/opengl_lib.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "mapfeatures/search_ptn.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "mapfeatures/tests/support/feature_files.h"

namespace {

// The common part of an old record (name line; id, kind, short value and colour; the visible
// flag above version 190; the code block; no link line).
std::string oldCommon(const char* name, int kind, int colour, int K) {
  return std::string(name) + "\n7\t" + std::to_string(kind) + "\t0\t" + std::to_string(colour) +
         (K > 190 ? "\n1\n0\n" : "\n0\n");
}

class MapFeatures : public ::testing::Test {
 protected:
  void SetUp() override { kernelSetEngine(1); }
  void TearDown() override { kernelSetEngine(0); }
};

TEST_F(MapFeatures, PointRecordsOfEachVersionReadAndTheNextRecordFollows) {
  const std::string pos = "100.0\t200.0\t5.0\n0\t24\t78\n0.0\n";
  struct Case {
    int K;
    std::string sizeLines;
    std::string tail;   // after the common part
    float size;
    int follow;
    float iconScale;
    const char* icon;
  };
  const std::string common301 = "P1\n7\t48\n1\t0\t255\n1\t0\t1\n0\nnull\n";
  const Case cases[] = {
      {147, "12.0\n", "", 12, 1, 1.0f, ""},
      {200, "12.0\t0\n", "", 12, 0, 1.0f, ""},
      {301, "12.0\t0\t3\t2.5\n2.0\t1\n", "NULL\n", 12, 0, 2.0f, ""},
      {301, "12.0\t0\t3\t2.5\n2.0\t1\n", "pin\n", 12, 0, 2.0f, "pin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.K);
    const std::string common = c.K < 269 ? oldCommon("P1", 1, 255, c.K) : common301;
    // Reach unit 7 is out of range: read as metres.
    const std::string record =
        pos + c.sizeLines + emptyEvent() + "4\t1.5\t3\t7\t25.0\n" + common + c.tail;
    LocPointMgr m(nullptr, nullptr);
    FILE* f = textFile(record + record);
    LocPoint a(&m), b(&m);
    ASSERT_EQ(a.readBody(f, c.K, 610), 1);
    ASSERT_EQ(b.readBody(f, c.K, 610), 1);
    std::fclose(f);
    EXPECT_STREQ(b.name, "P1");
    EXPECT_EQ(b.v.pos.x, 100.0);
    EXPECT_EQ(b.size, c.size);
    EXPECT_EQ(b.followGround, c.follow);
    EXPECT_EQ(b.iconScale, c.iconScale);
    EXPECT_EQ(b.iconPath, c.icon);
    EXPECT_EQ(b.v.reachUnit, 0);
    EXPECT_EQ(b.v.first, 4);
    EXPECT_EQ(b.v.second, 3);
    EXPECT_FLOAT_EQ(b.v.third, 1.5f);
    EXPECT_FLOAT_EQ(b.v.reach, 25.0f);
    EXPECT_EQ(b.colour(), 255);
    // What the reader took, the writer gives back in the current form, which reads again to
    // the same text.
    const std::string again = written(&b);
    LocPoint c2(&m);
    FILE* g = textFile(again);
    ASSERT_EQ(c2.readBody(g, kFeatureFormatVersion, kFeatureDbVersion), 1);
    std::fclose(g);
    EXPECT_EQ(written(&c2), again);
  }
}

// A database member that answers one object by name, as the logic list does.
class OneNamedObject : public DbPart {
 public:
  explicit OneNamedObject(BaseObj* o) : object(o) {}
  int write(FILE*, const char*) override { return 1; }
  int read(FILE*, int, const char*) override { return 1; }
  Base* findObjectNamed(const char* name) override {
    return name && object->name && std::strcmp(name, object->name) == 0 ? object : nullptr;
  }
  BaseObj* object;
};

TEST_F(MapFeatures, AnItemLinkedToADatabaseObjectKeepsTheLinkThroughItsRecord) {
  kernelSetEngine(0);
  Database db;
  IfaceObj patrol(32, "Patrol");
  OneNamedObject part(&patrol);
  DbPart* const logics = db.logics;
  db.logics = &part;
  LocPointMgr m(&db, nullptr);
  LocPoint linked(&m, "P1");
  linked.linkObject(&patrol);
  LocPoint plain(&m, "P2");
  const std::string record = written(&linked);
  EXPECT_NE(record.find("Patrol\n"), std::string::npos) << record;
  EXPECT_EQ(written(&plain).find("Patrol"), std::string::npos);

  FILE* f = textFile(record + written(&plain));
  LocPoint a(&m), b(&m);
  EXPECT_EQ(a.readBody(f, kFeatureFormatVersion, kFeatureDbVersion), 1);
  EXPECT_EQ(b.readBody(f, kFeatureFormatVersion, kFeatureDbVersion), 1);
  std::fclose(f);
  EXPECT_EQ(a.linked, &patrol) << "the link is found again by the object's name";
  EXPECT_EQ(b.linked, nullptr);
  EXPECT_STREQ(b.name, "P2") << "the record after a linked one reads from its start";
  db.logics = logics;
}

TEST_F(MapFeatures, FeatureFilesOfOlderHeadersLoadAndCutShortFilesKeepTheItems) {
  ScratchDir dir;
  LocPointMgr m(nullptr, nullptr);
  LocPoint* p = new LocPoint(&m, "Alpha");
  m.add(p);
  ASSERT_EQ(m.save("S", dir.path().c_str(), "D"), 1);
  const std::string file = dir.file("Points_S.fea");
  const std::string text = readWholeFile(file);
  ASSERT_EQ(text.substr(0, 12), "301\n610\n1\n1\n");   // flags word 1, one record
  // The point's record of the current version.
  const std::string record = text.substr(std::string("301\n610\n1\n1\n").size());
  struct Case {
    std::string head;
    int loads;
    int flagsWord;
  };
  const Case cases[] = {
      {"301\n610\n0\n1\n", 1, 0},
      {"301\n581\n1\n", 1, 1},      // no flags line: the default 1
      {"301\n610\n0\n-3\n", 0, 0},  // a negative count is refused
      {"301\n610\n0\n2\n", 0, 0},   // fewer records than announced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    writeWholeFile(file, c.head + record);
    m.setFlagsWord(5);
    ASSERT_EQ(m.loadFile(file.c_str()), c.loads);
    ASSERT_EQ(m.count(), 1);   // a refused file keeps the point held
    EXPECT_STREQ(m.items.get(0)->name, "Alpha");
    EXPECT_EQ(m.flagsWord(), c.loads ? c.flagsWord : 5);
  }
  // A missing file empties the manager.
  std::remove(file.c_str());
  EXPECT_EQ(m.loadFile(file.c_str()), 0);
  EXPECT_EQ(m.count(), 0);
}

TEST_F(MapFeatures, TrajectoriesReadTheModeLineByVersionAndRenameDuplicatesOnLoad) {
  TrajMgr m(nullptr, nullptr);
  TrajRep* t = new TrajRep(&m, "A");
  t->addPoint(WCoord(0, 0, 0));
  t->addPoint(WCoord(100, 0, 0));
  t->addPoint(WCoord(200, 0, 0));
  t->endMode = 2;
  t->followGround = 1;
  t->option = 4;
  t->turn = 45;
  m.add(t);
  // Records of older versions (no point, so that only the mode line and the common part of
  // that version differ); the record after each one is read from the right place.
  struct Case {
    int K;
    const char* modeLine;
    const char* common;   // after the event definition
    int end, follow, option, turn;
  };
  const Case cases[] = {{147, "2\n", "B\n7\t3\t0\t0\n0\n", 2, 0, 0, 30},
                        {200, "2\t1\n", "B\n7\t3\t0\t0\n1\n0\n", 2, 1, 0, 30},
                        {260, "2\t1\t4\n", "B\n7\t3\t0\t0\n1\n0\n", 2, 1, 4, 30},
                        {301, "2\t1\t4\t45\n", "B\n7\t48\n3\t0\t0\n1\t1\t1\n0\nnull\n", 2,
                         1, 4, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.K);
    const std::string record = std::string("0\n") + c.modeLine + emptyEvent() + c.common;
    TrajRep r(&m), next(&m);
    FILE* f = textFile(record + record);
    ASSERT_EQ(r.readBody(f, c.K, 610), 1);
    ASSERT_EQ(next.readBody(f, c.K, 610), 1);
    std::fclose(f);
    EXPECT_EQ(r.endMode, c.end);
    EXPECT_EQ(r.followGround, c.follow);
    EXPECT_EQ(r.option, c.option);
    EXPECT_EQ(r.turn, c.turn);
    EXPECT_STREQ(next.name, "B");
  }
  // The current record written and read back gives the same text.
  const std::string current = written(t);
  TrajRep back(&m);
  FILE* f = textFile(current);
  ASSERT_EQ(back.readBody(f, 301, 610), 1);
  std::fclose(f);
  EXPECT_EQ(written(&back), current);
  EXPECT_EQ(back.count(), 3);

  // Two trajectories named A in one file: the second is renamed A_<id>; the points of each
  // are numbered 0 to N-1.
  ScratchDir dir;
  TrajRep* twin = static_cast<TrajRep*>(t->duplicateAt(0, 0));
  m.items.addElem(twin);
  twin->id = 2;
  ASSERT_EQ(m.save("S", dir.path().c_str(), "D"), 1);
  ASSERT_EQ(m.loadFile(dir.file("Trajectories_S.fea").c_str()), 1);
  ASSERT_EQ(m.count(), 2);
  EXPECT_STREQ(m.items.get(0)->name, "A");
  EXPECT_STREQ(m.items.get(1)->name, "A_2");
  TrajRep* r = static_cast<TrajRep*>(m.items.get(1));
  ASSERT_EQ(r->count(), 3);
  for (int i = 0; i < 3; i++) EXPECT_EQ(r->point(i)->id, i);
}

TEST_F(MapFeatures, TrajectoryDistancesAndLines) {
  TrajMgr m(nullptr, nullptr);
  TrajRep* t = m.createLine("T", WCoord(0, 0, 0), WCoord(200, 0, 0), 3);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->count(), 3);
  EXPECT_DOUBLE_EQ(t->distanceAlong(WCoord(0, 0, 0), 0, -1), 200.0);
  EXPECT_FLOAT_EQ(t->length, 200.0f);
  EXPECT_DOUBLE_EQ(t->distanceAlong(WCoord(0, 0, 0), 3, -1), 0.0);    // start outside
  EXPECT_DOUBLE_EQ(t->distanceAlong(WCoord(0, 0, 0), -1, -1), 0.0);
  // Both nearest the middle point: A to it, then it to B.
  EXPECT_DOUBLE_EQ(t->distanceBetween(WCoord(90, 0, 0), WCoord(110, 10, 0)),
                   10.0 + std::hypot(10.0, 10.0));
  // Forward along the route: A to point 0, one leg, point 1 to B.
  EXPECT_DOUBLE_EQ(t->distanceBetween(WCoord(0, 5, 0), WCoord(100, 5, 0)), 5.0 + 100.0 + 5.0);
  // Backward: the leg between the two nearest points counts as well.
  EXPECT_DOUBLE_EQ(t->distanceBetween(WCoord(200, 5, 0), WCoord(100, 5, 0)), 5.0 + 100.0 + 5.0);
  const WCoord mid = t->positionOnLeg(1, 0.5);
  EXPECT_DOUBLE_EQ(mid.x, 150.0);
  EXPECT_EQ(t->positionOnLeg(2, 0.5).x, 0.0);
  EXPECT_DOUBLE_EQ(t->distanceToRoute(WCoord(50, 30, 0)), 30.0);
  EXPECT_EQ(t->nextPoint(t->point(0), 1), t->point(1));
  EXPECT_EQ(t->nextPoint(t->point(0), -1), nullptr);
  EXPECT_EQ(t->startPoint(-1), t->point(2));

  struct Case {
    int count;
    int points;
  };
  for (const Case& c : {Case{1, 2}, Case{5, 5}}) {
    const std::string name = "L" + std::to_string(c.count);
    TrajRep* line = m.createLine(name.c_str(), WCoord(0, 0, 0), WCoord(400, 0, 0), c.count);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->count(), c.points);
    for (int i = 0; i < c.points; i++)
      EXPECT_DOUBLE_EQ(line->point(i)->v.pos.x, 400.0 * i / (c.points - 1));
  }
  EXPECT_EQ(m.createLine("T", WCoord(0, 0, 0), WCoord(1, 0, 0), 2), nullptr);   // name taken
  EXPECT_STREQ(m.prepareNew("T", 0), "Trajectory T already exists");
  EXPECT_STREQ(m.prepareNew("", 0), "Trajectory name is empty");
  // Index -1 removes the whole trajectory; an index inside removes one point.
  EXPECT_EQ(m.removePointAt("L5", 1), 1);
  EXPECT_EQ(static_cast<TrajRep*>(m.findByName("L5"))->count(), 4);
  EXPECT_EQ(m.removePointAt("L5", -1), 1);
  EXPECT_EQ(m.findByName("L5"), nullptr);
  EXPECT_EQ(m.removePointAt("L5", -1), 0);
}

TEST_F(MapFeatures, PathsDrawACurveStripAndRenumberTheirPoints) {
  PathMgr m(nullptr, nullptr);
  ASSERT_EQ(m.prepareNew("P", 0), nullptr);
  EXPECT_STREQ(m.prepareNew("P", 0), "Already exist with this name!");
  EXPECT_STREQ(m.prepareNew("", 0), "Name the Path!");
  PathRep* p = static_cast<PathRep*>(m.findByName("P"));
  p->addPoint(WCoord(0, 0, 0));
  p->addPoint(WCoord(100, 0, 0));
  // The curve passes through the points and the strip stops a hundredth of the leg short.
  EXPECT_DOUBLE_EQ(p->curveAt(0).x, 0.0);
  EXPECT_DOUBLE_EQ(p->curveAt(0.5).x, 100.0);
  EXPECT_FLOAT_EQ(p->length, 100.0f);
  p->addPoint(WCoord(200, 0, 0));
  p->addPoint(WCoord(300, 0, 0));
  ASSERT_EQ(p->count(), 4);
  EXPECT_EQ(p->removePoint(p->point(1)), 1);
  for (int i = 0; i < p->count(); i++) EXPECT_EQ(p->point(i)->id, i + 1);
  EXPECT_EQ(m.setPathPoint("Q", 0, WCoord(5, 6, 7), 1.5f, 2, 3, 40.0f), 1);
  PathRep* q = static_cast<PathRep*>(m.findByName("Q"));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->point(0)->v.second, 2);
  EXPECT_EQ(m.updatePoint("Q", 0, WCoord(8, 6, 7), -1.0f, -1, 9, -1.0f), 1);
  EXPECT_EQ(q->point(0)->v.second, 2);
  EXPECT_EQ(q->point(0)->v.first, 9);
  EXPECT_EQ(q->point(0)->v.pos.x, 8.0);
  EXPECT_EQ(m.updatePoint("Q", 3, WCoord(8, 6, 7), -1.0f, -1, 9, -1.0f), 0);

  // A record of kind version 147 has only the end mode on its mode line.
  const std::string old = "0\n2\n" + emptyEvent() + oldCommon("Old", FT_Path, 0, 147);
  PathRep r(&m);
  FILE* f = textFile(old + old);
  ASSERT_EQ(r.readBody(f, 147, 610), 1);
  ASSERT_EQ(r.readBody(f, 147, 610), 1);
  std::fclose(f);
  EXPECT_EQ(r.endMode, 2);
  EXPECT_EQ(r.followGround, 0);
  EXPECT_STREQ(r.name, "Old");

  // A ".pth" file carries the paths; importing it again replaces them by name.
  ScratchDir dir;
  ASSERT_EQ(m.exportFile("roads", dir.path().c_str()), 2);
  PathMgr other(nullptr, nullptr);
  EXPECT_EQ(other.importFile("roads.pth", dir.path().c_str()), 2);
  EXPECT_EQ(other.importFile("roads", dir.path().c_str()), 2);
  ASSERT_EQ(other.count(), 2);
  PathRep* back = static_cast<PathRep*>(other.findByName("P"));
  ASSERT_EQ(back->count(), 3);
  EXPECT_EQ(back->point(2)->v.pos.x, 300.0);
  EXPECT_EQ(other.importFile("roads.trj", dir.path().c_str()), 0);
}

// The event definitions of points, paths, trajectories and the lines' points are written with
// the item: once the items have ids (relink), their definitions have ids too, so a design
// process writes them without the log's warning about an item without id.
TEST_F(MapFeatures, EventDefinitionsOfItemsAndTheirPointsAreWrittenWithIds) {
  kernelSetEngine(0);
  int32_t counter = 100;
  int32_t* boundBefore = setIdFileCounter(&counter);
  const int modeBefore = setIdMode(1);   // ids from memory, no database folder
  LocPointMgr points(nullptr, nullptr);
  PathMgr paths(nullptr, nullptr);
  TrajMgr trajectories(nullptr, nullptr);
  // The item of each manager, and its event definitions (the item's, then its points').
  auto lineItem = [](MapFeatureMgr* m, const char* name) -> MapFeature* {
    if (m->prepareNew(name, 0) != nullptr) return nullptr;
    LineRep* line = dynamic_cast<LineRep*>(m->findByName(name));
    if (line)
      for (double x : {0.0, 100.0, 200.0}) line->appendAt(WCoord(x, 0, 0));
    return line;
  };
  auto pointItem = [](MapFeatureMgr* m, const char* name) -> MapFeature* {
    LocPoint* p = new LocPoint(static_cast<LocPointMgr*>(m), name);
    m->add(p);
    return p;
  };
  auto eventsOf = [](MapFeature* item) {
    std::vector<PlacedObject*> out;
    if (auto* p = dynamic_cast<LocPoint*>(item)) out.push_back(&p->v.event);
    if (auto* line = dynamic_cast<LineRep*>(item)) {
      out.push_back(&line->event);
      for (int i = 0; i < line->count(); i++) out.push_back(&line->linePoint(i)->v.event);
    }
    return out;
  };
  struct Case {
    MapFeatureMgr* manager;
    const char* name;
    std::function<MapFeature*(MapFeatureMgr*, const char*)> make;
  } cases[] = {{&points, "L", pointItem}, {&paths, "P", lineItem}, {&trajectories, "T", lineItem}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFeature* item = c.make(c.manager, c.name);
    ASSERT_NE(item, nullptr);
    item->relink();
    std::vector<int> ids;
    for (PlacedObject* e : eventsOf(item)) {
      EXPECT_GE(e->id, 0);
      ids.push_back(e->id);
    }
    item->relink();
    std::vector<int> again;
    for (PlacedObject* e : eventsOf(item)) again.push_back(e->id);
    EXPECT_EQ(again, ids) << "an id once given stays";
    FILE* log = tmpfile();
    FILE* saved = logFile;
    logFile = log;
    FILE* out = tmpfile();
    EXPECT_EQ(item->write(out), 1);
    std::fclose(out);
    logFile = saved;
    rewind(log);
    char said[256] = "";
    const bool warned = std::fgets(said, sizeof said, log) != nullptr;
    std::fclose(log);
    EXPECT_FALSE(warned) << said;
  }
  setIdMode(modeBefore);
  setIdFileCounter(boundBefore);
}

TEST_F(MapFeatures, KmlOfAPointAndOfAHiddenOne) {
  LocPointMgr m(nullptr, nullptr);
  LocPoint* p = new LocPoint(&m, "Tower");
  m.add(p);
  p->v.pos = WCoord(48.5, 2.25, 100, WC_LLA);
  EXPECT_STREQ(p->getText(100),
               "      <Placemark id=\"pt_1\"> \n"
               "        <name>Tower</name> \n"
               "        <visibility>1</visibility> \n"
               "        <styleUrl>#PointIcon</styleUrl> \n"
               "        <Point id=\"pt_p1\"> \n"
               "          <extrude>1</extrude> \n"
               "          <altitudeMode>absolute</altitudeMode> \n"
               "          <coordinates>2.250000,48.500000,100.000000</coordinates>\n"
               "        </Point>  \n"
               "      </Placemark> \n");
  EXPECT_STREQ(p->getText(5), "");
  p->setVisible(0);
  EXPECT_STREQ(p->getText(101), "");
}

// The kinds serve as templates of their manager's create (a copy at the offset, named
// uniquely); the points of a line are no templates.
TEST_F(MapFeatures, ItemsCreateCopiesThroughTheirManagerAndPointsOfLinesDoNot) {
  LocPointMgr m(nullptr, nullptr);
  LocPoint* p = new LocPoint(&m, "Tower");
  m.add(p);
  p->v.pos = WCoord(100, 200, 0);
  Feature* copy = m.create(p, 10, 20);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->name, "Tower2");
  EXPECT_EQ(m.count(), 2);
  EXPECT_EQ(copy->id, 2) << "joined as the kind adds: numbered by its place";
  m.runFlag = 1;
  Feature* during = m.create(p, 0, 0);
  ASSERT_NE(during, nullptr);
  EXPECT_EQ(during->flags & 0xffff, 1) << "made during a run: marked for deletion at its end";
  m.runFlag = 0;
  m.removeByName(during->name);
  TrajMgr lines(nullptr, nullptr);
  ASSERT_EQ(lines.setPoint("Leg", 0, WCoord(10, 20, 30), 0, 0, 0, 10), 1);
  auto* leg = static_cast<TrajRep*>(lines.findByName("Leg"));
  ASSERT_GT(leg->points.nbElem(), 0);
  EXPECT_EQ(lines.create(leg->point(0), 0, 0), nullptr);
  EXPECT_NE(lines.create(leg, 0, 0), nullptr);
  // writeItems gives every item's KML one after another; a hidden one gives nothing.
  p->setVisible(0);
  const std::string path = ::testing::TempDir() + "/items.kml";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  m.writeItems(f, 100);
  std::fclose(f);
  const std::string kml = readWholeFile(path);
  EXPECT_EQ(kml, copy->getText(100));
  EXPECT_NE(kml.find("<name>Tower2</name>"), std::string::npos);
}

TEST_F(MapFeatures, KmlOfATrajectoryWritesItsColourBlueFirst) {
  TrajMgr m(nullptr, nullptr);
  // The whole position (its type included) goes to the point.
  ASSERT_EQ(m.setPoint("Leg", 0, WCoord(10, 20, 30, WC_LLA), 0, 0, 0, 10), 1);
  TrajRep* t = static_cast<TrajRep*>(m.findByName("Leg"));
  t->setColour(0x0a0b0c);   // red 0c, green 0b, blue 0a
  const std::string kml = t->getText(100);
  EXPECT_NE(kml.find("        <color>ff0a0b0c</color> \n"), std::string::npos) << kml;
  EXPECT_NE(kml.find("    <Placemark id=\"tj_1\"> \n      <name>Leg</name> \n"), std::string::npos);
  EXPECT_NE(kml.find("         20.000000,10.000000,30.000000\n        </coordinates> \n"),
            std::string::npos);
  t->setVisible(0);
  EXPECT_STREQ(t->getText(100), "");
}

// A hidden item is exported and reported as shown once the context that drew it last shows
// hidden items (display mode 2), and hidden again under a context in another mode.
TEST_F(MapFeatures, DisplayModeTwoExportsAndReportsHiddenItems) {
  LocPointMgr points(nullptr, nullptr);
  PathMgr paths(nullptr, nullptr);
  TrajMgr trajs(nullptr, nullptr);
  ASSERT_EQ(points.addPoint("Tower", WCoord(10, 20, 30, WC_LLA), ""), 1);
  ASSERT_EQ(paths.setPathPoint("Road", 0, WCoord(10, 20, 30, WC_LLA), 0, 0, 0, 10), 1);
  ASSERT_EQ(trajs.setPoint("Leg", 0, WCoord(10, 20, 30, WC_LLA), 0, 0, 0, 10), 1);
  OpenGlLib plain("plain"), all("all");
  all.displayMode = 2;
  for (MapFeatureMgr* m : {(MapFeatureMgr*)&points, (MapFeatureMgr*)&paths,
                           (MapFeatureMgr*)&trajs}) {
    MapFeature* item = m->item(0);
    SCOPED_TRACE(item->name);
    item->setVisible(0);
    item->setStyle(2);
    item->setColour(255);
    struct Case {
      OpenGlLib* context;
      bool shown;
    };
    for (const Case& c : {Case{nullptr, false}, Case{&all, true}, Case{&plain, false}}) {
      item->drawnWith(c.context);
      EXPECT_EQ(std::string(item->getText(100)).empty(), !c.shown);
      EXPECT_EQ(item->displayText(), c.shown ? "1\t2\t255" : "0\t2\t255");
    }
    // The mode of the last draw counts, also once its context is gone.
    OpenGlLib* gone = new OpenGlLib("gone");
    gone->displayMode = 2;
    item->drawnWith(gone);
    delete gone;
    EXPECT_FALSE(std::string(item->getText(100)).empty());
    all.displayMode = 0;
    item->drawnWith(&all);
    EXPECT_STREQ(item->getText(100), "");
    all.displayMode = 2;
  }
}

TEST_F(MapFeatures, RunningManagersReportRemovalsDeletionsAndDisplayUpdates) {
  MemoryRing ring;
  PathMgr m(nullptr, &ring.ring);
  m.setPathPoint("Road", 0, WCoord(0, 0, 0), 0, 0, 0, 10);
  m.setPathPoint("Road", 1, WCoord(10, 0, 0), 0, 0, 0, 10);
  m.setPathPoint("Road", 2, WCoord(20, 0, 0), 0, 0, 0, 10);
  EXPECT_TRUE(ring.drain().empty());   // nothing is reported before the run
  m.start();
  PathRep* road = static_cast<PathRep*>(m.findByName("Road"));
  road->removePoint(road->point(1));
  std::vector<EvtRecord> events = ring.drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_STREQ(events[0].name, "_RemoveFea");
  EXPECT_EQ(events[0].code, kFeatureEventPayload);
  FeaturePayload p = MemoryRing::payload(events[0]);
  EXPECT_EQ(p.itemId, 2);
  EXPECT_EQ(p.kind, FT_Path);
  EXPECT_EQ(p.mgrKind, FT_Path);
  EXPECT_EQ(p.code, FU_RemovePoint);
  EXPECT_STREQ(p.name, "Road");
  EXPECT_FLOAT_EQ(p.x, 10.0f);

  EXPECT_EQ(m.setDisplay("Road", 3, 0x00ff00), 1);
  events = ring.drain();
  ASSERT_EQ(events.size(), 1u);
  p = MemoryRing::payload(events[0]);
  EXPECT_EQ(p.code, FU_Display);
  EXPECT_EQ(p.shape, -1);
  EXPECT_STREQ(p.text, "1\t3\t65280");

  // A display update that hides the item, style 1, pure red.
  FeaturePayload update{};
  update.code = FU_Display;
  std::strcpy(update.text, "0\t1\t255");
  road->applyUpdate(update);
  EXPECT_EQ(road->visible(), 0);
  EXPECT_EQ(road->style(), 1);
  EXPECT_EQ(road->colour(), 255);

  // Removal by name: reported, taken out, not deleted.
  m.removeNamed("Road");
  events = ring.drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_STREQ(events[0].name, "_DeleteFea");
  EXPECT_EQ(MemoryRing::payload(events[0]).code, FU_Delete);
  EXPECT_EQ(m.count(), 0);
  ASSERT_EQ(m.takenOut.nbElem(), 1);
  EXPECT_EQ(static_cast<MapFeature*>(m.takenOut.get(0))->live, 0);

  // Items added during the run are gone after it; items read before stay.
  m.setPathPoint("Temp", 0, WCoord(0, 0, 0), 0, 0, 0, 10);
  LocPointMgr points(nullptr, &ring.ring);
  points.addPoint("Kept", WCoord(1, 2, 3), "");
  points.start();
  points.addPoint("During", WCoord(1, 2, 3), "");
  m.stop();
  points.stop();
  EXPECT_EQ(m.findByName("Temp"), nullptr);
  EXPECT_NE(points.findByName("Kept"), nullptr);
  EXPECT_EQ(points.findByName("During"), nullptr);
  events = ring.drain();
  ASSERT_GE(events.size(), 2u);
  EXPECT_STREQ(events.back().name, "_UpdateFea");
  EXPECT_EQ(MemoryRing::payload(events.back()).code, FU_Create);
}

// A point removed through its line's manager by name (the form generated code calls): only a
// point of the named line goes, reported while running, and the rest are numbered again.
template <class Mgr, class Line>
void removeNamedPoints(int firstId,
                       int (*setPoint)(Mgr&, const char*, int, const WCoord&),
                       int (*removeNamed)(Mgr&, const char*, decltype(((Line*)nullptr)->point(0)))) {
  MemoryRing ring;
  Mgr m(nullptr, &ring.ring);
  for (int i = 0; i < 3; i++) ASSERT_EQ(setPoint(m, "A", i, WCoord(10.0 * i, 0, 0)), 1);
  ASSERT_EQ(setPoint(m, "B", 0, WCoord(5, 5, 0)), 1);
  m.start();
  ring.drain();
  Line* a = static_cast<Line*>(m.findByName("A"));
  Line* b = static_cast<Line*>(m.findByName("B"));
  // Another line's point, a missing line and no point change nothing and report nothing.
  EXPECT_EQ(removeNamed(m, "A", b->point(0)), 0);
  EXPECT_EQ(removeNamed(m, "Gone", a->point(0)), 0);
  EXPECT_EQ(removeNamed(m, "A", nullptr), 0);
  EXPECT_EQ(b->count(), 1);
  EXPECT_EQ(a->count(), 3);
  EXPECT_TRUE(ring.drain().empty());

  EXPECT_EQ(removeNamed(m, "A", a->point(1)), 1);
  const std::vector<EvtRecord> events = ring.drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_STREQ(events[0].name, "_RemoveFea");
  const FeaturePayload p = MemoryRing::payload(events[0]);
  EXPECT_EQ(p.code, FU_RemovePoint);
  EXPECT_EQ(p.itemId, firstId + 1);
  EXPECT_STREQ(p.name, "A");
  ASSERT_EQ(a->count(), 2);
  EXPECT_DOUBLE_EQ(a->point(1)->v.pos.x, 20.0);
  EXPECT_EQ(a->point(0)->id, firstId);
  EXPECT_EQ(a->point(1)->id, firstId + 1);
  m.stop();
}

TEST_F(MapFeatures, PointsRemovedThroughTheManagerByLineName) {
  removeNamedPoints<PathMgr, PathRep>(
      1,
      [](PathMgr& m, const char* n, int i, const WCoord& w) {
        return m.setPathPoint(n, i, w, 0, 0, 0, 10);
      },
      [](PathMgr& m, const char* n, PathPoint* p) { return m.removePoint(n, p); });
  removeNamedPoints<TrajMgr, TrajRep>(
      0,
      [](TrajMgr& m, const char* n, int i, const WCoord& w) {
        return m.setPoint(n, i, w, 0, 0, 0, 10);
      },
      [](TrajMgr& m, const char* n, TrajPoint* p) { return m.removePoint(n, p); });
}

TEST_F(MapFeatures, PointTextFilesImportWithinTheirFields) {
  ScratchDir dir;
  LocPointMgr m(nullptr, nullptr);
  const std::string file = dir.file("pts.txt");
  struct Case {
    std::string text;
    int answer;
  };
  const Case cases[] = {
      {"LocPoint, 2\nP1,100,200,0,255\nP2,1,2\n", 2},   // P2: missing fields count as 0
      {"Points, 1\nP3,1,2,3,4\n", 0},
      {"LocPoint, 5\nP1,7,8,9,1\n", 5},                  // fewer lines than announced
      {"LocPoint, 1\nP2,1,2,0,1.1e16\n", 1},            // a colour beyond an int reads as 0
  };
  for (const Case& c : cases) {
    writeWholeFile(file, c.text);
    EXPECT_EQ(m.importFile(file.c_str(), nullptr), c.answer) << c.text;
  }
  ASSERT_EQ(m.count(), 2);
  LocPoint* p1 = static_cast<LocPoint*>(m.findByName("P1"));
  EXPECT_EQ(p1->v.pos.x, 7.0);
  EXPECT_EQ(p1->colour(), 1);
  EXPECT_EQ(p1->style(), 1);
  LocPoint* p2 = static_cast<LocPoint*>(m.findByName("P2"));
  EXPECT_EQ(p2->v.pos.y, 2.0);
  EXPECT_EQ(p2->v.pos.z, 0.0);
  EXPECT_EQ(p2->colour(), 0);
  // A ".pnt" round trip keeps the points.
  ASSERT_EQ(m.exportFile("all", dir.path().c_str()), 2);
  LocPointMgr other(nullptr, nullptr);
  EXPECT_EQ(other.importFile("all.pnt", dir.path().c_str()), 2);
  ASSERT_EQ(other.count(), 2);
  EXPECT_EQ(static_cast<LocPoint*>(other.findByName("P1"))->v.pos.y, 8.0);
  EXPECT_EQ(other.importFile("all.xyz", dir.path().c_str()), 0);
}

// An import leaves the items as the next load of the saved feature file has them: in name
// order (the sort switch is on), each id its place in the list, every event definition with an
// id of its own. Imports of point lists, zone area lists and pattern collections left the
// items in file order with the ids of that order (and a point's event definition at id -1),
// so that the first save after an import was reordered and renumbered by its next load.
TEST(FeatureImports, ImportedItemsAreSavedAsTheirNextLoadHasThem) {
  MemoryIds ids{100};
  ScratchDir dir;
  {
    SearchPtnMgr made(nullptr, nullptr);
    for (const char* name : {"Sb", "Sa"}) {
      SearchPtn* p = new SearchPtn(&made, name);
      p->createArea(0, 0, 0);
      made.add(p);
    }
    ASSERT_EQ(made.exportFile(dir.file("two.spx").c_str(), nullptr), 2);
  }
  const std::string shape = "1\t3\t0 0 10 0 10 10 0 0 0 0 0 0 0 0 0 0 0 0 0 0 100 0\n";
  struct Case {
    const char* file;
    std::string text;  // empty: the file is there already
    std::function<MapFeatureMgr*()> make;
    std::function<int(MapFeatureMgr*, const std::string&)> import;
  };
  const Case cases[] = {
      {"pts.txt", "LocPoint,2\nPb,1,2,3\nPa,4,5,6\n",
       [] { return new LocPointMgr(nullptr, nullptr); },
       [](MapFeatureMgr* m, const std::string& f) {
         return static_cast<LocPointMgr*>(m)->importFile(f.c_str(), nullptr);
       }},
      {"zones.cira", "Zb_Ind\n" + shape + "Za_Ind\n" + shape,
       [] { return new ZoneMgr(nullptr, nullptr); },
       [](MapFeatureMgr* m, const std::string& f) {
         return static_cast<ZoneMgr*>(m)->importFile(f.c_str(), nullptr, nullptr);
       }},
      {"two.spx", "", [] { return new SearchPtnMgr(nullptr, nullptr); },
       [](MapFeatureMgr* m, const std::string& f) {
         return static_cast<SearchPtnMgr*>(m)->importFile(f.c_str(), nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.text.empty()) writeWholeFile(dir.file(c.file), c.text);
    std::unique_ptr<MapFeatureMgr> m(c.make());
    ASSERT_GT(c.import(m.get(), dir.file(c.file)), 0);
    ASSERT_EQ(m->items.nbElem(), 2);
    EXPECT_LT(std::strcmp(m->item(0)->name, m->item(1)->name), 0) << "in name order";
    EXPECT_EQ(m->item(0)->id, 1);
    EXPECT_EQ(m->item(1)->id, 2);
    ASSERT_EQ(m->save("S", dir.path().c_str(), "db"), 1);
    const std::string file = FeatureMgr::filePath(dir.path().c_str(), m->name, "S");
    const std::string first = readWholeFile(file);
    std::unique_ptr<MapFeatureMgr> back(c.make());
    ASSERT_EQ(back->loadFile(file.c_str()), 1);
    ASSERT_EQ(back->save("S", dir.path().c_str(), "db"), 1);
    EXPECT_EQ(readWholeFile(file), first);
  }
}

}  // namespace
