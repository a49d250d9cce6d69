// The HMI family in generated code: the runtime sprite classes with their table rows and
// factory cases, `AllSprites`, the frame, the panel and window callbacks, the window's
// callbacks and set-up, the stubs of a database without HMI, the catalogue, and the driver's
// refusal of names that cannot go into comments and strings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/gen_hmi.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "platform/fs.h"

namespace {

using gentest::dataDir;

// Smallest concrete sprite for the generator to work on. Each kind but SP_Label reports "Horizon",
// so an SP_GdiMap sprite does too; the test of the map's base class therefore cannot owe its
// result to this name.
class TestSprite : public Sprite {
 public:
  TestSprite(int kind, const char* name, SpriteMgr* mgr, HmiSprites* root) : Sprite(kind, name, mgr, root) {}
  const char* kindName() override { return kind == SP_Label ? "Label" : "Horizon"; }
};

// Stand-alone manager with no plug-in behind it. className() supplies the class that the factory
// cases are expected to construct, such as HorizonMgr, and the file operations return fixed values
// because the tests here look at generated text and not at sprite files.
class TestMgr : public SpriteMgr {
 public:
  TestMgr(int kind, const char* name, HmiSprites* root) : SpriteMgr(kind, name, root, nullptr) {}
  // Hands out a heap object that the caller has to own. The tests do not go through here for their
  // sprites; they use the fixture's sprite(), which sets the name and id as well.
  Sprite* newSprite() override { return new TestSprite(kind, "S", this, hmi); }
  const char* className() override { return kind == SP_Label ? "LabelMgr" : "HorizonMgr"; }
  const char* createSprite(const char*, int) override { return nullptr; }
  int writeSpt(const char*, const char*) override { return 1; }
  int importSpt(const char*, const char*, const char*) override { return 0; }
  int readSpt(const char*, const char*, int) override { return 0; }
};

// Goes through a writable copy because the item takes a non-const pointer. The copy dies on return
// while the tests generate code later, so this relies on the item keeping its own text.
void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

// Loads the fixture database afresh for each test, empties its HMI and lets the test build the
// exact managers, sprites, panels and windows it needs through the helpers. Code is then generated
// from db with emit(), or the whole database is checked with problems(). Nothing is cached between
// the two, so a test may change the HMI and emit again.
class GenHmi : public testing::Test {
 public:
  void SetUp() override {
    gentest::setUpProcess();
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, (dataDir() + "/gen_fixture").c_str(), &why), 1) << why;
    root = hmiOf(&db);
    ASSERT_NE(root, nullptr);
    db.options.usedSpritesOnly = 0;   // the HMI is generated with or without sprites
    root->managers.clean(MDELETE);    // the fixture's own managers and panels
    root->panels.clear();
  }
  // The root's list takes the manager over, and a later clean(MDELETE) deletes it, so the returned
  // pointer must not be used after such a clean. No look-up is made first: two calls with the same
  // kind give two managers.
  SpriteMgr* manager(int kind, const char* name) {
    auto* m = new TestMgr(kind, name, root);
    root->managers.addElem(m);
    return m;
  }
  // Takes the kind from its manager, so the two cannot disagree. The sprite is put on no panel or
  // window; a test that wants it shown must add it to their sprites list too.
  Sprite* sprite(SpriteMgr* m, const char* name, int id) {
    auto* s = new TestSprite(m->kind, name, m, root);
    // The name is replaced after construction so that the exact characters reach the generator,
    // even a quote such as in Cl"ock. The old name is released with free(), so the new one must
    // come from the malloc family as well, hence strdup.
    std::free(s->name);
    s->name = strdup(name);   // as a file may hold it
    s->id = id;
    m->sprites.addElem(s);
    return s;
  }
  // The index is the list's size before the insertion, so panels count from 0 in the order they
  // are made; it shows up as "case 0" in the callbacks and as "(id 0)" in the refusals. The vector
  // holds unique_ptrs, so the returned pointer stays valid when later panels make it grow.
  HmiPanel* panel(const char* name) {
    const int index = static_cast<int>(root->panels.size());
    root->panels.push_back(std::make_unique<HmiPanel>(root, name, index));
    return root->panels.back().get();
  }
  // Window indices start again at 0 in every panel. With Help and then Map on one panel they are 0
  // and 1, while -1 stands for the panel itself.
  HmiWindow* window(HmiPanel* p, const char* name) {
    const int index = static_cast<int>(p->windows.size());
    p->windows.push_back(std::make_unique<HmiWindow>(p, name, index));
    return p->windows.back().get();
  }
  std::string emit(GenFamily family, GenSection section) {
    return gentest::emit([&](FILE* f) { emitFamily(family, db, f, section); });
  }
  std::vector<std::string> problems() { return gentest::generationProblems(db); }

  Database db;
  // Points into db's own HMI, so it is good only as long as db is. It is null until SetUp has
  // loaded the database.
  HmiSprites* root = nullptr;
};

