// The DDS manager: topics and data types of every kind through the database's files, the list
// files and exchange files, old records, the kind table, naming and geometry.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

using DdsTest = NetworksTest;

std::string fromLine3(const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); }

}  // namespace

TEST_F(DdsTest, SavedDatabaseLoadsEveryKindAndSavesAgainByteIdentical) {
  for (int oneFile : {0, 1}) {
    SCOPED_TRACE(oneFile);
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
    EXPECT_EQ(dynamic_cast<TopicType*>(plain), nullptr);
    EXPECT_EQ(d.runtime.text, std::string("pump();\n"));
  }
}

namespace {

// A topic record of version v: "News", identifier "a b" (written "a@b"), received, once.
std::string topicText(int v) {
  std::string coded = codedObjectText(v, "News", 146);
  std::string s = coded.substr(5, coded.size() - 5 - (v >= 410 ? 9 : 0));
  s += "0\t2.000000\t0\t30\n";
  s += "a@b\n";
  s += "60\t35\t0\t100\t1\t1\t0\t0\t1\n";
  return s;
}

// A data-type record of version v of that kind (no list behind it).
std::string typeText(int v, const char* name, int kind) {
  std::string coded = codedObjectText(v, name, 147);
  std::string s = coded.substr(5, coded.size() - 5 - (v >= 410 ? 9 : 0));
  return s + "60\t35\t0\t0\n" + std::to_string(kind) + "\n";
}

}  // namespace

TEST_F(DdsTest, SectionsOfOldVersionsReadTheirLayout) {
  struct Case {
    int version;
    const char* definitionFolders;  // the list's folder tree, when the version holds it
    const char* trees;              // the manager's two trees
  };
  const Case cases[] = {{523, "", ""}, {524, "", "0\n0\n"}, {530, "0\n", "0\n0\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const int v = c.version;
    std::string text = "0\n" + emptyCodeText(v) + "1\n" + "1\n" + topicText(v) + "0\n7\n2\n" +
                       typeText(v, "Plain", 0) + typeText(v, "Old", 148) + c.definitionFolders +
                       c.trees + "next\n";
    Networks n;
    std::string rest;
    FILE* f = tmpfile();
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    ASSERT_EQ(n.dds.readBody(f, v), 1);
    char word[16] = "";
    ASSERT_EQ(fscanf(f, " %15s", word), 1);
    fclose(f);
    EXPECT_STREQ(word, "next");
    EXPECT_EQ(n.dds.disabled, 1);
    ASSERT_EQ(n.dds.list.count(), 1);
    Topic* t = n.dds.findByName("News");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->identifier, "ab") << "read back without its blanks";
    EXPECT_EQ(t->direction, 1);
    EXPECT_EQ(n.dds.definitions.spare, 7);
    ASSERT_EQ(n.dds.definitions.list.count(), 2);
    // An old structured type has no field list: it reads as an empty structure.
    auto* old = dynamic_cast<TopicType*>(n.dds.definitions.findByName("Old"));
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->fields.empty());
  }
}

TEST_F(DdsTest, KindTableNamesAndNewMembers) {
  struct Case {
    int code;
    int index;
    const char* name;
  };
  for (Case c : {Case{52, 15, "sequence"}, Case{100, 17, "enum"}, Case{13, -1, "???"},
                 Case{0, 0, "bool"}, Case{102, 19, "union"}, Case{-1, -1, "???"}}) {
    EXPECT_EQ(TopicField::indexOf(c.code), c.index) << c.code;
    EXPECT_STREQ(TopicField::nameOf(c.code), c.name) << c.code;
  }
  TopicField f;
  f.setKindIndex(19);
  EXPECT_EQ(f.kind, 102);
  f.setKindIndex(20);
  EXPECT_EQ(f.kind, -1);
  TopicType type(0, 0, "");
  EXPECT_STREQ(type.name, "Topic");
  type.fields.push_back(type.newField());
  EXPECT_EQ(type.newField()->name, "Field~2");
  TopicEnum e(0, 0, "");
  EXPECT_STREQ(e.name, "Enum");
  e.keys.push_back(e.newKey());
  e.keys.push_back(e.newKey());
  TopicKey third = e.newKey();
  EXPECT_EQ(third.name, "Key~3");
  EXPECT_EQ(third.position, 2);
  TopicUnion u(0, 0, "");
  EXPECT_STREQ(u.name, "Union");
  EXPECT_EQ(u.newMember()->position, 1);
}

