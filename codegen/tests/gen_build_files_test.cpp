// The build files of the fixture database: the engine makefile "<N>.mak" against its golden and
// its edge cases, the CMake file's refusals, the COM server's "cvCOM.mak", and the unwritable
// build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/build_files/gen_build_files.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "codegen/tests/support/golden.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/database.h"
#include "database/preferences.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "models/glstudio.h"
#include "models/model.h"
#include "models/matlab_function.h"
#include "models/model_list.h"
#include "models/simulink.h"
#include "networks/hla/fed_list.h"
#include "networks/networks.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

using gentest::dataDir;
using gentest::readAll;
using gentest::withToken;

// Gives each test its own copy of the fixture database, an empty build folder and known
// preferences. The preferences belong to the process, so SetUp saves the fields the tests change
// and TearDown puts them back; a test that changes another preference has to save that one too.
class BuildFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  void SetUp() override {
    // The tests work on a copy below the scratch folder, so nothing they write can reach the
    // fixture's own data.
    scratch = gentest::freshScratch("gen_build_files_test");
    const std::string to = scratch + "/gen_fixture";
    ASSERT_TRUE(gentest::copyFiles(dataDir() + "/gen_fixture", to));
    build = scratch + "/build";
    fsMakeDirs(build.c_str());
    Preferences* p = preferences();
    // Saves the old values before the lines below overwrite them. The copy takes the size of the
    // saved array, so savedModel and savedRuntime must stay as long as the preference fields they
    // mirror.
    std::memcpy(savedModel, p->modelFolder, sizeof savedModel);
    std::memcpy(savedRuntime, p->runtimeFolder, sizeof savedRuntime);
    savedWin64 = p->win64;
    savedCompiler = p->defaultCompiler;
    std::snprintf(p->modelFolder, sizeof p->modelFolder, "C:\\Corvane\\Model");
    // Win32 and no default compiler; the compiler then follows from the compiler folder that
    // load() puts into the options.
    p->win64 = 0;
    p->defaultCompiler = 0;
    load(db);
  }
  // The fixture's copy loaded, with the options of the base case.
  void load(Database& d) {
    std::string why;
    ASSERT_EQ(genLoadDatabase(d, (scratch + "/gen_fixture").c_str(), &why), 1) << why;
    // The base case: Release, optimisation level 2 with the whole program, Win32, compiler 7,
    // the libraries and sources of the edge cases.
    DbOptions& o = d.options;
    // The version in this folder name selects the compiler: "14.0" leads to the vc140 folders in
    // the expected texts, and the edge case with "10.0" leads to vc100.
    std::snprintf(o.compilerFolder, sizeof o.compilerFolder, "C:\\Program Files\\Microsoft Visual Studio 14.0\\VC");
    o.debugBuild = 0;
    o.optimisation = 2;
    o.wholeProgramOpt = 1;
    o.runtimeLibrary = 0;
    o.targetKind = 0;
    // The sources hold an empty item between two commas and a file name with a second dot, so the
    // base case already covers both.
    std::snprintf(o.sources, sizeof o.sources, "extra.cpp,,D:\\src\\my.calc.cpp");
    // One library with its extension, one without, and a resource file among them.
    std::snprintf(o.libraries, sizeof o.libraries, "user32.lib,mylib,icon.res");
    // The second item is a compiler switch and not a definition; the CMake test checks that it
    // stays out there.
    std::snprintf(o.defines, sizeof o.defines, "HAND,/Zp4");
    // The blank before and the tab after the folder are meant to be there: the CMake file must
    // name it as "D:/inc" without them.
    std::snprintf(o.includeFolders, sizeof o.includeFolders, " D:\\inc\t");
    std::snprintf(o.libraryFolders, sizeof o.libraryFolders, "D:\\libs");
    std::snprintf(o.ignoredLibraries, sizeof o.ignoredLibraries, "libc.lib");
    std::snprintf(o.linkOptions, sizeof o.linkOptions, "/STACK:8000000");
  }
  // Puts the process's preferences back and removes the scratch folder with everything the test
  // wrote.
  void TearDown() override {
    Preferences* p = preferences();
    std::memcpy(p->modelFolder, savedModel, sizeof savedModel);
    std::memcpy(p->runtimeFolder, savedRuntime, sizeof savedRuntime);
    p->win64 = savedWin64;
    p->defaultCompiler = savedCompiler;
    fsRemoveTree(scratch.c_str());
  }

  // The makefile written into the build folder (an absolute one unless folder is given), with
  // the install folder and the scratch folder written as <I> and <S>.
  std::string makefile(const std::string& folder = "") { return makefileOf(db, folder); }
  // Writes the build files for a database and returns the makefile's text. The call passes
  // "gen_fixture.db" while the file read back is "gen_fixture.mak", so the ".db" ending is dropped
  // on the way. The generated sources are given a fixed Windows folder, which is the same on each
  // machine.
  std::string makefileOf(Database& d, const std::string& folder = "") {
    MakefileFolders folders;
    folders.build = folder.empty() ? build : folder;
    folders.generated = "C:\\Corvane\\Gen";
    std::vector<std::string> problems;
    EXPECT_EQ(genMakefile(d, "gen_fixture.db", folders, problems), 1)
        << (problems.empty() ? "" : problems[0]);
    std::string text = readAll(folders.build + "/gen_fixture.mak");
    // The install and scratch folders differ from machine to machine, so both become tokens before
    // the text is compared with a golden or searched.
    text = withToken(text, getCorvaneDir(), "<I>");
    return withToken(text, scratch, "<S>");
  }

  Database db;
  std::string scratch, build;
  // Sized like the preference fields they are copied from and back to.
  char savedModel[180], savedRuntime[180];
  int savedWin64 = 0, savedCompiler = 0;
};

// Compares the whole makefile of the base case; the edge cases below look at single pieces of it.
TEST_F(BuildFiles, EngineMakefileGolden) {
  EXPECT_TRUE(gentest::matchesGolden("gen_fixture.mak", makefile()));
  // The standard sources the call adds stay in the options; none is added for this database.
  EXPECT_STREQ(db.options.sources, "extra.cpp,,D:\\src\\my.calc.cpp");
}

