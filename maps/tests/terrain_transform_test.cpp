// The map area's transform: round trips, the longitude wrap, on-screen edges, scale limits,
// latitude factor, scroll bars, range from the bounds, and the database's use of it through
// the seam (a scenario placing an entity at a window point).
#include <gtest/gtest.h>

#include <cmath>

#include "core/id_counter.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "maps/earth_map.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// Pan, shift and scale all differ from their neutral values here, so the inverse has to undo each
// of them; a term left out of one direction would show as a steady offset of up to 30 pixels.
TEST(TerrainTransform, ScreenAndWorldRoundTripWithinAPixelAtSeveralZooms) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 500000, 4000000, 510000, 4008000, 800, 600);
  t.setPanX(30);
  t.shiftY = -12;
  for (float zoom : {0.5f, 1.0f, 7.0f}) {
    t.setScale(zoom, nullptr);
    // The steps of 40 take in both window edges, since 800 = 20 x 40 and 600 = 15 x 40. That makes
    // 21 x 16 = 336 points per zoom and 1008 in all.
    for (int px = 0; px <= 800; px += 40) {
      for (int py = 0; py <= 600; py += 40) {
        const WCoord w = t.screenToWorld(px, py);
        EXPECT_EQ(w.ctype, WC_XYZ);
        const Coord3D s = t.toScreen(w.x, w.y, 0);
        // ASSERT rather than EXPECT: the first bad point ends the test instead of printing up to a
        // thousand failures of the same kind.
        ASSERT_LE(std::fabs(s.x - px), 1.0f) << "zoom " << zoom << " at " << px << "," << py;
        ASSERT_LE(std::fabs(s.y - py), 1.0f) << "zoom " << zoom << " at " << px << "," << py;
      }
    }
  }
}

TEST(TerrainTransform, LongitudeWrapsOnlyWithABoundContextOutsideTheFreeCamera) {
  OptionsScope flat;
  OpenGlLib context("wrap test");
  struct Case {
    bool bound;
    int viewMode;
    double expectedX;  // the x that the transform uses for x = -1000
  };
  // An x of -1000 lies west of the zero meridian, so wrapping adds one whole turn of the equator:
  // 40075016 - 1000 = 40074016. The last two rows keep x as it is, one for the free camera and one
  // for an area with no context.
  const Case cases[] = {
      {true, VIEW_2D, 40075016.0 - 1000},
      {true, VIEW_ORBIT, 40075016.0 - 1000},
      {true, VIEW_FREE, -1000},
      {false, VIEW_2D, -1000},
  };
  for (const Case& c : cases) {
    TerrainRep t;
    placeFlat(&t, -5000, -5000, 5000, 5000, 1000, 1000);
    t.wrapLongitude = 1;
    context.viewMode = c.viewMode;
    if (c.bound) t.bindLayers(&context);
    // Set again after the binding, so that the case does not depend on what binding does with the
    // flag.
    t.wrapLongitude = 1;
    const Coord3D got = t.toScreen(-1000, 0, 0);
    // The reference pixel comes from the same transform with wrapping off and the x already
    // shifted by hand. The test therefore checks the wrap alone and not the scale or the centre.
    t.wrapLongitude = 0;
    const Coord3D want = t.toScreen(c.expectedX, 0, 0);
    EXPECT_FLOAT_EQ(got.x, want.x) << "bound " << c.bound << " mode " << c.viewMode;
    // The x-only function must take the wrap in the same way as the full transform, or items
    // placed by one would part from items placed by the other.
    t.wrapLongitude = 1;
    EXPECT_FLOAT_EQ(t.toScreenX(-1000), want.x);
  }
  // The inverse does not undo the wrap.
  TerrainRep t;
  placeFlat(&t, -5000, -5000, 5000, 5000, 1000, 1000);
  context.viewMode = VIEW_2D;
  t.bindLayers(&context);
  t.wrapLongitude = 1;
  // The area is centred on x = 0, so the window's left edge lies west of it. The inverse gives
  // that negative x and not one near 40 million.
  EXPECT_LT(t.screenToWorld(0, 500).x, 0);
}

