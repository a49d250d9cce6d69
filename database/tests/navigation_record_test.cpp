#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/standin_records.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "database/tests/support/standin_texts.h"

TEST(NavigationRecordTest, EmptyRecordIsTheNavigationPartWithItsDefaultSettings) {
  std::unique_ptr<DbPart> part(makeNavigationStandIn());
  EXPECT_EQ(recordText(part.get()), navigationEmpty());
  std::string rest;
  std::unique_ptr<DbPart> again(makeNavigationStandIn());
  ASSERT_EQ(readRecordText(again.get(), navigationEmpty() + "next\n", 610, nullptr, &rest), 1);
  EXPECT_EQ(afterSpace(rest), "next\n");
  EXPECT_EQ(recordText(again.get()), navigationEmpty());
}

TEST(NavigationRecordTest, SettingsAreKeptAsRead) {
  std::string text = navigationEmpty();
  text = replaced(text, "***\n***\n130\n", "World_Nav\n/nav/world.rnav\n130\n");
  text = replaced(text, "1\t1\t1\t0\n1\t0", "0\t1\t1\t1\n1\t0");  // toggles
  // The navaid display: a picture, a name, display mode 3, another colour.
  text = replaced(text,
                  "0\t0\t-911\t0\t0\t0\t1.000000\n***\n***\n***\n1\t10\t1.000000\t0.200000\t"
                  "20.000000\t1.000000\t0\t0\n0\t0\t0\n2236962",
                  "4\t5\t-911\t0\t6\t7\t2.000000\nPNG\nNavaid\n/pics/ndb.png\n1\t10\t3.000000\t"
                  "0.200000\t20.000000\t1.000000\t0\t0\n0\t3\t0\n255");
  text = replaced(text, "0\n20\t1\t1\t0\n1.000000\t20.000000\t20\t1\n",
                  "1\n24\t0\t1\t12\n2.000000\t30.000000\t25\t2\n");
  text = replaced(text, "0\n0\n0\n0\n1\t1\t1\n0\n", "1\n0\n0\n0\n0\n0\n0\n1\t1\t0\n2\nA.rnav\nB.rnav\n");
  text = replaced(text, "0\n0\n***\n***\n", "0\n1\nStations\n/tle/stations.txt\n");
  std::unique_ptr<DbPart> part(makeNavigationStandIn());
  ASSERT_EQ(readRecordText(part.get(), text, 610), 1);
  EXPECT_EQ(recordText(part.get()), text);

  // Emptying the database drops the reference name, the containers, the display texts and
  // the file names; the display values and the catalogue stay.
  part->clear();
  std::string cleared = recordText(part.get());
  EXPECT_EQ(cleared.compare(0, 20, "***\n/nav/world.rnav\n"), 0);
  EXPECT_EQ(cleared.find("Navaid"), std::string::npos);
  EXPECT_NE(cleared.find("\n0\t3\t0\n255\t"), std::string::npos);
  EXPECT_NE(cleared.find("130\n0\n0\n0\n0\n1\t1\t0\n0\n0\n0\n0\n1\nStations\n"), std::string::npos);
}

TEST(NavigationRecordTest, OlderVersionsReadTheirOwnForms) {
  // A display-settings block of version 124 in an older database: four toggles on the third
  // line, two values on symbol line 6, no symbol line 8, no finals list.
  std::string old124 = "124\n1\t1\t1\t0\n1\t0\t0\t0\t0\t1\t1\n0\t0\t0\t1\n1\t1\t0\t0\t0\t0\t0\t0\n"
                       "0\t0\t0\t0\t0\n0\t0\t0\t0\n";
  std::string sym124 =
      "0\t0\t-911\t0\t0\t0\t1.000000\n***\n***\n***\n0\t10\t1.000000\t0.200000\t20.000000\t"
      "1.000000\t0\t0\n0\t0\n2236962\t4\t0\t1.000000\t0.080000\n";
  for (int i = 0; i < 11; i++) old124 += sym124;
  struct Case {
    int version;
    std::string text;
    std::vector<std::pair<std::string, std::string>> edits;  // of the empty record
  };
  const Case cases[] = {
      // No create count below 301, no scale line below 561, data version from the settings
      // below 328, no orbits below 383.
      {300,
       "***\n***\n" + old124 + "0\n22\t1\t1\n0\n0\n0\n0\n1\t1\t1\n0\n0\n0\n",
       {{"20\t1\t1\t0\n", "22\t1\t1\t0\n"}}},
      // Below version 248 nothing follows the size line but the flight plans.
      {247, "***\n***\n" + old124 + "0\n20\t1\t1\n0\n0\n", {}},
  };
  // What the old settings give: the navaid and waypoint picture flags as read (0), no
  // finals list read.
  for (const Case& c : cases) {
    std::unique_ptr<DbPart> part(makeNavigationStandIn());
    std::string rest;
    ASSERT_EQ(readRecordText(part.get(), c.text + "next\n", c.version, nullptr, &rest), 1)
        << c.version;
    EXPECT_EQ(afterSpace(rest), "next\n") << c.version;
    std::string expected = navigationEmpty();
    // Navaids and waypoints read with picture flag 0 in the old block.
    for (int i = 0; i < 2; i++)
      expected = replaced(expected, "***\n***\n***\n1\t10\t", "***\n***\n***\n0\t10\t");
    for (const auto& e : c.edits) expected = replaced(expected, e.first, e.second);
    EXPECT_EQ(recordText(part.get()), expected) << "version " << c.version;
  }
  // Binary toggle blocks (before version 120) are refused.
  std::unique_ptr<DbPart> part(makeNavigationStandIn());
  EXPECT_EQ(readRecordText(part.get(), "***\n***\n110\n", 400), 0);
}

TEST(NavigationRecordTest, RecordsHoldingNavigationObjectsAreRefused) {
  struct Case {
    const char* objects;
    std::string from, to;
  };
  const Case cases[] = {
      {"navaid", "130\n0\n0\n0\n0\n1\t1\t1\n", "130\n1\n2\n0\n0\n0\n0\n0\n1\t1\t1\n"},
      {"runway", "130\n0\n0\n0\n0\n1\t1\t1\n", "130\n0\n1\n0\n1\n0\n0\n1\t1\t1\n"},
      {"final", "130\n0\n0\n0\n0\n1\t1\t1\n", "130\n0\n0\n1\n0\n0\n0\n0\n3\n0\n1\t1\t1\n"},
      {"restricted area", "130\n0\n0\n0\n0\n1\t1\t1\n", "130\n0\n0\n0\n1\n0\n1\n1\t1\t1\n"},
      {"flight plan", "1\t1\t1\n0\n0\n0\n", "1\t1\t1\n0\n1\n0\n"},
      {"orbit", "0\n0\n0\n0\n***\n***\n", "0\n0\n2\n0\n***\n***\n"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DbPart> part(makeNavigationStandIn());
    EXPECT_EQ(readRecordText(part.get(), replaced(navigationEmpty(), c.from, c.to), 610), 0)
        << c.objects;
  }
}