// The standard source of the current viewer is added to the options' sources and stays there;
// a second call removes it first, with its separator, so the text is as after the first.
TEST_F(BuildFiles, StandardSourcesStayInTheOptions) {
  auto* viewers = dynamic_cast<ViewersMember*>(db.viewers);
  ASSERT_NE(viewers, nullptr);
  // Creating the viewer also makes it the current one, which is what brings its source and flags
  // into the makefile.
  ASSERT_NE(viewers->list.create(0, 0, VK_OpenGL), nullptr);
  const std::string text = makefile();
  // The path is put together from the install folder, as the options keep the full path of the
  // added source and not a token.
  const std::string ogl = std::string(getCorvaneDir()) + "\\Src\\GL\\cv_ogl.cpp";
  EXPECT_EQ(std::string(db.options.sources), "extra.cpp,,D:\\src\\my.calc.cpp," + ogl);
  // Called for its effect on the options alone. A second entry for cv_ogl.cpp would show in the
  // comparison below.
  makefile();
  EXPECT_EQ(std::string(db.options.sources), "extra.cpp,,D:\\src\\my.calc.cpp," + ogl);
  // One viewer shows up in several places of the makefile: the clean line of its object file, the
  // include folder, the definitions and the windowed subsystem.
  for (const char* piece : {"  -@erase \"$(INTDIR)\\cv_ogl.obj\"\n", "/I \"$(CORVANE_DIR)/include/OBT\" ", "/D _VOpenGL ",
                            "/D \"_WINDOWS\" ", "/subsystem:windows "})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

// The edge cases, each a change of the base case and the pieces it must and must not write.
TEST_F(BuildFiles, EngineMakefileEdgeCases) {
  // Each case changes a freshly loaded database, and some of them the preferences as well.
  struct Case {
    const char* what;
    std::function<void(Database&)> change;
    std::vector<std::string> present, absent;
  };
  // Adds a Simulink model to the fixture's model "Fx". The solver decides whether a solver source
  // is built: with 0 no ode file may appear, and with 2 it is ode4.c.
  auto addSimulink = [](Database& d, int solver) {
    auto* ml = dynamic_cast<ModelList*>(d.models);
    ModelRep* m = ml->findModel("Fx");
    auto* s = new SFilRep(0, 0, "Ctl");
    std::snprintf(s->rtwFolder, sizeof s->rtwFolder, "D:\\rtw\\ctl");
    std::snprintf(s->modelName, sizeof s->modelName, "ctl");
    s->sources.addElem(strAlloc("ctl.c"));
    s->sources.addElem(strAlloc("ctl_data.c"));
    s->solver = solver;
    m->simulinks.add(s, ml);
  };
  // Adds a GL Studio model with one live component to the model "Fx". A design "Cockpit" gives the
  // object CockpitApp.obj and the component file gauge.cpp gives gauge.obj. With off set, only
  // their clean lines remain.
  auto addGlStudio = [](Database& d, int off) {
    auto* ml = dynamic_cast<ModelList*>(d.models);
    ModelRep* m = ml->findModel("Fx");
    auto* g = new GlStRep(0, 0, "Panel");
    std::snprintf(g->designName, sizeof g->designName, "Cockpit");
    std::snprintf(g->sourceFolder, sizeof g->sourceFolder, "D:\\gls\\cockpit");
    auto* part = new GlsLiveComponent;
    std::snprintf(part->componentFile, sizeof part->componentFile, "D:\\gls\\gauge.cpp");
    g->liveComponents.addElem(part);
    g->off = off;
    m->glStudios.add(g, ml);
  };
  // The cases that add a model capture the helper lambdas by reference. The absent pieces are
  // chosen so that a leftover of the other branch shows, such as "/O2" in a Debug build or "vc140"
  // with the older compiler.
  const Case cases[] = {
      {"an enabled GL Studio model: its clean lines, flags, objects and source rules",
       [&](Database& d) { addGlStudio(d, 0); },
       {" -@erase \"$(INTDIR)\\CockpitApp.obj\"\n  -@erase \"$(INTDIR)\\gauge.obj\"\n",
        "/I \"$(GLSTUDIO)/include\" /I \"D:\\gls\\cockpit\" ", "/D \"GLSGEN_CockpitClass_STANDALONE\" ",
        "   \"$(INTDIR)\\CockpitApp.obj\" \\\n   \"$(INTDIR)\\gauge.obj\" \\\n",
        "\nSOURCE=D:\\gls\\cockpit/CockpitApp.cpp \n", "winmm.lib "},
       {}},
      {"a GL Studio model none of which is enabled: the clean lines only",
       [&](Database& d) { addGlStudio(d, 1); },
       {" -@erase \"$(INTDIR)\\CockpitApp.obj\"\n  -@erase \"$(INTDIR)\\gauge.obj\"\n"},
       {"GLSTUDIO", "GLSGEN_", "   \"$(INTDIR)\\CockpitApp.obj\"", "SOURCE=D:\\gls", "winmm.lib"}},
      {"Debug ignores the level and the whole-program switch",
       [](Database& d) { d.options.debugBuild = 1; },
       {"CPP_PROJ=/nologo /MTd /Od /Gm /Zi /W3 ", "CFG=Win32 Debug\n", "OUTDIR=<S>/build\\Debug\n",
        "obtcD.lib obttD.lib draw_fontD.lib featuresD.lib ", "corvaneD.lib corvane_milD.lib "},
       {"/GL ", "/O2"}},
      {"level 1 without the whole program",
       [](Database& d) { d.options.optimisation = 1; d.options.wholeProgramOpt = 0; },
       {"CPP_PROJ=/nologo /MT /Ob2 /Ot /W3 "}, {"/GL "}},
      {"Win64: no END block, no manifest file",
       [](Database&) { preferences()->win64 = 1; },
       {"CFG=Win64 Release\n", "OUTDIR=<S>/build\\Release_64\n", "/manifest:NO ", "/MACHINE:X64 ",
        "glut64.lib sdl64.lib sdl_image64.lib ", "/libpath:\"<I>\\lib\\vc140\\x64\" ", "/D \"WIN64\" "},
       {"END:", "mt.exe", "/manifestfile:"}},
      {"Win32 with compiler code 5: vc100, still the mt.exe line",
       [](Database& d) {
         std::snprintf(d.options.compilerFolder, sizeof d.options.compilerFolder, "C:\\Visual Studio 10.0\\VC");
       },
       {" -@erase \"$(INTDIR)\\vc100.idb\"\n", "/libpath:\"<I>\\lib\\vc100\" ", "END:\n  mt.exe -nologo "},
       {"vc140"}},
      {"a compiler code below 4: no program database line, no END block",
       [](Database& d) { d.options.compilerFolder[0] = 0; preferences()->defaultCompiler = 3; },
       {" -@erase \"<S>/build\\gen_fixture.exe\"\n"},
       {".idb", "END:", "_CRT_SECURE_NO_WARNINGS", "\\lib\\vc1"}},
      {"the loaded sprite kinds' libraries while the HMI is drawn (with or without sprites)",
       [](Database& d) { d.options.usedSpritesOnly = 0; },
       {" test_knobs.lib test_dials.lib "}, {" .lib ", "test_dials.lib.lib", "test_dials.lib test_dials"}},
      {"debug",
       [](Database& d) { d.options.usedSpritesOnly = 0; d.options.debugBuild = 1; },
       {" test_knobsD.lib test_dialsD.lib "}, {}},
      {"no sprite library while the HMI is drawn only with sprites and holds none",
       [](Database&) {}, {"draw_font.lib features.lib "}, {"test_knobs", "test_dials"}},
      {"the user lists the engine library itself",
       [](Database& d) { std::snprintf(d.options.libraries, sizeof d.options.libraries, "corvane_x.lib"); },
       {"corvane_x.lib corvane_mil.lib "}, {"corvane.lib"}},
      {"no additional sources: the object list ends in the interface object",
       [](Database& d) { d.options.sources[0] = 0; },
       {"LINK32_OBJS= \\\n   \"$(INTDIR)\\gen_fixture_code.obj\" \\\n \"$(INTDIR)\\gen_fixture_intf.obj\" \n\"<S>/build\\"},
       {"extra.obj"}},
      {"a variable-step Simulink model: no solver file",
       [&](Database& d) { addSimulink(d, 0); },
       {"/I \"D:\\rtw\\ctl\" ", "    \"$(INTDIR)\\ctl.obj\" \\\n    \"$(INTDIR)\\ctl_data.obj\" \\\n    \"$(INTDIR)\\rt_logging.obj\" \\\n",
        "\nSOURCE=D:\\rtw\\ctl\\ctl.c \n", "\nSOURCE=<I>\\runtime\\simulink\\crv_simulink.cpp \n"},
       {"\\ode", "ode1.obj", "ode4.obj"}},
      {"a fixed-step Simulink model: its solver file",
       [&](Database& d) { addSimulink(d, 2); },
       {"    \"$(INTDIR)\\ode4.obj\" \\\n", "rtw\\c\\src\\ode4.c \n\"$(INTDIR)\\ode4.obj\" : $(SOURCE) \"$(INTDIR)\" \n"}, {}},
      {"CIGI on Win64 with compiler code 7",
       [](Database& d) {
         preferences()->win64 = 1;
         // One CIGI packet in the networks is enough to bring in the CIGI folders and libraries.
         dynamic_cast<Networks*>(d.networks)->createObject(TT_CigiPkt, 0, 0, "Sof");
       },
       {"ccl.lib networking64.lib ", "/libpath:\"$(CORVANE_DIR)/lib/vc140/x64/CIGI\" ", "/I \"$(CORVANE_DIR)/include/CIGI\" "},
       {}},
  };
  // Loaded sprite kinds: one without a link library, two sharing one (named with and without
  // its extension); the list is the process's.
  Array<SpriteConfig>* sprites = spriteLibraries();
  ASSERT_NE(sprites, nullptr);
  // The list may already hold records, so the count before adding tells the cleanup below where to
  // stop.
  const int held = sprites->count();
  // Four records must give two libraries: the empty name may not turn into " .lib ", and
  // "test_dials.lib" and "test_dials" are one library, which may be neither listed twice nor given
  // a second extension.
  for (const char* lib : {"test_knobs", "", "test_dials.lib", "test_dials"}) {
    auto* r = new SpriteConfig;
    std::snprintf(r->lib, sizeof r->lib, "%s", lib);
    sprites->addElem(r);
  }
  for (const Case& c : cases) {
    Database d;
    load(d);
    // The previous case may have changed these, and they outlive its database, so both go back to
    // the base case before the change is made.
    preferences()->win64 = 0;
    preferences()->defaultCompiler = 0;
    c.change(d);
    const std::string text = makefileOf(d);
    for (const std::string& p : c.present) EXPECT_NE(text.find(p), std::string::npos) << c.what << ": " << p << "\n" << text;
    for (const std::string& a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << c.what << ": " << a << "\n" << text;
  }
  // Takes the added records off from the end, so those that were there before keep their places.
  // The record is deleted first and its slot removed after. The checks in the loop above are all
  // EXPECT, so a failing case does not skip this.
  while (sprites->count() > held) {
    delete sprites->get(sprites->count() - 1);
    sprites->delElem(sprites->count() - 1, MKEEP);
  }
}

// The viewer conditions, from the database's viewer list: each current viewer (or add-on) and
// the pieces it brings into the makefile and the CMake file.
TEST_F(BuildFiles, ViewerConditions) {
  // Names the viewers to create and the pieces expected in the makefile and the CMake file; a
  // piece in absent must be missing from both files.
  struct Case {
    std::vector<int> kinds;   // created in this order (each activated)
    std::vector<std::string> mak, cmake;
    std::vector<std::string> absent;
  };
  // Plain OSG is found with find_package and must not stop the CMake file. For osgEarth, Triton,
  // SilverLining and Nimbrel the file carries a message that says what the engine needs. The two
  // add-ons are created after OSG, which they extend.
  const Case cases[] = {
      {{VK_Osg},
       {"OpenThreads.lib osg.lib osgDB.lib osgUtil.lib osgGA.lib osgViewer.lib osgText.lib osgSim.lib osgShadow.lib "
        "osgManipulator.lib osgParticle.lib osgAudio.lib vcc_osg.lib ",
        "/D \"_CONSOLE\" /D \"_UNICODE\" /D \"UNICODE\" /Gy /TP /wd4250 ", "/I \"$(CORVANE_DIR)/include/osg/audio\" ",
        "/libpath:\"$(CORVANE_DIR)/lib/vc140/osg\" ", "/D _VOSG ", "  -@erase \"$(INTDIR)\\osg_setup.obj\"\n"},
       {"find_package(OpenSceneGraph REQUIRED"},
       {"osgEarth", "FATAL_ERROR \"This engine"}},
      {{VK_OsgEarth},
       {"/GR /GS /TP /WX- /Gd /Oy- /Gm- /analyze- ", "osgEarthUtil.lib ", "vcc_earth.lib libcurl.lib geos.lib ",
        "/libpath:\"$(CORVANE_DIR)/lib/vc140/osg/osgEarth\" ", "/D _VOsgEarth "},
       {"This engine needs osgEarth"},
       {}},
      {{VK_VegaPrime},
       {"/D \"_HAS_ITERATOR_DEBUGGING=0\" ", "/manifestuac:\"level='asInvoker' uiAccess='false'\" /dynamicbase:no ",
        "/D _VVegaPrime "},
       {},
       {"/subsystem:"}},
      {{VK_Osg, VK_Triton},
       {"vcc_triton.lib Triton-MT-DLL.lib ", "/I \"$(TRITON_PATH)/Public Headers\" ", "/D \"_VTRITON\" ",
        "/libpath:\"$(TRITON_PATH)/lib/vc14/win32\" ", "/D _VTRITON "},
       {"This engine needs Triton"},
       {}},
      {{VK_Osg, VK_SilverLining},
       {"vcc_silverlining.lib SilverLining-MT-DLL.lib ", "/D \"_VSILVERLINING\" ", "/D _VSILVERLINING "},
       {"This engine needs SilverLining"},
       {}},
      {{VK_Nimbrel},
       {"/I \"$(NIMBREL_DIR)/include\" ", "/D _VNMB ", "earthUtil.lib  "},
       {"This engine needs Nimbrel"},
       {}},
  };
  for (const Case& c : cases) {
    Database d;
    load(d);
    auto* viewers = dynamic_cast<ViewersMember*>(d.viewers);
    ASSERT_NE(viewers, nullptr);
    // Creates the viewers in the listed order, the add-on after its viewer.
    for (int kind : c.kinds) ASSERT_NE(viewers->list.create(0, 0, kind), nullptr) << kind;
    const std::string text = makefileOf(d);
    // genMakefile writes both files into the build folder in one call, so this must be read after
    // makefileOf and before the next case overwrites it.
    const std::string cmake = readAll(build + "/CMakeLists.txt");
    for (const std::string& p : c.mak) EXPECT_NE(text.find(p), std::string::npos) << c.kinds[0] << ": " << p << "\n" << text;
    for (const std::string& p : c.cmake) EXPECT_NE(cmake.find(p), std::string::npos) << c.kinds[0] << ": " << p << "\n" << cmake;
    for (const std::string& a : c.absent)
      EXPECT_TRUE(text.find(a) == std::string::npos && cmake.find(a) == std::string::npos) << c.kinds[0] << ": " << a;
  }
}

// A relative build folder: every additional source comes from it, through "..".
TEST_F(BuildFiles, RelativeBuildFolderSourceLines) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // A copy of the starting folder, needed to come back: the working folder belongs to the whole
  // process and would otherwise move for the tests that follow.
  const std::string cwd = here;
  ASSERT_EQ(chdir(scratch.c_str()), 0);
  // Must run between the two chdir calls, as the makefile is written to and read back from "build"
  // relative to the scratch folder.
  const std::string text = makefile("build");
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  // The source was given as D:\src\my.calc.cpp. With a relative build folder its own folder is
  // dropped and the file is looked for under ..\build.
  EXPECT_NE(text.find("\nSOURCE=..\\build\\my.calc.cpp \n\"$(INTDIR)\\myalc.obj\""), std::string::npos) << text;
  EXPECT_NE(text.find("\nSOURCE=..\\build\\extra.cpp \n"), std::string::npos) << text;
}

// Option texts that would change the CMake file's meaning are refused, naming the option;
// neither file is written.
TEST_F(BuildFiles, CMakeFileRefusesUnsafeOptionTexts) {
  // Points straight at the option's buffer in db, so a case can be written into it and taken out
  // again by the same loop.
  struct Case {
    char* field;
    size_t size;
    const char* text;
    const char* option;
  };
  // Each text means something to CMake beyond its characters: "${X}" and "$ENV{HOME}" are
  // expanded, a quote ends the string, and a semicolon splits a list in two. A line break and an
  // engine name of two words are refused as well.
  const Case cases[] = {
      {db.options.sources, sizeof db.options.sources, "a${X}.cpp", "additional sources"},
      {db.options.defines, sizeof db.options.defines, "Q=\"x\"", "preprocessor definitions"},
      {db.options.includeFolders, sizeof db.options.includeFolders, "inc\ndir", "include folders"},
      {db.options.libraryFolders, sizeof db.options.libraryFolders, "$ENV{HOME}", "library folders"},
      {db.options.libraries, sizeof db.options.libraries, "m;pthread", "libraries"},
      {db.options.targetName, sizeof db.options.targetName, "two words", "engine name"},
  };
  for (const Case& c : cases) {
    // The cases share one database. The old text is kept and written back at the end, because a
    // bad option left behind would add its own problem to the next case.
    char saved[1024];
    std::snprintf(saved, sizeof saved, "%s", c.field);
    std::snprintf(c.field, c.size, "%s", c.text);
    MakefileFolders folders;
    folders.build = folders.generated = build;
    std::vector<std::string> problems;
    EXPECT_EQ(genMakefile(db, "gen_fixture", folders, problems), 0) << c.text;
    // One bad option gives one problem, which the two checks below require to name both the option
    // and its text.
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(std::string("the option ") + c.option), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.text), std::string::npos) << problems[0];
    // The build folder starts empty for this test and no case may fill it, so a file found here
    // was written by a refused call.
    EXPECT_FALSE(fileExists((build + "/CMakeLists.txt").c_str())) << c.text;
    EXPECT_FALSE(fileExists((build + "/gen_fixture.mak").c_str())) << c.text;
    std::snprintf(c.field, c.size, "%s", saved);
  }
}

