// The HMI's section of the runtime export (written by the design side, read by an engine's
// database), the import of older databases' per-scenario sprite files, the copy of an HMI root
// with its managers, and what the engine build of the HMI does differently.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "database/tests/support/record_text.h"
#include "install/install.h"
#include "hmi/tests/sprite_test_env.h"
#include "platform/dynlib.h"
#include "platform/fs.h"

namespace {

// The process flavour for a scope.
class Flavour {
 public:
  explicit Flavour(int engine) : saved_(kernelIsEngine()) { kernelSetEngine(engine); }
  ~Flavour() { kernelSetEngine(saved_); }

 private:
  int saved_;
};

// What the generated code of an engine gives for a manager name: the test kind's manager,
// made by its library's factory (the library an engine of that kind links).
SpriteFactoryFn g_lampFactory = nullptr;
SpriteMgr* makeLampManager(const char* name) {
  return g_lampFactory && std::string(name) == "TestLamps" ? g_lampFactory(name, nullptr, nullptr)
                                                           : nullptr;
}

// The factory for a scope (the process has none by default).
class FactoryScope {
 public:
  explicit FactoryScope(SpriteMgrMakerFn maker) { setSpriteMgrFactory(maker); }
  ~FactoryScope() { setSpriteMgrFactory(nullptr); }
};

// A text as a file to read.
class TextFile {
 public:
  explicit TextFile(const std::string& text) {
    f = tmpfile();
    fputs(text.c_str(), f);
    rewind(f);
  }
  ~TextFile() { fclose(f); }
  FILE* f;
};

// An HMI with the test kind's manager and two lamps.
class HmiRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
    g_lampFactory = SpriteConfig::find("TestLamps")->dataFactory;
    hmi.plugins = &SpriteConfig::list();
    hmi.createManagers();
    ASSERT_EQ(hmi.managers.count(), 1);
    mgr = hmi.managers.get(0);
  }
  void TearDown() override { g_lampFactory = nullptr; }
  Sprite* make(const char* name) {
    EXPECT_EQ(mgr->createSprite(name, 0), nullptr) << name;
    return mgr->findSprite(name);
  }
  std::string sectionText(int drawMode) {
    FILE* f = tmpfile();
    EXPECT_EQ(hmi.writeRt(f, drawMode), 1);
    std::string text;
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;) text += (char)c;
    fclose(f);
    return text;
  }

  MemoryIds ids{100};
  SpriteInstall install;
  HmiSprites hmi;
  SpriteMgr* mgr = nullptr;
};

TEST_F(HmiRuntimeTest, SectionHoldsTheManagersWithSprites) {
  // A second manager of the kind, without sprites, writes no section.
  SpriteMgr* empty = g_lampFactory("Spare", &hmi, nullptr);
  hmi.managers.addElem(empty);
  Sprite* lamp = make("Lamp1");
  lamp->setColor(0x123456);
  std::string sprite;
  {
    FILE* f = tmpfile();
    lamp->write(f);
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;) sprite += (char)c;
    fclose(f);
  }
  struct Case {
    int engine, drawMode;
    std::string text;
  };
  const std::string section = "1\nTestLamps\n56\n610\n1\n" + sprite;
  const Case cases[] = {
      {0, 0, "0\n"},       // the HMI is off on the design side
      {0, 1, section},
      {0, 7, section},
      {1, 0, section},     // an engine always writes its managers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.engine) + " mode " + std::to_string(c.drawMode));
    Flavour flavour(c.engine);
    EXPECT_EQ(sectionText(c.drawMode), c.text);
  }
  mgr->removeSprite(lamp);
  EXPECT_EQ(sectionText(1), "0\n");
}