TEST_F(DdsTest, TopicOutlinesAndPlaces) {
  Topic t(0, 0, "T");
  const int expected[6][2] = {{-30, 17}, {-30, -8}, {-22, -17}, {22, -17}, {30, -8}, {30, 17}};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(t.outline[i].x, expected[i][0]) << i;
    EXPECT_EQ(t.outline[i].y, expected[i][1]) << i;
  }
  t.moveTo(0, 10);
  EXPECT_EQ(t.y, -35);
  Topic r(0, 0, "R");
  r.direction = 1;
  r.moveTo(0, 0);
  EXPECT_EQ(r.y, 35);
  Topic s(0, 0, "S");
  s.placeDefault();
  EXPECT_EQ(s.y, -105);
  Topic g(0, 0, "G");
  g.direction = 1;
  g.placeDefault();
  EXPECT_EQ(g.y, 105);
}

// Unions join the list like the other kinds, and copies keep their class and lists.
TEST_F(DdsTest, UnionsAreListedAndCopiesKeepTheirKind) {
  Networks n;
  fillDds(&n);
  TopicDefList& defs = n.dds.definitions;
  ASSERT_NE(defs.findByName("Choice"), nullptr);
  auto* choice = static_cast<TopicDef*>(defs.findByName("Choice"));
  std::unique_ptr<Base> copy(choice->duplicate());
  auto* u = dynamic_cast<TopicUnion*>(copy.get());
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(u->members.size(), 2u);
  EXPECT_EQ(u->members[1]->fields[0]->name, "value1");
  EXPECT_EQ(copy->id, -1);
  TopicDefList other;
  defs.copyTo(&other);
  ASSERT_EQ(other.list.count(), defs.list.count());
  EXPECT_NE(dynamic_cast<TopicType*>(other.findByName("Position")), nullptr);
}

TEST_F(DdsTest, ListAndExchangeFilesReadBack) {
  Networks n;
  fillDds(&n);
  const std::string folder = dir.file("x");
  fsMakeDirs(folder.c_str());
  // "dds.db" is the manager's list file; "icd.db" the data types' own.
  for (ListBody* body : std::initializer_list<ListBody*>{&n.dds, &n.dds.definitions}) {
    const std::string text = bodyText(body);
    Networks copy;
    ListBody* target = body == &n.dds ? static_cast<ListBody*>(&copy.dds)
                                      : static_cast<ListBody*>(&copy.dds.definitions);
    FILE* main = tmpfile();
    if (body == &n.dds)
      ASSERT_EQ(writeListFile(main, folder.c_str(), "dds.db", 145, "DDS is read-only!", nullptr,
                              body), 1);
    else
      ASSERT_EQ(n.dds.definitions.writeList(main, folder.c_str()), 1);
    rewind(main);
    int ok = body == &n.dds ? readListFile(main, 610, folder.c_str(), "DDS", target)
                            : copy.dds.definitions.readList(main, 610, folder.c_str());
    fclose(main);
    ASSERT_EQ(ok, 1);
    copy.relinkAll();
    EXPECT_EQ(bodyText(target), text);
  }
  EXPECT_EQ(readWholeFile(folder + "/icd.db").substr(0, 8), "147\t610\n");
  // The manager's exchange file: importing it twice leaves the topics of one import.
  ASSERT_EQ(n.dds.exportFile((folder + "/all").c_str()), 1);
  Networks other;
  other.dds.definitions.create(0, 0, "Mine");
  ASSERT_EQ(other.dds.importFile((folder + "/all").c_str()), 1);
  ASSERT_EQ(other.dds.importFile((folder + "/all").c_str()), 1);
  EXPECT_EQ(other.dds.list.count(), 2);
  EXPECT_EQ(other.dds.definitions.list.count(), 1) << "the data types are untouched";
  ASSERT_EQ(n.dds.definitions.exportFile((folder + "/types").c_str()), 1);
  ASSERT_EQ(other.dds.definitions.importFile((folder + "/types").c_str()), 1);
  EXPECT_EQ(other.dds.definitions.list.count(), 4) << "replaced by the four of the file";
  EXPECT_NE(dynamic_cast<TopicEnum*>(other.dds.definitions.findByName("Mode")), nullptr);
  // Single objects; another type code answers 0 and changes nothing.
  Topic* track = n.dds.findByName("Track");
  ASSERT_EQ(track->exportFile((folder + "/Track").c_str()), 1);
  Topic* t = other.dds.create(0, -100, "Fresh");
  ASSERT_EQ(t->importFile((folder + "/Track").c_str(), nullptr), 1);
  EXPECT_EQ(t->identifier, "TRACK_TOPIC");
  auto* mode = static_cast<TopicDef*>(n.dds.definitions.findByName("Mode"));
  ASSERT_EQ(mode->exportFile((folder + "/Mode").c_str()), 1);
  const std::string before = bodyText(&other.dds);
  EXPECT_EQ(t->importFile((folder + "/Mode").c_str(), nullptr), 0);
  EXPECT_EQ(other.dds.importFile((folder + "/types").c_str()), 0);  // no such ".dds"
  EXPECT_EQ(bodyText(&other.dds), before);
}

