// The record of the networks member of a database that holds no network objects: each
// manager's settings kept as read and written back byte for byte, what the readers normalise,
// the forms of older file versions (inline and in list files), records cut short, and the list
// files of a database folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/network_record_texts.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

using NetworkRecordsTest = NetworksTest;

// The networks member as a database makes it.
std::unique_ptr<DbPart> member() {
  std::unique_ptr<DbPart> part(makeDbPart(DBP_Networks, nullptr));
  EXPECT_NE(dynamic_cast<Networks*>(part.get()), nullptr);
  return part;
}

struct Drawn {
  int entryId, counter;
};
// A new member after seeding the generator, and the two numbers it drew.
std::unique_ptr<DbPart> seeded(unsigned seed, Drawn* drawn) {
  srand15(seed);
  drawn->entryId = rand15() % 51;
  drawn->counter = rand15() % 51;
  srand15(seed);
  return member();
}

}  // namespace

TEST_F(NetworkRecordsTest, EmptyingTheDatabaseLeavesTheEmptyRecord) {
  Drawn d;
  auto part = seeded(11, &d);
  int result = 0;
  EXPECT_EQ(recordText(part.get(), nullptr, &result), networksEmpty(d.entryId, d.counter));
  EXPECT_EQ(result, 1);
  part->clear();
  EXPECT_EQ(recordText(part.get()), networksEmpty(d.entryId, d.counter));
}

TEST_F(NetworkRecordsTest, SettingsAreKeptAsRead) {
  struct Edit {
    const char* from;
    const char* to;
  };
  const Edit edits[] = {
      {"declare\n1\t0\n0\t0\t0\n", "declare\n7\t8\n9\t10\t11\n"},               // LAN words
      {"0\n***\n1\t86\t10\n", "14\nclass Msg {};\xBC***\n1\t86\t10\n"},          // LAN code
      {"0\t0\t1\t0.100000\n", "1\t1\t0\t0.500000\n"},                            // time management
      {"***\n***\nlocalhost\nCorvane\n", "Fed\n/foms/Fed.xml\nrti.example\nFed1\n"},
      {"8989\t0\t0\t0\n", "9000\t3\t1\t1\n"},
      {"0.001000\t0.010000\n", "0.002000\t0.020000\n"},
      {"0\t2.000000\t1\t30\n", "0\t4.000000\t1\t30\n"},                          // HLA rate
      {"1\t1\t1\t1\t1\n0\t1\t1\t0\n***\n", "0\t2\t3\t1\t0\n1\t0\t4\t1\nsync@point\n"},
      {"1\t0\t0\t1\t1\n", "2\t1\t1\t0\t0\n"},                                    // disconnect line
      {"***\n0\n0\n***\nFOM\n1.0\n", "Doc\n1\n0\nModel\nSOM\n2.1\n"},            // OMT document
      {"declare\n1\n0\n", "declare\n5\n0\n"},                                    // DIS word
      {"0\t0\t45125\n238.255.60.20\n", "3\t1\t45000\n239.1.2.3\n"},              // 4586 link
      {"\n2\t0\t0\n", "\n2\t1\t0\n"},                                            // link off again
      {"8004\t8005\t0\t33\n", "9004\t9005\t1\t32\n"},                            // CIGI ports
      {"0\t1\t0\t0\t1\t2\t1\t0\n224.0.0.1\n", "4\t0\t1\t1\t0\t5\t0\t9\n10.0.0.2\n"},
      {"runtime\n0\t1\n", "runtime\n1\t1\n"},                                    // DDS disabled
  };
  std::string text = networksEmpty(1, 2);
  for (const Edit& e : edits) text = replaced(text, e.from, e.to);
  auto part = member();
  ASSERT_EQ(readRecordText(part.get(), text, 610), 1);
  EXPECT_EQ(recordText(part.get()), text);
  // Emptying the database frees the code texts and resets the HLA settings only.
  part->clear();
  std::string cleared = recordText(part.get());
  EXPECT_EQ(cleared.find("class Msg"), std::string::npos);
  EXPECT_NE(cleared.find("localhost\nCorvane\n8989\t0\t0\t0\n"), std::string::npos);
  EXPECT_NE(cleared.find("declare\n7\t8\n9\t10\t11\n"), std::string::npos);
  EXPECT_NE(cleared.find("3\t1\t45000\n239.1.2.3\n"), std::string::npos);
  EXPECT_NE(cleared.find("9004\t9005\t1\t32\n"), std::string::npos);
}

