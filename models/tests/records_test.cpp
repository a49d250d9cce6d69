// Data-model and component records: round trips, old versions, renames, import and export.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/tests/support/model_test_env.h"

namespace {

// The bytes of a literal, NUL bytes inside it included.
template <size_t N>
std::string withNul(const char (&text)[N]) {
  // The array length N counts the closing NUL, so N - 1 drops it. The length is passed on purpose:
  // a string built from the pointer alone would stop at the first inner NUL.
  return std::string(text, N - 1);
}

// gtest builds a new fixture for each test, so no test sees the files or models another one left
// in these members.
class MemberRecords : public ::testing::Test {
 protected:
  // The current list is set outside the fixture, by address. TearDown takes it back while the list
  // still exists, so no pointer to a destroyed list stays behind.
  void SetUp() override { setCurrentModelList(&list); }
  void TearDown() override { setCurrentModelList(nullptr); }

  // Reads a record text of that version into a fresh object of the record's kind.
  DModRep* readRecord(const OldRecord& r) { return readOldRecord(install, r); }

  // Declared before the list, so it is destroyed after it: members go in reverse order of
  // declaration.
  ModelInstall install;
  ModelList list;
};

TEST_F(MemberRecords, DataModelExportImportRoundTrip) {
  ModelRep* m = list.createModel("M");
  DModRep* d = static_cast<DModRep*>(m->createMember(TT_DataModel, 40, 50, "Pos"));
  d->setInherit("Vehicle");
  d->addUses("Nav");
  d->addUses("Radio");
  d->modelOnly = 1;
  d->off = 1;
  d->reactAccept2 = 1;
  d->omtKind = 4;
  snprintf(d->omtName, sizeof d->omtName, "Aircraft");
  char vars[] = "float speed; //&& LBL[Speed] DEF[3]";
  d->setVariables(vars);
  char react[] = "rval = 2;";
  d->reactCode.setText(react, nullptr);
  ASSERT_EQ(1, d->exportFile("Pos"));
  std::string first = install.read("Data/shared/Pos.dml");
  // Comparing find with 0 pins this text to the very start of the file, not just somewhere in it.
  ASSERT_EQ(0u, first.find("40\t610\n"));

  // Built outside any model and without a name, so the values checked below come from the import
  // and not from d.
  DModRep back(0, 0, "");
  ASSERT_EQ(1, back.importFile("Pos"));
  EXPECT_STREQ("Pos", back.name);
  EXPECT_STREQ("Vehicle", back.inherit);
  // An ASSERT, since get(1) below is only meaningful with two names present.
  ASSERT_EQ(2, back.uses.count());
  EXPECT_STREQ("Radio", back.uses.get(1));
  EXPECT_EQ(40, back.x);
  EXPECT_EQ(1, back.modelOnly);
  EXPECT_EQ(1, back.off);
  EXPECT_EQ(1, back.reactAccept2);
  EXPECT_EQ(4, back.omtKind);             // the key stays while no object model answers
  EXPECT_STREQ("Aircraft", back.omtName);
  EXPECT_STREQ("rval = 2;", back.reactCode.text);
  ASSERT_NE(nullptr, back.interfaces);
  EXPECT_NE(nullptr, back.interfaces->get("Pos"));
  // Written again, the same record (the id aside, which import renews).
  back.id = d->id;
  ASSERT_EQ(1, back.exportFile(install.path("Data/shared/Again").c_str()));
  std::string second = install.read("Data/shared/Again.dml");
  // Both texts are compared from their first newline on, which leaves out the opening line already
  // checked above for the first file.
  EXPECT_EQ(first.substr(first.find('\n')), second.substr(second.find('\n')));
}

TEST_F(MemberRecords, ComponentExportImportRoundTrip) {
  ModelRep* m = list.createModel("M");
  // The empty name makes the model pick one; the import below shows it to be "Cpt".
  CompRep* c = static_cast<CompRep*>(m->createMember(TT_Component, 5, 6, ""));
  c->rate.setPeriod(6.0f);
  c->startSwitch = 0;
  c->randomStart = 0;
  char run[] = "return AGAIN;";
  c->runtimeCode.setText(run, nullptr);
  ASSERT_EQ(1, c->exportFile("Pump"));
  std::string text = install.read("Data/shared/models/Pump.cpt");
  ASSERT_EQ(0u, text.find("18\t610\n"));
  CompRep back(0, 0, "");
  ASSERT_EQ(1, back.importFile(install.path("Data/shared/models/Pump.cpt").c_str()));
  EXPECT_STREQ("Cpt", back.name);
  // Exact comparison works for this float because 6 has an exact binary form.
  EXPECT_EQ(6.0f, back.rate.period);
  EXPECT_EQ(0, back.startSwitch);
  EXPECT_EQ(0, back.randomStart);
  EXPECT_STREQ("return AGAIN;", back.runtimeCode.text);
  // A copy keeps the switches.
  CompRep copy(&back);
  // The copy takes over both switches but not the identity: its id is -1 whatever the source
  // holds.
  EXPECT_EQ(0, copy.startSwitch);
  EXPECT_EQ(0, copy.randomStart);
  EXPECT_EQ(-1, copy.id);
  // A ".cpt" is not a ".dml".
  DModRep d(0, 0, "D");
  EXPECT_EQ(0, d.importFile(install.path("Data/shared/models/Pump.cpt").c_str()));
}

// A used-class name is a word of its line; a NUL byte in it (a damaged or hand-made file)
// ends the name. Kept whole, a name of only a NUL was written as an empty line, which the next
// read skipped, taking the following lines one field early: the file no longer read.
TEST_F(MemberRecords, UsedClassNamesEndAtANulByte) {
  ModelRep* m = list.createModel("M");
  DModRep* d = static_cast<DModRep*>(m->createMember(TT_DataModel, 40, 50, "Pos"));
  d->addUses("Nav");
  d->addUses("Radio");
  ASSERT_EQ(1, d->exportFile("Pos"));
  const std::string written = install.read("Data/shared/Pos.dml");
  // The list of used classes is written as its count and then one name per line, so count and
  // names have to be swapped together for the record to stay readable.
  const std::string usesLines = "2\nNav\nRadio\n";
  ASSERT_NE(std::string::npos, written.find(usesLines));
  struct Case { std::string lines; std::vector<std::string> uses; };
  // Each case gives the raw lines and the names that should remain. In the first, the count 3
  // covers "Nav", a name that is empty once cut at its NUL, and "Radio"; the empty one is dropped
  // and two remain. In the third, "Nav\0x" is cut to "Nav", which is already there, so again two
  // remain.
  const Case cases[] = {
      {withNul("3\nNav\n\0\nRadio\n"), {"Nav", "Radio"}},   // a name of only NUL
      {withNul("2\nNav\nRa\0dio\n"), {"Nav", "Ra"}},
      {withNul("3\nNav\nNav\0x\nRadio\n"), {"Nav", "Radio"}},  // the same name twice
  };
  for (const Case& c : cases) {
    std::string text = written;
    text.replace(text.find(usesLines), usesLines.size(), c.lines);
    install.write("Data/shared/Hand.dml", text);
    DModRep back(0, 0, "");
    ASSERT_EQ(1, back.importFile("Hand")) << c.uses.size();
    ASSERT_EQ((int)c.uses.size(), back.uses.count());
    for (size_t i = 0; i < c.uses.size(); i++) EXPECT_EQ(c.uses[i], back.uses.get((int)i));
    // Saving and reading once more shows that the cleaned list is stable: what the first save
    // writes, the second read takes in whole and the second save repeats byte for byte.
    ASSERT_EQ(1, back.exportFile(install.path("Data/shared/Once").c_str()));
    DModRep again(0, 0, "");
    ASSERT_EQ(1, again.importFile(install.path("Data/shared/Once.dml").c_str()));
    ASSERT_EQ((int)c.uses.size(), again.uses.count());
    // Import gives the object a new id, so without this line the two files could differ in the id
    // alone.
    again.id = back.id;
    ASSERT_EQ(1, again.exportFile(install.path("Data/shared/Twice").c_str()));
    EXPECT_EQ(install.read("Data/shared/Once.dml"), install.read("Data/shared/Twice.dml"));
  }
}

// A hand-made file whose object name is no identifier: the import makes it one, and the
// interface set takes that name at once, so the first save is the one every later save gives.
TEST_F(MemberRecords, AnImportedNameMadeAnIdentifierNamesItsInterfaceSet) {
  ModelRep* m = list.createModel("M");
  DModRep* d = static_cast<DModRep*>(m->createMember(TT_DataModel, 40, 50, "Pos"));
  ASSERT_EQ(1, d->exportFile("Pos"));
  std::string text = install.read("Data/shared/Pos.dml");
  const size_t at = text.find("\nPos\n");   // the object's own name comes first
  ASSERT_NE(std::string::npos, at);
  for (const char* asWritten : {"Po/s", "Po-s"}) {
    std::string hand = text;
    // The 5 is the length of "\nPos\n", both newlines included. Each pass edits a fresh copy of
    // the text, so the position found before the loop stays right although the new name is one
    // character longer.
    hand.replace(at, 5, std::string("\n") + asWritten + "\n");
    install.write("Data/shared/Hand.dml", hand);
    DModRep back(0, 0, "");
    ASSERT_EQ(1, back.importFile("Hand")) << asWritten;
    // The slash and the hyphen each become one underscore, so both spellings end in the same name.
    EXPECT_STREQ("Po_s", back.name) << asWritten;
    ASSERT_NE(nullptr, back.interfaces);
    EXPECT_STREQ(back.name, back.interfaces->name) << asWritten;
    ASSERT_EQ(1, back.exportFile(install.path("Data/shared/Once").c_str()));
    DModRep again(0, 0, "");
    ASSERT_EQ(1, again.importFile(install.path("Data/shared/Once.dml").c_str()));
    again.id = back.id;
    ASSERT_EQ(1, again.exportFile(install.path("Data/shared/Twice").c_str()));
    EXPECT_EQ(install.read("Data/shared/Once.dml"), install.read("Data/shared/Twice.dml"))
        << asWritten;
  }
}

// A refused import returns 0 and must leave the object as it was. The name "Keep" and the single
// used class are there to show any partial overwrite.
TEST_F(MemberRecords, ImportRefusesOtherKindsAndCutFiles) {
  DModRep d(0, 0, "Keep");
  d.addUses("A");
  // This is the opening line of a component record under the data-model extension, so the kind has
  // to be judged by the content and not by the file name.
  install.write("Data/shared/Comp.dml", "18\t610\n");
  EXPECT_EQ(0, d.importFile("Comp"));
  CompRep c(0, 0, "x");
  ASSERT_EQ(1, c.exportFile(install.path("Data/shared/models/C.txt").c_str()));
  EXPECT_FALSE(install.read("Data/shared/models/C.cpt").empty());   // extension replaced
  DModRep full(0, 0, "Full");
  ASSERT_EQ(1, full.exportFile("Full"));
  std::string text = install.read("Data/shared/Full.dml");
  // The cuts fall early, in the middle and three characters before the end. The last is the
  // hardest: nearly all fields read well, yet none of them may reach the object.
  for (size_t cut : {text.size() / 3, text.size() / 2, text.size() - 3}) {
    install.write("Data/shared/Cut.dml", text.substr(0, cut));
    LogText log;
    EXPECT_EQ(0, d.importFile("Cut")) << cut;
    EXPECT_STREQ("Keep", d.name);
    EXPECT_EQ(1, d.uses.count());
  }
  // A bare name is enough here: the import finds the C.cpt written above in the models folder.
  EXPECT_EQ(1, c.importFile("C"));
}

TEST_F(MemberRecords, OldDataModelVersions) {
  // The header lies in the military folder, the one that the version 395 record is expected to
  // gain in its path below.
  install.write("Model/include/military/Tank.h", "// [!VL]  INHERIT Vehicle\n");
  struct Case {
    OldRecord r;
    const char* header;
    int modelOnly, instanciate, width, colour;
    const char* uses;
  };
  // The two flags are set to the opposite of what the version 60 row expects, so a flag that the
  // old format does not carry shows up as unchanged by the record.
  auto rec = [](int v) {
    OldRecord r;
    r.version = v;
    r.modelOnly = 1;
    r.instanciate = 0;
    return r;
  };
  Case cases[] = {
      {rec(60), "", 0, 1, 110, -1, ""},            // six numbers: modelOnly keeps 0
      {rec(268), "", 1, 1, 110, -1, ""},           // seven numbers: instanciate keeps 1
      {rec(610), "", 1, 0, 110, 0x123456, ""},
      {rec(409), "", 1, 0, 110, -1, ""},           // colour -1 before 410
      {rec(410), "", 1, 0, 110, 0x123456, ""},
  };
  cases[0].r.width = 120;    // version 60 < 89 with width 120: fitted to 110
  cases[0].width = 110;
  // Versions are tested in pairs on both sides of a change: 395 still gets the folder prefix, 396
  // keeps the header as written.
  for (int military : {395, 396}) {
    Case c{rec(military), military < 396 ? "military\\Tank.h" : "Tank.h", 1, 0, 110, -1, ""};
    c.r.header = "Tank.h";
    // The temporary unique_ptr owns the object and lives until the comparison is done, so the
    // header is still valid when it is read.
    EXPECT_STREQ(c.header, std::unique_ptr<DModRep>(readRecord(c.r))->header) << military;
  }
  // Up to 252 the old class name is replaced in the header and in the used classes, whatever its
  // letter case; from 253 both stay as written. The second "Nav" is a duplicate and is kept once,
  // which makes the count 2.
  for (int yaw : {252, 253}) {
    OldRecord r = rec(yaw);
    r.header = "hiyawctrl";
    r.uses = "HIYAWCTRL Nav Nav";
    std::unique_ptr<DModRep> d(readRecord(r));
    ASSERT_TRUE(d);
    EXPECT_STREQ(yaw < 253 ? "HiHdgCtrl" : "hiyawctrl", d->header);
    ASSERT_EQ(2, d->uses.count());
    EXPECT_STREQ(yaw < 253 ? "HiHdgCtrl" : "HIYAWCTRL", d->uses.get(0));
  }
  for (const Case& c : cases) {
    std::unique_ptr<DModRep> d(readRecord(c.r));
    ASSERT_TRUE(d) << c.r.version;
    EXPECT_EQ(c.modelOnly, d->modelOnly) << c.r.version;
    EXPECT_EQ(c.instanciate, d->instanciate) << c.r.version;
    EXPECT_EQ(c.width, d->width) << c.r.version;
    EXPECT_EQ(c.colour, d->colour) << c.r.version;
  }
}

TEST_F(MemberRecords, OldComponentVersions) {
  // One row per record: the version and the names it holds, then the names and switches expected
  // after loading. Neighbouring versions mark where a conversion ends, such as 421 turning "SGP4"
  // into "pSGP4" while 422 leaves it. "pJ2" is converted and "PJ2" is not, so that match depends
  // on letter case.
  struct Case {
    int version;
    const char* name;
    const char* header;
    const char* init;
    const char* expectName;
    const char* expectHeader;
    int start, random;
  } cases[] = {
      {25, "Cx", "", "", "Cx", "", 1, 1},
      {499, "Cx", "", "", "Cx", "", 1, 0},
      {500, "Cx", "", "", "Cx", "", 1, 1},
      {421, "SGP4", "satellite/orbit_sgp4.h", "", "pSGP4", "Satellite/SGP4.h", 1, 0},
      {421, "Orbit_SGP4", "", "", "pSGP4", "", 1, 0},
      {422, "SGP4", "satellite/orbit_sgp4.h", "", "SGP4", "satellite/orbit_sgp4.h", 1, 0},
      {450, "pJ2", "Satellite/J2.h", "", "pTwoBody", "Satellite/two_body.h", 1, 0},
      {450, "PJ2", "", "", "PJ2", "", 1, 0},
      {550, "FlightManage", "flight_manage.h", "", "FlightManager", "flight_manager.h", 1, 1},
      {551, "FlightManage", "flight_manage.h", "", "FlightManage", "flight_manage.h", 1, 1},
  };
  for (const Case& c : cases) {
    OldRecord r;
    r.type = TT_Component;
    r.version = c.version;
    r.name = c.name;
    r.header = c.header;
    std::unique_ptr<DModRep> d(readRecord(r));
    ASSERT_TRUE(d) << c.version << c.name;
    // The cast is valid because the record's type is TT_Component, which makes the reader build a
    // component.
    CompRep* comp = static_cast<CompRep*>(d.get());
    EXPECT_STREQ(c.expectName, comp->name) << c.version;
    EXPECT_STREQ(c.expectHeader, comp->header) << c.version;
    EXPECT_EQ(c.start, comp->startSwitch) << c.version;
    EXPECT_EQ(c.random, comp->randomStart) << c.version;
  }
  // The word occurs twice so that replacing only the first one would fail the test.
  for (int v : {344, 345}) {
    OldRecord r;
    r.type = TT_Component;
    r.version = v;
    r.initText = "case RESUME: {} case RESUME: {}";
    std::unique_ptr<DModRep> d(readRecord(r));
    ASSERT_TRUE(d);
    EXPECT_STREQ(v < 345 ? "case RELEASE: {} case RELEASE: {}" : "case RESUME: {} case RESUME: {}",
                 d->init.text) << v;
  }
}

TEST_F(MemberRecords, UsesNamesAreBoundedAndCountsChecked) {
  OldRecord r;
  r.uses = "Short " + std::string(300, 'L');
  LogText log;
  std::unique_ptr<DModRep> d(readRecord(r));
  ASSERT_TRUE(d);
  ASSERT_EQ(2, d->uses.count());
  // A name of 300 characters is cut to 79, while the short one before it still counts as its own
  // entry.
  EXPECT_EQ(79u, std::string(d->uses.get(1)).size());
  // A count above what follows: the record is refused, not read past its end.
  std::string text = oldRecordText(OldRecord());
  size_t at = text.find("\t0\t1\n0\n");   // the uses count 0 after line 5
  ASSERT_NE(std::string::npos, at);
  // The 7 is the length of the matched text, with each tab and newline counted as one character.
  // Only the count changes; no names are added after it.
  text.replace(at, 7, "\t0\t1\n999999\n");
  install.write("rec.txt", text);
  FILE* f = fopen(install.path("rec.txt").c_str(), "r");
  DModRep big(0, 0, "Big");
  EXPECT_EQ(0, big.read(f, 610));
  fclose(f);
  EXPECT_STREQ("Big", big.name);
}

TEST_F(MemberRecords, RenameRewritesCodeTokenWise) {
  ModelRep* m = list.createModel("M");
  DModRep* d = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "Pos"));
  // "Pos" stands here as a whole token and also as part of "PosX" and "MyPos"; a plain text
  // replacement would damage the last two.
  char src[] = "Pos::Pos() {}\nPosX(); MyPos(); Pos::get(); PosX::y;\n";
  d->setSource(src);
  ASSERT_EQ(1, d->rename("Position", 1));
  EXPECT_STREQ("Position", d->name);
  EXPECT_STREQ("Position::Position() {}\nPosX(); MyPos(); Position::get(); PosX::y;\n",
               d->source.text);
  d->interfaces->addFromObject(d);
  EXPECT_NE(nullptr, d->interfaces->get("Position"));
  // A name another model's member bears is refused with the check.
  ModelRep* other = list.createModel("Other");
  // With an empty name this component becomes "Cpt", the very name the rename below asks for.
  other->createMember(TT_Component, 0, 0, "");
  EXPECT_EQ(0, d->rename("Cpt", 1));
  EXPECT_STREQ("Position", d->name);
}

