// Trajectory exchange files: ".csv", ".gpx", ".txt" and ".trj", as tables of small hand-written
// files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/kernel_flavour.h"
#include "mapfeatures/map_features.h"
#include "database/tests/support/db_test_env.h"
#include "mapfeatures/tests/support/feature_files.h"

namespace {

// Metres of one degree along the equator, about 111319.49, used for longitude and latitude alike
// because the map is flat: no cosine of the latitude enters.
constexpr double kMetresPerDegree = 40075016.6856 / 360;

// Leaves the gpx element open, so a text built on it has to close it with its own end tag to be
// well formed.
const char* const kGpxHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"handheld\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

// Each import answers a count, but of different things: a CSV file makes one trajectory and
// answers its points, while a GPX file answers the trajectories made. Three CSV lines therefore
// give 3 with one trajectory, and a GPX route of three points gives 1.
TEST(TrajectoryFiles, ImportsMakeTheTrajectoriesOfEachFormat) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    // Kept apart from the size of the list below because the two differ for CSV files.
    int answer;
    std::vector<std::pair<std::string, int>> made;   // name, points
  };
  // The 3000 digits have to count as one line: together with the one-field line before it the file
  // gives 2 points, where a reader that took the line in pieces would give more.
  const std::string longLine(3000, '7');
  // A CSV trajectory is named after the file without its extension, and a GPX one after the name
  // in the metadata, with _1 added for the second segment. A blank line ends a CSV file, so the
  // point after it is not read, and the extension is matched in either case. A GPX point outside a
  // segment or route makes nothing, and the import answers 0.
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
       1, {{"Tour", 3}}},
      {"gpx point before any segment", "early.gpx",
       std::string(kGpxHead) + "<trkpt lat=\"1\" lon=\"2\"></trkpt>\n</gpx>\n", 0, {}},
      {"another extension", "walk.kml", "45.0,6.0,100\n", 0, {}},
      {"a path leaving its folder", "../walk.csv", "", 0, {}},
  };
  kernelSetEngine(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    // An empty text stands for no file at all; the path that leaves the folder is to be refused
    // without anything being written outside the scratch directory.
    if (!c.text.empty()) {
      ASSERT_TRUE(put(dir.path() + "/" + c.file, c.text));
    }
    // A new manager for each case keeps the count and the name suffixes free of what an earlier
    // case made.
    TrajMgr m(nullptr, nullptr);
    EXPECT_EQ(m.importFile(c.file, dir.path().c_str(), nullptr), c.answer);
    ASSERT_EQ(m.count(), (int)c.made.size());
    for (const auto& want : c.made) {
      // The cast keeps a null result null, so the check after it still catches a missing name.
      TrajRep* t = static_cast<TrajRep*>(m.findByName(want.first.c_str()));
      ASSERT_NE(t, nullptr) << want.first;
      EXPECT_EQ(t->count(), want.second) << want.first;
    }
  }
}

// Longitude becomes x and latitude y, the reverse of their order in the file. Longitude 6 gives x
// of about 667916.94 and latitude 45 gives y of about 5009377.09; a point without an elevation
// lies at exactly 0.
TEST(TrajectoryFiles, TrackPointsBecomeFlatMapMetres) {
  ScratchDir dir;
  ASSERT_TRUE(put(dir.file("one.gpx"), std::string(kGpxHead) +
                               "<trk><name>x</name>\n<trkseg>\n"
                               "<trkpt lat=\"45.0\" lon=\"6.0\"></trkpt>\n</trkseg></trk>\n"
                               "</gpx>\n"));
  TrajMgr m(nullptr, nullptr);
  ASSERT_EQ(m.importFile(dir.file("one.gpx").c_str(), nullptr, nullptr), 1);
  TrajRep* t = static_cast<TrajRep*>(m.item(0));
  ASSERT_EQ(t->count(), 1);
  EXPECT_NEAR(t->point(0)->v.pos.x, 6.0 * kMetresPerDegree, 1e-6);
  EXPECT_NEAR(t->point(0)->v.pos.y, 45.0 * kMetresPerDegree, 1e-6);
  EXPECT_EQ(t->point(0)->v.pos.z, 0.0);
}

