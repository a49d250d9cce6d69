// The Gdi family (hmi_gdi, hmi_gdimap, hmi_gdiosg), loaded through the sprite loader: ".gdi"
// export and import, the records of every version, the scene view's mouse state, drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "plugins/hmi_gdimap/hmi_gdimap.h"
#include "plugins/hmi_gdiosg/hmi_gdiosg.h"
#include "plugins/widget_frame/tests/widget_test_env.h"

namespace {

// A code item's block as a file of database version db holds it, with text.
std::string codeBlock(const char* text, int db) {
  CodeItem item;
  // setText gets a writable copy, cut to 255 characters if the text is longer.
  char copy[256];
  snprintf(copy, sizeof copy, "%s", text);
  item.setText(copy, nullptr);
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  // The switch is turned off so that the text is really written, then put back for the other
  // tests.
  const int saved = omitCode;
  omitCode = 0;
  item.write(f);
  omitCode = saved;
  // Closing the memory stream brings buffer and size up to date, so both are read only afterwards;
  // the buffer is then ours to free.
  fclose(f);
  std::string block(buffer, size);
  free(buffer);
  // The name and owner lines come only with newer databases.
  const size_t end = block.find(text) + strlen(text);
  // Everything after the text is cut off and rebuilt for the wanted database: 610 gets both
  // additions, 499 and 500 get neither.
  std::string out = block.substr(0, end) + "\n";
  if (db >= 557) out += "***\n";
  if (db >= 546) out += "0\t0\t0\n***\n";
  return out;
}

// The Gdi part of a record of (v, db), without its mouse code.
std::string gdiHead(int v, int db, int kind) {
  // The first line sets fillEnabled 1, fillPercent 40 and locked 0; the second is the frame, whose
  // last value, 40, is its height.
  return "1\t40\t0\n10.000000\t20.000000\t30.000000\t40.000000\n" +
         spriteRecordText(v, db, kind, "area", 1);
}

// Gives each test a fresh widget installation and the managers of the three libraries, all held as
// GdiMgr because the map and scene managers derive from it.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.loaded, 7);
    gdi = w.mgr<GdiMgr>("Gdi");
    map = w.mgr<GdiMgr>("GdiMap");
    osg = w.mgr<GdiMgr>("GdiOsg");
  }
  template <class T>
  T* make(GdiMgr* m, const char* name) {
    // A null result means that the sprite was created, so it is then looked up by name. T must be
    // the type that this manager makes, since the cast is unchecked.
    EXPECT_EQ(m->createSprite(name, 0), nullptr);
    auto* s = static_cast<T*>(m->findSprite(name));
    s->moveBy(100, 100);
    s->setVisible(1);
    s->layout();
    return s;
  }
  WidgetInstall w;
  GdiMgr* gdi = nullptr;
  GdiMgr* map = nullptr;
  GdiMgr* osg = nullptr;
};

