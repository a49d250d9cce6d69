// ".hmi" files with the widget libraries loaded through the sprite loader: export, import and
// export again give the same files; a bare name lands in the data folder's "shared" folder; a
// manager the installation lacks leaves its references in place; a file that fails to read
// leaves the HMI as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/paths.h"
#include "plugins/widget_frame/tests/widget_test_env.h"

namespace {

namespace fs = std::filesystem;

// Every file below a folder, by path relative to it, with its text.
std::vector<std::pair<std::string, std::string>> filesBelow(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out.emplace_back(fs::relative(e.path(), folder).string(), readWholeFile(e.path().string()));
  std::sort(out.begin(), out.end());
  return out;
}

// An HMI of the loader's managers that is no test fixture's.
struct SecondHmi {
  SecondHmi() {
    hmi.plugins = &SpriteConfig::list();
    hmi.createManagers();
    hmi.setShared(nullptr);
  }
  HmiSprites hmi;
};

class HmiFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.loaded, 7);
    root = w.install.dir.path();
  }

  Sprite* make(const char* manager, const char* name, float x, float y) {
    SpriteMgr* m = w.hmi->findMgrByName(manager);
    EXPECT_NE(m, nullptr) << manager;
    if (!m) return nullptr;
    EXPECT_EQ(m->createSprite(name, 0), nullptr) << name;
    Sprite* s = m->findSprite(name);
    s->moveBy(x, y);
    s->setVisible(1);
    s->layout();
    return s;
  }

  // Two panels with a window each; a horizon and a label on the first (the label in its
  // window), a Gdi area and a second label on the second (the label in its window).
  void buildPanels() {
    w.hmi->clearPanels();  // no default panel
    w.hmi->current = &w.list;
    // Made before the windows: a new window becomes the list new sprites join.
    Sprite* attitude = make("Horizon", "attitude", 40, 40);
    Sprite* warning = make("Label", "warning", 10, 10);
    Sprite* area = make("Gdi", "area", 60, 30);
    Sprite* scale = make("Label", "scale", 5, 5);
    HmiPanel* main = w.hmi->getOrCreatePanel("Main");
    main->title = "Main panel";
    HmiWindow* alarms = main->newWindow();
    alarms->title = "Alarms";
    alarms->x = 100;
    alarms->y = 80;
    HmiPanel* map = w.hmi->getOrCreatePanel("Map");
    HmiWindow* legend = map->newWindow();
    legend->name = "Legend";
    main->placeSprite(nullptr, attitude);
    main->placeSprite(alarms, warning);
    map->placeSprite(nullptr, area);
    map->placeSprite(legend, scale);
    w.hmi->title = "Desk";
    w.hmi->prepare();
  }

  WidgetInstall w;
  std::string root;
};

