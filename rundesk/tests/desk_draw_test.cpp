// The map view's frames, read back from the offscreen surface of the draw tests (200 x 200
// pixels), and the mouse on the map: the sample database of a scratch install, no engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/attachment.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"
#include "draw/tests/support/offscreen_gl.h"
#include "engine/tests/support/engine_run.h"
#include "maps/terrain_rep.h"
#include "rundesk/desk.h"
#include "rundesk/tests/support/desk_lists.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

constexpr int kSize = kTestSurfaceSize;

class DeskDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    forgetLink();
    ASSERT_TRUE(stageSampleInstall(install));
  }
  void TearDown() override {
    desk.destroyView();
    forgetLink();
  }
  // The view made and the first scenario loaded.
  void loadFirstScenario() {
    ASSERT_EQ(desk.createView(kSize, kSize), 0) << desk.lastMessage();
    desk.fillScenarios();
    lists.currentRow[IDC_SCENARIOS] = 0;
    desk.load();
    ASSERT_NE(desk.scenario(), nullptr);
  }
  EngineRun keys;   // shared-memory keys of this test
  ScratchInstall install;
  TestLists lists;
  Rundesk desk{&lists};
};

// The colour word 0x00BBGGRR as 0..255 components.
Rgba colourOf(int word) { return Rgba{word & 0xff, (word >> 8) & 0xff, (word >> 16) & 0xff, 255}; }

bool near(const Rgba& a, const Rgba& b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

// Pure red pixels (the red cross of an entity whose check has a message) within 12 pixels of
// spot.
int redAround(const int spot[2]) {
  int red = 0;
  for (int y = spot[1] - 12; y <= spot[1] + 12; y++)
    for (int x = spot[0] - 12; x <= spot[0] + 12; x++) {
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
      const Rgba p = readPixel(x, y);
      if (p.r > 200 && p.g < 40 && p.b < 40) red++;
    }
  return red;
}

// The first interface variable of e's attachments that checks its value against a list of
// allowed values or a "min,max" range, with the text that breaks it; null when none.
Variable* restrictedVariable(EntRep* e, const char** bad) {
  for (GfxObjList* l : {&e->logics, &e->knowledges, &e->models, &e->btrees})
    for (int i = 0; i < l->nbElem(); i++) {
      BaseBhv* a = dynamic_cast<BaseBhv*>(l->get(i));
      if (!a || !a->params) continue;
      for (int c = 0; c < a->params->classes.nbElem(); c++) {
        CInterface* ifc = a->params->classes[c];
        for (int v = 0; v < ifc->variables.nbElem(); v++) {
          Variable* var = ifc->variables[v];
          if (var->nested) continue;
          if (var->allowed) {
            *bad = "no_such_choice";
            return var;
          }
          if (std::strchr(var->range, ',')) {
            *bad = "1e30";
            return var;
          }
        }
      }
    }
  return nullptr;
}

}  // namespace

TEST_F(DeskDraw, BeforeLoadTheViewAsksForAScenarioOnBlack) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_EQ(desk.createView(kSize, kSize), 0) << desk.lastMessage();
  desk.paint(kSize, kSize);
  // Text in white from (10, height - 30) up; the rest black.
  const int lit = litPixels(8, kSize - 34, kSize, kSize - 14);
  EXPECT_GT(lit, 30);
  EXPECT_EQ(litPixels(0, 0, kSize, kSize - 40), 0);
  Rgba corner = readPixel(kSize - 2, 2);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST_F(DeskDraw, WithoutAnInstallOrADatabaseTheViewIsNotMade) {
  REQUIRE_OFFSCREEN_GL();
  // The database in neither folder.
  const std::string moved = install.file("elsewhere");
  ASSERT_EQ(std::rename(install.file("data").c_str(), moved.c_str()), 0);
  EXPECT_EQ(desk.createView(kSize, kSize), -1);
  EXPECT_NE(desk.lastMessage().find("Cannot load the database \"viredored\" from " +
                                    install.path() + "/data/db/console or "),
            std::string::npos)
      << desk.lastMessage();
  EXPECT_EQ(lists.messages.size(), 1u);
  desk.destroyView();
  forgetLink();
  unsetenv("CORVANE_DIR");
  utilCleanup();
  EXPECT_EQ(desk.createView(kSize, kSize), -1);
  EXPECT_NE(desk.lastMessage().find("CORVANE_DIR is not set"), std::string::npos);
  // An install folder too long for the folders kept below it.
  const std::string longInstall = install.path() + "/" + std::string(200, 'd');
  setenv("CORVANE_DIR", longInstall.c_str(), 1);
  utilCleanup();
  EXPECT_EQ(desk.createView(kSize, kSize), -1);
  EXPECT_NE(desk.lastMessage().find("CORVANE_DIR is " + std::to_string(longInstall.size()) +
                                    " characters long: the install folder may be at most 171"),
            std::string::npos)
      << desk.lastMessage();
  unsetenv("CORVANE_DIR");
  utilCleanup();
}

