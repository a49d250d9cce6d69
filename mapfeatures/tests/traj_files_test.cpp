// Trajectory exchange files: ".csv", ".gpx", ".txt" and ".trj", as tables of small hand-written
// files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/kernel_flavour.h"
#include "mapfeatures/map_features.h"
#include "database/tests/support/db_test_env.h"
#include "mapfeatures/tests/support/feature_files.h"

namespace {

constexpr double kMetresPerDegree = 40075016.6856 / 360;

const char* const kGpxHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"handheld\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

TEST(TrajectoryFiles, ImportsMakeTheTrajectoriesOfEachFormat) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    int answer;
    std::vector<std::pair<std::string, int>> made;   // name, points
  };
  const std::string longLine(3000, '7');
  const Case cases[] = {
      {"csv of three lines", "walk.csv", "45.0,6.0,100\n45.1,6.1,110\n45.2,6.2,120\n", 3,
       {{"walk", 3}}},
      {"csv with a blank second line", "short.csv", "45.0,6.0,100\n\n45.2,6.2,120\n", 1,
       {{"short", 1}}},
      {"csv line with one field and an overlong line", "odd.CSV", "45.0\n" + longLine + "\n", 2,
       {{"odd", 2}}},
      {"gpx: CDATA name and two segments", "walk.gpx",
       std::string(kGpxHead) +
           "  <metadata>\n    <name><![CDATA[Walk]]></name>\n  </metadata>\n  <trk>\n"
           "    <trkseg>\n      <trkpt lat=\"45.0\" lon=\"6.0\"><ele>300</ele></trkpt>\n"
           "      <trkpt lat=\"45.1\" lon=\"6.1\"></trkpt>\n    </trkseg>\n    <trkseg>\n"
           "      <trkpt lat=\"45.2\" lon=\"6.2\"><ele>310</ele></trkpt>\n    </trkseg>\n"
           "  </trk>\n</gpx>\n",
       2, {{"Walk", 2}, {"Walk_1", 1}}},
      {"gpx route", "route.gpx",
       std::string(kGpxHead) +
           "  <metadata>\n    <name>Tour</name>\n  </metadata>\n  <rte>\n    <name>r</name>\n"
           "    <rtept lat=\"45.0\" lon=\"6.0\"></rtept>\n"
           "    <rtept lat=\"45.1\" lon=\"6.1\" extra=\"1\"></rtept>\n"
           "    <rtept lat=\"45.2\" lon=\"6.2\"><ele>5</ele></rtept>\n  </rte>\n</gpx>\n",
       1, {{"Tour", 2}}},
      {"gpx point before any segment", "early.gpx",
       std::string(kGpxHead) + "<trkpt lat=\"1\" lon=\"2\"></trkpt>\n</gpx>\n", 0, {}},
      {"another extension", "walk.kml", "45.0,6.0,100\n", 0, {}},
      {"a path leaving its folder", "../walk.csv", "", 0, {}},
  };
  kernelSetEngine(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (!c.text.empty()) {
      ASSERT_TRUE(put(dir.path() + "/" + c.file, c.text));
    }
    TrajMgr m(nullptr, nullptr);
    EXPECT_EQ(m.importFile(c.file, dir.path().c_str(), nullptr), c.answer);
    ASSERT_EQ(m.count(), (int)c.made.size());
    for (const auto& want : c.made) {
      TrajRep* t = static_cast<TrajRep*>(m.findByName(want.first.c_str()));
      ASSERT_NE(t, nullptr) << want.first;
      EXPECT_EQ(t->count(), want.second) << want.first;
    }
  }
}

TEST(TrajectoryFiles, TrackPointsBecomeFlatMapMetres) {
  ScratchDir dir;
  ASSERT_TRUE(put(dir.file("one.gpx"), std::string(kGpxHead) +
                               "<trk><name>x</name>\n<trkseg>\n"
                               "<trkpt lat=\"45.0\" lon=\"6.0\"></trkpt>\n</trkseg></trk>\n"));
  TrajMgr m(nullptr, nullptr);
  ASSERT_EQ(m.importFile(dir.file("one.gpx").c_str(), nullptr, nullptr), 1);
  TrajRep* t = static_cast<TrajRep*>(m.item(0));
  ASSERT_EQ(t->count(), 1);
  EXPECT_NEAR(t->point(0)->v.pos.x, 6.0 * kMetresPerDegree, 1e-6);
  EXPECT_NEAR(t->point(0)->v.pos.y, 45.0 * kMetresPerDegree, 1e-6);
  EXPECT_EQ(t->point(0)->v.pos.z, 0.0);
}

