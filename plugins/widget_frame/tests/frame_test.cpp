// What every widget manager does, over the seven managers the catalogue makes from the built
// widget libraries: creation and naming, ".spt" files, runtime blocks, picking, hidden widgets
// and files that cannot be trusted.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "core/paths.h"
#include "core/text_io.h"
#include "dbobj/code_item.h"
#include "plugins/gdi/gdi.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/hmi_label/hmi_label.h"
#include "plugins/widget_frame/tests/widget_test_env.h"

namespace {

struct Kind {
  const char* mgr;
  int kind;
  const char* mgrClass;
  const char* widgetClass;
  const char* emptyName;
};

const Kind kKinds[] = {
    {"TexShape", SP_TexShape, "TexShapeMgr", "TexShape", "Name the Shape!"},
    {"Strip", SP_Strip, "StripMgr", "Strip", "Name the Strip!"},
    {"Horizon", SP_Horizon, "HorizonMgr", "Horizon", "Name the Horizon!"},
    {"Gdi", SP_Gdi, "GdiMgr", "Gdi", "Name the Gdi!"},
    {"GdiMap", SP_GdiMap, "GdiMapMgr", "GdiMap", "Name the GdiMap!"},
    {"GdiOsg", SP_GdiOsg, "GdiOsgMgr", "GdiOsg", "Name the GdiOsg!"},
    {"Label", SP_Label, "LabelMgr", "Label", "Name the Label!"},
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.loaded, 7);
    ASSERT_EQ(w.hmi->managers.count(), 7);
  }
  WidgetMgr* mgr(const char* name) { return w.mgr<WidgetMgr>(name); }
  std::string sptFile(const char* name) { return w.sptFolder() + "/base/" + name + ".spt"; }
  WidgetInstall w;
};

TEST_F(FrameTest, CreationNamesSelectsAndMarks) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.mgr);
    WidgetMgr* m = mgr(k.mgr);
    EXPECT_STREQ(m->className(), k.mgrClass);
    EXPECT_EQ(m->kind, k.kind);
    EXPECT_STREQ(m->createSprite("", 0), k.emptyName);
    EXPECT_EQ(m->modified, 0);
    EXPECT_EQ(m->createSprite("a1", 7), nullptr);
    EXPECT_STREQ(m->createSprite("a1", 0), "Already exist with this name!");
    EXPECT_EQ(m->createSprite("a2", 8), nullptr);
    ASSERT_EQ(m->sprites.count(), 2);
    EXPECT_EQ(m->modified, 1);
    int selected = 0;
    for (int i = 0; i < m->sprites.count(); i++) selected += m->sprites.get(i)->isSelected();
    EXPECT_EQ(selected, 1);
    Sprite* a2 = m->findSprite("a2");
    ASSERT_NE(a2, nullptr);
    EXPECT_TRUE(a2->isSelected());
    EXPECT_EQ(a2->spare, 8);
    EXPECT_EQ(a2->kind, k.kind);
    EXPECT_STREQ(a2->kindName(), k.widgetClass);
    EXPECT_STREQ(a2->codeText(0), "");
    EXPECT_EQ(a2->manager, m);
  }
  // The same name in another manager does not conflict (every manager above holds "a1").
  EXPECT_EQ(w.hmi->countAll(), 14);
}

