/*
 * Checks the naming, id, copy and text-file behaviour of BaseItem, then puts the object classes
 * built on it through the same save and load path. Tests change an item through one operation at a
 * time and compare its fields; the file tests go through dbSaveItem and dbLoadItem and compare the
 * bytes on disk. The engine flavour, the service pointers, the log file and the id counter are
 * process-wide. The fixture puts back the flavour and the services, so a test that swaps the log
 * or the counter has to restore it before it returns.
 */
#include "dbobj/base_item.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include <functional>
#include <memory>
#include <vector>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "dbobj/arrow.h"
#include "dbobj/event_lists.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/diagram_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// Restores the design flavour and the neutral services after each test.
class BaseItemTest : public ::testing::Test {
 protected:
  // Runs even when a fatal ASSERT leaves the test body early. The users test installs services
  // that live on its own stack, so without this reset the next test would start with dangling
  // pointers.
  void TearDown() override {
    kernelSetEngine(0);
    setDatabaseServices(nullptr);
    setNetworksServices(nullptr);
  }
};

TEST_F(BaseItemTest, NewItemsTakeTheirTypeTagOrTheirNameAsIdentifier) {
  struct Case {
    int type;
    const char* name;
    const char* expected;
  };
  // Cleaning works character by character: in "Red Team-1.a" the blank, the hyphen and the dot
  // become underscores. In "A&B <x>" the ampersand turns into n, the blank into an underscore, and
  // the angle brackets leave no trace.
  const Case cases[] = {
      {15, nullptr, "???"},        // no tag for type 15
      {27, "", "???"},             // empty name: the tag
      {1, nullptr, "Lgk"},
      {1, "Red Team-1.a", "Red_Team_1_a"},
      {5, "A&B <x>", "AnB_x"},
  };
  for (const auto& c : cases) {
    BaseItem item(c.type, c.name);
    EXPECT_STREQ(item.name, c.expected) << c.type;
    EXPECT_EQ(item.id, -1);
    EXPECT_EQ(item.mark, 0);
    EXPECT_EQ(item.word1, 0);
    EXPECT_EQ(item.word2, 0);
    EXPECT_EQ(item.isAlias, 0);
  }
  // The stamp is held between two clock readings instead of being compared with one, so the test
  // still passes when the second changes while it runs.
  time_t before = time(nullptr);
  BaseItem stamped(1, "x");
  EXPECT_GE(stamped.stamp, (int32_t)before);
  EXPECT_LE(stamped.stamp, (int32_t)time(nullptr));
}

// A cached width of 0 means not yet computed. labelWidth() fills the cache on demand, and a change
// to a different name has to drop it, or the label would be laid out with the width of the old
// text. A null name is ignored.
TEST_F(BaseItemTest, ChangeNameKeepsTheCachedWidthOnlyForTheSameName) {
  BaseItem item(1, "abc");
  EXPECT_EQ(item.labelWidth(), 18);
  EXPECT_EQ(item.labelWidthCache, 18);
  item.changeName("abc");
  EXPECT_EQ(item.labelWidthCache, 18);
  item.changeName("a b");
  EXPECT_STREQ(item.name, "a_b");
  EXPECT_EQ(item.labelWidthCache, 0);
  item.changeName(nullptr);
  EXPECT_STREQ(item.name, "a_b");
  // The second argument selects cleaning: with 0 the text is stored as given, with 1 the blank
  // becomes an underscore.
  item.setName("x y", 0);
  EXPECT_STREQ(item.name, "x y");
  item.setName("x y", 1);
  EXPECT_STREQ(item.name, "x_y");
  EXPECT_EQ(item.rename("p q", 1), 1);
  EXPECT_STREQ(item.name, "p_q");
}