// A written list with the database ids (a definition's or folder's own, and a folder's member
// references) as "#": an import gives the definitions new ids, as every read into a database does.
std::string withoutIds(const std::string& text) {
  static const std::regex id("(^|\n)-?[0-9]+\t(147|61)\t");
  return std::regex_replace(text, id, "$1#\t$2\t");
}

// The data types' exchange file ".icd": written, read into another manager (its own types
// replaced) and written again, it is the same bytes but for the ids, and what was read holds
// every type, field, key, member and folder as written.
TEST_F(DdsTest, DataTypesExchangeFileRoundTrips) {
  Networks n;
  fillDds(&n);
  const std::string folder = dir.file("icd");
  fsMakeDirs(folder.c_str());
  ASSERT_EQ(n.dds.definitions.exportFile((folder + "/first").c_str()), 1);
  const std::string first = readWholeFile(folder + "/first.icd");
  ASSERT_EQ(first.substr(0, 8), "147\t610\n");
  Networks other;
  other.dds.definitions.create(0, 0, "Replaced");
  ASSERT_EQ(other.dds.definitions.importFile((folder + "/first").c_str()), 1);
  EXPECT_EQ(other.dds.definitions.findByName("Replaced"), nullptr);
  ASSERT_EQ(other.dds.definitions.list.count(), n.dds.definitions.list.count());
  EXPECT_EQ(withoutIds(bodyText(&other.dds.definitions)), withoutIds(bodyText(&n.dds.definitions)));
  ASSERT_EQ(other.dds.definitions.exportFile((folder + "/second").c_str()), 1);
  const std::string second = readWholeFile(folder + "/second.icd");
  EXPECT_NE(second.find("Position"), std::string::npos);
  EXPECT_EQ(withoutIds(second), withoutIds(first));
}

TEST_F(DdsTest, BadRecordsAreRefusedAndUnknownKindsKeptAsNone) {
  Networks n;
  fillDds(&n);
  const std::string text = bodyText(&n.dds);
  // A field kind outside the table is kept as none, with a line naming the file and line.
  const std::string sequence = "Field~3\n52\t";
  std::string odd = text;
  odd.replace(odd.find(sequence), sequence.size(), "Field~3\n77\t");
  Networks copy;
  testing::internal::CaptureStdout();
  ASSERT_EQ(readBodyText(&copy.dds, odd, 610), 1);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("unknown kind 77"), std::string::npos) << said;
  EXPECT_NE(said.find(": line "), std::string::npos) << said;
  auto* pos = dynamic_cast<TopicType*>(copy.dds.definitions.findByName("Position"));
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->fields[2]->kind, -1);
  // Cut short anywhere, or a count above what follows: refused, the manager unchanged.
  const std::string kept = bodyText(&copy.dds);
  for (size_t cut : {text.size() / 4, text.size() / 2, text.find("TopicMembers") + 20}) {
    EXPECT_EQ(readBodyText(&copy.dds, text.substr(0, cut), 610), 0) << cut;
  }
  std::string huge = text;
  const std::string keys = "TopicKeys\n2\n";
  huge.replace(huge.find(keys), keys.size(), "TopicKeys\n99999\n");
  EXPECT_EQ(readBodyText(&copy.dds, huge, 610), 0);
  EXPECT_EQ(bodyText(&copy.dds), kept);
}
