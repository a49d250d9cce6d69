// The sprite catalogue, the plug-in loader with the test plug-ins, the managers an HMI makes
// from them, and what the managers and the HMI do with their sprites.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "database/database.h"
#include "database/record_io.h"
#include "database/tests/support/record_text.h"
#include "install/install.h"
#include "hmi/tests/sprite_test_env.h"
#include "platform/dynlib.h"

namespace {

const char* kAllKinds =
    "1\tTestLamps\ttest_sprite\ttest_sprite\ttest_sprite.h\n"
    "1\tNoComp\ttest_nocomp\ttest_nocomp\tnocomp.h\n"
    "1\tNoDraw\ttest_nodraw\ttest_nodraw\tnodraw.h\n"
    "1\tNoFactory\ttest_nofactory\ttest_nofactory\tnofactory.h\n"
    "1\tNullFactory\ttest_nullfactory\ttest_nullfactory\tnullfactory.h\n"
    "1\tWrongKind\ttest_wrongkind\ttest_wrongkind\twrongkind.h\n"
    "1\tBogus\tbogus\tbogus\tbogus.h\n"
    "0\tMissing\tmissing\tmissing\tmissing.h\n"
    "0\tBadComp\tbadcomp\tbadcomp\tbadcomp.h\n";

// What dataClean of a test library saw so far.
std::string cleanLogOf(const std::string& spriteFolder, const char* lib) {
  void* h = dynlibOpen((spriteFolder + "/lib" + lib + ".so").c_str());
  auto fn = h ? (const char* (*)())dynlibSymbol(h, "cleanLog") : nullptr;
  return fn ? fn() : "(no log)";
}

class SpritePluginTest : public ::testing::Test {
 protected:
  SpritePluginTest() : install(kAllKinds) {
    writeWholeFile(install.sprite + "/libbogus.so", "not a library\n");
    SpriteInstall::link(install.sprite + "/libtest_spriteX.so", install.sprite + "/libbogusX.so");
    // A good library whose drawing companion is no library.
    SpriteInstall::link(install.sprite + "/libtest_sprite.so", install.sprite + "/libbadcomp.so");
    writeWholeFile(install.sprite + "/libbadcompX.so", "not a library either\n");
  }
  MemoryIds ids{100};
  SpriteInstall install;
};

TEST_F(SpritePluginTest, LoaderCodes) {
  struct Case {
    const char* dll;
    int code;
    std::string error;
    bool draw, probe;
  };
  const std::string s = install.sprite;
  const Case cases[] = {
      {"test_sprite", 1, "", true, true},
      {"nothing", 0, "Cannot find definition for: nothing", false, false},
      {"missing", 0, "Cannot Find: " + s + "/libmissing.so", false, false},
      {"test_nocomp", -98, "Cannot Find: " + s + "/libtest_nocompX.so", false, true},
      {"test_nodraw", -99, "Cannot find draw() function in test_nodrawX.dll!\n", false, true},
      {"test_nofactory", 1, "", true, false},
      {"bogus", -8, "", true, false},
      {"badcomp", -98, "Cannot load " + s + "/libbadcompX.so: ", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dll);
    SpriteConfig::addFromCatalogue(c.dll);
    std::string error = "old";
    EXPECT_EQ(SpriteConfig::load(c.dll, &error), c.code);
    if (c.code == -98 && c.error.rfind("Cannot load ", 0) == 0) {
      EXPECT_EQ(error.compare(0, c.error.size(), c.error), 0) << error;   // then the reason
    } else if (c.code != -8) {
      EXPECT_EQ(error, c.error);
    }
    SpriteConfig* r = SpriteConfig::find(c.dll);
    if (!r) continue;
    EXPECT_EQ(r->draw != nullptr, c.draw);
    EXPECT_EQ(r->probe != nullptr, c.probe);
  }
  // The catalogue finds a name of another case; the records need the exact name or library.
  ASSERT_NE(SpriteConfig::addFromCatalogue("TEST_SPRITE"), nullptr);
  EXPECT_EQ(SpriteConfig::find("TEST_SPRITE"), nullptr);
  EXPECT_NE(SpriteConfig::find("TestLamps"), nullptr);
  EXPECT_EQ(SpriteConfig::find("testlamps"), nullptr);
}

TEST_F(SpritePluginTest, NoInstallFolderNamesTheLibraryItLacks) {
  ASSERT_NE(SpriteConfig::addFromCatalogue("test_sprite"), nullptr);
  clearInstallFolder();
  std::string error;
  EXPECT_EQ(SpriteConfig::load("test_sprite", &error), 0);
  useInstallFolder(install.install.dir.path());
  EXPECT_EQ(error, "Cannot Find: libtest_sprite.so (CORVANE_DIR is not set)");
  SpriteConfig* r = SpriteConfig::find("test_sprite");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->library, nullptr);
  EXPECT_EQ(r->probe, nullptr);
}

