// Wind samples and zones, their records by version, and the wind manager.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "database/gui_state.h"
#include "database/tests/support/db_test_env.h"
#include "database/text_fields.h"
#include "maps/terrain_rep.h"
#include "navigation/tests/support/mesh_wind_env.h"
#include "navigation/wind_mgr.h"

namespace {

std::string positionText(double x, double y, double z) {
  return textOf([&](FILE* f) { WCoord(x, y, z).write(f); });
}

// Up to version 253 a sample is only its position and one wind line; the temperature and pressure
// line is added from 254 on, and readers of older forms have to fill in those two values
// themselves.
std::string sampleText(int v, double z, float temperature) {
  std::string s = positionText(10, 20, z) + "1000.000000\t0.500000\t7.000000\n";
  if (v > 253) s += std::to_string(temperature) + "\t90000.000000\n";
  return s;
}

// A tube record in the form of that version, with two samples where the form has them.
std::string tubeText(int v, const char* name, int kind = WIND_TUBE_TYPE) {
  std::string s = itemText(v, name, 3, kind, false);
  // Before 453 a tube has one sample ahead of its heights and ends after the code item. From 453
  // on the samples come last, behind the position, the reference weather and their count of 2.
  if (v < 453) s += sampleText(v, 0, 11);
  s += "0.000000\t2000.000000\n";
  if (v > 254) s += "4\t5\t6\n" + codeText(v);
  if (v < 453) return s;
  s += positionText(500, 600, 0);
  // The third number is the tube's colour, which the form has from version 572 on.
  s += v > 571 ? "100.000000\t300.000000\t255\n" : "100.000000\t300.000000\n";
  s += "3.000000\t1.000000\t15.000000\t100000.000000\n2\n";
  return s + sampleText(v, 0, 15) + sampleText(v, 100, 14);
}

// An area record: one layer of one row of two cells.
std::string areaText(int v, const char* name, int layers = 1, int kind = WIND_AREA_TYPE) {
  std::string s = itemText(v, name, 4, kind, true);
  s += positionText(0, 0, 0) + codeText(v);
  s += "200\t100\t1000.000000\t0.000000\t100.000000\t1000.000000\t0\t0\t1\n";
  s += std::to_string(layers) + "\t2\t1\n";
  // Each layer has two cells. Above 1000 layers the cells are left out, because such a record
  // serves to show that the layer count itself is refused.
  for (int i = 0; i < 2 * layers && layers <= 1000; i++) s += sampleText(v, 500, 20);
  // The reference weather line exists from version 302 on; its third number, 18, differs from the
  // samples' 20 so that a test can tell the two apart.
  if (v > 301) s += "5.000000\t2.000000\t18.000000\t95000.000000\n";
  return s;
}

}  // namespace