TEST_F(HmiRuntimeTest, AnEngineReadsSectionsThroughItsFactory) {
  Sprite* lamp = make("Lamp1");
  lamp->setColor(0x00FF00);
  make("Lamp2");
  const std::string two = sectionText(1);
  const std::string one = two.substr(0, two.find("Lamp2") - 1);  // up to the second sprite
  struct Case {
    const char* what;
    std::string text;
    int factory;
    int result, managers, sprites;
    const char* line;  // in the log, or null
  };
  const Case cases[] = {
      {"none", "0\n", 1, 1, 0, 0, nullptr},
      {"two lamps", two, 1, 1, 1, 2, nullptr},
      {"an empty manager", "1\nTestLamps\n56\n610\n0\n", 1, 1, 1, 0, nullptr},
      {"unknown kind first", "2\nHorizons\n56\n610\n1\nwidget data\n" + two.substr(2), 1, 1, 0,
       0, "this engine knows no sprite manager Horizons; its sprites and the 1 section(s)"},
      {"unknown kind second", "2" + two.substr(1) + "Horizons\n56\n610\n0\n", 1, 1, 1, 2,
       "this engine knows no sprite manager Horizons; its sprites and the 0 section(s)"},
      {"no factory", two, 0, 1, 0, 0, "this engine knows no sprite manager TestLamps"},
      {"cut short", one, 1, 0, 0, 0, "sprite 2 of 2 of its runtime section is cut short"},
      {"no versions", "1\nTestLamps\n", 1, 0, 0, 0, "section 1 of 1 is cut short"},
      {"not a count", "x\n", 1, 0, 0, 0, "count of sprite managers is missing"},
      {"negative count", "-1\n", 1, 0, 0, 0, "count of sprite managers is missing"},
      {"negative sprite count", "1\nTestLamps\n56\n610\n-4\n", 1, 0, 0, 0,
       "sprite count of its runtime section is missing"},
      {"long name", "1\n" + std::string(80, 'N') + "\n56\n610\n0\n", 1, 0, 0, 0,
       "section 1 of 1 is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flavour engine(1);
    FactoryScope factory(c.factory ? makeLampManager : nullptr);
    HmiSprites rt;
    LogCapture log;
    TextFile in(c.text);
    EXPECT_EQ(rt.readRt(in.f, "test export"), c.result);
    EXPECT_EQ(rt.managers.count(), c.managers);
    EXPECT_EQ(rt.countAll(), c.sprites);
    if (c.line) {
      EXPECT_NE(log.text().find(c.line), std::string::npos) << log.text();
    }
    if (c.result == 1) {
      EXPECT_EQ(fgetc(in.f), EOF);  // a stop passes over the rest
    }
    if (c.managers) {
      SpriteMgr* m = rt.managers.get(0);
      EXPECT_EQ(m->hmi, &rt);
      EXPECT_STREQ(m->name, "TestLamps");
    }
  }
  // The sprites read keep what the design side wrote.
  Flavour engine(1);
  FactoryScope factory(makeLampManager);
  HmiSprites rt;
  TextFile in(two);
  ASSERT_EQ(rt.readRt(in.f, "test export"), 1);
  Sprite* back = rt.findSpriteByName(SP_Lamp, "Lamp1");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->color, 0x00FF00);
  EXPECT_EQ(back->id, 1);
  EXPECT_EQ(back->manager, rt.managers.get(0));
}

TEST_F(HmiRuntimeTest, TheDesignSideTakesNothingFromASection) {
  make("Lamp1");
  const std::string text = sectionText(1);
  HmiSprites other;
  other.plugins = &SpriteConfig::list();
  other.createManagers();
  TextFile in(text + "whatever follows\n");
  EXPECT_EQ(other.readRt(in.f, "test export"), 1);
  EXPECT_EQ(fgetc(in.f), EOF);
  EXPECT_EQ(other.countAll(), 0);
  EXPECT_EQ(other.managers.count(), 1);
}

