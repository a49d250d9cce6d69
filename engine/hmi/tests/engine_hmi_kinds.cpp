// The engine's HMI root and member (engine/hmi/engine_hmi.h) beside the design's: the runtime
// section always written and read back through the generated factory, the design's export
// read and written again byte-identical, sprites kept out of the current list and the
// selection, every sprite file saved and none deleted, no plug-in taken or called, and each
// sprite drawn by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "engine/hmi/engine_hmi.h"
#include "hmi/tests/sprite_test_env.h"
#include "install/install.h"
#include "platform/dynlib.h"
#include "platform/fs.h"

namespace {

// The engine flavour and the engine's HMI member for the life of the object; the design's
// member again after it.
class EngineMember {
 public:
  EngineMember() : saved_(kernelIsEngine()) {
    kernelSetEngine(1);
    installEngineHmi();
  }
  ~EngineMember() {
    installHmi();
    kernelSetEngine(saved_);
  }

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

// What a root writes as its runtime section.
std::string sectionOf(HmiSprites& root, int drawMode) {
  FILE* f = tmpfile();
  EXPECT_EQ(root.writeRt(f, drawMode), 1);
  std::string text;
  rewind(f);
  for (int c; (c = fgetc(f)) != EOF;) text += (char)c;
  fclose(f);
  return text;
}

// A design HMI with the test kind's manager (mgr), and an engine's root with a manager of the
// same kind made by the kind's factory (engineMgr).
class EngineHmiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
    g_lampFactory = SpriteConfig::find("TestLamps")->dataFactory;
    hmi.plugins = &SpriteConfig::list();
    hmi.createManagers();
    ASSERT_EQ(hmi.managers.count(), 1);
    mgr = hmi.managers.get(0);
    engineMgr = g_lampFactory("TestLamps", &rt, nullptr);
    ASSERT_NE(engineMgr, nullptr);
    rt.managers.addElem(engineMgr);
  }
  void TearDown() override { g_lampFactory = nullptr; }
  Sprite* make(const char* name) {
    EXPECT_EQ(mgr->createSprite(name, 0), nullptr) << name;
    return mgr->findSprite(name);
  }
  std::string sectionText(int drawMode) { return sectionOf(hmi, drawMode); }

  MemoryIds ids{100};
  SpriteInstall install;
  HmiSprites hmi;
  SpriteMgr* mgr = nullptr;
  EngineHmiSprites rt;
  SpriteMgr* engineMgr = nullptr;
};

// The design's HMI writes no manager while it is off; an engine's root always writes its
// managers, and its sprite keeps the layer the current list would have given (it has none).
TEST_F(EngineHmiTest, WritesItsManagersWhateverTheDrawingMode) {
  make("Lamp1");
  EXPECT_EQ(sectionText(0), "0\n");
  EXPECT_EQ(sectionText(1).rfind("1\nTestLamps\n56\n610\n1\nLamp1\n", 0), 0u);
  ASSERT_EQ(engineMgr->createSprite("Lamp1", 0), nullptr);
  EXPECT_EQ(engineMgr->findSprite("Lamp1")->layer, -1);
  const std::string section = sectionOf(rt, 1);
  EXPECT_EQ(section.rfind("1\nTestLamps\n56\n610\n1\nLamp1\n", 0), 0u) << section;
  for (int drawMode : {0, 7}) EXPECT_EQ(sectionOf(rt, drawMode), section) << drawMode;
}

TEST_F(EngineHmiTest, ReadsSectionsThroughItsFactory) {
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
    FactoryScope factory(c.factory ? makeLampManager : nullptr);
    EngineHmiSprites rt;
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
  FactoryScope factory(makeLampManager);
  EngineHmiSprites rt;
  TextFile in(two);
  ASSERT_EQ(rt.readRt(in.f, "test export"), 1);
  Sprite* back = rt.findSpriteByName(SP_Lamp, "Lamp1");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->color, 0x00FF00);
  EXPECT_EQ(back->id, 1);
  EXPECT_EQ(back->manager, rt.managers.get(0));
}

