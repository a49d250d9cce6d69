// The HMI member's record: a new HMI, the records databases saved so far hold, the old
// versions, a round trip through a database save and load, and refused records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/tests/support/record_text.h"
#include "hmi/tests/hmi_record_texts.h"
#include "install/install.h"
#include "hmi/tests/sprite_test_env.h"

namespace {

class HmiRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installDesignKernel();
  }
  std::unique_ptr<DbPart> member() { return std::unique_ptr<DbPart>(makeDbPart(DBP_Hmi, nullptr)); }
  MemoryIds ids{100};
};

TEST_F(HmiRecordTest, NewHmiHasItsDefaultsAndWritesTheEmptyRecord) {
  auto part = member();
  HmiSprites* hmi = hmiOfPart(part.get());
  ASSERT_NE(hmi, nullptr);
  ASSERT_EQ(hmi->panels.size(), 1u);
  EXPECT_EQ(hmi->panels[0]->name, "Panel1");
  EXPECT_EQ(hmi->title, "HMI Panel");
  EXPECT_EQ(hmi->designWidth, 600);
  EXPECT_EQ(hmi->designHeight, 400);
  EXPECT_EQ(hmi->posX, 50);
  EXPECT_EQ(hmi->posY, 50);
  EXPECT_EQ(hmi->winPanel, 0);
  EXPECT_EQ(hmi->hudPanel, -1);
  EXPECT_EQ(hmi->current, &hmi->panels[0]->sprites);
  EXPECT_EQ(recordText(part.get()), hmiEmpty());
}

// Settings, panels and code of every kind a saved record holds read and write back unchanged;
// emptying the database leaves the HMI as it is (only its sprites are detached).
TEST_F(HmiRecordTest, SavedRecordsReadAndWriteBackUnchanged) {
  std::string custom = hmiEmpty();
  custom = replaced(custom, "1000\t1000\n600\t400\n50\t50\n", "800\t700\n640\t480\n10\t20\n");
  custom = replaced(custom, "HMI@Panel\n1\t0\t1\n0\t1\t0\t0\n1\t3\t0.100000\n16777215\t1\n",
                    "Cockpit\n0\t1\t0\n1\t0\t1\t1\n0\t4\t0.050000\n255\t0\n");
  custom = replaced(custom, "1\nPanel1\n***\n", "2\nMain\nMain@view\n");
  std::string code = replaced(custom, kWinSelector, "24\nselectWinPanel(1); // 1\xBC");
  code += "Second\n***\n65280\n" + std::string("18\nint counter = 0;\xBC") +
          "***\n1\t154\t10\npanel.def\n" + kPanelCallback +
          "***\n1\t154\t11\npanel.code\n1\t0\n0\t";
  custom += emptyPanel("Second", 1);
  for (const std::string& text : {hmiEmpty(), custom, code}) {
    auto part = member();
    std::string rest;
    ASSERT_EQ(readRecordText(part.get(), text + "\nnext\n", 610, nullptr, &rest), 1);
    part->relink();
    EXPECT_EQ(afterSpace(rest), "next\n");
    EXPECT_EQ(recordText(part.get()), text);
    part->clear();
    EXPECT_EQ(recordText(part.get()), text);
  }
}

// A code block of a panel shorter than 10 characters gets its default text at the relink.
TEST_F(HmiRecordTest, ShortPanelCodeGetsItsDefaultText) {
  std::string text = replaced(hmiEmpty(), kPanelDefinitions, "3\n//\xBC");
  text = replaced(text, kPanelCallback, "0\n");
  auto part = member();
  ASSERT_EQ(readRecordText(part.get(), text, 610), 1);
  part->relink();
  EXPECT_EQ(recordText(part.get()), hmiEmpty());
}