TEST_F(FrameTest, SptFilesLoadAndSaveAsTheyWere) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.mgr);
    WidgetMgr* m = mgr(k.mgr);
    ASSERT_EQ(m->createSprite("first", 0), nullptr);
    ASSERT_EQ(m->createSprite("second", 0), nullptr);
    m->findSprite("first")->moveBy(12.5f, -3);
    m->findSprite("second")->setColor(0x123456);
    ASSERT_EQ(m->writeSpt(w.sptFolder().c_str(), "base"), 1);
    const std::string saved = readWholeFile(sptFile(k.mgr));
    EXPECT_EQ(saved.rfind("56\n610\n2\n", 0), 0u) << saved.substr(0, 40);

    // Keep 0 replaces what the manager holds; the widgets save as they were read.
    ASSERT_EQ(m->createSprite("third", 0), nullptr);
    ASSERT_EQ(m->readSpt(w.sptFolder().c_str(), "base", 0), 1);
    ASSERT_EQ(m->sprites.count(), 2);
    EXPECT_STREQ(m->sprites.get(0)->name, "first");
    EXPECT_EQ(m->sprites.get(1)->color, 0x123456);
    ASSERT_EQ(m->writeSpt(w.sptFolder().c_str(), "base"), 1);
    EXPECT_EQ(readWholeFile(sptFile(k.mgr)), saved);

    // Keep 1 appends.
    ASSERT_EQ(m->readSpt(w.sptFolder().c_str(), "base", 1), 1);
    EXPECT_EQ(m->sprites.count(), 4);
    // A suffixed file is imported next to what is held.
    writeWholeFile(w.sptFolder() + "/base/" + k.mgr + "_s1.spt", saved);
    ASSERT_EQ(m->importSpt("s1", w.sptFolder().c_str(), "base"), 1);
    EXPECT_EQ(m->sprites.count(), 6);
    // A missing file with keep 0 empties the manager.
    EXPECT_EQ(m->readSpt(w.sptFolder().c_str(), "nowhere", 0), 0);
    EXPECT_EQ(m->sprites.count(), 0);
  }
}

TEST_F(FrameTest, RuntimeBlockLeavesOutTheMouseCode) {
  auto* gdi = w.mgr<GdiMgr>("Gdi");
  ASSERT_EQ(gdi->createSprite("area", 0), nullptr);
  auto* area = static_cast<Gdi*>(gdi->findSprite("area"));
  char code[] = "int clicks = 0;";
  area->mouseCode.setText(code, nullptr);
  ASSERT_EQ(gdi->writeSpt(w.sptFolder().c_str(), "base"), 1);
  EXPECT_NE(readWholeFile(sptFile("Gdi")).find("clicks"), std::string::npos);

  const std::string rt = w.install.dir.path() + "/panel.rt";
  ASSERT_EQ(gdi->appendRt(w.install.dir.path().c_str(), "panel"), 1);
  const std::string block = readWholeFile(rt);
  EXPECT_EQ(block.rfind("Gdi\n56\n610\n1\n", 0), 0u) << block.substr(0, 40);
  EXPECT_EQ(block.find("clicks"), std::string::npos);
  EXPECT_EQ(omitCode, 0);  // a later save writes the code again

  // The block reads back from after the name line.
  FILE* f = fopen(rt.c_str(), "r");
  int v = 0, db = 0;
  char name[16] = {};
  ASSERT_EQ(fscanf(f, "%15s\n%d\n%d\n", name, &v, &db), 3);
  ASSERT_EQ(gdi->readRt(f, v, db), 1);
  fclose(f);
  ASSERT_EQ(gdi->sprites.count(), 2);
  EXPECT_EQ(static_cast<Gdi*>(gdi->sprites.get(1))->mouseCode.text, nullptr);
}

TEST_F(FrameTest, PickTopTakesTheLastDrawnAndNeverAStripOrHorizon) {
  SpriteMouse mouse;
  mouse.x = 100;
  mouse.y = 100;
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.mgr);
    WidgetMgr* m = mgr(k.mgr);
    ASSERT_EQ(m->createSprite("under", 0), nullptr);
    ASSERT_EQ(m->createSprite("over", 0), nullptr);
    for (int i = 0; i < 2; i++) {
      m->sprites.get(i)->moveBy(100, 100);
      m->sprites.get(i)->layout();
    }
    const bool never = k.kind == SP_Strip || k.kind == SP_Horizon;
    Sprite* hit = m->pickTop(&mouse);
    if (never) {
      EXPECT_EQ(hit, nullptr);
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_STREQ(hit->name, "over");
    }
    SpriteMouse edge = mouse;
    edge.x = 50;  // on the left side: not strictly inside
    EXPECT_EQ(m->pickTop(&edge), nullptr);
  }
}