TEST_F(MemberRecords, RelinkUpgradesInitCode) {
  ModelRep* m = list.createModel("M");
  DModRep* d = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "D"));
  char plain[] = "count = 0;";
  d->setInit(plain);
  d->relink();
  // The text may be null, which std::string cannot be built from. Holding a copy also keeps the
  // first result for comparison after the second relink.
  std::string init = d->init.text ? d->init.text : "";
  EXPECT_NE(std::string::npos, init.find("case RESET: { \ncount = 0;\n  } break;")) << init;
  // The presence of a RESET case is what stops a second wrapping, so relinking any number of times
  // gives the same code.
  d->relink();   // now it holds RESET: unchanged
  EXPECT_EQ(init, d->init.text);
}

TEST_F(MemberRecords, BoxEditing) {
  // The position given is the centre of the box. Spot 5 is the corner half a width and half a
  // height away: 100 + 110 / 2 = 155 and 100 + 60 / 2 = 130.
  DModRep d(100, 100, "Box");
  int p[2];
  d.getPos(5, p);
  EXPECT_EQ(155, p[0]);
  EXPECT_EQ(130, p[1]);
  // Ten units off the centre on both axes still counts as no side; an eleventh on x does.
  EXPECT_EQ(0, d.hitSide(110, 110));
  EXPECT_NE(0, d.hitSide(111, 110));
  // The pick also stores the spot it hit, and moveTo then drags that corner, so it has to come
  // first.
  ASSERT_EQ(&d, d.pick(155, 130, 0));
  EXPECT_EQ(5, d.activeSpot);
  // The opposite corner stays at (45, 70). The width becomes 175 - 45 = 130 and the height 140 -
  // 70 = 70, and the centre moves to the middle, (110, 105).
  d.moveTo(175, 140);
  EXPECT_EQ(130, d.width);
  EXPECT_EQ(70, d.height);
  EXPECT_EQ(110, d.x);
  EXPECT_EQ(105, d.y);
  d.moveTo(-500, -500);   // past the opposite corner
  // Dragging past the fixed corner does not turn the box over or make its size negative; both
  // sides stop at 5.
  EXPECT_EQ(5, d.width);
  EXPECT_EQ(5, d.height);
}

// The engine's rules for members: engine/models/tests/member_rules_test.cpp.

}  // namespace
