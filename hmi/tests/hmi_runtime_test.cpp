// The HMI's section of the runtime export (written by the design side, read by an engine's
// database), the import of older databases' per-scenario sprite files, the copy of an HMI root
// with its managers, and what the engine flavour of the HMI's panels and sprites does
// differently (the engine's HMI root and member: engine/hmi/tests/engine_hmi_kinds.cpp).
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

// The test kind's manager factory (its library's), once the catalogue is loaded.
SpriteFactoryFn g_lampFactory = nullptr;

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
    int drawMode;
    std::string text;
  };
  const std::string section = "1\nTestLamps\n56\n610\n1\n" + sprite;
  const Case cases[] = {
      {0, "0\n"},  // the HMI is off on the design side
      {1, section},
      {7, section},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.drawMode));
    EXPECT_EQ(sectionText(c.drawMode), c.text);
  }
  mgr->removeSprite(lamp);
  EXPECT_EQ(sectionText(1), "0\n");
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
  // The design adds a sprite to the current list too; its detach and removals take sprites out
  // of the current list and the selection (an engine's: engine/hmi/tests/engine_hmi_kinds.cpp).
  hmi.panels[0]->selectWindow(-1);
  hmi.current->clear();
  auto* c = mgr->newSprite();
  c->setName("C0");
  EXPECT_EQ(mgr->addSprite(c), 1);
  EXPECT_TRUE(hmi.current->hasElem(c));
  hmi.current->addElem(a, UNIQ);
  hmi.select(b);
  mgr->detach();
  EXPECT_FALSE(hmi.current->hasElem(a));
  EXPECT_FALSE(hmi.selection.hasElem(b));
  // A linked sprite's removal only drops the link.
  c->link = b;
  hmi.select(c);
  hmi.removeSprite(c);
  EXPECT_FALSE(hmi.selection.hasElem(c));
  EXPECT_NE(mgr->findSprite(c->name), nullptr);
  c->link = nullptr;
  // A removal that deletes the sprite takes it out of the selection.
  auto* d = mgr->newSprite();
  d->setName("D0");
  mgr->addSprite(d);
  hmi.current->addElem(d, UNIQ);
  hmi.select(d);
  hmi.removeSprite(d);
  EXPECT_EQ(mgr->findSprite("D0"), nullptr);
  EXPECT_FALSE(hmi.selection.hasElem(d));
  hmi.clearSelection();
}

TEST_F(HmiRuntimeTest, TheDesignSavesTheCatalogueKindsAndDeletesEmptyFiles) {
  ScratchDir dir;
  const std::string folder = dir.file("db");
  fsMakeDirs(folder.c_str());
  SpriteMgr* spare = g_lampFactory("Spare", &hmi, nullptr);
  hmi.managers.addElem(spare);  // not in the catalogue
  writeWholeFile(folder + "/Spare.spt", "old\n");
  writeWholeFile(folder + "/TestLamps.spt", "old\n");
  struct Case {
    int spareSprites;
    bool lampFile, spareFile;
    std::string spare;  // the spare file's text afterwards
  };
  const Case cases[] = {
      {1, false, true, "old\n"},  // the design side saves catalogue kinds only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spareSprites));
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

// Engines load no sprite plug-in (their HMI takes none: engine/hmi/tests/engine_hmi_kinds.cpp).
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
}

}  // namespace