TEST(TrajectoryFiles, TextExportImportGivesHiddenWideTrajectoriesWithTheSameValues) {
  ScratchDir dir;
  TrajMgr m(nullptr, nullptr);
  m.setTrajPoint("Red", -1, WCoord(1, 2, 30, WC_XYZ), 1.5f, 2, 3, 40.0f);
  m.setTrajPoint("Red", -1, WCoord(4, 5, 60, WC_XYZ), 2.5f, 4, 5, 50.0f);
  m.setTrajPoint("Blue", -1, WCoord(7, 8, 90, WC_XYZ), 0, 0, 0, 10.0f);
  m.setTrajDisplay("Red", 1, 0x0000ff);
  m.setTrajDisplay("Blue", 1, 0xff0000);
  EXPECT_EQ(m.exportFile(dir.file("out.txt").c_str(), nullptr), 2);
  EXPECT_EQ(m.exportFile(dir.file("out.kml").c_str(), nullptr), 0);
  EXPECT_FALSE(std::fopen(dir.file("out.kml").c_str(), "r"));

  TrajMgr back(nullptr, nullptr);
  EXPECT_EQ(back.importFile(dir.file("out.txt").c_str(), nullptr, nullptr), 2);
  for (const char* name : {"Red", "Blue"}) {
    SCOPED_TRACE(name);
    TrajRep* a = static_cast<TrajRep*>(m.findByName(name));
    TrajRep* b = static_cast<TrajRep*>(back.findByName(name));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->visible(), 0);
    EXPECT_EQ(b->style(), 2);
    EXPECT_EQ(b->colour(), a->colour());
    ASSERT_EQ(b->count(), a->count());
    for (int i = 0; i < a->count(); i++) {
      const PointValues &va = a->point(i)->v, &vb = b->point(i)->v;
      EXPECT_EQ(vb.pos.x, va.pos.x);
      EXPECT_EQ(vb.pos.z, va.pos.z);   // the third field is the altitude
      EXPECT_EQ(vb.third, va.third);
      EXPECT_EQ(vb.second, va.second);
      EXPECT_EQ(vb.first, va.first);
      EXPECT_EQ(vb.reach, va.reach);
    }
  }
  // Short lines keep defaults, a count above what follows stops at the end, a header of 0
  // reads nothing.
  ASSERT_TRUE(put(dir.file("short.txt"), "Anything,2\nA,3,255\n1,2\n"));
  TrajMgr s(nullptr, nullptr);
  EXPECT_EQ(s.importFile(dir.file("short.txt").c_str(), nullptr, nullptr), 2);
  ASSERT_NE(s.findByName("A"), nullptr);
  TrajRep* a = static_cast<TrajRep*>(s.findByName("A"));
  ASSERT_EQ(a->count(), 1);
  EXPECT_EQ(a->point(0)->v.pos.z, 0.0);
  EXPECT_EQ(a->point(0)->v.reach, 10.0f);
  ASSERT_TRUE(put(dir.file("none.txt"), "Trajectory, 0\nA,1,0\n1,2,3,4,5,6,7\n"));
  EXPECT_EQ(s.importFile(dir.file("none.txt").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(s.count(), 1);
  // Whole-number fields beyond an int read as 0 (their cast was undefined): a count of 1e300
  // reads nothing, a colour or point value of 3e121 reads 0.
  ASSERT_TRUE(put(dir.file("huge.txt"), "Trajectory,1e300\nB,1,0\n1,2,3\n"));
  EXPECT_EQ(s.importFile(dir.file("huge.txt").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(s.findByName("B"), nullptr);
  ASSERT_TRUE(put(dir.file("wide.txt"), "Trajectory,1\nC,1,3e121\n1,2,3,4,3e121,-3e121\n"));
  EXPECT_EQ(s.importFile(dir.file("wide.txt").c_str(), nullptr, nullptr), 1);
  TrajRep* c = static_cast<TrajRep*>(s.findByName("C"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->colour(), 0);
  ASSERT_EQ(c->count(), 1);
  EXPECT_EQ(c->point(0)->v.second, 0);
  EXPECT_EQ(c->point(0)->v.first, 0);
}

TEST(TrajectoryFiles, RecordFilesSaveLoadSaveIdentically) {
  ScratchDir dir;
  TrajMgr m(nullptr, nullptr);
  m.setTrajPoint("Loop", -1, WCoord(1, 2, 3, WC_XYZ), 1, 2, 3, 4);
  m.setTrajPoint("Loop", -1, WCoord(5, 6, 7, WC_XYZ), 1, 2, 3, 4);
  EXPECT_EQ(m.exportFile("first", dir.path().c_str()), 1);   // extension added
  TrajMgr back(nullptr, nullptr);
  EXPECT_EQ(back.importFile("first.trj", dir.path().c_str(), nullptr), 1);
  EXPECT_EQ(back.exportFile(dir.file("second.trj").c_str(), nullptr), 1);
  EXPECT_EQ(slurp(dir.file("second.trj")), slurp(dir.file("first.trj")));
}

}  // namespace