// GPX files as common tools write them: namespaces declared or prefixed, metadata with links
// and times, attributes in any order, elements over several lines, extensions of other
// namespaces.
TEST(TrajectoryFiles, GpxFilesOfCommonTools) {
  // There is no separate answer here, since a GPX import has to answer the number of trajectories
  // it made.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, int>> made;   // name, points
    double lat0, lon0, ele0;                          // the first point
  };
  // In the first case the metadata name wins over the track's own, the elevation is read through
  // the line breaks around it, and the ele of the extension's namespace must not replace 1200.5
  // with 9. In the second the entity is decoded before the name is cleaned: the ampersand becomes
  // n and the spaces underscores. The third has no name anywhere and gets Fea, not the file's
  // name.
  const Case cases[] = {
      {"GPX 1.1 with extensions and elements over lines",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
       "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
       "     xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\"\n"
       "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
       "     creator=\"Tracker 2.0\" version=\"1.1\">\n"
       "  <metadata>\n    <link href=\"http://www.example.com\"><text>Example</text></link>\n"
       "    <name>Ride</name>\n    <time>2020-01-01T08:00:00Z</time>\n  </metadata>\n"
       "  <trk>\n    <name>Morning ride</name>\n    <trkseg>\n"
       "      <trkpt\n          lon=\"6.5\" lat=\"45.5\">\n        <ele>\n          1200.5\n"
       "        </ele>\n        <time>2020-01-01T08:00:00Z</time>\n        <extensions>\n"
       "          <gpxtpx:TrackPointExtension><gpxtpx:hr>120</gpxtpx:hr>"
       "<gpxtpx:ele>9</gpxtpx:ele></gpxtpx:TrackPointExtension>\n"
       "        </extensions>\n      </trkpt>\n"
       "      <trkpt lat='45.6' lon='6.6'/>\n    </trkseg>\n  </trk>\n</gpx>\n",
       {{"Ride", 2}}, 45.5, 6.5, 1200.5},
      {"GPX 1.0 under a prefix, name at the root, a route",
       "<?xml version=\"1.0\"?>\n<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/0\" "
       "version=\"1.0\"><g:name>Old &amp; new</g:name><g:rte><g:rtept lat=\"1\" lon=\"2\">"
       "<g:ele>3</g:ele></g:rtept></g:rte><g:trk><g:trkseg><g:trkpt lat=\"1.5\" lon=\"2.5\"/>"
       "</g:trkseg></g:trk></g:gpx>",
       {{"Old_n_new", 1}, {"Old_n_new_1", 1}}, 1, 2, 3},  // names made identifiers
      {"no namespace, CR LF lines",
       "<gpx version=\"1.1\">\r\n<trk><trkseg>\r\n<trkpt lat=\"-10\" lon=\"-170\">\r\n"
       "<ele>-5</ele></trkpt>\r\n</trkseg></trk>\r\n</gpx>\r\n",
       {{"Fea", 1}}, -10, -170, -5},
  };
  kernelSetEngine(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ASSERT_TRUE(put(dir.file("t.gpx"), c.text));
    TrajMgr m(nullptr, nullptr);
    EXPECT_EQ(m.importFile(dir.file("t.gpx").c_str(), nullptr, nullptr), (int)c.made.size());
    ASSERT_EQ(m.count(), (int)c.made.size());
    // Going by index also checks the order: in the prefixed file the route comes first and keeps
    // the plain name, and the track after it takes the suffix.
    for (size_t i = 0; i < c.made.size(); i++) {
      TrajRep* t = static_cast<TrajRep*>(m.item((int)i));
      EXPECT_STREQ(t->name, c.made[i].first.c_str());
      EXPECT_EQ(t->count(), c.made[i].second);
    }
    const WCoord& p = static_cast<TrajRep*>(m.item(0))->point(0)->v.pos;
    // Signs carry through: longitude -170 gives x of about -18924313.43. The elevation is already
    // in metres and is not scaled.
    EXPECT_NEAR(p.x, c.lon0 * kMetresPerDegree, 1e-6);
    EXPECT_NEAR(p.y, c.lat0 * kMetresPerDegree, 1e-6);
    EXPECT_NEAR(p.z, c.ele0, 1e-9);
  }
}