TEST_F(SpritePluginTest, ManagersOnlyFromRecordsWithDrawAndFactory) {
  // The libraries stay loaded for the process: their logs go on from what they hold now.
  const std::string lampLog = cleanLogOf(install.sprite, "test_sprite");
  const std::string wrongLog = cleanLogOf(install.sprite, "test_wrongkind");
  LogCapture log;
  // test_sprite, test_nofactory, test_nullfactory and test_wrongkind load; none but the first
  // gives a manager.
  EXPECT_EQ(SpriteConfig::loadCatalogue(), 4);
  EXPECT_EQ(SpriteConfig::find("Missing"), nullptr);  // disabled in the catalogue
  {
    HmiSprites hmi;
    hmi.plugins = &SpriteConfig::list();
    hmi.createManagers();
    ASSERT_EQ(hmi.managers.count(), 1);
    EXPECT_STREQ(hmi.managers.get(0)->name, "TestLamps");
    EXPECT_EQ(hmi.managers.get(0)->drawer, SpriteConfig::find("TestLamps")->draw);
    EXPECT_STREQ(SpriteConfig::find("TestLamps")->probe->className(), "TestLampMgr");
    const std::string text = log.text();
    EXPECT_NE(text.find("sprite kind NullFactory: its factory made no manager"), std::string::npos);
    EXPECT_NE(text.find("sprite kind WrongKind: its factory made the manager Other"),
              std::string::npos);
    EXPECT_NE(text.find("test_nocomp"), std::string::npos);
    hmi.createManagers();  // a name that has a manager gets none more
    EXPECT_EQ(hmi.managers.count(), 1);
    hmi.releaseManagers();
    EXPECT_EQ(hmi.managers.count(), 0);
    EXPECT_EQ(cleanLogOf(install.sprite, "test_sprite"), lampLog + "TestLamps;");
  }
  SpriteConfig::unloadAll();
  EXPECT_EQ(SpriteConfig::list().count(), 0);
  EXPECT_EQ(cleanLogOf(install.sprite, "test_sprite"), lampLog + "TestLamps;tmp;");
  // The wrong kind's factory was asked at each createManagers; its probe at the unload.
  EXPECT_EQ(cleanLogOf(install.sprite, "test_wrongkind"), wrongLog + "Other;Other;tmp;");
}

