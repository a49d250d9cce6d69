// The HLA manager's federation part: federation items with their SOM entries, the list body
// in the database's files and SOM files, single-item files, old records, the entry
// operations, the interface tree, default texts, checks, the class list and the run's
// "_FedUsedBy" events.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_variable.h"
#include "link/ring_records.h"
#include "maps/terrain_rep.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "networks/tests/support/networks_test_env.h"
#include "platform/fs.h"

namespace {

using FedTest = NetworksTest;

// Returns the text from its second newline on, that newline included, so "a\nb\nc" gives "\nc".
// The first two lines of a database's main file are thereby left out of comparisons. The text must
// hold at least two newlines, since otherwise substr is called with npos and throws.
std::string fromLine3(const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); }

// Writes the entries in their stored order as name(scope), each followed by a space, so one string
// comparison checks names, scopes, order and count together. Expected strings therefore end with a
// space.
std::string entryNames(FedItem* it) {
  std::string s;
  for (auto& e : it->entries) s += std::string(e->name) + "(" + e->scope + ") ";
  return s;
}

}  // namespace

TEST_F(FedTest, BodyReadsBackAndWritesByteIdentical) {
  Networks n;
  fillFed(&n);
  const std::string text = bodyText(&n.hla);
  Networks copy;
  // The body carries no version of its own, so the reader has to be told which layout to expect.
  // 610 is the highest version any record in these tests is built for.
  ASSERT_EQ(readBodyText(&copy.hla, text, 610), 1);
  copy.relinkAll();
  EXPECT_EQ(bodyText(&copy.hla), text);
  FedList& l = copy.hla;
  ASSERT_EQ(l.items.count(), 4);
  FedItem* pub = l.findItem("PubAircraft");
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(entryNames(pub), "BaseEntity(HLAobjectRoot) Aircraft(BaseEntity) Speed(Aircraft) "
                             "Altitude(Aircraft) ");
  EXPECT_EQ(pub->dataModelName, "Body");
  EXPECT_EQ(pub->eventName, "Go");
  EXPECT_EQ(pub->registerEntities, 1);
  ASSERT_NE(pub->folder, nullptr);
  EXPECT_STREQ(pub->folder->name, "Out");
  FedItem* sub = l.findItem("SubAircraft");
  EXPECT_EQ(sub->entry(0)->qualifiedName, "BaseEntity.Aircraft");
  EXPECT_EQ(sub->entry(1)->used, 1) << "a subscribe item keeps the used flag";
  EXPECT_EQ(l.findItem("SubFire")->off, 1);
  EXPECT_STREQ(l.findItem("SubFire")->folder->name, "In");
  EXPECT_EQ(l.syncLabel, "ReadyToRun");
  EXPECT_EQ(l.modes[5], 2);
  EXPECT_EQ(l.fixedName, 1);
  // Compared with the source list instead of a fixed number, so this line holds whatever amount of
  // OMT items fillFed puts in.
  EXPECT_EQ(l.omt.count(), n.hla.omt.count());
}

// Runs save, load and save again in both storage modes. With saveWithoutFolder at 0 the federation
// items go to feditems.db next to the main file; with 1 that file must not exist, and the list
// texts compared are simply empty.
TEST_F(FedTest, SavedDatabaseLoadsPairedEntitiesAndSavesAgainByteIdentical) {
  for (int oneFile : {0, 1}) {
    SCOPED_TRACE(oneFile);
    prefs->saveWithoutFolder = oneFile;
    const std::string dbName = oneFile ? "one" : "lists";
    Database db;
    fillFed(databaseNetworks(&db), addDrone(db));
    ASSERT_EQ(databaseNetworks(&db)->hla.findItem("SubAircraft")->pairedObjects.size(), 1u);
    ASSERT_EQ(db.save(parent.c_str(), dbName.c_str()), 1) << (db.messages ? db.messages : "");
    const std::string folder = parent + "/" + dbName + "/";
    EXPECT_EQ(fileExists((folder + "feditems.db").c_str()), !oneFile);
    // Both texts are read before the second save because that save writes to the same folder and
    // replaces the files.
    const std::string main = fromLine3(readWholeFile(folder + dbName + ".db"));
    const std::string list = oneFile ? "" : readWholeFile(folder + "feditems.db");
    if (!oneFile) {
      // The first line holds the list's type number and the version. "53", a tab, "610" and a
      // newline are exactly the seven characters compared.
      EXPECT_EQ(list.substr(0, 7), "53\t610\n");
    }
    Database again;
    ASSERT_EQ(again.load(parent.c_str(), dbName.c_str()), 1);
    ASSERT_EQ(again.save(parent.c_str(), dbName.c_str()), 1);
    EXPECT_EQ(fromLine3(readWholeFile(folder + dbName + ".db")), main);
    EXPECT_EQ(oneFile ? "" : readWholeFile(folder + "feditems.db"), list);
    // The pairing must come back as a pointer to an entity of the newly loaded database, not just
    // as an entry in pairedObjects, hence the check of the object before its name is read.
    FedItem* sub = databaseNetworks(&again)->hla.findItem("SubAircraft");
    ASSERT_EQ(sub->pairedObjects.size(), 1u);
    ASSERT_NE(sub->pairedObjects[0].object, nullptr);
    EXPECT_STREQ(sub->pairedObjects[0].object->name, "drone");
  }
}

namespace {

// A code block of version v holding text (empty when null).
std::string code(int v, const char* text = nullptr) {
  // A block is the text's length, a newline, then the text itself with nothing added, so the text
  // should bring its own final newline. Version 610 turns "ab\n" into
  // "3\nab\n***\n0\t0\t0\n***\n"; version 550 leaves out the first "***" line, and version 545
  // ends right after the text.
  if (!text) return emptyCodeText(v);
  std::string s = std::to_string(strlen(text)) + "\n" + text;
  if (v >= 557) s += "***\n";
  if (v >= 546) s += "0\t0\t0\n***\n";
  return s;
}

// The last version with two numbers is 428; from 429 on two more follow on the same line.
std::string rateText(int v) { return v > 428 ? "0\t30.000000\t0\t30\n" : "0\t30.000000\n"; }

// An item record of version v: publish (0) or subscribe (1), one attribute entry of kind
// entryKind with a code section.
std::string itemText(int v, int direction, int entryKind, const char* codeText) {
  // The order of the appends is the order of the record, and each condition marks a version at
  // which a value joined or left it. The reader has no field names to go by, so one line too many
  // or too few shifts everything after it.
  std::string s = codedObjectText(v, "Item", 53);
  s += "Go\n";
  s += std::to_string(direction) + "\t0\n";
  // The box as x, y, width and height, then the off flag. The test expects boxY 20 and off 1 from
  // this line at each version.
  s += "10\t20\t70\t50\t1";
  if (v >= 102) s += "\t0";
  if (v >= 110) s += "\t0";
  s += "\n";
  // Version 160 brought this line with the paired flag alone; 610 put registerEntities behind it.
  // Both are written as 1 so that they differ from the 0 expected where the record lacks them.
  if (v >= 160) s += v >= 610 ? "1\t1\n" : "1\n";
  s += rateText(v);
  // The old text line and the data model line overlap at version 107: a record of that version has
  // "oldtext" first and "Body" after it, and the reader must skip the one to get the other.
  // Version 106 has just the first, 108 just the second.
  if (v >= 34 && v <= 107) s += "oldtext\n";
  if (v >= 107) s += "Body\n";
  s += "1\n";
  s += "7\t" + std::to_string(entryKind) + "\t1\t0\n";
  s += "Speed\n";
  if (v > 157) s += "Aircraft.Speed\n";
  s += "Aircraft\nHLAfloat32BE\n";
  // The number of code blocks grows with the version: two at 92 (register and code), four at 102
  // with publish and variables, six from 112 with discover and remove. A new block may stand
  // between old ones, so the order here must match the reader's.
  s += code(v);                                   // register
  if (v > 110) s += code(v);                      // discover
  s += code(v, codeText);                         // code
  if (v > 111) s += code(v);                      // remove
  if (v > 92) s += code(v);                       // publish
  if (v > 101) s += code(v);                      // variables
  // Up to 156 the line has one number, at 157 and 158 two, later three. In the three-number form
  // "1 0 1" the middle one is the only zero, which is where the expected active 0 comes from,
  // while used is 1.
  if (v > 102) s += v <= 156 ? "1\n" : v <= 158 ? "1\t1\n" : "1\t0\t1\n";
  if (v >= 101) s += "Item\n0\n";  // an interface without classes
  // A count of two followed by the same id twice, which is why the expected pairedCount is 1 from
  // version 108 on and 0 before it.
  if (v >= 108) s += "2\n4\n4\n";       // two paired ids, one of them twice
  return s;
}

}  // namespace