// A GPX file that is not a well-formed track file is refused whole with a line that says why;
// the trajectories already held stay as they were.
TEST(TrajectoryFiles, BadGpxFilesAreRefusedWhole) {
  const std::string head = kGpxHead;
  // A good segment put before the fault in some cases: an import that kept what it had read so far
  // would leave two trajectories instead of one.
  const std::string seg = "<trk><trkseg><trkpt lat=\"45\" lon=\"6\"/></trkseg></trk>\n";
  struct Case {
    const char* what;
    std::string text;
    // A fragment that the printed line must contain, so the rest of the wording may change freely.
    const char* said;
  } cases[] = {
      {"empty file", "", "no element found"},
      {"cut short after a segment", head + seg + "<trk><trkseg><trkpt lat=\"1\"", "line"},
      {"not XML", "45.0,6.0\n", "syntax error"},
      {"root not gpx", "<kml><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></kml>", "not gpx"},
      {"point without lon", head + seg + "<trk><trkseg><trkpt lat=\"1\"/></trkseg></trk></gpx>",
       "without lat or lon"},
      {"latitude not a number", head + "<trk><trkseg><trkpt lat=\"north\" lon=\"6\"/>"
                                "</trkseg></trk></gpx>", "lat \"north\""},
      {"latitude beyond 90", head + "<trk><trkseg><trkpt lat=\"95\" lon=\"6\"/>"
                             "</trkseg></trk></gpx>", "lat \"95\""},
      {"elevation not a number", head + "<trk><trkseg><trkpt lat=\"1\" lon=\"6\">"
                                 "<ele>high</ele></trkpt></trkseg></trk></gpx>", "elevation"},
      {"undeclared prefix", "<gpx><x:trk/></gpx>", "unbound prefix"},
  };
  kernelSetEngine(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ASSERT_TRUE(put(dir.file("bad.gpx"), c.text));
    TrajMgr m(nullptr, nullptr);
    // Stands for the user's earlier work; it must still be the only trajectory after the refusal.
    m.add(new TrajRep(&m, "Kept"));
    // Only one capture can be open at a time, so it has to be ended before the next case. The
    // check in between is an EXPECT for that reason: an ASSERT would leave the test with the
    // capture still open.
    testing::internal::CaptureStdout();
    // A refused file answers -1, distinct from the 0 of an extension that is not supported.
    EXPECT_EQ(m.importFile(dir.file("bad.gpx").c_str(), nullptr, nullptr), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("bad.gpx"), std::string::npos) << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    ASSERT_EQ(m.count(), 1);
    EXPECT_STREQ(m.item(0)->name, "Kept");
  }
}

