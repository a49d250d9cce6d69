// The database's navigation part: what databases saved so far hold reads and writes back as
// the stand-in did; the navigation section of old map-area bodies; the layer requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/standin_records.h"
#include "maps/terrain_rep.h"
#include "navigation/navigation_part.h"
#include "platform/fs.h"
#include "database/tests/support/database_folder_test.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "database/tests/support/standin_texts.h"

namespace {

class NavigationPartTest : public testing::Test {
 protected:
  void SetUp() override { installNavigation(); }
  void TearDown() override { uninstallNavigation(); }
};

// The navigation record of a database of version dv without navigation objects, with sizes
// and scales other than the defaults.
std::string partText(int dv) {
  std::string empty = navigationEmpty();
  size_t from = std::string("***\n***\n").size();
  size_t to = empty.find("0\n20\t1\t1\t0\n");
  std::string settings = empty.substr(from, to - from);
  if (dv < 510) settings = replaced(settings, "\n0\t0\t0\t1\t1\t0\n", "\n0\t0\t0\t1\n");
  std::string s = "Nav\n***\n" + settings + "1\n";
  if (dv > 245) s += dv > 300 ? "24\t0\t3\t5\n" : "24\t0\t3\n";
  if (dv > 560) s += "2.000000\t30.000000\t25\t2\n";
  if (dv >= 248) s += std::string(dv > 327 ? "130\n" : "") + "1\n0\n0\n0\n0\n0\n0\n2\t3\t1\n0\n";
  s += "0\n";
  if (dv >= 73) s += "1\n";
  if (dv >= 383) s += "0\n1\nStations\n/tle/stations.txt\n";
  return s;
}

}  // namespace

TEST_F(NavigationPartTest, RecordsOfEveryDatabaseVersionReadAndWriteAsTheStandInDid) {
  for (int dv :
       {73, 244, 245, 246, 247, 248, 300, 301, 327, 328, 382, 383, 509, 510, 560, 561, 610}) {
    SCOPED_TRACE(dv);
    std::string text = partText(dv);
    std::unique_ptr<DbPart> standIn(makeNavigationStandIn());
    std::unique_ptr<DbPart> part(makeDbPart(DBP_Navigation, nullptr));
    ASSERT_NE(partNavigation(part.get()), nullptr);
    std::string rest;
    ASSERT_EQ(readRecordText(standIn.get(), text + "next\n", dv), 1);
    ASSERT_EQ(readRecordText(part.get(), text + "next\n", dv, nullptr, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    EXPECT_EQ(recordText(part.get()), recordText(standIn.get()));
    RNav* nav = partNavigation(part.get());
    EXPECT_EQ(nav->hidden, 1);
    EXPECT_EQ(nav->symbolSize, dv > 245 ? 24 : 20);
    EXPECT_EQ(nav->general2, dv > 245 ? 3 : 1);
    EXPECT_EQ(nav->createCount, dv > 300 ? 5 : 0);
    EXPECT_EQ(nav->sizeA, dv > 560 ? 25 : 20);
    EXPECT_EQ(nav->general1, dv >= 248 ? 2 : 1);  // the user data, from 248
    EXPECT_EQ(nav->geo != nullptr, dv >= 248);
  }
  // The empty record of a new database, byte for byte.
  std::unique_ptr<DbPart> part(makeDbPart(DBP_Navigation, nullptr));
  EXPECT_EQ(recordText(part.get()), navigationEmpty());
}

TEST_F(NavigationPartTest, BadRecordsFailTheLoad) {
  std::string text = partText(610);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"plans", replaced(text, "0\n1\n0\n1\nStations", "2\n1\n0\n1\nStations")},
      {"orbits", replaced(text, "0\n1\nStations", "3\n1\nStations")},
      {"count beyond the end", replaced(text, "1\n0\n0\n0\n0\n0\n0\n2\t3\t1", "1\n99999\n")},
      {"cut short", text.substr(0, text.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DbPart> part(makeDbPart(DBP_Navigation, nullptr));
    testing::internal::CaptureStdout();
    EXPECT_EQ(readRecordText(part.get(), c.text, 610), 0);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
  }
}

TEST_F(NavigationPartTest, OldMapAreaBodyLoadsItsNavigationSectionIntoTheDatabase) {
  TestInstall install;
  Database db;
  RNav* nav = databaseNavigation(&db);
  ASSERT_NE(nav, nullptr);
  TerrainRep area;
  area.database = &db;
  FILE* f = fopen(fixture("body_v260.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(area.readBody(f, 260), 1);
  fclose(f);
  ASSERT_EQ(nav->countNavaids(), 1);
  EXPECT_STREQ(nav->geo->navaids[0]->ident, "BNA");
  EXPECT_EQ(nav->geo->navaids[0]->origin, 1);
  EXPECT_EQ(nav->countWaypoints(), 1);
  EXPECT_EQ(nav->symbolSize, 20);
}

TEST_F(NavigationPartTest, LayerRequestsOfCode115BindAndLoadOrEmptyTheData) {
  TestInstall install;
  Database db;
  RNav* nav = databaseNavigation(&db);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(navigationLoadLayer(nav, fixture("full_v130.rnav").c_str()), 1);
  EXPECT_EQ(nav->path, fixture("full_v130.rnav"));
  EXPECT_EQ(nav->name, "full_v130");
  EXPECT_EQ(nav->countNavaids(), 2);
  EXPECT_EQ(nav->state, 1);
  EXPECT_EQ(navigationCleanLayer(nav), 1);
  EXPECT_EQ(nav->countOrigin(0), 0);
  EXPECT_TRUE(nav->name.empty());
  testing::internal::CaptureStdout();
  EXPECT_EQ(navigationLoadLayer(nav, "/nowhere/absent.rnav"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("absent.rnav"), std::string::npos);
  EXPECT_EQ(navigationLoadLayer(nullptr, "x"), 0);
}

// A scenario's run-time requests of code 115 reach the database's navigation data through the
// map-area seam.
TEST_F(NavigationPartTest, ScenarioLayerRequestsOfCode115ReachTheNavigationData) {
  TestInstall install;
  Database db;
  RNav* nav = databaseNavigation(&db);
  ASSERT_NE(nav, nullptr);
  MapAreaSeam* seam = mapAreaSeam();
  EXPECT_EQ(seam->layerRequest(nullptr, &db, 115, 1, fixture("full_v130.rnav").c_str()), 1);
  EXPECT_EQ(nav->countNavaids(), 2);
  EXPECT_EQ(seam->layerRequest(nullptr, &db, 115, 0, ""), 1);
  EXPECT_EQ(nav->countOrigin(0), 0);
  uninstallNavigation();
  EXPECT_EQ(seam->layerRequest(nullptr, &db, 115, 1, fixture("full_v130.rnav").c_str()), 0)
      << "nothing takes them without the navigation library";
  EXPECT_EQ(nav->countNavaids(), 0);
  installNavigation();
}
