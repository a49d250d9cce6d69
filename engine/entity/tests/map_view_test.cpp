// The running scenario's map in a rectangle of the HMI window: the map area fitted to the
// rectangle and clipped to it, read back from the offscreen surface; presses, drags, releases
// and motion reaching the scenario as the shapes' events; the wheel zooming about the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/opengl_lib.h"
#include "draw/tests/support/offscreen_gl.h"
#include "engine/entity/cv_map_view.h"
#include "engine/tests/support/entity_run.h"
#include "maps/terrain_rep.h"
#include "mapfeatures/feature_zone.h"

namespace {

struct SeenEvent {
  std::string name;
  const void* data;
};
std::vector<SeenEvent> scenarioSaw;

class MapScenario : public FixtureScenario {
 public:
  explicit MapScenario(int id) : FixtureScenario(id) {}
  int react(Event* event) override {
    scenarioSaw.push_back({event->name, event->data});
    return FixtureScenario::react(event);
  }
};

Cv_Scenario* mapScenario(int id) { return new MapScenario(id); }

// The rectangle of the surface the map is drawn into: 160 x 80 pixels centred on (100, 90).
constexpr float kLeft = 20, kBottom = 50, kRight = 180, kTop = 130;
constexpr float kCx = 100, kCy = 90;
// The map area spans 1000 m each way about (0, 0); fitted with its tenth of margin to the
// rectangle's height, a metre is 80 / 1100 of a pixel.
constexpr float kPixelsPerMetre = 80.0f / 1100.0f;

float screenX(double x) { return kCx + static_cast<float>(x) * kPixelsPerMetre; }
float screenY(double y) { return kCy + static_cast<float>(y) * kPixelsPerMetre; }

class MapView : public EntityRunTest {
 protected:
  void SetUp() override {
    EntityRunTest::SetUp();
    REQUIRE_OFFSCREEN_GL();
    generated.createScenario = mapScenario;
    scenarioSaw.clear();
    startWith({});
    steps(2);
    TerrainRep* area = static_cast<TerrainRep*>(cvCurrentScenario->terrain.db);
    ASSERT_NE(area, nullptr);
    area->origin = WCoord(0, 0, 0, WC_XYZ);
    area->extentX = 1000;
    area->extentY = 1000;
    zones = dynamic_cast<ZoneMgr*>(cvCurrentScenario->features.manager(FT_SZone));
    ASSERT_NE(zones, nullptr);
    // "Gate" at the centre, four small circles near the map area's corners, all red with a
    // green outline, in a zone that sends mouse events; "Hush" in a zone that does not.
    ASSERT_EQ(zones->setCircle("Area", "Gate", WCoord(0, 0, 0, WC_XYZ), 100, 0, 0), 1);
    for (const Corner& c : corners)
      ASSERT_EQ(zones->setCircle("Area", c.name, WCoord(c.x, c.y, 0, WC_XYZ), 60, 0, 0), 1);
    ASSERT_EQ(zones->setZoneFill("Area", 1, 0x0000ff, 0), 1);
    ASSERT_EQ(zones->setZoneStyle("Area", 1, 0x00ff00), 1);
    zones->findZone("Area")->sendMouseEvents = 1;
    ASSERT_EQ(zones->setCircle("Quiet", "Hush", WCoord(-250, 0, 0, WC_XYZ), 60, 0, 0), 1);
    ASSERT_EQ(zones->setZoneFill("Quiet", 1, 0x0000ff, 0), 1);
  }
  void TearDown() override {
    OpenGlLib::clearHeaps();
    EntityRunTest::TearDown();
  }
  // The map drawn into the rectangle on a black surface.
  int drawMap() {
    resetPixelView();
    const int drawn = view.draw(&gl, kLeft, kBottom, kRight, kTop);
    glFinish();
    return drawn;
  }
  // The names the scenario saw since the last call (the shapes' own events only).
  std::string seen() {
    std::string names;
    for (const SeenEvent& e : scenarioSaw) {
      if (e.name.find(':') == std::string::npos) continue;
      names += (names.empty() ? "" : " ") + e.name;
    }
    scenarioSaw.clear();
    return names;
  }