TEST_F(BaseItemTest, ValidNamesAndFamilies) {
  BaseItem item(1, "ok");
  EXPECT_EQ(item.isValidName(), 1);
  // The names are set with cleaning off so that the bad characters reach isValidName. Cleaning
  // would hide some of them, as "a&b" would be stored as "anb".
  for (const char* bad : {"a?b", "a*", "f(x", "x)", "a^b", "a&b"}) {
    item.setName(bad, 0);
    EXPECT_EQ(item.isValidName(), 0) << bad;
  }
  item.setName("", 0);
  EXPECT_EQ(item.isValidName(), 0);

  struct Kind {
    int type;
    int family;
    int expected;
  };
  // Membership does not chain: 30 is in family 29 and 29 is in family 28, yet 30 is not in 28. A
  // code such as 5 matches itself, while its neighbour 6 does not.
  const Kind kinds[] = {
      {73, 1, 1},  {30, 1, 0},   {1, 1, 1},    {79, 1, 1},   {14, 1, 0},  {93, 14, 1},
      {60, 17, 1}, {14, 17, 1},  {15, 17, 0},  {29, 28, 1},  {30, 28, 0}, {30, 29, 1},
      {106, 38, 1}, {162, 52, 1}, {56, 52, 0},  {107, 108, 1}, {138, 137, 1}, {141, 137, 1},
      {142, 137, 0}, {136, 137, 0}, {5, 5, 1},   {6, 5, 0},
  };
  for (const auto& k : kinds) {
    BaseItem typed(k.type, "n");
    EXPECT_EQ(typed.isKindOf(k.family), k.expected) << k.type << " in " << k.family;
  }
  // Node codes do not form one range: 13 is a node while 12 and 14 on either side of it are not.
  for (int node : {1, 13, 18, 46, 65, 99, 131, 162}) EXPECT_EQ(BaseItem(node, "n").isNodeType(), 1);
  for (int other : {12, 14, 17, 60, 1112}) EXPECT_EQ(BaseItem(other, "n").isNodeType(), 0);
}

TEST_F(BaseItemTest, GeneratedClassNames) {
  struct Case {
    int type;
    const char* scope;
    const char* expected;
  };
  // The scope and the item name enter the result for types 5 and 7 and are left out for the fixed
  // names. Each "::" in a scope turns into one underscore, so "G1::G2" with name "me" gives
  // Db_Tsk_G1_G2_me. Types 4 and 12 give an empty string, not null.
  const Case cases[] = {
      {1, nullptr, "Db_LgkDef"},        {2, nullptr, "Db_PntDef"},
      {5, "G1::G2", "Db_Tsk_G1_G2_me"}, {5, "", "Db_Tsk_me"},
      {7, "A", "Db_Grp_A_me"},          {18, nullptr, "Db"},
      {46, nullptr, "m_Db"},            {105, nullptr, "s_Db"},
      {106, nullptr, "g_Db"},           {125, nullptr, "Db_StnMsg"},
      {146, nullptr, "Db_TpkDef"},      {4, nullptr, ""},
      {12, nullptr, ""},
  };
  for (const auto& c : cases) {
    BaseItem item(c.type, "me");
    EXPECT_STREQ(item.genClassName(c.scope, "Db"), c.expected) << c.type;
  }
  // The result is a temporary of at most 99 characters.
  BaseItem longer(1, "x");
  std::string prefix(300, 'p');
  EXPECT_EQ(strlen(longer.genClassName(nullptr, prefix.c_str())), 99u);
}

// copy() writes into its argument, so the data goes from src to target, and the type code is
// replaced along with the name.
TEST_F(BaseItemTest, CopyItemGivesNoIdAFreshStampAndKeepsTheWords) {
  BaseItem src(5, "source");
  src.id = 44;
  src.stamp = 1000;
  src.word1 = 3;
  src.word2 = 9;
  src.isAlias = 1;
  BaseItem target(1, "target");
  // The mark and the cached width are filled beforehand so that the zeros checked below prove that
  // the copy cleared them.
  target.mark = 7;
  target.labelWidth();
  src.copy(&target);
  EXPECT_STREQ(target.name, "source");
  // Compares addresses, not text: the two items must hold separate names, or changing one would
  // change the other.
  EXPECT_NE(target.name, src.name);
  EXPECT_EQ(target.type, 5);
  EXPECT_EQ(target.id, -1);
  // The source stamp is 1000, so a copied stamp would fail here. The two seconds of slack allow
  // for a clock tick between the copy and the check.
  EXPECT_GE(target.stamp, (int32_t)time(nullptr) - 2);
  EXPECT_EQ(target.mark, 0);
  EXPECT_EQ(target.word1, 3);
  EXPECT_EQ(target.word2, 9);
  EXPECT_EQ(target.isAlias, 1);
  EXPECT_EQ(target.labelWidthCache, 0);

  // reset() keeps the type: the name falls back to "Tsk", the tag of type 5 that the copy brought
  // in, not to the tag of the type the target was built with.
  target.reset();
  EXPECT_STREQ(target.name, "Tsk");
  EXPECT_EQ(target.id, -1);
  EXPECT_EQ(target.word1, 0);
  EXPECT_EQ(target.isAlias, 0);
}