TEST(SpriteCatalogueTest, ReadsFiveFieldLinesOnly) {
  MemoryIds ids{100};
  const std::string longComment = "// " + std::string(400, 'c') + "\n";
  const std::string longField(50, 'F');
  SpriteInstall install(
      "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
      "1\tFour\tfour\tfour\n"
      "1\tSix\tsix\tsix\tsix.h\textra\n"
      "  // 1\tComment\tcomment\tcomment\tcomment.h\n" +
      longComment +
      "0\tKnobs\t\thmi_knob\thmi_knob\t\tknob.h\n"
      "1\t" + longField + "\tlong\tlong\tlong.h\n"
      "1\tEscape\t../evil\tevil\tevil.h\n"
      "1\tSlash\tsub/evil\tevil\tevil.h\n" +
      std::string("1\tNul\tnul\0/evil\tevil\tevil.h\n", 28) +
      "1\tHorizons\thmi_horizon\thmi_horizon\thorizon.h");
  writeWholeFile(install.sprite + "/sprites_user.lst",
                 "1\tMine\tmy_sprite\tmy_sprite\tmine.h\n");
  LogCapture log;
  SpriteCatalogue& c = spriteCatalogue();
  ASSERT_EQ(c.entries.size(), 3u);
  EXPECT_EQ(c.entries[0].Name, "Knobs");
  EXPECT_EQ(c.entries[0].enabled, 0);
  EXPECT_EQ(c.entries[0].DLL, "hmi_knob");
  EXPECT_EQ(c.entries[0].Include, "knob.h");
  EXPECT_EQ(c.entries[1].Name, "Horizons");
  EXPECT_EQ(c.entries[1].user, 0);
  EXPECT_EQ(c.entries[2].Name, "Mine");
  EXPECT_EQ(c.entries[2].user, 1);
  const std::string text = log.text();
  EXPECT_NE(text.find("longer than 49 characters"), std::string::npos);
  EXPECT_NE(text.find("\"../evil\" holds a folder part"), std::string::npos);
  EXPECT_NE(text.find("\"sub/evil\" holds a folder part"), std::string::npos);
  EXPECT_NE(text.find("a line holds a NUL byte"), std::string::npos);
  EXPECT_EQ(spriteFindLine("HMI_KNOB"), &c.entries[0]);
  // Adding a disabled kind from the catalogue enables its entry.
  ASSERT_NE(SpriteConfig::addFromCatalogue("hmi_knob"), nullptr);
  EXPECT_EQ(c.entries[0].enabled, 1);

  ScratchDir out;
  spriteWriteListsTo(c, out.path().c_str());
  EXPECT_EQ(readWholeFile(out.file("sprites.lst")),
            "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
            "1\tKnobs\thmi_knob\thmi_knob\tknob.h\n"
            "1\tHorizons\thmi_horizon\thmi_horizon\thorizon.h\n");
  EXPECT_EQ(readWholeFile(out.file("sprites_user.lst")),
            "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
            "1\tMine\tmy_sprite\tmy_sprite\tmine.h\n");
}

// An HMI with the test kind's manager.
class HmiSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
    hmi.plugins = &SpriteConfig::list();
    hmi.createManagers();
    ASSERT_EQ(hmi.managers.count(), 1);
    mgr = hmi.managers.get(0);
  }
  Sprite* make(const char* name) {
    EXPECT_EQ(mgr->createSprite(name, 0), nullptr) << name;
    return mgr->findSprite(name);
  }
  MemoryIds ids{100};
  SpriteInstall install;
  HmiSprites hmi;
  SpriteMgr* mgr = nullptr;
};