// A database whose HMI has lamps on a panel and in a window: its runtime export, read by an
// engine's database, gives the engine the sprites in their panel and window, and the engine
// writes the export's database part and HMI section again byte-identical.
TEST(HmiRuntimeExportTest, AnEngineReadsTheDesignExportAndWritesItBackByteIdentical) {
  MemoryIds ids{100};
  SpriteInstall install;
  installDesignKernel();
  ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
  g_lampFactory = SpriteConfig::find("TestLamps")->dataFactory;
  ScratchDir dir;
  const std::string first = dir.file("design"), second = dir.file("engine");
  fsMakeDirs(first.c_str());
  fsMakeDirs(second.c_str());
  {
    Database db;
    HmiSprites* hmi = hmiOf(&db);
    ASSERT_NE(hmi, nullptr);
    SpriteMgr* mgr = hmi->managers.get(0);
    hmi->panels[0]->selectWindow(-1);
    ASSERT_EQ(mgr->createSprite("Lamp1", 0), nullptr);
    Sprite* lamp = mgr->findSprite("Lamp1");
    lamp->setColor(0x0000FF);
    setCodeText(&lamp->runtime, "lampOn = !lampOn; // each cycle");
    lamp->setDescription("The alarm lamp");
    HmiWindow* w = hmi->panels[0]->newWindow();
    ASSERT_EQ(mgr->createSprite("Lamp2", 0), nullptr);  // into the window
    EXPECT_EQ(w->sprites.count(), 1);
    ASSERT_EQ(db.writeRuntime(first.c_str(), "hmirt"), 1);
  }
  const std::string text = readWholeFile(first + "/hmirt.rt");
  EXPECT_NE(text.find("\n1\nTestLamps\n56\n610\n2\nLamp1\n"), std::string::npos);
  EXPECT_NE(text.find("lampOn = !lampOn;"), std::string::npos);  // sprite code always written
  {
    Flavour engine(1);
    FactoryScope factory(makeLampManager);
    Database db;
    ASSERT_EQ(db.readRuntime(first.c_str(), "hmirt"), 1);
    HmiSprites* hmi = hmiOf(&db);
    ASSERT_NE(hmi, nullptr);
    ASSERT_EQ(hmi->managers.count(), 1);
    EXPECT_EQ(hmi->countAll(), 2);
    ASSERT_EQ(hmi->panels.size(), 1u);
    ASSERT_EQ(hmi->panels[0]->windows.size(), 1u);
    ASSERT_EQ(hmi->panels[0]->sprites.count(), 1);
    EXPECT_STREQ(hmi->panels[0]->sprites.get(0)->name, "Lamp1");
    ASSERT_EQ(hmi->panels[0]->windows[0]->sprites.count(), 1);
    EXPECT_STREQ(hmi->panels[0]->windows[0]->sprites.get(0)->name, "Lamp2");
    EXPECT_STREQ(hmi->findSpriteByName(SP_Lamp, "Lamp1")->description.text, "The alarm lamp");
    ASSERT_EQ(db.writeRuntime(second.c_str(), "hmirt"), 1);
  }
  // From the database body on (the options part carries the symbol lists an engine reads).
  const std::string again = readWholeFile(second + "/hmirt.rt");
  const size_t body = text.find("\n610\n1\t"), bodyAgain = again.find("\n610\n1\t");
  ASSERT_NE(body, std::string::npos);
  ASSERT_NE(bodyAgain, std::string::npos);
  // The line "<scenarios>\t<id counter>" (the seventh of the body) holds the engine's counter:
  // its relink gave the networks' standard HLA types ids of its own. Ids never go back; the
  // rest is byte-identical.
  struct Body {
    std::string counterLine, rest;
  };
  const auto split = [](const std::string& s, size_t at) {
    size_t start = at;
    for (int line = 0; line < 6 && start != std::string::npos; line++) start = s.find('\n', start + 1);
    const size_t end = start == std::string::npos ? start : s.find('\n', start + 1);
    if (end == std::string::npos) return Body{"", s.substr(at)};
    return Body{s.substr(start + 1, end - start - 1), s.substr(at, start - at) + s.substr(end)};
  };
  const Body design = split(text, body), engine = split(again, bodyAgain);
  ASSERT_EQ(design.counterLine.rfind("0\t", 0), 0u) << design.counterLine;
  ASSERT_EQ(engine.counterLine.rfind("0\t", 0), 0u) << engine.counterLine;
  EXPECT_GE(std::atoi(engine.counterLine.c_str() + 2), std::atoi(design.counterLine.c_str() + 2));
  EXPECT_EQ(engine.rest, design.rest);
  g_lampFactory = nullptr;
}