// A database whose HMI has lamps on a panel and in a window: its runtime export, read by an
// engine's database, gives the engine the sprites in their panel and window, and the engine
// writes the export's database part and HMI section again byte-identical.
TEST(EngineHmiExportTest, ReadsTheDesignExportAndWritesItBackByteIdentical) {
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
    EngineMember engineMember;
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

// An engine's root adds a sprite to its manager only; its detach and removals leave the current
// list and the selection alone (the design's: hmi/tests/hmi_runtime_test.cpp).
TEST_F(EngineHmiTest, KeepsSpritesOutOfTheCurrentListAndTheSelection) {
  ASSERT_EQ(engineMgr->createSprite("A", 0), nullptr);
  ASSERT_EQ(engineMgr->createSprite("B", 0), nullptr);
  Sprite* a = engineMgr->findSprite("A");
  Sprite* b = engineMgr->findSprite("B");
  rt.panels[0]->selectWindow(-1);
  ASSERT_NE(rt.current, nullptr);
  rt.current->clear();
  auto* c = engineMgr->newSprite();
  c->setName("C1");
  EXPECT_EQ(engineMgr->addSprite(c), 1);
  EXPECT_FALSE(rt.current->hasElem(c));
  EXPECT_NE(engineMgr->findSprite("C1"), nullptr);
  rt.current->addElem(a, UNIQ);
  rt.select(b);
  engineMgr->detach();
  EXPECT_TRUE(rt.current->hasElem(a));
  EXPECT_TRUE(rt.selection.hasElem(b));
  // A linked sprite's removal only drops the link.
  c->link = b;
  rt.select(c);
  rt.removeSprite(c);
  EXPECT_TRUE(rt.selection.hasElem(c));
  EXPECT_NE(engineMgr->findSprite(c->name), nullptr);
  c->link = nullptr;
  // A removal that deletes the sprite takes it out of the selection.
  auto* d = engineMgr->newSprite();
  d->setName("D1");
  engineMgr->addSprite(d);
  rt.current->addElem(d, UNIQ);
  rt.select(d);
  rt.removeSprite(d);
  EXPECT_EQ(engineMgr->findSprite("D1"), nullptr);
  EXPECT_FALSE(rt.selection.hasElem(d));
  rt.clearSelection();
}

TEST_F(EngineHmiTest, SavesEverySpriteFileAndDeletesNone) {
  ScratchDir dir;
  const std::string folder = dir.file("db");
  fsMakeDirs(folder.c_str());
  SpriteMgr* spare = g_lampFactory("Spare", &rt, nullptr);
  rt.managers.addElem(spare);  // not in the catalogue
  struct Case {
    int spareSprites;
    std::string spare;  // the spare file's text afterwards ("" for written anew)
  };
  const Case cases[] = {
      {1, ""},       // every manager that holds sprites is written
      {0, "old\n"},  // and no file of an empty one is deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.spareSprites));
    writeWholeFile(folder + "/Spare.spt", "old\n");
    writeWholeFile(folder + "/TestLamps.spt", "old\n");
    spare->sprites.clean(MDELETE);
    if (c.spareSprites) spare->sprites.addElem(spare->newSprite());
    EXPECT_EQ(rt.saveSprites(dir.path().c_str(), "db"), 0);
    EXPECT_EQ(readWholeFile(folder + "/TestLamps.spt"), "old\n");
    ASSERT_TRUE(fileExists((folder + "/Spare.spt").c_str()));
    const std::string text = readWholeFile(folder + "/Spare.spt");
    if (c.spare.empty()) EXPECT_NE(text, "old\n");
    else EXPECT_EQ(text, c.spare);
  }
}

// With the plug-ins loaded on the design side, an engine database's HMI takes none, neither
// when made nor when the database hands them over with its drawing context, and its managers
// are released without the plug-in's dataClean.
TEST_F(EngineHmiTest, TakesAndCallsNoPlugIn) {
  installDesignKernel();
  {
    Database design;
    EXPECT_EQ(hmiOf(&design)->managers.count(), 1);
  }
  void* h = dynlibOpen((install.sprite + "/libtest_sprite.so").c_str());
  auto cleanLog = (const char* (*)())dynlibSymbol(h, "cleanLog");
  ASSERT_NE(cleanLog, nullptr);
  const std::string before = cleanLog();
  {
    EngineMember engine;
    Database db;
    HmiSprites* root = hmiOf(&db);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->managers.count(), 0);
    EXPECT_EQ(root->plugins, nullptr);
    db.hmi->bindDrawContext(nullptr, &SpriteConfig::list());
    EXPECT_EQ(root->managers.count(), 0);
    EXPECT_EQ(root->plugins, nullptr);
    SpriteMgr* m = g_lampFactory("TestLamps", root, nullptr);
    root->managers.addElem(m);
    root->releaseManagers();
    EXPECT_EQ(root->managers.count(), 0);
  }
  EXPECT_EQ(std::string(cleanLog()), before);
}

// A sprite with a drawing companion: the design draws it through the companion, an engine's
// root by the sprite's own draw.
int g_companionDraws = 0;
void countCompanionDraw(Sprite*, OpenGlLib*, int) { g_companionDraws++; }

class CountedSprite : public Sprite {
 public:
  CountedSprite(SpriteMgr* m, HmiSprites* root) : Sprite(SP_Lamp, "Counted", m, root) {}
  void draw(OpenGlLib*) override { draws++; }
  int draws = 0;
};

TEST_F(EngineHmiTest, DrawsEachSpriteItself) {
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine ? "engine" : "design");
    HmiSprites& root = engine ? static_cast<HmiSprites&>(rt) : hmi;
    SpriteMgr* m = engine ? engineMgr : mgr;
    m->drawer = countCompanionDraw;
    root.panels[0]->selectWindow(-1);
    ASSERT_NE(root.current, nullptr);
    CountedSprite s(m, &root);
    root.current->clear();
    root.current->addElem(&s);
    g_companionDraws = 0;
    root.drawCurrent(nullptr);
    EXPECT_EQ(g_companionDraws, engine ? 0 : 1);
    EXPECT_EQ(s.draws, engine ? 1 : 0);
    root.current->clear();
    m->drawer = nullptr;
  }
}

}  // namespace