TEST_F(HmiSpritesTest, ManagerNamesIdsAndLookUps) {
  EXPECT_STREQ(mgr->createSprite("", 0), "Name the TestLamp!");
  make("Knob3");
  make("Knob4");
  EXPECT_STREQ(mgr->createSprite("Knob3", 0), "Already exist with this name!");
  struct NameCase {
    const char* text;
    const char* unique;
  };
  make("Knob");
  for (const NameCase& c : {NameCase{"Knob3", "Knob5"}, NameCase{"Knob", "Knob2"},
                            NameCase{"Lamp", "Lamp"}})
    EXPECT_EQ(mgr->uniqueName(c.text), c.unique) << c.text;

  Sprite* k4 = mgr->findSprite("Knob4");
  EXPECT_EQ(mgr->addSprite(k4), 0);  // already in the current list
  EXPECT_EQ(mgr->sprites.count(), 3);
  mgr->removeSprite(mgr->findSprite("Knob3"));
  ASSERT_EQ(mgr->sprites.count(), 2);
  EXPECT_EQ(mgr->sprites.get(0)->id, 1);
  EXPECT_EQ(mgr->sprites.get(1)->id, 2);
  EXPECT_EQ(hmi.current->count(), 2);
  EXPECT_EQ(hmi.findSpriteByName(SP_Lamp, "Knob4"), k4);
  EXPECT_EQ(hmi.findSpriteById(SP_Lamp, 1), mgr->sprites.get(0));
  EXPECT_EQ(hmi.countOfKind(SP_Lamp), 2);
  EXPECT_EQ(hmi.countUsedManagers(), 1);

  // "Horizon" finds a manager named "Horizons".
  SpriteConfig* r = SpriteConfig::find("TestLamps");
  SpriteMgr* horizons = r->dataFactory("Horizons", &hmi, nullptr);
  hmi.managers.addElem(horizons);
  EXPECT_EQ(hmi.findMgrByName("Horizon"), horizons);
  EXPECT_EQ(hmi.findMgrByName("Horizons"), horizons);
  EXPECT_EQ(hmi.findMgrByName("Horizonss"), nullptr);
  EXPECT_EQ(hmi.findMgrByName("TestLamps"), mgr);

  // A duplicate takes the next free name.
  Sprite* copy = mgr->duplicate(k4, 10, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->name, "Knob5");
  EXPECT_EQ(copy->id, 3);
}

TEST_F(HmiSpritesTest, SelectionAlignsToTheFirst) {
  Sprite* a = make("A");
  Sprite* b = make("B");
  a->moveBy(10, 20);
  b->moveBy(50, 70);
  hmi.clearSelection();
  hmi.select(a);
  float x = 0, y = 0;
  hmi.alignSelection(5);  // one sprite: nothing moves
  a->getPosition(&x, &y);
  EXPECT_FLOAT_EQ(x, 10);
  hmi.select(b);
  hmi.alignSelection(5);
  b->getPosition(&x, &y);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 70);
  hmi.alignSelection(6);
  b->getPosition(&x, &y);
  EXPECT_FLOAT_EQ(y, 20);
}

TEST_F(HmiSpritesTest, RelinkKeepsAWindowsSpriteInTheWindowOnly) {
  Sprite* a = make("A");
  HmiPanel* p = hmi.panels[0].get();
  HmiWindow* w = p->newWindow();
  SpriteRef ref;
  ref.kind = SP_Lamp;
  ref.id = (int16_t)a->id;
  ref.name = "A";
  p->refs.push_back(ref);
  w->refs.push_back(ref);
  hmi.afterLoad();
  EXPECT_EQ(p->indexOf(a), 0);
  EXPECT_EQ(w->indexOf(a), 1);
  EXPECT_EQ(hmi.panelOfSprite(a), 0);
  EXPECT_EQ(hmi.windowOfSprite(a), 0);
}

TEST_F(HmiSpritesTest, SavingDeletesAnEmptyManagersFile) {
  ScratchDir dir;
  const std::string base = dir.path() + "/db";
  mkdir(base.c_str(), 0755);
  make("A");
  EXPECT_EQ(hmi.saveSprites(dir.path().c_str(), "db"), 0);
  EXPECT_TRUE(fileExists((base + "/TestLamps.spt").c_str()));
  mgr->removeSprite(mgr->findSprite("A"));
  EXPECT_EQ(hmi.saveSprites(dir.path().c_str(), "db"), 0);
  EXPECT_FALSE(fileExists((base + "/TestLamps.spt").c_str()));
}

TEST_F(HmiSpritesTest, CountSpriteUseCountsManagersWithSprites) {
  SpriteConfig::resetUses();
  hmi.countSpriteUse();
  EXPECT_EQ(SpriteConfig::find("TestLamps")->uses, 0);
  make("A");
  make("B");
  hmi.countSpriteUse();
  EXPECT_EQ(SpriteConfig::find("TestLamps")->uses, 1);
}