TEST_F(DeskDraw, ALoadFromTheSamplesReportsNoFailedLoad) {
  REQUIRE_OFFSCREEN_GL();
  testing::internal::CaptureStdout();
  const int made = desk.createView(kSize, kSize);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(made, 0) << desk.lastMessage();
  EXPECT_EQ(std::string(desk.database()->folder).find(install.path() + "/data/samples/console"),
            0u)
      << desk.database()->folder;
  EXPECT_EQ(out.find("cannot open database file"), std::string::npos) << out;
}

TEST_F(DeskDraw, TheDatabaseFolderIsPreferredToTheSample) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_TRUE(copyFolderFiles(install.file("data/samples/console/viredored"),
                              install.file("data/db/console/viredored")));
  ASSERT_EQ(desk.createView(kSize, kSize), 0) << desk.lastMessage();
  EXPECT_EQ(std::string(desk.database()->folder).find(install.path() + "/data/db/console"), 0u)
      << desk.database()->folder;
}

TEST_F(DeskDraw, LoadedEntitiesAreDrawnInTheirColoursAndPickedAndDraggedWithTheMouse) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_NO_FATAL_FAILURE(loadFirstScenario());
  ScnRep* s = desk.scenario();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->mapArea->zoom, 1.0f);
  // The first frame after Load already clears with the database's background (the frames
  // before Load cleared with black).
  desk.paint(kSize, kSize);
  const Rgba background = readPixel(2, 2);
  EXPECT_TRUE(near(background, colourOf(desk.database()->options.mapBackground)));
  int checked = 0;
  EntRep* inView = nullptr;
  int inViewRow = -1;
  for (int i = 0; i < s->entityCount(); i++) {
    EntRep* e = s->entity(i);
    int spot[2];
    e->getPos(0, spot);
    if (spot[0] < 10 || spot[0] > kSize - 10 || spot[1] < 10 || spot[1] > kSize - 40) continue;
    // The default drawing plug-in draws colour 0 in white.
    const int colour = e->exportRec->colour != 0 ? e->exportRec->colour : 0xffffff;
    const Rgba seen = readPixel(spot[0], spot[1]);
    EXPECT_TRUE(near(seen, colourOf(colour))) << e->name << " at " << spot[0] << "," << spot[1];
    checked++;
    if (!inView) {
      inView = e;
      inViewRow = i;
    }
  }
  ASSERT_GT(checked, 0) << "no entity of the sample lies inside the view";
  // No zoom text at zoom factor 1: nothing drawn in the text's corner but what the map puts
  // there is checked by the text test; here the picking.
  int spot[2];
  inView->getPos(0, spot);
  desk.mouseDown(1, spot[0], kSize - spot[1]);
  EXPECT_EQ(desk.selection(), inView);
  EXPECT_GT(inView->selCount, 0);
  desk.dialogPaint();
  EXPECT_EQ(lists.current(IDC_ENTITIES), inViewRow);
  desk.mouseUp(1);

  // Drag (tool 26) moves the selected entities by the mouse's way.
  desk.setToolState(TOOL_DRAG);
  desk.mouseDown(1, spot[0], kSize - spot[1]);
  desk.mouseMove(spot[0] + 12, kSize - spot[1]);
  desk.mouseUp(1);
  int moved[2];
  inView->getPos(0, moved);
  EXPECT_NEAR(moved[0], spot[0] + 12, 1);
  EXPECT_NEAR(moved[1], spot[1], 1);

  // A click on empty map drops the selection and the tool.
  desk.mouseDown(1, 1, 1);
  EXPECT_EQ(desk.selection(), nullptr);
  EXPECT_EQ(desk.toolState(), TOOL_NONE);
}