TEST_F(BaseItemTest, TextFormRoundTripsAndFileIsByteIdentical) {
  BaseItem item(5, "x");
  item.setName("a b", 0);
  item.id = 7;
  item.stamp = 123;
  std::string path = tempPath("item.txt");
  ASSERT_EQ(dbSaveItem(path.c_str(), &item), 1);
  // The first line holds the type and the format version, then come the name and a line with id,
  // type and stamp. The blank in the name is written as @, which keeps the name a single word, and
  // loading turns it back.
  EXPECT_EQ(readWholeFile(path), "5\t610\na@b\n7\t5\t123\n");

  BaseItem back(5, nullptr);
  ASSERT_EQ(dbLoadItem(path.c_str(), &back), 1);
  EXPECT_STREQ(back.name, "a b");
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.stamp, 123);

  std::string again = tempPath("again.txt");
  ASSERT_EQ(dbSaveItem(again.c_str(), &back), 1);
  EXPECT_EQ(readWholeFile(again), readWholeFile(path));
}

// Every kind of object saved as a database file, loaded into a new object of its class and
// saved again gives the same bytes: nothing is lost or changed by a load. The arrow of the
// element is loaded before any relink, so its target is still a pending name.
TEST_F(BaseItemTest, EveryKindOfObjectFileRoundTripsByteForByte) {
  // make runs twice for a row, once for the original and once for the object that is loaded. The
  // casts in fill depend on make returning exactly that class. A field added to a class is covered
  // here once fill gives it a value that a new object does not have.
  struct Kind {
    const char* what;
    std::function<BaseItem*()> make;       // a new, empty object of the class
    std::function<void(BaseItem*)> fill;   // gives it contents of every part
  };
  auto described = [](Base* b, const char* text) {
    std::string t = text;
    b->description.setText(&t[0], nullptr);
    b->userFlag = 1;
    b->locked = 1;
  };
  auto coded = [&](BaseObj* o) {
    described(o, "what it does");
    o->id = 12;
    o->setBaseClass("Group A");
    o->colour = 0x00FF00;
    // The tab, the double blank and the line breaks are there because a reader that splits on
    // whitespace would lose them.
    std::string init = "x = 1;\n\tif (y)  z();\n";
    o->setInit(&init[0]);
    o->callbackKind = 33;
  };
  // Declared outside the rows because the arrow points at it from fill until the original is
  // destroyed at the end of the loop pass.
  DiagNode target(5, 400, 400, "Land");
  target.id = 30;
  const Kind kinds[] = {
      {"object", [] { return new TestObj(5, "t"); },
       [&](BaseItem* i) {
         described(static_cast<Base*>(i), "a b\n  c");
         i->id = 3;
         i->setName("Fly Home", 0);
       }},
      {"coded object", [] { return new CodedBox(5, "c"); },
       [&](BaseItem* i) { coded(static_cast<BaseObj*>(i)); }},
      {"node with points", [] { return new DiagNode(5, 0, 0, "n"); },
       [&](BaseItem* i) {
         DiagNode* n = static_cast<DiagNode*>(i);
         coded(n);
         n->createPoint(2)->trigger.setKeywords("go, stop");
         PointRep* exit = n->createPoint(3);
         exit->label.label.setText("done");
         exit->trigger.setCondition("return t > 5;");
         n->entryPoint->id = 13;
         exit->id = 14;
       }},
      {"element with its arrow", [] { return new DiagArrowNode(5, 0, 0, "a"); },
       [&](BaseItem* i) {
         DiagArrowNode* a = static_cast<DiagArrowNode*>(i);
         coded(a);
         a->arrow->id = 15;
         a->arrow->setTo(&target, 2);
         a->arrow->link.cycleShape();
         a->arrow->immediate = 1;
         a->arrow->label.label.setText("evt");
       }},
      {"anchor element", [] { return new DiagAnchor(9, 0, 0, "ch"); },
       [&](BaseItem* i) {
         DiagAnchor* c = static_cast<DiagAnchor*>(i);
         coded(c);
         c->anchorX = 7;
         c->createPoint(2)->id = 16;
       }},
      {"placed object", [] { return new PlacedObject(34); },
       [&](BaseItem* i) {
         PlacedObject* p = static_cast<PlacedObject*>(i);
         described(p, "sent");
         p->id = 17;
         p->label.setLongText(4, "a long text");
         p->labelChanged("evt; b");
         p->label.value = 9;
         p->moveTo(3, 4);
       }},
      {"text note", [] { return new Info(0, 0); },
       [&](BaseItem* i) {
         Info* n = static_cast<Info*>(i);
         n->id = 18;
         // An empty line, leading blanks, a tab and a last line without a line break are the
         // places where a line-based format could change the text.
         n->setText("first\n\n  indented\twith a tab\nlast");
         n->ownerId = 30;
         n->ownerType = 5;
       }},
      {"event list", [] { return new EventList(); },
       [](BaseItem* i) {
         EventList* l = static_cast<EventList*>(i);
         l->id = 19;
         l->addEvent("go home", "home();\n");
         l->addEvent("alarm", nullptr);
       }},
      {"fact list", [] { return new FactList(); },
       [](BaseItem* i) {
         FactList* l = static_cast<FactList*>(i);
         l->id = 20;
         l->setFact("hot", 1, 5, 2);
         l->setFact("cold", 0, 0, 1);
       }},
      {"order list", [] { return new OrderList(); },
       [](BaseItem* i) {
         OrderList* l = static_cast<OrderList*>(i);
         l->id = 21;
         l->setOrder("land now", "Flight", 1, 1, "fast", "", 1, 0);
         // Empty strings here and a null in the next order check that both forms can be written
         // and read back without shifting the fields after them.
         l->setOrder("-", "Flight", 0, 0, "", "", 1, 1);
         l->setOrder("report", nullptr, 2, 2, "", "which sensor?", 0, 1);
       }},
  };
  for (const Kind& k : kinds) {
    std::unique_ptr<BaseItem> original(k.make());
    k.fill(original.get());
    std::string first = tempPath("first.txt");
    ASSERT_EQ(dbSaveItem(first.c_str(), original.get()), 1) << k.what;
    std::unique_ptr<BaseItem> loaded(k.make());
    ASSERT_EQ(dbLoadItem(first.c_str(), loaded.get()), 1) << k.what;
    std::string second = tempPath("second.txt");
    ASSERT_EQ(dbSaveItem(second.c_str(), loaded.get()), 1) << k.what;
    EXPECT_EQ(readWholeFile(second), readWholeFile(first)) << k.what;
    // rfind with position 0 tests for a prefix: the match may start at the first byte or nowhere.
    EXPECT_EQ(readWholeFile(first).rfind(std::to_string(original->type) + "\t610\n", 0), 0u)
        << k.what;
  }
}