TEST_F(GdiTest, ExportAndImport) {
  const std::string data = getCorvaneData();
  const std::string shared = data + "/shared/HMI";
  ASSERT_EQ(system(("mkdir -p '" + shared + "'").c_str()), 0);
  const std::string other = w.install.dir.path() + "/x";
  mkdir(other.c_str(), 0755);
  Gdi* area = make<Gdi>(gdi, "area");
  const std::string deep = other + "/deep";
  struct Case {
    const char* path;
    const char* folder;
    std::string written;  // "" refused
  };
  // The cases cover the shared folder, a given folder, an extension in capitals, two refusals, and
  // a path with its own directory, for which the folder is ignored.
  const Case cases[] = {
      {"panel1", nullptr, shared + "/panel1.gdi"},
      {"panel1", other.c_str(), other + "/panel1.gdi"},
      {"panel1.GDI", nullptr, shared + "/panel1.GDI"},
      {"a.txt", nullptr, ""},
      {"a.txt", other.c_str(), ""},
      {deep.c_str(), "ignored", other + "/deep.gdi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(area->exportFile(c.path, c.folder), c.written.empty() ? 0 : 1);
    if (c.written.empty()) continue;
    const std::string text = readWholeFile(c.written);
    // The file must be the two version lines followed by exactly the record that the widget writes
    // elsewhere.
    EXPECT_EQ(text, "56\n610\n" + recordOf(area));
  }
  // This name would appear if the slash between the shared folder and the file name were lost.
  EXPECT_FALSE(fileExists((data + "/shared/HMIpanel1.gdi").c_str()));
  EXPECT_STREQ(area->exportExtension(), ".gdi");

  const float at[2] = {10, 20};
  ASSERT_EQ(gdi->importGdi("panel1", nullptr, at), 1);
  ASSERT_EQ(gdi->sprites.count(), 2);
  // Index 0 is the exported area itself, so the first import is at index 1.
  auto* imported = static_cast<Gdi*>(gdi->sprites.get(1));
  EXPECT_FLOAT_EQ(imported->frame.x, 10);
  EXPECT_FLOAT_EQ(imported->frame.y, 20);
  EXPECT_STREQ(imported->name, "area");  // not checked against the others
  ASSERT_EQ(gdi->importGdi("panel1", other.c_str(), nullptr), 1);
  // Without a position the recorded one stays: make() had moved the area to 100 before the export.
  EXPECT_FLOAT_EQ(static_cast<Gdi*>(gdi->sprites.get(2))->frame.x, 100);
  EXPECT_EQ(gdi->importGdi("a.txt", nullptr, at), 0);
  EXPECT_EQ(gdi->importGdi("nothing", nullptr, at), 0);
  // The record stops after the fill line, so reading the frame fails and the count below stays at
  // 3.
  writeWholeFile(shared + "/cut.gdi", "56\n610\n1\t40\t0\n");
  EXPECT_EQ(gdi->importGdi("cut", nullptr, at), 0);
  EXPECT_EQ(gdi->sprites.count(), 3);

  EXPECT_STREQ(gdi->fileFilter(), "*.gdi");
  // The map and scene managers offer no file filter and refuse even a file that the Gdi manager
  // accepts.
  for (GdiMgr* m : {map, osg}) {
    EXPECT_EQ(m->fileFilter(), nullptr);
    EXPECT_EQ(m->importGdi("panel1", nullptr, at), 0);
    EXPECT_EQ(m->sprites.count(), 0);
  }
  // A scene view exports itself like any Gdi area.
  GdiOsg* view = make<GdiOsg>(osg, "view");
  EXPECT_EQ(view->exportFile("view1", nullptr), 1);
  EXPECT_TRUE(fileExists((shared + "/view1.gdi").c_str()));
}

// Versions 16 and 17 lie on either side of the point where mouse code joins the record.
TEST_F(GdiTest, GdiRecordsWithAndWithoutMouseCode) {
  struct Case {
    int v;
    bool code;
  };
  for (const Case& c : {Case{16, false}, Case{17, true}}) {
    SCOPED_TRACE(c.v);
    std::string text = gdiHead(c.v, 610, SP_Gdi);
    if (c.code) text += codeBlock("onClick();", 610);
    auto* g = static_cast<Gdi*>(gdi->newSprite());
    // The placeholder makes sure that the empty rest checked below was really set by the read. An
    // empty rest means that the record was consumed to its end.
    std::string rest = "?";
    ASSERT_EQ(readRecordText(g, text, c.v, 610, &rest), 1);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(g->fillEnabled, 1);
    EXPECT_EQ(g->fillPercent, 40);
    EXPECT_FLOAT_EQ(g->frame.h, 40);
    EXPECT_EQ(g->mouseCode.text != nullptr, c.code);
    // The widget from newSprite is deleted here by the test itself.
    delete g;
  }
}

// Each case pairs a settings line with the ten values expected from it. Settings the line lacks
// show their defaults: 0, or 1 for s8. Database 500 against 499 at version 40 decides whether six
// or seven numbers are read, the seventh being s6.
TEST_F(GdiTest, GdiMapSettingsByVersion) {
  struct Case {
    int v, db;
    std::string line;
    int s[10];
  };
  const Case cases[] = {
      {15, 610, "", {0, 2, 3, 0, 4, 5, 0, 0, 1, 0}},
      {21, 610, "1\t2\t3\t4\t5\n", {1, 2, 3, 0, 4, 5, 0, 0, 1, 0}},
      {40, 500, "1\t2\t3\t4\t5\t6\n", {1, 2, 3, 0, 4, 5, 0, 6, 1, 0}},
      {40, 499, "1\t2\t3\t4\t5\t6\t7\n", {1, 2, 3, 0, 4, 5, 6, 7, 1, 0}},
      {54, 610, "1\t2\t3\t4\t5\t6\t7\t8\n", {1, 2, 3, 4, 5, 6, 7, 8, 1, 0}},
      {55, 610, "1\t2\t3\t4\t5\t6\t7\t8\n9\n", {1, 2, 3, 4, 5, 6, 7, 8, 1, 9}},
      {56, 610, "1\t2\t3\t4\t5\t6\t7\t8\n9\t7\n", {1, 2, 3, 4, 5, 6, 7, 8, 7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + "/" + std::to_string(c.db));
    std::string text;
    if (c.v <= 15) {
      // The older layout: the settings s1, s2, s4, s5 right after the frame.
      text = "1\t40\t0\n10.000000\t20.000000\t30.000000\t40.000000\n2\t3\t4\t5\n" +
             spriteRecordText(c.v, c.db, SP_GdiMap, "area", 1);
    } else {
      // From version 16 on the settings come last, after the code block, which for these map
      // records is mouse code only from version 17.
      text = gdiHead(c.v, c.db, SP_GdiMap) + codeBlock("x = 1;", c.db) + c.line;
    }
    auto* m = static_cast<GdiMap*>(map->newSprite());
    std::string rest = "?";
    ASSERT_EQ(readRecordText(m, text, c.v, c.db, &rest), 1) << text;
    EXPECT_EQ(rest, "");
    for (int i = 0; i < 10; i++) EXPECT_EQ(m->mapSettings[i], c.s[i]) << "s" << i;
    delete m;
  }
  // Written: s0 to s7, then s9 and s8.
  GdiMap* m = make<GdiMap>(map, "chart");
  // Setting i holds i + 1, so a swapped pair shows in the text.
  for (int i = 0; i < 10; i++) m->mapSettings[i] = (int16_t)(i + 1);
  const std::string text = recordOf(m);
  // The tail is 16 characters for s0 to s7 and 5 for "10", tab, "9" and newline, 21 in all; s9
  // comes before s8.
  EXPECT_EQ(text.substr(text.size() - 21), "1\t2\t3\t4\t5\t6\t7\t8\n10\t9\n");
  Sprite* copy = m->clone(0, 0);
  EXPECT_EQ(static_cast<GdiMap*>(copy)->mapSettings[9], 10);
  delete copy;
}

TEST_F(GdiTest, SceneViewStateAndRecords) {
  GdiOsg* view = make<GdiOsg>(osg, "view");
  EXPECT_EQ(view->interactionState, 0);
  EXPECT_EQ(view->queryHook1(100, 100), 0);  // a press
  EXPECT_EQ(view->interactionState, 2);
  std::string text = recordOf(view);
  // The last seven characters say that there is no scene text, that the state is 2 from the press,
  // and that osgFlag has its initial 1.
  EXPECT_EQ(text.substr(text.size() - 7), "\n0\t2\n1\n");
  EXPECT_EQ(view->queryHook2(100, 100), 0);  // a release
  EXPECT_EQ(view->interactionState, 1);
  SpriteMouse outside;
  // The pick misses the widget and returns null, yet the state still changes from 1 to 2.
  EXPECT_EQ(view->pick(&outside), nullptr);
  EXPECT_EQ(view->interactionState, 2);  // picking sets it too

  const std::string longScene(300, 's');
  struct Case {
    int v;
    std::string tail;
    bool scene;
    size_t sceneSize;
    int state, flag;
  };
  // Up to version 52 the scene text comes first and is cut to 255 characters. From 53 a presence
  // flag and the state lead, and all 300 characters survive. The last case has no scene text, so
  // its flag line follows directly.
  const Case cases[] = {
      {32, "terrain\n4\t5\t2\ndropped\n", true, 7, 2, 1},   // no osgFlag yet
      {33, "terrain\n4\t5\t1\ndropped\n0\n", true, 7, 1, 0},
      {52, longScene + "\n4\t5\t1\ndropped\n3\n", true, 255, 1, 3},  // an old buffer's worth
      {53, "1\t2\n" + longScene + "\n4\n", true, 300, 2, 4},
      {53, "0\t1\n5\n", false, 0, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    auto* o = static_cast<GdiOsg*>(osg->newSprite());
    const std::string record = gdiHead(c.v, 610, SP_GdiOsg) + codeBlock("x = 1;", 610) + c.tail;
    std::string rest = "?";
    ASSERT_EQ(readRecordText(o, record, c.v, 610, &rest), 1) << record;
    EXPECT_EQ(rest, "");
    EXPECT_EQ(o->hasSceneText, c.scene);
    EXPECT_EQ(o->sceneText.size(), c.sceneSize);
    EXPECT_EQ(o->interactionState, c.state);
    EXPECT_EQ(o->osgFlag, c.flag);
    delete o;
  }
  // A copy owns its scene text.
  view->hasSceneText = true;
  view->sceneText = "harbour";
  Sprite* copy = view->clone(0, 0);
  // The original leaves its manager before the copy is checked, so the copy cannot depend on it.
  osg->removeSprite(view);
  EXPECT_EQ(osg->sprites.count(), 0);
  EXPECT_EQ(static_cast<GdiOsg*>(copy)->sceneText, "harbour");
  delete copy;
}

TEST_F(GdiTest, Drawing) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl{"gdi"};
  GdiDisplayPrefs prefs;
  prefs.colour = 0x00FF00;
  struct Case {
    GdiMgr* m;
    bool prefs;
    int edge, inside, outside, white;  // clear colour white or black
  };
  const Case cases[] = {
      {nullptr, true, 0x00FF00, 0, 0, 0},          // Gdi: outlined in the preferences' colour
      {nullptr, false, 0x0000FF, 0, 0, 0},         // without them in the current colour
      {nullptr, true, 0x00FF00, 0, 0, 2},          // GdiOsg like Gdi
      {nullptr, true, 0, 0, 0xFFFFFF, 1},          // GdiMap: filled black
  };
  Gdi* area = make<Gdi>(gdi, "area");
  GdiMap* chart = make<GdiMap>(map, "chart");
  GdiOsg* view = make<GdiOsg>(osg, "view");
  // The index picks the one widget visible in each pass: 0 and 1 the Gdi, 2 the scene view, 3 the
  // map.
  for (int i = 0; i < 4; i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    area->setVisible(i < 2);
    view->setVisible(i == 2);
    chart->setVisible(i == 3);
    gl.setOptions(c.prefs ? &prefs : nullptr, nullptr);
    resetPixelView();
    // A black fill would not show on a black surface, so the map is drawn on white. The clear
    // colour then goes back to black for later clears.
    if (c.white == 1) {
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glClearColor(0, 0, 0, 1);
    }
    // Red is 0x0000FF in the packed order used here, which is the edge expected when no
    // preferences replace it. popColor below undoes this call.
    gl.setColor(1.0f, 0.0f, 0.0f);
    w.hmi->drawCurrent(&gl);
    gl.popColor();
    if (c.white == 1) {
      expectPixel(100, 100, 0);
      expectPixel(50 - 5, 100, 0xFFFFFF);
      EXPECT_FLOAT_EQ(gl.bkgcol[0], 1.0f);
    } else {
      expectPixel(100, 100, 0);
      // The left edge lies on the border between two pixel columns, so either 49 or 50 may carry
      // the line.
      EXPECT_TRUE(pixelIs(49, 100, c.edge) || pixelIs(50, 100, c.edge));
      expectPixel(45, 100, 0);
    }
  }
}

}  // namespace
