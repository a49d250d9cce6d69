// The frame of the federate generators: the kinds and their texts, the header beside the
// sources, the names of the generated federate and their checks, and a generation of a
// database with a live federation.
#include "codegen/families/networks/hla/hla_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/build_files/gen_build_files.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_program.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "networks/networks.h"
#include "platform/environment.h"

using hlatest::addEntry;
using hlatest::addItem;

namespace {

// A row with a null macro expects hlaKind to give null and hlaHeaderPath to give an empty string.
// The other rows pin texts that are written into generated sources, so they are compared exactly,
// down to the blank before a line end.
TEST(HlaFrame, KindsWithTheirMacrosIncludesAndHeaderFolders) {
  const struct {
    int kind;
    const char* macro;  // null: no row (no federate text, macro or include)
    const char* includes;
    // The folder does not identify a kind: 1 and 4 share hla1516, and 2, 5 and 7 share hla13.
    const char* folder;
  } cases[] = {
      {1, "#define HLA_1516\n",
       "#include \"Hla1516/PitchFederateAmbassador.h\" \n#include \"Hla1516/LogicalTimeDouble.h\"\n", "hla1516"},
      {2, "#define HLA_13\n", "#include \"Hla13/PitchFederateAmbassador.h\" \n", "hla13"},
      {3, "#define HLA_EVOLVED\n", "#include \"HlaEvolved/PitchFederateAmbassador.h\" \n", "hlaEvolved"},
      {4, "#define HLA_1516\n", "#include \"Hla1516/MakFederateAmbassador.h\" \n", "hla1516"},
      {5, "#define HLA_13\n", "#include \"Hla13/MakFederateAmbassador.h\" \n", "hla13"},
      {7, "#define HLA_13\n", "#include \"Hla13/KdFederateAmbassador.h\" \n", "hla13"},
      {0, nullptr, nullptr, nullptr},
      {6, nullptr, nullptr, nullptr},
      {99, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const HlaKind* k = hlaKind(c.kind);
    // This branch has to end in continue, because the checks below read through k, which is null
    // for such a row.
    if (!c.macro) {
      EXPECT_EQ(k, nullptr) << c.kind;
      EXPECT_EQ(hlaHeaderPath(c.kind), "") << c.kind;
      continue;
    }
    // The assertion stops the test when a row is missing, since the next lines dereference k.
    ASSERT_NE(k, nullptr) << c.kind;
    EXPECT_STREQ(k->versionMacro, c.macro) << c.kind;
    EXPECT_STREQ(k->adapterIncludes, c.includes) << c.kind;
    // For kind 5 the path is "include/hla13/crv_header.h", relative to the folder of the generated
    // sources.
    EXPECT_EQ(hlaHeaderPath(c.kind), std::string("include/") + c.folder + "/crv_header.h") << c.kind;
  }
  // The kinds are compared in the order 7, 2, 1, 3, 5, 4; 7 and 2 share their generators.
  std::vector<int> order;
  // hlaKinds() is walked as it is stored, so reordering its rows fails here even if lookups by
  // number still succeed.
  for (const HlaKind& k : hlaKinds()) order.push_back(k.rtiKind);
  EXPECT_EQ(order, std::vector<int>({7, 2, 1, 3, 5, 4}));
  EXPECT_EQ(hlaKind(7)->item, hlaKind(2)->item);
  EXPECT_EQ(hlaKind(7)->ambassador, hlaKind(2)->ambassador);
}

// The header lies two folders deep, in include/ and the folder of its kind, so its "../../" leads
// back to where radar_hdr.h is expected.
TEST(HlaFrame, HeaderBesideTheAdapterHeadersPerKind) {
  const std::string common = "extern Cv_RTC* cv_rtc; \nextern CorvaneAmbassador* cv_amb; \n\n";
  for (int kind : {1, 2, 4, 5, 7})
    EXPECT_EQ(hlaHeaderText(kind, "radar"), "\n\n#include \"../../radar_hdr.h\"\n\n" + common) << kind;
  // Kind 3 has one line end less after the include than the other kinds, which is why it is not
  // part of the loop above.
  EXPECT_EQ(hlaHeaderText(3, "radar"), "\n\n#include \"../../radar_hdr.h\"\n" + common);
  // A quote in the name is escaped, so a"b becomes a\"b inside the include text and does not end
  // it early.
  EXPECT_EQ(hlaHeaderText(3, "a\"b"), "\n\n#include \"../../a\\\"b_hdr.h\"\n" + common);
}

TEST(HlaFrame, NamesOfTheHandleHoldersAndItemClasses) {
  FedList fed;
  // The fourth argument picks the side: 0 leads to the letter p and the class prefix FedP_, 1
  // leads to s and FedS_.
  FedItem* pub = addItem(fed, "Radar", 4, 0, 0);
  SomEntry* aircraft = addEntry(pub, SOM_ObjectClass, "Aircraft", 1);
  FedItem* sub = addItem(fed, "Watch", 5, 1, 0);
  SomEntry* seen = addEntry(sub, SOM_ObjectClass, "Aircraft", 2);
  EXPECT_EQ(hlaHolderType(hlaHolderLetter(aircraft), true, aircraft->name), "pOHandleAircraft");
  EXPECT_EQ(hlaHolderMember(hlaHolderLetter(aircraft), true, aircraft->name), "_pOaircraft");
  EXPECT_EQ(hlaHolderType(hlaHolderLetter(seen), true, seen->name), "sOHandleAircraft");
  // The letter comes from the entry, but the flag and the name are free arguments, so an object
  // class entry can serve here to name an interaction member. The dot turns into an underscore.
  EXPECT_EQ(hlaHolderMember(hlaHolderLetter(seen), false, "Fire.Event"), "_sIfire_event");
  EXPECT_EQ(hlaHolderType('p', false, "fire.event"), "pIHandleFire_event");
  // Only the first letter is raised before "Id" is added, so speed and Speed both give SpeedId.
  // The collision test below relies on this.
  EXPECT_EQ(hlaMemberId("speed"), "SpeedId");
  EXPECT_EQ(hlaMemberId("ground speed"), "Ground_speedId");
  EXPECT_EQ(hlaItemClass(pub), "FedP_Radar");
  EXPECT_EQ(hlaItemClass(sub), "FedS_Watch");
}

// Gives each test its own database. The side files are collected outside it, in state that
// outlives a test, and therefore have to be emptied separately.
class FrameDbTest : public testing::Test {
 protected:
  void SetUp() override {
    gentest::setUpProcess();
    // Taking the side files also empties the collection, so what a test finds later was written by
    // that test.
    genTakeSideFiles();
    // hla points into the networks of db and is not owned here. Changes made through it are what
    // the generators see when they are given db.
    hla = &dynamic_cast<Networks*>(db.networks)->hla;
  }
  // Runs after a failed assertion too, so files left by a test that stopped early do not reach the
  // next one.
  void TearDown() override { genTakeSideFiles(); }
  Database db;
  FedList* hla = nullptr;
};

TEST_F(FrameDbTest, ItemWritesTheHeaderOfItsKindOnlyWithSectionOneAndWhenIncluded) {
  // The header is later expected for "radar", so the extension of this name must be dropped on the
  // way.
  std::snprintf(db.generatorName, sizeof db.generatorName, "%s", "radar.db");
  hla->def.rtiKind = 5;
  FedItem* item = addItem(*hla, "Radar", 4, 0, 0);
  // The three sections write into one text, so output from any of them makes the comparison with
  // the empty string fail.
  const std::string text = gentest::emit([&](FILE* f) {
    // Includes and Bodies: the item's own text.
    for (GenSection section : {GenSection::Tables, GenSection::IntfGlobals, GenSection::CodeGlobals})
      hlaItem(db, *item, f, section);
  });
  EXPECT_EQ(text, "");
  EXPECT_TRUE(genTakeSideFiles().empty());
  // The emitted text is ignored here: the header does not go to f but to the side files, which are
  // taken next.
  gentest::emit([&](FILE* f) { hlaItem(db, *item, f, GenSection::ClassDecl); });
  auto files = genTakeSideFiles();
  // Guards the access to files[0]; the count also shows that the header is written once for the
  // item.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].first, "include/hla13/crv_header.h");
  EXPECT_EQ(files[0].second, hlaHeaderText(5, "radar"));
  // An excluded item, and a kind without generators, write nothing at all.
  item->off = 1;
  gentest::emit([&](FILE* f) { hlaItem(db, *item, f, GenSection::ClassDecl); });
  EXPECT_TRUE(genTakeSideFiles().empty());
  // The item is switched on again so that the kind alone can explain the empty result of the next
  // call.
  item->off = 0;
  hla->def.rtiKind = 6;
  gentest::emit([&](FILE* f) { hlaItem(db, *item, f, GenSection::ClassDecl); });
  EXPECT_TRUE(genTakeSideFiles().empty());
}

// Distinct names may become the same identifier: "long-range" and "long_range" both end as
// long_range. The checks have to compare the generated names, not the stored ones, and report the
// later owner together with the earlier one.
TEST_F(FrameDbTest, FederateNamesAreIdentifiersAndCollisionsAreRefusedNamingBoth) {
  // Names as a database file may hold them (a rename would have made them identifiers).
  FedItem* a = addItem(*hla, "long-range", 4, 0, 0);
  a->setName("long-range", 0);
  addEntry(a, SOM_ObjectClass, "Air craft", 41);
  addEntry(a, SOM_Attribute, "speed", 42);
  // Both attributes belong to the holder pOHandleAir_craft and both become SpeedId, which would
  // declare one member twice.
  addEntry(a, SOM_Attribute, "Speed", 43);
  // This item is on the same side as the first, so both classes would be FedP_long_range. On the
  // other side the prefix would differ.
  FedItem* b = addItem(*hla, "long_range", 5, 0, 0);
  // "Air-craft" and "Air craft" are different classes with one identifier. Both the holder type
  // and the holder member clash, so this entry accounts for two problems.
  addEntry(b, SOM_ObjectClass, "Air-craft", 51);
  // The same class used by another item is no clash.
  FedItem* c = addItem(*hla, "Other", 6, 0, 0);
  // Here the class name is spelled exactly as in the first item, so the equal holder name means
  // the same class and is accepted, attribute included.
  addEntry(c, SOM_ObjectClass, "Air craft", 61);
  addEntry(c, SOM_Attribute, "speed", 62);
  FedItem* off = addItem(*hla, "long range", 7, 0, 0);
  off->setName("long range", 0);
  off->off = 1;  // excluded: not generated, no clash
  std::vector<std::string> problems;
  hlaFederateChecks(db, problems);
  // The list is compared whole and in order. Problems follow the items: the attribute clash inside
  // item 4 comes first, then the class name of item 5, then the holder type and holder member of
  // its entry 51.
  const std::vector<std::string> expected = {
      "Cannot generate: SOM entry long-range.Speed (id 43): its handle of pOHandleAir_craft name \"SpeedId\" is "
      "also that of SOM entry long-range.speed (id 42)",
      "Cannot generate: FedItem long_range (id 5): its class name \"FedP_long_range\" is also that of FedItem "
      "long-range (id 4)",
      "Cannot generate: SOM entry long_range.Air-craft (id 51): its holder name \"pOHandleAir_craft\" is also "
      "that of SOM entry long-range.Air craft (id 41)",
      "Cannot generate: SOM entry long_range.Air-craft (id 51): its holder member name \"_pOair_craft\" is also "
      "that of SOM entry long-range.Air craft (id 41)",
  };
  EXPECT_EQ(problems, expected);

  // The driver's check refuses a name that stays no identifier, naming it.
  FedItem* odd = addItem(*hla, "radar(2)", 8, 1, 0);
  // Unlike '-', a blank or '.', the parentheses are kept when the class name is formed, so the
  // result FedS_radar(2) is no identifier.
  odd->setName("radar(2)", 0);
  problems.clear();
  // A return of 0 refuses the generation. The list is then searched instead of compared, so
  // further problems in it do not matter.
  EXPECT_EQ(checkGenerationInput(db, problems), 0);
  bool named = false;
  for (const std::string& p : problems)
    named = named || p == "Cannot generate: FedItem radar(2) (id 8): \"FedS_radar(2)\" is not an identifier";
  EXPECT_TRUE(named) << testing::PrintToString(problems);

  // A disabled federation is written as stubs: its names are not checked.
  hla->hlaOff = 1;
  problems.clear();
  hlaFederateChecks(db, problems);
  std::vector<GenName> names;
  std::vector<GenCode> codes;
  hlaFederateNames(db, names, codes);
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(names.empty());
}

// A manager with items but disabled: the nine stubs in code 2, nothing in any other code, and
// no item is reached (no header beside the sources).
TEST_F(FrameDbTest, DisabledManagerWritesOnlyTheStubs) {
  // Kind 3 has generators and the item is not excluded, so only hlaOff holds the output back.
  hla->def.rtiKind = 3;
  hla->hlaOff = 1;
  addItem(*hla, "Radar", 4, 0, 0);
  for (GenSection code : {GenSection::Includes, GenSection::ClassDecl, GenSection::Bodies, GenSection::IntfGlobals,
                          GenSection::CodeGlobals, GenSection::FederateTable, GenSection::NetInit})
    EXPECT_EQ(gentest::emit([&](FILE* f) { emitFamily(GF_Hla, db, f, code); }), "") << genCode(code);
  // The stubs keep the functions defined when there is no federate: createFederate and
  // getFederateTbl return NULL and the others do nothing. The text is compared whole, so the order
  // and the blank lines count as well.
  EXPECT_EQ(gentest::emit([&](FILE* f) { emitFamily(GF_Hla, db, f, GenSection::Tables); }),
            "Cv_FedItem* createFederate(int id, Cv_Network* net) { (void) id; (void) net; return NULL; }\n"
            "const FedTbl* getFederateTbl() { return NULL; }\n\n"
            "void CorvaneAmbassadorInit() {}\nvoid CorvaneAmbassadorExit() {}\nvoid CorvaneAmbassadorStop() {}\n"
            "void CorvaneAmbassadorReset() {}\nvoid CorvaneAmbassadorState(int) {}\n"
            "void CorvaneAmbassadorReflect(int) {}\nvoid CorvaneAmbassadorExport(Cv_Entity*) {}\n\n");
  EXPECT_TRUE(genTakeSideFiles().empty());
  // Enabled, the same item is reached with section 1 and writes its header.
  hla->hlaOff = 0;
  // Nothing but hlaOff has changed since the calls above, which shows that the same database does
  // reach the item once enabled.
  gentest::emit([&](FILE* f) { emitFamily(GF_Hla, db, f, GenSection::ClassDecl); });
  const auto files = genTakeSideFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].first, "include/hlaEvolved/crv_header.h");
}