// Databases older than version 307 keep their sprites in one file per manager and scenario;
// after the load they are imported once, from every scenario's file.
TEST(HmiOldSpriteFilesTest, ImportedPerScenarioBeforeVersion307) {
  MemoryIds ids{100};
  SpriteInstall install;
  installDesignKernel();
  ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
  ScratchDir dir;
  const std::string folder = dir.file("olddb");
  fsMakeDirs(folder.c_str());
  // One sprite file per scenario, in the test kind's layout.
  std::string alpha, bravo;
  {
    Database scratch;
    SpriteMgr* mgr = hmiOf(&scratch)->managers.get(0);
    for (const char* name : {"Lamp1", "Lamp2"}) ASSERT_EQ(mgr->createSprite(name, 0), nullptr);
    ASSERT_EQ(mgr->writeSpt(dir.path().c_str(), "olddb"), 1);
    alpha = readWholeFile(folder + "/TestLamps.spt");
    mgr->removeSprite(mgr->findSprite("Lamp1"));
    mgr->findSprite("Lamp2")->setName("Lamp3");
    ASSERT_EQ(mgr->writeSpt(dir.path().c_str(), "olddb"), 1);
    bravo = readWholeFile(folder + "/TestLamps.spt");
    std::remove((folder + "/TestLamps.spt").c_str());
  }
  writeWholeFile(folder + "/TestLamps_Alpha.spt", alpha);
  writeWholeFile(folder + "/TestLamps_Bravo.spt", bravo);
  struct Case {
    int version;
    int sprites;
  };
  for (const Case& c : {Case{306, 3}, Case{198, 3}, Case{73, 3}, Case{307, 0}, Case{610, 0}}) {
    SCOPED_TRACE(c.version);
    Database db;
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
      ScnRep* s = new ScnRep(&db);
      s->setName(name, 1);
      db.addScenario(s);
    }
    db.version = (int16_t)c.version;
    snprintf(db.folder, sizeof db.folder, "%s", folder.c_str());
    db.relinkAll();
    HmiSprites* hmi = hmiOf(&db);
    EXPECT_EQ(hmi->countAll(), c.sprites);
    if (c.sprites) {
      EXPECT_NE(hmi->findSpriteByName(SP_Lamp, "Lamp1"), nullptr);
      EXPECT_NE(hmi->findSpriteByName(SP_Lamp, "Lamp3"), nullptr);
    }
    // A later relink imports nothing more (a second import would bring Lamp1 back).
    if (Sprite* s = hmi->findSpriteByName(SP_Lamp, "Lamp1")) s->setName("Renamed");
    db.relinkAll();
    EXPECT_EQ(hmi->countAll(), c.sprites);
  }
}

// The copy takes the root's settings, the shared pointer and the plug-in list, and one new,
// empty manager per plug-in record; it keeps its own panels, whose sprites of its former
// managers stay as references.
TEST_F(HmiRuntimeTest, CopyToGivesTheCopyItsOwnManagers) {
  make("Lamp1");
  hmi.title = "Source";
  hmi.color = 0x00AA00;
  hmi.settings[1] = 0;
  int shared = 0;
  hmi.shared = &shared;
  HmiSprites copy;
  copy.plugins = &SpriteConfig::list();
  copy.createManagers();
  ASSERT_EQ(copy.managers.get(0)->createSprite("Old", 0), nullptr);
  copy.getOrCreatePanel("Own");
  const std::string lampLog = [&] {
    void* h = dynlibOpen((install.sprite + "/libtest_sprite.so").c_str());
    auto fn = h ? (const char* (*)())dynlibSymbol(h, "cleanLog") : nullptr;
    return std::string(fn ? fn() : "");
  }();
  hmi.copyTo(&copy);
  EXPECT_EQ(copy.title, "Source");
  EXPECT_EQ(copy.color, 0x00AA00);
  EXPECT_EQ(copy.settings[1], 0);
  EXPECT_EQ(copy.shared, &shared);
  EXPECT_EQ(copy.plugins, &SpriteConfig::list());
  ASSERT_EQ(copy.managers.count(), 1);
  SpriteMgr* m = copy.managers.get(0);
  EXPECT_NE(m, mgr);
  EXPECT_EQ(m->hmi, &copy);
  EXPECT_EQ(m->shared, &shared);
  EXPECT_EQ(m->drawer, SpriteConfig::find("TestLamps")->draw);
  EXPECT_EQ(m->sprites.count(), 0);
  EXPECT_EQ(hmi.countAll(), 1);  // the source keeps its sprites
  // The copy's panels stay; the former manager's sprite is a reference there now.
  ASSERT_EQ(copy.panels.size(), 2u);
  EXPECT_EQ(copy.panels[1]->name, "Own");
  ASSERT_EQ(copy.panels[0]->refs.size(), 1u);
  EXPECT_EQ(copy.panels[0]->refs[0].name, "Old");
  EXPECT_EQ(copy.panels[0]->refs[0].resolved, 0);
  EXPECT_EQ(copy.panels[0]->sprites.count(), 0);
  // The former manager was released through its plug-in.
  void* h = dynlibOpen((install.sprite + "/libtest_sprite.so").c_str());
  auto fn = (const char* (*)())dynlibSymbol(h, "cleanLog");
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(std::string(fn()), lampLog + "TestLamps;");
  // Copying onto itself changes nothing.
  hmi.copyTo(&hmi);
  EXPECT_EQ(hmi.managers.get(0), mgr);
}

