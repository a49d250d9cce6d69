// The OMT document and its items: a filled document through the database file (inline, in
// "feditems.db", in the runtime export), hand-written blocks of older versions, refused
// blocks, the items' defaults, accessors, geometry and drags, the document's naming, numbering,
// checks, sorts and layout, and the standard types, root classes and links of the relink.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/tests/support/record_text.h"
#include "draw/opengl_lib.h"
#include "models/data_model.h"
#include "networks/hla/omt_def.h"
#include "networks/tests/support/networks_test_env.h"
#include "platform/fs.h"

namespace {

// A document with items of the eight kinds (texts without '@', tabs or runs of blanks).
void fillOmt(OmtDef& d) {
  // Sets almost every text to a distinct value, so a value that lands in the wrong slot after a
  // round trip shows up in a comparison.
  d.name = "model.xml";
  d.hideMom = 1;
  // The identification has 14 slots, "id0" to "id13". Slot 4 is then overwritten with a text that
  // holds a blank, so a blank inside an identification text is covered too.
  for (int i = 0; i < 14; i++) d.ident[i] = "id" + std::to_string(i);
  d.ident[4] = "purpose text";
  auto* e = static_cast<OmtEnum*>(d.newItem(OMT_Enumeration, 10, 20, "Colour"));
  e->set("Colour", "HLAinteger32BE", "the colours");
  e->addEnumerator("Red", 0);
  e->addEnumerator("Green", 1);
  e->mom = "true";
  auto* c = static_cast<OmtComplex*>(d.newItem(OMT_Complex, 30, 40, "Position"));
  c->fields.push_back(OmtComplex::newField());
  c->fields[0].dataType = "HLAfloat64LE";
  c->fields[0].semantics = "x axis";
  auto* v = static_cast<OmtVariant*>(d.newItem(OMT_Variant, 50, 60, "Choice"));
  // The discriminant names the enumeration created above by its text; no pointers are set here.
  // Callers relink when they need the names resolved.
  v->discriminant.dataType = "Colour";
  v->discriminant.name = "which";
  v->fields.push_back(OmtComplex::newField());
  auto* a = static_cast<OmtArray*>(d.newItem(OMT_Array, 70, 80, "Track"));
  a->set("Track", "Position", "10", "HLAfixedArray", "a track");
  auto* b = static_cast<OmtBasic*>(d.newItem(OMT_Basic, 90, 100, "Int24"));
  b->set("Int24", 24, "small integer", "Big", "24 bits");
  auto* s = static_cast<OmtSimple*>(d.newItem(OMT_Simple, 110, 120, "Meters"));
  s->set("Meters", "HLAfloat64LE", "m", "0.01", "perfect", "a length");
  s->nameNotes = "note1";
  auto* k = static_cast<OmtClass*>(d.newItem(OMT_Class, 130, 140, "Vehicle"));
  k->attributes.push_back(OmtClass::newAttribute());
  k->attributes[0].dimensions = "";  // written "***", read back empty
  k->attributes[0].semantics = "speed over ground";
  k->semantics = "a vehicle";
  auto* n = static_cast<OmtInteraction*>(d.newItem(OMT_Interaction, 150, 160, "Fire"));
  n->parameters.push_back(OmtInteraction::newParameter());
  n->transportation = "reliable";
}

// Takes the length from the file position after the write, so it must be read before the rewind.
// The string is then cut to the number of bytes actually read back.
std::string blockText(OmtDef& d) {
  FILE* f = tmpfile();
  d.write(f);
  std::string out(ftell(f), '\0');
  rewind(f);
  out.resize(fread(&out[0], 1, out.size(), f));
  fclose(f);
  return out;
}

// Returns what read returned, 1 for an accepted block. The text goes through fputs, which stops at
// the first NUL byte, so a block holding one has to be written with fwrite instead.
int readBlock(OmtDef& d, const std::string& text, int v) {
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  rewind(f);
  int ok = d.read(f, v);
  fclose(f);
  return ok;
}

// The log lines written while run runs.
template <class F>
std::string logged(F run) {
  // The folder has to exist before fopen, because fopen creates the file but not its directory.
  fsMakeDirs(getCorvaneData());
  std::string path = std::string(getCorvaneData()) + "/omt_log.txt";
  // Mode "w+" empties the file, so repeated calls in a loop each return just the lines of their
  // own run.
  logFile = fopen(path.c_str(), "w+");
  run();
  // Closing flushes the buffered lines, so the file is read back afterwards. The pointer is then
  // cleared, since logFile outlives this call and would otherwise name a closed file.
  fclose(logFile);
  logFile = nullptr;
  return readWholeFile(path);
}

}  // namespace

// Fixture that changes the shared omtDisplay for each test and puts a default-constructed one back
// afterwards, so that a page set here does not reach tests that run later.
class OmtTest : public NetworksTest {
 protected:
  void SetUp() override {
    NetworksTest::SetUp();
    omtDisplay.page = 99;  // every kind visible
  }
  void TearDown() override {
    omtDisplay = OmtDisplay();
    NetworksTest::TearDown();
  }
  // A document standing outside any database, for tests that need no relink through Networks.
  OmtDef doc;
};

// Compares texts rather than single fields: write, read, relink and write again must give the same
// bytes. This catches a field that is written but not read, or read in another order, without
// listing the fields.
TEST_F(OmtTest, FilledDocumentTravelsByteIdenticalThroughTheDatabaseFile) {
  Database db;
  Networks* n = databaseNetworks(&db);
  fillOmt(n->hla.omt);
  n->hla.def.rtiKind = 5;
  n->hla.def.rtiHost = "rti.example";
  n->hla.def.rtiPort = 9100;
  n->hla.def.crcName = "crc";
  n->hla.def.tickMin = 0.002f;
  n->hla.def.sources[2] = "extra.cpp";
  n->hla.def.ambHeader = "amb.h";
  n->hla.def.rate.setPeriod(6);
  // Relinking adds items such as the standard types, so it comes before the first text is taken.
  // The copy is relinked as well, and both texts then describe documents in the same state.
  n->relinkAll();
  const std::string inlineText = recordText(n);
  Networks copy;
  ASSERT_EQ(readRecordText(&copy, inlineText, 610), 1);
  copy.relinkAll();
  EXPECT_EQ(recordText(&copy), inlineText);
  EXPECT_EQ(copy.hla.omt.count(), n->hla.omt.count());
  EXPECT_EQ(copy.hla.def.rtiHost, "rti.example");

  // In "feditems.db" of a saved folder.
  ASSERT_EQ(db.save(parent.c_str(), "omt"), 1);
  // The content is kept in memory because the second save below writes over this very file.
  const std::string fed = readWholeFile(parent + "/omt/feditems.db");
  EXPECT_NE(fed.find("Vehicle"), std::string::npos);
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "omt"), 1);
  ASSERT_EQ(again.save(parent.c_str(), "omt"), 1);
  EXPECT_EQ(readWholeFile(parent + "/omt/feditems.db"), fed);
  // The item is looked up again in the reloaded database; pointers from the first database say
  // nothing about the loaded one.
  auto* k = static_cast<OmtClass*>(databaseNetworks(&again)->hla.omt.find(OMT_Class, "Vehicle"));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->attributes[0].dimensions, "");
  EXPECT_EQ(k->attributes[0].semantics, "speed over ground");

  // The runtime export: the count 0, no item; an engine reads the block in place.
  omitCode = 1;
  // omitCode is not local to this test, so it is set around this single write and put back to 0 at
  // once. Left at 1, later writes would leave out the items too.
  const std::string runtime = blockText(n->hla.omt);
  omitCode = 0;
  EXPECT_EQ(runtime.find("Vehicle"), std::string::npos);
  // The expected lines are the name, hideMom 1, the item count 0 and then the first identification
  // slot, which shows that the identification follows directly when there are no items.
  EXPECT_NE(runtime.find("model.xml\n1\n0\nid0\n"), std::string::npos);
  OmtDef engineSide;
  // The extra "next" line plays the part of the data that follows the block in a larger file. The
  // read must still succeed and end with "id13" in the last slot.
  ASSERT_EQ(readBlock(engineSide, runtime + "next\n", 610), 1);
  EXPECT_EQ(engineSide.count(), 0);
  EXPECT_EQ(engineSide.ident[13], "id13");
}