// The CMake file: the same decisions, each text quoted.
TEST_F(BuildFiles, CMakeFileCarriesTheOptions) {
  MakefileFolders folders;
  folders.build = folders.generated = build;
  // Four kinds of entry, of which one gets through: "m.lib" is linked as "m", while the engine's
  // own library, the resource and "libc.lib", which the base case lists as ignored, are left out.
  std::snprintf(db.options.libraries, sizeof db.options.libraries, "m.lib,corvane.lib,icon.res,libc.lib");
  std::vector<std::string> problems;
  ASSERT_EQ(genMakefile(db, "gen_fixture", folders, problems), 1);
  const std::string text = readAll(build + "/CMakeLists.txt");
  // Windows paths are expected with forward slashes, since a backslash starts an escape in a
  // quoted CMake text.
  for (const char* piece : {"set(CMAKE_BUILD_TYPE Release ", "\n  \"extra.cpp\"\n  \"D:/src/my.calc.cpp\")\n",
                            "\n  \"D:/inc\"\n", "target_compile_definitions(gen_fixture PRIVATE\n  \"HAND\")\n",
                            "target_link_directories(gen_fixture PRIVATE\n  \"D:/libs\")\n",
                            "\n  ${CORVANE_LIBRARIES}\n  \"m\")\n", "set(CORVANE_GEN_DIR \"${CMAKE_CURRENT_LIST_DIR}\")"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  // The MSVC switch, the engine's own library, resources and ignored libraries stay out.
  for (const char* piece : {"/Zp4", "\"corvane", "icon", "\"libc\""})
    EXPECT_EQ(text.find(piece), std::string::npos) << piece << "\n" << text;
}

// The build files name the generated sources as the driver wrote them: an engine name with a
// '-' (allowed in the name of the generated files) gives sources of its identifier form, and
// every generated file the CMake file or the makefile names is in the out folder.
TEST_F(BuildFiles, BuildFilesNameTheSourcesTheDriverWrote) {
  // A plain name, one with a '-' inside, one that starts with it, and one that also ends in ".db".
  for (const char* name : {"gen_fixture", "my-engine", "-lead", "a-b-c.db"}) {
    const std::string out = scratch + "/out";
    // Clears the files of the previous name; otherwise an old source could satisfy the existence
    // checks below.
    fsRemoveTree(out.c_str());
    Database d;
    load(d);
    GenOptions options;
    options.name = name;
    GenReport report;
    // The driver has to run first, as the checks compare the names in the build files with what it
    // left in the out folder.
    ASSERT_EQ(generateDatabase(d, out.c_str(), options, report), 1)
        << name << ": " << testing::PrintToString(report.problems);
    MakefileFolders folders;
    folders.build = folders.generated = out;
    std::vector<std::string> problems;
    ASSERT_EQ(genMakefile(d, name, folders, problems), 1) << name << ": " << testing::PrintToString(problems);
    // The makefile keeps the '-' in its own name and loses only a ".db" ending: "a-b-c.db" gives
    // "a-b-c.mak". The size test comes first so that the subtraction in compare cannot go below
    // zero for a short name.
    std::string stem = name;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".db") == 0) stem.resize(stem.size() - 3);
    const std::string cmake = readAll(out + "/CMakeLists.txt");
    const std::string mak = readAll(out + "/" + stem + ".mak");
    ASSERT_FALSE(cmake.empty()) << name;
    ASSERT_FALSE(mak.empty()) << name;
    int named = 0;
    const std::string genDir = "${CORVANE_GEN_DIR}/";
    // Steps through every place where the CMake file names something in the generated folder.
    for (size_t at = cmake.find(genDir); at != std::string::npos; at = cmake.find(genDir, at + 1)) {
      const size_t from = at + genDir.size();
      // The file name runs from behind the prefix to the closing quote:
      // "${CORVANE_GEN_DIR}/gen_fixture_code.cpp" gives gen_fixture_code.cpp.
      const std::string file = cmake.substr(from, cmake.find('"', from) - from);
      EXPECT_TRUE(fileExists((out + "/" + file).c_str())) << name << ": CMakeLists.txt names " << file;
      named++;
    }
    // Without this, a CMake file that names no generated source would pass, as the loop above
    // would have nothing to check. The two are the code and the interface source.
    EXPECT_GE(named, 2) << name << "\n" << cmake;
    for (const char* part : {"_code.cpp", "_intf.cpp"}) {
      // The folder and the file are joined by a backslash in the makefile even when the folder
      // itself is a Unix path.
      const std::string source = "SOURCE=" + out + "\\";
      bool found = false;
      for (size_t k = mak.find(source); k != std::string::npos; k = mak.find(source, k + 1)) {
        const size_t from = k + source.size();
        const std::string file = mak.substr(from, mak.find(' ', from) - from);
        // Skips source lines of other files. The length is tested first, because the unsigned
        // difference would wrap for a name shorter than the ending and compare would throw.
        if (file.size() < std::strlen(part) || file.compare(file.size() - std::strlen(part), std::string::npos, part) != 0)
          continue;
        found = true;
        EXPECT_TRUE(fileExists((out + "/" + file).c_str())) << name << ": the makefile names " << file;
      }
      // At least one source line must carry this ending, so a makefile without it fails here
      // instead of passing unchecked.
      EXPECT_TRUE(found) << name << ": no source line of " << part << "\n" << mak;
    }
  }
}

