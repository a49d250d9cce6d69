// The networks member of a database: its place in the main file and the list files, the
// container's type-code and category tables, naming, save messages, runtime records, and
// loads refused on bad list files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/paths.h"
#include "core/random.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/scenario.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/network_record_texts.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

Networks* netOf(Database& db) { return databaseNetworks(&db); }

// Saves db as name in parent: 1 when saved.
int saveAs(Database& db, const std::string& parent, const char* name) {
  return db.save(parent.c_str(), name);
}

MonRecord record(int kind, const char* name, int value) {
  // The whole record is zeroed before any field is set, so the fields not named here and the bytes
  // behind a short name have known values.
  MonRecord m;
  memset(&m, 0, sizeof m);
  m.type = kind;
  m.domain = 8;
  m.value = value;
  putFieldText(m.object, sizeof m.object, name);
  return m;
}

}  // namespace

TEST_F(NetworksTest, EmptyContainerWritesEachManagersDefaultRecordAndReadsItBack) {
  // A new container draws two numbers in this order, each from 0 to 50. Drawing them here first
  // and then seeding again with the same value makes the constructor repeat them, so the expected
  // record can be written down.
  srand15(11);
  int entryId = rand15() % 51, counter = rand15() % 51;
  srand15(11);
  std::unique_ptr<DbPart> part(makeDbPart(DBP_Networks, nullptr));
  ASSERT_NE(dynamic_cast<Networks*>(part.get()), nullptr);
  EXPECT_EQ(recordText(part.get()), networksEmpty(entryId, counter));
  // Fixed numbers take the place of the drawn ones, so the text written at the end shows what was
  // read and not what the constructor drew.
  std::string text = networksEmpty(17, 42);
  std::string rest;
  // The extra line stands for whatever follows in a main file: the reader must stop exactly at the
  // end of its own record and leave that line unread.
  ASSERT_EQ(readRecordText(part.get(), text + "next\n", 610, nullptr, &rest), 1);
  EXPECT_EQ(afterSpace(rest), "next\n");
  EXPECT_EQ(recordText(part.get()), text);
}

TEST_F(NetworksTest, SavedFolderLoadsAndSavesAgainByteIdentical) {
  Database db;
  Networks* n = netOf(db);
  ASSERT_NE(n, nullptr);
  fillNetworks(n);
  ASSERT_EQ(saveAs(db, parent, "first"), 1) << (db.messages ? db.messages : "");
  // The main file comes first because it is compared apart from the others, without its first two
  // lines; the list files must match in full.
  const char* files[] = {"first.db", "pdus.db", "sockets.db", "stanag4586.db"};
  std::string before[4];
  // Read now, since the second save goes to the same folder and overwrites these files.
  for (int i = 0; i < 4; i++) before[i] = readWholeFile(parent + "/first/" + files[i]);
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "first"), 1);
  Networks* m = netOf(again);
  // Seven is three sockets, two PDUs and two messages; the definitions are not part of ALL.
  ASSERT_EQ(m->count(ALL), 7);
  ASSERT_EQ(saveAs(again, parent, "first"), 1);
  // The main file's second line holds the database's random number, drawn at each save.
  auto fromLine3 = [](const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); };
  before[0] = fromLine3(before[0]);
  EXPECT_EQ(fromLine3(readWholeFile(parent + "/first/first.db")), before[0]);
  for (int i = 1; i < 4; i++)
    EXPECT_EQ(readWholeFile(parent + "/first/" + files[i]), before[i]) << files[i];
  EXPECT_NE(readWholeFile(parent + "/first/stanag4586.db").find("Outgoing"), std::string::npos);
  // What the load bound: definitions by name, folders by reference, shared ports.
  StnMsg* sent = m->stn.findMessage("SendId");
  ASSERT_NE(sent, nullptr);
  ASSERT_NE(sent->definition, nullptr);
  EXPECT_STREQ(sent->definition->name, "VehicleId");
  ASSERT_NE(sent->folder, nullptr);
  EXPECT_STREQ(sent->folder->name, "Outgoing");
  // The load has to work out again which sockets share a port: RxOne does, TxCast does not.
  EXPECT_EQ(m->lan.findByName("RxOne")->sharedPort, 1);
  EXPECT_EQ(m->lan.findByName("TxCast")->sharedPort, 0);
  // An object reaches its container through its networks link, so the link must lead to the loaded
  // container and not to the one that was saved.
  EXPECT_EQ(Networks::of(sent->networks), m);
}