TEST_F(FedTest, ItemRecordsOfEveryVersionReadTheirFields) {
  // One row per version: first what goes into the record, then what the item must hold once it is
  // read. Values the version does not store are expected at their defaults, such as an empty data
  // model name before 107.
  struct Case {
    int version;
    int direction, entryKind;
    const char* code;
    int paired, registerEntities;
    const char* dataModel;
    const char* qualified;
    int active, used;
    const char* codeAfter;
    size_t pairedCount;
  };
  // Text with a string cast, used on both sides of a conversion: records up to version 120 must
  // come back with the cast turned into char*, while at 121 the code stays as written.
  const char* str = "x = (string) y;\n";
  // The rows sit on the edges of layout changes, for example 107 and 108 for the paired ids, 157
  // and 158 for the qualified name, 609 and 610 for registerEntities. When a new version changes
  // the record, add a row on each side of it and extend itemText to match.
  const Case cases[] = {
      {92, 1, 1, str, 0, 0, "", "", 0, 0, "x = (char*) y;\n", 0},
      {101, 1, 1, nullptr, 0, 0, "", "", 0, 0, "", 0},
      {102, 1, 1, nullptr, 0, 0, "", "", 0, 0, "", 0},
      {107, 1, 1, nullptr, 0, 0, "Body", "", 1, 1, "", 0},
      {108, 1, 1, nullptr, 0, 0, "Body", "", 1, 1, "", 1},
      {110, 1, 1, nullptr, 0, 0, "Body", "", 1, 1, "", 1},
      {112, 1, 1, nullptr, 0, 0, "Body", "", 1, 1, "", 1},
      {113, 1, 1, nullptr, 0, 0, "Body", "", 1, 1, "", 1},
      {120, 1, 1, str, 0, 0, "Body", "", 1, 1, "x = (char*) y;\n", 1},
      {121, 1, 1, str, 0, 0, "Body", "", 1, 1, str, 1},
      {156, 0, 1, nullptr, 0, 0, "Body", "", 1, 0, "", 1},  // publish: never used
      {157, 1, 1, nullptr, 0, 0, "Body", "", 1, 0, "", 1},
      {158, 1, 110, nullptr, 0, 0, "Body", "Aircraft.Speed", 1, 0, "", 1},  // kind 2
      {159, 1, 1, nullptr, 0, 0, "Body", "Aircraft.Speed", 0, 1, "", 1},
      {160, 1, 1, nullptr, 1, 0, "Body", "Aircraft.Speed", 0, 1, "", 1},
      {609, 1, 1, nullptr, 1, 0, "Body", "Aircraft.Speed", 0, 1, "", 1},
      {610, 1, 1, nullptr, 1, 1, "Body", "Aircraft.Speed", 0, 1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string text = itemText(c.version, c.direction, c.entryKind, c.code);
    FedItem it(0, 0, "x");
    // A plain failure with continue lets the remaining versions still run; an ASSERT would leave
    // the whole test at the first version that cannot be read.
    if (readObjectText(&it, text, c.version) != 1) {
      ADD_FAILURE() << text;
      continue;
    }
    EXPECT_EQ(it.eventName, "Go");
    EXPECT_EQ(it.boxY, 20);
    // The record always says 70. Versions up to 112 keep that width, while from 113 on the item
    // comes out at 60, the width a newly created box has too.
    EXPECT_EQ(it.boxW, c.version <= 112 ? 70 : 60) << "later boxes are fitted";
    EXPECT_EQ(it.off, 1);
    EXPECT_EQ(it.paired, c.paired);
    EXPECT_EQ(it.registerEntities, c.registerEntities);
    EXPECT_EQ(it.dataModelName, c.dataModel);
    ASSERT_EQ(it.entryCount(), 1);
    SomEntry* e = it.entry(0);
    // The stored kind is reduced modulo 4. In the row for version 158 it is 110, and 110 = 27 * 4
    // + 2, so the entry must be of kind 2; a stored 1 stays 1.
    EXPECT_EQ(e->kind, c.entryKind % 4);
    EXPECT_EQ(e->qualifiedName, c.qualified);
    EXPECT_EQ(e->scope, "Aircraft");
    EXPECT_EQ(e->active, c.active);
    EXPECT_EQ(e->used, c.used);
    EXPECT_STREQ(e->sections[SomEntry::Code].text ? e->sections[SomEntry::Code].text : "",
                 c.codeAfter);
    EXPECT_EQ(it.pairedObjects.size(), c.pairedCount) << "an id read twice is kept once";
  }
}

namespace {

// The settings block of the object model at version v (see HlaDef::read).
std::string settingsText(int v) {
  // Builds the settings line by line for the given version. The 3 behind the port number is the
  // one the list test looks for in def.rtiKind, so a reader that is a line off at this point fails
  // there.
  std::string s = "0\t0\t1\t0.100000\n***\n***\nlocalhost\n";
  if (v >= 230) s += "Corvane\n";
  s += "8989\t3\n";
  if (v >= 230) s += "0\n";
  if (v >= 231) s += "0\n";
  if (v > 261) s += "0.001000\t0.010000\n";
  if (v > 608) s += "***\n";
  s += "***\n***\n***\n***\n***\n";
  // Two more "***" lines from 53 on and a rate line from 54 on. The table's versions 52 and 53
  // cover the first of these edges.
  if (v >= 53) s += "***\n***\n";
  if (v >= 54) s += v > 428 ? "0\t2.000000\t1\t30\n" : "0\t2.000000\n";
  return s;
}

// A list body of version v with every part the version holds, no item, no OMT item and no
// folder; each code block holds the name of its section.
std::string listText(int v) {
  // From version 73 a number stands before the settings. The rest follows in the order the list
  // reader takes it, down to the counts of zero that close the body.
  std::string s = (v >= 73 ? "0\n" : "") + settingsText(v);
  // The next entry id, the hlaOff value and, from 84, fixedName. The 5 is deliberate input for a
  // flag: the list must hold 1 after reading it.
  s += v < 84 ? "17\t5\n" : "17\t5\t1\n";
  s += code(v, "define\n");
  // Bodies before version 53 have two further blocks between define and connect. The reader has to
  // step over them; if it did not, "old" would land in a later section and the check of the
  // runtime text would fail.
  if (v < 53) s += code(v, "old\n") + code(v, "old\n");
  s += code(v, "connect\n") + code(v, "runtime\n");
  // This line exists from version 85 to 229 and leads to no expected value. The rows for 84, 85,
  // 229 and 230 check that it is skipped exactly in that range, since otherwise all later parts
  // would be read one line off.
  if (v >= 85 && v <= 229) s += "dropped\n";
  if (v > 90) {
    s += code(v, "regions\n") + code(v, "pubsub\n") + code(v, "synchro\n");
    // The second number of the first line ends up in modes[1] and the 3 of the second line in
    // def.waitFor. Both differ from the 1 that a list keeps when its version lacks these lines, so
    // a skipped line would show.
    s += "0\t2\t0\t2\t0\n1\t0\t3\t1\nLabel\n";
    if (v > 91) {
      // The disconnect line grows within one line: modes[5] alone at first, verbose from 94,
      // joinAtStart and one more number from 95, requestUpdates from 223. The last is written as 0
      // because its default is 1.
      s += code(v, "disconnect\n") + "2";
      if (v >= 94) s += "\t1";
      if (v >= 95) s += "\t1\t0";
      if (v >= 223) s += "\t0";
      s += "\n";
    }
  }
  s += "0\n";  // items
  // The object model's document part begins with its name, from version 115 on. Rows at 95 and
  // below expect an empty omt.name, those from 222 on expect "Doc".
  if (v > 114) {
    s += "Doc\n";
    if (v > 210) s += "1\n";
    s += "0\n";
    if (v > 117) {
      for (int i = 0; i < 12; i++) s += "***\n";
      if (v > 208) s += "HLA\n";
      if (v > 221) s += "***\n";
    }
  }
  // Two closing counts of zero, present from version 528 on. The rows 527 and 528 stand on either
  // side of that change.
  if (v > 527) s += "0\n0\n";
  return s;
}

}  // namespace

TEST_F(FedTest, ListBodiesOfEveryVersionReadTheirParts) {
  // The flags modes and disconnect say whether the version holds that group of lines at all;
  // several expectations are derived from each. The other members are the exact values wanted
  // after the read.
  struct Case {
    int version;
    int fixedName, hlaOff;
    bool modes, disconnect;
    int verbose, join, requestUpdates;
    const char* omtName;
  };
  const Case cases[] = {
      {52, 0, 1, false, false, 0, 0, 1, ""},  {53, 0, 1, false, false, 0, 0, 1, ""},
      {83, 0, 1, false, false, 0, 0, 1, ""},  {84, 1, 1, false, false, 0, 0, 1, ""},
      {85, 1, 1, false, false, 0, 0, 1, ""},  {90, 1, 1, false, false, 0, 0, 1, ""},
      {91, 1, 1, true, false, 0, 0, 1, ""},   {93, 1, 1, true, true, 0, 0, 1, ""},
      {94, 1, 1, true, true, 1, 0, 1, ""},    {95, 1, 1, true, true, 1, 1, 1, ""},
      {222, 1, 1, true, true, 1, 1, 1, "Doc"}, {223, 1, 1, true, true, 1, 1, 0, "Doc"},
      {229, 1, 1, true, true, 1, 1, 0, "Doc"}, {230, 1, 1, true, true, 1, 1, 0, "Doc"},
      {527, 1, 1, true, true, 1, 1, 0, "Doc"}, {528, 1, 1, true, true, 1, 1, 0, "Doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Networks n;
    FedList& l = n.hla;
    ASSERT_EQ(readBodyText(&l, listText(c.version), c.version), 1) << listText(c.version);
    EXPECT_EQ(l.nextEntryId, 17);
    EXPECT_EQ(l.hlaOff, c.hlaOff) << "any non-zero number is 1";
    EXPECT_EQ(l.fixedName, c.fixedName);
    EXPECT_EQ(l.def.rtiKind, 3);
    EXPECT_STREQ(l.sections[FedList::Define].text, "define\n");
    EXPECT_STREQ(l.sections[FedList::Runtime].text, "runtime\n");
    EXPECT_EQ(l.sections[FedList::Regions].text != nullptr, c.modes);
    EXPECT_EQ(l.modes[1], c.modes ? 2 : 1);
    EXPECT_EQ(l.syncLabel, c.modes ? "Label" : "");
    EXPECT_EQ(l.def.waitFor, c.modes ? 3 : 1);
    EXPECT_EQ(l.sections[FedList::Disconnect].text != nullptr, c.disconnect);
    EXPECT_EQ(l.modes[5], c.disconnect ? 2 : 1);
    EXPECT_EQ(l.verbose, c.verbose);
    EXPECT_EQ(l.joinAtStart, c.join);
    EXPECT_EQ(l.requestUpdates, c.requestUpdates);
    EXPECT_EQ(l.omt.name, c.omtName);
  }
}

// Exports four items and the whole list from one manager and imports them into another. The steps
// build on each other, and the refused imports come last because they need a filled list whose
// text can be compared before and after.
TEST_F(FedTest, ItemAndSomFilesImportBackAndOtherTypesChangeNothing) {
  Networks n;
  fillFed(&n);
  const std::string folder = dir.file("x") + "/";
  fsMakeDirs(folder.c_str());
  // Single items: "f" + p/s + o/i.
  struct ItemCase {
    const char* item;
    const char* ext;
  };
  const ItemCase items[] = {{"PubAircraft", "fpo"}, {"SubAircraft", "fso"},
                            {"PubFire", "fpi"},     {"SubFire", "fsi"}};
  for (const ItemCase& c : items) {
    SCOPED_TRACE(c.item);
    FedItem* it = n.hla.findItem(c.item);
    EXPECT_EQ(it->fileExtension(), c.ext);
    // The path is given without an extension; the item adds its own, as the check for the file
    // shows. The imports below likewise pass the path and the extension separately.
    ASSERT_EQ(it->exportFile((folder + c.item).c_str()), 1);
    EXPECT_TRUE(fileExists((folder + c.item + "." + c.ext).c_str()));
  }
  Networks other;
  FedItem* fresh = other.hla.createItem(0, 0, 0, "Fresh");
  ASSERT_EQ(fresh->importFile((folder + "PubAircraft").c_str(), "fpo"), 1);
  EXPECT_STREQ(fresh->name, "PubAircraft");
  EXPECT_EQ(fresh->entryCount(), 4);
  // Relies on the import before it: Fresh has taken over the name PubAircraft from the file, so a
  // second import of the same file into this list meets a namesake and must end up with another
  // name.
  FedItem* twin = other.hla.createItem(0, 0, 0, "Twin");
  ASSERT_EQ(twin->importFile((folder + "PubAircraft").c_str(), "fpo"), 1);
  EXPECT_STRNE(twin->name, "PubAircraft") << "a namesake in the list makes the import unique";
  // The whole list as a SOM file: everything replaced, new ids.
  ASSERT_EQ(n.hla.exportSom((folder + "fed").c_str()), 1);
  const int oldId = n.hla.findItem("PubFire")->id;
  ASSERT_EQ(other.hla.importSom((folder + "fed").c_str()), 1);
  EXPECT_EQ(other.hla.items.count(), 4);
  EXPECT_EQ(other.hla.findItem("Twin"), nullptr);
  EXPECT_NE(other.hla.findItem("PubFire")->id, oldId);
  EXPECT_EQ(other.hla.syncLabel, "ReadyToRun");
  EXPECT_STREQ(other.hla.findItem("PubAircraft")->folder->name, "Out");
  // Another type, a missing file or a record cut short: 0, nothing changed.
  const std::string before = bodyText(&other.hla);
  // The damaged files are all made from the good SOM file, so each differs from a readable one in
  // a single respect. The name "none" in the loop below belongs to no file and covers the failed
  // open.
  const std::string som = readWholeFile(folder + "fed.som");
  writeWholeFile(folder + "cut.som", som.substr(0, som.size() / 2));
  // A line holding 4 becomes 4000000, a number far larger than the rest of the file could satisfy.
  // The import has to give up and report 0 instead of keeping what it has read so far.
  writeWholeFile(folder + "huge.som", replaced(som, "\n4\n", "\n4000000\n"));
  // Just the first line is exchanged, seven characters long, so the type number 55 is the one
  // reason for refusing an otherwise unchanged body.
  writeWholeFile(folder + "pdu.som", "55\t610\n" + som.substr(7));
  // The reader reports the file and line on standard output. Googletest allows one capture at a
  // time, so this one has to be fetched before another is begun.
  testing::internal::CaptureStdout();
  for (const char* bad : {"cut", "huge", "pdu", "none"})
    EXPECT_EQ(other.hla.importSom((folder + bad).c_str()), 0) << bad;
  FedItem* sub = other.hla.findItem("SubAircraft");
  EXPECT_EQ(sub->importFile((folder + "fed").c_str(), "som"), 0) << "a SOM file is no item";
  EXPECT_EQ(sub->importFile((folder + "none").c_str(), nullptr), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("cut.som: line"), std::string::npos) << out;
  // One comparison at the end covers all the refused imports above, of the list and of the single
  // item, because a change by any of them would still be visible in the body text.
  EXPECT_EQ(bodyText(&other.hla), before);
}

TEST_F(FedTest, BadListFilesRefuseTheLoadAndKeepTheDatabase) {
  Database db;
  fillFed(databaseNetworks(&db));
  ASSERT_EQ(db.save(parent.c_str(), "good"), 1);
  const std::string fed = readWholeFile(parent + "/good/feditems.db");
  struct Case {
    const char* what;
    std::string text;
  };
  // "Body" is PubAircraft's data model name, and the line after it is its entry count of 4.
  // Replacing the two lines together aims the damage at that count and not at some other 4 in the
  // file.
  const Case cases[] = {
      {"cut short", fed.substr(0, fed.size() / 2)},
      {"entry count above the rest", replaced(fed, "Body\n4\n", "Body\n4000000\n")},
      {"malformed entry count", replaced(fed, "Body\n4\n", "Body\nx\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder and gets good copies of the other list files and of
    // the main file, which is renamed to follow the database name. The feditems.db written last is
    // thus the sole cause of a refused load.
    fsRemoveTree((parent + "/bad").c_str());
    fsMakeDirs((parent + "/bad").c_str());
    for (const char* f : {"pdus.db", "sockets.db", "stanag4586.db", "cigipkts.db", "dds.db"})
      writeWholeFile(parent + "/bad/" + f, readWholeFile(parent + "/good/" + f));
    writeWholeFile(parent + "/bad/bad.db", readWholeFile(parent + "/good/good.db"));
    writeWholeFile(parent + "/bad/feditems.db", c.text);
    Database target;
    fillFed(databaseNetworks(&target));
    // The name marks the content the target had before the load. The file knows this item as
    // PubFire, so finding Mine afterwards shows that the old list is still in place.
    databaseNetworks(&target)->hla.findItem("PubFire")->rename("Mine", 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(target.load(parent.c_str(), "bad"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("feditems.db"), std::string::npos) << out;
    EXPECT_NE(out.find("line"), std::string::npos) << out;
    EXPECT_NE(databaseNetworks(&target)->hla.findItem("Mine"), nullptr) << "database unchanged";
  }
}

namespace {

// A manager holding the model and one item of that direction and kind.
struct ItemFixture {
  // The model is filled before the item is made, and a test can then take classes from it by cls
  // and add them to the item.
  explicit ItemFixture(int direction = 0, int kind = 0) {
    fillModel(n.hla.def);
    item = makeItem(n.hla, "It", direction, kind);
  }
  HlaClass* cls(int kind, const char* name) {
    // Interactions and parameters are searched in one list of the model, object classes and
    // attributes in the other. Name and kind must both match; without a match the result is null.
    // The pointer belongs to the model and is valid as long as the fixture's manager keeps that
    // class.
    for (auto& c : kind == SOM_Interaction || kind == SOM_Parameter ? n.hla.def.interactionClasses
                                                                    : n.hla.def.objectClasses)
      if (c->name == name && c->kind == kind) return c.get();
    return nullptr;
  }
  Networks n;
  // A plain pointer that the fixture does not delete. It must not be used once the item has left
  // the list.
  FedItem* item = nullptr;
};

}  // namespace

// The steps work on one item and depend on each other's result, so moving or dropping one changes
// the indices and scopes that later checks use.
TEST_F(FedTest, EntriesAreAddedParentsFirstAndMembersAfterTheirClass) {
  ItemFixture f;
  FedItem* it = f.item;
  it->addEntry(f.cls(SOM_Attribute, "Speed"));
  EXPECT_EQ(it->entryCount(), 0) << "a member whose class is no entry is not added";
  it->addEntry(f.cls(SOM_ObjectClass, "Aircraft"));
  EXPECT_EQ(entryNames(it), "BaseEntity(HLAobjectRoot) Aircraft(BaseEntity) ")
      << "the non-MOM parent comes first";
  // Altitude goes in before Speed, against the order of the model, to show that members stand in
  // the order they were added. The second Speed changes nothing.
  it->addEntry(f.cls(SOM_Attribute, "Altitude"));
  it->addEntry(f.cls(SOM_Attribute, "Speed"));
  it->addEntry(f.cls(SOM_Attribute, "Speed"));
  EXPECT_EQ(entryNames(it),
            "BaseEntity(HLAobjectRoot) Aircraft(BaseEntity) Altitude(Aircraft) Speed(Aircraft) ");
  EXPECT_EQ(it->entry(2)->publish, 1);
  EXPECT_EQ(it->entry(2)->subscribe, 0);
  EXPECT_GT(it->entry(3)->id, it->entry(2)->id) << "ids from the manager's counter";
  // The result counts from 1 and 0 means not found: Speed is entry(3), so its index is 4. A null
  // scope leaves the scope out of the comparison.
  EXPECT_EQ(it->findEntryIndex("Speed", "Aircraft", SOM_Attribute), 4);
  EXPECT_EQ(it->findEntryIndex("Speed", nullptr, SOM_Attribute), 4);
  EXPECT_EQ(it->findEntryIndex("Speed", "Other", SOM_Attribute), 0);
  EXPECT_EQ(it->findClassEntry(it->entry(3)), it->entry(1));
  EXPECT_EQ(it->findClassEntry(it->entry(1)), it->entry(0)) << "a class standing first is found";
  EXPECT_EQ(it->countMomEntries(), 1);
  // Direction.
  it->setDirection(1);
  for (auto& e : it->entries) EXPECT_TRUE(e->publish == 0 && e->subscribe == 1);
  // Renaming re-scopes the class's members; a taken name is refused.
  EXPECT_EQ(it->renameEntry("Aircraft", "BaseEntity", SOM_ObjectClass, "Altitude"), 1)
      << "another kind may bear the name";
  EXPECT_EQ(it->renameEntry("Altitude", "BaseEntity", SOM_ObjectClass, "Jet"), 1);
  EXPECT_EQ(entryNames(it), "BaseEntity(HLAobjectRoot) Jet(BaseEntity) Altitude(Jet) Speed(Jet) ");
  EXPECT_EQ(it->renameEntry("Speed", "Jet", SOM_Attribute, "Altitude"), 0);
  // Collapsing merges the class into its parent; its members follow.
  EXPECT_EQ(it->collapseEntry(it->entry(2)), -1) << "members are not collapsed";
  // Success is 0 and refusal -1 here, unlike renameEntry, which returns 1 and 0. BaseEntity and
  // Jet become one entry that is named Jet, takes the parent's scope and has the qualified name
  // BaseEntity.Jet; the members' scope becomes that dotted name.
  EXPECT_EQ(it->collapseEntry(it->entry(1)), 0);
  EXPECT_EQ(entryNames(it), "Jet(HLAobjectRoot) Altitude(BaseEntity.Jet) Speed(BaseEntity.Jet) ");
  EXPECT_EQ(it->entry(0)->qualifiedName, "BaseEntity.Jet");
  // After collapsing, the entry still answers to its former parent's name as part of its path, and
  // a scope written with an underscore counts as the same as the dotted one.
  EXPECT_TRUE(it->entry(0)->matchesPath("BaseEntity"));
  EXPECT_TRUE(it->entry(2)->sameScope("BaseEntity_Jet"));
  // Removing a member removes the first match; removing a class its members.
  it->removeEntry("Speed", "BaseEntity.Jet", SOM_Attribute);
  EXPECT_EQ(entryNames(it), "Jet(HLAobjectRoot) Altitude(BaseEntity.Jet) ");
  it->removeEntry("Jet", "HLAobjectRoot", SOM_ObjectClass);
  EXPECT_EQ(it->entryCount(), 0);
}

TEST_F(FedTest, RemovingAClassTakesItsSubclassesAndPruningDropsTheOtherKind) {
  ItemFixture f;
  FedItem* it = f.item;
  // Unlike addEntry with a class, which brings in the parents, addClassTree also goes downwards:
  // starting from BaseEntity it adds Aircraft and both attributes.
  it->addClassTree(f.cls(SOM_ObjectClass, "BaseEntity"));
  EXPECT_EQ(entryNames(it), "BaseEntity(HLAobjectRoot) Aircraft(BaseEntity) Speed(Aircraft) "
                            "Altitude(Aircraft) ");
  it->addClassTree(f.cls(SOM_Interaction, "Fire"));
  EXPECT_EQ(it->entryCount(), 6);
  // Fire and its parameter made six entries of four; pruning for an object item drops those two.
  // Once the kind is 1, the same call drops the four object entries instead.
  it->pruneEntries();
  EXPECT_EQ(it->entryCount(), 4) << "an object item holds no interaction entries";
  it->setKind(1);
  it->pruneEntries();
  EXPECT_EQ(it->entryCount(), 0);
  it->setKind(0);
  it->addClassTree(f.cls(SOM_ObjectClass, "BaseEntity"));
  // The removal has to go down two levels: Aircraft has the scope BaseEntity, while Speed and
  // Altitude have the scope Aircraft and are reached through it.
  it->removeEntry("BaseEntity", "HLAobjectRoot", SOM_ObjectClass);
  EXPECT_EQ(it->entryCount(), 0) << "subclasses go with their own members";
}

TEST_F(FedTest, ActivationFollowsTheCodeAndDeactivationClearsOnlyItsOwnMembers) {
  struct Case {
    int kind, active, used, section;
    const char* text;
    int activeAfter;
  };
  // Which sections count depends on the kind: Code or Variables make an attribute active, Discover
  // or Publish an object class. Blanks and comments do not count as code. An attribute without
  // code loses its activity unless it is used, while an interaction without code stays active.
  const Case cases[] = {
      {SOM_Attribute, 0, 0, SomEntry::Code, "x = 1;\n", 1},
      {SOM_Attribute, 0, 0, SomEntry::Variables, "int v;\n", 1},
      {SOM_Attribute, 0, 0, SomEntry::Discover, "x = 1;\n", 0},
      {SOM_Attribute, 0, 0, SomEntry::Code, "  \t\n", 0},
      {SOM_Attribute, 0, 0, SomEntry::Code, "// a note\n", 0},
      {SOM_Attribute, 1, 0, SomEntry::Code, nullptr, 0},
      {SOM_Attribute, 1, 1, SomEntry::Code, nullptr, 1},
      {SOM_ObjectClass, 0, 0, SomEntry::Discover, "x = 1;\n", 1},
      {SOM_ObjectClass, 0, 0, SomEntry::Publish, "x = 1;\n", 1},
      {SOM_ObjectClass, 0, 0, SomEntry::Remove, "x = 1;\n", 0},
      {SOM_Interaction, 1, 0, SomEntry::Code, nullptr, 1},
  };
  for (const Case& c : cases) {
    // The entry has no item, so checkActive is tested on the entry's own fields and sections
    // alone.
    SomEntry e(nullptr);
    e.kind = c.kind;
    e.active = c.active;
    e.used = c.used;
    setCodeText(&e.sections[c.section], c.text);
    e.checkActive();
    EXPECT_EQ(e.active, c.activeAfter) << c.kind << " " << SomEntry::kSectionNames[c.section];
  }
  ItemFixture f(1, 0);
  FedItem* it = f.item;
  // The order that results is BaseEntity, Aircraft, Speed, Altitude; the checks below use these
  // positions 0 to 3.
  it->addClassTree(f.cls(SOM_ObjectClass, "BaseEntity"));
  it->addEntry(f.cls(SOM_ObjectClass, "Aircraft"));
  for (auto& e : it->entries) e->active = 1;
  it->setEntryUsed(it->entry(1), 1);
  EXPECT_EQ(it->entry(2)->used + it->entry(3)->used, 2) << "the members follow their class";
  // BaseEntity is set used and then inactive, which clears its own used flag. Aircraft's members
  // keep theirs, since their scope names another class. Deactivating Aircraft next clears used on
  // it and its two members but leaves the members' active flag at 1.
  it->setEntryUsed(it->entry(0), 1);
  it->setEntryActive(it->entry(0), 0);
  EXPECT_EQ(it->entry(0)->used, 0);
  EXPECT_EQ(it->entry(2)->used + it->entry(3)->used, 2) << "another class's members keep theirs";
  it->setEntryActive(it->entry(1), 0);
  EXPECT_EQ(it->entry(1)->used + it->entry(2)->used + it->entry(3)->used, 0);
  EXPECT_EQ(it->entry(2)->active, 1);
}

TEST_F(FedTest, EntriesMoveOnlyAmongTheirScopeAndKind) {
  ItemFixture f;
  FedItem* it = f.item;
  it->addClassTree(f.cls(SOM_ObjectClass, "Aircraft"));
  // Aircraft's parent was added first, so the two attributes stand at 2 and 3. The pointers are
  // kept to show that a move changes the order of the same entry objects and makes no copies; the
  // second move restores the starting order.
  SomEntry* speed = it->entry(2);
  SomEntry* altitude = it->entry(3);
  EXPECT_EQ(it->moveEntryUp(it->entry(0)), 0) << "the first entry";
  EXPECT_EQ(it->moveEntryDown(altitude), 0) << "the last entry";
  EXPECT_EQ(it->moveEntryUp(speed), 0) << "another kind and scope above";
  EXPECT_EQ(it->moveEntryDown(it->entry(1)), 0);
  EXPECT_EQ(it->moveEntryUp(altitude), 1);
  EXPECT_EQ(it->entry(2), altitude);
  EXPECT_EQ(it->moveEntryDown(altitude), 1);
  EXPECT_EQ(it->entry(3), altitude);
}

TEST_F(FedTest, ReferencesAreKeptOnceAndRuntimeRecordsNameThem) {
  ItemFixture f;
  FedItem* it = f.item;
  FedItem other(0, 0, "Other");
  it->addReference(&other);
  it->addReference(&other);
  EXPECT_EQ(it->pairedObjects.size(), 1u) << "an object added twice is kept once";
  it->removeReferenceId(other.id);
  EXPECT_TRUE(it->pairedObjects.empty());
  // The record starts as all zeroes, so its type is 0 and the first call must be ignored. The item
  // is found by the object's name, and text2 carries the reference's number as text, with entity
  // as the name to store.
  MonRecord msg{};
  strcpy(msg.object, "It");
  strcpy(msg.text2, "12");
  strcpy(msg.entity, "Track12");
  msg.value = 5;
  EXPECT_EQ(f.n.onRuntimeRecord(&msg, 1), 0) << "kind 0 is not the HLA manager's";
  msg.type = 10;
  EXPECT_EQ(f.n.onRuntimeRecord(&msg, 1), 5);
  ASSERT_NE(it->findRef(12), nullptr);
  EXPECT_EQ(it->findRef(12)->name, "Track12");
  EXPECT_EQ(it->highlight, 5);
  // The second argument decides the direction: 1 has put reference 12 on the item, 0 takes the
  // same reference away again.
  EXPECT_EQ(f.n.onRuntimeRecord(&msg, 0), 5);
  EXPECT_EQ(it->findRef(12), nullptr);
  // The references vanish at the first step down, from 5 to 4, and not when the highlight reaches
  // zero.
  it->setRefName(3, "A");
  f.n.decHighlight();
  EXPECT_EQ(it->highlight, 4);
  EXPECT_EQ(it->findRef(3), nullptr) << "counting the highlight down empties the references";
  strcpy(msg.object, "Nobody");
  EXPECT_EQ(f.n.onRuntimeRecord(&msg, 1), 0);
}

TEST_F(FedTest, InterfaceTreeNestsMembersUnderTheirClass) {
  ItemFixture f;
  FedItem* it = f.item;
  SomEntry* e[4];
  const char* names[][2] = {{"Aircraft", "BaseEntity"}, {"Speed", "Aircraft"},
                            {"Altitude", "Aircraft"}, {"Ship", "BaseEntity"}};
  // The entries are built by hand to get an order with Ship, a second class of scope BaseEntity,
  // behind the first class's members. The ids start at 40 so that a variable's index can be told
  // apart from its position.
  for (int i = 0; i < 4; i++) {
    auto entry = std::make_unique<SomEntry>(it);
    entry->changeName(names[i][0]);
    entry->scope = names[i][1];
    entry->kind = i == 1 || i == 2 ? SOM_Attribute : SOM_ObjectClass;
    entry->id = 40 + i;
    e[i] = entry.get();
    it->entries.push_back(std::move(entry));
  }
  it->rebuildInterfaces();
  UsrInterface* top = it->getInterface();
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->name, "BaseEntity");
  ASSERT_EQ(top->classes.count(), 1);
  // Entries are grouped by scope: BaseEntity becomes the one class at the top, with Aircraft and
  // Ship as its variables, and each variable's index is its entry's id.
  CInterface* group = top->classes.get(0);
  EXPECT_STREQ(group->name, "BaseEntity");
  ASSERT_EQ(group->variables.count(), 2) << "the second class is back in group BaseEntity";
  Variable* aircraft = group->variables.get(0);
  EXPECT_STREQ(aircraft->name, "Aircraft");
  EXPECT_EQ(aircraft->index, 40);
  EXPECT_STREQ(group->variables.get(1)->name, "Ship");
  // A class's members sit one level further down, in an interface nested in the class's variable
  // and named after it. The nested interface's first class lists them in entry order.
  ASSERT_NE(aircraft->nested, nullptr);
  EXPECT_STREQ(aircraft->nested->name, "Aircraft");
  CInterface* members = aircraft->nested->classes.get(0);
  ASSERT_EQ(members->variables.count(), 2);
  EXPECT_STREQ(members->variables.get(0)->name, "Speed");
  EXPECT_STREQ(members->variables.get(1)->name, "Altitude");
  (void)e;
}

TEST_F(FedTest, CopiesOwnTheirEntriesReferencesAndInterface) {
  ItemFixture f;
  f.item->addClassTree(f.cls(SOM_ObjectClass, "Aircraft"));
  FedItem ref(0, 0, "Ref");
  f.item->addReference(&ref);
  f.item->setRefName(2, "R");
  // The caller owns the duplicate and deletes it below. It has entry objects and ids of its own
  // and another interface, while its item id stays -1 because it has not been put in a list.
  auto* copy = static_cast<FedItem*>(f.item->duplicate());
  EXPECT_EQ(copy->entryCount(), 4);
  EXPECT_NE(copy->entry(0), f.item->entry(0));
  EXPECT_NE(copy->entry(0)->id, f.item->entry(0)->id);
  EXPECT_EQ(copy->pairedObjects.size(), 1u);
  EXPECT_NE(copy->getInterface(), f.item->getInterface());
  EXPECT_EQ(copy->id, -1);
  delete copy;  // the original keeps everything (ASan)
  EXPECT_EQ(f.item->entryCount(), 4);
  EXPECT_NE(f.item->getInterface(), nullptr);
  // The copy constructor is tested the other way round: here the original leaves the list first
  // and the copy must still hold its entries and be able to rebuild its interface from them. Do
  // not use f.item after the removal.
  auto* second = new FedItem(f.item);
  f.n.hla.remove(f.item);
  EXPECT_EQ(second->entryCount(), 4);
  second->rebuildInterfaces();
  delete second;
}

namespace {

// Reads the expected text from fed_code below the directory named by CRV_TEST_DATA. Binary mode
// keeps the line ends as they are in the file. A file that cannot be opened yields an empty
// string, so a case that expects text fails under its golden name.
std::string golden(const std::string& name) {
  const char* root = getenv("CRV_TEST_DATA");
  std::ifstream in(std::string(root ? root : "") + "/fed_code/" + name + ".txt",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An entry of that kind and scope in the item.
SomEntry* entryOf(FedItem* it, int kind, const char* name, const char* scope,
                  const char* qualified = "") {
  // Puts the entry straight into the item without addEntry and its rule that a member needs its
  // class there, so an attribute can stand alone. The item owns the entry; the raw pointer stays
  // valid because moving the unique_ptr does not move the entry.
  auto e = std::make_unique<SomEntry>(it);
  e->kind = kind;
  e->changeName(name);
  e->scope = scope;
  e->qualifiedName = qualified;
  SomEntry* raw = e.get();
  it->entries.push_back(std::move(e));
  return raw;
}

}  // namespace

TEST_F(FedTest, DefaultTextsMatchTheirGoldenFiles) {
  struct Case {
    const char* golden;
    int direction, kind;  // the item's
    int entryKind;
    const char* scope;
    const char* dataModel;
    int paired;
    bool onEvent;
    const char* (*text)(FedItem*, SomEntry*);
  };
  using F = const char* (*)(FedItem*, SomEntry*);
  // The lambdas capture nothing and so convert to the one function pointer type in the table.
  // Those for texts that belong to the whole item ignore the entry they are given.
  const F reg = [](FedItem* i, SomEntry*) { return i->defaultRegisterCode(); };
  const F discover = [](FedItem* i, SomEntry* e) { return i->defaultDiscoverCode(e); };
  const F remove = [](FedItem* i, SomEntry* e) { return i->defaultRemoveCode(e); };
  const F variables = [](FedItem* i, SomEntry* e) { return i->defaultVariablesCode(e); };
  const F publish = [](FedItem* i, SomEntry* e) { return i->defaultPublishCode(e); };
  const F data = [](FedItem* i, SomEntry*) { return i->getVariables(); };
  const F callback = [](FedItem* i, SomEntry*) { return i->getInit(); };
  const F reflect = [](FedItem* i, SomEntry* e) { return i->defaultReflectCode(e); };
  const char* mom = "HLAobjectRoot";
  // Two rows may share a golden file: the callback text is the same for a publishing item without
  // a data model and for a subscribing one with "Body". Just the publishing item that names a data
  // model has the longer text of callback_dmodel.
  const Case cases[] = {
      {"register", 0, 0, 0, mom, "", 0, false, reg},
      {"discover", 1, 0, 0, mom, "", 0, false, discover},
      {"remove", 1, 0, 0, mom, "", 0, false, remove},
      {"remove_paired", 1, 0, 0, mom, "", 1, false, remove},
      {"variables_publish", 0, 0, 1, "Aircraft", "", 0, false, variables},
      {"empty", 1, 0, 1, "Aircraft", "", 0, false, variables},
      {"publish_interaction", 0, 1, 2, mom, "", 0, false, publish},
      {"publish_object", 0, 0, 0, mom, "", 0, false, publish},
      {"subscribe_interaction", 1, 1, 2, mom, "", 0, false, publish},
      {"subscribe_object", 1, 0, 0, mom, "", 0, false, publish},
      {"data", 0, 0, 0, mom, "", 0, false, data},
      {"callback", 0, 0, 0, mom, "", 0, false, callback},
      {"callback", 1, 0, 0, mom, "Body", 0, false, callback},
      {"callback_dmodel", 0, 0, 0, mom, "Body", 0, false, callback},
      // Subscribe reflects: heads by kind, tails for classes of a MOM scope.
      {"reflect_sub_interaction", 1, 1, 2, mom, "", 0, false, reflect},
      {"reflect_sub_interaction_dmodel", 1, 1, 2, mom, "Body", 0, false, reflect},
      {"reflect_sub_parameter", 1, 1, 3, "Fire", "", 0, false, reflect},
      {"reflect_sub_object", 1, 0, 0, mom, "", 0, false, reflect},
      {"reflect_sub_object_dmodel", 1, 0, 0, mom, "Body", 0, false, reflect},
      {"reflect_sub_object_head", 1, 0, 0, "BaseEntity", "Body", 0, false, reflect},
      {"reflect_sub_attribute", 1, 0, 1, "Aircraft", "", 0, false, reflect},
      // Publish reflects.
      {"reflect_pub_interaction", 0, 1, 2, mom, "", 0, false, reflect},
      {"reflect_pub_interaction_event", 0, 1, 2, mom, "Body", 0, true, reflect},
      {"reflect_pub_parameter", 0, 1, 3, "HLAinteractionRoot", "", 0, false, reflect},
      {"reflect_pub_parameter_head", 0, 1, 3, "Fire", "", 0, false, reflect},
      {"reflect_pub_attribute_head", 0, 0, 1, "Aircraft", "", 0, false, reflect},
      {"reflect_pub_object_head", 0, 0, 0, "BaseEntity", "", 0, false, reflect},
      {"reflect_pub_object_paired", 0, 0, 0, mom, "", 1, false, reflect},
      {"reflect_pub_object_paired_dmodel", 0, 0, 0, mom, "Body", 1, false, reflect},
      {"reflect_pub_object_handles", 0, 0, 0, mom, "", 0, false, reflect},
      {"reflect_pub_object_handles_dmodel", 0, 0, 0, mom, "Body", 0, false, reflect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // A new item for each row, so that no direction, rate or data model from the row before can
    // reach the next text.
    FedItem it(0, 0, "It");
    it.setDirection(c.direction);
    it.kind = c.kind;
    it.dataModelName = c.dataModel;
    it.paired = c.paired;
    if (c.onEvent) {
      it.rate = RateDef("On Event");
      it.eventName = "Fired";
    }
    SomEntry* e = entryOf(&it, c.entryKind, "Aircraft", c.scope, "BaseEntity.Aircraft");
    EXPECT_EQ(std::string(c.text(&it, e)), golden(c.golden));
  }
}

TEST_F(FedTest, LongNamesGrowTheDefaultTextsAndTheGeneratedReportIsBounded) {
  FedItem it(0, 0, "It");
  it.dataModelName = std::string(79, 'M');
  // Names of 511 and 79 characters must come through whole. The qualified name stands in the text
  // once at least and the data model name three times, so 511 + 3 * 79 = 748 characters come from
  // names alone.
  const std::string qualified(511, 'Q');
  SomEntry* e = entryOf(&it, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", qualified.c_str());
  const std::string text = it.defaultReflectCode(e);
  EXPECT_NE(text.find("(char*)\"" + qualified + "\""), std::string::npos);
  EXPECT_NE(text.find("(" + it.dataModelName + "*)entity->findDataModel(\"" + it.dataModelName),
            std::string::npos);
  EXPECT_NE(text.find("snprintf(str, sizeof str, \"Cannot find DataModel " + it.dataModelName),
            std::string::npos);
  // The generated code has to build its message with snprintf and the size of str. The search
  // cannot match that call by mistake, since "sprintf" is no part of "snprintf".
  EXPECT_EQ(text.find("sprintf(str, \""), std::string::npos);
  EXPECT_GT(text.size(), 600u);
}

TEST_F(FedTest, DefaultEntryCodeAppendsToTheCodeOrStartsFromTheVariablesText) {
  FedItem it(0, 0, "It");
  SomEntry* e = entryOf(&it, SOM_Attribute, "Speed", "Aircraft");
  // The Code section is still empty, so the default variables text is put in front of the added
  // line. With code present, as in the second half, the line is appended to it and no default text
  // comes in.
  it.defaultEntryCode(e, "// more\n");
  EXPECT_EQ(std::string(e->sections[SomEntry::Code].text),
            std::string(it.defaultVariablesCode(e)) + "// more\n");
  setCodeText(&e->sections[SomEntry::Code], "x = 1;\n");
  it.defaultEntryCode(e, "y = 2;\n");
  EXPECT_STREQ(e->sections[SomEntry::Code].text, "x = 1;\ny = 2;\n");
}

// Follows the order of the checks: the missing RTI is reported first, then an item without
// entries, then a second active class. Each step removes the cause of one message to let the next
// appear.
TEST_F(FedTest, ChecksNameTheMissingRtiDeclarationsAndSecondActiveClass) {
  ItemFixture f;
  FedList& l = f.n.hla;
  EXPECT_STREQ(l.check(), "Set an RTI for HLA!") << "one item, RTI kind 0";
  l.hlaOff = 1;
  EXPECT_EQ(l.check(), nullptr) << "HLA off: silent whatever is wrong";
  l.hlaOff = 0;
  l.def.rtiKind = 1;
  EXPECT_STREQ(l.check(), "FedItem It has no declaration!");
  f.item->addClassTree(f.cls(SOM_ObjectClass, "BaseEntity"));
  EXPECT_EQ(l.check(), nullptr);
  // BaseEntity and Aircraft are now both active object classes. The message names the later of the
  // two, the one that should move to an item of its own.
  for (auto& e : f.item->entries) e->active = 1;
  EXPECT_STREQ(l.check(), "FedItem It has two active Objects\nCreate another FedItem for: Aircraft");
  FedItem* fire = makeItem(l, "Fire", 0, 1);
  // Salvo is created early but appended after the tree, so Fire stands first and Salvo is the one
  // reported. The item is then asked directly, because item It still has two active classes and
  // would keep the list's check from being silent.
  auto second = std::make_unique<SomEntry>(fire);
  fire->addClassTree(f.cls(SOM_Interaction, "Fire"));
  second->kind = SOM_Interaction;
  second->changeName("Salvo");
  second->active = 1;
  fire->entries.push_back(std::move(second));
  fire->entry(0)->active = 1;
  EXPECT_STREQ(fire->check(),
               "FedItem Fire has two active Interactions\nCreate another FedItem for: Salvo");
  // No items and the fixed-name flag clear: silent even without an RTI.
  Networks empty;
  EXPECT_EQ(empty.hla.check(), nullptr);
  // The flag alone, without any item, is enough to make the list demand an RTI.
  empty.hla.fixedName = 1;
  EXPECT_STREQ(empty.hla.check(), "Set an RTI for HLA!");
}

TEST_F(FedTest, DataCheckNamesThePairedEntityWithoutTheDataModel) {
  Database db;
  EntRep* drone = addDrone(db);
  Networks* n = databaseNetworks(&db);
  FedItem* it = n->hla.createItem(0, 0, 0, "Track");
  // A paired entity is no problem by itself; the check starts to complain once the item names a
  // data model that this entity does not have.
  it->addReference(drone);
  EXPECT_EQ(n->checkData(), nullptr) << "no data model named";
  it->dataModelName = "Body";
  EXPECT_STREQ(n->checkData(),
               "FedItem Track:\nEntity <drone> is missing <Body> DataModel.\nWill be skipped!");
  // The entity leaving the database leaves the item.
  db.forgetEverywhere(drone);
  EXPECT_TRUE(it->pairedObjects.empty());
  EXPECT_EQ(n->checkData(), nullptr);
}

TEST_F(FedTest, ClassListHoldsTheEntriesOfItemsThatAreOn) {
  Networks n;
  fillFed(&n);
  FedList& l = n.hla;
  auto names = [&l] {
    std::string s;
    for (int i = 0; i < l.classCount(); i++) s += std::string(l.classEntry(i)->name) + " ";
    return s;
  };
  l.rebuildClassList();
  const std::string first = names();
  // The second rebuild must give the same list, which shows that the old content is cleared and
  // not added to.
  l.rebuildClassList();
  EXPECT_EQ(names(), first);
  // Positions used below: 0 to 3 are PubAircraft's entries, 4 and 5 PubFire's, 6 and 7
  // SubAircraft's.
  EXPECT_EQ(first, "BaseEntity Aircraft Speed Altitude Fire Ammo Aircraft Speed ")
      << "items in name order; SubFire is off";
  // An item that is off adds nothing but is pruned all the same.
  FedItem* off = l.findItem("SubFire");
  // Object classes are put in an interaction item that is off. They must not reach the class list,
  // yet rebuilding it has to remove them from the item.
  off->addClassTree(l.def.findClass(SOM_ObjectClass, "Aircraft"));
  const int before = off->entryCount();
  l.rebuildClassList();
  EXPECT_EQ(names(), first);
  EXPECT_LT(off->entryCount(), before);
  // Class paths.
  struct PathCase {
    int index;
    const char* path;
  };
  // A class is named by its whole path, a member by its plain name. Index 1 has its parent as an
  // entry of its own, index 6 has it in the qualified name, and both give BaseEntity.Aircraft.
  const PathCase paths[] = {{0, "BaseEntity"}, {1, "BaseEntity.Aircraft"}, {2, "Speed"},
                            {4, "Fire"}, {5, "Ammo"}, {6, "BaseEntity.Aircraft"}};
  for (const PathCase& c : paths)
    EXPECT_STREQ(l.classNameList(l.classEntry(c.index)), c.path) << c.index;
  // Look-ups.
  SomEntry* speed = l.classEntry(2);
  // The last argument picks publishing (0) or subscribing (1) entries, and a null scope matches
  // any. The subscriber's Speed has the scope BaseEntity.Aircraft, so asking for plain Aircraft
  // finds nothing.
  EXPECT_EQ(l.findListed("Speed", nullptr, 0), speed);
  EXPECT_EQ(l.findListed("Speed", "Aircraft", 1), nullptr);
  EXPECT_EQ(l.findListed("Speed", "BaseEntity.Aircraft", 1), l.classEntry(7));
  EXPECT_EQ(l.findListed("Speed", nullptr, 2), nullptr);
  EXPECT_EQ(l.indexOfListed(speed), 2);
  EXPECT_EQ(l.nextListed(2, speed), -1) << "the subscriber's Speed has another scope";
  // The entry's own position does not count as before it: Speed is at 2, so the answer is 0 for 2
  // and 1 for 3.
  EXPECT_EQ(l.isListedBefore(2, speed), 0);
  EXPECT_EQ(l.isListedBefore(3, speed), 1);
  FedItem* pub = l.findItem("PubAircraft");
  EXPECT_EQ(l.findItemFor(speed, 0), pub);
  EXPECT_EQ(l.findItemFor(speed, 1), nullptr) << "the subscriber's Speed has another scope";
  EXPECT_EQ(l.findTwinEntry(pub->entry(2)), nullptr);
  // The copy has the same entries under another item name. Once it is in the list, Speed of the
  // one item finds Speed of the other; before that there was no twin to find.
  FedItem* twin = new FedItem(pub);
  twin->rename("PubTwin", 0);
  l.add(twin);
  EXPECT_EQ(l.findTwinEntry(pub->entry(2)), twin->entry(2));
  pub->entry(1)->active = 1;
  EXPECT_EQ(l.findItemByClass(SOM_ObjectClass, "Aircraft"), pub);
  EXPECT_EQ(l.findItemByClass(SOM_ObjectClass, "BaseEntity"), nullptr) << "not active";
  // PubAircraft has a BaseEntity entry, but it is not active. SubAircraft's entry is called
  // Aircraft and matches through its qualified name BaseEntity.Aircraft.
  l.findItem("SubAircraft")->entry(0)->active = 1;
  EXPECT_EQ(l.findItemByClass(SOM_ObjectClass, "BaseEntity"), l.findItem("SubAircraft"))
      << "a part of the qualified name";
  EXPECT_EQ(l.findItemWithEntry(1, SOM_Attribute, "Speed"), l.findItem("SubAircraft"));
  EXPECT_EQ(l.findItemWithEntry(1, SOM_Attribute, "Altitude"), nullptr);
  EXPECT_EQ(l.findItemWithEntry(0, SOM_Interaction, "Fire"), l.findItem("PubFire"));
}

TEST_F(FedTest, SectionsHoldUserCodeFromSixLettersOutsideComments) {
  Networks n;
  FedList& l = n.hla;
  struct Case {
    const char* text;
    int has;
  };
  const Case cases[] = {
      {nullptr, 0},                         // the default text is comments only
      {"abcde;\n", 0},                      // five letters
      {"abcdef;\n", 1},                     // six
      {"// abcdefgh\nab = 1; /* cdefgh */\n", 0},
      {"xx = yy + zz;  // note\nw();\n", 1},
  };
  for (const Case& c : cases) {
    // The same text goes into all the sections, so each row tests the six questions at once.
    for (CodeItem& s : l.sections) setCodeText(&s, c.text);
    const int got[] = {l.hasConnectCode(), l.hasRegionsCode(), l.hasPublishCode(),
                       l.hasSynchroCode(), l.hasRuntimeCode(), l.hasDisconnectCode()};
    for (int g : got) EXPECT_EQ(g, c.has) << (c.text ? c.text : "(empty)");
  }
  EXPECT_STREQ(FedList::defaultDefineCode(),
               "// Add here your FedAmbassador #include, #define and #typedef\n\n");
  EXPECT_STREQ(FedList::defaultSynchroCode(),
               "// Synchronization code. Called before the Runtime loop\n\n");
}

TEST_F(FedTest, UsedByEventsFillTheUserListOnce) {
  Database db;
  EntRep* drone = addDrone(db);
  ScnRep* scn = static_cast<ScnRep*>(drone->scenario);
  Networks* n = databaseNetworks(&db);
  FedItem* it = n->hla.createItem(0, 0, 0, "Track");
  // Lays the event out as raw bytes: the change as a 32-bit number at offset 4, the entity's name
  // at 8 and the item's name at 88, which leaves 80 bytes for the entity. The number is copied
  // with memcpy because the buffer is plain bytes.
  auto event = [](int32_t delta, const char* entity, const char* item) {
    EvtRecord e;
    memset(&e, 0, sizeof e);
    strcpy(e.name, "_FedUsedBy");
    memcpy(e.evt_dt.raw + 4, &delta, 4);
    strcpy(reinterpret_cast<char*>(e.evt_dt.raw + 8), entity);
    strcpy(reinterpret_cast<char*>(e.evt_dt.raw + 88), item);
    return e;
  };
  struct Case {
    int delta;
    const char* entity;
    const char* item;
    int users;
  };
  // The rows run in order on one item, and users is the count after each. A repeated add counts
  // once, an unknown entity or item changes nothing, and removing a user that is already gone
  // leaves the count at 0.
  const Case cases[] = {
      {1, "drone", "Track", 1}, {1, "drone", "Track", 1},  // once
      {1, "ghost", "Track", 1}, {1, "drone", "Nothing", 1}, {5, "drone", "Track", 1},
      {-1, "drone", "Nothing", 1}, {-1, "drone", "Track", 0}, {-1, "drone", "Track", 0},
  };
  for (const Case& c : cases) {
    EvtRecord e = event(c.delta, c.entity, c.item);
    scn->dispatchRuntimeEvent(&e);
    EXPECT_EQ(it->users.count(), c.users) << c.delta << " " << c.entity << " " << c.item;
  }
  // A name filling its whole field is read within it.
  EvtRecord full = event(1, "drone", "Track");
  // All 80 bytes of the entity field are filled and no terminator is left, so the item name
  // follows at once. The reader has to stop at the field's end; no entity has that name, so no
  // user is added.
  memset(full.evt_dt.raw + 8, 'x', 80);
  scn->dispatchRuntimeEvent(&full);
  EXPECT_EQ(it->users.count(), 0);
  EvtRecord add = event(1, "drone", "Track");
  scn->dispatchRuntimeEvent(&add);
  ASSERT_EQ(it->users.count(), 1);
  db.networks->restoreValues();
  EXPECT_EQ(it->users.count(), 0) << "restoring the values empties the user list";
  // The same record is sent again to bring the user back, because the restore has just emptied the
  // list and the next step needs an entity to remove.
  scn->dispatchRuntimeEvent(&add);
  db.forgetEverywhere(drone);
  EXPECT_EQ(it->users.count(), 0) << "a removed entity leaves it";
}

TEST_F(FedTest, ItemsNamingADataModelAreItsUsersUntilItLeaves) {
  auto kept = std::make_unique<KeptMakers>();
  // The maker has to be set before the Database is created, because that database must get a
  // ModelList; the static_cast below depends on it without a check of its own. The kept object is
  // made before the change and released once the database exists.
  setDbPartMaker(DBP_Models, [](Database*) -> DbPart* { return new ModelList; });
  {
    Database db;
    kept.reset();
    auto* models = static_cast<ModelList*>(db.models);
    ModelRep* model = models->createModel("Plane");
    auto* body = new DModRep(0, 0, "Body");
    body->BaseItem::newId();
    model->addMember(body);
    auto* other = new DModRep(0, 0, "Wing");
    other->BaseItem::newId();
    model->addMember(other);
    // Items store a data model's name, whereas getUsers is asked with a type and an id. Therefore
    // the id must first be shown to lead to body in this database.
    ASSERT_EQ(db.findObject(TT_DataModel, body->id), body);
    Networks* n = databaseNetworks(&db);
    FedItem* a = n->hla.createItem(0, 0, 0, "A");
    FedItem* b = n->hla.createItem(0, 0, 0, "B");
    n->hla.createItem(0, 0, 0, "C");
    a->dataModelName = b->dataModelName = "Body";
    Array<BaseItem> users("users");
    n->hla.getUsers(&users, TT_DataModel, body->id);
    ASSERT_EQ(users.nbElem(), 2);
    EXPECT_EQ(users.get(0), a);
    EXPECT_EQ(users.get(1), b);
    // Emptied before each query, so that the count afterwards belongs to that query alone.
    users.clear();
    n->hla.getUsers(&users, TT_DataModel, other->id);
    EXPECT_EQ(users.nbElem(), 0);
    users.clear();
    // Both data models are unlinked in turn: Wing first, which no item names, then Body, which
    // clears the name in the item that uses it.
    n->unlinkAll(other);
    EXPECT_EQ(a->dataModelName, "Body") << "another data model leaving changes nothing";
    n->unlinkAll(body);
    EXPECT_EQ(a->dataModelName, "");
  }
}

TEST_F(FedTest, BoxesKeepTheirSideOfTheDividerAndTheirSizeThroughTheGeometry) {
  Networks n;
  FedItem* pub = n.hla.createItem(0, 0, -50, "Pub");
  FedItem* sub = n.hla.createItem(0, 0, 50, "Sub");
  sub->setDirection(1);
  EXPECT_EQ(pub->boxW, 60);
  // The point given is the box's centre: at y = -50 a top edge of -70 means a height of 40.
  // Publishing boxes lie at negative y, subscribing ones at positive y, with the divider at 0.
  EXPECT_EQ(pub->boxY, -70) << "centred on the point";
  int p[2];
  // Each side's handle is tried 3 units off its exact place, so hitSide must allow some distance.
  // It returns the same side number, and -1 when nothing is near.
  for (int side = 0; side <= 4; side++) {
    pub->getPos(side, p);
    EXPECT_EQ(pub->hitSide(p[0] + 3, p[1] - 3), side);
  }
  EXPECT_EQ(pub->hitSide(500, 500), -1);
  pub->getPos(3, p);  // the right side grabbed: a resize
  // hitSide also sets what the next moveTo does, so it has to be called before the drag. Side 3
  // pulled 40 to the right widens the box from 60 to 100; side 0 below moves the box as a whole.
  ASSERT_EQ(pub->hitSide(p[0], p[1]), 3);
  pub->moveTo(p[0] + 40, p[1]);
  pub->update();
  EXPECT_EQ(pub->boxW, 100);
  pub->getPos(0, p);
  pub->hitSide(p[0], p[1]);
  pub->moveTo(0, 200);  // the centre: a move, kept above the divider
  pub->update();
  EXPECT_LE(pub->boxY + pub->boxH / 2, 0);
  sub->getPos(0, p);
  sub->moveTo(0, -200);
  EXPECT_GE(sub->boxY + sub->boxH / 2, 0) << "a subscribe box stays below";
  n.updateGeometry();
  EXPECT_EQ(pub->boxW, 100) << "the geometry keeps the stored size";
  EXPECT_FLOAT_EQ(pub->right - pub->left, 100.0f);
}

TEST_F(FedTest, CodeSearchWalksTheSectionsAndEntriesAndLabelsNamePairedObjects) {
  Networks n;
  fillFed(&n);
  GfxObjList hits;
  // "PROCEED" stands in PubAircraft's Aircraft code; "connect" in the connect section.
  EXPECT_EQ(n.searchCode("PROCEED", "GO_ON", 1, 0, &hits), 1);
  ASSERT_EQ(hits.count(), 1);
  EXPECT_STREQ(hits.get(0)->name, "PubAircraft");
  EXPECT_STREQ(n.hla.findItem("PubAircraft")->entry(1)->sections[SomEntry::Code].text,
               "return GO_ON;\n");
  EXPECT_EQ(n.searchCode("connectFederation", "join", 1, 0, &hits), 1);
  EXPECT_STREQ(n.hla.sections[FedList::Connect].text, "join();\n");
  hits.clear();
  // No replacement, and the last flag asks for entries by name instead of code. The hits are
  // cleared first because the count must come from this search alone.
  n.searchCode("Ammo", nullptr, 0, 1, &hits);
  EXPECT_EQ(hits.count(), 2) << "the items holding an entry of that name";
  hits.clear();
  FedItem it(0, 0, "Track");
  struct Case {
    const char* prefix;
    const char* baseClass;
    const char* label;
  };
  const Case cases[] = {{"Fed", nullptr, "Fed-Track"}, {"", "Air", "Air:Track"},
                        {nullptr, nullptr, "Track"}};
  for (const Case& c : cases) {
    // The same item serves all rows, so a null base class must also remove the "Air" of the row
    // before. A prefix is joined with "-", a base class with ":", and without either the plain
    // name remains.
    it.setBaseClass(c.baseClass);
    EXPECT_STREQ(fedItemLabel(&it, c.prefix), c.label);
  }
}