// The sprite plug-ins of the catalogue in the CMake file: the headers' folders and the libraries
// of the install's Sprite folder, each plug-in once (two kinds of one library), none for a
// record without header; the import libraries are not linked by name. Without sprites in use
// (the HMI drawn only with sprites, none held) the file has no Sprite line.
TEST_F(BuildFiles, CMakeFileIncludesAndLinksTheSpritePlugins) {
  Array<SpriteConfig>* sprites = spriteLibraries();
  ASSERT_NE(sprites, nullptr);
  const int held = sprites->count();
  // Each record gives the plug-in's library name, its header and its import library. "knobs"
  // stands twice and must come out once, "dials" has no header and must not come out at all, and
  // "gauges" names its header without an extension and still counts.
  const char* records[][3] = {{"knobs", "knobs.h", "knobs.lib"},
                              {"knobs", "knobs.h", "knobs.lib"},
                              {"dials", "", "dials.lib"},
                              {"gauges", "gauges", "gauges.lib"}};
  for (const auto& r : records) {
    auto* c = new SpriteConfig;
    std::snprintf(c->dll, sizeof c->dll, "%s", r[0]);
    std::snprintf(c->include, sizeof c->include, "%s", r[1]);
    std::snprintf(c->lib, sizeof c->lib, "%s", r[2]);
    sprites->addElem(c);
  }
  MakefileFolders folders;
  folders.build = folders.generated = build;
  std::vector<std::string> problems;
  // With the switch off, the plug-ins are taken although the database holds no sprite. Switched on
  // again below, the same records bring nothing in.
  db.options.usedSpritesOnly = 0;
  ASSERT_EQ(genMakefile(db, "gen_fixture", folders, problems), 1);
  const std::string text = readAll(build + "/CMakeLists.txt");
  db.options.usedSpritesOnly = 1;
  ASSERT_EQ(genMakefile(db, "gen_fixture", folders, problems), 1);
  const std::string none = readAll(build + "/CMakeLists.txt");
  // The sprite list belongs to the process, so the added records are taken off before the texts
  // are checked.
  while (sprites->count() > held) {
    delete sprites->get(sprites->count() - 1);
    sprites->delElem(sprites->count() - 1, MKEEP);
  }
  for (const char* piece :
       {"target_include_directories(gen_fixture PRIVATE \"${CORVANE_DIR}/Sprite/include\"\n",
        "\n  \"${CORVANE_DIR}/Sprite/include/plugins/knobs\"\n  \"${CORVANE_DIR}/Sprite/include/plugins/gauges\")\n",
        "\n  \"${CORVANE_DIR}/Sprite/libknobs.so\"\n  \"${CORVANE_DIR}/Sprite/libgauges.so\")\n",
        "BUILD_RPATH \"${CORVANE_DIR}/lib;${CORVANE_DIR}/Sprite\""})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  // The import libraries' names may not appear as quoted libraries, and nothing of "dials" may
  // appear.
  for (const char* piece : {"\"knobs\"", "\"dials\"", "plugins/dials", "libdials"})
    EXPECT_EQ(text.find(piece), std::string::npos) << piece << "\n" << text;
  // Equal first and last positions mean the text occurs once; that it occurs at all follows from
  // the pieces checked above.
  for (const char* once : {"plugins/knobs\"", "libknobs.so"})
    EXPECT_EQ(text.find(once), text.rfind(once)) << once << "\n" << text;
  EXPECT_EQ(none.find("Sprite"), std::string::npos) << none;
  // The closing quote directly after the lib folder shows that no Sprite folder was added to the
  // run path.
  EXPECT_NE(none.find("BUILD_RPATH \"${CORVANE_DIR}/lib\" "), std::string::npos) << none;
}