// A database whose HMI has two panels, windows with every flag and colour, code, references to
// sprites of the test kind and of a kind that is not loaded: saved, loaded and saved again
// byte-identical.
TEST(HmiDatabaseTest, SavedLoadedAndSavedAgainByteIdentical) {
  MemoryIds ids{100};
  SpriteInstall install;
  installDesignKernel();
  ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
  ScratchDir dir, again;
  {
    Database db;
    HmiSprites* hmi = hmiOf(&db);
    ASSERT_NE(hmi, nullptr);
    ASSERT_EQ(hmi->managers.count(), 1);
    SpriteMgr* mgr = hmi->managers.get(0);
    HmiPanel* p1 = hmi->panels[0].get();
    p1->selectWindow(-1);
    ASSERT_EQ(mgr->createSprite("Lamp1", 0), nullptr);
    HmiPanel* p2 = hmi->getOrCreatePanel("Gauges");
    p2->title = "The gauges";
    p2->color = 0x00FF00;
    setCodeText(&p2->definitions, "int gaugeCount = 0; // the gauges");
    HmiWindow* w = p2->newWindow();
    w->title = "Alarm window";
    w->color = 0x112233;
    w->titleColor = 0x445566;
    w->titleBar = 0;
    w->modal = 0;
    w->noFrame = 1;
    w->flag3 = 1;
    w->movable = 0;
    w->flag5 = 1;
    w->flag6 = 1;
    ASSERT_EQ(mgr->createSprite("Lamp2", 0), nullptr);  // into the window (the current list)
    SpriteRef other;
    other.kind = SP_Horizon;
    other.id = 1;
    other.name = "Horizon1";
    w->refs.push_back(other);
    p2->refs.push_back(other);
    // As a load leaves it: the networks' standard HLA types, which a relink adds, are in.
    db.relinkAll();
    ASSERT_EQ(db.save(dir.path().c_str(), "hmidb"), 1);
  }
  const std::string first = readWholeFile(dir.file("hmidb/hmidb.db"));
  const std::string sprites = readWholeFile(dir.file("hmidb/TestLamps.spt"));
  EXPECT_NE(first.find("\n1\tWin1\nAlarm@window\n"), std::string::npos);  // after "%d\t"
  {
    Database db;
    ASSERT_EQ(db.load(dir.path().c_str(), "hmidb"), 1);
    HmiSprites* hmi = hmiOf(&db);
    ASSERT_EQ(hmi->panels.size(), 2u);
    HmiPanel* p2 = hmi->panels[1].get();
    ASSERT_EQ(p2->windows.size(), 1u);
    EXPECT_EQ(hmi->panels[0]->sprites.count(), 1);
    EXPECT_EQ(p2->windows[0]->sprites.count(), 1);
    EXPECT_EQ(p2->windows[0]->refs.size(), 2u);
    EXPECT_EQ(p2->windows[0]->refs[1].resolved, 0);  // the kind that is not loaded
    EXPECT_EQ(db.hmiDrawMode(), 2);
    ASSERT_EQ(db.save(again.path().c_str(), "hmidb"), 1);
  }
  EXPECT_EQ(readWholeFile(again.file("hmidb/hmidb.db")), first);
  EXPECT_EQ(readWholeFile(again.file("hmidb/TestLamps.spt")), sprites);
}

