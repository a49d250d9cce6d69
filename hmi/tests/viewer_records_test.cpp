// Viewer records: every kind with other than default values through "viewers.db" and the
// runtime export (the engine's reading: engine/hmi/tests/engine_viewer_kinds.cpp), legacy
// layouts as ".vwr" fixtures, and lists that must be refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/paths.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/code_item.h"
#include "dbobj/viewer_list.h"
#include "hmi/tests/viewer_test_env.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "maps/terrain_rep.h"
#include "install/install.h"

namespace {

TEST_F(ViewerRecordTest, EveryKindRoundTripsThroughViewersDbByteForByte) {
  std::string first;
  {
    Database db;
    ViewerList* list = viewerListOf(&db);
    ASSERT_NE(list, nullptr);
    fillEveryKind(*list);
    ASSERT_EQ(db.save(parent.c_str(), "V"), 1);
    first = readWholeFile(parent + "/V/viewers.db");
  }
  EXPECT_EQ(first.compare(0, 7, "65\t610\n"), 0);
  Database again;
  ASSERT_EQ(again.load(parent.c_str(), "V"), 1);
  ViewerList* list = viewerListOf(&again);
  ASSERT_EQ(list->viewers.count(), 15);
  // Settings that the record carries came back.
  auto* osg = defOf<OsgViewer>(*list, VK_Osg);
  EXPECT_EQ(osg->trackedId, 321);
  EXPECT_EQ(osg->a[11], 111);
  EXPECT_FLOAT_EQ(osg->f[7], 3.5f);
  EXPECT_STREQ(defOf<GEarthViewer>(*list, VK_GEarth)->kmlStyle.getText(), "<Style id=\"X\"/>\n");
  EXPECT_STREQ(defOf<QtViewer>(*list, VK_Qt)->exeName, "front_end");
  EXPECT_STREQ(osg->extraFiles.get(0), "C:/extra/one.cpp");
  ASSERT_EQ(again.save(parent.c_str(), "V"), 1);
  EXPECT_EQ(readWholeFile(parent + "/V/viewers.db"), first);
}

// Legacy layouts, each a ".vwr" fixture holding one viewer.
class LegacyRecordTest : public ViewerRecordTest {
 protected:
  ViewerDef* importOne(const char* name, ViewerList& list) {
    EXPECT_EQ(list.importFile((fixture(name)).c_str()), 1) << name;
    return list.viewers.count() == 1 ? static_cast<Viewer*>(list.viewers.get(0))->definition
                                     : nullptr;
  }
};

TEST_F(LegacyRecordTest, OpenGL60ReadsColourThenBothSizesThenThePair) {
  ViewerList list;
  auto* gl = static_cast<OpenGLViewer*>(importOne("opengl_v60.vwr", list));
  ASSERT_NE(gl, nullptr);
  EXPECT_FLOAT_EQ(gl->background[1], 0.5f);
  EXPECT_EQ(gl->windowWidth, 640);
  EXPECT_EQ(gl->windowHeight, 480);
  EXPECT_EQ(gl->windowX, 10);   // not in this layout
  EXPECT_EQ(gl->h[0], 1);
}

TEST_F(LegacyRecordTest, Osg280TakesTheRuntimeNamesAndDropsExtraFiles) {
  ViewerList list;
  auto* osg = static_cast<OsgViewer*>(importOne("osg_v280.vwr", list));
  ASSERT_NE(osg, nullptr);
  EXPECT_STREQ(osg->headerFile, "/rt/7/OSG/cv_runtime_osg.h");
  EXPECT_STREQ(osg->sourceFile, "/rt/7/OSG/cv_runtime_osg.cpp");
  EXPECT_EQ(osg->extraFiles.count(), 0);
  EXPECT_EQ(osg->windowWidth, 1024);
  EXPECT_EQ(osg->autoCode, 1);
  EXPECT_EQ(osg->osgVersion, 34);
}

TEST_F(LegacyRecordTest, Osg400SetsEveryScenariosThreeDViewAnd500SetsNone) {
  for (const char* name : {"osg_v400.vwr", "osg_v500.vwr"}) {
    Database db;
    auto* one = new ScnRep(&db);
    auto* two = new ScnRep(&db);
    db.addScenario(one);
    db.addScenario(two);
    ASSERT_NE(one->mapArea, nullptr);
    const double before = one->mapArea->threeD.coord2.x;
    ViewerList* list = viewerListOf(&db);
    ASSERT_EQ(list->importFile(fixture(name).c_str()), 1) << name;
    auto* osg = static_cast<OsgViewer*>(list->findDef(VK_Osg));
    ASSERT_NE(osg, nullptr);
    EXPECT_EQ(osg->osgVersion, 36) << name;
    if (std::strcmp(name, "osg_v400.vwr") == 0) {
      for (ScnRep* s : {one, two}) {
        EXPECT_DOUBLE_EQ(s->mapArea->threeD.coord1.x, 100.0);   // B, the first line
        EXPECT_DOUBLE_EQ(s->mapArea->threeD.coord2.y, 250.0);   // A, the second
        EXPECT_EQ(s->mapArea->threeD.coord2.ctype, 0);
      }
    } else {
      EXPECT_DOUBLE_EQ(one->mapArea->threeD.coord2.x, before);
    }
  }
}

TEST_F(LegacyRecordTest, DatabaseLoadSetsTheViewsOnceItsScenariosAreRead) {
  Database db;
  ViewerList* list = viewerListOf(&db);
  std::string text = readWholeFile(fixture("osg_v400.vwr"));
  text.erase(0, text.find('\n') + 1);   // the member reads the body with the file's version
  FILE* f = streamOf(text);
  ASSERT_EQ(db.viewers->read(f, 400, nullptr), 1);
  std::fclose(f);
  auto* scenario = new ScnRep(&db);   // read after the viewers, as in the main file
  db.addScenario(scenario);
  ASSERT_NE(scenario->mapArea, nullptr);
  db.viewers->relink();
  EXPECT_DOUBLE_EQ(scenario->mapArea->threeD.coord2.x, 200.0);
  EXPECT_DOUBLE_EQ(scenario->mapArea->threeD.coord1.z, 5.0);
  EXPECT_FALSE(list->findDef(VK_Osg)->hasLegacyView);
}

TEST_F(LegacyRecordTest, OtherKindsOfOldLayouts) {
  {
    ViewerList list;
    auto* stk = static_cast<StkViewer*>(importOne("stk_v150.vwr", list));
    ASSERT_NE(stk, nullptr);
    // After the two paths (the base part carried none), appended to the kind's 21 files.
    ASSERT_EQ(stk->extraFiles.count(), 23);
    EXPECT_STREQ(stk->extraFiles.get(22), "/stk/two.cpp");
    EXPECT_STREQ(stk->scenarioFile, "/stk/scenario.sc");
    EXPECT_EQ(stk->mode, 1);
    EXPECT_STREQ(stk->t2, "XRealTime");
  }
  {
    ViewerList list;
    auto* nimbrel = static_cast<NimbrelViewer*>(importOne("nimbrel_v350.vwr", list));
    ASSERT_NE(nimbrel, nullptr);
    EXPECT_STREQ(nimbrel->buildFolder, "/nimbrel/exe");
    EXPECT_EQ(nimbrel->a1, 7);   // after the skipped line
  }
  {
    ViewerList list;
    auto* oe = static_cast<OsgEarthViewer*>(importOne("osgearth_v499.vwr", list));
    ASSERT_NE(oe, nullptr);
    EXPECT_EQ(oe->autoCode, 1);
    EXPECT_EQ(oe->h[1], 3);
    EXPECT_EQ(oe->windowWidth, 1280);
    EXPECT_EQ(oe->a1, 99);
    EXPECT_EQ(oe->a2, 0);   // not in this layout
  }
  {
    ViewerList list;
    auto* triton = static_cast<TritonViewer*>(importOne("triton_v322.vwr", list));
    ASSERT_NE(triton, nullptr);
    EXPECT_EQ(triton->mode, 2);
    EXPECT_EQ(triton->a1, 1);
  }
  {
    ViewerList list;
    auto* qt = static_cast<QtViewer*>(importOne("qt_v325.vwr", list));
    ASSERT_NE(qt, nullptr);
    EXPECT_STREQ(qt->exeName, "gui");
    EXPECT_EQ(qt->qtGui, 0);
  }
}

// Lists that cannot be read are refused whole and leave the list as it was.
TEST_F(ViewerRecordTest, BadListsAreRefusedWholeAndKeepTheList) {
  ViewerList list;
  list.create(0, 0, VK_Console);
  const std::string good = captured([&](FILE* f) { list.write(f); });
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  std::string cut = good.substr(0, good.size() / 2);
  std::string counted = good;
  counted.replace(counted.find("\n1\n") + 1, 1, "2");   // a count above what follows
  const Case cases[] = {
      {"kind 8", "0\n0\n1\n8\n", "kind 8"},
      {"kind 16", "0\n0\n1\n16\n", "kind 16"},
      {"cut short", cut, "viewer 1 (kind 0)"},
      {"count above", counted, "viewer 2 of 2"},
  };
  for (const Case& c : cases) {
    ViewerList target;
    target.create(0, 0, VK_Osg);
    target.setting = 77;
    target.locked = 1;
    LogCapture log;
    FILE* f = streamOf(c.text);
    EXPECT_EQ(target.read(f, 610), 0) << c.what;
    std::fclose(f);
    EXPECT_NE(log.text().find(c.message), std::string::npos) << c.what << ": " << log.text();
    ASSERT_EQ(target.viewers.count(), 1) << c.what;
    EXPECT_STREQ(target.viewers.get(0)->name, "OSG") << c.what;
    EXPECT_EQ(target.setting, 77) << c.what;
    EXPECT_EQ(target.locked, 1) << c.what;
  }
}

TEST_F(ViewerRecordTest, LongTextsKeepWhatFits) {
  ViewerList list;
  Viewer* v = list.create(0, 0, VK_Qt);
  auto* qt = static_cast<QtViewer*>(v->definition);
  const std::string longName(120, 'q');
  setViewerField(qt->exeName, sizeof qt->exeName, longName.c_str());
  EXPECT_EQ(std::strlen(qt->exeName), 79u);
  // A record whose program name is longer than its field.
  std::string text = captured([&](FILE* f) { list.write(f); });
  text.replace(text.find(std::string(79, 'q')), 79, std::string(200, 'q'));
  ViewerList back;
  FILE* f = streamOf(text);
  ASSERT_EQ(back.read(f, 610), 1);
  std::fclose(f);
  EXPECT_EQ(std::string(static_cast<QtViewer*>(back.findDef(VK_Qt))->exeName), std::string(79, 'q'));
}

}  // namespace
