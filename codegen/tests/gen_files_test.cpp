// The generated texts of the fixture database under changed options and names: the edge
// cases of the header, interface and code files, the driver's name and the checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "codegen/tests/support/golden.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/features.h"
#include "database/gui_state.h"
#include "database/orbit_seam.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "models/orbit_list.h"
#include "networks/cigi/cigi_packet.h"
#include "networks/networks.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

using gentest::matchesGolden;
using gentest::withToken;
using gentest::count;

std::string fixtureDir() { return gentest::dataDir() + "/gen_fixture"; }

// Loads a fresh copy of the fixture for each test. The table tests go further and renew the
// database for each case by calling TearDown and SetUp themselves, so both have to work when
// repeated within one test.
class GenFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  void SetUp() override {
    scratch = gentest::freshScratch("gen_files_test");
    const std::string to = scratch + "/gen_fixture";
    ASSERT_TRUE(gentest::copyFiles(fixtureDir(), to));
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
  }
  void TearDown() override { fsRemoveTree(scratch.c_str()); }

  // Makes the texts in memory only, with no output folder. A failure is recorded but does not stop
  // the test, so the caller gets whatever texts there are.
  GenTexts generate(const char* name = "gen_fixture") {
    GenOptions options;
    options.name = name;
    GenTexts texts;
    std::vector<std::string> problems;
    EXPECT_EQ(genSources(db, options, texts, problems), 1) << (problems.empty() ? "" : problems[0]);
    return texts;
  }

  // Held by value and renewed in place by the table tests: its destructor is called and a new
  // Database built at the same address. One must always be alive at the end of a test, since the
  // fixture destroys it once more.
  Database db;
  std::string scratch;
};

// Needs a loaded database whose networks object is a Networks.
Networks& networksOf(Database& d) { return *dynamic_cast<Networks*>(d.networks); }
SocketList& lanOf(Database& d) { return networksOf(d).lan; }
// The first scenario as the start scenario of an engine that runs it on its own.
void setStart(Database& d) {
  // The start scenario is set by name, so the database must already hold a scenario.
  d.setStartScenario(d.scenarios.get(0)->name);
  d.scenarios.get(0)->keepEngine = 1;
}

enum Which { kConfig, kHeader, kIntf, kCode };

// Returns a reference into t, so the texts have to outlive it; the caller keeps them in a named
// variable for that. kCode is served by the default branch.
const std::string& pick(const GenTexts& t, Which w) {
  switch (w) {
    case kConfig: return t.config;
    case kHeader: return t.header;
    case kIntf: return t.intf;
    default: return t.code;
  }
}

// One row of the table: a change to a freshly loaded database, the name to generate under, and
// what one of the four texts must and must not hold.
struct TextCase {
  const char* what;
  // May be null, which leaves the fixture as loaded.
  std::function<void(Database&)> change;
  const char* name;
  Which file;
  std::vector<std::string> once;     // each exactly once
  std::vector<std::string> absent;   // none of these
};