// A sprite file beside the main file that is there but does not read (cut short, its count
// lying, its head gone) refuses the load with a line naming it: the load cannot make the
// database look as if it held no sprites of that kind, whose next save would delete the file.
TEST(HmiDatabaseTest, ADamagedSpriteFileRefusesTheLoadAndIsKept) {
  MemoryIds ids{100};
  SpriteInstall install;
  installDesignKernel();
  ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
  ScratchDir dir;
  {
    Database db;
    HmiSprites* hmi = hmiOf(&db);
    ASSERT_NE(hmi, nullptr);
    ASSERT_EQ(hmi->managers.get(0)->createSprite("Lamp1", 0), nullptr);
    ASSERT_EQ(hmi->managers.get(0)->createSprite("Lamp2", 0), nullptr);
    ASSERT_EQ(db.save(dir.path().c_str(), "hmidb"), 1);
  }
  const std::string spt = dir.file("hmidb/TestLamps.spt");
  const std::string good = readWholeFile(spt);
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short in its second sprite", good.substr(0, good.size() - 20)},
      {"a count above the sprites it holds", "56\t3" + good.substr(good.find('\n'))},
      {"no head line", "not a sprite file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(spt, c.bytes);
    Database db;
    testing::internal::CaptureStdout();
    EXPECT_EQ(db.load(dir.path().c_str(), "hmidb"), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find(spt), std::string::npos) << said;
    EXPECT_EQ(readWholeFile(spt), c.bytes);
  }
  // Whole again, it loads with both sprites.
  writeWholeFile(spt, good);
  Database db;
  ASSERT_EQ(db.load(dir.path().c_str(), "hmidb"), 1);
  EXPECT_EQ(hmiOf(&db)->countAll(), 2);
}

// The sprite file of a kind whose sprites the HMI's panels show must be there and read: one
// missing, a folder, a link to nothing or a link that loops refuses the load as a damaged one
// does, with a line naming the file and why, and is left as it was. A kind the HMI shows no
// sprite of has no file.
TEST(HmiDatabaseTest, ASpriteFileTheHmiShowsMustBeThereAndRead) {
  MemoryIds ids{100};
  SpriteInstall install;
  installDesignKernel();
  ASSERT_EQ(SpriteConfig::loadCatalogue(), 1);
  ScratchDir dir;
  {
    Database db;
    HmiSprites* hmi = hmiOf(&db);
    ASSERT_NE(hmi, nullptr);
    ASSERT_EQ(db.save(dir.path().c_str(), "bare"), 1);
    ASSERT_EQ(hmi->managers.get(0)->createSprite("Lamp1", 0), nullptr);  // onto the panel
    ASSERT_EQ(db.save(dir.path().c_str(), "hmidb"), 1);
  }
  const std::string spt = dir.file("hmidb/TestLamps.spt");
  const std::string good = readWholeFile(spt);
  ASSERT_FALSE(good.empty());
  std::remove(spt.c_str());
  struct Case {
    const char* what;
    void (*plant)(const std::string& spt);
    const char* said;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}, "it is missing, though the HMI shows its sprite Lamp1"},
      {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); },
       "it is a folder"},
      {"a link to nothing",
       [](const std::string& p) { ASSERT_EQ(symlink((p + ".gone").c_str(), p.c_str()), 0); },
       "it is a link to nothing"},
      {"a link that loops",
       [](const std::string& p) { ASSERT_EQ(symlink(p.c_str(), p.c_str()), 0); },
       "it is a link that loops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(spt);
    Database db;
    testing::internal::CaptureStdout();
    EXPECT_EQ(db.load(dir.path().c_str(), "hmidb"), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("cannot read the sprite file " + spt + ": " + c.said +
                        "; the database is not loaded\n"),
              std::string::npos)
        << said;
    struct stat st;
    EXPECT_EQ(lstat(spt.c_str(), &st) == 0, std::string(c.what) != "missing");
    rmdir(spt.c_str());
    std::remove(spt.c_str());
  }
  // Whole again, it loads; a database whose HMI shows no sprite of the kind has no file of
  // it, and loads.
  writeWholeFile(spt, good);
  {
    Database db;
    ASSERT_EQ(db.load(dir.path().c_str(), "hmidb"), 1);
    EXPECT_EQ(hmiOf(&db)->countAll(), 1);
  }
  EXPECT_FALSE(fileExists(dir.file("bare/TestLamps.spt").c_str()));
  Database db;
  ASSERT_EQ(db.load(dir.path().c_str(), "bare"), 1);
  EXPECT_EQ(hmiOf(&db)->countAll(), 0);
}

}  // namespace
