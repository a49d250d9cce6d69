/*
 * Exercises how navigation records travel between memory, an .rnav file and the text part stored
 * in the database. Records carry an origin, 0 for reference data and 1 for user data, and that
 * byte decides where each goes: saveFile with false keeps origin 0, write keeps origin 1, and
 * saveFile with true puts both in one file. The round-trip tests load a fixture, save it and
 * compare bytes, so a change in field order or number format shows up at once. The remaining tests
 * cover odd or broken input, the search for a file, binding by setFile and reload, and the two
 * kinds of copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "navigation/rnav_db.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"

namespace {

std::string data(const std::string& name) { return fixture(name); }

// Fills every list with one record of origin 1 (a route and procedures with a leg, areas with
// a point).
void addUserRecords(RNavDb& db) {
  // The helper makes 12 records: navaid, waypoint, holding, airport, runway and route are 6, the
  // loop adds 4 procedures, then a region and a restrict. Tests below rely on that total, so a
  // record added here changes the expected 12 and 25.
  navSetText(db.createNavaid("UNA", "LF")->text5, "user navaid");
  db.createWaypoint("UWP", "LF");
  db.createHolding("UNA", "LF")->turn = 'L';
  db.createAirport("LFXX", "LF");
  db.createRunway("27R", "LFXX", "LF")->bearing = 272.0f;
  AirRefEnroute* route = db.createRoute("UR1", 1);
  route->legs.emplace_back(new AirRouteLeg());
  // The level of the last leg shows in the route's own level after reading: 'H' comes back as 1,
  // where the 'L' of the reference file gives 0.
  route->legs.back()->level = 'H';
  route->legs.back()->filePos = route->legs.back()->nav.pos = WCoord(45, 6, 0, WC_LLA);
  // The four procedures share name, airport and region and differ in kind alone, yet each counts
  // as a record of its own.
  for (int kind : {PK_Sid, PK_Star, PK_Approach, PK_Final}) {
    AirRefProcedure* p = db.createProcedure("UP1", "LFXX", "LF", kind);
    p->legs.emplace_back(new AirProcLeg());
    p->legs.back()->filePos = p->legs.back()->nav.pos = WCoord(45, 6, 0, WC_LLA);
  }
  AirRefRegion* region = db.createRegion("UREG", RK_Region2);
  region->points.emplace_back(new AirAreaPoint());
  AirRefRestrict* restrict = db.createRestrict("UR", "LF");
  restrict->points.emplace_back(new AirAreaPoint());
}

}  // namespace

TEST(RNavFile, ReferenceFileLoadsAndSavesBackByteForByte) {
  ScratchDir dir;
  RNav nav;
  ASSERT_TRUE(nav.loadFile(data("full_v130.rnav").c_str()));
  EXPECT_EQ(nav.state, 1);
  EXPECT_EQ(nav.countNavaids(), 2);
  EXPECT_EQ(nav.countWaypoints(), 1);
  EXPECT_EQ(nav.countHoldings(), 1);
  EXPECT_EQ(nav.countAirports(), 1);
  EXPECT_EQ(nav.countRunways(), 1);
  EXPECT_EQ(nav.countRoutes(), 1);
  EXPECT_EQ(nav.countSids() + nav.countStars() + nav.countApproaches() + nav.countFinals(), 4);
  // Not the sum of the four lists, which is 4 on the line before: one of the kinds is left out of
  // this count.
  EXPECT_EQ(nav.countProcedures(), 3);
  EXPECT_EQ(nav.countRegions(), 1);
  EXPECT_EQ(nav.countRestricts(), 1);
  // 2 navaids + 1 waypoint + 1 holding + 1 airport + 1 runway + 1 route + 4 procedures + 1 region
  // + 1 restrict = 13. Legs and area points belong to their owners and are not counted.
  EXPECT_EQ(nav.countOrigin(0), 13);
  EXPECT_EQ(nav.countOrigin(1), 0);
  EXPECT_EQ(nav.air->routes[0]->legs.size(), 2u);
  EXPECT_EQ(nav.air->routes[0]->level, 0);  // the last leg is 'L'
  EXPECT_EQ(nav.areas->regions[0]->points.size(), 3u);
  EXPECT_STREQ(nav.geo->navaids[0]->text5, "Long name");
  EXPECT_EQ(nav.geo->holdings[0]->turn, 'L');
  EXPECT_EQ(nav.fileNames.size(), 2u);

  ASSERT_TRUE(nav.saveFile(dir.file("copy.rnav").c_str(), false));
  EXPECT_EQ(readWholeFile(dir.file("copy.rnav")), readWholeFile(data("full_v130.rnav")));
  RNav again;
  ASSERT_TRUE(again.loadFile(dir.file("copy.rnav").c_str()));
  // The second generation shows that saveFile's own output loads and gives the same bytes again.
  ASSERT_TRUE(again.saveFile(dir.file("copy2.rnav").c_str(), false));
  EXPECT_EQ(readWholeFile(dir.file("copy2.rnav")), readWholeFile(data("full_v130.rnav")));
}

TEST(RNavFile, UserRecordsGoToTheDatabasePartAndReferenceRecordsToTheFile) {
  ScratchDir dir;
  RNav nav;
  ASSERT_TRUE(nav.loadFile(data("full_v130.rnav").c_str()));
  addUserRecords(nav);
  EXPECT_EQ(nav.countOrigin(1), 12);
  // Of the 12 user records one is a STAR; this overload narrows the count to one record kind.
  EXPECT_EQ(nav.countOrigin(NRK_Star, 1), 1);

  // The file keeps only origin 0.
  ASSERT_TRUE(nav.saveFile(dir.file("ref").c_str(), false));
  EXPECT_EQ(readWholeFile(dir.file("ref.rnav")), readWholeFile(data("full_v130.rnav")));

  // The database part holds only origin 1; reading it back appends them to the file's.
  std::string part = dir.file("part.txt");
  FILE* f = fopen(part.c_str(), "w");
  ASSERT_NE(f, nullptr);
  nav.write(f);
  fclose(f);
  RNav back;
  f = fopen(part.c_str(), "r");
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  // The target started empty, so a reference record found here could only have leaked into the
  // database part.
  EXPECT_EQ(back.countOrigin(0), 0);
  EXPECT_EQ(back.countOrigin(1), 12);
  EXPECT_STREQ(back.geo->navaids[0]->text5, "user navaid");
  EXPECT_EQ(back.air->routes[0]->level, 1);
  std::string partAgain = dir.file("part2.txt");
  f = fopen(partAgain.c_str(), "w");
  back.write(f);
  fclose(f);
  EXPECT_EQ(readWholeFile(partAgain), readWholeFile(part));

  // Merged: every record becomes a reference record.
  ASSERT_TRUE(nav.saveFile(dir.file("merged.rnav").c_str(), true));
  RNav merged;
  ASSERT_TRUE(merged.loadFile(dir.file("merged.rnav").c_str()));
  // 13 from the file plus 12 made by the helper.
  EXPECT_EQ(merged.countOrigin(0), 25);
  EXPECT_EQ(merged.countOrigin(1), 0);
}

TEST(RNavFile, SaveAppendsTheExtensionOnlyWhenThePathLacksIt) {
  ScratchDir dir;
  RNav nav;
  struct Case {
    const char* given;
    const char* written;
  } cases[] = {{"plain", "plain.rnav"}, {"given.rnav", "given.rnav"},
               {"x.rnav.bak", "x.rnav.bak"}};
  for (const Case& c : cases) {
    // The last case has the extension in the middle of its name and still gets nothing added, so
    // the path need not end with it. An RNav holding no records saves successfully too.
    ASSERT_TRUE(nav.saveFile(dir.file(c.given).c_str(), false)) << c.given;
    EXPECT_TRUE(access(dir.file(c.written).c_str(), F_OK) == 0) << c.given;
  }
  // Missing folders are not created; the save fails instead.
  EXPECT_FALSE(nav.saveFile((dir.path() + "/missing/folder/x").c_str(), false));
}

TEST(RNavFile, ReadingEdges) {
  RNav nav;
  ASSERT_TRUE(nav.loadFile(data("edges_v130.rnav").c_str()));
  // The route without legs is dropped.
  ASSERT_EQ(nav.countRoutes(), 1);
  EXPECT_STREQ(nav.air->routes[0]->name, "UN1");
  // A procedure of kind 112 in the SID section is a STAR.
  EXPECT_EQ(nav.countSids(), 0);
  ASSERT_EQ(nav.countStars(), 1);
  EXPECT_STREQ(nav.air->stars[0]->name, "STAR2");
  // The region keeps the origin byte of its file, and the distance above 999999999 is 0.
  ASSERT_EQ(nav.countRegions(), 1);
  EXPECT_EQ(nav.areas->regions[0]->origin, 1);
  EXPECT_EQ(nav.areas->regions[0]->regionKind, RK_Region2);
  EXPECT_EQ(nav.areas->regions[0]->points[0]->arcDistance, 0.0f);
  // Written out of range again, it is written as 0.
  nav.areas->regions[0]->points[0]->arcDistance = 2.0e9f;
  // Loading gave this region origin 1, which a save with false skips. Without the change the row
  // searched for below would not be in the file, and the check for the absent large number would
  // pass for no reason.
  nav.areas->regions[0]->origin = 0;
  ScratchDir dir;
  ASSERT_TRUE(nav.saveFile(dir.file("e.rnav").c_str(), false));
  std::string text = readWholeFile(dir.file("e.rnav"));
  EXPECT_EQ(text.find("2000000000"), std::string::npos);
  EXPECT_NE(text.find("0.000000\t90.000000\t1000.000000\t2000.000000"), std::string::npos);
}

TEST(RNavFile, AFileCutShortOrCountingBeyondItsEndLoadsNothing) {
  for (const char* name : {"cut_short.rnav", "count_beyond_end.rnav"}) {
    RNav nav;
    // What was held before is dropped too: loading always starts empty.
    nav.createNavaid("OLD", "LF");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(nav.loadFile(data(name).c_str())) << name;
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nav.state, 0) << name;
    EXPECT_EQ(nav.geo, nullptr) << name;
    EXPECT_EQ(nav.countOrigin(0) + nav.countOrigin(1), 0) << name;
    // The failure is reported on standard output, and the message has to name the file.
    EXPECT_NE(log.find(name), std::string::npos) << log;
  }
  testing::internal::CaptureStdout();
  RNav nav;
  // The result was checked in the loop above; this run is for the message, which must also name
  // the section whose count is wrong.
  nav.loadFile(data("count_beyond_end.rnav").c_str());
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("navaids"), std::string::npos) << log;
}

TEST(RNavFile, LoadFindsTheFileInItsThreePlaces) {
  ScratchDir dir;
  std::string text = readWholeFile(data("rnav_v122.rnav"));
  writeWholeFile(dir.file("at_path.rnav"), text);
  std::string install = dir.file("install");
  fsMakeDirs(dir.file("install/Data/RNav").c_str());
  fsMakeDirs(dir.file("cwd").c_str());
  writeWholeFile(dir.file("install/Data/RNav/in_data.rnav"), text);
  writeWholeFile(dir.file("cwd/in_cwd.rnav"), text);
  useInstallFolder(install);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The working folder belongs to the whole process, so it is put back after the loop. The loop
  // uses EXPECT, which carries on after a failure, so a failed case cannot skip that step.
  ASSERT_EQ(chdir(dir.file("cwd").c_str()), 0);
  struct Case {
    std::string path;
    bool found;
  } cases[] = {{dir.file("at_path.rnav"), true},
               {"/nowhere/in_data.rnav", true},
               {"/nowhere/in_cwd.rnav", true},
               {"/nowhere/absent.rnav", false},
               {"", false}};
  // The folder "/nowhere" does not hold the files, so the second and third cases succeed by file
  // name alone, first in the install folder's Data/RNav and then in the working folder.
  for (const Case& c : cases) {
    RNav nav;
    EXPECT_EQ(nav.loadFile(c.path.c_str()), c.found) << c.path;
    EXPECT_EQ(nav.countNavaids(), c.found ? 1 : 0) << c.path;
    EXPECT_EQ(nav.state, c.found ? 1 : 0) << c.path;
  }
  EXPECT_EQ(chdir(here), 0);
  clearInstallFolder();
}

TEST(RNavFile, SetFileReloadAndClear) {
  ScratchDir dir;
  writeWholeFile(dir.file("my world.rnav"), readWholeFile(data("full_v130.rnav")));
  RNav nav;
  EXPECT_TRUE(nav.setFile(dir.file("my world.rnav").c_str()));
  // The name comes from the file name without folder and extension, with the space turned into an
  // underscore; the path keeps its space.
  EXPECT_EQ(nav.name, "my_world");
  EXPECT_EQ(nav.path, dir.file("my world.rnav"));
  EXPECT_EQ(nav.countNavaids(), 0);  // bound, not loaded
  nav.reload();
  EXPECT_EQ(nav.countNavaids(), 2);
  EXPECT_EQ(nav.name, "my_world");

  // Null unbinds and counts as success, whereas an absent file is a failure that leaves nothing
  // bound.
  EXPECT_TRUE(nav.setFile(nullptr));
  EXPECT_TRUE(nav.path.empty());
  EXPECT_FALSE(nav.setFile(dir.file("absent.rnav").c_str()));
  EXPECT_TRUE(nav.path.empty());

  // A bound file that went away: the data is named "ErrorRNav".
  nav.path = dir.file("absent.rnav");
  // The path was assigned directly because setFile does not bind an absent file.
  nav.reload();
  EXPECT_EQ(nav.name, "ErrorRNav");
  EXPECT_EQ(nav.state, 0);

  ASSERT_TRUE(nav.loadFile(data("full_v130.rnav").c_str()));
  nav.clear();
  EXPECT_TRUE(nav.name.empty());
  EXPECT_EQ(nav.geo, nullptr);
  EXPECT_EQ(nav.state, 0);
}

TEST(RNavFile, CopiesTakeSettingsButNoRecords) {
  ScratchDir dir;
  writeWholeFile(dir.file("w.rnav"), readWholeFile(data("full_v130.rnav")));
  RNav from;
  ASSERT_TRUE(from.setFile(dir.file("w.rnav").c_str()));
  // Records must really be present in the source, or the zero counts below would prove nothing.
  ASSERT_TRUE(from.loadFile(from.path.c_str()));
  from.hidden = 1;
  from.createCount = 7;
  from.scaleB = 33.0f;
  from.settings.symbols[NavSymAirports].displayMode = 3;
  // Setting the picture also derives its format from the extension: "apt.png" gives "PNG", checked
  // on the full copy below.
  from.settings.symbols[NavSymAirports].setPicture("apt.png");
  from.settings.toggles[3] = 1;

  RNavDb shallow;
  shallow.copyShallow(from);
  EXPECT_EQ(shallow.hidden, 1);
  EXPECT_EQ(shallow.createCount, 7);
  EXPECT_EQ(shallow.scaleB, 33.0f);
  EXPECT_EQ(shallow.settings.toggles[3], 1);
  EXPECT_EQ(shallow.settings.symbols[NavSymAirports].path, "apt.png");
  // The state is copied although the lists are not, so in a shallow copy a loaded state does not
  // mean that geo can be used.
  EXPECT_EQ(shallow.state, from.state);
  EXPECT_EQ(shallow.geo, nullptr);
  EXPECT_EQ(shallow.countOrigin(0), 0);

  RNav copy;
  // This record has to be gone afterwards: copyFrom empties the target as well as leaving the
  // source's records behind.
  copy.createNavaid("OLD", "LF");
  copy.copyFrom(from);
  EXPECT_EQ(copy.name, from.name);
  EXPECT_EQ(copy.path, from.path);
  EXPECT_EQ(copy.hidden, 1);
  EXPECT_EQ(copy.settings.symbols[NavSymAirports].displayMode, 3);
  EXPECT_EQ(copy.settings.symbols[NavSymAirports].format, "PNG");
  EXPECT_EQ(copy.countOrigin(0) + copy.countOrigin(1), 0);
}