// The binding is by name: relink looks up omtName in the document and stores the result in
// omtItem. After the item is removed, a second relink must reset the pointer to null, since no
// item of that name is left.
TEST_F(OmtTest, DataModelsFindTheItemTheyAreBoundTo) {
  Database db;
  Networks* n = databaseNetworks(&db);
  OmtRep* item = n->hla.omt.newItem(OMT_Class, 0, 0, "Vehicle");
  DModRep model(0, 0, "Car");
  model.setNetworks(&n->anchor);
  // omtName is a fixed array, so the copy is bounded by its size.
  snprintf(model.omtName, sizeof model.omtName, "%s", "Vehicle");
  model.relink();
  EXPECT_EQ(model.omtItem, item);
  n->hla.omt.remove(item);
  model.relink();
  EXPECT_EQ(model.omtItem, nullptr);
}

// Hand-written blocks: an enumeration over "HLAinteger16BE" stored with 32 bits and spare 5, a
// complex item with encoding "Custom" and a field, a class with an attribute, a class
// "RTIprivate" and an interaction, each read at a version on either side of a threshold.
TEST_F(OmtTest, OlderBlocksByVersion) {
  // Builds one item record: the kind, the coded object text, the item's own name line from version
  // 206 on, then the common part and the part of its kind.
  auto item = [](int v, int kind, const char* name, const std::string& common,
                 const std::string& body) {
    std::string t = std::to_string(kind) + "\n" + codedObjectText(v, name, 90);
    // At 205 no name line exists and the name has to come from the object text. At 206 "Colour"
    // gets the line "Colour", while "Pos" gets the placeholder "==OmtRep==", which the reader must
    // also replace by the object name.
    if (v >= 206) t += std::string(name) == "Pos" ? "==OmtRep==\n" : std::string(name) + "\n";
    return t + common + body;
  };
  // Builds a whole block as a file of version v would hold it. Each condition adds a line or value
  // from the version that introduced it, so the thresholds here must agree with those of the
  // reader.
  auto block = [&item](int v) {
    std::string t = "Doc\n";
    if (v > 210) t += "1\n";
    // Five items are announced and five follow. Four remain after the read, because the class
    // "RTIprivate" is dropped.
    t += "5\n";
    // An '@' in a stored text stands for a blank: "field@sem" below is expected back as "field
    // sem".
    std::string e = v > 118 ? "HLAinteger16BE\nthe@colours\n" : "";
    // The order matters here: from 273 on the line starts with size and then spare, "32", "5".
    // From 229 to 272 only spare is stored.
    if (v >= 273) e += "32\t";
    if (v >= 229) e += "5\t";
    t += item(v, 0, "Colour", "true\n***\n1\t2\t100\t50\n", e + "2\nRed\n0\nGreen\n1\n");
    std::string c = "pos@sem\n";
    if (v > 211) c += "Custom\n";
    c += "1\nx\nHLAfloat64LE\n1\nm\nNA\nperfect\nalways\n***\n";
    if (v >= 119) c += "field@sem\n";
    t += item(v, 1, "Pos", "false\n***\n0\t0\t100\t50\n", c);
    std::string a = "3\t1\t1\t0\n***\n1\nspeed\nHLAfloat32LE\n1\nmps\nNA\nperfect\nalways\nNA\nNA\n"
                    "***\n0\t0\t1\t1\n***\n***\n";
    if (v > 115) a += "reliable\nreceive\nNA\n";
    t += item(v, 2, "Vehicle", "false\n***\n0\t0\t100\t50\n", a);
    t += item(v, 2, "RTIprivate", "false\n***\n0\t0\t100\t50\n", "9\t0\t0\t0\n***\n0\n");
    std::string i = "4\t1\t0\t0\n***\n";
    if (v > 115) i += "reliable\ntimestamp\nNA\n";
    t += item(v, 3, "Fire", "false\n***\n0\t0\t100\t50\n", i + "1\np\nHLAinteger32LE\n***\n***\n");
    // Twelve lines fill slots 0 to 11, with "SOM" in slot 1. "TAG" goes to slot 12 from version
    // 209 on and "1516" to slot 13 from 222 on, which is why the checks below look at slots 1, 12
    // and 13.
    if (v > 117) {
      t += "Model\nSOM\n2.0\n***\n***\n***\n***\n***\n***\n***\n***\n***\n";
      if (v > 208) t += "TAG\n";
      if (v > 221) t += "1516\n";
    }
    return t;
  };
  // What a read at version v must yield. Values the block does not carry at that version are
  // expected as the defaults, or as empty texts.
  struct Case {
    int v;
    int hideMom, enumSize, spare;
    const char *encoding, *fieldSemantics, *transportation, *type, *tag, *dtd;
  };
  // Rows mostly come in pairs around a threshold. Between 115 and 116 the transportation changes
  // from the default "best_effort" to the stored "reliable"; between 210 and 211 hideMom appears.
  // From 119 to 604 an enumeration over "HLAinteger16BE" has its size set to 16, while from 605 on
  // the stored 32 is kept.
  const Case cases[] = {
      {115, 0, 32, 1, "HLAfixedRecord", "", "best_effort", "FOM", "HLA", ""},
      {116, 0, 32, 1, "HLAfixedRecord", "", "reliable", "FOM", "HLA", ""},
      {117, 0, 32, 1, "HLAfixedRecord", "", "reliable", "FOM", "HLA", ""},
      {118, 0, 32, 1, "HLAfixedRecord", "", "reliable", "SOM", "", ""},
      {119, 0, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "", ""},
      {205, 0, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "", ""},
      {206, 0, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "", ""},
      {208, 0, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "", ""},
      {209, 0, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "TAG", ""},
      {210, 0, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "TAG", ""},
      {211, 1, 16, 1, "HLAfixedRecord", "field sem", "reliable", "SOM", "TAG", ""},
      {212, 1, 16, 1, "Custom", "field sem", "reliable", "SOM", "TAG", ""},
      {221, 1, 16, 1, "Custom", "field sem", "reliable", "SOM", "TAG", ""},
      {222, 1, 16, 1, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
      {228, 1, 16, 1, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
      {229, 1, 16, 5, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
      {272, 1, 16, 5, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
      {273, 1, 16, 5, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
      {604, 1, 16, 5, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
      {605, 1, 32, 5, "Custom", "field sem", "reliable", "SOM", "TAG", "1516"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    OmtDef d;
    std::string log;
    int ok = 0;
    // The read runs inside logged so that its messages can be checked below. The result comes out
    // through ok, because logged returns the log text.
    log = logged([&] { ok = readBlock(d, block(c.v), c.v); });
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(d.count(), 4) << "RTIprivate is dropped";
    EXPECT_EQ(d.find(OMT_Class, "RTIprivate"), nullptr);
    EXPECT_EQ(d.hideMom, c.hideMom);
    auto* e = static_cast<OmtEnum*>(d.find(OMT_Enumeration, "Colour"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->size, c.enumSize);
    EXPECT_EQ(e->spare, c.spare);
    EXPECT_EQ(e->mom, "true");
    EXPECT_EQ(e->enumerators.size(), 2u);
    // Compares two truth values, so the message must be present from 119 to 604 and absent outside
    // that range. Before 119 the block holds no representation line to derive 16 bits from.
    EXPECT_EQ(log.find("OmtEnum Colour: fixed the size from 32 to 16\n") != std::string::npos,
              c.v > 118 && c.v < 605);
    auto* p = static_cast<OmtComplex*>(d.find(OMT_Complex, "Pos"));
    ASSERT_NE(p, nullptr) << "the object name stands in for \"==OmtRep==\" and older records";
    EXPECT_EQ(p->encoding, c.encoding);
    EXPECT_EQ(p->fields[0].semantics, c.fieldSemantics);
    auto* k = static_cast<OmtClass*>(d.find(OMT_Class, "Vehicle"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->attributes[0].transportation, c.transportation);
    EXPECT_EQ(static_cast<OmtInteraction*>(d.find(OMT_Interaction, "Fire"))->transportation,
              c.transportation);
    EXPECT_EQ(d.ident[1], c.type);
    EXPECT_EQ(d.ident[12], c.tag);
    EXPECT_EQ(d.ident[13], c.dtd);
  }
}

// Damages a saved file in three ways and loads it into a database that already has content. A
// refused load must name the file and a line, return 0 and leave the item count as it was.
TEST_F(OmtTest, BadBlocksAreRefusedWithFileAndLineAndKeepTheDatabase) {
  Database db;
  Networks* n = databaseNetworks(&db);
  fillOmt(n->hla.omt);
  n->relinkAll();
  ASSERT_EQ(db.save(parent.c_str(), "good"), 1);
  const std::string fed = readWholeFile(parent + "/good/feditems.db");
  const int items = n->hla.omt.count();
  // The OMT block's item count and the first item's kind follow the federation item count.
  const size_t count = fed.find("\nmodel.xml\n1\n") + std::string("\nmodel.xml\n1\n").size();
  // Splits the file around the item count: head ends just before that number, and rest begins on
  // the line after it, with the first item's kind. A case can then put another count in between.
  const std::string head = fed.substr(0, count);
  const std::string rest = fed.substr(fed.find('\n', count) + 1);
  // The second case announces 90000 items before the unchanged rest. The third keeps the true
  // count but drops the first item's kind line and puts kind 4 in its place.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", fed.substr(0, fed.size() / 2)},
      {"count above the rest", head + "90000\n" + rest},
      {"unknown kind", head + std::to_string(items) + "\n4\n" + rest.substr(rest.find('\n') + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is removed first, so no file from the previous case can influence this one.
    fsRemoveTree((parent + "/bad").c_str());
    fsMakeDirs((parent + "/bad").c_str());
    // The other files are copied unchanged, which leaves feditems.db as the one damaged input of
    // the load.
    for (const char* f : {"pdus.db", "sockets.db", "stanag4586.db", "cigipkts.db", "dds.db"})
      writeWholeFile(parent + "/bad/" + f, readWholeFile(parent + "/good/" + f));
    // The main file is named after its folder, so "good.db" has to be copied as "bad.db".
    writeWholeFile(parent + "/bad/bad.db", readWholeFile(parent + "/good/good.db"));
    writeWholeFile(parent + "/bad/feditems.db", c.text);
    Database target;
    // The target is filled beforehand. With an empty one, a load that wiped the database could not
    // be told from one that left it alone.
    fillOmt(databaseNetworks(&target)->hla.omt);
    const int before = databaseNetworks(&target)->hla.omt.count();
    // Capturing covers just the load and ends before the checks, so their own messages are not
    // swallowed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(target.load(parent.c_str(), "bad"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("feditems.db"), std::string::npos) << out;
    EXPECT_NE(out.find("line"), std::string::npos) << out;
    EXPECT_EQ(databaseNetworks(&target)->hla.omt.count(), before) << "the database is unchanged";
  }
}

// setOmtName turns blanks and tabs into underscores and an empty name into "Omt". The name is
// stored as a single word, so "two words" is kept as "two_words" and must come back from a written
// block in that form.
TEST_F(OmtTest, NamesStayCarryableThroughTheNameToken) {
  const struct {
    const char *given, *kept;
  } cases[] = {{"two words", "two_words"}, {"", "Omt"}, {"tab\tbed", "tab_bed"}};
  for (const auto& c : cases) {
    OmtDef d;
    OmtRep* it = d.add(new OmtBasic(0, 0, "x"));
    it->setOmtName(c.given);
    EXPECT_EQ(it->omtName, c.kept) << c.given;
    OmtDef back;
    ASSERT_EQ(readBlock(back, blockText(d), 610), 1) << c.given;
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.item(0)->omtName, c.kept);
  }
}

// The name line is one word. A NUL byte ends it (a damaged or hand-made file), and a name left
// empty is written and read as setOmtName("") gives it: written as an empty line, it was
// skipped on the next read and the block no longer read.
TEST_F(OmtTest, AnEmptyOrNulNameStillReadsBack) {
  // The name line is a std::string because a plain C string would end at the NUL. The rows pass
  // the length explicitly: "\0Speed" is one NUL and five letters, 6 bytes.
  struct Case { std::string nameLine; const char* kept; };
  const Case cases[] = {
      {std::string("\0Speed", 6), "Omt"},   // nothing before the NUL
      {std::string("Sp\0eed", 6), "Sp"},
      {"Speed", "Speed"},
  };
  for (const Case& c : cases) {
    OmtDef d;
    d.add(new OmtBasic(0, 0, "x"))->setOmtName("Speed");
    std::string text = blockText(d);
    // The search includes both line ends, so it finds the name line itself. Adding 1 then skips
    // the leading line end, and the five letters of "Speed" are replaced.
    const size_t at = text.find("\nSpeed\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, 5, c.nameLine);
    FILE* f = tmpfile();
    // fwrite with the full size carries the NUL byte into the file; readBlock would cut the text
    // there.
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    OmtDef back;
    ASSERT_EQ(back.read(f, 610), 1) << c.kept;
    fclose(f);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.item(0)->omtName, c.kept);
    OmtDef again;
    // Writing the repaired item and reading it once more must give the same text, so the repair
    // settles after one read.
    ASSERT_EQ(readBlock(again, blockText(back), 610), 1) << c.kept;
    EXPECT_EQ(blockText(again), blockText(back)) << c.kept;
  }
  OmtDef empty;
  // Clearing the member directly goes around setOmtName, which would have put "Omt" there. That
  // leaves write to deal with a name that is really empty.
  empty.add(new OmtBasic(0, 0, "x"))->omtName.clear();
  OmtDef back;
  ASSERT_EQ(readBlock(back, blockText(empty) + "next\n", 610), 1);
  ASSERT_EQ(back.count(), 1);
  EXPECT_EQ(back.item(0)->omtName, "Omt");
}

TEST_F(OmtTest, ItemDefaultsAndAccessors) {
  OmtClass k(0, 0, "K");
  OmtInteraction i(0, 0, "I");
  EXPECT_EQ(k.ident, -1);
  // The sum checks two flags at once: 0 for a class with both off, and 2 for an interaction with
  // both on.
  EXPECT_EQ(k.publish + k.subscribe, 0);
  EXPECT_EQ(i.ident, -1);
  EXPECT_EQ(i.publish + i.subscribe, 2);
  EXPECT_EQ(i.transportation, "best_effort");
  EXPECT_EQ(i.order, "receive");
  EXPECT_EQ(OmtEnum().omtName, "???");
  EXPECT_EQ(OmtBasic().size, 8);
  EXPECT_EQ(OmtComplex(0, 0, "c").encoding, "HLAfixedRecord");
  const OmtField f = OmtComplex::newField();
  // The five default texts are joined and compared as one string, so a change to one of them shows
  // here.
  EXPECT_EQ(f.name + f.dataType + f.resolution + f.cardinality + f.accuracy, "FieldTypeNA1perfect");
  EXPECT_EQ(OmtInteraction::newParameter().name, "Parameter");
  EXPECT_STREQ(omtKindLabel(4), "Infos");
  EXPECT_STREQ(omtKindLabel(10), "???");

  const struct {
    int publish, subscribe;
    const char *sharing, *ownership;
  } flags[] = {{1, 1, "PublishSubscribe", "DivestAcquire"},
               {1, 0, "Publish", "Divest"},
               {0, 1, "Subscribe", "Acquire"},
               {0, 0, "Neither", "NoTransfer"}};
  // Each row sets publish and divest alike, and subscribe and acquire alike, so a single pair of
  // numbers covers both label functions.
  for (const auto& c : flags) {
    OmtAttribute a;
    a.publish = a.divest = c.publish;
    a.subscribe = a.acquire = c.subscribe;
    EXPECT_STREQ(OmtClass::attrSharing(a), c.sharing);
    EXPECT_STREQ(OmtClass::attrOwnership(a), c.ownership);
  }
  const struct {
    const char *text, *transportation, *order;
  } texts[] = {{"best_effort", "HLAbestEffort", "NA"}, {"HLAreliable", "HLAreliable", "NA"},
               {"receive", "NA", "Receive"},           {"timestamp", "NA", "TimeStamp"},
               // the words a 1516 file writes, and other cases
               {"Receive", "NA", "Receive"},           {"TimeStamp", "NA", "TimeStamp"},
               {"RELIABLE", "HLAreliable", "NA"},      {"hlaBestEffort", "HLAbestEffort", "NA"}};
  // The same word is put into both fields. A transportation word must give "NA" as an order and
  // the reverse, whatever its letter case: "RELIABLE" gives "HLAreliable" and "NA".
  for (const auto& c : texts) {
    OmtAttribute a;
    a.transportation = a.order = c.text;
    EXPECT_STREQ(OmtClass::attrTransportation(a), c.transportation) << c.text;
    EXPECT_STREQ(OmtClass::attrOrder(a), c.order) << c.text;
  }
  OmtAttribute empty;
  empty.dimensions = "";
  EXPECT_STREQ(OmtClass::attrDimensions(empty), "NA");
  // The flag is a text and is recognised in upper case too. It makes the names get the prefix
  // "HLA" and a lower-case first letter, "Federate" becoming "HLAfederate", while a name that
  // already starts with "HLA" stays as it is.
  k.mom = "TRUE";
  EXPECT_STREQ(k.hlaName(), "HLAk");
  EXPECT_STREQ(k.hlaAttributeName("Federate"), "HLAfederate");
  EXPECT_STREQ(k.hlaAttributeName("HLAx"), "HLAx");
  k.mom = "false";
  EXPECT_STREQ(k.hlaName(), "K");

  OmtEnum e(0, 0, "Level");
  e.changeName(e.omtName.c_str());  // as the relink does
  // At 32 bits the enumeration's own name serves as the C type. The sizes 8, 16 and 64 map to
  // plain types, and a size such as 24 falls back to "int".
  const struct {
    int size;
    const char* type;
  } sizes[] = {{8, "octet"}, {16, "short"}, {32, "Level"}, {64, "long"}, {24, "int"}};
  for (const auto& c : sizes) {
    e.size = c.size;
    EXPECT_STREQ(e.cTypeName(), c.type) << c.size;
  }
  e.addEnumerator("B", 1);
  e.addEnumerator("B", 1);
  EXPECT_EQ(std::string(e.checkDuplicates()), "Level\nDuplicate Enumerator:\nB")
      << "a repeated name is reported before the values of the same pair";
  // Now the names differ, B and A, but both values are still 1, so the value is reported. Setting
  // the second value to 0 below removes the last duplicate and the check returns null.
  e.enumerators[1].name = "A";
  EXPECT_EQ(std::string(e.checkDuplicates()), "Level\nDuplicate Value: 1");
  e.enumerators[1].value = 0;
  EXPECT_EQ(e.checkDuplicates(), nullptr);
  e.sortEnumerators(0);
  EXPECT_EQ(e.enumerators[0].name, "A");
  e.sortEnumerators(1);
  EXPECT_EQ(e.enumerators[0].value, 0);
}

TEST_F(OmtTest, SuperclassLoopsEndEveryWalk) {
  // The classes are linked by hand as C under B under A, so C has depth 2.
  OmtClass a(0, 0, "A"), b(0, 0, "B"), c(0, 0, "C");
  c.superclass = &b;
  b.superclass = &a;
  EXPECT_EQ(c.depth(), 2);
  EXPECT_TRUE(c.isDescendantOf(&a));
  EXPECT_FALSE(a.isDescendantOf(&c));
  a.superclass = &c;  // a loop
  // D lies outside the loop, so the walk from C can never meet it and has to end by itself. The
  // depth of C is bounded by the three classes of the loop.
  OmtClass d(0, 0, "D");
  EXPECT_FALSE(c.isDescendantOf(&d));
  EXPECT_LE(c.depth(), 3);
  // The shortest loop, a class that is its own superclass, counts as no superclass at all: depth
  // 0.
  a.superclass = &a;
  EXPECT_EQ(a.depth(), 0);
}

// Checks the grab points of an item's box, the smallest size a drag can leave, and the drag of a
// class together with its subclasses.
TEST_F(OmtTest, HandlesResizesAndDrags) {
  OmtBasic b(100, 100, "B");  // box 75..125 x 50..150
  const struct {
    int x, y, handle;
  } hits[] = {{110, 110, 0}, {111, 111, -1}, {40, 65, 1}, {150, 125, 5}, {100, 55, -1}};
  // A handle reaches 10 units in each direction. The point (40, 65) is exactly 10 off the corner
  // (50, 75) and gives handle 1, (110, 110) still belongs to the centre and (111, 111) no longer
  // does. The point (100, 55) is 20 away from the edge at 75 and hits nothing.
  for (const auto& h : hits) EXPECT_EQ(b.hitSide(h.x, h.y), h.handle) << h.x << "," << h.y;
  EXPECT_EQ(b.hitSide(111, 100), -1) << "11 units from the centre: the next handles";
  EXPECT_EQ(b.pick(111, 100, 0), &b) << "inside the box: the body";
  EXPECT_EQ(b.pickPart, 0);
  // A corner dragged across the opposite one stops at 5 units.
  EXPECT_EQ(b.pick(150, 125, 0), &b);
  EXPECT_EQ(b.pickPart, 5);
  b.moveTo(-500, -500);
  EXPECT_EQ(b.width, 5);
  EXPECT_EQ(b.height, 5);

  Database db;
  Networks* n = databaseNetworks(&db);
  OmtDef& d = n->hla.omt;
  auto* top = static_cast<OmtClass*>(d.newItem(OMT_Class, 100, 100, "Top"));
  auto* sub = static_cast<OmtClass*>(d.newItem(OMT_Class, 300, 300, "Sub"));
  auto* other = static_cast<OmtClass*>(d.newItem(OMT_Class, 500, 500, "Other"));
  sub->superclass = top;
  int key = 0;
  // ogl_drw.keybd points at the local variable key from here on, so it must be set back to null
  // before the test returns.
  ogl_drw.keybd = &key;
  top->pickPart = 0;
  top->moveTo(110, 120);
  EXPECT_EQ(sub->x, 300) << "without a key only the class moves";
  key = 1;
  // With a key down the subclasses follow by the same distance. Top goes from (110, 120) to (120,
  // 140), a step of (10, 20), and Sub from (300, 300) to (310, 320). Other has no link to Top and
  // stays.
  top->moveTo(120, 140);
  EXPECT_EQ(top->x, 120);
  EXPECT_EQ(sub->x, 310);
  EXPECT_EQ(sub->y, 320);
  EXPECT_EQ(other->x, 500);
  ogl_drw.keybd = nullptr;
}

TEST_F(OmtTest, ACycleOfTwoComplexTypesWritesOneWarning) {
  Database db;
  OmtDef& d = databaseNetworks(&db)->hla.omt;
  auto* a = static_cast<OmtComplex*>(d.newItem(OMT_Complex, 0, 0, "A"));
  auto* b = static_cast<OmtComplex*>(d.newItem(OMT_Complex, 0, 0, "B"));
  a->fields.push_back(OmtComplex::newField());
  a->fields[0].dataType = "B";
  b->fields.push_back(OmtComplex::newField());
  b->fields[0].dataType = "A";
  std::vector<OmtRep*> list{a};
  // The whole log is compared, so a second warning would fail. The list holds just A; the cycle is
  // found by following the field types through the document to B and back.
  EXPECT_EQ(logged([&] { d.sortItems(list); }), "Warning: cross-references of Complex(A)!\n");
}

// Types that name each other, linked as a loaded document is: marking one marks the whole
// cycle once and clearing the marks ends (each case crashed on an endless walk before).
TEST_F(OmtTest, TypesNamingEachOtherEndTheMarkPass) {
  // One item of a case: its kind, its name, and the name of the type it uses. The loop below puts
  // usesType in the member that suits the kind.
  struct Member {
    int kind;
    const char* name;
    const char* usesType;
  };
  const struct Case {
    const char* what;
    std::vector<Member> members;
  } cases[] = {
      {"two records", {{OMT_Complex, "A", "B"}, {OMT_Complex, "B", "A"}}},
      {"a record and an array of it", {{OMT_Complex, "Node", "Nodes"}, {OMT_Array, "Nodes", "Node"}}},
      {"a variant and a record", {{OMT_Variant, "V", "R"}, {OMT_Complex, "R", "V"}}},
      {"a class using a cycle of three",
       {{OMT_Class, "Car", "P"}, {OMT_Complex, "P", "Q"}, {OMT_Array, "Q", "S"}, {OMT_Complex, "S", "P"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OmtDef d;
    std::vector<OmtRep*> items;
    for (const Member& m : c.members) {
      OmtRep* it = d.newItem(m.kind, 0, 0, m.name);
      ASSERT_NE(it, nullptr);
      if (m.kind == OMT_Complex || m.kind == OMT_Variant) {
        // A variant goes through the same cast as a record, which needs OmtVariant to be derived
        // from OmtComplex.
        auto* rec = static_cast<OmtComplex*>(it);
        rec->fields.push_back(OmtComplex::newField());
        rec->fields.back().dataType = m.usesType;
      } else if (m.kind == OMT_Array) {
        static_cast<OmtArray*>(it)->dataType = m.usesType;
      } else {
        auto* cls = static_cast<OmtClass*>(it);
        cls->attributes.push_back(OmtClass::newAttribute());
        cls->attributes.back().dataType = m.usesType;
      }
      items.push_back(it);
    }
    // Setting a mark follows the links between items, and those come from the type names during
    // the relink. Marks are then cleared so the check starts from zero.
    d.relink();
    d.clearMarks();
    // Marking starts at the first item and must reach all the others: in the last case Car marks
    // P, P marks Q, Q marks S, and S names P again, where the walk has to stop.
    items.front()->setMark(1);
    for (OmtRep* it : items) EXPECT_EQ(it->mark, 1) << it->omtName;
    d.clearMarks();
    // Goes through the whole document and not just the case's items, because the relink has added
    // the standard types as well.
    for (int i = 0; i < d.count(); i++) EXPECT_EQ(d.item(i)->mark, 0) << d.item(i)->omtName;
  }
}

TEST_F(OmtTest, DocumentNamingNumberingAndChecks) {
  OmtDef& d = doc;
  OmtRep* first = d.newItem(OMT_Basic, 0, 0, "Name");
  // A name already taken gets a number, "Name2". Renaming does not do that: a taken target is
  // refused with 0 and nothing is renamed.
  OmtRep* second = d.newItem(OMT_Basic, 0, 0, "Name");
  EXPECT_EQ(first->omtName, "Name");
  EXPECT_EQ(second->omtName, "Name2");
  EXPECT_EQ(d.newItem(OMT_Note, 0, 0, "n"), nullptr);
  EXPECT_EQ(d.newItem(OMT_Infos, 0, 0, "n"), nullptr);
  EXPECT_EQ(d.renameItem("Name", "Name2"), 0);
  EXPECT_EQ(d.renameItem("Name", "Other"), 1);

  auto* c1 = static_cast<OmtClass*>(d.newItem(OMT_Class, 0, 0, "C1"));
  EXPECT_EQ(c1->ident, 1) << "the first class of a document";
  // With 3 and 9 in use the next class gets 10: the highest identifier plus one, not the number of
  // classes.
  c1->ident = 3;
  static_cast<OmtClass*>(d.newItem(OMT_Class, 0, 0, "C2"))->ident = 9;
  EXPECT_EQ(static_cast<OmtClass*>(d.newItem(OMT_Class, 0, 0, "C3"))->ident, 10);

  OmtDef ids;
  // The first holder of 4 keeps it and the later one gets the highest identifier plus one, 7 + 1 =
  // 8.
  for (int id : {4, 7, 4}) static_cast<OmtInteraction*>(ids.newItem(3, 0, 0, "I"))->ident = id;
  ids.uniqueInteractionIds();
  EXPECT_EQ(ids.item(0)->getIdent(), 4);
  EXPECT_EQ(ids.item(2)->getIdent(), 8);

  // Each step removes the problem just reported, so the next one comes to light: first the
  // identifier, then the missing superclass, then the enumerators. check returns null when nothing
  // is left to report.
  OmtDef checks;
  auto* k = static_cast<OmtClass*>(checks.newItem(OMT_Class, 0, 0, "K"));
  k->ident = -1;
  EXPECT_STREQ(checks.check(), "ID of Class: K is incorrect!");
  k->ident = 2;
  EXPECT_STREQ(checks.check(), "Class: K needs a SuperClass!");
  // A class with mom set needs no superclass, so this alone satisfies the check.
  k->mom = "true";
  EXPECT_EQ(checks.check(), nullptr);
  auto* e = static_cast<OmtEnum*>(checks.newItem(OMT_Enumeration, 0, 0, "E"));
  e->addEnumerator("X", 1);
  e->addEnumerator("X", 2);
  EXPECT_STREQ(checks.check(), "E\nDuplicate Enumerator:\nX");

  // Names without an item behind them: "NA" in either spelling is -2, a name with the prefix "HLA"
  // is -1 and an unknown one is 0.
  const struct {
    const char* name;
    int category;
  } categories[] = {{"NA", -2}, {"N/A", -2}, {"HLAthing", -1}, {"thing", 0}};
  for (const auto& c : categories) EXPECT_EQ(d.typeCategory(c.name), c.category) << c.name;
  d.newItem(OMT_Array, 0, 0, "Arr");
  d.newItem(OMT_Variant, 0, 0, "Var");
  d.newItem(OMT_Simple, 0, 0, "Sim");
  EXPECT_EQ(d.typeCategory("Arr"), 7);
  EXPECT_EQ(d.typeCategory("Var"), 6);
  EXPECT_EQ(d.typeCategory("Sim"), 9);
  // "Other" is the basic type renamed near the start of the test, so the look-up uses the new
  // name.
  EXPECT_EQ(d.typeCategory("Other"), 8);

  // The identifiers 40 and 50 are set far from 1 and 2, which makes it visible that copyTo numbers
  // afresh. E1 gets 1 although items of other kinds stand before it, so the numbers do not run
  // over the whole document.
  d.newItem(OMT_Enumeration, 0, 0, "E1")->id = 40;
  d.newItem(OMT_Enumeration, 0, 0, "E2")->id = 50;
  OmtDef copy;
  d.copyTo(&copy);
  ASSERT_EQ(copy.count(), d.count());
  EXPECT_NE(copy.item(0), d.item(0));
  EXPECT_EQ(copy.item(0)->omtName, d.item(0)->omtName);
  EXPECT_EQ(copy.find(OMT_Enumeration, "E1")->id, 1) << "copies are numbered in the other";
  EXPECT_EQ(copy.find(OMT_Enumeration, "E2")->id, 2);

  std::ostringstream described;
  copy.find(OMT_Enumeration, "E2")->describe(described);
  EXPECT_EQ(described.str(), "Omt <E2>: \n");
}

// Covers the order in which types are declared, the grid of plain items, the placing of
// subclasses, and the pick that follows a layout.
TEST_F(OmtTest, DependencyOrderAndLayout) {
  Database db;
  OmtDef& d = databaseNetworks(&db)->hla.omt;
  auto* rec = static_cast<OmtComplex*>(d.newItem(OMT_Complex, 0, 0, "Rec"));
  auto* arr = static_cast<OmtArray*>(d.newItem(OMT_Array, 0, 0, "Arr"));
  auto* basic = d.newItem(OMT_Basic, 0, 0, "Word");
  rec->fields.push_back(OmtComplex::newField());
  rec->fields[0].dataType = "Arr";
  arr->dataType = "Word";
  // The list starts with the users first: Rec uses Arr and Arr uses Word. Sorting has to turn it
  // round completely.
  std::vector<OmtRep*> list{rec, arr, basic};
  d.sortItems(list);
  EXPECT_EQ(list[0], basic) << "a type is declared before its users";
  EXPECT_EQ(list[1], arr);
  EXPECT_EQ(list[2], rec);

  OmtDef layout;
  for (int i = 0; i < 30; i++) layout.newItem(OMT_Enumeration, 0, 0, "E");
  // A column holds 24 items in steps of 80: item 23 stands at 100 + 23 * 80 = 1940. Item 24 opens
  // the next column 250 to the right, at height 80.
  layout.layout(0);
  EXPECT_EQ(layout.item(0)->x, 100);
  EXPECT_EQ(layout.item(0)->y, 100);
  EXPECT_EQ(layout.item(23)->y, 1940);
  EXPECT_EQ(layout.item(24)->x, 350);
  EXPECT_EQ(layout.item(24)->y, 80);

  OmtDef classes;
  auto* root = static_cast<OmtClass*>(classes.newItem(OMT_Class, 0, 0, "Root"));
  auto* leaf = static_cast<OmtClass*>(classes.newItem(OMT_Class, 0, 0, "Leaf"));
  leaf->superclass = root;
  // A subclass is placed 100 below its superclass, and a single one stays at the same x.
  classes.layout(0);
  EXPECT_EQ(root->y, 100);
  EXPECT_EQ(leaf->y, 200);
  EXPECT_EQ(leaf->x, 100);

  root->superclass = root;  // its own superclass: the pick ends
  root->updateBox();
  // Picking a class highlights its subclasses too, so Leaf is lit along with Root.
  EXPECT_EQ(classes.pick(root->x, root->y, 0), root);
  EXPECT_EQ(root->highlighted, 1);
  EXPECT_EQ(leaf->highlighted, 1);
}

// An empty document gets the same numbers of basic, simple and array types in both runs. What
// depends on rtiKind is the enumeration "HLAboolean": added for 0, and gone after the relink for 3
// even though it was put there beforehand.
TEST_F(OmtTest, RelinkAddsTheStandardTypes) {
  struct Case {
    int rtiKind;
    bool boolean;
  };
  for (const Case c : {Case{0, true}, Case{3, false}}) {
    Database db;
    Networks* n = databaseNetworks(&db);
    n->hla.def.rtiKind = c.rtiKind;
    OmtDef& d = n->hla.omt;
    if (!c.boolean) d.newItem(OMT_Enumeration, 0, 0, "HLAboolean");
    d.relink();
    EXPECT_EQ(d.countOf(OMT_Basic), 14);
    EXPECT_EQ(d.countOf(OMT_Simple), 4);
    EXPECT_EQ(d.countOf(OMT_Array), 3);
    EXPECT_EQ(d.hasItem(OMT_Enumeration, "HLAboolean"), c.boolean);
    EXPECT_TRUE(d.hasItem(OMT_Enumeration, "HLAserviceGroupName"));
    // The root classes come with a DIF import, which is not set here.
    EXPECT_FALSE(d.hasItem(OMT_Class, "ObjectRoot"));
    EXPECT_STREQ(d.item(0)->name, d.item(0)->omtName.c_str());
    for (int i = 0; i < d.count(); i++) EXPECT_GE(d.item(i)->id, 0);
  }
}

// A simple type names its basic type by text. The relink supplies size and byte order from that
// name: "short" gives 16 bits and "Little", "HLAinteger32BE" gives 32 bits and "Big".
TEST_F(OmtTest, SimpleTypesGetTheirBasicTypes) {
  Database db;
  OmtDef& d = databaseNetworks(&db)->hla.omt;
  d.newItem(OMT_Basic, 0, 0, "short");
  static_cast<OmtSimple*>(d.newItem(OMT_Simple, 0, 0, "Count"))->representation = "short";
  static_cast<OmtSimple*>(d.newItem(OMT_Simple, 0, 0, "Big"))->representation = "HLAinteger32BE";
  const std::string log = logged([&] { d.relink(); });
  EXPECT_NE(log.find("Cannot find Basic Type<Count> for <short>!\nFix it!\n"), std::string::npos);
  // The item is fetched by name after the relink instead of keeping the pointer from newItem, and
  // the simple type must be linked to this very item.
  auto* s = static_cast<OmtBasic*>(d.find(OMT_Basic, "short"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->size, 16);
  EXPECT_EQ(s->endian, "Little");
  EXPECT_EQ(s->encoding, "Automatically generated by Corvane");
  EXPECT_EQ(static_cast<OmtSimple*>(d.find(OMT_Simple, "Count"))->basic, s);
  auto* big = static_cast<OmtBasic*>(d.find(OMT_Basic, "HLAinteger32BE"));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->size, 32);
  EXPECT_EQ(big->endian, "Big");
}

TEST_F(OmtTest, DifImportsGetTheRootClasses) {
  Database db;
  // This flag makes the relink add the root classes, so it has to be set before relink is called.
  db.difImported = 1;
  OmtDef& d = databaseNetworks(&db)->hla.omt;
  for (int id = 1; id <= 5; id++) {
    auto* k = static_cast<OmtClass*>(d.newItem(OMT_Class, 0, 0, "K"));
    k->ident = id;
    // The first class names no superclass and the others name the class with identifier 1.
    k->superId = id == 1 ? 0 : 1;
  }
  d.newItem(OMT_Basic, 0, 0, "x");
  d.relink();
  auto* root = static_cast<OmtClass*>(d.find(OMT_Class, "ObjectRoot"));
  ASSERT_NE(root, nullptr);
  // The new root takes identifier 1 and the imported classes move up by one, so K goes from 1 to 2
  // and then hangs under the root.
  EXPECT_EQ(root->ident, 1);
  EXPECT_EQ(d.minIndex(OMT_Class), 1);
  EXPECT_EQ(static_cast<OmtClass*>(d.find(OMT_Class, "K"))->ident, 2);
  EXPECT_EQ(static_cast<OmtClass*>(d.find(OMT_Class, "K"))->superclass, root)
      << "an orphan hangs under ObjectRoot";
  auto* iroot = static_cast<OmtInteraction*>(d.find(OMT_Interaction, "InteractionRoot"));
  ASSERT_NE(iroot, nullptr);
  EXPECT_EQ(iroot->ident, 1) << "a root in a document without interactions";
  EXPECT_EQ(root->attributes.size(), 1u);
  EXPECT_EQ(root->attributes[0].name, "privilegeToDelete");
}

// The relink's look-ups follow document order where names or identifiers are shared:
// duplicate identifiers are renumbered group by group, a type name is looked up kind by kind
// (basic, simple, enumeration, complex, variant, array) and then the first of that kind, and an
// orphan of a DIF import hangs under the first "ObjectRoot" there is when it is met.
TEST_F(OmtTest, RelinkLooksUpInDocumentOrder) {
  Database db;
  db.difImported = 1;
  OmtDef& d = databaseNetworks(&db)->hla.omt;
  // Items added as an import adds them: shared names are kept.
  auto put = [&d](int kind, const char* name) {
    OmtRep* it = newOmtItem(kind, 0, 0, name);
    // The qualified call runs BaseItem's own newId even if a derived class overrides it.
    it->BaseItem::newId();
    d.items.addElem(it, UNIQ);
    return it;
  };
  // Both arrays stand before the simple type, so a look-up by document order alone would find an
  // array. The order of kinds has to win.
  auto* firstArray = static_cast<OmtArray*>(put(OMT_Array, "T"));
  auto* secondArray = static_cast<OmtArray*>(put(OMT_Array, "T"));
  auto* simple = static_cast<OmtSimple*>(put(OMT_Simple, "T"));
  simple->representation = "HLAoctet";
  firstArray->dataType = secondArray->dataType = "HLAoctet";
  auto* user = static_cast<OmtComplex*>(put(OMT_Complex, "User"));
  user->fields.push_back(OmtComplex::newField());
  user->fields[0].dataType = "T";
  auto* early = static_cast<OmtClass*>(put(OMT_Class, "Early"));
  auto* hlaRoot = static_cast<OmtClass*>(put(OMT_Class, "HLAobjectRoot"));
  auto* late = static_cast<OmtClass*>(put(OMT_Class, "Late"));
  std::vector<OmtClass*> numbered;
  // Identifier 3 occurs three times and 1 twice, mixed, so renumbering in plain document order
  // would give other numbers than renumbering group by group.
  for (int id : {3, 1, 3, 1, 3, 5}) {
    numbered.push_back(static_cast<OmtClass*>(put(OMT_Class, "K")));
    numbered.back()->ident = id;
    numbered.back()->superId = 20;  // no such class
  }
  // Refers to an identifier held by two classes, numbered[1] and numbered[3]. The link must go to
  // the first, which keeps the number.
  numbered[5]->superId = 1;
  // The values 21 to 23 leave 20 without a class, so the classes naming it stay orphans, and they
  // make 23 the highest identifier in the document.
  early->ident = 20 + 1;
  hlaRoot->ident = 20 + 2;
  late->ident = 20 + 3;
  // No class has identifier 99, so all three count as orphans when they are met.
  for (OmtClass* k : {early, hlaRoot, late}) k->superId = 99;
  numbered[1]->attributes.push_back(OmtClass::newAttribute());
  numbered[1]->attributes[0].dataType = "T";
  d.relink();

  // The root the import lacked is appended (identifier 1, the others moved up by one); the
  // class named like the HLA root becomes "ObjectRoot" where it stands, and from there on
  // orphans hang under it.
  OmtRep* appended = nullptr;
  // After the relink two classes are named "ObjectRoot"; hlaRoot is skipped to find the added one.
  for (int i = 0; i < d.count(); i++)
    if (d.item(i)->kind == OMT_Class && d.item(i)->omtName == "ObjectRoot" && d.item(i) != hlaRoot)
      appended = d.item(i);
  ASSERT_NE(appended, nullptr);
  EXPECT_EQ(appended->getIdent(), 1);
  EXPECT_EQ(hlaRoot->omtName, "ObjectRoot");
  EXPECT_EQ(early->superclass, appended);
  EXPECT_EQ(late->superclass, hlaRoot);
  EXPECT_EQ(hlaRoot->superclass, nullptr);

  // Group 3 comes first: index 0 keeps 3, and indexes 2 and 4 get 24 and 25. In group 1, index 1
  // keeps 1 and index 3 gets 26. The added root moves each up by one, which gives 4, 2, 25, 27,
  // 26, 6.
  const int idents[] = {4, 2, 25, 27, 26, 6};
  for (size_t i = 0; i < numbered.size(); i++) EXPECT_EQ(numbered[i]->ident, idents[i]) << i;
  EXPECT_EQ(numbered[5]->superclass, numbered[1]) << "the class that kept its identifier";
  ASSERT_EQ(user->referencedTypes.size(), 1u);
  EXPECT_EQ(user->referencedTypes[0], simple) << "a simple type before an array of that name";
  ASSERT_EQ(numbered[1]->referencedTypes.size(), 1u);
  EXPECT_EQ(numbered[1]->referencedTypes[0], simple);
  // With the simple type gone the name "T" is left to the two arrays, and the links must be found
  // anew.
  d.remove(simple);
  d.relink();
  // Still one entry: a relink rebuilds the list instead of adding to it.
  ASSERT_EQ(user->referencedTypes.size(), 1u);
  EXPECT_EQ(user->referencedTypes[0], firstArray) << "the first array of that name";
  EXPECT_EQ(early->superclass, appended) << "by its superclass identifier now";
  EXPECT_EQ(late->superclass, hlaRoot);
}

// Puts overlong lines into a written block. The read must still accept it and cut each text to its
// limit, here 511, 63 and 9 characters, without losing its place in the lines that follow.
TEST_F(OmtTest, LongTextsAreCutToTheirFields) {
  OmtDef d;
  auto* e = static_cast<OmtEnum*>(d.newItem(OMT_Enumeration, 0, 0, "E"));
  e->addEnumerator("N", 1);
  // The short values serve as markers that can be found in the written text and exchanged for long
  // ones.
  e->nameNotes = "notes";
  d.ident[2] = "1.0";
  std::string text = blockText(d);
  text = replaced(text, "\nnotes\n", "\n" + std::string(100, 'o') + "\n");
  // The pattern includes the value line, so it matches the name and value of the enumerator
  // together.
  text = replaced(text, "\nN\n1\n", "\n" + std::string(600, 'n') + "\n1\n");
  text = replaced(text, "\n1.0\n", "\n" + std::string(30, 'v') + "\n");
  OmtDef back;
  ASSERT_EQ(readBlock(back, text, 610), 1);
  auto* b = static_cast<OmtEnum*>(back.item(0));
  EXPECT_EQ(b->enumerators[0].name.size(), 511u);
  EXPECT_EQ(b->nameNotes, std::string(63, 'o'));
  EXPECT_EQ(back.ident[2], std::string(9, 'v'));
}

TEST_F(OmtTest, RecordsAndListsSortByName) {
  OmtComplex c(0, 0, "C");
  OmtClass k(0, 0, "K");
  OmtInteraction i(0, 0, "I");
  // The names b, a, b hold a duplicate on purpose. The first b is tagged through its dataType
  // below, which makes the order of the equal names visible.
  for (const char* n : {"b", "a", "b"}) {
    OmtField f;
    f.name = n;
    c.fields.push_back(f);
    OmtAttribute a;
    a.name = n;
    k.attributes.push_back(a);
    HlaRecordField p;
    p.name = n;
    i.parameters.push_back(p);
  }
  c.fields[0].dataType = "first b";
  c.sortFields();
  k.sortAttributes();
  i.sortParameters();
  EXPECT_EQ(c.fields[0].name + c.fields[1].name + c.fields[2].name, "abb");
  EXPECT_EQ(c.fields[1].dataType, "first b") << "equal names keep their order";
  EXPECT_EQ(k.attributes[0].name, "a");
  EXPECT_EQ(i.parameters[0].name, "a");
  // With two fields named "b" the first one is returned.
  EXPECT_EQ(c.findField("b"), &c.fields[1]);

  doc.newItem(OMT_Basic, 0, 0, "Zeta");
  doc.newItem(OMT_Basic, 0, 0, "Alpha");
  // newListOf hands over a list made with new that the caller must delete, hence the unique_ptr.
  // The items stay with the document. The second argument chooses document order (0) or order by
  // name (1).
  std::unique_ptr<std::vector<OmtRep*>> plain(doc.newListOf(OMT_Basic, 0));
  std::unique_ptr<std::vector<OmtRep*>> sorted(doc.newListOf(OMT_Basic, 1));
  EXPECT_EQ((*plain)[0]->omtName, "Zeta");
  EXPECT_EQ((*sorted)[0]->omtName, "Alpha");
}