TEST_F(DeskDraw, CreateAndDeleteAtDesignTime) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_NO_FATAL_FAILURE(loadFirstScenario());
  ScnRep* s = desk.scenario();
  const int before = s->entityCount();
  // A row outside the catalog creates nothing.
  lists.currentRow[IDC_CATALOG] = 7;
  desk.create();
  EXPECT_EQ(s->entityCount(), before);
  lists.currentRow[IDC_CATALOG] = 0;
  desk.create();
  ASSERT_EQ(s->entityCount(), before + 1);
  EXPECT_EQ(lists.rows[IDC_ENTITIES].size(), static_cast<size_t>(before + 1));
  // The copy is an entity of the scenario, not a catalog entry.
  int copies = 0;
  for (int i = 0; i < s->entityCount(); i++) {
    EntRep* e = s->entity(i);
    EXPECT_EQ(e->type, TT_Entity) << e->name;
    if (s->findCatalog(e->name) == nullptr && std::string(e->name).find("drone") == 0) copies++;
  }
  EXPECT_GE(copies, 1);
  // Delete the selected one.
  lists.currentRow[IDC_ENTITIES] = 0;
  desk.selectEntity();
  ASSERT_NE(desk.selection(), nullptr);
  desk.deleteEntity();
  EXPECT_EQ(s->entityCount(), before);
  EXPECT_EQ(desk.selection(), nullptr);
}

TEST_F(DeskDraw, ZoomTextAndToolRectangles) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_NO_FATAL_FAILURE(loadFirstScenario());
  ScnRep* s = desk.scenario();
  auto dark = [](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) {
        const Rgba c = readPixel(x, y);
        n += (c.r < 60 && c.g < 60 && c.b < 60) ? 1 : 0;
      }
    return n;
  };
  // Zoom factor 1: no text in the top-left corner; another factor: "zoom: ..." in black.
  desk.paint(kSize, kSize);
  desk.paint(kSize, kSize);
  EXPECT_EQ(dark(8, kSize - 34, 120, kSize - 14), 0);
  s->mapArea->zoom = 2.0f;
  desk.paint(kSize, kSize);
  EXPECT_GT(dark(8, kSize - 34, 120, kSize - 14), 20);
  s->mapArea->zoom = 1.0f;

  // Tool 25 keeps its first corner (0, 0) and follows the mouse with the second one; the
  // outline is drawn in (0.6, 0.4, 0.4).
  EntRep* e = s->entity(0);
  int spot[2];
  e->getPos(0, spot);
  desk.setToolState(TOOL_SELECT_RECT);
  desk.mouseDown(1, spot[0], kSize - spot[1]);   // a hit keeps the tool
  ASSERT_EQ(desk.toolState(), TOOL_SELECT_RECT);
  desk.mouseMove(150, kSize - 140);
  desk.paint(kSize, kSize);
  auto rose = [](const Rgba& c) {
    return std::abs(c.r - 153) < 20 && std::abs(c.g - 102) < 20 && std::abs(c.b - 102) < 20;
  };
  EXPECT_TRUE(rose(readPixel(150, 70)) || rose(readPixel(149, 70)));
  EXPECT_TRUE(rose(readPixel(70, 140)) || rose(readPixel(70, 139)));
  desk.mouseUp(1);
}

// The frames keep each entity's check between changes: a value written after a frame has kept
// the check still shows its fault (the red cross) in the next frame, and its repair clears it.
TEST_F(DeskDraw, AValueChangedAfterAFrameShowsItsFaultInTheNext) {
  REQUIRE_OFFSCREEN_GL();
  ASSERT_NO_FATAL_FAILURE(loadFirstScenario());
  ScnRep* s = desk.scenario();
  EntRep* target = nullptr;
  Variable* var = nullptr;
  const char* bad = nullptr;
  int spot[2] = {0, 0};
  desk.paint(kSize, kSize);
  // An entity in view without a fault, with little red around it (a red symbol would hide the
  // cross).
  for (int i = 0; i < s->entityCount() && !var; i++) {
    EntRep* e = s->entity(i);
    e->getPos(0, spot);
    if (spot[0] < 15 || spot[0] > kSize - 15 || spot[1] < 15 || spot[1] > kSize - 40) continue;
    if (e->check() || redAround(spot) > 20) continue;
    var = restrictedVariable(e, &bad);
    target = e;
  }
  ASSERT_NE(var, nullptr) << "no entity in view with a checked interface value";
  desk.paint(kSize, kSize);   // the second frame reuses the kept check
  const int sound = redAround(spot);

  const std::string good = var->value;
  ASSERT_EQ(var->setValue(bad), 1);
  ASSERT_NE(target->check(), nullptr);
  desk.paint(kSize, kSize);
  EXPECT_GT(redAround(spot), sound + 8) << target->name << ": " << var->label << " = " << bad;
  desk.paint(kSize, kSize);
  EXPECT_GT(redAround(spot), sound + 8);

  var->setValue(good.c_str());
  desk.paint(kSize, kSize);
  EXPECT_EQ(redAround(spot), sound);
}