// A database with a live federation, generated with CORVANE_DIR unset: the header lies in the
// generation folder's include/, the generated build puts that folder first and stops for the
// missing RTI.
TEST(HlaFrameGeneration, LiveFederationWithoutInstallFolder) {
  gentest::setUpProcess();
  Database db;
  std::string why;
  // The fixture is looked up under CRV_SOURCE_DIR, or under the current folder when that is unset,
  // so a run by hand has to start at the root of the sources.
  ASSERT_EQ(genLoadDatabase(db, (std::string(getenv("CRV_SOURCE_DIR") ? getenv("CRV_SOURCE_DIR") : ".") + "/codegen/tests/data/gen_fixture").c_str(), &why), 1)
      << why;
  // A reference into db: later changes of the kind and the settings take effect in the next
  // generation without being stored back.
  FedList& hla = dynamic_cast<Networks*>(db.networks)->hla;
  hla.def.rtiKind = 3;
  FedItem* item = addItem(hla, "Radar-1", 4, 0, 0);
  item->setName("Radar-1", 0);
  addEntry(item, SOM_ObjectClass, "Aircraft", 41);
  const char* saved = getenv("CORVANE_DIR");
  // The value is copied before the variable is unset, because the pointer from getenv may no
  // longer be valid afterwards.
  const std::string install = saved ? saved : "";
  envUnset("CORVANE_DIR");
  const std::string out = gentest::freshScratch("hla_frame_gen");
  GenOptions options;
  options.name = "gen_fixture";
  GenReport report;
  const int ok = generateDatabase(db, out.c_str(), options, report);
  // The variable is restored before the result is asserted. A failing ASSERT returns at once and
  // would otherwise leave CORVANE_DIR unset for the tests that follow.
  if (!install.empty()) envSet("CORVANE_DIR", install.c_str());
  ASSERT_EQ(ok, 1) << testing::PrintToString(report.problems);
  EXPECT_EQ(gentest::readAll(out + "/include/hlaEvolved/crv_header.h"), hlaHeaderText(3, "gen_fixture"));
  // The report has to name the header by its path relative to the output folder, as it does not
  // lie directly beside the sources.
  bool listed = false;
  for (const GenFile& f : report.files) listed = listed || f.name == "include/hlaEvolved/crv_header.h";
  EXPECT_TRUE(listed);
  // The item's class in the factory is the identifier of its name.
  EXPECT_NE(gentest::readAll(out + "/gen_fixture_intf.cpp").find("  if (id == 4) return new FedP_Radar_1(4);\n"),
            std::string::npos);

  MakefileFolders folders;
  // Build and generated folder are the same here, so CMakeLists.txt is read back from out.
  folders.build = folders.generated = out;
  std::vector<std::string> problems;
  ASSERT_EQ(genMakefile(db, options.name, folders, problems), 1) << testing::PrintToString(problems);
  const std::string cmake = gentest::readAll(out + "/CMakeLists.txt");
  // The order of the two folders matters: the compiler searches the folder with crv_header.h
  // before the generation folder itself.
  EXPECT_NE(cmake.find("PRIVATE \"${CORVANE_GEN_DIR}/include/hlaEvolved\" \"${CORVANE_GEN_DIR}\""),
            std::string::npos)
      << cmake;
  // The RTI: our API headers and the recording double of the install by default.
  EXPECT_EQ(cmake.find("This engine needs an HLA RTI"), std::string::npos) << cmake;
  // A CACHE entry is only a default: CMake keeps a value that is already in the cache, so whoever
  // configures the build can name another RTI.
  EXPECT_NE(cmake.find("set(CORVANE_RTI_INCLUDE \"${CORVANE_DIR}/include/hla/rti1516e\" CACHE STRING"),
            std::string::npos)
      << cmake;
  EXPECT_NE(cmake.find("set(CORVANE_RTI_LIBRARIES \"${CORVANE_DIR}/lib/hla/libcrv_hla_double.so\" CACHE STRING"),
            std::string::npos)
      << cmake;
  // SYSTEM makes the compiler treat these folders as system headers, which keeps warnings in them
  // out of the engine's build.
  EXPECT_NE(cmake.find("target_include_directories(gen_fixture SYSTEM PRIVATE ${CORVANE_RTI_INCLUDE} "
                       "\"${CORVANE_DIR}/include/hla/adapters\")\n"),
            std::string::npos)
      << cmake;
  // The run path lets the engine find both library folders when started from its build folder,
  // without a change of the environment.
  EXPECT_NE(cmake.find("BUILD_RPATH \"${CORVANE_DIR}/lib;${CORVANE_DIR}/lib/hla\""), std::string::npos) << cmake;

  // The HLA settings' RTI folders and libraries replace ours; the adapters stay ours.
  struct Case {
    int kind;
    const char* includes;
    const char* libraries;
    // Null means that genMakefile has to refuse the settings and return 0.
    const char* expected;  // a line of the file, or "" for the stop
  };
  // Lists separated by commas become CMake lists: "/opt/rti/include, C:\rti\api" gives
  // "/opt/rti/include;C:/rti/api", with the blank dropped and the backslashes turned. A library
  // loses its ".lib". A quote in a folder would end the CMake string, so that row is refused.
  // Kinds 1 and 4 share a header folder but not their default RTI includes.
  const Case cases[] = {
      {1, "", "", "set(CORVANE_RTI_INCLUDE \"${CORVANE_DIR}/include/hla/pitch1516\" CACHE STRING"},
      {4, "", "", "set(CORVANE_RTI_INCLUDE \"${CORVANE_DIR}/include/hla/rti1516\" CACHE STRING"},
      {3, "/opt/rti/include, C:\\rti\\api", "", "set(CORVANE_RTI_INCLUDE \"/opt/rti/include;C:/rti/api\" CACHE STRING"},
      {3, "", "librti1516e.lib, libfedtime1516e", "set(CORVANE_RTI_LIBRARIES \"librti1516e;libfedtime1516e\" CACHE STRING"},
      {3, "/opt/rti/include\"", "", nullptr},
      {2, "", "", "set(CORVANE_RTI_INCLUDE \"${CORVANE_DIR}/include/hla/hla13\" CACHE STRING"},
      {5, "", "", "set(CORVANE_RTI_LIBRARIES \"${CORVANE_DIR}/lib/hla/libcrv_hla13_double.so;"
                  "${CORVANE_DIR}/lib/hla/libcrv_hla_double.so\" CACHE STRING"},
  };
  HlaDef& settings = hla.def;
  for (const Case& c : cases) {
    // Each row sets the kind and both lists, empty ones included, so nothing is carried over from
    // the row before.
    settings.rtiKind = c.kind;
    settings.sources[1] = c.includes;
    settings.sources[2] = c.libraries;
    problems.clear();
    const int written = genMakefile(db, options.name, folders, problems);
    if (!c.expected) {
      EXPECT_EQ(written, 0) << c.includes;
      // A refused row must not go on to read CMakeLists.txt, which may still be the one of an
      // earlier row.
      continue;
    }
    ASSERT_EQ(written, 1) << testing::PrintToString(problems);
    const std::string text = gentest::readAll(out + "/CMakeLists.txt");
    if (*c.expected) {
      EXPECT_NE(text.find(c.expected), std::string::npos) << c.kind << "\n" << text;
      // The adapters folder is expected whether or not the settings name their own RTI folders.
      EXPECT_NE(text.find("\"${CORVANE_DIR}/include/hla/adapters\""), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("message(FATAL_ERROR \"This engine needs an HLA RTI, which is not available"),
                std::string::npos)
          << text;
    }
  }
}

}  // namespace