TEST(TrajectoryFiles, TextExportImportGivesHiddenWideTrajectoriesWithTheSameValues) {
  ScratchDir dir;
  TrajMgr m(nullptr, nullptr);
  // The manager starts empty, so setting a point under a new name also makes the trajectory. Red's
  // values differ from field to field, which lets a swap of two fields in the file show up.
  m.setPoint("Red", -1, WCoord(1, 2, 30, WC_XYZ), 1.5f, 2, 3, 40.0f);
  m.setPoint("Red", -1, WCoord(4, 5, 60, WC_XYZ), 2.5f, 4, 5, 50.0f);
  m.setPoint("Blue", -1, WCoord(7, 8, 90, WC_XYZ), 0, 0, 0, 10.0f);
  // The two colours are each other's byte reversal, so a mix-up of red and blue on either side
  // would be noticed.
  m.setDisplay("Red", 1, 0x0000ff);
  m.setDisplay("Blue", 1, 0xff0000);
  EXPECT_EQ(m.exportFile(dir.file("out.txt").c_str(), nullptr), 2);
  // An extension without a writer answers 0 and must not leave an empty file behind, which the
  // failed open confirms.
  EXPECT_EQ(m.exportFile(dir.file("out.kml").c_str(), nullptr), 0);
  EXPECT_FALSE(std::fopen(dir.file("out.kml").c_str(), "r"));

  TrajMgr back(nullptr, nullptr);
  EXPECT_EQ(back.importFile(dir.file("out.txt").c_str(), nullptr, nullptr), 2);
  for (const char* name : {"Red", "Blue"}) {
    SCOPED_TRACE(name);
    TrajRep* a = static_cast<TrajRep*>(m.findByName(name));
    TrajRep* b = static_cast<TrajRep*>(back.findByName(name));
    ASSERT_NE(b, nullptr);
    // Visibility and style are set by the import itself, whereas the colour has to come through
    // the file.
    EXPECT_EQ(b->visible(), 0);
    EXPECT_EQ(b->style(), 2);
    EXPECT_EQ(b->colour(), a->colour());
    ASSERT_EQ(b->count(), a->count());
    for (int i = 0; i < a->count(); i++) {
      // Compared exactly, without a tolerance: the chosen values have short decimal forms that
      // text can hold without loss.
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
  // The answer is the 2 of the header although only A follows, as the count of 1 further down
  // shows. A announces three points and gets the single one present.
  EXPECT_EQ(s.importFile(dir.file("short.txt").c_str(), nullptr, nullptr), 2);
  ASSERT_NE(s.findByName("A"), nullptr);
  TrajRep* a = static_cast<TrajRep*>(s.findByName("A"));
  ASSERT_EQ(a->count(), 1);
  // The line gives only x and y, so altitude and reach keep the defaults of a new point, 0 and 10.
  EXPECT_EQ(a->point(0)->v.pos.z, 0.0);
  EXPECT_EQ(a->point(0)->v.reach, 10.0f);
  ASSERT_TRUE(put(dir.file("none.txt"), "Trajectory, 0\nA,1,0\n1,2,3,4,5,6,7\n"));
  EXPECT_EQ(s.importFile(dir.file("none.txt").c_str(), nullptr, nullptr), 0);
  // The same manager is used on purpose: A from the earlier file must remain and nothing may be
  // added to the list.
  EXPECT_EQ(s.count(), 1);
  // Whole-number fields beyond an int read as 0 (their cast was undefined): a count of 1e300
  // reads nothing, a colour or point value of 3e121 reads 0.
  ASSERT_TRUE(put(dir.file("huge.txt"), "Trajectory,1e300\nB,1,0\n1,2,3\n"));
  EXPECT_EQ(s.importFile(dir.file("huge.txt").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(s.findByName("B"), nullptr);
  // The fifth and sixth fields are the ones out of range, one in each direction. Unlike an
  // oversized count, they do not stop the read: the trajectory and its point are still made.
  ASSERT_TRUE(put(dir.file("wide.txt"), "Trajectory,1\nC,1,3e121\n1,2,3,4,3e121,-3e121\n"));
  EXPECT_EQ(s.importFile(dir.file("wide.txt").c_str(), nullptr, nullptr), 1);
  TrajRep* c = static_cast<TrajRep*>(s.findByName("C"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->colour(), 0);
  ASSERT_EQ(c->count(), 1);
  EXPECT_EQ(c->point(0)->v.second, 0);
  EXPECT_EQ(c->point(0)->v.first, 0);
}

// Comparing the bytes of two saves covers whatever the record holds, without a list of fields to
// keep up to date.
TEST(TrajectoryFiles, RecordFilesSaveLoadSaveIdentically) {
  ScratchDir dir;
  TrajMgr m(nullptr, nullptr);
  m.setPoint("Loop", -1, WCoord(1, 2, 3, WC_XYZ), 1, 2, 3, 4);
  m.setPoint("Loop", -1, WCoord(5, 6, 7, WC_XYZ), 1, 2, 3, 4);
  EXPECT_EQ(m.exportFile("first", dir.path().c_str()), 1);   // extension added
  TrajMgr back(nullptr, nullptr);
  // Here the folder is given apart from the name; the next export passes a full path and no
  // folder, so both ways of naming a file are used.
  EXPECT_EQ(back.importFile("first.trj", dir.path().c_str(), nullptr), 1);
  EXPECT_EQ(back.exportFile(dir.file("second.trj").c_str(), nullptr), 1);
  // A file that cannot be opened reads as an empty text, so two missing files would compare equal;
  // the answers of 1 checked above are what show that both were written.
  EXPECT_EQ(slurp(dir.file("second.trj")), slurp(dir.file("first.trj")));
}

}  // namespace