// The layer count is the height divided by the step, rounded, and at least 1; the top is then
// moved to fit whole layers. Tube and area must agree on both.
TEST(WindZones, LayerCounts) {
  IdScope ids;
  struct Case {
    float top, bottom, step;
    int layers;
    float topAfter;
  };
  // 1000 / 300 is 3.33, so 3 layers and a top of 900; 1000 / 600 is 1.67, so 2 layers and a top of
  // 1200; 1000 / 400 is 2.5, which gives 2 and 800. A zone without height still gets one layer,
  // and its top ends 1000 above the bottom.
  const Case cases[] = {
      {1000, 0, 300, 3, 900},   {1000, 0, 600, 2, 1200}, {1000, 0, 400, 2, 800},
      {500, 500, 100, 1, 1500}, {2000, 1000, 1000, 1, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    WindTube t(WCoord(0, 0, 0), nullptr);
    t.top = c.top;
    t.bottom = c.bottom;
    t.step = c.step;
    ASSERT_EQ(t.buildLayers(), 0);
    EXPECT_EQ(t.sampleCount(), c.layers);
    EXPECT_FLOAT_EQ(t.top, c.topAfter);
    WindArea a(WCoord(0, 0, 0), 300, 300, nullptr);
    a.top = c.top;
    a.bottom = c.bottom;
    a.step = c.step;
    a.cellSize = 100;
    ASSERT_EQ(a.buildGrid(), 0);
    // 300 m in cells of 100 m makes 3 columns and 3 rows, hence 9 samples in each layer.
    EXPECT_EQ(a.sampleCount(), c.layers * 9);
    EXPECT_FLOAT_EQ(a.top, c.topAfter);
  }
  // Too many layers, columns or rows; builds that are refused before dividing.
  WindArea a(WCoord(0, 0, 0), 1000, 300, nullptr);
  // The result names the limit that was passed: 1 for layers, 2 for columns, 3 for rows.
  // Half-metre cells make 2000 columns out of 1000 m, which is too many, while the 600 out of 300
  // m are accepted.
  a.step = 0.5f;
  EXPECT_EQ(a.buildGrid(), 1);
  a.step = 1000;
  a.cellSize = 0.5f;
  EXPECT_EQ(a.buildGrid(), 2);
  // With the sides exchanged the columns pass at 600 and the 2000 rows are what stops the build.
  a.setSize(300, 1000);
  EXPECT_EQ(a.buildGrid(), 3);
  EXPECT_EQ(a.sampleCount(), 0);
  a.cellSize = 100;
  ASSERT_EQ(a.buildGrid(), 0);
  // The count of a good grid is kept to show that a build refused with -1 leaves the existing
  // samples alone.
  const int held = a.sampleCount();
  struct Refused {
    float top, bottom, step, cell;
  };
  // In order: no step, a negative step, a top below the bottom, and no cell size.
  for (const Refused& r : {Refused{1000, 0, 0, 100}, Refused{1000, 0, -5, 100},
                           Refused{0, 1000, 100, 100}, Refused{1000, 0, 100, 0}}) {
    a.top = r.top;
    a.bottom = r.bottom;
    a.step = r.step;
    a.cellSize = r.cell;
    EXPECT_EQ(a.buildGrid(), -1);
    EXPECT_EQ(a.sampleCount(), held);
    WindTube t(WCoord(0, 0, 0), nullptr);
    t.top = r.top;
    t.bottom = r.bottom;
    t.step = r.step;
    // A tube has no cells, so the last case, wrong only in its cell size, says nothing about it.
    if (r.cell > 0) {
      EXPECT_EQ(t.buildLayers(), -1);
    }
  }
}

// The sides are fitted to whole cells as the top is to whole layers: 1000 / 300 gives 3 columns
// and shrinks the width to 900, while 600 / 300 is exactly 2 rows and the height stays.
TEST(WindZones, GridAndWeather) {
  IdScope ids;
  WindArea a(WCoord(0, 0, 0), 1000, 600, nullptr);
  a.cellSize = 300;
  a.step = 1000;
  ASSERT_EQ(a.buildGrid(), 0);
  EXPECT_EQ(a.columnsOf(0), 3);
  EXPECT_EQ(a.width, 900);
  EXPECT_EQ(a.rowsOf(0), 2);
  EXPECT_EQ(a.height, 600);
  // The standard atmosphere, and the tube's samples at the bottom of each layer.
  EXPECT_NEAR(windIsa(1000), 89876.4, 0.05);
  EXPECT_NEAR(windIsa(0), 101325, 0.01);
  WindTube t(WCoord(0, 0, 0), nullptr);
  // From 500 to 3500 in steps of 1000 there are three layers, with samples at 500, 1500 and 2500.
  t.top = 3500;
  t.bottom = 500;
  t.step = 1000;
  t.refTemperature = 20;
  t.refPressure = 100000;
  t.refSpeed = 12;
  ASSERT_EQ(t.buildLayers(), 0);
  ASSERT_EQ(t.sampleCount(), 3);
  EXPECT_FLOAT_EQ(t.points[0]->pressure, 100000);
  EXPECT_FLOAT_EQ(t.points[0]->temperature, 20);
  // The reference temperature holds at the bottom, and the air cools by 6 degrees over the 1000 m
  // to the next sample.
  EXPECT_FLOAT_EQ(t.points[1]->temperature, 14);
  EXPECT_DOUBLE_EQ(t.points[1]->pos.z, 1500);
  // The reference pressure shifts the whole standard curve: its difference from the standard value
  // at the bottom, 500 m, is added to the standard value at each sample's height.
  EXPECT_NEAR(t.points[1]->pressure, windIsa(1500) + 100000 - windIsa(500), 0.05);
  EXPECT_FLOAT_EQ(t.points[2]->speed, 12);
  EXPECT_FLOAT_EQ(t.points[2]->size, 500);
  // A reset puts wind and weather back to their starting values but leaves the samples at their
  // heights.
  t.resetSamples();
  EXPECT_FLOAT_EQ(t.points[2]->speed, 0);
  EXPECT_FLOAT_EQ(t.points[2]->temperature, 25);
  EXPECT_DOUBLE_EQ(t.points[2]->pos.z, 2500);
}

TEST(WindZones, NearestSamples) {
  IdScope ids;
  WindArea a(WCoord(0, 0, 0), 1000, 1000, nullptr);
  a.cellSize = 500;
  a.step = 1000;
  ASSERT_EQ(a.buildGrid(), 0);
  struct Query {
    double x, y, z;
    bool found;
  };
  // The borders belong to the area, so x = 1000 is found and 1000.5 is not; the same holds for the
  // height, where 1001 is already above the top.
  for (const Query& q : {Query{1000, 500, 100, true}, Query{0, 0, 0, true},
                         Query{1000.5, 500, 100, false}, Query{500, 500, 1001, false},
                         Query{500, -1, 10, false}}) {
    SCOPED_TRACE(q.x);
    EXPECT_EQ(a.nearestSample(WCoord(q.x, q.y, q.z)) != nullptr, q.found);
  }
  // Samples stand at multiples of the 500 m cell size: 480 is nearest to 500, and 20 is nearest to
  // 0.
  WindPoint* cell = a.nearestSample(WCoord(480, 20, 500));
  ASSERT_NE(cell, nullptr);
  EXPECT_DOUBLE_EQ(cell->pos.x, 500);
  EXPECT_DOUBLE_EQ(cell->pos.y, 0);

  WindTube t(WCoord(0, 0, 0), nullptr);
  t.radius = 100;
  t.step = 200;
  ASSERT_EQ(t.buildLayers(), 0);  // samples at 0, 200, ... 1000
  EXPECT_EQ(t.nearestSample(WCoord(100, 0, 50)), nullptr);  // exactly the radius
  // The radius itself is outside, so 99.9 is tried. The height 300 lies midway between the samples
  // at 200 and 400, and the lower one is taken.
  EXPECT_EQ(t.nearestSample(WCoord(99.9, 0, 300)), t.points[1].get());
  EXPECT_EQ(t.nearestSample(WCoord(0, 0, 1000.5)), nullptr);
  // Equally near two samples: the earlier (lower) one.
  EXPECT_EQ(t.nearestSample(WCoord(0, 0, 100)), t.points[0].get());
}

TEST(WindZones, ScreenBoxAndPicks) {
  FlatScene scene;
  WindMgr mgr;
  mgr.scenario = scene.scenario.get();
  // The 400 m sides give cells of 40 m, a tenth of the width, which the handle and cell positions
  // below are computed from.
  WindArea* a = mgr.createArea(WCoord(200, 200, 0), 400, 400);
  ASSERT_EQ(a->buildGrid(), 0);
  TerrainRep* area = scene.scenario->mapArea;
  // Handles from the south-west, screen y upward.
  EXPECT_FLOAT_EQ(a->handles[0][0], area->toScreenX(200 - 20));
  EXPECT_LT(a->handles[0][1], a->handles[4][1]);
  // The outline runs half a cell, 20 m, to the south-west of the grid's nominal box, so that each
  // sample is in the middle of its drawn cell.
  EXPECT_FLOAT_EQ(a->handles[4][0], area->toScreenX(200 + 10 * 40 - 20));
  // From the corner at 200 this is one cell of 40 m east and two north, hence column 1 and row 2.
  const Coord3D cell = area->toScreen(240, 280, 0);
  EXPECT_EQ(a->pick((int)cell.x, (int)cell.y, ALL), a);
  EXPECT_EQ(a->pickPart, 0);
  ASSERT_NE(a->selectedCell, nullptr);
  EXPECT_EQ(a->selectedColumn, 1);
  EXPECT_EQ(a->selectedRow, 2);
  // pickPart is 0 for a hit inside the area and the handle's index plus one for a hit on a handle,
  // so handle 2 gives 3.
  EXPECT_EQ(a->pick((int)a->handles[2][0], (int)a->handles[2][1], ALL), a);
  EXPECT_EQ(a->pickPart, 3);
  // A miss also has to drop the cell chosen by the earlier pick.
  EXPECT_EQ(a->pick(5, 5, ALL), nullptr);
  EXPECT_EQ(a->selectedCell, nullptr);
  EXPECT_EQ(a->isInside(0, 0, 1000, 1000), 0);
  // The arrows: four pixels per unit of speed for tubes, one for areas.
  WindTube* t = mgr.createTube(WCoord(700, 700, 0));
  t->refSpeed = 10;
  // A direction of a quarter turn points along screen x, so a speed of 10 makes an arrow 40 pixels
  // long without a vertical part.
  t->refDirection = (float)(M_PI / 2);
  ASSERT_EQ(t->buildLayers(), 0);
  EXPECT_NEAR(t->points[0]->arrowEnd[0] - t->points[0]->screenPos[0], 40, 0.01);
  EXPECT_NEAR(t->points[0]->arrowEnd[1] - t->points[0]->screenPos[1], 0, 0.01);
  const Coord3D tc = area->toScreen(700, 700, 0);
  // The pick reaches about 50 pixels from the centre; 52 rather than 51 is tried as the miss
  // because the centre was cut to whole pixels.
  EXPECT_EQ(t->pick((int)tc.x + 50, (int)tc.y, ALL), t);
  EXPECT_EQ(t->pick((int)tc.x + 52, (int)tc.y, ALL), nullptr);
  EXPECT_EQ(t->isInside((int)tc.x - 1, (int)tc.y - 1, (int)tc.x + 2, (int)tc.y + 2), 1);
  // Moves: the tube follows the point, the area shifts its cells.
  t->moveTo((int)area->toScreen(100, 100, 0).x, (int)area->toScreen(100, 100, 0).y);
  // moveTo takes whole pixels, and a pixel is about a metre in this scene, so the position is only
  // good to 1 m.
  EXPECT_NEAR(t->pos.x, 100, 1);
  EXPECT_NEAR(t->points[0]->pos.x, 100, 1);
  const double cellX = a->layers[0]->at(0, 0)->pos.x;
  a->moveToPos(WCoord(300, 200, 0));
  EXPECT_DOUBLE_EQ(a->layers[0]->at(0, 0)->pos.x, cellX + 100);
}

// Reads one area and one tube in forms on both sides of the version limits and checks which values
// come from the text and which stay at their defaults.
TEST(WindFiles, RecordsByVersion) {
  IdScope ids;
  // Version 253: samples without weather lines keep 25 degrees and 101325 Pa.
  struct Case {
    int version;
    bool positioned;      // tube position and points present
    int colour;           // tube colour after reading
    float areaReference;  // area reference temperature
    float sampleTemperature;
  };
  // 301 and 302 lie around the area's reference line, 452 and 453 around the tube's position and
  // samples, 571 and 572 around the tube's colour. Where a form lacks a value, the expected one is
  // what a new zone holds.
  const Case cases[] = {
      {253, false, 9276681, 25, 25},  {452, false, 9276681, 18, 20},
      {453, true, 9276681, 18, 20},   {571, true, 9276681, 18, 20},
      {572, true, 255, 18, 20},       {301, false, 9276681, 25, 20},
      {302, false, 9276681, 18, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string text = "1\n" + areaText(c.version, "A") + "1\n" + tubeText(c.version, "T");
    WindMgr mgr;
    FILE* f = readerOf(text);
    ASSERT_EQ(mgr.read(f, c.version), 1);
    // Reaching the end shows that the reader took exactly the lines this version has; a field too
    // many or too few would leave text over or fail the read.
    EXPECT_TRUE(textAtEnd(f));
    fclose(f);
    ASSERT_EQ(mgr.areas.nbElem(), 1);
    ASSERT_EQ(mgr.tubes.nbElem(), 1);
    WindArea* a = mgr.areas[0];
    WindTube* t = mgr.tubes[0];
    EXPECT_FLOAT_EQ(a->refTemperature, c.areaReference);
    EXPECT_EQ(a->columnsOf(0), 2);
    EXPECT_FLOAT_EQ(a->layers[0]->at(0, 1)->temperature, c.sampleTemperature);
    EXPECT_FLOAT_EQ(a->layers[0]->at(0, 1)->pressure, c.version > 253 ? 90000 : 101325);
    EXPECT_FLOAT_EQ(t->top, 2000);
    EXPECT_EQ(t->colour, c.colour);
    // The three options came in with version 255; 6 is the last number of that line, and 1 is what
    // a tube keeps without it.
    EXPECT_EQ(t->option3, c.version > 254 ? 6 : 1);
    EXPECT_EQ(t->sampleCount(), c.positioned ? 2 : 0);
    EXPECT_DOUBLE_EQ(t->pos.x, c.positioned ? 500 : 0);
  }
}

// A failed read must change nothing: the tube made beforehand stays, and zones read before the
// fault do not appear.
TEST(WindFiles, BadRecordsLeaveTheManager) {
  IdScope ids;
  WindMgr mgr;
  mgr.createTube(WCoord(0, 0, 0));
  const std::string good = "1\n" + areaText(610, "A") + "0\n";
  // In order: a text cut within the area's last line, a count of 2 with one area present, too many
  // layers, a count that is no number, and a negative tube count. In the last one the area itself
  // reads well, so an empty area list shows that nothing is taken over early.
  for (const std::string& text :
       {good.substr(0, good.size() - 20), std::string("2\n") + good.substr(2),
        "1\n" + areaText(610, "A", 1001) + "0\n", std::string("x\n"),
        "1\n" + areaText(610, "A") + "-3\n"}) {
    FILE* f = readerOf(text);
    EXPECT_EQ(mgr.read(f, 610), 0);
    fclose(f);
    EXPECT_EQ(mgr.areas.nbElem(), 0);
    ASSERT_EQ(mgr.tubes.nbElem(), 1);
  }
}

TEST(WindFiles, ScenarioFileAndRuntimePart) {
  TestInstall install;
  IdScope ids;
  const std::string dir = install.dir.path();
  WindMgr empty;
  ASSERT_EQ(empty.saveFile(dir.c_str(), "Scn"), 1);
  // Even without zones the file has its version line, followed by the area count and the tube
  // count.
  EXPECT_EQ(readWholeFile(dir + "/Scn.wnd"), "610\n0\n0\n");
  WindMgr mgr;
  WindArea* a = mgr.createArea(WCoord(0, 0, 0), 1000, 500);
  ASSERT_EQ(a->buildGrid(), 0);
  WindTube* t = mgr.createTube(WCoord(10, 10, 0));
  t->colour = 42;
  ASSERT_EQ(t->buildLayers(), 0);
  ASSERT_EQ(mgr.saveFile(dir.c_str(), "Scn"), 1);
  WindMgr back;
  ASSERT_EQ(back.loadFile(dir.c_str(), "Scn"), 1);
  ASSERT_EQ(back.areas.nbElem(), 1);
  EXPECT_EQ(back.areas[0]->sampleCount(), a->sampleCount());
  EXPECT_EQ(back.tubes[0]->colour, 42);
  EXPECT_EQ(back.tubes[0]->sampleCount(), 1);
  // A missing file keeps the zones.
  EXPECT_EQ(back.loadFile(dir.c_str(), "Missing"), 1);
  EXPECT_EQ(back.areas.nbElem(), 1);
  // A name with a slash would lead into another folder and is refused.
  EXPECT_EQ(back.saveFile(dir.c_str(), "a/b"), 0);
  // The runtime part is the file's content.
  const std::string part = textOf([&](FILE* f) { mgr.writeRuntime(f); });
  EXPECT_EQ(part, readWholeFile(dir + "/Scn.wnd"));
  WindMgr engine;
  FILE* f = readerOf(part);
  ASSERT_EQ(engine.readRuntime(f), 1);
  fclose(f);
  EXPECT_EQ(engine.tubes.nbElem(), 1);
  // Zones are first read into a temporary manager, so their manager pointer has to be turned to
  // the final one.
  EXPECT_EQ(engine.areas[0]->manager, &engine);
}

TEST(WindManager, ZonesNamesAndSamples) {
  IdScope ids;
  WindMgr mgr;
  WindArea* a1 = mgr.createArea(WCoord(0, 0, 0), 1000, 1000);
  EXPECT_STREQ(a1->name, "Area_1");
  EXPECT_EQ(guiState.selectedObject, a1);
  EXPECT_FLOAT_EQ(a1->cellSize, 100);
  EXPECT_FLOAT_EQ(a1->step, 500);
  // Adding a listed zone again answers 0 and must not list it twice, since the list would then
  // delete it twice.
  EXPECT_EQ(mgr.addZone(a1), 0);
  EXPECT_EQ(mgr.areas.nbElem(), 1);
  WindArea* a3 = mgr.createArea(WCoord(0, 0, 0), 100, 100);
  a3->changeName("Area_3");
  // Two areas: the new one is first named "Area_3", which is taken, so it becomes "Area_2".
  WindArea* a2 = mgr.createArea(WCoord(0, 0, 0), 100, 100);
  EXPECT_STREQ(a2->name, "Area_2");
  // A tube named like an area takes the first free "Tube_n".
  WindTube* t = new WindTube(WCoord(0, 0, 0), nullptr);
  t->changeName("Area_1");
  mgr.addZone(t);
  EXPECT_STREQ(t->name, "Tube_1");
  EXPECT_EQ(mgr.findByName("Tube_1"), t);
  EXPECT_EQ(mgr.getZones(WIND_TUBE_TYPE)->nbElem(), 1);
  EXPECT_EQ(mgr.getZones(WIND_AREA_TYPE)->nbElem(), 3);
  EXPECT_EQ(mgr.getZones(5)->nbElem(), 0);
  // An area and a tube over one point: the area answers.
  ASSERT_EQ(a1->buildGrid(), 0);
  t->radius = 5000;
  ASSERT_EQ(t->buildLayers(), 0);
  WindPoint* p = mgr.sampleAt(WCoord(500, 500, 300));
  ASSERT_NE(p, nullptr);
  // The size tells who answered: 100 is the cell size of the first area.
  EXPECT_FLOAT_EQ(p->size, 100);
  // 3000 m is outside the area's 1000 m but within the tube's radius of 5000.
  EXPECT_EQ(mgr.sampleAt(WCoord(3000, 0, 300)), t->points[0].get());
  mgr.removeZone(a1);
  EXPECT_EQ(mgr.areas.nbElem(), 2);
  EXPECT_EQ(mgr.sampleAt(WCoord(500, 500, 300)), t->points[0].get());
  // Copies.
  WindMgr copy;
  mgr.copyTo(&copy);
  ASSERT_EQ(copy.tubes.nbElem(), 1);
  EXPECT_NE(copy.tubes[0], t);
  EXPECT_EQ(copy.tubes[0]->manager, &copy);
  EXPECT_EQ(copy.tubes[0]->sampleCount(), t->sampleCount());
  // The copy of an area has no id of its own yet.
  EXPECT_EQ(copy.areas[0]->id, -1);
  guiState.selectedObject = nullptr;
}

TEST(WindManager, MouseGestures) {
  FlatScene scene;
  WindMgr mgr;
  mgr.scenario = scene.scenario.get();
  guiState.editorTool = WIND_AREA_TYPE;
  struct Drag {
    int dx, dy;
    int pending;
  };
  // A side of exactly 10 pixels is still taken for a click and 11 for a drag, in either direction.
  // Each press clears the flag, so the cases do not depend on one another.
  for (const Drag& d : {Drag{0, 10, 0}, Drag{0, 11, 1}, Drag{10, 0, 0}, Drag{-11, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << d.dx << "," << d.dy);
    EXPECT_EQ(mgr.onMouseDown(300, 300), nullptr);
    EXPECT_EQ(mgr.createPending, 0);
    mgr.onMouseMove(300 + d.dx, 300 + d.dy);
    EXPECT_EQ(mgr.createPending, d.pending);
    EXPECT_LE(mgr.dragX0, mgr.dragX1);
  }
  guiState.editorTool = WIND_TUBE_TYPE;
  // A tube needs only a point, so the press alone asks for its creation.
  mgr.onMouseDown(10, 10);
  EXPECT_EQ(mgr.createPending, 1);
  guiState.editorTool = 0;
  // Picking and dragging a tube.
  WindTube* t = mgr.createTube(WCoord(500, 500, 0));
  const Coord3D at = scene.scenario->mapArea->toScreen(500, 500, 0);
  EXPECT_EQ(mgr.onMouseDown(at.x, at.y), t);
  EXPECT_EQ(mgr.getSelected(), t);
  // A press marks the zone through its selection count, whereas a move acts on the object selected
  // in the GUI state, so that one has to be set here.
  guiState.selectedObject = t;
  const Coord3D to = scene.scenario->mapArea->toScreen(600, 500, 0);
  mgr.onMouseMove((int)to.x, (int)to.y);
  EXPECT_NEAR(t->pos.x, 600, 1);
  // Locked: a press deselects everything and selects nothing.
  mgr.locked = 1;
  // The tube now stands under this point, so it is the lock and not a miss that gives null.
  EXPECT_EQ(mgr.onMouseDown(to.x, to.y), nullptr);
  EXPECT_EQ(t->selCount, 0);
  EXPECT_EQ(mgr.getSelected(), nullptr);
}

// A record whose id line names another kind (a hand-edited file) is still the zone of the list
// it is read for: a tube naming neither kind was dropped, so that the next save lost it, and
// one naming the area kind went into the area list as an area.
TEST(WindFiles, ZonesStayInTheirListWhateverKindTheirRecordNames) {
  IdScope ids;
  struct Case {
    int areaKind, tubeKind;
  };
  const Case cases[] = {
      {WIND_AREA_TYPE, WIND_TUBE_TYPE},  // as written
      {WIND_AREA_TYPE, 0},               // a tube of no kind
      {WIND_AREA_TYPE, WIND_AREA_TYPE},  // a tube naming the area kind
      {WIND_TUBE_TYPE, 999},             // an area naming the tube kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaKind) + " " + std::to_string(c.tubeKind));
    WindMgr mgr;
    FILE* f = readerOf("1\n" + areaText(610, "A", 1, c.areaKind) + "1\n" +
                       tubeText(610, "T", c.tubeKind));
    ASSERT_EQ(mgr.read(f, 610), 1);
    fclose(f);
    ASSERT_EQ(mgr.areas.nbElem(), 1);
    ASSERT_EQ(mgr.tubes.nbElem(), 1);
    EXPECT_STREQ(mgr.areas[0]->name, "A");
    EXPECT_STREQ(mgr.tubes[0]->name, "T");
    EXPECT_EQ(mgr.areas[0]->type, WIND_AREA_TYPE);
    EXPECT_EQ(mgr.tubes[0]->type, WIND_TUBE_TYPE);
    // What is written reads back and is written the same.
    const std::string first = textOf([&](FILE* out) { mgr.write(out); });
    // Comparing a second writing with the first covers the fields that are not checked one by one.
    WindMgr back;
    FILE* g = readerOf(first);
    ASSERT_EQ(back.read(g, 610), 1);
    fclose(g);
    EXPECT_EQ(textOf([&](FILE* out) { back.write(out); }), first);
  }
}