  struct Corner {
    const char* name;
    double x, y;
  };
  const Corner corners[4] = {{"NE", 450, 450}, {"NW", -450, 450}, {"SW", -450, -450},
                             {"SE", 450, -450}};
  ZoneMgr* zones = nullptr;
  OpenGlLib gl{"map_view"};
  Cv_MapView view;
};

TEST_F(MapView, TheWholeMapAreaFitsTheRectangleAndNothingIsDrawnOutsideIt) {
  ASSERT_EQ(drawMap(), 1);
  // The centre shape at the rectangle's centre, red inside.
  const Rgba centre = readPixel((int)kCx, (int)kCy);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 64);
  // Each corner shape where the fit puts it, inside the rectangle; nothing between them and
  // the centre shape.
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    const int x = (int)screenX(c.x), y = (int)screenY(c.y);
    EXPECT_GT(litPixels(x - 2, y - 2, x + 3, y + 3), 0);
    const int mx = (int)screenX(c.x / 2), my = (int)screenY(c.y / 2);
    EXPECT_EQ(litPixels(mx - 3, my - 3, mx + 4, my + 4), 0);
  }
  EXPECT_EQ(litPixels(0, 0, 200, (int)kBottom), 0);
  EXPECT_EQ(litPixels(0, (int)kTop + 1, 200, 200), 0);

  // A zone larger than the rectangle fills it and stops at its edges.
  ASSERT_EQ(zones->setCircle("Huge", "Disc", WCoord(0, 0, 0, WC_XYZ), 5000, 0, 0), 1);
  ASSERT_EQ(zones->setZoneFill("Huge", 1, 0xff0000, 0), 1);
  ASSERT_EQ(drawMap(), 1);
  const int inside = (int)((kRight - kLeft) * (kTop - kBottom));
  EXPECT_GT(litPixels((int)kLeft, (int)kBottom, (int)kRight, (int)kTop), inside * 95 / 100);
  EXPECT_EQ(litPixels(0, 0, 200, (int)kBottom - 1), 0);
  EXPECT_EQ(litPixels(0, (int)kTop + 2, 200, 200), 0);
  EXPECT_EQ(litPixels(0, 0, (int)kLeft - 1, 200), 0);
  EXPECT_EQ(litPixels((int)kRight + 2, 0, 200, 200), 0);
}

TEST_F(MapView, PointerEventsReachTheScenarioAsTheShapesEvents) {
  ASSERT_EQ(drawMap(), 1);
  const float neX = screenX(450), neY = screenY(450);
  const float hushX = screenX(-250), hushY = screenY(0);
  const float emptyX = screenX(200), emptyY = screenY(200);
  struct Step {
    int event;
    float x, y;
    int reached;
    const char* seen;
  };
  const Step steps[] = {
      {MAP_PRESS, kCx, kCy, 1, "Gate:Down"},
      {MAP_DRAG, 150, 120, 1, "Gate:Move"},   // a drag goes to the shape pressed
      {MAP_DRAG, 5, 5, 1, "Gate:Move"},       // also outside the rectangle
      {MAP_RELEASE, 170, 125, 1, "Gate:Up"},
      {MAP_RELEASE, kCx, kCy, 0, ""},         // a release without a press
      {MAP_DRAG, kCx, kCy, 0, ""},            // a drag without a press
      {MAP_MOTION, neX, neY, 1, "NE:Move"},   // motion over a shape
      {MAP_MOTION, emptyX, emptyY, 0, ""},
      {MAP_PRESS, emptyX, emptyY, 0, ""},     // a press on no shape: the drag reaches nothing
      {MAP_DRAG, kCx, kCy, 0, ""},
      {MAP_RELEASE, kCx, kCy, 0, ""},
      {MAP_PRESS, 10, kCy, 0, ""},            // left of the rectangle
      {MAP_PRESS, hushX, hushY, 1, ""},       // its zone sends no mouse events
      {MAP_RELEASE, hushX, hushY, 1, ""},
      {MAP_PRESS, neX, neY, 1, "NE:Down"},
      {MAP_RELEASE, neX, neY, 1, "NE:Up"},
  };
  seen();
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.event) + " at " + std::to_string(s.x) + ", " +
                 std::to_string(s.y));
    EXPECT_EQ(view.pointer(s.event, s.x, s.y), s.reached);
    EXPECT_EQ(seen(), s.seen);
  }

  // The event carries the shape.
  ShapeRep* gate = zones->findShape("Area", "Gate");
  ASSERT_NE(gate, nullptr);
  view.pointer(MAP_PRESS, kCx, kCy);
  ASSERT_FALSE(scenarioSaw.empty());
  EXPECT_EQ(scenarioSaw.back().data, gate);
  view.pointer(MAP_RELEASE, kCx, kCy);
  EXPECT_EQ(seen(), "Gate:Down Gate:Up");

  // A hidden zone's shapes are not picked.
  ASSERT_EQ(zones->setZoneVisible("Area", 0), 1);
  ASSERT_EQ(drawMap(), 1);
  EXPECT_EQ(view.pointer(MAP_PRESS, kCx, kCy), 0);
  EXPECT_EQ(seen(), "");
}