// A database with CIGI packets: the CMake file links the CIGI class library of CIGI_DIR named
// CIGI_LIBRARY (the install's subset by default) instead of stopping; without packets it has
// no CIGI line.
TEST_F(BuildFiles, CMakeFileLinksTheCigiLibraryOfCigiDir) {
  MakefileFolders folders;
  folders.build = folders.generated = build;
  std::vector<std::string> problems;
  // Generates without packets first. The text is read before the second call, which writes to the
  // same file.
  ASSERT_EQ(genMakefile(db, "gen_fixture", folders, problems), 1);
  const std::string none = readAll(build + "/CMakeLists.txt");
  EXPECT_EQ(none.find("CIGI"), std::string::npos) << none;
  dynamic_cast<Networks*>(db.networks)->createObject(TT_CigiPkt, 0, 0, "Sof");
  ASSERT_EQ(genMakefile(db, "gen_fixture", folders, problems), 1);
  const std::string text = readAll(build + "/CMakeLists.txt");
  for (const char* piece :
       {"set(CIGI_DIR \"${CORVANE_DIR}/cigi\" CACHE PATH ", "set(CIGI_LIBRARY crv_cigi CACHE STRING ",
        "find_library(CIGI_LIBRARY_FILE NAMES ${CIGI_LIBRARY} PATHS \"${CIGI_DIR}/lib\" NO_DEFAULT_PATH)\n",
        "target_include_directories(gen_fixture PRIVATE \"${CIGI_DIR}/include\")\n",
        "target_link_libraries(gen_fixture PRIVATE \"${CIGI_LIBRARY_FILE}\")\n",
        "BUILD_RPATH \"${CORVANE_DIR}/lib;${CIGI_DIR}/lib\""})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  // The message that stops the CMake file for a library it cannot provide must not appear for
  // CIGI.
  EXPECT_EQ(text.find("This engine needs"), std::string::npos) << text;
}

