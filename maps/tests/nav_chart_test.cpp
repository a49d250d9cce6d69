// The navigation chart layer: the ".nav" file in its forms, sounding bins and depths, the
// altitude through the map area, picking, level of detail, damaged files, and the drawing of
// charts and OpenFlight tiles read back as pixels from an offscreen surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "maps/map_draw.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

WCoord flatOf(double lat, double lon) {
  WCoord c(lat, lon, 0, WC_LLA);
  c.convertLLAtoXYZ();
  return c;
}

class NavChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Latitude 49.9..51.1 and longitude 0.9..2.1 fill the 200-pixel window.
    const WCoord lo = flatOf(49.9, 0.9), hi = flatOf(51.1, 2.1);
    placeFlat(&area, lo.x, lo.y, hi.x, hi.y, kTestSurfaceSize, kTestSurfaceSize);
  }
  Coord3D screenOf(double lat, double lon) const {
    const WCoord w = flatOf(lat, lon);
    return area.toScreen(w.x, w.y, 0);
  }
  int loadFixture() { return chart.load(fixturePath("chart_v115.nav").c_str()); }

  OptionsScope flat;
  ScratchFolder dir;
  TerrainRep area;
  NavChartMap& chart = area.navChart;
};

TEST_F(NavChartTest, FileSavedLoadedAndSavedAgainIsTheSame) {
  ASSERT_EQ(loadFixture(), 1);
  ASSERT_EQ(chart.charts.size(), 1u);
  const NavChartCell& c = chart.charts[0];
  EXPECT_EQ(c.name, "Channel approach");
  EXPECT_EQ(c.classes.size(), 5u);
  ASSERT_EQ(c.features.size(), 7u);
  const NavFeature& beacon = c.features[1];
  ASSERT_EQ(beacon.attributes.size(), 3u);
  EXPECT_EQ(beacon.attributes[0].text, "North beacon");
  EXPECT_FLOAT_EQ(beacon.attributes[1].floatValue, 12.5f);
  EXPECT_EQ(beacon.attributes[2].intValue, 4);
  EXPECT_EQ(beacon.cls, 1);
  EXPECT_EQ(chart.spareFlag, 1);
  EXPECT_EQ(chart.pickable, 1);

  ASSERT_EQ(chart.save(dir.file("first").c_str()), 1);
  EXPECT_EQ(chart.path, dir.file("first.nav"));
  const std::string first = wholeFile(dir.file("first.nav"));
  EXPECT_EQ(first, wholeFile(fixturePath("chart_v115.nav")));
  NavChartMap again;
  ASSERT_EQ(again.load(dir.file("first.nav").c_str()), 1);
  ASSERT_EQ(again.save(dir.file("second.nav").c_str()), 1);
  EXPECT_EQ(wholeFile(dir.file("second.nav")), first);
}

TEST_F(NavChartTest, AnEmptyChartIsAddedNamedAfterItsFileAndWidensNothing) {
  ASSERT_EQ(loadFixture(), 1);
  chart.setOutline(0);
  chart.updateBounds();
  const WCoord lo = chart.minCorner, hi = chart.maxCorner;
  NavChartCell* c = chart.addEmptyChart("/charts/new approach.nav");
  ASSERT_EQ(chart.charts.size(), 2u);
  EXPECT_EQ(c, &chart.charts[1]);
  EXPECT_EQ(c->name, "new approach.nav");
  EXPECT_EQ(c->index, 1);
  EXPECT_EQ(c->outline, 1);
  EXPECT_TRUE(c->features.empty());
  chart.updateBounds();
  EXPECT_DOUBLE_EQ(chart.minCorner.x, lo.x);
  EXPECT_DOUBLE_EQ(chart.maxCorner.y, hi.y);
  EXPECT_FLOAT_EQ(chart.altitudeAt(WCoord(50.5, 1.5, 0, WC_LLA)),
                  NavChartMap(chart).altitudeAt(WCoord(50.5, 1.5, 0, WC_LLA)));
  ASSERT_EQ(chart.save(dir.file("two").c_str()), 1);
  NavChartMap back;
  ASSERT_EQ(back.load(dir.file("two.nav").c_str()), 1);
  ASSERT_EQ(back.charts.size(), 2u);
  EXPECT_EQ(back.charts[1].name, "new approach.nav");
  EXPECT_EQ(chart.addEmptyChart(nullptr)->name, "???");
}