TEST_F(BaseItemTest, ReadersBranchOnVersion500) {
  BaseItem old(1, nullptr);
  // Set to 99 so that the 0 expected after the load shows that the reader cleared the stamp,
  // rather than left it alone.
  old.stamp = 99;
  ASSERT_EQ(dbLoadItem(testDataPath("base_item_v499.txt").c_str(), &old), 1);
  EXPECT_STREQ(old.name, "old item");
  EXPECT_EQ(old.id, 7);
  EXPECT_EQ(old.stamp, 0);

  BaseItem recent(1, nullptr);
  ASSERT_EQ(dbLoadItem(testDataPath("base_item_v500.txt").c_str(), &recent), 1);
  EXPECT_STREQ(recent.name, "new item");
  EXPECT_EQ(recent.stamp, 123456);
}

// A refused load must leave the item usable, so the values read take effect once the whole record
// is in. Messages go to standard output, and each capture has to be closed before the next one
// begins.
TEST_F(BaseItemTest, WrongTypeOrCutShortFileIsRefusedAndChangesNothing) {
  BaseItem task(5, "keep");
  task.id = 3;
  testing::internal::CaptureStdout();
  EXPECT_EQ(dbLoadItem(testDataPath("header_wrong_type.txt").c_str(), &task), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("type code 17 where 5"), std::string::npos) << out;
  EXPECT_STREQ(task.name, "keep");
  EXPECT_EQ(task.id, 3);

  // A record cut before its id line.
  FILE* f = streamOf("name@only\n");
  testing::internal::CaptureStdout();
  // read() gets the version as an argument because this stream has no header line. A reader that
  // stored the name at once would leave "name only" in the item.
  EXPECT_EQ(task.read(f, 610), 0);
  out = testing::internal::GetCapturedStdout();
  fclose(f);
  EXPECT_NE(out.find("item unchanged"), std::string::npos) << out;
  EXPECT_STREQ(task.name, "keep");

  // An empty file.
  f = streamOf("");
  testing::internal::CaptureStdout();
  EXPECT_EQ(task.read(f, 610), 0);
  testing::internal::GetCapturedStdout();
  fclose(f);

  testing::internal::CaptureStdout();
  EXPECT_EQ(dbLoadItem(tempPath("missing.txt").c_str(), &task), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_STREQ(task.name, "keep");
}

// The result is 1 for a word, 0 at the end of the file and -1 for a word longer than the width,
// which does not count the terminator.
TEST_F(BaseItemTest, PlainWordsAreReadWithTheWhitespaceAfterThem) {
  struct Case {
    const char* text;
    int width;
    int result;
    const char* word;
    const char* rest;   // what the next read finds
  };
  const Case cases[] = {
      {"NULL\nnext", 15, 1, "NULL", "next"},
      {"  EPOINT \r\n\tx y", 15, 1, "EPOINT", "x y"},
      {"abc", 3, 1, "abc", ""},
      {"abcdef\nz", 3, -1, "abc", "z"},   // too long: consumed, refused
      {" \n\t", 15, 0, "", ""},          // the end of the file
  };
  for (const Case& c : cases) {
    FILE* f = streamOf(c.text);
    // The old content shows that the word is overwritten in every case, down to an empty string at
    // the end of the file.
    std::string word = "stale";
    EXPECT_EQ(dbReadWord(f, word, c.width), c.result) << c.text;
    EXPECT_EQ(word, c.word) << c.text;
    char rest[32] = {0};
    size_t n = fread(rest, 1, sizeof rest - 1, f);
    rest[n] = '\0';
    EXPECT_STREQ(rest, c.rest) << c.text;
    fclose(f);
  }
}

TEST_F(BaseItemTest, NegativeIdIsLoggedAndWrittenUnchanged) {
  FILE* log = tmpfile();
  FILE* saved = logFile;
  logFile = log;
  BaseItem item(1, "noid");
  std::string text = captureWrite([&](FILE* f) { item.write(f); });
  // Put back before the first check, since a fatal ASSERT returns at once and would leave the
  // global pointing at the temporary log.
  logFile = saved;
  EXPECT_EQ(text, "noid\n-1\t1\t" + std::to_string(item.stamp) + "\n");
  // A stream that was just written needs repositioning before it may be read.
  rewind(log);
  char line[128] = {0};
  ASSERT_NE(fgets(line, sizeof line, log), nullptr);
  fclose(log);
  EXPECT_STREQ(line, "Warning: <noid> has id == -1 !!\n");
}

// The counter holds the last id given out: from 40 the calls give 41 and 42. The refused call in
// the engine returns 0 and uses up no number, so the fresh item gets 43.
TEST_F(BaseItemTest, NewIdComesFromTheCounter) {
  int32_t counter = 40;
  int32_t* previous = setIdFileCounter(&counter);
  setIdMode(1);   // memory only
  BaseItem item(1, "n");
  EXPECT_EQ(item.newId(), 41);
  EXPECT_EQ(item.id, 41);
  EXPECT_EQ(item.newId(), 42);

  // In an engine an item that has an id keeps it.
  kernelSetEngine(1);
  EXPECT_EQ(item.newId(), 0);
  EXPECT_EQ(item.id, 42);
  BaseItem fresh(1, "f");
  EXPECT_EQ(fresh.stamp, 0);
  EXPECT_EQ(fresh.newId(), 43);
  // The counter is a local variable, so the earlier pointer has to be back in place before the
  // test returns.
  kernelSetEngine(0);
  setIdMode(0);
  setIdFileCounter(previous);
}

TEST_F(BaseItemTest, EngineCopiesKeepTheStampAndLogNothing) {
  kernelSetEngine(1);
  BaseItem src(1, "s");
  src.stamp = 500;
  BaseItem target(1, "t");
  src.copyItem(&target);
  EXPECT_EQ(target.stamp, 500);
  EXPECT_EQ(target.id, -1);
  target.reset();
  EXPECT_EQ(target.stamp, 500);

  FILE* log = tmpfile();
  FILE* saved = logFile;
  logFile = log;
  captureWrite([&](FILE* f) { src.write(f); });
  logFile = saved;
  // The source still has id -1, which would log a warning in the design flavour. A position of 0
  // shows that nothing was written.
  EXPECT_EQ(ftell(log), 0);
  fclose(log);
}

TEST_F(BaseItemTest, UsersComeFromScenariosCatalogsFeaturesAndNetworks) {
  BaseItem target(40, "model");
  target.id = 77;
  BaseItem player(60, "ply"), e1(14, "e1"), e2(14, "e2"), c1(14, "c1"), c2(14, "c2");
  BaseItem feature(48, "fea"), fed(53, "fed");
  FakeDatabase db;
  db.target = &target;
  db.scenarios.resize(2);
  db.scenarios[0].player = &player;
  db.scenarios[0].entities = {&e1, &e2};
  db.scenarios[0].catalog = {&c1};
  db.scenarios[0].features = {&feature};
  db.scenarios[1].entities = {&e2};
  db.scenarios[1].catalog = {&c1, &c2};
  db.users = {&player, &e2, &c1, &feature};
  FakeNetworks nets;
  nets.target = &target;
  nets.users = {&fed};
  setDatabaseServices(&db);
  setNetworksServices(&nets);

  Array<BaseItem> list;
  // Left in the list on purpose: getUsers has to empty the list before filling it.
  BaseItem stale(1, "stale");
  list.addElem(&stale);
  ASSERT_EQ(target.getUsers(&list), &list);
  // Own catalogs: entries are added per scenario, duplicates included.
  std::vector<BaseItem*> expected = {&player, &e2, &c1, &feature, &e2, &c1, &fed};
  ASSERT_EQ(list.count(), (int)expected.size());
  for (int i = 0; i < list.count(); i++) EXPECT_EQ(list.get(i), expected[i]) << i;

  // A shared catalog: an entry already listed is not added again.
  db.shared = true;
  db.sharedCatalog = {&c1, &c2};
  target.getUsers(&list);
  // The duplicate check covers catalog entries alone: the second c1 is gone, while e2 is still
  // listed for both scenarios.
  expected = {&player, &e2, &c1, &feature, &e2, &fed};
  ASSERT_EQ(list.count(), (int)expected.size());
  for (int i = 0; i < list.count(); i++) EXPECT_EQ(list.get(i), expected[i]) << i;

  // The engine searches nothing.
  kernelSetEngine(1);
  // The list still holds six entries from the previous call, so a count of 0 means that the engine
  // empties it even though it does not search.
  target.getUsers(&list);
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