// The engine build of the HMI: no default code texts, no owner fields or nameless-reference
// line, no default description, no code search, no current list or selection bookkeeping, no
// plug-in calls, and sprite files written but never deleted.
TEST_F(HmiRuntimeTest, TheEngineBuildDiffers) {
  Sprite* a = make("A");
  Sprite* b = make("B");
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine ? "engine" : "design");
    Flavour flavour(engine);
    HmiRep root;
    HmiPanel* p = root.panels[0].get();
    EXPECT_EQ(p->definitions.text == nullptr, engine == 1);
    EXPECT_EQ(p->newWindow()->callback.text == nullptr, engine == 1);
    // A nameless reference is dropped either way; only the design side says so.
    SpriteRef nameless;
    nameless.kind = SP_Lamp;
    p->refs.push_back(nameless);
    {
      LogCapture log;
      FILE* f = tmpfile();
      EXPECT_EQ(p->write(f), 1);
      fclose(f);
      EXPECT_EQ(log.text().find("Removing nameless sprite!") != std::string::npos, engine == 0);
    }
    // The centre update and the area test.
    root.setPlacement(40, 30, 600, 400);
    root.panX = root.panY = 0;
    root.shiftX = 5;
    root.scale = 2;
    root.zoom = 1;
    root.updateCentre();
    EXPECT_FLOAT_EQ(root.panX, engine ? -40.0f : 0.0f);
    EXPECT_FLOAT_EQ(root.panY, engine ? -30.0f : 0.0f);
    root.panX = root.panY = 0;
    // Design: 2 x p + (0 + 5); engine: 1 x p + 0.
    EXPECT_EQ(root.isInsideArea(50, 100), engine ? 1 : 0);
    EXPECT_EQ(root.isInsideArea(700, 100), engine ? 0 : 1);
    SpriteFrame frame;
    frame.x = frame.y = 100;
    frame.update(1);
    frame.transform(&root, 1);
    EXPECT_FLOAT_EQ(frame.screenHandles[9][0], engine ? 100.0f : 205.0f);

    a->setDescription("No Description");
    EXPECT_EQ(a->description.text == nullptr, engine == 0);
    setCodeText(&b->init, "int counter = 0;");
    EXPECT_EQ(hmi.searchCode("counter", nullptr, 0, 0, nullptr), engine ? 0 : 1);
  }
  // An engine adds a sprite to its manager only; its detach and removals leave the current
  // list and the selection alone.
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine ? "engine" : "design");
    Flavour flavour(engine);
    hmi.panels[0]->selectWindow(-1);
    hmi.current->clear();
    auto* c = mgr->newSprite();
    c->setName(engine ? "C1" : "C0");
    EXPECT_EQ(mgr->addSprite(c), 1);
    EXPECT_EQ(hmi.current->hasElem(c), engine == 0);
    hmi.current->addElem(a, UNIQ);
    hmi.select(b);
    mgr->detach();
    EXPECT_EQ(hmi.current->hasElem(a), engine == 1);
    EXPECT_EQ(hmi.selection.hasElem(b), engine == 1);
    // A linked sprite's removal only drops the link.
    c->link = b;
    hmi.select(c);
    hmi.removeSprite(c);
    EXPECT_EQ(hmi.selection.hasElem(c), engine == 1);
    EXPECT_NE(mgr->findSprite(c->name), nullptr);
    c->link = nullptr;
    // A removal that deletes the sprite takes it out of the selection in both builds.
    auto* d = mgr->newSprite();
    d->setName(engine ? "D1" : "D0");
    mgr->addSprite(d);
    hmi.current->addElem(d, UNIQ);
    hmi.select(d);
    hmi.removeSprite(d);
    EXPECT_EQ(mgr->findSprite(engine ? "D1" : "D0"), nullptr);
    EXPECT_FALSE(hmi.selection.hasElem(d));
    hmi.clearSelection();
  }
}