// A generated federate turns the makefile's HLA lines on: the HLA settings' compiler options,
// include folders, extra sources and ambassador source; with the federation off they stay out.
TEST_F(BuildFiles, FederateTurnsTheMakefilesHlaLinesOn) {
  const std::string to = scratch + "/hla_federate";
  ASSERT_TRUE(gentest::copyFiles(dataDir() + "/hla_federate", to));
  Database federate;
  std::string why;
  ASSERT_EQ(genLoadDatabase(federate, to.c_str(), &why), 1) << why;
  // A reference into the database, so the settings made here are those that makefileOf reads.
  FedList& hla = dynamic_cast<Networks*>(federate.networks)->hla;
  HlaDef& s = hla.def;
  // The places in the list have different uses, as the expected pieces show: the first becomes an
  // object file, the second an include folder, and the one at index 4 is passed on as a compiler
  // option.
  s.sources[0] = "fed_extra.cpp";
  s.sources[1] = "C:\\RTI\\include";
  s.sources[4] = "/D RTI_OPTION";
  s.ambSource = "fed_amb.cpp";
  const std::string on = makefileOf(federate);
  for (const char* piece : {"/D RTI_OPTION ", "/I \"C:\\RTI\\include\" ", "fed_extra.obj", "fed_amb.obj"})
    EXPECT_NE(on.find(piece), std::string::npos) << piece << "\n" << on;
  // The settings stay filled in, so their absence from the second makefile comes from this switch
  // alone.
  hla.hlaOff = 1;
  const std::string off = makefileOf(federate);
  for (const char* piece : {"RTI_OPTION", "RTI\\include", "fed_extra", "fed_amb"})
    EXPECT_EQ(off.find(piece), std::string::npos) << piece << "\n" << off;
}

TEST_F(BuildFiles, UnwritableBuildFolderWritesNothing) {
  const std::string plain = scratch + "/plain";
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the call below. A plain file in the place of a folder makes any path below it
  // impossible to create, even for a user with all rights.
  std::ofstream(plain) << "kept\n";
  std::vector<std::string> problems;
  MakefileFolders folders;
  folders.build = plain + "/build";
  EXPECT_EQ(genMakefile(db, "gen_fixture", folders, problems), 0);
  ASSERT_EQ(problems.size(), 1u);
  // Searching backwards from position 0 tests whether the message begins with this text. On Linux
  // 20 is ENOTDIR, the error for a path that leads through a plain file.
  EXPECT_EQ(problems[0].rfind("Cannot create <" + plain + "/build/gen_fixture.mak>! error: 20", 0), 0u) << problems[0];
  // The file in the way must be left as it was, neither replaced by a folder nor emptied.
  EXPECT_EQ(readAll(plain), "kept\n");
}