TEST_F(MapView, AShapeRemovedWhilePressedIsForgotten) {
  ASSERT_EQ(drawMap(), 1);
  const float x = screenX(-450), y = screenY(-450);
  ASSERT_EQ(view.pointer(MAP_PRESS, x, y), 1);
  EXPECT_EQ(seen(), "SW:Down");
  ASSERT_EQ(zones->removeShape("Area", "SW"), 1);
  EXPECT_EQ(view.pointer(MAP_DRAG, x + 5, y), 0);
  EXPECT_EQ(view.pointer(MAP_RELEASE, x + 5, y), 0);
  EXPECT_EQ(seen(), "");
}

TEST_F(MapView, TheWheelZoomsAboutThePointer) {
  ASSERT_EQ(drawMap(), 1);
  const float neX = screenX(450), neY = screenY(450);
  ASSERT_EQ(view.wheel(2, neX, neY), 1);
  ASSERT_EQ(drawMap(), 1);
  // NE stays under the pointer; SW moves 1.21 times as far from it.
  EXPECT_EQ(view.shapeAt(neX, neY), zones->findShape("Area", "NE"));
  const float swX = screenX(-450), swY = screenY(-450);
  EXPECT_EQ(view.shapeAt(swX, swY), nullptr);
  const float movedX = neX + (swX - neX) * 1.21f, movedY = neY + (swY - neY) * 1.21f;
  EXPECT_EQ(view.shapeAt(movedX, movedY), nullptr) << "outside the rectangle now";
  const float gateX = neX + (kCx - neX) * 1.21f, gateY = neY + (kCy - neY) * 1.21f;
  EXPECT_EQ(view.shapeAt(gateX, gateY), zones->findShape("Area", "Gate"));
  EXPECT_GT(readPixel((int)gateX, (int)gateY).r, 200);
  // Zooming back out puts the view where it was.
  ASSERT_EQ(view.wheel(-2, neX, neY), 1);
  ASSERT_EQ(drawMap(), 1);
  EXPECT_EQ(view.shapeAt(swX, swY), zones->findShape("Area", "SW"));
  EXPECT_EQ(view.wheel(0, neX, neY), 0);
}

TEST_F(MapView, TwoAreasEachPickInTheirOwnFit) {
  // A second, smaller area above the first: 60 x 40 pixels, centred on (100, 165).
  Cv_MapView small;
  ASSERT_EQ(drawMap(), 1);
  ASSERT_EQ(small.draw(&gl, 70, 145, 130, 185), 1);
  glFinish();
  EXPECT_GT(readPixel(100, 165).r, 200) << "the centre shape in the small area too";
  // The first area's pointer still finds the corner shapes where it shows them, the small
  // one's where it does (a metre is 40 / 1100 of a pixel there).
  const float neX = screenX(450), neY = screenY(450);
  EXPECT_EQ(view.shapeAt(neX, neY), zones->findShape("Area", "NE"));
  const float smallNeX = 100 + 450 * 40.0f / 1100, smallNeY = 165 + 450 * 40.0f / 1100;
  EXPECT_EQ(small.shapeAt(smallNeX, smallNeY), zones->findShape("Area", "NE"));
  EXPECT_EQ(view.pointer(MAP_PRESS, neX, neY), 1);
  EXPECT_EQ(view.pointer(MAP_RELEASE, neX, neY), 1);
  EXPECT_EQ(seen(), "NE:Down NE:Up");
}

TEST_F(MapView, WithoutARunningScenarioNothingIsDrawnOrReached) {
  ASSERT_EQ(drawMap(), 1);
  Cv_Scenario* running = cvCurrentScenario;
  cvCurrentScenario = nullptr;
  EXPECT_EQ(drawMap(), 0);
  EXPECT_EQ(litPixels(0, 0, 200, 200), 0);
  EXPECT_EQ(view.pointer(MAP_PRESS, kCx, kCy), 0);
  EXPECT_EQ(view.wheel(1, kCx, kCy), 0);
  cvCurrentScenario = running;
  EXPECT_EQ(seen(), "");
  // An empty rectangle draws nothing either.
  resetPixelView();
  EXPECT_EQ(view.draw(&gl, kLeft, kBottom, kLeft, kTop), 0);
}

}  // namespace