TEST_F(NetworksTest, OneFileDatabaseLoadsAndSavesAgainByteIdentical) {
  // Must be set before the save, which then puts every manager's record in the main file and
  // writes no pdus.db.
  prefs->saveWithoutFolder = 1;
  Database db;
  fillNetworks(netOf(db));
  ASSERT_EQ(saveAs(db, parent, "one"), 1);
  EXPECT_FALSE(fileExists((parent + "/one/pdus.db").c_str()));
  auto fromLine3 = [](const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); };
  const std::string before = fromLine3(readWholeFile(parent + "/one/one.db"));
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "one"), 1);
  EXPECT_EQ(netOf(again)->count(ALL), 7);
  ASSERT_EQ(saveAs(again, parent, "one"), 1);
  EXPECT_EQ(fromLine3(readWholeFile(parent + "/one/one.db")), before);
}

TEST_F(NetworksTest, InlineAndRuntimeFormsReadBackToTheSameObjects) {
  Database db;
  Networks* n = netOf(db);
  fillNetworks(n);
  std::string inlineText = recordText(n);
  Networks copy;
  ASSERT_EQ(readRecordText(&copy, inlineText, 610), 1);
  // This record is read directly and not through a database load, so the test calls the relinking
  // step itself before it writes the copy.
  copy.relinkAll();
  EXPECT_EQ(recordText(&copy), inlineText);
  // The runtime export (code left out, no definitions) as an engine reads it.
  omitCode = 1;
  std::string runtimeText = recordText(n);
  // Switched back at once, so that the read below runs with the normal setting; left at 1, it
  // would also strip the code from whatever is written later.
  omitCode = 0;
  EXPECT_EQ(runtimeText.find("send(&msg);"), std::string::npos);
  Networks engineSide;
  ASSERT_EQ(readRecordText(&engineSide, runtimeText, 610), 1);
  engineSide.relinkAll();
  // The copy has to be written in the same form as the text it is compared with, so the switch
  // goes on again for this one call.
  omitCode = 1;
  EXPECT_EQ(recordText(&engineSide), runtimeText);
  omitCode = 0;
  EXPECT_EQ(engineSide.count(ALL), 7);
  // The messages arrive without their definitions, which the runtime form does not carry.
  EXPECT_EQ(engineSide.count(TT_StnDef), 0);
}