TEST_F(BuildFiles, ComMakefileGolden) {
  Preferences* p = preferences();
  // The COM makefile goes below the runtime folder instead of the build folder. TearDown restores
  // this preference.
  std::snprintf(p->runtimeFolder, sizeof p->runtimeFolder, "%s/Runtime", scratch.c_str());
  // The COM folder is made beforehand; the last check of this test uses a runtime folder that does
  // not exist and gets 0.
  fsMakeDirs((scratch + "/Runtime/COM").c_str());
  // On Win64 the configuration line still names Win32; the machine flag follows the platform.
  p->win64 = 1;
  ASSERT_EQ(genComMakefile(db, "gen_fixture"), 1);
  std::string text = readAll(scratch + "/Runtime/COM/cvCOM.mak");
  text = withToken(withToken(text, getCorvaneDir(), "<I>"), scratch, "<S>");
  EXPECT_TRUE(gentest::matchesGolden("cvCOM.mak", text));
  // Without additional sources the object list ends in the generated code's piece.
  db.options.sources[0] = 0;
  ASSERT_EQ(genComMakefile(db, "gen_fixture"), 1);
  text = readAll(scratch + "/Runtime/COM/cvCOM.mak");
  EXPECT_NE(text.find("\"$(INTDIR)\\gen_fixture_code.obj\" \n\".\\cvCOM.dll\""), std::string::npos) << text;
  // Debug with the other run-time library: the explicit rules still say "/MT" and "NDEBUG".
  db.options.debugBuild = 1;
  // Together with Debug this turns the /MTd of the Debug edge case into /MDd in the project flags.
  db.options.runtimeLibrary = 1;
  ASSERT_EQ(genComMakefile(db, "gen_fixture"), 1);
  text = readAll(scratch + "/Runtime/COM/cvCOM.mak");
  EXPECT_NE(text.find("CPP_PROJ=/nologo /MDd /Od /Gm /Zi /W3 "), std::string::npos) << text;
  EXPECT_NE(text.find("CPP_SWITCHES=/nologo /MT /W3  /Ob1  /I "), std::string::npos) << text;
  EXPECT_NE(text.find("/D \"WIN32\" /D \"NDEBUG\" /D \"_WINDOWS\" /D \"_MBCS\" /D \"_USRDLL\""), std::string::npos);
  EXPECT_NE(text.find("/debug /pdbtype:sept "), std::string::npos);
  // An unwritable runtime folder: 0.
  std::snprintf(p->runtimeFolder, sizeof p->runtimeFolder, "%s/none", scratch.c_str());
  // The folder "none" was not made, so the makefile cannot be written there.
  EXPECT_EQ(genComMakefile(db, "gen_fixture"), 0);
}

// ---- mbuild.bat ---------------------------------------------------------------------------------

class MatlabBatch : public BuildFiles {
 protected:
  // Adds to the base fixture what the MATLAB calls need: a compiler path, a library name, an
  // M-file folder and a build folder. The batch file lies in the install folder and not in
  // scratch, so it is removed both before and after a test; a leftover would make the checks for a
  // missing file fail.
  void SetUp() override {
    BuildFiles::SetUp();
    batch = std::string(getCorvaneDir()) + "/mbuild.bat";
    std::remove(batch.c_str());
    const char* m = std::getenv("MATLAB");
    // Kept beside the text so that TearDown can tell a variable that was not set from one set to
    // nothing.
    hadMatlab = m != nullptr;
    if (m) savedMatlab = m;
    ml = dynamic_cast<ModelList*>(db.models);
    ASSERT_NE(ml, nullptr);
    compiler = scratch + "/mcc.exe";   // the stand-in compiler program
    // The calls look whether the compiler file exists, and the tests do not run it, so any content
    // will do.
    std::ofstream(compiler) << "stand-in\n";
    std::snprintf(ml->compilerPath, sizeof ml->compilerPath, "%s", compiler.c_str());
    std::snprintf(ml->libName, sizeof ml->libName, "fxlib");
    ml->setMfileFolder("D:\\work\\m-files");
    std::snprintf(db.options.buildFolder, sizeof db.options.buildFolder, "D:\\build\\fx");
  }
  // Removes the batch file and puts the MATLAB variable back, or unsets it if there was none,
  // before the base fixture cleans up.
  void TearDown() override {
    std::remove(batch.c_str());
    if (hadMatlab) envSet("MATLAB", savedMatlab.c_str());
    else unsetenv("MATLAB");
    BuildFiles::TearDown();
  }
  // Adds a MATLAB function with its M-file to the model "Fx". The file and the model are set
  // before it joins the model's list.
  void addFunction(const char* name, const char* mfile) {
    auto* f = new MFilRep(0, 0, name);
    f->setMFile(mfile);
    f->setModel(ml->findModel("Fx"));
    ml->findModel("Fx")->matlabFunctions.add(f, ml);
  }
  // The batch file's text with the scratch folder as a token, since the compiler's path lies
  // there.
  std::string written() { return withToken(readAll(batch), scratch, "<S>"); }

  std::string batch, compiler, savedMatlab;
  bool hadMatlab = false;
  // Points into db, so it has to be fetched again whenever db is loaded anew; SetUp does that.
  ModelList* ml = nullptr;
};

TEST_F(MatlabBatch, SetUp) {
  unsetenv("MATLAB");
  std::vector<std::string> problems;
  // With no MATLAB folder in the settings or the environment, the call gives -2 and writes
  // nothing.
  EXPECT_EQ(setupMatlabCompiler(db, problems), -2);
  EXPECT_FALSE(fileExists(batch.c_str()));
  // The MATLAB folder from the environment on drive D:; then a folder of its own without one.
  envSet("MATLAB", "D:\\MATLAB\\R2019a");
  EXPECT_EQ(setupMatlabCompiler(db, problems), -1);
  // The drive stands on a line of its own because cd alone does not change the drive in the
  // Windows command interpreter.
  EXPECT_EQ(written(), "D:\ncd D:\\MATLAB\\R2019a\\bin\nmbuild -setup\n");
  // The variable is still set, so this also shows that the model list's own folder comes before
  // it. A path without a drive leaves the first line empty.
  ml->setMatlabFolder("/opt/matlab");
  EXPECT_EQ(setupMatlabCompiler(db, problems), -1);
  EXPECT_EQ(written(), "\ncd /opt/matlab\\bin\nmbuild -setup\n");
  EXPECT_TRUE(problems.empty());
}