// Records of older versions write back in the current form: what they lack takes its default.
TEST_F(HmiRecordTest, OldVersionsWriteBackInTheCurrentForm) {
  struct Case {
    int version;
    std::string text;
    std::vector<std::pair<std::string, std::string>> edits;  // of the empty record
    std::string morePanels;
  };
  const std::string emptyHead =
      "1000\t1000\n600\t400\n50\t50\n100\t100\nHMI@Panel\n1\t0\t1\n0\t1\t0\t0\n";
  const Case cases[] = {
      // Below 344 no selectors or panels: the selectors keep their defaults and the HMI gets
      // "Panel1"; 314 to 563 carry no colour.
      {320,
       "900\t800\n500\t300\n12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n1\t2\t0.200000\n",
       {{emptyHead + "1\t3\t0.100000\n",
         "900\t800\n500\t300\n12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n1\t2\t0.200000\n"}},
       ""},
      // Up to 282 the positions are float pairs (cut to whole numbers); no frame line yet.
      {281,
       "900\t800\n500\t300\n12.7\t13.2\n1.5\t2.5\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n",
       {{emptyHead, "900\t800\n500\t300\n12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n"}},
       ""},
      // 240: no positions, the old title line, the four settings, four dropped numbers, no
      // panels.
      {240,
       "900\t800\n500\t300\n1.0\t2.0\t3.0\t4.0\t1\n0\t1\t1\t0\n9.0\t9.0\t9.0\t9.0\n",
       {{"1000\t1000\n600\t400\n", "900\t800\n500\t300\n"}, {"\n0\t1\t0\t0\n", "\n0\t1\t1\t0\n"}},
       ""},
      // 373: panels with no colour and no code blocks, a window count.
      {373,
       emptyHead + "1\t3\t0.100000\n" + kWinSelector + kHudSelector + "2\nA\n***\n0\t0\n0\t" +
           "B\n***\n1\t0\n0\t",
       {{"1\nPanel1\n***\n16777215\n", "2\nA\n***\n16777215\n"}},
       emptyPanel("B", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    auto part = member();
    std::string rest;
    ASSERT_EQ(readRecordText(part.get(), c.text + "\nnext\n", c.version, nullptr, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    part->relink();
    std::string expected = hmiEmpty();
    for (const auto& e : c.edits) expected = replaced(expected, e.first, e.second);
    EXPECT_EQ(recordText(part.get()), expected + c.morePanels);
  }
}

// An empty code block as a file of that version stores it.
std::string code(int v) {
  if (v >= 557) return "0\n***\n0\t0\t0\n***\n";
  if (v >= 546) return "0\n0\t0\t0\n***\n";
  return "0\n";
}

struct VersionCase {
  int version;
  std::string text;
  int disabled;
  std::vector<int> settings;
  int border, afterBorder, frameLimit, color;
  std::string title;
  std::string panelRefs;   // "kind/id/name;" of the panel's references
  std::string windowRefs;  // of its first window; "-" for no window
  int windowColor, titleBar, titleColor;
};

std::string root(int v, const std::string& flags) {
  return "900\t800\n500\t300\n12\t13\n1\t2\nT\n" + flags + "0\t1\t0\t1\n0\t4\t0.050000\n" +
         (v > 600 ? "255\t1\n" : v >= 564 ? "255\n" : "") + code(v) + code(v);
}

std::string panelWithWindow(int v, const std::string& panelRef, const std::string& windowHead,
                            const std::string& windowRef) {
  return "1\nP\n***\n" + std::string(v >= 375 ? "255\n" : "") + code(v) + code(v) + "0\t1\n" +
         panelRef + "1\tW\n***\n10\t20\t30\t40\n1\t0\t1\t0\t1\t0\n" + windowHead + code(v) +
         code(v) + "0\t1\n" + windowRef;
}

std::string refsOf(const std::vector<SpriteRef>& refs) {
  std::string s;
  for (const SpriteRef& r : refs)
    s += std::to_string(r.kind) + "/" + std::to_string(r.id) + "/" + r.name + ";";
  return s;
}

TEST_F(HmiRecordTest, OldVersionsReadTheirOwnForms) {
  const std::string oldArea = "900\t800\n500\t300\n";
  const std::vector<VersionCase> cases = {
      // Up to 240: four dropped numbers before the stored on flag; 238 and 239 two settings,
      // 239 to 280 four dropped numbers after them.
      {238, oldArea + "1.0\t2.0\t3.0\t4.0\t0\n1\t0\n", 1, {1, 0, 0, 0}, 0, 1, 1, 0xFFFFFF,
       "HMI Panel", "", "-", 0, 0, 0},
      {239, oldArea + "1.0\t2.0\t3.0\t4.0\t1\n0\t0\n5.0\t6.0\t7.0\t8.0\n", 0, {0, 0, 0, 0}, 0,
       1, 1, 0xFFFFFF, "HMI Panel", "", "-", 0, 0, 0},
      {240, oldArea + "1.0\t2.0\t3.0\t4.0\t1\n1\t1\t1\t1\n5.0\t6.0\t7.0\t8.0\n", 0,
       {1, 1, 1, 1}, 0, 1, 1, 0xFFFFFF, "HMI Panel", "", "-", 0, 0, 0},
      // 241: the title line, the on flag and the border only.
      {241, oldArea + "12.5\t13.5\nOld@HMI\n1\t1\n1\t0\t1\t0\n5.0\t6.0\t7.0\t8.0\n", 0,
       {1, 0, 1, 0}, 1, 1, 1, 0xFFFFFF, "Old HMI", "", "-", 0, 0, 0},
      // 313: the setting after the border; no frame line yet.
      {313, oldArea + "12\t13\n1\t2\nOld@HMI\n0\t1\t0\n0\t1\t0\t1\n", 1, {0, 1, 0, 1}, 1, 0, 1,
       0xFFFFFF, "Old HMI", "", "-", 0, 0, 0},
      // 344: the frame line, the selectors and the panels (references without names, no
      // windows).
      {344, root(344, "1\t0\t0\n") + "1\nP\n***\n0\t1\n3\t2\n", 0, {0, 1, 0, 1}, 0, 0, 0,
       0xFFFFFF, "T", "3/2/;", "-", 0, 0, 0},
      // 374: code blocks and windows; the window's title line without colour.
      {374, root(374, "1\t0\t0\n") + panelWithWindow(374, "3\t2\n", "0\t255\n", "3\t4\n"), 0,
       {0, 1, 0, 1}, 0, 0, 0, 0xFFFFFF, "T", "3/2/;", "3/4/;", 0xFFFFFF, 0, 255},
      // 375: panel and window colours.
      {375, root(375, "1\t0\t0\n") + panelWithWindow(375, "3\t2\n", "65280\t0\t255\n", "3\t4\n"),
       0, {0, 1, 0, 1}, 0, 0, 0, 0xFFFFFF, "T", "3/2/;", "3/4/;", 65280, 0, 255},
      // 478: names in references.
      {478,
       root(478, "1\t0\t0\n") +
           panelWithWindow(478, "3\t2\tLamp2\n", "65280\t0\t255\n", "3\t4\tLamp4\n"),
       0, {0, 1, 0, 1}, 0, 0, 0, 0xFFFFFF, "T", "3/2/Lamp2;", "3/4/Lamp4;", 65280, 0, 255},
      // 500: window references without names, panel references with.
      {500,
       root(500, "1\t0\t0\n") +
           panelWithWindow(500, "3\t2\tLamp2\n", "65280\t0\t255\n", "3\t4\n"),
       0, {0, 1, 0, 1}, 0, 0, 0, 0xFFFFFF, "T", "3/2/Lamp2;", "3/4/;", 65280, 0, 255},
      // 564 and 600: the root's colour, no menu.
      {564,
       root(564, "1\t0\t0\n") +
           panelWithWindow(564, "3\t2\tLamp2\n", "65280\t0\t255\n", "3\t4\tLamp4\n"),
       0, {0, 1, 0, 1}, 0, 0, 0, 255, "T", "3/2/Lamp2;", "3/4/Lamp4;", 65280, 0, 255},
      {600,
       root(600, "1\t0\t0\n") +
           panelWithWindow(600, "3\t2\tLamp2\n", "65280\t0\t255\n", "3\t4\tLamp4\n"),
       0, {0, 1, 0, 1}, 0, 0, 0, 255, "T", "3/2/Lamp2;", "3/4/Lamp4;", 65280, 0, 255},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    auto part = member();
    std::string rest;
    ASSERT_EQ(readRecordText(part.get(), c.text + "\nnext\n", c.version, nullptr, &rest), 1);
    EXPECT_EQ(afterSpace(rest), "next\n");
    HmiSprites* hmi = hmiOfPart(part.get());
    part->relink();
    EXPECT_EQ(hmi->disabled, c.disabled);
    for (int i = 0; i < 4; i++) EXPECT_EQ(hmi->settings[i], c.settings[(size_t)i]) << i;
    EXPECT_EQ(hmi->border, c.border);
    EXPECT_EQ(hmi->afterBorder, c.afterBorder);
    EXPECT_EQ(hmi->frameLimit, c.frameLimit);
    EXPECT_EQ(hmi->color, c.color);
    EXPECT_EQ(hmi->menu, 1);
    EXPECT_EQ(hmi->title, c.title);
    ASSERT_EQ(hmi->panels.size(), 1u);
    HmiPanel* p = hmi->panels[0].get();
    EXPECT_EQ(refsOf(p->refs), c.panelRefs);
    if (c.windowRefs == "-") {
      EXPECT_TRUE(p->windows.empty());
      continue;
    }
    ASSERT_EQ(p->windows.size(), 1u);
    HmiWindow* w = p->windows[0].get();
    EXPECT_EQ(w->name, "W");
    EXPECT_EQ(refsOf(w->refs), c.windowRefs);
    EXPECT_EQ(w->color, c.windowColor);
    EXPECT_EQ(w->titleBar, c.titleBar);
    EXPECT_EQ(w->titleColor, c.titleColor);
    EXPECT_EQ(w->x, 10);
    EXPECT_EQ(w->height, 40);
    EXPECT_EQ(w->modal, 1);
    EXPECT_EQ(w->noFrame, 0);
    EXPECT_EQ(w->flag5, 1);
    // Relinking installs the default code of panel and window.
    EXPECT_NE(std::string(p->callback.text ? p->callback.text : "").find("case RESET"),
              std::string::npos);
    EXPECT_NE(std::string(w->definitions.text ? w->definitions.text : "").find("using W:"),
              std::string::npos);
  }
}

TEST_F(HmiRecordTest, NamelessReferencesAreNotWritten) {
  const std::string text = root(374, "1\t0\t0\n") +
                           panelWithWindow(374, "3\t2\n", "0\t255\n", "3\t4\n");
  auto part = member();
  ASSERT_EQ(readRecordText(part.get(), text, 374), 1);
  part->relink();
  LogCapture log;
  const std::string out = recordText(part.get());
  EXPECT_NE(out.find("0\t0\n1\tW\n"), std::string::npos) << out;  // panel: no reference left
  EXPECT_NE(log.text().find("Removing nameless sprite!"), std::string::npos);
}

TEST_F(HmiRecordTest, RefusedRecordsLeaveTheHmiAsItWas) {
  const std::string good =
      root(610, "1\t0\t0\n") + "1\nP\n***\n255\n" + kPanelDefinitions +
      "***\n0\t154\t10\npanel.def\n" + kPanelCallback + "***\n0\t154\t11\npanel.code\n" +
      "1\t1\n3\t2\tLamp2\n1\tW\n***\n10\t20\t30\t40\n1\t0\t1\t0\t1\t0\n65280\t0\t255\n" +
      "0\n***\n0\t0\t0\n***\n0\n***\n0\t0\t0\n***\n0\t1\n3\t4\tLamp4\n";
  const std::string longName(80, 'N');
  const std::string longRef(82, 'R');
  struct Case {
    const char* what;
    std::string from, to;
    const char* names;  // the diagnostic names this
  };
  const Case cases[] = {
      {"panel references above what follows", "1\t1\n3\t2\tLamp2\n", "1\t3\n3\t2\tLamp2\n",
       "HMI panel P"},
      {"window references above what follows", "0\t1\n3\t4\tLamp4\n", "0\t2\n3\t4\tLamp4\n",
       "HMI window W"},
      {"more windows than follow", "\n1\tW\n", "\n2\tW\n", "HMI window"},
      {"a reference line cut short", "3\t2\tLamp2\n", "3\t2\n", "HMI panel P"},
      {"a panel name too long", "1\nP\n", "1\n" + longName + "\n", "HMI panel"},
      {"a window name too long", "1\tW\n", "1\t" + longName + "\n", "HMI window"},
      {"a reference name too long", "3\t4\tLamp4\n", "3\t4\t" + longRef + "\n", "HMI window W"},
      // A NUL byte would end the name when it is written back.
      {"a NUL byte in a reference name", "3\t4\tLamp4\n", std::string("3\t4\t\0Lamp4\n", 11),
       "HMI window W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto part = member();
    const std::string before = recordText(part.get());
    LogCapture log;
    EXPECT_EQ(readRecordText(part.get(), replaced(good, c.from, c.to), 610), 0);
    EXPECT_NE(log.text().find(c.names), std::string::npos) << log.text();
    EXPECT_EQ(recordText(part.get()), before);
  }
  // A record cut short in the last panel's code block.
  {
    auto part = member();
    const std::string before = recordText(part.get());
    const std::string text = hmiEmpty();
    LogCapture log;
    EXPECT_EQ(readRecordText(part.get(), text.substr(0, text.size() - 10), 610), 0);
    EXPECT_NE(log.text().find("HMI panel Panel1"), std::string::npos) << log.text();
    EXPECT_EQ(recordText(part.get()), before);
  }
  auto part = member();
  ASSERT_EQ(readRecordText(part.get(), good, 610), 1);
}

TEST_F(HmiRecordTest, PanelSelectionScaleAndNames) {
  auto part = member();
  HmiSprites* hmi = hmiOfPart(part.get());
  hmi->getOrCreatePanel("Gauges");
  EXPECT_EQ(hmi->winPanel, 1);
  struct SelectCase {
    int index, result, stored;
  };
  for (const SelectCase& c : {SelectCase{0, 1, 0}, SelectCase{1, 1, 1}, SelectCase{2, 0, -1},
                              SelectCase{-1, 0, -1}}) {
    EXPECT_EQ(hmi->selectWinPanel(c.index), c.result) << c.index;
    EXPECT_EQ(hmi->winPanel, c.stored) << c.index;
    EXPECT_EQ(hmi->selectHudPanel(c.index), c.result) << c.index;
    EXPECT_EQ(hmi->hudPanel, c.stored) << c.index;
  }
  EXPECT_EQ(hmi->selectWinPanelByName("gauges"), 0);  // by name the case counts
  EXPECT_EQ(hmi->selectWinPanelByName("Gauges"), 1);
  EXPECT_EQ(hmi->findPanel("gauges"), hmi->panels[1].get());
  int index = -2;
  EXPECT_EQ(hmi->panelNames(&index), "Panel1,Gauges");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(hmi->windowNames(&index), "Base Window,+");
  EXPECT_EQ(index, 0);
  hmi->selectWindow(2);  // beyond the last window: windows are made up to it
  EXPECT_EQ(hmi->windowNames(&index), "Base Window,Win1,Win2,+");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(hmi->current, &hmi->panels[1]->windows[1]->sprites);
  EXPECT_EQ(hmi->panels[1]->windows[0]->x, hmi->posX + 50);

  struct ScaleCase {
    int zoomSwitch;
    float set, expectedSet, add, expectedAdd;
  };
  for (const ScaleCase& c : {ScaleCase{1, 0.001f, 0.01f, 0.5f, 0.51f},
                             ScaleCase{1, 2.0f, 2.0f, -5.0f, 0.01f},
                             ScaleCase{0, 3.0f, 1.0f, 0.5f, 1.0f}}) {
    hmi->settings[1] = (int16_t)c.zoomSwitch;
    hmi->setScale(c.set);
    EXPECT_FLOAT_EQ(hmi->scale, c.expectedSet) << c.set;
    hmi->addScale(c.add);
    EXPECT_FLOAT_EQ(hmi->scale, c.expectedAdd) << c.add;
  }
}

// The main file without its line 2 (the database id, drawn for each new database).
std::string withoutIdLine(const std::string& s) {
  const size_t a = s.find('\n'), b = s.find('\n', a + 1);
  return s.substr(0, a) + s.substr(b);
}

// The HMI record closes the main file: saved, loaded and saved again byte for byte; a main
// file whose HMI record does not read loads nothing and the database keeps what it had.
TEST_F(HmiRecordTest, DatabaseSaveLoadSaveKeepsTheRecordAndARefusedOneKeepsTheDatabase) {
  TestInstall install;
  ScratchDir dir;
  const std::string record = replaced(hmiEmpty(), "HMI@Panel\n", "Cockpit\n");
  const std::string mainFile = dir.file("H/H.db");
  std::string first;
  {
    Database db;
    ASSERT_EQ(readRecordText(db.hmi, record, 610), 1);
    // Saved, relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    ASSERT_EQ(db.save(dir.path().c_str(), "H"), 1);
    db.relinkAll();
    ASSERT_EQ(db.save(dir.path().c_str(), "H"), 1);
    first = readWholeFile(mainFile);
  }
  ASSERT_GE(first.size(), record.size());
  EXPECT_EQ(first.substr(first.size() - record.size()), record);
  Database db;
  ASSERT_EQ(db.load(dir.path().c_str(), "H"), 1);
  ASSERT_EQ(db.save(dir.path().c_str(), "H"), 1);
  const std::string second = readWholeFile(mainFile);
  EXPECT_EQ(withoutIdLine(second), withoutIdLine(first));

  // A window count above the windows that follow.
  writeWholeFile(mainFile, replaced(second, "panel.code\n0\t0\n0\t", "panel.code\n0\t0\n1\tWin1\n"));
  db.setStartScenario("Kept");
  LogCapture log;
  EXPECT_EQ(db.load(dir.path().c_str(), "H"), 0);
  EXPECT_NE(log.text().find("HMI window"), std::string::npos) << log.text();
  EXPECT_STREQ(db.startScenario, "Kept");
  EXPECT_EQ(hmiOf(&db)->title, "Cockpit");
}

}  // namespace