// The database's look-ups for the generator: a sprite by its manager's kind and its name, and
// the sprite libraries' use counts, zeroed and then counted once per manager holding sprites.
TEST_F(GenHmi, DatabaseFindsSpritesAndCountsTheirLibraries) {
  SpriteMgr* horizons = manager(SP_Horizon, "Horizon");
  SpriteMgr* labels = manager(SP_Label, "Label");
  Sprite* att = sprite(horizons, "Att", 7);
  Sprite* clock = sprite(labels, "Clock", 9);
  // Two hits, then the misses: the right name under another kind, an empty name, a null name, and
  // a kind that has no manager at all. The third case shows that the name alone is not enough.
  const struct {
    int kind;
    const char* name;
    Sprite* found;
  } cases[] = {{SP_Horizon, "Att", att}, {SP_Label, "Clock", clock}, {SP_Label, "Att", nullptr},
               {SP_Horizon, "", nullptr},  {SP_Horizon, nullptr, nullptr}, {SP_GdiOsg, "Att", nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(db.findSprite(c.kind, c.name), c.found) << c.kind << " " << (c.name ? c.name : "null");

  // Records of the three libraries, counted from stale values.
  manager(SP_Knob, "Knob");   // holds no sprite
  // The record list is shared by the whole process, so records made here are noted and taken out
  // again at the end. Records that were there already stay, and other tests go on using them.
  std::vector<SpriteConfig*> added;
  for (const char* name : {"Horizon", "Label", "Knob"}) {
    SpriteConfig* rec = SpriteConfig::find(name);
    if (!rec) {
      rec = new SpriteConfig;
      std::snprintf(rec->name, sizeof rec->name, "%s", name);
      SpriteConfig::list().addElem(rec);
      added.push_back(rec);
    }
    // A stale count tells setting from adding: had the 5 not been zeroed first, one use would give
    // 6 instead of 1, and the empty Knob manager would keep its 5 instead of 0.
    rec->uses = 5;
  }
  db.countSpriteUse();
  EXPECT_EQ(SpriteConfig::find("Horizon")->uses, 1);
  EXPECT_EQ(SpriteConfig::find("Label")->uses, 1);
  EXPECT_EQ(SpriteConfig::find("Knob")->uses, 0);
  for (SpriteConfig* rec : added) SpriteConfig::list().delItem(rec, MDELETE);
}

// The whole-database check runs before anything is generated or written: a GdiOsg sprite wants a disabled
// OSG viewer, an enabled OpenGL viewer refuses any sprite; the generation stops with the
// check's lines.
TEST_F(GenHmi, GenerationStopsOnTheHmiConsistencyChecks) {
  sprite(manager(SP_GdiOsg, "GdiOsg"), "Globe", 5);
  ViewerList* viewers = viewerListOf(&db);
  ASSERT_NE(viewers, nullptr);
  // Adds a viewer of the given kind with its file names blanked, so that the checks' lines about
  // the HMI are the only ones to expect. The header name exists only in the OSG definition, hence
  // the cast.
  auto add = [&](int kind, int enabled) {
    auto* v = new Viewer(0, 0, kind);
    viewers->add(v);
    v->enabled = enabled;
    // Their own files are not this test's: none named.
    v->definition->sourceFile[0] = '\0';
    if (auto* osg = dynamic_cast<OsgViewer*>(v->definition)) osg->headerFile[0] = '\0';
    return v;
  };
  // The output goes to a subfolder that does not exist yet, so its presence afterwards shows
  // whether the generation wrote anything.
  const std::string out = gentest::freshScratch("gen_hmi_checks") + "/out";
  auto refusal = [&] {
    GenOptions options;
    options.name = db.options.targetName;
    GenReport report;
    const int ok = generateDatabase(db, out.c_str(), options, report);
    FsInfo info;
    // Success and the folder must go together: a refused generation leaves no folder behind, a
    // successful one creates it.
    EXPECT_EQ(fsStat(out.c_str(), &info), ok == 1);
    // Without this the folder of the one successful run would still be there for the OpenGL case,
    // which expects a refusal and so no folder.
    fsRemoveTree(out.c_str());
    return report.problems;
  };
  EXPECT_EQ(refusal(), std::vector<std::string>{"Add a disabled OsgViewer when using GdiOsg in HMI"});
  Viewer* osg = add(VK_Osg, 1);
  EXPECT_EQ(refusal(), std::vector<std::string>{"Disable OsgViewer when using GdiOsg in HMI"});
  // Same viewer, now disabled: this is the one combination of the four that generates. It stays in
  // the list for the next step, so the lines expected there come from the OpenGL viewer alone.
  osg->enabled = 0;
  EXPECT_EQ(refusal(), std::vector<std::string>{});
  add(VK_OpenGL, 1);
  EXPECT_EQ(refusal(), (std::vector<std::string>{"Cannot mix Layer OpenGL and HMI", "Use Layer GLUT with OpenGL Viewer"}));
}

// The text is compared whole, so even the blank before each line end counts. The compiler run
// afterwards checks what the comparison cannot: that the text is valid C++.
TEST_F(GenHmi, StubsOfADatabaseWithoutHmi) {
  EXPECT_EQ(emit(GF_Sprites, GenSection::HmiStubs),
            "// ==================================== \n"
            "void hud_display() {} \n"
            "void hmi_display() {} \n"
            "void hmi_reshape(int width, int height) { (void) width; (void) height; } \n"
            "void hmi_mouse(int button, int state, int x, int y) { (void) button; (void) state; (void) x; (void) y; } \n"
            "void hmi_motion(int x, int y) { (void) x; (void) y; } \n"
            "void hmi_passive_motion(int x, int y) { (void) x; (void) y; } \n"
            "void hmi_wheel(int delta, int x, int y) { (void) delta; (void) x; (void) y; } \n"
            "void hmi_keyboard(unsigned char ch, int x, int y) { (void) ch; (void) x; (void) y; } \n");
  // The stubs take the callbacks' parameters and use none: they still compile without a warning.
  const std::string dir = gentest::freshScratch("gen_hmi_stubs");
  fsMakeDirs(dir.c_str());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the compiler opens it.
  std::ofstream(dir + "/stubs.cpp") << emit(GF_Sprites, GenSection::HmiStubs);
  // -Wextra reports unused parameters and -Werror turns that into a failing exit code, so a stub
  // that lost one of its (void) casts would fail here. With -fsyntax-only no object file is left.
  const std::string cmd = "g++ -std=c++17 -fsyntax-only -Wall -Wextra -Werror '" + dir + "/stubs.cpp' > '" + dir +
                          "/errors.txt' 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream errors(dir + "/errors.txt");
  const std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rc, 0) << text.substr(0, 4000);
  fsRemoveTree(dir.c_str());
}

// Follows three sprites through every section they appear in: the structure, the classes and their
// bodies, the table rows, the factory and the run-time look-ups.
TEST_F(GenHmi, SpritesGetClassesRowsCasesAndAllSprites) {
  SpriteMgr* horizons = manager(SP_Horizon, "Horizon");
  SpriteMgr* labels = manager(SP_Label, "Label");
  Sprite* h = sprite(horizons, "Att", 7);
  Sprite* l = sprite(labels, "Clock", 9);
  sprite(labels, "Spare", 11);   // on no panel
  setText(h->variable, "   float roll;\n");
  // This text has no line end while the other two have one. The bodies expected below show the
  // generator closing it, so that "return 0;" starts its own line, and not adding a blank line
  // after a text that is already closed.
  setText(h->init, "   roll = 0;");
  setText(h->runtime, "   roll += 1;\n");
  HmiPanel* main = panel("Main");
  main->sprites.addElem(h);
  HmiWindow* help = window(main, "Help");
  // The label goes into the window before it goes onto the panel, yet the expected rows give the
  // panel's place (0, -1) before the window's (0, 0). The order of the rows thus does not follow
  // the order of these calls.
  help->sprites.addElem(l);
  main->sprites.addElem(l);

  // Members come manager by manager, then sprite by sprite. Spare is listed although it is on no
  // panel, and it also gets a factory case and a look-up; only its row, with -1, -1, tells that it
  // has no place.
  EXPECT_EQ(emit(GF_Sprites, GenSection::ClassDecl),
            "//==================================\ntypedef struct {\n"
            "   Att_Spt* Att; // Horizon* inst (7)\n"
            "   Clock_Spt* Clock; // Label* inst (9)\n"
            "   Spare_Spt* Spare; // Label* inst (11)\n"
            "} AllSprites;\n\n");
  const std::string classes = emit(GF_HmiText, GenSection::ClassDecl);
  EXPECT_NE(classes.find("\n//==================================\nclass Att_Spt : public Cv_Sprite \n{ \n  public: \n"
                         "     Att_Spt(int id): Cv_Sprite(id) {} \n"
                         "     int init(int _phase, MData* _mdata) override; \n     int tic() override; \n\n"
                         "   float roll;\n}; \n"),
            std::string::npos)
      << classes;
  const std::string bodies = emit(GF_HmiText, GenSection::Bodies);
  EXPECT_NE(bodies.find("int Att_Spt::init(int _phase, MData* _mdata) \n{ \n   (void) _phase; (void) _mdata; \n"
                        "   roll = 0;\n   return 0; \n} \n"),
            std::string::npos)
      << bodies;
  EXPECT_NE(bodies.find("int Att_Spt::tic() \n{ \n   roll += 1;\n   return 0; \n} \n"), std::string::npos) << bodies;
  // One row per place: the label in the window and on the panel; the spare on none.
  EXPECT_EQ(emit(GF_HmiText, GenSection::HmiSpriteRows),
            "\t{1, 7, SP_Horizon, 0, -1, \"Att\" },\n"
            "\t{1, 9, SP_Label, 0, -1, \"Clock\" },\n"
            "\t{1, 9, SP_Label, 0, 0, \"Clock\" },\n"
            "\t{1, 11, SP_Label, -1, -1, \"Spare\" },\n");
  EXPECT_EQ(emit(GF_HmiText, GenSection::HmiSpriteFactory),
            "   if (def.kind == SP_Horizon && def.id == 7) return new Att_Spt(def.id); \n"
            "   if (def.kind == SP_Label && def.id == 9) return new Clock_Spt(def.id); \n"
            "   if (def.kind == SP_Label && def.id == 11) return new Spare_Spt(def.id); \n");
  const std::string setup = emit(GF_Sprites, GenSection::Tables);
  EXPECT_NE(setup.find("// manager: Horizon\n  hmi.Att = (Att_Spt*) cv_rtc->sprites->find(\"Att\");\n"
                       "// manager: Label\n  hmi.Clock = (Clock_Spt*) cv_rtc->sprites->find(\"Clock\");\n"
                       "  hmi.Spare = (Spare_Spt*) cv_rtc->sprites->find(\"Spare\");\n} \n\n"),
            std::string::npos)
      << setup;
}

// The base class follows the sprite's kind: a map area gets Cv_GdiMapSprite where the horizon got
// Cv_Sprite, and the constructor must pass the id to that same base.
TEST_F(GenHmi, AGdiMapAreaDerivesFromTheEnginesMapSprite) {
  sprite(manager(SP_GdiMap, "GdiMap"), "Map", 3);
  EXPECT_NE(emit(GF_HmiText, GenSection::ClassDecl).find("class Map_Spt : public Cv_GdiMapSprite \n{ \n  public: \n"
                                      "     Map_Spt(int id): Cv_GdiMapSprite(id) {} \n"),
            std::string::npos);
}

// The structure is still emitted with no members, so code that names AllSprites has a type to
// refer to, while the per-sprite sections come out empty.
TEST_F(GenHmi, WithoutSpritesTheStructureIsEmptyAndNothingIsLookedUp) {
  EXPECT_EQ(emit(GF_Sprites, GenSection::ClassDecl), "//==================================\ntypedef struct {\n} AllSprites;\n\n");
  EXPECT_EQ(emit(GF_HmiText, GenSection::ClassDecl), "");
  EXPECT_EQ(emit(GF_HmiText, GenSection::HmiSpriteRows), "");
  EXPECT_EQ(emit(GF_HmiText, GenSection::HmiSpriteFactory), "");
  const std::string setup = emit(GF_Sprites, GenSection::Tables);
  // Two blanks and "hmi." is how a look-up line starts, as in "  hmi.Att = ...", so finding none
  // means no sprite is fetched.
  EXPECT_EQ(setup.find("  hmi."), std::string::npos);
  EXPECT_NE(setup.find("  // Initiate the AllSprites structure\n} \n\n"), std::string::npos) << setup;
}

// The callbacks of two panels, one with two windows, one without.
TEST_F(GenHmi, PanelAndWindowCallbacks) {
  HmiPanel* main = panel("Main");
  setText(main->callback, "   mainCode();\n");
  setText(window(main, "Help")->callback, "   helpCode();\n");
  // No line end here, unlike the other callbacks; the expected text shows one added, so the
  // closing brace does not land on the user's last line.
  setText(window(main, "Map")->callback, "   mapCode();");
  HmiPanel* bare = panel("Bare");
  setText(bare->callback, "   bareCode();\n");
  const std::string code = emit(GF_Sprites, GenSection::Bodies);
  // The panel's own code sits in the default branch, so it runs for window -1 and also for an
  // index without a case. The user's text is copied in unindented, as it was given.
  const std::string expected =
      "// ==================================== \n"
      "void hmi_on_event(int panel, int window, int phase) \n{\n   (void) phase; \n   switch (panel) {\n"
      "    case 0: { // Main\n       switch (window) {\n"
      "         case 0: { // Help\n   helpCode();\n         } break; // Help\n"
      "         case 1: { // Map\n   mapCode();\n         } break; // Map\n"
      "         default: { // -1 or no window\n   mainCode();\n         } break; // default\n"
      "       } // switch window\n    } break; // Main\n"
      "    case 1: { // Bare\n       switch (window) {\n"
      "         default: { // -1 or no window\n   bareCode();\n         } break; // default\n"
      "       } // switch window\n    } break; // Bare\n"
      "   } // switch panel\n}\n\n";
  // Searched for rather than compared whole, because this section also holds the frame function.
  EXPECT_NE(code.find(expected), std::string::npos) << code;
}

// An empty switch is valid C++, so the event function keeps its shape and can still be entered in
// the table.
TEST_F(GenHmi, WithoutPanelsTheSwitchOpensAndCloses) {
  const std::string code = emit(GF_Sprites, GenSection::Bodies);
  EXPECT_NE(code.find("   switch (panel) {\n   } // switch panel\n}\n\n"), std::string::npos) << code;
}

TEST_F(GenHmi, TheFrameLimitAndTheViewer) {
  // Written into the code as 0.250000, six decimals, which is the form the expected condition has.
  root->displayPeriod = 0.25f;
  // Red is the lowest byte of the colour: 0x0000FF gives 1.000000 for red and 0.000000 for green
  // and blue in glClearColor. Reading the bytes the other way round would clear the window to
  // blue.
  root->color = 0x0000FF;   // red
  setText(root->winSelector, "  cv_rtc->hmi->selectWinPanel(0);\n");
  // The part common to all three variants. The matrix push and pop must stay paired around the
  // drawing, and the user's panel selection comes first so that it takes effect in the same frame.
  const std::string body =
      "     // +++++++++ start \n     // User code, see HMI Properties::Runtime::WinPanel: \n"
      "  cv_rtc->hmi->selectWinPanel(0);\n"
      "     // +++++++++ end \n     glMatrixMode(GL_MODELVIEW); \n     glLoadIdentity(); \n"
      "     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); \n"
      "     glClearColor(1.000000, 0.000000, 0.000000, 1);\n"
      "     glDisable(GL_DEPTH_TEST); \n     glPushMatrix(); // modelview stack\n"
      "     if (hmi_draw) { \n        cv_rtc->hmi->draw(); \n        hmi_draw->clearHeaps(); \n     } \n"
      "     glMatrixMode(GL_MODELVIEW); \n     glPopMatrix(); // modelview stack\n";
  const std::string glut = "     glutSwapBuffers(); \n     glutPostRedisplay(); \n";
  const std::string head = "// ==================================== \nvoid hmi_display() \n{ \n";
  root->frameLimit = 1;
  // Position 0 means that the section opens with the frame function. The expected text has to fit
  // into the 1200 characters kept here; should it grow beyond them, the cut must grow too.
  EXPECT_EQ(emit(GF_Sprites, GenSection::Bodies).substr(0, 1200).find(
                head +
                "  static int   count = 0; \n  static float ctime = 0; \n  static float lcall = 0; \n  (void) count; \n\n"
                "  ctime += (cv_rtc->getCurrentRealTime()-lcall)*cv_rtc->getTimeScale(); \n"
                "  lcall = cv_rtc->getCurrentRealTime(); \n  if (fabs(ctime) > 0.250000) { \n"
                "     //printf(\"%d\\n\", ++count); \n" +
                body + glut + "     ctime = 0; \n      count = 0; \n  } \n} \n\n"),
            0u);
  // Without the limit the statics and the time test are gone, and every call draws and asks for
  // the next frame.
  root->frameLimit = 0;
  EXPECT_EQ(emit(GF_Sprites, GenSection::Bodies).find(head + body + glut + "} \n\n"), 0u);
  // The Nimbrel viewer: no GLUT lines and no period, even with the limit on.
  root->frameLimit = 1;
  auto* viewers = dynamic_cast<ViewersMember*>(db.viewers);
  ASSERT_NE(viewers, nullptr);
  ASSERT_NE(viewers->list.create(0, 0, VK_Nimbrel), nullptr);
  // Stops here if the list does not see the viewer as this kind, since the comparisons below would
  // then fail for a misleading reason.
  ASSERT_TRUE(viewers->list.isNimbrel());
  EXPECT_EQ(emit(GF_Sprites, GenSection::Bodies).find(head + body + "} \n\n"), 0u);
  sprite(manager(SP_Label, "Label"), "Clock", 9);
  const std::string setup = emit(GF_Sprites, GenSection::Tables);
  // Equal positions mean that the first "glut" in the text belongs to the glutSetWindow call, so
  // no GLUT line precedes it.
  EXPECT_EQ(setup.find("glut"), setup.find("glutSetWindow(hmi->win)"));   // only in hmi_animate
  EXPECT_EQ(setup.find("GLUT_ACTIVE"), std::string::npos);
  EXPECT_NE(setup.find("void hmi_setup() \n{\n  hmi_draw = cv_rtc->hmi->hmi_draw; \n\n"
                       "  cv_rtc->sprites->setOgl(hmi_draw); \n\n  // Initiate the AllSprites structure\n"
                       "// manager: Label\n  hmi.Clock = (Clock_Spt*) cv_rtc->sprites->find(\"Clock\");\n"),
            std::string::npos)
      << setup;
}

// The window's flags: the pointer offsets with a dialog frame, the menu, the full screen.
TEST_F(GenHmi, BorderMenuAndFullScreen) {
  // No flag, each flag alone, then all together: a line tied to the wrong flag shows up in one of
  // the single cases. The trace prints the three as digits, such as 010 for the menu alone.
  struct Case {
    int border, menu, fullScreen;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  const std::string offsets = "  x -= cv_rtc->hmi->dx; \n  y -= cv_rtc->hmi->dy; \n";
  for (const Case& c : cases) {
    root->border = static_cast<int16_t>(c.border);
    root->menu = static_cast<int16_t>(c.menu);
    root->settings[3] = static_cast<int16_t>(c.fullScreen);
    const std::string text = emit(GF_Sprites, GenSection::Tables);
    SCOPED_TRACE(testing::Message() << c.border << c.menu << c.fullScreen);
    // Compares two truth values, so the offsets must be there with a border and must be missing
    // without one. The offset lines have to follow the opening brace directly, before x and y are
    // used.
    for (const char* fn : {"void hmi_wheel(int delta, int x, int y) \n{ \n",
                           "void hmi_mouse(int button, int state, int x, int y) \n{ \n",
                           "void hmi_motion(int x, int y) \n{ \n", "void hmi_passive_motion(int x, int y) \n{ \n"})
      EXPECT_EQ(text.find(std::string(fn) + offsets) != std::string::npos, c.border == 1) << fn;
    EXPECT_EQ(text.find("  cv_rtc->hmi->dy = 0; // the window system gives client coordinates \n") !=
                  std::string::npos,
              c.border == 1);
    EXPECT_EQ(text.find("  glutCreateMenu(hmi_menu); \n  glutAddMenuEntry(\"Quit\", QUIT); \n"
                        "  glutAttachMenu(GLUT_RIGHT_BUTTON); \n") != std::string::npos,
              c.menu == 1);
    EXPECT_EQ(text.find("  glutFullScreen(); \n") != std::string::npos, c.fullScreen == 1);
  }
}

// Two families fill different fields of the same table. Both assign a function called
// createSprite, one making sprites from a table row and one making managers from a name; the type
// of the field selects the overload.
TEST_F(GenHmi, TheEntryTableNamesTheHmisFunctions) {
  EXPECT_EQ(emit(GF_Sprites, GenSection::HmiEntries),
            "   table.spriteTable = sprite_tbl; \n   table.createSprite = createSprite; \n"
            "   table.hmiEvent = hmi_on_event; \n   table.hmiDisplay = hmi_display; \n"
            "   table.hmiSetup = hmi_setup; \n");
  EXPECT_EQ(emit(GF_SpriteCatalog, GenSection::HmiEntries), "   table.createSpriteMgr = createSprite; \n");
}

// The catalogue's records: all of them, or only those in use with the in-use switch.
TEST_F(GenHmi, TheCatalogueListsItsRecords) {
  // The process's loaded records are set aside; two records of the test's own take their place.
  Array<SpriteConfig>& list = SpriteConfig::list();
  std::vector<SpriteConfig*> loaded;
  for (int i = 0; i < list.count(); i++) loaded.push_back(list.get(i));
  // Empties the shared list but keeps the records, which go back at the end. Use EXPECT and not
  // ASSERT in this test: an early return would leave the list with records that point at the two
  // probes on this stack frame.
  list.clean(MKEEP);
  TestMgr horizonProbe(SP_Horizon, "Horizon", nullptr), labelProbe(SP_Label, "Label", nullptr);
  auto* horizon = new SpriteConfig;
  std::strcpy(horizon->name, "Horizon");
  std::strcpy(horizon->include, "hmi_horizon.h");
  horizon->probe = &horizonProbe;
  horizon->uses = 1;
  auto* label = new SpriteConfig;
  std::strcpy(label->name, "Label");
  // Given without an extension, unlike the horizon's. Both must end up with exactly one ".h" in
  // the include lines.
  std::strcpy(label->include, "hmi_label");
  label->probe = &labelProbe;
  list.addElem(horizon);
  list.addElem(label);
  const std::string head = "\n#define _HMI\n#define HMI_ENABLED // Deprecated !\n#include <cv_hmi.h>\n";
  const std::string factoryHead = "\n//==================================\nSpriteMgr* createSprite(const char* name)\n{\n";
  const std::string horizonCase = "  if (SAMESTR(name, \"Horizon\")) return new HorizonMgr(name, NULL, NULL);\n";
  const std::string labelCase = "  if (SAMESTR(name, \"Label\")) return new LabelMgr(name, NULL, NULL);\n";
  // The cast keeps the parameter used even when there is not a single case, and the final return
  // answers an unknown name with NULL.
  const std::string tail = "  (void) name; \n  return NULL;\n}\n\n";
  std::vector<std::string> out;
  // Off: every record.
  db.options.usedSpritesOnly = 0;
  for (GenSection code : {GenSection::Includes, GenSection::IntfGlobals})
    EXPECT_EQ(emit(GF_SpriteCatalog, code), head + "#include \"hmi_horizon.h\"\n#include \"hmi_label.h\"\n");
  EXPECT_EQ(emit(GF_SpriteCatalog, GenSection::Tables), factoryHead + horizonCase + labelCase + tail);
  // On: the records in use (the HMI holds a sprite, so its drawing mode is not 0).
  db.options.usedSpritesOnly = 1;
  // The database now uses a horizon and no label, so the label's include and its case disappear
  // from the expected text.
  sprite(manager(SP_Horizon, "Horizon"), "Att", 1);
  EXPECT_EQ(emit(GF_SpriteCatalog, GenSection::Includes), head + "#include \"hmi_horizon.h\"\n");
  EXPECT_EQ(emit(GF_SpriteCatalog, GenSection::Tables), factoryHead + horizonCase + tail);
  // A drawing mode of 0 (no sprite in use): no case.
  root->managers.clean(MDELETE);
  // The function itself is still generated, without cases, so the table entry that refers to it
  // stays valid.
  EXPECT_EQ(emit(GF_SpriteCatalog, GenSection::Tables), factoryHead + tail);
  // The records must leave the list before they are deleted by hand. The saved ones then return in
  // their former order.
  list.clean(MKEEP);
  delete horizon;
  delete label;
  for (SpriteConfig* c : loaded) list.addElem(c);
}

// A library of several kinds: each record's case names the manager of its own kind, not the
// library's first (the record's probe).
TEST_F(GenHmi, EachRecordOfALibraryNamesItsOwnManager) {
  // The expected lines come from real catalogue records, so an empty list would make them all fail
  // without saying why.
  ASSERT_GT(SpriteConfig::list().count(), 0);   // the catalogue the test process loaded
  const std::string factory = emit(GF_SpriteCatalog, GenSection::Tables);
  // Name and class are matched in one string: a Strip record that constructed a TexShapeMgr would
  // not be found.
  for (const char* line : {"  if (SAMESTR(name, \"TexShape\")) return new TexShapeMgr(name, NULL, NULL);\n",
                           "  if (SAMESTR(name, \"Strip\")) return new StripMgr(name, NULL, NULL);\n",
                           "  if (SAMESTR(name, \"Horizon\")) return new HorizonMgr(name, NULL, NULL);\n",
                           "  if (SAMESTR(name, \"Label\")) return new LabelMgr(name, NULL, NULL);\n"})
    EXPECT_NE(factory.find(line), std::string::npos) << line << factory;
}

TEST_F(GenHmi, TheDriverRefusesNamesThatCannotGoIntoCommentsOrStrings) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* line;
  };
  std::vector<Case> cases = {
      {"panel with a line break", [&] { panel("Ma\nin"); }, "Cannot generate: Panel Ma\nin (id 0): its name holds a line break or a quote"},
      {"window with a quote", [&] { window(panel("Main"), "He\"lp"); },
       "Cannot generate: Window He\"lp (id 0): its name holds a line break or a quote"},
      {"sprite with a quote", [&] { sprite(manager(SP_Label, "Label"), "Cl\"ock", 4); },
       "Cannot generate: Sprite Cl\"ock (id 4): its name holds a line break or a quote"},
      {"panel ending in a backslash", [&] { panel("Main\\"); },
       "Cannot generate: Panel Main\\ (id 0): its name ends in a backslash, which would join the next line of code "
       "to its comment"},
      {"window ending in a backslash and a blank", [&] { window(panel("Main"), "Help\\ "); },
       "Cannot generate: Window Help\\  (id 0): its name ends in a backslash, which would join the next line of "
       "code to its comment"},
      {"manager ending in a backslash", [&] { manager(SP_Label, "Labels\\"); },
       "Cannot generate: Manager Labels\\ (kind 7): its name ends in a backslash, which would join the next line "
       "of code to its comment"},
      {"manager with a line break", [&] { manager(SP_Label, "Lab\nels"); },
       "Cannot generate: Manager Lab\nels (kind 7): its name holds a line break"},
      {"two sprites of one name", [&] {
         // The class name is made from the sprite's name alone, so different kinds still collide
         // on Dial_Spt. The sprite met second, id 5, gets the report, which names the first.
         sprite(manager(SP_Label, "Label"), "Dial", 4);
         sprite(manager(SP_Horizon, "Horizon"), "Dial", 5);
       },
       "Cannot generate: Sprite Dial (id 5): its class \"Dial_Spt\" is also that of the sprite of id 4"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    root->managers.clean(MDELETE);
    root->panels.clear();
    c.make();
    const std::vector<std::string> lines = problems();
    bool found = false;
    // The expected line may be anywhere in the list, so a case still passes if its name causes
    // further problems.
    for (const std::string& l : lines) found = found || l == c.line;
    EXPECT_TRUE(found) << (lines.empty() ? std::string("no problem") : lines[0]);
  }
  // Plain names pass.
  root->managers.clean(MDELETE);
  root->panels.clear();
  window(panel("Main"), "Help");
  window(panel("C:\\dir\\Files"), "a\\b");   // a backslash inside a comment continues nothing
  sprite(manager(SP_Label, "Label \"x\""), "Clock", 4);   // a manager's name is only in a comment
  // The streamed expression is evaluated only if the check fails, so the index never reaches into
  // an empty list.
  EXPECT_TRUE(problems().empty()) << problems()[0];
}

// The text of a database with an HMI compiles against the engine: the sprites' classes (one a
// GdiMap area), the table and factories, the frame and callbacks, the window's set-up, and the
// catalogue's include and manager of the horizons, by the real compiler (syntax only; the
// horizons' plug-in folder on the include path).
TEST_F(GenHmi, TheGeneratedHmiCompiles) {
  const char* source = std::getenv("CRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(std::system("g++ --version > /dev/null 2>&1"), 0) << "g++ is needed";
  // The command below puts just the horizon plug-in's folder on the include path; the header of
  // another record could not be found there.
  db.options.usedSpritesOnly = 1;   // the catalogue's records in use: the horizons' only
  Sprite* att = sprite(manager(SP_Horizon, "Horizon"), "Att", 7);
  setText(att->variable, "   float roll = 0;\n");
  setText(att->init, "   if (_phase == INIT) roll = 0;\n");
  // Ends in a comment with no line end on purpose: unless the generator adds one, the "return 0;"
  // that follows would be swallowed by the comment.
  setText(att->runtime, "   roll += 0.5f; // a comment as last line");
  Sprite* map = sprite(manager(SP_GdiMap, "Area"), "Map", 8);
  HmiPanel* main = panel("Main");
  main->sprites.addElem(att);
  // User code may use the event function's own parameter, here phase, so renaming that parameter
  // in the generator would break this text.
  setText(main->callback, "   if (phase == 136) cv_rtc->hmi->openWindow(\"Main\", \"Help\", -1, -1);\n");
  HmiWindow* help = window(main, "Help");
  help->sprites.addElem(map);
  setText(help->callback, "   printf(\"help %d\\n\", phase);\n");
  // Reaches a member of the generated class through the global structure, so the frame function
  // compiles only if the class is fully declared before it.
  setText(root->winSelector, "  if (hmi.Att) hmi.Att->roll = 1;\n");
  // All three window flags are on, so that the optional lines for offsets, menu and full screen go
  // through the compiler too.
  root->border = 1;
  root->menu = 1;
  root->settings[3] = 1;
  GenTexts t;
  GenOptions options;
  options.name = db.options.targetName;
  std::vector<std::string> lines;
  ASSERT_EQ(genSources(db, options, t, lines), 1) << (lines.empty() ? "" : lines[0]);
  // These three make sure that the HMI's entries, include and factory are really in the text;
  // without them an output lacking the HMI could compile and pass.
  ASSERT_NE(t.intf.find("   table.hmiSetup = hmi_setup; \n"), std::string::npos);
  ASSERT_NE(t.header.find("#include \"hmi_horizon.h\"\n"), std::string::npos);
  ASSERT_NE(t.intf.find("return new HorizonMgr(name, NULL, NULL);"), std::string::npos);
  const std::string dir = gentest::freshScratch("gen_hmi_compile");
  fsMakeDirs(dir.c_str());
  // The files keep the names the generator chose, and the folder is on the include path, so that
  // they can include each other by name.
  std::ofstream(dir + "/" + t.configName) << t.config;
  std::ofstream(dir + "/" + t.headerName) << t.header;
  std::ofstream(dir + "/" + t.intfName) << t.intf;
  std::ofstream(dir + "/" + t.codeName) << t.code;
  // Just the two source files are compiled. Each run overwrites errors.txt, so the text shown
  // belongs to the file named in the message.
  for (const std::string& file : {t.intfName, t.codeName}) {
    const std::string cmd = "g++ -std=c++17 -fsyntax-only -Wno-unknown-pragmas -I'" + std::string(source) +
                            "/engine/gen_include' -I'" + source + "/plugins/hmi_horizon' -I'" + source + "' -I'" + dir + "' '" + dir + "/" + file +
                            "' > '" + dir + "/errors.txt' 2>&1";
    std::ifstream errors;
    const int rc = std::system(cmd.c_str());
    // Opened after the command has run, because the shell's redirection creates and fills the
    // file.
    errors.open(dir + "/errors.txt");
    std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rc, 0) << file << "\n" << text.substr(0, 4000);
  }
  fsRemoveTree(dir.c_str());
}

}  // namespace