TEST_F(MatlabBatch, TestCompile) {
  std::vector<std::string> problems;
  unsetenv("MATLAB");
  EXPECT_EQ(testMatlabCompiler(db, problems), -2);
  envSet("MATLAB", "D:\\MATLAB\\R2019a");
  std::snprintf(ml->compilerPath, sizeof ml->compilerPath, "%s/none.exe", scratch.c_str());
  // A missing compiler gives -1, and so does the successful call further down. The number does not
  // tell them apart; the check for the file does.
  EXPECT_EQ(testMatlabCompiler(db, problems), -1);
  EXPECT_FALSE(fileExists(batch.c_str()));
  std::snprintf(ml->compilerPath, sizeof ml->compilerPath, "%s", compiler.c_str());
  EXPECT_EQ(testMatlabCompiler(db, problems), -1);
  EXPECT_EQ(written(),
            "echo off\ncls\necho Testing MCC compiler\necho Please wait...\nD:\ncd D:\\work\\m-files\n"
            "\"<S>/mcc.exe\" -W cpplib:fxlib -T link:lib foo\npause\n");
}

TEST_F(MatlabBatch, BuildOnceForEachMark) {
  std::vector<std::string> problems;
  // A value of 2 marks the library as due for a build, and a successful build sets it to 1.
  ml->matlabBuild = 2;
  EXPECT_EQ(buildMatlabLibrary(db, problems), -2);   // no MATLAB function
  addFunction("Gain", "D:\\m\\gain.m");
  addFunction("Mix", "D:\\m\\mix.m");
  ml->matlabBuild = 1;
  EXPECT_EQ(buildMatlabLibrary(db, problems), -2);   // no new mark
  ml->matlabBuild = 2;
  std::snprintf(ml->compilerPath, sizeof ml->compilerPath, "%s/none.exe", scratch.c_str());
  EXPECT_EQ(buildMatlabLibrary(db, problems), -1);   // no compiler
  EXPECT_FALSE(fileExists(batch.c_str()));
  // A failed attempt keeps the mark, so the build can be tried again once the compiler is there.
  EXPECT_EQ(ml->matlabBuild, 2);
  std::snprintf(ml->compilerPath, sizeof ml->compilerPath, "%s", compiler.c_str());
  EXPECT_EQ(buildMatlabLibrary(db, problems), -1);
  // The M-files are listed by name without their folder, as the batch changes to the M-file folder
  // first: D:\m\gain.m becomes gain.m. The finished library is then copied to the build folder.
  EXPECT_EQ(written(),
            "echo off\ncls\necho Wait for the Matlab compiler to finish.\necho This can take some time.\n"
            "echo Do not close this window!\nD:\ncd D:\\work\\m-files\necho .\necho on\n"
            "\"<S>/mcc.exe\" -W cpplib:fxlib -T link:lib gain.m mix.m  \n"
            "copy /Y fxlib.dll D:\\build\\fx\npause\n");
  EXPECT_EQ(ml->matlabBuild, 1);
  EXPECT_EQ(ml->countUsed(TT_Matlab), 2);   // the functions stay in their model
  // A second build without a new mark writes nothing.
  std::remove(batch.c_str());
  EXPECT_EQ(buildMatlabLibrary(db, problems), -2);
  EXPECT_FALSE(fileExists(batch.c_str()));
  EXPECT_TRUE(problems.empty());
}

// Texts the command interpreter would read as more than a name: nothing written, -2, a line
// naming the text.
TEST_F(MatlabBatch, RefusesCommandCharacters) {
  envSet("MATLAB", "D:\\MATLAB");
  addFunction("Gain", "D:\\m\\gain.m");
  // The change spoils one text, the call is the one that uses it, and the last two are the
  // setting's name and the text expected in the problem.
  struct Case {
    std::function<void()> change;
    std::function<int(std::vector<std::string>&)> call;
    const char* what;
    const char* text;
  };
  // Sets the mark first. Without it the build would return -2 because nothing is due, with no
  // problem reported.
  auto build = [this](std::vector<std::string>& p) {
    ml->matlabBuild = 2;
    return buildMatlabLibrary(db, p);
  };
  auto test = [this](std::vector<std::string>& p) { return testMatlabCompiler(db, p); };
  auto setup = [this](std::vector<std::string>& p) { return setupMatlabCompiler(db, p); };
  // In the snprintf format "%%" stands for one percent sign, so the library name becomes
  // lib%PATH%. The line break in the last case would start a new command in the batch file.
  const Case cases[] = {
      {[&] { ml->setMatlabFolder("D:\\MATLAB & del x"); }, setup, "MATLAB folder", "D:\\MATLAB & del x"},
      {[&] { ml->setMfileFolder("D:\\m|x"); }, test, "M-file folder", "D:\\m|x"},
      {[&] { std::snprintf(ml->libName, sizeof ml->libName, "lib%%PATH%%"); }, test, "library name", "lib%PATH%"},
      {[&] { std::snprintf(ml->libName, sizeof ml->libName, "a\"b"); }, build, "library name", "a\"b"},
      {[&] { addFunction("Bad", "D:\\m\\x>y.m"); }, build, "M-file name", "x>y.m"},
      {[&] { std::snprintf(db.options.buildFolder, sizeof db.options.buildFolder, "D:\\b^c"); }, build, "build folder",
       "D:\\b^c"},
      {[&] { ml->setMfileFolder("D:\\m\nformat c:"); }, build, "M-file folder", "D:\\m\nformat c:"},
  };
  for (const Case& c : cases) {
    // Loads the database anew, so the bad text of the previous case is gone and the one problem
    // counted below belongs to this case. The lambdas read ml when they are called and so see the
    // pointer that SetUp has just set.
    SetUp();
    // Set again for each case, because TearDown at the end of the loop changes the variable.
    envSet("MATLAB", "D:\\MATLAB");
    addFunction("Gain", "D:\\m\\gain.m");
    c.change();
    std::vector<std::string> problems;
    EXPECT_EQ(c.call(problems), -2) << c.text;
    EXPECT_FALSE(fileExists(batch.c_str())) << c.text;
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(std::string("the ") + c.what + " holds"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.text), std::string::npos) << problems[0];
    TearDown();
  }
}

}  // namespace
