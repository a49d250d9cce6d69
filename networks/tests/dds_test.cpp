// The DDS manager: topics and data types of every kind through the database's files, the list
// files and exchange files, old records, the kind table, naming and geometry.
#include <gtest/gtest.h>

#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

using DdsTest = NetworksTest;

// Cuts the first two lines off a main file's text, because the second holds a random number drawn
// at each save and would make any two saves differ. With fewer than two line ends the inner or
// outer find gives npos, npos + 1 wraps to 0, and the whole text comes back.
std::string fromLine3(const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); }

}  // namespace

TEST_F(DdsTest, SavedDatabaseLoadsEveryKindAndSavesAgainByteIdentical) {
  for (int oneFile : {0, 1}) {
    SCOPED_TRACE(oneFile);
    // Set before either save: 1 keeps the topics inside the main file, so dds.db must not appear;
    // 0 writes them to dds.db.
    prefs->saveWithoutFolder = oneFile;
    const std::string dbName = oneFile ? "one" : "lists";
    Database db;
    fillDds(databaseNetworks(&db));
    ASSERT_EQ(db.save(parent.c_str(), dbName.c_str()), 1) << (db.messages ? db.messages : "");
    const std::string folder = parent + "/" + dbName + "/";
    EXPECT_EQ(fileExists((folder + "dds.db").c_str()), !oneFile);
    const std::string main = fromLine3(readWholeFile(folder + dbName + ".db"));
    const std::string list = oneFile ? "" : readWholeFile(folder + "dds.db");
    Database again;
    ASSERT_EQ(again.load(parent.c_str(), dbName.c_str()), 1);
    // This save overwrites the folder just loaded, so both texts of the first save had to be read
    // before it.
    ASSERT_EQ(again.save(parent.c_str(), dbName.c_str()), 1);
    EXPECT_EQ(fromLine3(readWholeFile(folder + dbName + ".db")), main);
    EXPECT_EQ(oneFile ? "" : readWholeFile(folder + "dds.db"), list);
    TopicList& d = databaseNetworks(&again)->dds;
    ASSERT_EQ(d.list.count(), 2);
    Topic* track = d.findByName("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->identifier, "TRACK_TOPIC");
    ASSERT_NE(track->folder, nullptr);
    EXPECT_STREQ(track->folder->name, "Published");
    EXPECT_STREQ(d.findByName("Orders")->folder->name, "Subscribed");
    // The definitions list hands out a common base pointer; the casts here and below prove that
    // each data type was rebuilt as its own class, not merely found by name.
    auto* pos = dynamic_cast<TopicType*>(d.definitions.findByName("Position"));
    ASSERT_NE(pos, nullptr);
    ASSERT_EQ(pos->fields.size(), 3u);
    EXPECT_STREQ(pos->fields[2]->kindName(), "sequence");
    EXPECT_STREQ(pos->fields[2]->code.text, "sequence<double, 8>\n");
    EXPECT_EQ(pos->typeText, "position of a track");
    ASSERT_NE(pos->folder, nullptr);
    auto* mode = dynamic_cast<TopicEnum*>(d.definitions.findByName("Mode"));
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->keys.size(), 2u);
    EXPECT_EQ(mode->keys[1].name, "Key~2");
    auto* choice = dynamic_cast<TopicUnion*>(d.definitions.findByName("Choice"));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->members.size(), 2u);
    EXPECT_EQ(choice->members[1]->fields[0]->kind, 50);
    auto* plain = dynamic_cast<TopicDef*>(d.definitions.findByName("Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->kind, 0);
    // The reverse check: a plain definition must not come back as the richer class.
    EXPECT_EQ(dynamic_cast<TopicType*>(plain), nullptr);
    EXPECT_EQ(d.runtime.text, std::string("pump();\n"));
  }
}