TEST_F(NetworksTest, OlderDatabasesLeaveTheLaterManagersEmpty) {
  Database db;
  fillNetworks(netOf(db));
  ASSERT_EQ(saveAs(db, parent, "lists"), 1);
  const std::string folder = parent + "/lists";
  // The main file of an older version names only the list files of the managers it holds;
  // each list file is read with its own version.
  const char* files[] = {"sockets.db\n", "feditems.db\n", "pdus.db\n", "stanag4586.db\n",
                         "cigipkts.db\n", "dds.db\n"};
  struct Case {
    int version;
    // The first so many entries of files are named, so the order of that array is the order in
    // which the managers stand in the record.
    int managers;  // LAN, HLA, DIS, 4586, CIGI, DDS named
    int pdus, messages;
  };
  // For example, version 318 names three files: sockets, federation items and PDUs. The reader
  // then finds 3 sockets and 2 PDUs, while the messages stay at 0 because their file is not named
  // until 391.
  const Case cases[] = {{25, 1, 0, 0}, {233, 2, 0, 0}, {318, 3, 2, 0}, {391, 4, 2, 2},
                        {525, 5, 2, 2}, {610, 6, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string text;
    for (int i = 0; i < c.managers; i++) text += files[i];
    Networks reader;
    std::string rest;
    // If a reader of an old version asked for one file name too many, it would swallow the line
    // after the record, and the check of the rest would fail.
    ASSERT_EQ(readRecordText(&reader, text + "next\n", c.version, folder.c_str(), &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    EXPECT_EQ(reader.count(TT_Socket), 3);
    EXPECT_EQ(reader.count(TT_DisPdu), c.pdus);
    EXPECT_EQ(reader.count(TT_StnMsg), c.messages);
  }
}

TEST_F(NetworksTest, ListFileNamesLeavingTheFolderAreRefused) {
  Networks reader;
  // The refusal is reported on standard output, so the capture has to start before the read.
  testing::internal::CaptureStdout();
  EXPECT_EQ(readRecordText(&reader, "../sockets.db\n", 610, parent.c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos);
}

TEST_F(NetworksTest, TypeCodeTablesRouteToTheirHolders) {
  Networks n;
  fillNetworks(&n);
  struct Case {
    int type;
    const char* name;
    int count;
  };
  // The rows share one container, so removals add up: when the row for definitions runs, the
  // message SendId has already gone. The rows with a count of 0 are codes for which this container
  // holds nothing to find.
  const Case cases[] = {{TT_Socket, "RxOne", 3}, {TT_DisPdu, "Alpha", 2},
                        {TT_StnMsg, "SendId", 2}, {TT_StnDef, "Ack", 2},
                        {53, "x", 0},              {127, "x", 0},
                        {146, "x", 0},
                        {147, "x", 0},             {162, "x", 0},
                        {999, "x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(n.count(c.type), c.count);
    Base* found = n.findByName(c.type, c.name);
    EXPECT_EQ(found != nullptr, c.count > 0);
    // For a code without objects, every operation must answer with null or 0 instead of failing,
    // and there is no object to carry on with.
    if (!found) {
      EXPECT_EQ(n.findById(c.type, 1), nullptr);
      EXPECT_EQ(n.rename(c.type, "a", "b"), 0);
      continue;
    }
    // The lookups by id and by name have to agree on the object, and the rename must act on that
    // same object rather than on a copy.
    EXPECT_EQ(n.findById(c.type, found->id), found);
    EXPECT_EQ(n.rename(c.type, c.name, "Renamed"), 1);
    EXPECT_STREQ(found->name, "Renamed");
    EXPECT_EQ(n.getObjList2(c.type)->count(), c.count);
    n.remove(found);
    // For sockets this expects 3 - 1 = 2. For definitions the added 1 cancels the subtraction, so
    // the count stays at 2.
    EXPECT_EQ(n.count(c.type), c.count - 1 + (c.type == TT_StnDef ? 1 : 0))
        << "a definition a message uses stays";
  }
  // ALL counts the object lists, not the definitions.
  EXPECT_EQ(n.count(ALL), n.count(TT_Socket) + n.count(TT_DisPdu) + n.count(TT_StnMsg));
  // A null object has to be accepted without effect; nothing is compared here, so only a crash
  // would fail the test.
  n.remove(nullptr);
}

TEST_F(NetworksTest, CreateObjectMakesOnlyTheKindsOfItsTable) {
  Networks n;
  // These codes have no entry in the creation table, so the answer is null and no object is made.
  for (int type : {55, 90, 126, 0})
    EXPECT_EQ(n.createObject(type, 0, 0, "x"), nullptr) << type;
  // An empty name asks the manager to choose one, which is why the object is looked up by the name
  // it ended up with.
  Base* fed = n.createObject(TT_FedItem, 0, 0, "");
  ASSERT_NE(dynamic_cast<FedItem*>(fed), nullptr);
  EXPECT_EQ(n.hla.findItem(fed->name), fed) << "named from its tag and held by the HLA manager";
  Base* s = n.createObject(TT_Socket, 5, 6, "Link");
  Base* m = n.createObject(TT_StnMsg, 5, 6, "");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(m, nullptr);
  Base* p = n.createObject(TT_CigiPkt, 0, 0, "");
  Base* d = n.createObject(TT_PacketDef, 0, 0, "");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(p->name, "Pkt2");  // made unique from the type tag
  EXPECT_STREQ(d->name, "Pkd2");
  EXPECT_EQ(n.findByName(TT_CigiPkt, "Pkt2"), p);
  EXPECT_EQ(n.findByName(TT_PacketDef, "Pkd2"), d);
  // Data types of the three kinds keep their class and take the kind's own name.
  Base* t = n.createObject(TT_TopicType, 0, 0, "");
  ASSERT_NE(dynamic_cast<TopicType*>(t), nullptr);
  EXPECT_STREQ(t->name, "Topic");
  EXPECT_NE(dynamic_cast<TopicUnion*>(n.createObject(TT_TopicUnion, 0, 0, "")), nullptr);
  // A structure and a union were made under two different codes, yet both are counted under
  // TT_TopicDef, since the data types share one list.
  EXPECT_EQ(n.count(TT_TopicDef), 2);
  EXPECT_NE(n.createObject(TT_Topic, 0, 0, "News"), nullptr);
  EXPECT_NE(n.findByName(TT_Topic, "News"), nullptr);
  EXPECT_EQ(n.lan.findByName("Link"), s);
  EXPECT_STRNE(m->name, "");
  EXPECT_EQ(n.stn.findMessage(m->name), m);
}

TEST_F(NetworksTest, ObjectListsHoldTheObjectListsSortedByName) {
  Networks n;
  fillNetworks(&n);
  GfxObjList* first = n.getObjList1();
  ASSERT_EQ(first->count(), 7);
  // Neighbours may have equal names, because names are kept unique within a manager and this list
  // mixes several of them.
  for (int i = 1; i < first->count(); i++)
    EXPECT_LE(strcmp(first->get(i - 1)->name, first->get(i)->name), 0);
  // Both calls answer the same list object, so a pointer kept from an earlier call shows the
  // contents of the latest refill. Copy the entries if they must outlive the next call.
  GfxObjList* all = n.getObjList2(ALL);
  EXPECT_EQ(all, first) << "ALL answers the first list";
  EXPECT_EQ(n.getObjList1(), first) << "the same list object, refilled";
  // A category without objects gives an empty list, not null, so callers can ask for its count
  // directly.
  EXPECT_EQ(n.getObjList2(127)->count(), 0);
  EXPECT_EQ(n.getObjList2(146)->count(), 0);
}

TEST_F(NetworksTest, CategoryNamesAndOperationsFollowTheCurrentCategory) {
  struct Case {
    int category;
    const char* name;
  };
  const Case cases[] = {{53, "HLA SOM objects"},  {54, "LAN sockets"},      {55, "DIS PDUs"},
                        {90, "OMT definition"},   {125, "4586 messages"},   {126, "4586 definitions"},
                        {127, "CIGI packets"},    {146, "DDS topics"},      {147, "PSM definition"},
                        {162, "CIGI definitions"}, {163, "PDU definitions"}, {7, "???"}};
  Networks n;
  // The name depends on currentCategory alone, not on what the container holds; an unknown code
  // such as 7 gives the question marks.
  for (const Case& c : cases) {
    n.currentCategory = c.category;
    EXPECT_STREQ(n.categoryName(), c.name);
  }
  DisPdu* p = n.pdus.create(100, 100, "P");
  n.currentCategory = TT_DisPdu;
  EXPECT_EQ(n.pick(100, 100, 0), p);
  EXPECT_EQ(n.selectInside(0, 0, 300, 300), 1);
  // x goes from 100 to 110. The pick further down therefore aims at 110, so that it misses because
  // of the category and not because of the position.
  n.moveBy(10, 0, ALL);
  EXPECT_EQ(p->x, 110);
  n.currentCategory = TT_StnMsg;  // the message list answers none
  EXPECT_EQ(n.pick(110, 100, 0), nullptr);
  EXPECT_EQ(n.selectInside(0, 0, 300, 300), 0);
}

TEST_F(NetworksTest, NamesStayUniqueAndTheListSorted) {
  Networks n;
  // Both are unnamed, so both names start with the tag Pdu and the second has to be made different
  // from the first.
  DisPdu* a = n.pdus.create(0, 0, "");
  DisPdu* b = n.pdus.create(0, 0, "");
  DisPdu* c = n.pdus.create(0, 0, "Aaa");
  EXPECT_STRNE(a->name, b->name);
  EXPECT_EQ(strncmp(a->name, "Pdu", 3), 0);
  EXPECT_EQ(n.pdus.list.get(0), c) << "sorted by name";
  // A newcomer named like an existing PDU is renamed; the existing one keeps its name.
  DisPdu* dup = new DisPdu(0, 0, "Aaa");
  n.add(dup);
  EXPECT_STREQ(c->name, "Aaa");
  EXPECT_STRNE(dup->name, "Aaa");
  // Unlike an added newcomer, which gets another name, a rename to a taken name is refused and
  // changes nothing.
  EXPECT_EQ(n.rename(TT_DisPdu, "Aaa", b->name), 0);
  EXPECT_STREQ(c->name, "Aaa");
}

TEST_F(NetworksTest, UnwritableListFilesGiveTheSixMessagesInOrder) {
  Database db;
  fillNetworks(netOf(db));
  // This is the very folder the save below writes into, so the obstacles must be in place before
  // it.
  std::string dir = parent + "/blocked";
  // Folders in place of the list files: refused even to root.
  for (const char* f : {"sockets.db", "feditems.db", "pdus.db", "stanag4586.db", "cigipkts.db",
                        "dds.db"})
    fsMakeDirs((dir + "/" + f + "/x").c_str());
  // The output is captured only to keep it out of the test log; the messages checked are those
  // kept in the database.
  testing::internal::CaptureStdout();
  EXPECT_EQ(saveAs(db, parent, "blocked"), 0);
  testing::internal::GetCapturedStdout();
  // Must stop the test when it fails, since building a string from a null pointer is undefined.
  ASSERT_NE(db.messages, nullptr);
  std::string m = db.messages;
  const char* order[] = {"Sockets are read-only!", "SOM is read-only!", "PDUs are read-only!",
                         "MSG is read-only!", "CIGI Packets are read-only!", "DDS is read-only!"};
  size_t at = 0;
  for (const char* text : order) {
    // Each search starts behind the previous hit, so a message that is present but out of order is
    // not found and fails the test.
    size_t found = m.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << " in\n" << m;
    at = found + 1;
  }
}

TEST_F(NetworksTest, BadListFilesRefuseTheLoadAndKeepTheDatabase) {
  Database db;
  fillNetworks(netOf(db));
  ASSERT_EQ(saveAs(db, parent, "good"), 1);
  const std::string pdus = readWholeFile(parent + "/good/pdus.db");
  const std::string stn = readWholeFile(parent + "/good/stanag4586.db");
  struct Case {
    const char* what;
    const char* file;
    std::string text;
  };
  // Each row spoils one file. In the second, the count line of 2 becomes 2000000 while the file
  // still holds two PDUs; in the third, 45000 becomes 4x, which starts like a number but is none;
  // in the last, the socket count is -3.
  const Case cases[] = {
      {"cut short", "pdus.db", pdus.substr(0, pdus.size() / 2)},
      {"count above the rest", "pdus.db", replaced(pdus, "\n2\n", "\n2000000\n")},
      {"malformed number", "stanag4586.db", replaced(stn, "45000", "4x")},
      {"negative count", "sockets.db", "54\t610\n0\n0\n***\n0\n1\t0\n0\t0\t0\n-3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is rebuilt for every case, so that the file spoiled by the previous one does not
    // remain and the refusal can only come from the file named in this row.
    fsRemoveTree((parent + "/bad").c_str());
    fsMakeDirs((parent + "/bad").c_str());
    for (const char* f : {"pdus.db", "sockets.db", "stanag4586.db", "feditems.db",
                          "cigipkts.db", "dds.db"})
      writeWholeFile(parent + "/bad/" + f, readWholeFile(parent + "/good/" + f));
    // The main file has to carry the name of its folder, so good.db is copied as bad.db.
    writeWholeFile(parent + "/bad/bad.db", readWholeFile(parent + "/good/good.db"));
    writeWholeFile(parent + "/bad/" + c.file, c.text);
    Database target;
    // The target holds objects before the load, so a load that emptied the database before finding
    // the error would show in the count.
    fillNetworks(netOf(target));
    testing::internal::CaptureStdout();
    EXPECT_EQ(target.load(parent.c_str(), "bad"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // The diagnostic must name the spoiled list file and give a line, not just report that the
    // load failed.
    EXPECT_NE(out.find(c.file), std::string::npos) << out;
    EXPECT_NE(out.find("line"), std::string::npos) << out;
    EXPECT_EQ(netOf(target)->count(ALL), 7) << "the database is unchanged";
  }
}

TEST_F(NetworksTest, RuntimeRecordsReachTheListOfTheirKind) {
  Networks n;
  fillNetworks(&n);
  struct Case {
    int kind;
    const char* name;
    int value;
    int typed;
    int answer;
  };
  // PDUs and messages answer the value they were sent, sockets a state: 99 gives 1 and 3 gives 5.
  // An unknown name gives 0. Kinds 10, 24 and 29 give 0 although a PDU called Alpha exists,
  // because the kind chooses the list before the name is looked up.
  const Case cases[] = {
      {16, "Alpha", 4, 1, 4},   {16, "Alpha", 6, 0, 6},    {9, "RxOne", 99, 1, 1},
      {9, "RxOne", 3, 1, 5},    {21, "SendId", 8, 1, 8},   {21, "Nobody", 8, 1, 0},
      {10, "Alpha", 4, 1, 0},   {24, "Alpha", 4, 1, 0},    {29, "Alpha", 4, 1, 0},
  };
  for (const Case& c : cases) {
    MonRecord m = record(c.kind, c.name, c.value);
    EXPECT_EQ(n.onRuntimeMsg(&m, c.typed), c.answer) << c.kind << " " << c.name;
  }
  MonRecord pdu = record(16, "Alpha", 4);
  n.onRuntimeMsg(&pdu, 1);
  // RxTwo is not used in the table above, so its link state and highlight come from this record
  // alone.
  MonRecord up = record(9, "RxTwo", 99);
  n.onRuntimeMsg(&up, 1);
  MonRecord stnRecord = record(21, "SendId", 3);
  n.onRuntimeMsg(&stnRecord, 1);
  EXPECT_EQ(n.pdus.findByName("Alpha")->runtimeValue, 4);
  EXPECT_EQ(n.lan.findByName("RxTwo")->linkState, 1);
  EXPECT_EQ(n.lan.findByName("RxTwo")->highlight, 1);
  EXPECT_EQ(n.stn.findMessage("SendId")->highlight, 3);
  // The reset does not treat all objects alike: the PDU value and the socket highlight drop to 0
  // at once, while a message highlight only goes from 3 to 2.
  n.resetRuntime();
  EXPECT_EQ(n.pdus.findByName("Alpha")->runtimeValue, 0);
  EXPECT_EQ(n.lan.findByName("RxTwo")->highlight, 0);
  EXPECT_EQ(n.stn.findMessage("SendId")->highlight, 2) << "counts down by one";
  n.saveValues();
  // The link state is looked at only here, so the 0 is the result of the reset and saveValues
  // together.
  EXPECT_EQ(n.lan.findByName("RxTwo")->linkState, 0);
  // A name that fills its whole field is read within it.
  MonRecord longName = record(16, "", 4);
  // No terminating zero is left in the field, so code that took it for a C string would run on
  // into the fields behind it. The bounded name matches no PDU, hence the answer 0.
  memset(longName.object, 'A', sizeof longName.object);
  EXPECT_EQ(n.onRuntimeMsg(&longName, 1), 0);
}

TEST_F(NetworksTest, ScenarioRoutesNetworkRecordsToTheContainer) {
  Database db;
  fillNetworks(netOf(db));
  ScnRep scn(&db);
  MonRecord m = record(16, "Beta", 9);
  // The scenario hands the record to the container of the database it was built on and passes the
  // container's answer back unchanged.
  EXPECT_EQ(scn.routeRuntimeMsg2(&m), 9);
  EXPECT_EQ(netOf(db)->pdus.findByName("Beta")->runtimeValue, 9);
  // The reset is called on the database this time, to show that it reaches the network objects as
  // well.
  db.resetRuntime();
  EXPECT_EQ(netOf(db)->pdus.findByName("Beta")->runtimeValue, 0);
}

TEST_F(NetworksTest, NamesOfSocketsAndMessagesAreCheckedThroughTheContainer) {
  Database db;
  Networks* n = netOf(db);
  fillNetworks(n);
  Socket* s = n->lan.findByName("RxTwo");
  // The rename is called on the socket itself, which has to go through its container to learn
  // which names are taken; the second argument asks for that check.
  EXPECT_EQ(s->rename("RxOne", 1), 0) << "a checked rename refuses a taken name";
  EXPECT_EQ(s->rename("RxThree", 1), 1);
  StnDef* d = n->stn.definitions.findByName("Ack");
  // Definitions are checked against their own list, where VehicleId is already taken.
  EXPECT_EQ(d->rename("VehicleId", 1), 0);
}

TEST_F(NetworksTest, EntryAndExitPointsOfPacketsAreRemovedThroughTheContainer) {
  Database db;
  Networks* n = netOf(db);
  fillCigi(n);
  Packet* view = n->cigi.findByName("ViewCtrl");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->entryPoint, nullptr);
  ASSERT_NE(view->exitPoint, nullptr);
  // Counted before any removal, to show later that removing a point does not take its packet
  // along.
  const int packets = n->count(TT_CigiPkt);
  // The database's removal reaches the packet that holds the point.
  db.removeObject(view->exitPoint);
  EXPECT_EQ(view->exitPoint, nullptr);
  EXPECT_NE(view->entryPoint, nullptr) << "only the point asked for goes";
  // The container's own removal by type code.
  n->remove(view->entryPoint);
  EXPECT_EQ(view->entryPoint, nullptr);
  EXPECT_EQ(n->count(TT_CigiPkt), packets) << "the packets stay";
  // A point that no packet holds is left to its owner.
  PointRep loose(0, 0, TT_EPoint, nullptr);
  EXPECT_EQ(n->removeObject(&loose), 0);
}

TEST_F(NetworksTest, CodeSearchListsItsHitsManagerByManager) {
  Networks n;
  fillNetworks(&n);
  fillCigi(&n);
  FedItem* fed = n.hla.createItem(0, 0, 0, "Federate");
  ASSERT_NE(fed, nullptr);
  // One hit in an object of every manager that lists its objects: DIS, CIGI, 4586, LAN, HLA.
  setCodeText(&n.pdus.findByName("Alpha")->source, "MARKER();\n");
  // The marker goes into different code fields, here the runtime text and below a receive code, so
  // the search has to cover more than the source of an object.
  setCodeText(&n.cigi.findByName("ViewCtrl")->runtime, "MARKER();\n");
  setCodeText(&n.stn.findMessage("SendId")->source, "MARKER();\n");
  setCodeText(&n.lan.findByName("RxOne")->receiveCode, "MARKER();\n");
  setCodeText(&fed->source, "MARKER();\n");
  GfxObjList hits;
  EXPECT_EQ(n.searchCode("MARKER", nullptr, 0, 0, &hits), 5);
  std::string order;
  for (int i = 0; i < hits.count(); i++) order += std::string(hits.get(i)->name) + " ";
  // The order is that of the managers, with one hit each. Sorted by name, Federate would come
  // second and ViewCtrl last.
  EXPECT_EQ(order, "Alpha ViewCtrl SendId RxOne Federate ");
}

TEST_F(NetworksTest, HighlightsCountDownInPacketsAndPacketDefinitions) {
  Networks n;
  fillCigi(&n);
  fillDds(&n);
  Packet* packet = n.cigi.findByName("ViewCtrl");
  Base* definition = n.cigi.definitions.findByName("Camera");
  ASSERT_NE(packet, nullptr);
  ASSERT_NE(definition, nullptr);
  // Any data type will do, so the first in the list is taken.
  Base* type = n.dds.definitions.list.get(0);
  // The cast gives the braced list a single element type; with a Packet pointer beside Base
  // pointers it could not be deduced.
  for (Base* b : {static_cast<Base*>(packet), definition, type})
    b->highlight = 3;
  // One call takes each highlight from 3 to 2, in the definition lists as well as among the
  // packets.
  n.decHighlight();  // a run starts or stops
  EXPECT_EQ(packet->highlight, 2);
  EXPECT_EQ(definition->highlight, 2);
  EXPECT_EQ(type->highlight, 2);
}