TEST_F(HmiRuntimeTest, AnEngineSavesEverySpriteFileAndDeletesNone) {
  ScratchDir dir;
  const std::string folder = dir.file("db");
  fsMakeDirs(folder.c_str());
  SpriteMgr* spare = g_lampFactory("Spare", &hmi, nullptr);
  hmi.managers.addElem(spare);  // not in the catalogue
  writeWholeFile(folder + "/Spare.spt", "old\n");
  writeWholeFile(folder + "/TestLamps.spt", "old\n");
  struct Case {
    int engine;
    int spareSprites;
    bool lampFile, spareFile;
    std::string spare;  // the spare file's text afterwards
  };
  const Case cases[] = {
      {0, 1, false, true, "old\n"},  // the design side saves catalogue kinds only
      {1, 1, true, true, ""},        // an engine every manager that holds sprites
      {1, 0, true, true, "old\n"},   // and deletes no file of an empty one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.engine) + " " + std::to_string(c.spareSprites));
    Flavour flavour(c.engine);
    writeWholeFile(folder + "/Spare.spt", "old\n");
    writeWholeFile(folder + "/TestLamps.spt", "old\n");
    spare->sprites.clean(MDELETE);
    if (c.spareSprites) spare->sprites.addElem(spare->newSprite());
    EXPECT_EQ(hmi.saveSprites(dir.path().c_str(), "db"), 0);
    EXPECT_EQ(fileExists((folder + "/TestLamps.spt").c_str()), c.lampFile);
    EXPECT_EQ(fileExists((folder + "/Spare.spt").c_str()), c.spareFile);
    const std::string text = readWholeFile(folder + "/Spare.spt");
    if (c.spare.empty()) EXPECT_NE(text, "old\n");
    else EXPECT_EQ(text, c.spare);
  }
}

// Engines load no sprite plug-in, and their HMI calls none: its managers are released without
// the plug-in's dataClean, and drawing goes through the sprites' own draw.
TEST(HmiEngineTest, LoadsAndCallsNoPlugIn) {
  MemoryIds ids{100};
  SpriteInstall install;
  Flavour engine(1);
  EXPECT_EQ(SpriteConfig::loadCatalogue(), 0);
  EXPECT_EQ(SpriteConfig::list().count(), 0);
  ASSERT_NE(SpriteConfig::addFromCatalogue("test_sprite"), nullptr);
  std::string error;
  EXPECT_EQ(SpriteConfig::load("test_sprite", &error), 0);
  EXPECT_EQ(error, "An engine loads no sprite plug-in");
  EXPECT_EQ(SpriteConfig::find("test_sprite")->library, nullptr);
  installDesignKernel();
  Database db;
  EXPECT_EQ(hmiOf(&db)->managers.count(), 0);
  EXPECT_EQ(hmiOf(&db)->plugins, nullptr);
}

TEST_F(HmiRuntimeTest, AnEngineReleasesItsManagersWithoutThePlugIn) {
  void* h = dynlibOpen((install.sprite + "/libtest_sprite.so").c_str());
  auto cleanLog = (const char* (*)())dynlibSymbol(h, "cleanLog");
  ASSERT_NE(cleanLog, nullptr);
  const std::string before = cleanLog();
  {
    Flavour engine(1);
    hmi.releaseManagers();
  }
  EXPECT_EQ(hmi.managers.count(), 0);
  EXPECT_EQ(std::string(cleanLog()), before);
}

}  // namespace
