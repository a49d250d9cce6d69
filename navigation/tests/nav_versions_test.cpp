// The record forms of older data versions, read from hand-written database parts (the data
// version has a line of its own there) and ".rnav" files.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "navigation/rnav_db.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"

namespace {

int readPart(RNav& nav, const std::string& name, int dbVersion) {
  FILE* f = fopen(fixture(name).c_str(), "rb");
  if (!f) return -1;
  int ok = nav.read(f, dbVersion);
  fclose(f);
  return ok;
}

}  // namespace

TEST(NavVersions, EachDataVersionReadsWhatItsThresholdsSay) {
  struct Case {
    const char* file;
    int dbVersion;
    std::function<void(RNav&)> check;
  } cases[] = {
      {"part_v100.txt", 610,
       [](RNav& n) {
         // No runways, no SIDs; sequences as text; the area section has its presence line only.
         EXPECT_EQ(n.countRunways(), 0);
         EXPECT_EQ(n.countSids(), 0);
         ASSERT_EQ(n.countRoutes(), 1);
         EXPECT_EQ(n.air->routes[0]->legs[0]->sequence, 5);
         EXPECT_EQ(n.air->routes[0]->level, 1);
         EXPECT_NE(n.areas, nullptr);
         EXPECT_EQ(n.countRegions(), 0);
         EXPECT_EQ(n.general1, 2);
         EXPECT_EQ(n.general2, 1);  // only general1 before 124
         EXPECT_TRUE(n.fileNames.empty());
       }},
      {"part_v102.txt", 610,
       [](RNav& n) {
         // No procedure kinds: the procedure is a SID; runways now; no approaches yet.
         EXPECT_EQ(n.countRunways(), 1);
         ASSERT_EQ(n.countSids(), 1);
         EXPECT_EQ(n.air->sids[0]->procKind, PK_Sid);
         EXPECT_EQ(n.countApproaches(), 0);
       }},
      {"part_v106.txt", 610,
       [](RNav& n) {
         EXPECT_EQ(n.air->sids[0]->legs[0]->sequence, 3);  // "3A" as text
         EXPECT_EQ(n.countApproaches(), 1);
         ASSERT_EQ(n.countRegions(), 1);
         EXPECT_EQ(n.areas->regions[0]->regionKind, 0);  // no region kinds before 108
         EXPECT_EQ(n.countRestricts(), 1);
       }},
      {"part_v107.txt", 610,
       [](RNav& n) {
         // No STAR section: the approach section follows the SIDs.
         EXPECT_EQ(n.countSids(), 1);
         EXPECT_EQ(n.countStars(), 0);
         ASSERT_EQ(n.countApproaches(), 1);
         EXPECT_STREQ(n.air->approaches[0]->name, "APP1");
         EXPECT_EQ(n.air->sids[0]->legs[0]->sequence, 3);
       }},
      {"part_v108.txt", 610,
       [](RNav& n) {
         EXPECT_EQ(n.countStars(), 1);
         ASSERT_EQ(n.countRegions(), 1);
         EXPECT_EQ(n.areas->regions[0]->regionKind, RK_Region2);
         EXPECT_EQ(n.areas->regions[0]->origin, 1);  // the raw byte of its file
       }},
      {"part_v110.txt", 610,
       [](RNav& n) {
         // Character fields as letters; the byte 0xA3 is a blank.
         EXPECT_EQ(n.geo->waypoints[0]->code1, ' ');
         EXPECT_EQ(n.geo->holdings[0]->turn, 'L');
         EXPECT_EQ(n.ground->airports[0]->code3, 'C');
         EXPECT_EQ(n.geo->navaids[0]->nav.mark, 1);
       }},
      {"part_v119.txt", 610,
       [](RNav& n) {
         ASSERT_EQ(n.countNavaids(), 2);
         EXPECT_EQ(n.geo->navaids[0]->nav.mark, 1);  // '1'
         EXPECT_EQ(n.geo->navaids[1]->nav.mark, 0);  // 'x'
         EXPECT_EQ(n.geo->waypoints[0]->code1, 'A');
       }},
      {"part_v122.txt", 610,
       [](RNav& n) {
         EXPECT_EQ(n.geo->waypoints[0]->code1, 'A');  // "65"
         EXPECT_TRUE(n.fileNames.empty());             // file names above 122
         EXPECT_EQ(n.general2, 1);                     // one general flag up to 123
       }},
      {"part_v128.txt", 610,
       [](RNav& n) {
         // Positions of holdings and legs from 128.
         EXPECT_DOUBLE_EQ(n.geo->holdings[0]->nav.pos.x, 45.5);
         EXPECT_EQ(n.geo->holdings[0]->nav.pos.ctype, WC_LLA);
         EXPECT_DOUBLE_EQ(n.air->routes[0]->legs[0]->nav.pos.y, 7.0);
         EXPECT_EQ(n.general3, 4);
       }},
      {"part_v130.txt", 610,
       [](RNav& n) {
         EXPECT_EQ(n.geo->waypoints[0]->code1, 'A');
         EXPECT_EQ(n.countFinals(), 0);
         EXPECT_EQ(n.countStars(), 1);
         EXPECT_EQ(n.countOrigin(1), 11);
       }},
      {"part_db507.txt", 507,
       [](RNav& n) {
         // Settings 110 in a database of 507 read as 120: symbol definitions without the
         // colour line; four toggles on the third line.
         EXPECT_EQ(n.settings.symbols[NavSymNavaids].displayMode, 3);
         EXPECT_EQ(n.settings.symbols[NavSymNavaids].colour, 0x222222);
         EXPECT_EQ(n.settings.toggles[13], 0);
         EXPECT_EQ(n.countNavaids(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RNav nav;
    ASSERT_EQ(readPart(nav, c.file, c.dbVersion), 1);
    EXPECT_EQ(nav.countOrigin(0), 0);
    c.check(nav);
  }
}

TEST(NavVersions, ReferenceFileToggleLinesFollowTheSettingsVersion) {
  // 121: four toggles on the third line; 122: six. Both read to the end of the file.
  for (int v : {121, 122}) {
    RNav nav;
    ASSERT_TRUE(nav.loadFile(fixture("rnav_v" + std::to_string(v) + ".rnav").c_str())) << v;
    EXPECT_EQ(nav.settings.toggles[16], v > 121 ? 1 : 0) << v;  // the sixth of line 3
    EXPECT_EQ(nav.settings.toggles[18], 1) << v;                 // line 4 in its place
    EXPECT_EQ(nav.settings.symbols[NavSymRegions].colour, 255) << v;
    EXPECT_EQ(nav.countNavaids(), 1) << v;
    EXPECT_EQ(nav.general1, 5) << v;
    EXPECT_EQ(nav.fileNames.size(), v > 122 ? 1u : 0u) << v;
  }
}

TEST(NavVersions, WrittenPartOfVersion130ReadsBackToTheSameText) {
  ScratchDir dir;
  std::string text = readWholeFile(fixture("part_v130.txt"));
  // A bound file that is missing keeps its path (and the name).
  std::string from = "Part@name\n***\n";
  ASSERT_EQ(text.compare(0, from.size(), from), 0);
  text = "Part_name\n" + dir.file("absent.rnav") + "\n" + text.substr(from.size());
  // general2 is written twice (size line and data); a saved part holds the same value in both.
  text = replaced(text, "20\t1\t1\t0\n", "20\t1\t3\t0\n");
  writeWholeFile(dir.file("p.txt"), text);
  RNav nav;
  FILE* f = fopen(dir.file("p.txt").c_str(), "rb");
  testing::internal::CaptureStdout();
  ASSERT_EQ(nav.read(f, 610), 1);
  std::string log = testing::internal::GetCapturedStdout();
  fclose(f);
  EXPECT_NE(log.find("absent.rnav"), std::string::npos);
  EXPECT_EQ(nav.path, dir.file("absent.rnav"));
  f = fopen(dir.file("q.txt").c_str(), "wb");
  nav.write(f);
  fclose(f);
  EXPECT_EQ(readWholeFile(dir.file("q.txt")), text);
}

TEST(NavVersions, BinaryDisplaySettingsAreRefused) {
  ScratchDir dir;
  std::string text = readWholeFile(fixture("rnav_v121.rnav"));
  text.replace(text.find("121\n121\n"), 8, "119\n119\n");
  writeWholeFile(dir.file("old.rnav"), text);
  RNav nav;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(nav.loadFile(dir.file("old.rnav").c_str()));
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("version 119"), std::string::npos) << log;
  EXPECT_NE(log.find("old.rnav"), std::string::npos) << log;
  EXPECT_EQ(nav.state, 0);
}