TEST_F(NavChartTest, OlderFilesReadTheirFlagsAndPoints) {
  // Unversioned: the first number is the level of detail; six header values; two coordinates
  // per point.
  chart.autoLod = 0;
  ASSERT_EQ(chart.load(fixturePath("chart_unversioned.nav").c_str()), 1);
  EXPECT_EQ(chart.lod, 60);
  ASSERT_EQ(chart.charts.size(), 1u);
  EXPECT_EQ(chart.charts[0].word6, 1);
  EXPECT_EQ(chart.charts[0].word7, 0);
  const NavPart& p = chart.charts[0].features[0].parts[0];
  ASSERT_EQ(p.count(), 2);
  EXPECT_FLOAT_EQ(p.coords[3], 50.7f);
  EXPECT_FLOAT_EQ(p.coords[4], 1.75f);
  EXPECT_EQ(p.coords[5], 0);

  struct Case {
    const char* flags;
    int version;
    int pickable, outline, dashed, spare;
  };
  const Case cases[] = {
      {"", 112, 0, 0, 1, 1},
      {"1\t3\n", 113, 1, 1, 1, 1},  // outline is made 0 or 1
      {"1\t0\t0\n", 114, 1, 0, 0, 1},
      {"0\t1\t0\t7\n", 115, 0, 1, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    putWholeFile(dir.file("flags.nav"), std::to_string(c.version) + "\t5\n0\t0\t1\t1\n" + c.flags + "0\n");
    NavChartMap m;
    ASSERT_EQ(m.load(dir.file("flags.nav").c_str()), 1);
    EXPECT_EQ(m.pickable, c.pickable);
    EXPECT_EQ(m.outline, c.outline);
    EXPECT_EQ(m.dashed, c.dashed);
    EXPECT_EQ(m.spareFlag, c.spare);
  }
}

TEST_F(NavChartTest, SoundingBinsAndDepths) {
  ASSERT_EQ(loadFixture(), 1);
  const NavChartCell& c = chart.charts[0];
  // The sounding on the chart's maximum latitude and longitude lands in the last bin.
  ASSERT_EQ(c.soundingBins[9][9].size(), 1u);
  EXPECT_FLOAT_EQ(c.soundingBins[9][9][0].depth, 30);
  EXPECT_EQ(c.soundingBins[0][0].size(), 1u);

  struct Bin {
    double value, lo, hi;
    int bin;
  };
  const Bin bins[] = {{0, 0, 1, 0}, {1, 0, 1, 9}, {0.55, 0, 1, 5}, {-3, 0, 1, 0},
                      {7, 0, 1, 9}, {4, 4, 4, 0},  // all soundings on one line: bin 0
                      {4, 5, 4, 0},
                      // A sounding not at a number (a hand-made file's "nan") goes to bin 0; it
                      // was converted to an int as it was, undefined behaviour.
                      {std::nan(""), 0, 1, 0},
                      {HUGE_VAL, 0, 1, 9},
                      {-HUGE_VAL, 0, 1, 0}};
  for (const Bin& b : bins) EXPECT_EQ(NavChartCell::binOf(b.value, b.lo, b.hi), b.bin) << b.value;

  EXPECT_FLOAT_EQ(c.depthAt(50.450001f, 1.45f), -20);  // on a sounding
  EXPECT_FLOAT_EQ(c.depthAt(50.0, 1.0), -12);
  // Two soundings of a bin weighted by inverse squared distance: the nearer counts more.
  NavChartCell two(0);
  two.minCorner = WCoord(0, 0, 0, WC_LLA);
  two.maxCorner = WCoord(10, 10, 0, WC_LLA);
  two.soundingBins[0][0] = {{0.1f, 0.1f, 10}, {0.4f, 0.4f, 50}};
  const float d = two.depthAt(0.2, 0.2);
  EXPECT_LT(d, -10);
  EXPECT_GT(d, -20);
  // The first radius that holds a sounding answers alone; further out the radius grows.
  EXPECT_FLOAT_EQ(two.depthAt(0.05, 0.05), -10);
  two.soundingBins[0][0] = {{0.1f, 0.1f, 10}};
  EXPECT_FLOAT_EQ(two.depthAt(0.5, 0.5), -10);
  EXPECT_FLOAT_EQ(two.depthAt(0.6, 0.6), 0);  // 0.5 squared degrees away: too far

  // A point inside the chart with no sounding in its bin: 0, not a miss.
  EXPECT_FLOAT_EQ(chart.altitude(flatOf(50.75, 1.75)), 0);
  EXPECT_EQ(chart.missed, 0);
  chart.altitude(flatOf(40, 1.5));
  EXPECT_EQ(chart.missed, 1);
  // Latitude and longitude are taken as they are.
  EXPECT_FLOAT_EQ(chart.altitude(WCoord(50.450001, 1.45, 0, WC_LLA)), -20);
}

float answerMinus30(const WCoord*, int) { return -30; }
float answer5(const WCoord*, int) { return 5; }

TEST_F(NavChartTest, ChartDepthCompetesWithTheOtherLayers) {
  ASSERT_EQ(loadFixture(), 1);
  area.threeD.altitudeFromPlugin = 0;
  area.origin.z = 99;
  const WCoord onSounding = flatOf(50.450001, 1.45);
  EXPECT_FLOAT_EQ(area.getAlt(onSounding), -20);
  area.elevation.items = 1;
  area.elevation.altitudeHook = answerMinus30;
  EXPECT_FLOAT_EQ(area.getAlt(onSounding), -20);
  area.elevation.altitudeHook = answer5;
  EXPECT_FLOAT_EQ(area.getAlt(onSounding), 5);
  area.elevation.items = 0;
  EXPECT_FLOAT_EQ(area.getAlt(flatOf(20, 20)), 99);  // off the chart: the map area's own
  chart.useForAltitude = 0;
  EXPECT_FLOAT_EQ(area.getAlt(onSounding), 99);

  // The chart's bounds are the map area's content.
  area.computeBounds(0);
  const WCoord lo = area.getMinBound(WC_LLA), hi = area.getMaxBound(WC_LLA);
  EXPECT_NEAR(lo.lat, 50, 1e-4);
  EXPECT_NEAR(lo.lon, 1, 1e-4);
  EXPECT_NEAR(hi.lat, 51, 1e-4);
  EXPECT_NEAR(hi.lon, 2, 1e-4);
}

TEST_F(NavChartTest, PickTakesTheNearestFeatureUnderTenPixels) {
  ASSERT_EQ(loadFixture(), 1);
  const Coord3D light = screenOf(50.599998, 1.4), second = screenOf(50.599998, 1.43);
  ASSERT_GT(second.x - light.x, 4);   // the two points are a few pixels apart
  ASSERT_LT(second.x - light.x, 10);
  struct Case {
    float dx;    // from the first point
    int result;
    int first, other;
  };
  const Case cases[] = {
      {-2, 1, 1, 0},
      {second.x - light.x + 1, 1, 0, 1},
      {-12, 0, 0, 0},
  };
  const NavChartCell& c = chart.charts[0];
  for (const Case& k : cases) {
    EXPECT_EQ(chart.pick(static_cast<int>(light.x + k.dx), static_cast<int>(light.y)), k.result)
        << k.dx;
    EXPECT_EQ(c.features[1].selected, k.first) << k.dx;
    EXPECT_EQ(c.features[2].selected, k.other) << k.dx;
  }
  chart.pickable = 0;
  EXPECT_EQ(chart.pick(static_cast<int>(light.x), static_cast<int>(light.y)), 0);
}

TEST_F(NavChartTest, LevelOfDetailAndDamagedFiles) {
  ASSERT_EQ(loadFixture(), 1);
  struct Case {
    float zoom;
    int lod;
  };
  const Case cases[] = {{1, 20}, {0.5f, 60}, {10, 11}, {20, 1}, {0.01f, 100}, {50, 1}};
  for (const Case& c : cases) {
    chart.onZoom(c.zoom);
    EXPECT_EQ(chart.lod, c.lod) << c.zoom;
  }
  chart.setLod(100);
  EXPECT_FLOAT_EQ(chart.charts[0].spacing, 0.01f);  // a chart one degree high
  chart.setLod(1);
  EXPECT_EQ(chart.charts[0].spacing, 0);

  const std::string head = "115\t20\n0\t0\t1\t1\n0\t0\t1\t1\n";
  const std::string chartHead = "0\t0\t0\t0\t1\t1\t0\n0\t0\t1\t1\nname\n";
  const std::string damaged[] = {
      head + "999999\n",
      head + "1\n" + chartHead + "2000000000\n",
      head + "1\n" + chartHead + "0\n1\n1\t0\t0\t0\t0\t0\t0\t0\n0\n4\t1\n300000000\n1\t1\t1\n",
      head + "1\n" + chartHead + "0\n-1\n",
      head + "1\n" + chartHead + "0\n1\n1\t0\t0\t0\t0\t0\t0\t0\n",  // cut short
      "x\n",
  };
  for (const std::string& text : damaged) {
    putWholeFile(dir.file("bad.nav"), text);
    EXPECT_EQ(chart.load(dir.file("bad.nav").c_str()), 0);
    ASSERT_EQ(chart.charts.size(), 1u);
    EXPECT_EQ(chart.charts[0].features.size(), 7u);
    EXPECT_EQ(chart.path, fixturePath("chart_v115.nav"));
  }
}

TEST_F(NavChartTest, SectionLoadsTheChartAndItsSettingsHold) {
  FILE* f = std::tmpfile();
  std::fprintf(f, "Chart\n%s\n0\t1\n7\t0\n0\t1\n", fixturePath("chart_v115.nav").c_str());
  std::rewind(f);
  MapIn in(f, "test body");
  ASSERT_EQ(chart.readSection(in, 610), 1);
  std::fclose(f);
  EXPECT_EQ(chart.charts.size(), 1u);
  EXPECT_EQ(chart.displayName, "chart_v115.nav");
  EXPECT_EQ(chart.lod, 7);
  EXPECT_EQ(chart.pickable, 0);  // the section's, not the file's
  EXPECT_EQ(chart.outline, 1);
  EXPECT_EQ(chart.charts[0].outline, 1);
}

// --- drawing ------------------------------------------------------------------------------

class MapDrawTest : public NavChartTest {
 protected:
  void SetUp() override {
    NavChartTest::SetUp();
    REQUIRE_OFFSCREEN_GL();
    resetPixelView();
  }
  Rgba pixelAt(const Coord3D& s) { return readPixel(static_cast<int>(s.x), static_cast<int>(s.y)); }
  OpenGlLib ogl{"maps"};
};

TEST_F(MapDrawTest, ChartAreasPointsAndOtherClasses) {
  ASSERT_EQ(loadFixture(), 1);
  chart.setDashed(0);
  ASSERT_EQ(navChartDraw(&ogl, &area, 0), 1);
  // The SEAARE area is filled in its sea colour.
  const Rgba sea = pixelAt(screenOf(50.35, 1.65));
  EXPECT_EQ(sea.r, 129);
  EXPECT_EQ(sea.g, 195);
  EXPECT_EQ(sea.b, 226);
  // An area of another class is not drawn.
  const Coord3D depare = screenOf(50.13, 1.93);
  EXPECT_EQ(litPixels(static_cast<int>(depare.x) - 2, static_cast<int>(depare.y) - 2,
                      static_cast<int>(depare.x) + 3, static_cast<int>(depare.y) + 3),
            0);
  // A point feature of class SEAARE draws a cross in its class colour (white here).
  // Its arms (8 pixels) light a plus shape: the pixels 3 away along the axes, not the
  // corners of the box around it.
  const Coord3D cross = screenOf(50.900002, 1.1);
  const int cx = static_cast<int>(cross.x), cy = static_cast<int>(cross.y);
  EXPECT_GE(litPixels(cx - 3, cy - 1, cx - 2, cy + 2), 1);
  EXPECT_GE(litPixels(cx + 3, cy - 1, cx + 4, cy + 2), 1);
  EXPECT_GE(litPixels(cx - 1, cy + 3, cx + 2, cy + 4), 1);
  EXPECT_EQ(litPixels(cx - 4, cy - 4, cx - 2, cy - 2), 0);
  EXPECT_EQ(litPixels(cx + 3, cy + 3, cx + 5, cy + 5), 0);
  // A line in red (one of the rows around it).
  const Coord3D on = screenOf(50.099998, 1.5);
  int red = 0;
  for (int dy = -1; dy <= 1; dy++) {
    const Rgba p = readPixel(static_cast<int>(on.x), static_cast<int>(on.y) + dy);
    if (p.r == 255 && p.g == 0 && p.b == 0) red++;
  }
  EXPECT_GE(red, 1);

  // Outlines instead of fills leave the inside of the area dark; a hidden layer draws nothing.
  resetPixelView();
  chart.setOutline(0);
  navChartDraw(&ogl, &area, 0);
  EXPECT_EQ(pixelAt(screenOf(50.35, 1.65)).b, 0);
  resetPixelView();
  chart.hidden = 1;
  EXPECT_EQ(navChartDraw(&ogl, &area, 0), 0);
  EXPECT_EQ(litPixels(0, 0, kTestSurfaceSize, kTestSurfaceSize), 0);
}

TEST_F(MapDrawTest, OpenFlightVertexListsAsPolygonsInTheirColours) {
  // The tile-set fixture of another program: local metres, drawn in a 40 m window.
  placeFlat(&area, -5, -5, 35, 35, kTestSurfaceSize, kTestSurfaceSize);
  OpenFltMap& flt = area.openFlt;
  ASSERT_EQ(flt.load(fixturePath("osg/triangles.flt").c_str()), 1);
  flt.tiles[0]->setColourIndex(0x00FF00);  // green (0xBBGGRR); the file's vertices are white
  for (FltVertexList& l : flt.tiles[0]->lists)
    for (FltVertex& v : l.vertices) std::memset(v.colour, 0, 4);
  flt.project(1.0f, VIEW_CHANGED);
  ASSERT_EQ(openFltDraw(&ogl, &area, 0), 1);
  const Coord3D inside = area.toScreen(3, 12, 0), outside = area.toScreen(25, 20, 0);
  const Rgba in = pixelAt(inside);
  EXPECT_EQ(in.g, 255);
  EXPECT_EQ(in.r, 0);
  EXPECT_EQ(pixelAt(outside).g, 0);
  // A packed colour of the first vertex (alpha, blue, green, red) wins over the tile's.
  resetPixelView();
  uint8_t* c = flt.tiles[0]->lists[0].vertices[0].colour;
  c[0] = 255;
  c[3] = 255;  // red
  openFltDraw(&ogl, &area, 0);
  const Rgba red = pixelAt(area.toScreen(7, 3, 0));
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
}

}  // namespace