TEST(TerrainTransform, OnScreenTestTruncatesAndIncludesTheFarEdges) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 500, 1100, 1100);  // 1 pixel a metre, x on screen = x + 50
  // The table below is worked out for exactly this factor, so nothing after it has a meaning if it
  // differs.
  ASSERT_FLOAT_EQ(t.pixelsPerMetre, 1.0f);
  struct Case {
    float x, y;
    int expected;
  };
  // On screen y = y + 300 and grows with y: the origin 250 stands at pixel 550. Truncation goes
  // towards zero, so any x position above -1 and below width + 1 passes. With width 1100 that
  // accepts world x between -51 and 1051, both ends excluded.
  const Case cases[] = {
      {1050, -300, 1},    // sx = width, sy = 0
      {-50.5f, 0, 1},     // sx = -0.5 truncates to 0
      {-51, 0, 0},        // sx = -1
      {1050.5f, 0, 1},    // sx = 1100.5 truncates to width
      {1051, 0, 0},       // sx = 1101
      {0, 800, 1},        // sy = height
      {0, 801, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(t.isOnScreen(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(TerrainTransform, ScaleNeverGoesBelowOneHundredthAndReachesTheContext) {
  OpenGlLib context("scale test");
  TerrainRep t;
  // The floor is applied before the value is passed on, so the area and the context hold the same
  // 0.01.
  t.setScale(0.001f, &context);
  EXPECT_FLOAT_EQ(t.scale, 0.01f);
  EXPECT_FLOAT_EQ(context.scaleFactor, 0.01f);
  // Adding starts from the floored value, not from the 0.001 that was asked for: 0.01 + 2 = 2.01.
  t.addScale(2.0f, &context);
  EXPECT_FLOAT_EQ(t.scale, 2.01f);
  // 2.01 - 5 = -2.99 is raised to 0.01 again. A zero or negative scale would make the transform
  // collapse or mirror.
  t.addScale(-5.0f, nullptr);
  EXPECT_FLOAT_EQ(t.scale, 0.01f);
  EXPECT_FLOAT_EQ(context.scaleFactor, 2.01f) << "no context given: unchanged";
  // getScale: the context's scene scale outside the flat view.
  t.setScale(3.0f, nullptr);
  // The two scales now differ on purpose, 3.0 in the area and 2.01 in the context, so the result
  // shows which one was read.
  context.viewMode = VIEW_2D;
  t.bindLayers(&context);
  EXPECT_FLOAT_EQ(t.getScale(), 3.0f);
  context.viewMode = VIEW_ORBIT;
  EXPECT_FLOAT_EQ(t.getScale(), 2.01f);
}

TEST(TerrainTransform, LatitudeFactorFollowsTheReferenceLatitudeWithinSeventyDegrees) {
  struct Case {
    bool geodetic;
    int scaling;
    double latitude;
    float expected;
  };
  // The factor is 1 / cos(latitude): 1 / cos 70 = 2.9238 and 1 / cos 30 = 1.1547, the same for
  // north and south. The two rows at 60 degrees would give 2 if the factor were applied, so 1
  // proves that it was not.
  const Case cases[] = {
      {true, 1, 80.0, 2.9238044f},   // clamped to 70
      {true, 1, -30.0, 1.1547005f},
      {true, 0, 60.0, 1.0f},         // no latitude scaling
      {false, 1, 60.0, 1.0f},        // flat map
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so no options are in force when the part after the loop
    // runs.
    OptionsScope options(c.geodetic);
    options.options.latitudeScaling = c.scaling;
    TerrainRep t;
    t.originLla = WCoord(c.latitude, 10.0, 0, WC_LLA);
    t.updateLatFactor();
    EXPECT_NEAR(t.latFactor, c.expected, 1e-5) << c.latitude;
  }
  // Without options the factor stays 1.
  TerrainRep t;
  t.originLla = WCoord(60.0, 0, 0, WC_LLA);
  t.updateLatFactor();
  EXPECT_FLOAT_EQ(t.latFactor, 1.0f);
}

// The scroll position runs from -100 at the lower bound to 100 at the upper one, and 0 is the
// middle. The horizontal pan has the opposite sign to the distance from the origin, the vertical
// pan the same sign.
TEST(TerrainTransform, ScrollBarsPanBetweenTheBoundsAtAnyScale) {
  OptionsScope flat;
  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 500, 1100, 1100);  // origin (500, 250), 1 pixel a metre
  for (float scale : {1.0f, 2.0f}) {
    t.setScale(scale, nullptr);
    t.scrollX(100);
    // At 1 pixel a metre the right bound is 500 m from the origin, so the pan is -500. The factor
    // is read after the scale was set, so one formula serves both passes.
    EXPECT_FLOAT_EQ(t.panX, -(1000 - 500) * t.pixelsPerMetre);
    t.scrollX(-100);
    EXPECT_FLOAT_EQ(t.panX, -(0 - 500) * t.pixelsPerMetre);
    t.scrollY(-100);
    EXPECT_FLOAT_EQ(t.panY, (0 - 250) * t.pixelsPerMetre);
    t.scrollY(100);
    EXPECT_FLOAT_EQ(t.panY, (500 - 250) * t.pixelsPerMetre);
    t.scrollY(0);
    // The origin lies half way between the bounds, so the middle of the bar means no pan at all.
    EXPECT_FLOAT_EQ(t.panY, 0.0f);
  }
  // The virtual pan setters are the scroll bars.
  GfxArea& area = t;
  // The argument is a scroll position and not a number of pixels: 100 puts the pan at the right
  // bound, -500 at 1 pixel a metre, and not at 100.
  area.setPanX(100);
  EXPECT_FLOAT_EQ(t.panX, -500.0f * t.pixelsPerMetre);
}

TEST(TerrainTransform, RangeAndStepFromFlatBounds) {
  {
    OptionsScope flat;
    TerrainRep t;
    placeFlat(&t, 0, 0, 1000, 500, 1100, 1100);
    EXPECT_FLOAT_EQ(t.extentX, 1000);
    EXPECT_FLOAT_EQ(t.extentY, 500);
    // 1100 is the longer side, 1000 m, with a tenth added, and the step of 11 is a hundredth of
    // that range. With 1100 pixels across it gives 1 pixel a metre.
    EXPECT_FLOAT_EQ(t.refRange, 1100);
    EXPECT_FLOAT_EQ(t.losStep, 11);
    EXPECT_FLOAT_EQ(t.pixelsPerMetre, 1);
    EXPECT_DOUBLE_EQ(t.origin.x, 500);
    EXPECT_DOUBLE_EQ(t.origin.y, 250);
    // The range stays 1100 m while the width is halved, so 550 / 1100 = 0.5 pixels a metre. The
    // height of 300 does not decide it.
    t.setSize(550, 300);  // a resize keeps the range
    EXPECT_FLOAT_EQ(t.pixelsPerMetre, 0.5f);
  }
  // Without options the lengths are taken on the sphere: near the equator about the same.
  TerrainRep t;
  placeFlat(&t, 0, 0, 1000, 500, 1100, 1100);
  EXPECT_NEAR(t.extentX, 1000, 2.0);
  EXPECT_NEAR(t.extentY, 500, 2.0);
  // Latitude/longitude corners give the origin half way and flat bounds.
  OptionsScope flat;
  // The corners come as latitude, longitude and with the north-east one first. The smaller values
  // must still end up in the minimum bound, here longitude 1.
  t.setBounds(WCoord(1.0, 2.0, 0, WC_LLA), WCoord(0.0, 1.0, 0, WC_LLA));
  EXPECT_EQ(t.minBound.ctype, WC_XYZ);
  EXPECT_NEAR(t.minBound.x, WC_MAP_CIRCUMFERENCE / 360, 1e-3);
  // Latitudes 0 and 1 put the origin at half a degree, and one degree is the circumference divided
  // by 360.
  EXPECT_NEAR(t.origin.y, 0.5 * WC_MAP_CIRCUMFERENCE / 360, 100.0);
  EXPECT_NEAR(t.extentX, WC_MAP_CIRCUMFERENCE / 360, 0.01);
}

TEST(TerrainTransform, ExtentGivesBoundsAroundTheOrigin) {
  OptionsScope flat;
  TerrainRep t;
  // The origin comes first because the extent is laid around it: half of 400 and half of 100 to
  // each side give x from 800 to 1200 and y from 1950 to 2050.
  t.setOrigin(WCoord(1000, 2000, 30));
  t.setExtent(400, 100);
  EXPECT_DOUBLE_EQ(t.minBound.x, 800);
  EXPECT_DOUBLE_EQ(t.maxBound.y, 2050);
  EXPECT_DOUBLE_EQ(t.origin.z, 30);
  EXPECT_TRUE(t.isInBounds(WCoord(1000, 2000, 0)));
  EXPECT_FALSE(t.isInBounds(WCoord(800, 2000, 0))) << "strict";
  // One corner of the box reaches into the area, which is enough for an overlap.
  EXPECT_TRUE(t.overlapsBox(WCoord(1100, 2040, 0), WCoord(5000, 5000, 0)));
  // This box begins at x = 1200, exactly the upper bound. Touching edges do not count as an
  // overlap, just as a point on the edge is not in bounds.
  EXPECT_FALSE(t.overlapsBox(WCoord(1200, 0, 0), WCoord(5000, 5000, 0)));
  // The positions are random, so the loop checks limits over many draws and no single value.
  // Height is not drawn: it stays that of the origin.
  for (int i = 0; i < 50; i++) {
    const WCoord r = t.randomPosition();
    EXPECT_GE(r.x, 800);
    EXPECT_LE(r.x, 1200);
    EXPECT_GE(r.y, 1950);
    EXPECT_LE(r.y, 2050);
    EXPECT_DOUBLE_EQ(r.z, 30);
  }
  // A latitude/longitude origin is taken in flat metres.
  t.setOrigin(WCoord(0.0, 1.0, 5, WC_LLA));
  EXPECT_NEAR(t.origin.x, WC_MAP_CIRCUMFERENCE / 360, 1e-6);
}

TEST(TerrainTransform, ScenarioPlacesANewEntityAtTheWorldPointOfTheWindowPoint) {
  // The id mode is global. It is put back to 0 at the end, after the inner block has destroyed the
  // database.
  setIdMode(1);
  setIdCounter(100);
  OptionsScope flat;
  {
    Database db;
    ScnRep* s = new ScnRep(&db);
    s->setName("Valley", 1);
    db.addScenario(s);
    ASSERT_NE(s->mapArea, nullptr) << "the installed seam makes map areas";
    TerrainRep* t = s->mapArea;
    placeFlat(t, 1000, 2000, 2000, 3000, 1100, 1100);  // 1 pixel a metre, centre (550, 550)
    EntRep* e = new EntRep(s, TT_Entity, "Truck");
    // The window point is 100 pixels right of the centre and 100 below it in value. At 1 pixel a
    // metre that is 100 m added to x = 1500 and 100 m taken from y = 2500, because window y grows
    // with world y.
    ASSERT_EQ(s->placeEntity(e, 650, 450, 1), 1);
    EXPECT_DOUBLE_EQ(e->posX(), 1500 + 100);
    EXPECT_DOUBLE_EQ(e->posY(), 2500 - 100);
    // The way back, from the stored world position to pixels, must end at the point that was
    // given.
    int p[2];
    e->getPos(0, p);
    EXPECT_EQ(p[0], 650);
    EXPECT_EQ(p[1], 450);
  }
  setIdMode(0);
}

}  // namespace

TEST(TerrainTransform, EarthCentredKilometresTakeTheGlobeOffsetOnlyWhenAsked) {
  OptionsScope flat;
  Database db;
  TerrainRep t;
  // The globe picture and its offset are reached through the database, so the area needs this link
  // before any offset can apply.
  t.database = &db;
  const WCoord lla(10, 20, 0, WC_LLA);
  WCoord flatPoint(lla);
  flatPoint.convertTo(WC_XYZ);
  double plain[3], asked[3], moved[3];
  // Both results are taken before a globe exists. The flag then makes no difference, and plain
  // stays usable as the value without offset.
  t.toEcefKm(lla, plain, 1);
  t.toEcefKm(lla, asked, 0);
  for (int k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(plain[k], asked[k]) << "no globe picture";
  // The expected moved point is made without using the offset code: (10, 20) plus (1, 2) is (11,
  // 22), converted with the flag at 0.
  db.globe = new EarthMap;
  db.globe->offset = WCoord(1, 2, 0, WC_LLA);
  t.toEcefKm(WCoord(11, 22, 0, WC_LLA), moved, 0);
  struct Case {
    WCoord position;
    int withOffset;
    const double* expected;
  };
  // The third row is the same place as the second, given in flat metres, so the offset must be
  // added in degrees whatever type comes in.
  const Case cases[] = {{lla, 0, plain}, {lla, 1, moved}, {flatPoint, 1, moved}};
  for (const Case& c : cases) {
    double v[3];
    t.toEcefKm(c.position, v, c.withOffset);
    for (int k = 0; k < 3; k++)
      EXPECT_NEAR(v[k], c.expected[k], 1e-6) << "type " << c.position.ctype << " offset "
                                              << c.withOffset << " axis " << k;
    // And back: the offset is taken off again.
    const WCoord back = t.fromEcefKm(v, c.withOffset);
    EXPECT_NEAR(back.x, flatPoint.x, 1e-3);
    EXPECT_NEAR(back.y, flatPoint.y, 1e-3);
  }
  // The pointer is cleared as well as deleted, because the database outlives this line and would
  // otherwise hold a dangling one when it is destroyed.
  delete db.globe;
  db.globe = nullptr;
}
