// DIS PDU definitions and the DIS manager: records by version, texts cut to their fields,
// dragging, links, the ".pdu" exchange file and the manager body.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "core/paths.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

// The records are typed out by hand so that the layout of each version is pinned independently of
// write. The number line holds x, y, width, height and disabled, and the line after it is the
// rate. The trailing "next" keeps the record from ending at the end of the file.
TEST_F(NetworksTest, PduRecordsOfVersions33And34) {
  struct Case {
    int version;
    const char* linkedLine;  // present from 34
    const char* linked;
  };
  const Case cases[] = {{33, "", ""}, {34, "Target\n", "Target"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string text = codedObjectText(c.version, "Pdu9", TT_DisPdu) + "a@b@c\n" + c.linkedLine +
                       "10\t20\t130\t70\t1\n0\t2.000000\n";
    DisPdu pdu(0, 0, "x");
    ASSERT_EQ(readObjectText(&pdu, text + "next\n", c.version), 1);
    EXPECT_STREQ(pdu.name, "Pdu9");
    EXPECT_EQ(pdu.text1, "abc") << "spaces are dropped";
    EXPECT_EQ(pdu.linkedName, c.linked);
    EXPECT_EQ(pdu.x, 10);
    EXPECT_EQ(pdu.width, 130);
    EXPECT_EQ(pdu.disabled, 1);
    EXPECT_FLOAT_EQ(pdu.rate.period, 2.0f);
  }
}

// An empty text is written as "***", so the pattern finds the two text lines followed by x, y and
// width of an untouched PDU. Both get 200 characters and come back with 79, the last byte of the
// 80 being left for the terminator.
TEST_F(NetworksTest, PduTextsAreCutToTheirFields) {
  DisPdu pdu(0, 0, "Long");
  std::string text = objectText(&pdu);
  std::string longText(200, 'x');
  text = replaced(text, "***\n***\n0\t0\t120", longText + "\n" + longText + "\n0\t0\t120");
  DisPdu read(0, 0, "x");
  ASSERT_EQ(readObjectText(&read, text, 610), 1);
  EXPECT_EQ(read.text1.size(), 79u);
  EXPECT_EQ(read.linkedName.size(), 79u);
}

TEST_F(NetworksTest, PduDragsKeepTheBoxAtLeastFiveUnits) {
  DisPdu pdu(100, 100, "P");
  ASSERT_EQ(pdu.pick(100, 100, 0), &pdu);
  EXPECT_EQ(pdu.handle, 0);
  pdu.moveTo(150, 120);
  EXPECT_EQ(pdu.x, 150);
  EXPECT_EQ(pdu.width, 120) << "a body drag moves only";
  // The top-left corner dragged past the opposite corner.
  ASSERT_EQ(pdu.pick(pdu.outline[0].x, pdu.outline[0].y, 0), &pdu);
  EXPECT_EQ(pdu.handle, 1);
  // The first drag left the box at (150, 120), so its top-left corner is at (90, 90). Going to
  // (400, 400) makes the width 120 - 310 = -190 and the height 60 - 310 = -250, and both are
  // raised to 5.
  pdu.moveTo(400, 400);
  EXPECT_EQ(pdu.width, 5);
  EXPECT_EQ(pdu.height, 5);
  EXPECT_EQ(pdu.pick(1000, 1000, 0), nullptr);
}

// The link is a name and not a pointer, so unlinkAll has to compare names. Removing "Other" must
// leave it alone, and removing any object called "Target" empties it.
TEST_F(NetworksTest, DeletingAnObjectEmptiesOnlyTheLinkedNameNamingIt) {
  Networks n;
  DisPdu* pdu = n.pdus.create(0, 0, "P");
  pdu->linkedName = "Target";
  DisPdu other(0, 0, "Other");
  n.unlinkAll(&other);
  EXPECT_EQ(pdu->linkedName, "Target");
  DisPdu target(0, 0, "Target");
  n.unlinkAll(&target);
  EXPECT_EQ(pdu->linkedName, "");
}

// A path with a folder keeps that folder and has its extension replaced, so "x/y.txt" becomes
// "x/y.pdu". A bare name goes to Data/shared instead, and importFile("y") finds it there by the
// same rule.
TEST_F(NetworksTest, PduExchangeFilesGoBesideThePathOrToTheSharedFolder) {
  Networks n;
  fillNetworks(&n);
  std::string folder = dir.path();
  fsMakeDirs((folder + "/x").c_str());
  fsMakeDirs((folder + "/Data/shared").c_str());
  EXPECT_EQ(n.pdus.exportFile((folder + "/x/y.txt").c_str()), 1);
  EXPECT_TRUE(fileExists((folder + "/x/y.pdu").c_str()));
  EXPECT_EQ(n.pdus.exportFile("y"), 1);
  EXPECT_TRUE(fileExists((folder + "/Data/shared/y.pdu").c_str()));
  // Read back into a manager that held other PDUs: replaced, new ids, same records.
  Networks m;
  DisPdu* old = m.pdus.create(0, 0, "Old");
  (void)old;
  ASSERT_EQ(m.pdus.importFile("y"), 1);
  EXPECT_EQ(m.pdus.findByName("Old"), nullptr);
  ASSERT_EQ(m.count(TT_DisPdu), 2);
  EXPECT_NE(m.pdus.findByName("Alpha")->id, n.pdus.findByName("Alpha")->id);
  EXPECT_EQ(m.pdus.findByName("Alpha")->linkedName, "Target");
}

// Each case spoils one thing in a good file, and the import must answer 0, print the file's name
// and leave both the PDU and the declaration code as they were.
TEST_F(NetworksTest, BadPduFilesLeaveTheManagerUnchanged) {
  Networks n;
  fillNetworks(&n);
  std::string folder = dir.path();
  ASSERT_EQ(n.pdus.exportFile((folder + "/good.pdu").c_str()), 1);
  const std::string good = readWholeFile(folder + "/good.pdu");
  struct Case {
    const char* what;
    std::string text;
  };
  // In the patterns, "55" is the type code in the header, 7 is the manager's word and the 2 after
  // it is the PDU count. A count of 99999 has to be refused because the file cannot hold that many
  // records.
  const Case cases[] = {
      {"other type", replaced(good, "55\t610", "54\t610")},
      {"cut short", good.substr(0, good.size() - 30)},
      {"count above the rest", replaced(good, "\n7\n2\n", "\n7\n99999\n")},
      {"malformed number", replaced(good, "\n7\n", "\nseven\n")},
      {"no header", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(folder + "/bad.pdu", c.text);
    Networks m;
    m.pdus.create(0, 0, "Kept");
    setCodeText(&m.pdus.declaration, "kept\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(m.pdus.importFile((folder + "/bad.pdu").c_str()), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("bad.pdu"), std::string::npos) << out;
    EXPECT_NE(m.pdus.findByName("Kept"), nullptr);
    EXPECT_EQ(m.count(TT_DisPdu), 1);
    EXPECT_STREQ(m.pdus.declaration.text, "kept\n");
  }
}