TEST_F(NetworkRecordsTest, ReadingNormalisesWhatTheManagersNormalise) {
  std::string text = networksEmpty(1, 2);
  text = replaced(text, "***\n***\nlocalhost\n", "***\n/foms/Big@Fed.fed\nmy@host\n");
  text = replaced(text, "\n1\t0\t0\n0\n***\n1\t85\t10", "\n1\t5\t0\n0\n***\n1\t85\t10");
  text = replaced(text, "0.001000\t0.010000\n", "0.000000\t0.000000\n");
  auto part = member();
  ASSERT_EQ(readRecordText(part.get(), text, 610), 1);
  std::string out = recordText(part.get());
  // The FOM name comes from the FOM path, blanks leave the host, the HLA-off flag is 0 or 1,
  // tick times of 0 take their defaults.
  EXPECT_NE(out.find("Big@Fed\n/foms/Big@Fed.fed\nmyhost\n"), std::string::npos);
  EXPECT_NE(out.find("\n1\t1\t0\n0\n***\n1\t85\t10"), std::string::npos);
  EXPECT_NE(out.find("0.001000\t0.010000\n"), std::string::npos);
}

TEST_F(NetworkRecordsTest, OlderVersionsReadTheirOwnForms) {
  const std::string hla400 =
      "0\n0\t0\t1\t0.100000\n***\n***\nlocalhost\nCorvane\n8989\t0\t0\t0\n0.001000\t0.010000\n"
      "***\n***\n***\n***\n***\n***\n***\n0\t2.000000\n"  // no CRC name; the old rate line
      "9\t0\t0\n0\n0\n0\n0\n0\n0\n1\t1\t1\t1\t1\n0\t1\t1\t0\n***\n0\n1\t0\t0\t1\t1\n0\n"
      "***\n0\n0\n***\nFOM\n1.0\n***\n***\n***\n***\n***\n***\n***\n***\n***\nHLA\n***\n";
  struct Case {
    int version;
    std::string text;
    int entryId, counter;  // -1: the numbers the member drew
    std::vector<std::pair<std::string, std::string>> edits;  // of the empty record
  };
  const Case cases[] = {
      // The LAN part only, with no flag line and a bare code block.
      {25, "0\n0\n", -1, -1, {}},
      // LAN and HLA in their old forms: no federation name, ticks or CRC name, two-value rate,
      // two numbers on the settings line and no sections after the runtime one.
      {73,
       "0\n5\n0\n0\n"
       "1\n1\t1\t0\t0.250000\n***\n/foms/Fed.fed\nmy@host\n8000\t2\n"
       "***\n***\n***\n***\n***\nC:\\x\\A.h\n***\n0\t3.000000\n7\t1\n0\n0\n0\n0\n",
       7, -1,
       {{"declare\n1\t0\n0\t0\t0\n", "declare\n1\t0\n5\t0\t0\n"},
        {"\n0\n0\t0\t1\t0.100000\n***\n***\nlocalhost\nCorvane\n8989\t0\t0\t0\n",
         "\n1\n1\t1\t0\t0.250000\nFed\n/foms/Fed.fed\nmyhost\nCorvane\n8000\t2\t0\t0\n"},
        {"***\n***\n0\t2.000000\t1\t30\n", "C:/x/A.h\n***\n0\t3.000000\t1\t30\n"},
        {"\n7\t0\t0\n", "\n7\t1\t0\n"}}},
      // No DDS part; LAN words 4 and 5 of 1125 go back to 0 below 432; the CIGI part without
      // definitions and folders, its port line with a fifth value; the 4586 part without
      // folders.
      {400,
       "0\n4\n1125\t3\n0\n0\n0\n" + hla400 + "0\n0\n1\n0\n" +
           "0\n0\t1.000000\n0\t0\t45125\n238.255.60.20\n***\n***\n***\n***\n***\n***\n***\n***\n"
           "***\n8\t0\t0\n0\n0\n0\n" +
           "0\n0\n8004\t8005\t0\t33\t77\n224.0.0.1\n0\n0\n",
       9, 8,
       {{"declare\n1\t0\n0\t0\t0\n", "declare\n0\t0\n4\t0\t0\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Drawn d;
    auto part = seeded(5, &d);
    std::string rest;
    ASSERT_EQ(readRecordText(part.get(), c.text + "next\n", c.version, nullptr, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    std::string expected = networksEmpty(c.entryId < 0 ? d.entryId : c.entryId,
                                         c.counter < 0 ? d.counter : c.counter);
    for (const auto& e : c.edits) expected = replaced(expected, e.first, e.second);
    EXPECT_EQ(recordText(part.get()), expected);
  }
}

TEST_F(NetworkRecordsTest, RecordsCutShortAreRefused) {
  // Cut at the end of each manager (the next one finds nothing), and inside the last one.
  const std::string text = networksEmpty(1, 2);
  const size_t ends[] = {kLanEmpty.size(),
                         kLanEmpty.size() + hlaEmpty(1).size(),
                         kLanEmpty.size() + hlaEmpty(1).size() + kDisEmpty.size(),
                         text.size() - kCigiEmpty.size() - kDdsEmpty.size(),
                         text.size() - kDdsEmpty.size(),
                         text.size() - 4};
  for (size_t end : ends) {
    auto part = member();
    EXPECT_EQ(readRecordText(part.get(), text.substr(0, end), 610), 0) << end;
  }
}

TEST_F(NetworkRecordsTest, FolderModeKeepsEachManagerInItsListFile) {
  ScratchDir folder;
  Drawn d;
  auto part = seeded(9, &d);
  int result = 0;
  std::string main = recordText(part.get(), folder.path().c_str(), &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(main, "sockets.db\nfeditems.db\npdus.db\nstanag4586.db\ncigipkts.db\ndds.db\n");
  struct File {
    const char* name;
    std::string content;
  };
  const File files[] = {
      {"sockets.db", "54\t610\n" + kLanEmpty},
      {"feditems.db", "53\t610\n" + hlaEmpty(d.entryId)},
      {"pdus.db", "55\t610\n" + kDisEmpty},
      {"stanag4586.db", "125\t610\n" + stnEmpty(d.counter)},
      {"cigipkts.db", "127\t610\n" + kCigiEmpty},
      {"dds.db", "145\t610\n" + kDdsEmpty},
  };
  for (const File& f : files) EXPECT_EQ(readWholeFile(folder.file(f.name)), f.content) << f.name;

  // A list file's own version governs its body: an old LAN list holds its words the old way.
  writeWholeFile(folder.file("sockets.db"), "54\t440\n0\n3\n1125\t6\n0\n2\t9\n0\n");
  auto again = member();
  ASSERT_EQ(readRecordText(again.get(), main, 610, folder.path().c_str()), 1);
  EXPECT_EQ(recordText(again.get()),
            replaced(networksEmpty(d.entryId, d.counter), "declare\n1\t0\n0\t0\t0\n",
                     "declare\n2\t9\n3\t1125\t6\n"));

  // A missing list file leaves its manager empty; a name that leaves the folder is refused.
  std::remove(folder.file("pdus.db").c_str());
  auto missing = member();
  EXPECT_EQ(readRecordText(missing.get(), main, 610, folder.path().c_str()), 1);
  auto outside = member();
  EXPECT_EQ(readRecordText(outside.get(), replaced(main, "dds.db", "../dds.db"), 610,
                           folder.path().c_str()),
            0);
}

TEST_F(NetworkRecordsTest, UnwritableListFilesAreNamedInTheSaveMessages) {
  ScratchDir folder;
  Database db;
  int result = 1;
  std::string main = recordText(db.networks, folder.file("no/such/folder").c_str(), &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(main, "sockets.db\nfeditems.db\npdus.db\nstanag4586.db\ncigipkts.db\ndds.db\n");
  ASSERT_NE(db.messages, nullptr);
  EXPECT_STREQ(db.messages,
               "Sockets are read-only!\nSOM is read-only!\nPDUs are read-only!\n"
               "MSG is read-only!\nCIGI Packets are read-only!\nDDS is read-only!");
}