TEST_F(HmiFilesTest, ExportImportAndExportAgainGiveTheSameFiles) {
  buildPanels();
  fs::create_directories(root + "/a");
  fs::create_directories(root + "/b");
  ASSERT_EQ(w.hmi->exportHmi((root + "/a/desk.hmi").c_str()), 1);
  const auto first = filesBelow(root + "/a");
  std::vector<std::string> names;
  for (const auto& file : first) names.push_back(file.first);
  EXPECT_EQ(names, (std::vector<std::string>{"desk.hmi", "desk/Gdi.spt", "desk/Horizon.spt",
                                             "desk/Label.spt"}));
  const std::string text = first[0].second;
  // 610, seven managers; the names of those that hold sprites in list order, else NULL.
  std::string head;
  for (int i = 0; i < w.hmi->managers.count(); i++) {
    SpriteMgr* m = w.hmi->managers.get(i);
    head += m->sprites.count() ? std::string(m->name) + "\n" : "NULL\n";
  }
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "610\t7\n");
  EXPECT_EQ(text.compare(6, head.size(), head), 0) << text;
  EXPECT_EQ(first[3].second.substr(0, 9), "56\n610\n2\n");  // two labels

  SecondHmi other;
  ASSERT_EQ(other.hmi.importHmi((root + "/a/desk.hmi").c_str(), 0), 1);
  ASSERT_EQ(other.hmi.panels.size(), 2u);
  EXPECT_EQ(other.hmi.title, "Desk");
  HmiPanel* main = other.hmi.panels[0].get();
  HmiPanel* map = other.hmi.panels[1].get();
  EXPECT_EQ(main->name, "Main");
  EXPECT_EQ(map->name, "Map");
  ASSERT_EQ(main->windows.size(), 1u);
  ASSERT_EQ(map->windows.size(), 1u);
  EXPECT_EQ(main->windows[0]->title, "Alarms");
  EXPECT_EQ(main->windows[0]->x, 100);
  EXPECT_EQ(map->windows[0]->name, "Legend");
  struct Placed {
    Array<Sprite>* list;
    const char* name;
  };
  const Placed placed[] = {{&main->sprites, "attitude"},
                           {&main->windows[0]->sprites, "warning"},
                           {&map->sprites, "area"},
                           {&map->windows[0]->sprites, "scale"}};
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(p.list->count(), 1);
    EXPECT_STREQ(p.list->get(0)->name, p.name);
    EXPECT_EQ(p.list->get(0)->hmi, &other.hmi);
  }
  EXPECT_EQ(other.hmi.countAll(), 4);

  ASSERT_EQ(other.hmi.exportHmi((root + "/b/desk.hmi").c_str()), 1);
  EXPECT_EQ(filesBelow(root + "/b"), first);

  // Imported over an HMI that holds its own: the file's HMI takes its place whole.
  SecondHmi busy;
  SpriteMgr* horizons = busy.hmi.findMgrByName("Horizon");
  ASSERT_EQ(horizons->createSprite("old", 0), nullptr);
  busy.hmi.getOrCreatePanel("Old")->placeSprite(nullptr, horizons->findSprite("old"));
  ASSERT_EQ(busy.hmi.importHmi((root + "/a/desk.hmi").c_str(), 0), 1);
  EXPECT_EQ(busy.hmi.countAll(), 4);
  EXPECT_EQ(busy.hmi.findPanel("Old"), nullptr);
  fs::remove_all(root + "/b");
  fs::create_directories(root + "/b");
  ASSERT_EQ(busy.hmi.exportHmi((root + "/b/desk.hmi").c_str()), 1);
  EXPECT_EQ(filesBelow(root + "/b"), first);

  // Merged: the sprites join the managers' own, the file's panels take their places.
  SecondHmi merged;
  horizons = merged.hmi.findMgrByName("Horizon");
  ASSERT_EQ(horizons->createSprite("old", 0), nullptr);
  merged.hmi.getOrCreatePanel("Old")->placeSprite(nullptr, horizons->findSprite("old"));
  ASSERT_EQ(merged.hmi.importHmi((root + "/a/desk.hmi").c_str(), 1), 1);
  EXPECT_EQ(merged.hmi.countAll(), 5);
  EXPECT_NE(horizons->findSprite("old"), nullptr);
  ASSERT_EQ(merged.hmi.panels.size(), 2u);
  EXPECT_EQ(merged.hmi.panels[0]->name, "Main");
  EXPECT_STREQ(merged.hmi.panels[0]->sprites.get(0)->name, "attitude");
}