TEST_F(FrameTest, HiddenWidgetLightsNoPixel) {
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl{"widgets"};
  GdiDisplayPrefs prefs;
  prefs.colour = 0xFFFFFF;
  gl.setOptions(&prefs, nullptr);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.mgr);
    WidgetMgr* m = mgr(k.mgr);
    ASSERT_EQ(m->createSprite("seen", 0), nullptr);
    Sprite* s = m->findSprite("seen");
    s->setColor(0xFFFFFF);
    s->moveBy(100, 100);
    s->layout();
  }
  // Strips and horizons show their picture through a window over the frame; the label fills
  // its box.
  for (const char* name : {"Strip", "Horizon"}) {
    auto* s = static_cast<Strip*>(mgr(name)->findSprite("seen"));
    s->clipCentreX = s->clipCentreY = 100;
    s->clipWidth = s->clipHeight = 60;
    s->fillColor = 0xFFFFFF;
    s->layout();
  }
  static_cast<Label*>(mgr("Label")->findSprite("seen"))->backgroundMode = 1;
  for (int visible = 1; visible >= 0; visible--) {
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(k.mgr);
      resetPixelView();
      gl.setColor(1.0f, 1.0f, 1.0f);
      Sprite* s = mgr(k.mgr)->findSprite("seen");
      s->setVisible(visible);
      w.hmi->drawCurrent(&gl);
      // Only this kind's widget is drawn: the others stay hidden meanwhile.
      s->setVisible(0);
      if (visible) {
        if (k.kind != SP_GdiMap) {
          EXPECT_GT(litPixels(0, 0, 200, 200), 0);
        }
      } else {
        EXPECT_EQ(litPixels(0, 0, 200, 200), 0);
      }
    }
  }
}

// A file whose count the file cannot hold, or whose records end early, changes nothing.
TEST_F(FrameTest, UntrustedFilesLeaveTheManagerAsItWas) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.mgr);
    WidgetMgr* m = mgr(k.mgr);
    ASSERT_EQ(m->createSprite("kept1", 0), nullptr);
    ASSERT_EQ(m->createSprite("kept2", 0), nullptr);
    ASSERT_EQ(m->writeSpt(w.sptFolder().c_str(), "base"), 1);
    const std::string good = readWholeFile(sptFile(k.mgr));
    const std::string body = good.substr(std::string("56\n610\n2\n").size());
    const std::string cases[] = {
        "56\n610\n2000000000\n" + body,
        "56\n610\n3\n" + body,
        "56\n610\n-1\n" + body,
        "56\n610\n2\n" + body.substr(0, body.size() / 2),
        "56\n610\n",
        "",
    };
    for (const std::string& text : cases) {
      writeWholeFile(sptFile(k.mgr), text);
      EXPECT_EQ(m->readSpt(w.sptFolder().c_str(), "base", 0), 0);
      ASSERT_EQ(m->sprites.count(), 2);
      EXPECT_STREQ(m->sprites.get(0)->name, "kept1");
      EXPECT_STREQ(m->sprites.get(1)->name, "kept2");
      writeWholeFile(w.sptFolder() + "/base/" + k.mgr + "_x.spt", text);
      EXPECT_EQ(m->importSpt("x", w.sptFolder().c_str(), "base"), 0);
      EXPECT_EQ(m->sprites.count(), 2);
    }
  }
}

// A save that cannot be written whole (here the file-size limit stops it halfway) fails and
// leaves the file of the last save as it was, with no scratch file beside it.
TEST_F(FrameTest, AFailedSaveKeepsTheOldFile) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.mgr);
    WidgetMgr* m = mgr(k.mgr);
    ASSERT_EQ(m->createSprite("kept", 0), nullptr);
    ASSERT_EQ(m->writeSpt(w.sptFolder().c_str(), "base"), 1);
    const std::string good = readWholeFile(sptFile(k.mgr));
    for (int i = 0; i < 40; i++)
      ASSERT_EQ(m->createSprite(("more" + std::to_string(i)).c_str(), 0), nullptr);

    rlimit held{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &held), 0);
    rlimit cut = held;
    cut.rlim_cur = good.size() + 64;
    auto* signalHeld = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    const int written = m->writeSpt(w.sptFolder().c_str(), "base");
    setrlimit(RLIMIT_FSIZE, &held);
    std::signal(SIGXFSZ, signalHeld);

    EXPECT_EQ(written, 0);
    EXPECT_EQ(readWholeFile(sptFile(k.mgr)), good);
    EXPECT_FALSE(fileExists((sptFile(k.mgr) + ".tmp~").c_str()));
  }
}

}  // namespace