TEST_F(GenFiles, EdgeCasesOfTheThreeFiles) {
  // The expected text comes from the engine's own templates, so a changed template needs no change
  // here. They apply because the fixture's scenario has no init or cycle code of its own.
  const std::string callback = ScnRep::callbackTemplate();
  const std::string cycle = ScnRep::cycleTemplate();
  // Some values are derived. The name "my-db" gives the guard GEN_MY_DB_H: upper case, with the
  // hyphen as an underscore. An asynchronous step of 40 ms gives a clock of 1000 / 40 = 25 and an
  // integration time of 40 / 1000 = 0.040000 as a fixed number, while real time computes it from
  // the clock when the program runs.
  const std::vector<TextCase> cases = {
      {"hyphen in the name", nullptr, "my-db", kHeader,
       {"\n\n#ifndef GEN_MY_DB_H\n#define GEN_MY_DB_H\n\n\n"}, {}},
      {"compiler 5", [](Database& d) { std::snprintf(d.options.compilerFolder, sizeof d.options.compilerFolder, "C:/Microsoft Visual Studio 10.0/VC"); },
       "gen_fixture", kHeader, {"#define _VISUAL2010\n"}, {"#define _VISUAL2015\n"}},
      {"compiler 7", [](Database& d) { std::snprintf(d.options.compilerFolder, sizeof d.options.compilerFolder, "C:/Microsoft Visual Studio 14.0/VC"); },
       "gen_fixture", kHeader, {"#define _VISUAL2015\n"}, {"#define _VISUAL2010\n"}},
      {"other compiler", [](Database& d) { std::snprintf(d.options.compilerFolder, sizeof d.options.compilerFolder, "/usr/bin"); },
       "gen_fixture", kHeader, {"#include <vector>\n"}, {"#define _VISUAL2010\n", "#define _VISUAL2015\n"}},
      {"four pragmas without HLA", nullptr, "gen_fixture", kHeader,
       {"#pragma warning(disable:4251)\n#pragma warning(disable:4018)\n#pragma warning(disable:4060)\n#pragma warning(disable:4275)\n\n"},
       {"4786", "4290"}},
      {"the config header names the engine name's header", nullptr, "another", kConfig,
       {"#include \"gen_fixture_hdr.h\"\n"}, {"another"}},
      {"empty engine name", [](Database& d) { d.options.setTargetName(""); }, "gen_fixture", kIntf,
       {"const char* curr_db = \"\";\n\n#define udata()"}, {}},
      {"program build", nullptr, "gen_fixture", kIntf, {"extern Cv_RTC* cv_rtc;\n\n"},
       {"DLL_EXPORT", "\nCv_RTC* cv_rtc;"}},
      {"library build", [](Database& d) { d.options.targetKind = 1; }, "gen_fixture", kIntf,
       {"\nCv_RTC* cv_rtc;\n\n", "DLL_EXPORT initRtc(void* data)\n", "DLL_EXPORT startRtc(void* data)\n",
        "DLL_EXPORT stopRtc(void* data)\n", "DLL_EXPORT_PTR getRtc(void* data)\n{  \n  return (void*) cv_rtc; \n} \n\n",
        "DLL_EXPORT ticRtc(void* data)\n", "DLL_EXPORT cleanRtc(void* data)\n"},
       {"extern Cv_RTC* cv_rtc;", "(int) cv_rtc"}},
      {"asynchronous 40 ms", [](Database& d) { d.options.asynchronous = 1; d.options.asyncStepMs = 40; },
       "gen_fixture", kCode,
       {"   cv_rtc->setClockFreq(25);\n   cv_rtc->setIntegrationTime(0.040000);\n"}, {"1.0 /cv_rtc->getClockFreq()"}},
      {"real time", nullptr, "gen_fixture", kCode,
       {"   cv_rtc->setClockFreq(30);\n   cv_rtc->setIntegrationTime(1.0 /cv_rtc->getClockFreq());\n"}, {}},
      {"no init code: the callback template", nullptr, "gen_fixture", kCode,
       {"        // road cost function setting\n        Cv_Scenario::roads.setRoadCostFunc(Basic_RoadCostFunc);\n" + callback}, {}},
      {"no cycle code: the cycle template", nullptr, "gen_fixture", kCode, {cycle + "     } break;\n"}, {}},
      {"no draw code: no case", nullptr, "gen_fixture", kCode,
       {"  //Scenario specific 3D code\n   switch (getId()) {\n  }\n"}, {}},
      {"LAN start: a socket and the first LAN word 0", [](Database& d) { lanOf(d).create(0, 0, "Probe"); },
       "gen_fixture", kIntf,
       {"   // Create the HLA root manager and connect to the federation if specified \n"
        "   if (cv_rtc && cv_rtc->networks) cv_rtc->networks->sockets.connect(); \n\n"}, {}},
      {"a socket and the first LAN word 1: no connection at start-up",
       [](Database& d) { lanOf(d).create(0, 0, "Probe"); lanOf(d).words[0] = 1; }, "gen_fixture", kIntf,
       {}, {"sockets.connect()"}},
      {"no socket: no connection at start-up", nullptr, "gen_fixture", kIntf, {}, {"sockets.connect()"}},
      {"LAN: the code file names the sockets", [](Database& d) { lanOf(d).create(0, 0, "Probe"); lanOf(d).words[1] = 0; },
       "gen_fixture", kCode, {"extern AllLanSck lan; \n"}, {"extern AllCigiPkt"}},
      {"LAN disabled: the sockets are not named", [](Database& d) { lanOf(d).create(0, 0, "Probe"); lanOf(d).words[1] = 1; },
       "gen_fixture", kCode, {}, {"extern AllLanSck lan;"}},
      {"CIGI: the code file names the packets",
       [](Database& d) { networksOf(d).cigi.add(new Packet(0, 0, "Ctl")); }, "gen_fixture", kCode,
       {"extern AllCigiPkt cigi; \n"}, {}},
      {"stand-alone current scenario", [](Database& d) { d.scenarios.get(0)->standalone = 1; guiState.currentScenario = d.scenarios.get(0); },
       "gen_fixture", kIntf, {"int standalone(int rt)\n{\n  (void) rt; \n  return true;\n}\n\n"}, {}},
      {"current scenario not stand-alone, no start scenario", [](Database& d) { guiState.currentScenario = d.scenarios.get(0); },
       "gen_fixture", kIntf, {"int standalone(int rt)\n{\n  (void) rt; \n  return false;\n}\n\n"}, {}},
      {"start scenario", [](Database& d) { setStart(d); }, "gen_fixture", kIntf,
       {"int standalone(int rt)\n{\n  (void) rt; \n  if (rt) return !cv_rtc->rtc_shm->gui;\n  else return true;\n}\n\n"}, {}},
      {"stand-alone current scenario before the start scenario",
       [](Database& d) { setStart(d); d.scenarios.get(0)->standalone = 1; guiState.currentScenario = d.scenarios.get(0); },
       "gen_fixture", kIntf, {"int standalone(int rt)\n{\n  (void) rt; \n  return true;\n}\n\n"}, {}},
      {"no orbit: no orbit define", nullptr, "gen_fixture", kHeader, {}, {"#define _ORBITS"}},
      {"an orbit: the orbit define",
       [](Database& d) { holderOrbitList(databaseOrbits(&d))->create(0, 0, 0, "Sat"); }, "gen_fixture",
       kHeader, {"#include <vector>\n#define _ORBITS\n"}, {}},
      {"a fact as a decimal", [](Database& d) { d.scenarios.get(0)->facts.setFact("ready", 1, 42, 0); },
       "gen_fixture", kCode, {"     genAddFact(fbase, \"ready\", 42, this->db);\n"}, {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new database for each case, since a change cannot be taken back. The order matters: the
    // scratch folder goes first, then the old object is destroyed, then an empty one is built in
    // its place for SetUp to load into. The database that googletest's own SetUp loaded is dropped
    // unused in the first round.
    TearDown();
    db.~Database();
    new (&db) Database;
    SetUp();
    // A std::function made from nullptr is empty and tests false; calling it would throw.
    if (c.change) c.change(db);
    const GenTexts t = generate(c.name);
    const std::string& text = pick(t, c.file);
    // Exactly once, so a line written twice fails just as a missing one does.
    for (const std::string& s : c.once) EXPECT_EQ(count(text, s), 1u) << s << "\n----\n" << text;
    for (const std::string& s : c.absent) EXPECT_EQ(count(text, s), 0u) << s;
    // guiState is global and outlasts the database. Some cases point it at a scenario of db, which
    // is destroyed at the start of the next round, so the pointer must not stay.
    guiState.currentScenario = nullptr;
  }
}

// Follows one database through four calls: with no name and none stored, with a name, again
// without one, and with an empty one.
TEST_F(GenFiles, NameIsStoredForTheNextCall) {
  GenOptions none;
  GenTexts t;
  std::vector<std::string> problems;
  EXPECT_EQ(genSources(db, none, t, problems), 0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Cannot generate: no name given and none stored");
  // The same list is used for the calls that follow, so the expected problem is taken out first.
  problems.clear();
  GenOptions named;
  // The ending is dropped: "kept.db" gives kept_hdr.h, kept_intf.cpp and kept_code.cpp.
  named.name = "kept.db";
  ASSERT_EQ(genSources(db, named, t, problems), 1);
  EXPECT_EQ(t.headerName, "kept_hdr.h");
  // The same options that failed at first now succeed, because the call before has left its name
  // in the database.
  ASSERT_EQ(genSources(db, none, t, problems), 1);
  EXPECT_EQ(t.intfName, "kept_intf.cpp");
  EXPECT_EQ(t.codeName, "kept_code.cpp");
  // An empty name is not the same as no name: it is refused, although "kept" is stored by now and
  // would have served.
  GenOptions empty;
  empty.name = "";
  EXPECT_EQ(genSources(db, empty, t, problems), 0);
}

TEST_F(GenFiles, WithoutFeatureLibrariesTheFactoryOnlyReturnsNull) {
  // The feature libraries are set for the whole process, so the current pointer is kept to be put
  // back.
  FeatureLibs* held = featureLibs();
  FeatureLibs none;
  setFeatureLibs(&none);
  // Switches off the restriction to used features, so that the empty factory is down to the
  // missing libraries.
  db.options.usedFeaturesOnly = 0;
  const GenTexts t = generate();
  // Put back straight after the generation and before the checks: none is a local object, and the
  // global pointer must not outlive it.
  setFeatureLibs(held);
  EXPECT_EQ(count(t.intf, "\n//==================================\nMapFeatureMgr* createFeature(const char* name)\n{\n  return NULL;\n}\n\n"), 1u) << t.intf;
  // The fixture's model follows the engine includes, the user classes' empty parts and the
  // networks' line ends (no network objects): no feature include between.
  EXPECT_EQ(count(t.header, "#include <cv_generated.h>\n" + std::string(12, '\n') +
                                "// Declare here #include, #define and typedef\n\n\nclass Fx_Mdl;\n"),
            1u);
}

TEST_F(GenFiles, TextsInLiteralsAreEscaped) {
  db.scenarios.get(0)->facts.setFact("a\"b", 1, 1, 0);
  // This folder need not exist, as genSources only makes texts. The database was loaded before, so
  // nothing is read from it any more.
  std::snprintf(db.folder, sizeof db.folder, "/x/quo\"te\\dir");
  const GenTexts t = generate();
  // Read without this file's own escaping, the folder quo"te\dir must appear in the generated
  // source as quo\"te\\dir, so that a compiler turns it back into the original path.
  EXPECT_EQ(count(t.intf, "  return \"/x/quo\\\"te\\\\dir/gen_fixture\"; \n"), 1u) << t.intf;
}

TEST_F(GenFiles, LongLinesAreWrittenWhole) {
  // One comment line of 3004 characters with its line end. A writer with a fixed line buffer would
  // cut or split it, and the whole text would then not be found.
  const std::string longCode = "// " + std::string(3000, 'x') + "\n";
  // setText wants a writable buffer; it gets a copy so that the text compared below stays as it
  // was.
  std::string copy = longCode;
  db.scenarios.get(0)->initCode.setText(&copy[0], "");
  const GenTexts t = generate();
  EXPECT_EQ(count(t.code, longCode), 1u);
}

// A code text as a file gives it (setText would normalise it).
void rawText(CodeItem& item, const char* text) {
  // Clears the item through its own setter first, then sets the member directly. The new text is
  // allocated with malloc by strdup and belongs to the item from then on.
  item.setText(nullptr, nullptr);
  item.text = strdup(text);
}

// One input that has to be refused: the change that spoils a freshly loaded database, and the
// problem expected for it.
struct BadCase {
  const char* what;
  std::function<void(Database&)> change;
  std::string line;     // held by the last line
  // The exact number of problems. Only the last is compared with line, so a case with 2 leaves the
  // text of the first open.
  size_t lines = 1;
};

TEST_F(GenFiles, BadInputIsRefusedBeforeAnythingIsWritten) {
  // The text "}\n{\n" has as many opening as closing braces, so a plain count would pass it; the
  // depth must be followed from the start, where it drops below zero at once. In the unclosed
  // comment the brace is not code, so the comment is reported and not the brace.
  const std::vector<BadCase> cases = {
      {"unbalanced init code",
       [](Database& d) { char t[] = "if (x) {\n"; d.scenarios.get(0)->initCode.setText(t, ""); },
       "Cannot generate: Scenario Basic (id "},
      {"brace closed first",
       [](Database& d) { char t[] = "}\n{\n"; d.scenarios.get(0)->runtimeCode.setText(t, ""); },
       "): a closing brace without its opening brace"},
      // As a file gives it (setText would close the quote).
      {"unclosed string",
       [](Database& d) { rawText(d.scenarios.get(0)->runtimeCode, "const char* s = \"abc;\n"); },
       "): a string is not closed"},
      {"unclosed comment",
       [](Database& d) { rawText(d.scenarios.get(0)->runtimeCode, "/* open {\n"); },
       "): a comment is not closed"},
      {"engine name a keyword", [](Database& d) { d.options.setTargetName("class"); },
       "Cannot generate: Database class (id "},
      {"player class not an identifier",
       [](Database& d) {
         // As a file gives it (a rename would make it an identifier).
         EntRep& p = d.scenarios.get(0)->player;
         // The old name is freed before it is replaced; free and strdup have to go together here,
         // as the object keeps a malloc'd string.
         std::free(p.baseClass);
         p.baseClass = strdup("My Player");
         // Its class is there, so that the database's own check passes.
         auto* classes = dynamic_cast<UserClassSet*>(d.userClasses);
         // The class is added under a valid name and its name field is then overwritten directly,
         // so that it matches the player's "My Player" letter for letter, space included.
         UserClass* c = classes->addPlayerClass(new UserClass(TT_PlyCode, "MyPlayer"));
         std::free(c->name);
         c->name = strdup("My Player");
       },
       "\"My Player\" is not an identifier", 2},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The same renewal as in the table of the three files: the spoilt database is thrown away
    // whole.
    TearDown();
    db.~Database();
    new (&db) Database;
    SetUp();
    c.change(db);
    GenOptions options;
    // Read after the change, so the case with the engine name "class" also generates under that
    // name.
    options.name = db.options.targetName;
    GenReport report;
    const std::string out = scratch + "/out";
    EXPECT_EQ(generateDatabase(db, out.c_str(), options, report), 0);
    // Fatal on purpose: the next line calls back(), which needs a list that is not empty, and each
    // case expects at least one problem.
    ASSERT_EQ(report.problems.size(), c.lines);
    EXPECT_NE(report.problems.back().find(c.line), std::string::npos) << report.problems.back();
    FsInfo info;
    // The output folder must not have been made, so a refused database leaves no trace on disk.
    EXPECT_FALSE(fsStat(out.c_str(), &info));
  }
  // Braces inside strings, character literals and comments do not count.
  TearDown();
  db.~Database();
  new (&db) Database;
  SetUp();
  char ok[] = "const char* s = \"{\"; char c = '}'; // {\n/* } */\n";
  db.scenarios.get(0)->initCode.setText(ok, "");
  std::vector<std::string> problems;
  // Runs the input checks alone, without making any text or folder.
  EXPECT_EQ(checkGenerationInput(db, problems), 1) << (problems.empty() ? "" : problems[0]);
}

}  // namespace

namespace {

// The four files of the fixture equal the goldens, the folders of this machine as tokens.
TEST_F(GenFiles, FixtureFilesEqualTheGoldens) {
  const GenTexts t = generate();
  // Replaces the folder of this run, which lies in a scratch folder and differs between machines,
  // by a token, so that one set of goldens fits everywhere.
  auto tokens = [&](const std::string& text) { return gentest::withFolderTokens(text, db.folder); };
  // Compared as it is, without tokens, so the config header has to be the same on every machine.
  EXPECT_TRUE(matchesGolden("outputs/gen_fixture/db_config.h", t.config));
  EXPECT_TRUE(matchesGolden("outputs/gen_fixture/gen_fixture_hdr.h", tokens(t.header)));
  EXPECT_TRUE(matchesGolden("outputs/gen_fixture/gen_fixture_intf.cpp", tokens(t.intf)));
  EXPECT_TRUE(matchesGolden("outputs/gen_fixture/gen_fixture_code.cpp", tokens(t.code)));
}

}  // namespace