TEST_F(HmiFilesTest, WhereTheFilesLand) {
  buildPanels();
  const std::string shared = std::string(getCorvaneData()) + "/shared";
  fs::create_directories(root + "/x");
  struct Case {
    std::string path;
    std::string hmi, sprites;  // "" refused
  };
  const Case cases[] = {
      {"desk", shared + "/desk.hmi", shared + "/desk"},
      {"desk.txt", shared + "/desk.txt", shared + "/desk"},
      {root + "/x/deck", root + "/x/deck.hmi", root + "/x/deck"},
      {root + "/x/deck.hmi", root + "/x/deck.hmi", root + "/x/deck"},
      {root + "/missing/deck.hmi", "", ""},
      {root + "/x/", "", ""},
      {"..", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fs::remove_all(shared);
    fs::remove_all(root + "/x/deck");
    fs::remove(root + "/x/deck.hmi");
    EXPECT_EQ(w.hmi->exportHmi(c.path.c_str()), c.hmi.empty() ? 0 : 1);
    if (c.hmi.empty()) continue;
    EXPECT_TRUE(fileExists(c.hmi.c_str()));
    for (const char* kind : {"Horizon", "Label", "Gdi"})
      EXPECT_TRUE(fileExists((c.sprites + "/" + kind + ".spt").c_str())) << kind;
    EXPECT_FALSE(fileExists((c.sprites + "/GdiMap.spt").c_str()));
    // The import reads the path as given and finds the sprite files beside it.
    SecondHmi other;
    EXPECT_EQ(other.hmi.importHmi(c.hmi.c_str(), 0), 1);
    EXPECT_EQ(other.hmi.countAll(), 4);
  }
}

TEST_F(HmiFilesTest, AManagerTheInstallationLacksKeepsItsReferences) {
  buildPanels();
  fs::create_directories(root + "/a");
  ASSERT_EQ(w.hmi->exportHmi((root + "/a/desk.hmi").c_str()), 1);
  // The file names a manager "Dial" in place of the labels' (whose file stays unread).
  std::string text = readWholeFile(root + "/a/desk.hmi");
  const size_t at = text.find("\nLabel\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 7, "\nDial\n");
  writeWholeFile(root + "/a/desk.hmi", text);

  SecondHmi other;
  ASSERT_EQ(other.hmi.importHmi((root + "/a/desk.hmi").c_str(), 0), 1);
  ASSERT_EQ(other.hmi.panels.size(), 2u);
  EXPECT_EQ(other.hmi.countAll(), 2);  // the horizon and the Gdi area
  EXPECT_EQ(other.hmi.panels[0]->windows[0]->sprites.count(), 0);
  ASSERT_EQ(other.hmi.panels[0]->windows[0]->refs.size(), 1u);
  EXPECT_EQ(other.hmi.panels[0]->windows[0]->refs[0].name, "warning");
  // Written again, the references are there as read.
  fs::create_directories(root + "/b");
  ASSERT_EQ(other.hmi.exportHmi((root + "/b/desk.hmi").c_str()), 1);
  const std::string again = readWholeFile(root + "/b/desk.hmi");
  EXPECT_NE(again.find("\twarning\n"), std::string::npos);
  EXPECT_NE(again.find("\tscale\n"), std::string::npos);
}

TEST_F(HmiFilesTest, AFileThatFailsLeavesTheHmiAsItWas) {
  buildPanels();
  fs::create_directories(root + "/a");
  ASSERT_EQ(w.hmi->exportHmi((root + "/a/desk.hmi").c_str()), 1);
  const std::string good = readWholeFile(root + "/a/desk.hmi");
  const std::string labels = readWholeFile(root + "/a/desk/Label.spt");
  fs::create_directories(root + "/before");
  ASSERT_EQ(w.hmi->exportHmi((root + "/before/desk.hmi").c_str()), 1);
  const auto before = filesBelow(root + "/before");
  size_t names = 0;  // the header and the seven name lines
  for (int i = 0; i < 8; i++) names = good.find('\n', names) + 1;

  // The label file with the sprite "warning" renamed.
  std::string longName = labels;
  const size_t at = longName.find("\nwarning\n");
  ASSERT_NE(at, std::string::npos) << labels;
  longName.insert(at + 8, std::string(80, 'w'));
  struct Case {
    const char* label;
    std::string hmi;     // the ".hmi" text, "" none written
    std::string labels;  // the label file's text
  };
  const Case cases[] = {
      {"no file", "", labels},
      {"no header", "desk\n", labels},
      {"a count beyond 10000", "610\t10001\n", labels},
      {"a negative count", "610\t-1\n", labels},
      {"a name too long", "610\t1\n" + std::string(100, 'a') + "\n", labels},
      {"a name with a folder", "610\t1\n../Label\n", labels},
      {"a sprite file cut short", good, "56\n610\n5\n"},
      {"a sprite count beyond the file", good, "56\n610\n99999\n"},
      // No panel reference could hold the name: written into one, it would not read again.
      {"a sprite name too long for a reference", good, longName},
      {"the root cut short", good.substr(0, good.size() - 40), labels},
      {"no root", good.substr(0, names), labels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = root + "/in/desk.hmi";
    fs::remove_all(root + "/in");
    fs::create_directories(root + "/in/desk");
    fs::copy(root + "/a/desk", root + "/in/desk", fs::copy_options::recursive);
    writeWholeFile(root + "/in/desk/Label.spt", c.labels);
    if (!c.hmi.empty()) writeWholeFile(path, c.hmi);
    for (int merge : {0, 1}) {
      EXPECT_EQ(w.hmi->importHmi(path.c_str(), merge), 0) << merge;
      fs::remove_all(root + "/after");
      fs::create_directories(root + "/after");
      ASSERT_EQ(w.hmi->exportHmi((root + "/after/desk.hmi").c_str()), 1);
      EXPECT_EQ(filesBelow(root + "/after"), before) << merge;
    }
  }
  // A sprite file that is there but is no file to read (a link that loops, a folder) is named
  // with what it is.
  const struct {
    const char* what;
    const char* said;
  } planted[] = {{"a link that loops", "it is a link that loops"}, {"a folder", "it is a folder"}};
  for (const auto& c : planted) {
    SCOPED_TRACE(c.what);
    const std::string label = root + "/in/desk/Label.spt";
    fs::remove_all(root + "/in");
    fs::create_directories(root + "/in/desk");
    fs::copy(root + "/a/desk", root + "/in/desk", fs::copy_options::recursive);
    writeWholeFile(root + "/in/desk.hmi", good);
    fs::remove(label);
    if (std::string(c.what) == "a folder") fs::create_directory(label);
    else fs::create_symlink(label, label);
    testing::internal::CaptureStdout();
    EXPECT_EQ(w.hmi->importHmi((root + "/in/desk.hmi").c_str(), 0), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("the sprite file " + label + " cannot be read: " + c.said), std::string::npos)
        << said;
  }
  // A missing sprite file leaves its manager empty and the rest is read.
  fs::remove(root + "/a/desk/Label.spt");
  SecondHmi other;
  ASSERT_EQ(other.hmi.importHmi((root + "/a/desk.hmi").c_str(), 0), 1);
  EXPECT_EQ(other.hmi.countAll(), 2);
}

}  // namespace
