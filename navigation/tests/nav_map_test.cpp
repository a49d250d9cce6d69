// The reference data on the map: picking, projection through the map area, creation at a
// map position, the "RNavDraw" calls and the saved copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "database/database.h"
#include "database/gui_state.h"
#include "database/scenario.h"
#include "link/link_state.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"
#include "navigation/rnav_db.h"

namespace {

// Exercises RNav against one record each of five kinds, which the fixture builds and links afresh
// for every case. Picking cases write screen positions straight into the records, while the
// projection case lets project() compute them through a TerrainRep. The plugin case puts a
// recorder in the plugin slot and reads back what it appended to g_calls. That vector, guiState
// and rtc_shm outlive a case, so SetUp empties the first and TearDown resets the other two, which
// may point at members of the fixture.
struct Call {
  OpenGlLib* context;
  void* subject;
  int code;
};
std::vector<Call> g_calls;
// Returns 7 so that a result passed through from the plugin can be told from the 0 that RNav gives
// when it makes no call.
int recordingRNavDraw(OpenGlLib* context, void* subject, int code) {
  g_calls.push_back({context, subject, code});
  return 7;
}

class NavMap : public ::testing::Test {
 protected:
  void SetUp() override {
    guiState.currentScenario = &scn;
    // pickAt() is given no scenario and reads the edit state from the current one. With 4 here
    // instead of 11, each pick would miss.
    scn.editState = 11;
    for (NavSymbol& sym : nav.settings.symbols) sym.displayMode = 3;  // shown at every scale
    nav.createNavaid("N0", "LF")->latitude = 45;
    nav.createWaypoint("W0", "LF");
    nav.createAirport("LFXX", "LF");
    nav.createRunway("09", "LFXX", "LF");
    nav.createHolding("N0", "LF");
    // Linking comes after the creations, because project() and the plugin calls do nothing while
    // the container is not linked.
    nav.link();
    g_calls.clear();
  }
  void TearDown() override {
    guiState = GuiState();
    rtc_shm = nullptr;
  }
  // These accessors take the front of each list, which is the record from SetUp as long as the
  // list holds one. A case that adds more of a kind has to look its records up by name.
  GeoRefNavaid* navaid() { return nav.geo->navaids[0].get(); }
  GeoRefWaypoint* waypoint() { return nav.geo->waypoints[0].get(); }
  GeoRefHolding* holding() { return nav.geo->holdings[0].get(); }
  GndRefAirport* airport() { return nav.ground->airports[0].get(); }
  GndRefRunway* runway() { return nav.ground->runways[0].get(); }
  // Every shown record far from (0, 0) on the screen, so that only the one a case places
  // there can be hit.
  void farAway() {
    auto away = [](float* s) { s[0] = s[1] = 5000; };
    away(navaid()->nav.screen), away(waypoint()->nav.screen), away(airport()->nav.screen);
    // A runway is hit along its whole length and a holding along its sides, so the far end and the
    // corners have to move as well as the reference point.
    away(runway()->nav.screen), away(runway()->screenEnd), away(holding()->nav.screen);
    for (auto& c : holding()->screenCorners) away(c);
  }

  OptionsScope flat;
  Database db;
  // Takes the address of db, so db is declared before it: members are built in this order and
  // destroyed in reverse.
  ScnRep scn{&db};
  RNav nav;
  // Zeroed, and seen by RNav only in a case that points rtc_shm at it.
  RtcSharedMem block{};
};

void put(float* s, float x, float y) { s[0] = x, s[1] = y; }

}  // namespace

// The limits are exclusive: a navaid is hit at 107.9 - 100 = 7.9 pixels and missed at 8, a runway
// is hit at 4.9 and missed at 5. Distance to a runway is measured to the segment, so (150, 104) is
// 4 pixels from the line y = 100. The holding's long sides lie at y = 100 and y = 140: 107 and 133
// are each 7 pixels from one of them, while 120 is 20 from both.
TEST_F(NavMap, PickDistancesByKind) {
  struct Case {
    const char* what;
    float x, y;  // pick point, the record placed at (100, 100)
    int kind;
    bool hit;
  } cases[] = {
      {"navaid at 7.9", 107.9f, 100, NRK_Navaid, true},
      {"navaid at 8", 108, 100, NRK_Navaid, false},
      {"waypoint at 7.9", 100, 92.1f, NRK_Waypoint, true},
      {"airport at 8", 100, 108, NRK_Airport, false},
      {"runway at 4.9", 95.1f, 100, NRK_Runway, true},
      {"runway at 5", 95, 100, NRK_Runway, false},
      {"runway along its length", 150, 104, NRK_Runway, true},
      {"holding near its inbound side", 130, 107, NRK_Holding, true},
      {"holding near its outbound side", 130, 133, NRK_Holding, true},
      {"holding between its sides", 130, 120, NRK_Holding, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Repeated for each row, or the record placed by the row before would still lie at (100, 100)
    // and could be hit instead.
    farAway();
    void* record = nullptr;
    switch (c.kind) {
      case NRK_Navaid: put(navaid()->nav.screen, 100, 100), record = navaid(); break;
      case NRK_Waypoint: put(waypoint()->nav.screen, 100, 100), record = waypoint(); break;
      case NRK_Airport: put(airport()->nav.screen, 100, 100), record = airport(); break;
      case NRK_Runway:
        put(runway()->nav.screen, 100, 100), put(runway()->screenEnd, 200, 100);
        record = runway();
        break;
      case NRK_Holding: {
        auto& k = holding()->screenCorners;  // fix, abeam, outbound end, inbound end
        put(k[0], 100, 100), put(k[1], 100, 140), put(k[2], 200, 140), put(k[3], 200, 100);
        put(holding()->nav.screen, 100, 100);
        record = holding();
        break;
      }
    }
    EXPECT_EQ(nav.pickAt(c.x, c.y, 5), c.hit);
    // A miss also has to drop the selection that an earlier row left behind.
    EXPECT_EQ(nav.selected, c.hit ? record : nullptr);
    EXPECT_EQ(nav.selectedKind, c.hit ? c.kind : NRK_None);
    if (c.hit) {
      // The last branch stands for holdings. The only airport row is a miss, so an airport row
      // that hits would need a branch of its own.
      NavRef* ref = c.kind == NRK_Navaid     ? &navaid()->nav
                    : c.kind == NRK_Waypoint ? &waypoint()->nav
                    : c.kind == NRK_Runway   ? &runway()->nav
                                             : &holding()->nav;
      EXPECT_EQ(ref->highlight, 1);
    }
  }
}

TEST_F(NavMap, PickNeedsModeElevenShownListsAndHighlightUnderModeTwo) {
  farAway();
  put(navaid()->nav.screen, 100, 100);
  scn.editState = 4;
  EXPECT_FALSE(nav.pickAt(100, 100, 5));
  scn.editState = 11;
  nav.settings.toggles[0] = 0;  // navaids off, whatever their display mode
  nav.settings.symbols[NavSymNavaids].displayMode = 3;
  EXPECT_FALSE(nav.pickAt(100, 100, 5));
  nav.settings.toggles[0] = 1;
  // Mode 1 shows the list from minScale upward, the limit included: a pick at scale 5 misses and
  // one at 10 hits.
  nav.settings.symbols[NavSymNavaids].displayMode = 1;
  nav.settings.symbols[NavSymNavaids].minScale = 10;
  EXPECT_FALSE(nav.pickAt(100, 100, 5));  // not shown below its scale
  EXPECT_TRUE(nav.pickAt(100, 100, 10));
  // Display mode 2: only a highlighted record takes part (picking drops the selection first).
  nav.settings.symbols[NavSymNavaids].displayMode = 2;
  // The navaid is still selected from the hit at scale 10. The pick drops that selection, and its
  // highlight with it, before it looks for records, so nothing is left to hit.
  EXPECT_FALSE(nav.pickAt(100, 100, 5));
  navaid()->nav.highlight = 1;
  nav.select(nullptr, NRK_None);
  // Set once more now that nothing is selected: the pick has no selection to drop, the highlight
  // survives and the navaid takes part.
  navaid()->nav.highlight = 1;
  EXPECT_TRUE(nav.pickAt(100, 100, 5));
  EXPECT_EQ(nav.selected, navaid());
}

// pickEvent() is passed no scale, so the same event misses or hits as the scale of the current
// scenario's map area changes from 5 to 10.
TEST_F(NavMap, PickEventTakesTheEventsPointAndTheMapAreasScale) {
  farAway();
  put(navaid()->nav.screen, 100, 100);
  nav.settings.symbols[NavSymNavaids].displayMode = 1;
  nav.settings.symbols[NavSymNavaids].minScale = 10;
  TerrainRep* area = scn.mapArea;
  ASSERT_NE(area, nullptr);
  MapMouseEvent event;
  event.x = 107.9f, event.y = 100;
  area->scale = 5;
  EXPECT_FALSE(nav.pickEvent(event));  // not shown at the area's scale
  area->scale = 10;
  EXPECT_TRUE(nav.pickEvent(event));  // 7.9 pixels away: a hit
  EXPECT_EQ(nav.selected, navaid());
  // Now 8 pixels away, outside the exclusive limit, although the scale still shows the navaid.
  event.x = 108;
  EXPECT_FALSE(nav.pickEvent(event));
}

TEST_F(NavMap, PickedRoutesAndRegionsAndDeletingTheRegion) {
  farAway();
  AirRefEnroute* route = nav.createRoute("R1", 0);
  for (int i = 0; i < 2; i++) route->legs.emplace_back(new AirRouteLeg());
  // The screen points are written by hand, so this case needs neither link() nor project(). The
  // leg runs along y = 300 and its limit is 10 pixels: 309.9 hits, 310 misses.
  put(route->legs[0]->nav.screen, 0, 300), put(route->legs[1]->nav.screen, 100, 300);
  AirRefRegion* region = nav.createRegion("REG", RK_Region1);
  region->outlines.emplace_back(new AreaOutline());
  // The first pair holds the number of points, 3, and the corners (300, 0), (400, 0) and (400,
  // 100) follow. The pick at (409, 50) is 9 pixels from the side x = 400.
  region->outlines[0]->points = {3, 0, 300, 0, 400, 0, 400, 100};
  EXPECT_TRUE(nav.pickAt(50, 309.9f, 5));
  EXPECT_EQ(nav.selectedKind, NRK_Route);
  EXPECT_EQ(route->highlight, 1);
  EXPECT_FALSE(nav.pickAt(50, 310, 5));
  EXPECT_TRUE(nav.pickAt(409, 50, 5));
  EXPECT_EQ(nav.selected, region);
  EXPECT_EQ(nav.selectedKind, NRK_Region);
  EXPECT_EQ(region->nav.highlight, 1);
  nav.deleteSelected();
  EXPECT_EQ(nav.countRegions(), 0);
  EXPECT_EQ(nav.selected, nullptr);
}

TEST_F(NavMap, ProjectionThroughTheMapArea) {
  TerrainRep area;
  placeFlat(&area, -1e6, 4e6, 2e6, 6e6, 800, 600);
  area.setScale(5, nullptr);
  GeoRefNavaid* n = navaid();
  n->latitude = 45, n->longitude = 6;
  AirRefEnroute* route = nav.createRoute("R1", 0);
  // The second point lies due north of the first and the third due east of the second, which gives
  // the headings checked below.
  const double legs[3][2] = {{45, 6}, {45.5, 6}, {45.5, 7}};
  for (auto& l : legs) {
    route->legs.emplace_back(new AirRouteLeg());
    route->legs.back()->nav.pos = WCoord(l[0], l[1], 0, WC_LLA);
    route->legs.back()->nav.pos.convertToXYZ();
  }
  AirRefRegion* region = nav.createRegion("REG", RK_Region1);
  // The sequence drops from 3 to 1 at the fourth point, so the five points make one outline of
  // three and one of two.
  const int seqs[] = {1, 2, 3, 1, 2};
  for (int i = 0; i < 5; i++) {
    region->points.emplace_back(new AirAreaPoint());
    region->points.back()->sequence = (int16_t)seqs[i];
    region->points.back()->pos = WCoord(44 + i * 0.1, 5, 0, WC_LLA);
  }
  region->points[4]->pos = WCoord();  // zero: its arc centre stands in
  region->points[4]->arcCentre = WCoord(43, 4, 0, WC_LLA);
  // Linked again, since the route and the region were added after SetUp had linked the container.
  nav.link();

  nav.project(&area);
  WCoord m(45, 6, 0, WC_LLA);
  m.convertToXYZ();
  Coord3D s = area.toScreen(m.x, m.y, 0);
  EXPECT_FLOAT_EQ(n->nav.screen[0], s.x);
  EXPECT_FLOAT_EQ(n->nav.screen[1], s.y);
  // Legs: the middle and the heading toward the previous point (0 = +y, clockwise).
  NavRef& a = route->legs[0]->nav;
  NavRef& b = route->legs[1]->nav;
  NavRef& c = route->legs[2]->nav;
  // A leg's record describes the segment to the next leg: a holds the middle between a and b, and
  // a heading taken at b looking back to a. From (45.5, 6) back to (45, 6) is south, 180; from
  // (45.5, 7) back to (45.5, 6) is west, -90.
  EXPECT_FLOAT_EQ(a.screenMid[1], (a.screen[1] + b.screen[1]) / 2);
  EXPECT_NEAR(a.screenHeading, 180.0, 1e-3);  // the previous lies below (south)
  EXPECT_NEAR(b.screenHeading, -90.0, 1e-3);  // the previous lies to the west
  EXPECT_FLOAT_EQ(b.screenMid[0], (b.screen[0] + c.screen[0]) / 2);
  // Outlines split where the sequence drops; the first pair counts the points.
  ASSERT_EQ(region->outlines.size(), 2u);
  EXPECT_EQ(region->outlines[0]->points[0], 3);
  EXPECT_EQ(region->outlines[1]->points[0], 2);
  WCoord centre(43, 4, 0, WC_LLA);
  centre.convertToXYZ();
  // After the count pair, index 2 is the x of an outline's first point and index 4 that of its
  // second. This is the region's fifth point, the one with the zero position.
  EXPECT_FLOAT_EQ(region->outlines[1]->points[4], area.toScreen(centre.x, centre.y, 0).x);
  // The y values sit at the odd indices 3, 5 and 7. The region's own screen point follows the mean
  // of the first outline alone.
  float meanY = (region->outlines[0]->points[3] + region->outlines[0]->points[5] +
                 region->outlines[0]->points[7]) / 3;
  EXPECT_NEAR(region->nav.screen[1], meanY, 1e-3);
  // project() also sets the symbol size from the area's scale: 20 - (5 - 1) = 16 at scale 5, and
  // the end value 1 at scale 30.
  EXPECT_EQ(nav.symbolSize, 16);
  area.setScale(30, nullptr);
  nav.project(&area);
  EXPECT_EQ(nav.symbolSize, 1);

  // A list switched off is not projected; nothing is projected before linking.
  nav.settings.toggles[0] = 0;
  // An impossible position as a marker: it has to survive both calls below, first because the list
  // is off, then because of the state alone.
  put(n->nav.screen, -1, -1);
  nav.project(&area);
  EXPECT_FLOAT_EQ(n->nav.screen[0], -1);
  nav.settings.toggles[0] = 1;
  nav.state = 1;
  nav.project(&area);
  EXPECT_FLOAT_EQ(n->nav.screen[0], -1);
}

// The default line runs from size 20 at scale 1 to size 1 at scale 20, one less per unit of scale,
// and is held at its end values outside that range. Scale 10.5 works out at 10.5 and comes out as
// 10.
TEST_F(NavMap, SymbolScalingLine) {
  struct Case {
    float scale;
    int size;
  } cases[] = {{1, 20}, {5, 16}, {20, 1}, {30, 1}, {0, 20}, {10.5f, 10}};
  for (const Case& c : cases) EXPECT_EQ(nav.symbolSizeAt(c.scale), c.size) << c.scale;
  nav.setSymbolScaling(2, 2, 0, 9);  // equal scales: the first size; sizes at least 1
  EXPECT_EQ(nav.symbolSizeAt(7), 1);
  int16_t autoSize = 0, sa = 0, sb = 0;
  float a = 0, b = 0;
  nav.getSymbolScaling(&autoSize, &a, &b, &sa, &sb);
  EXPECT_EQ(autoSize, 1);
  EXPECT_EQ(sa, 1);
  EXPECT_EQ(sb, 9);
}

TEST_F(NavMap, CreateAtNamesRecordsAndIsRefusedWhileARunIsLive) {
  WCoord at(46, 7, 0, WC_LLA);
  at.convertToXYZ();
  // Works on a copy, because createAt() converts the position it is given to latitude and
  // longitude in place.
  WCoord p = at;
  ASSERT_TRUE(nav.createAt(p, NRK_Navaid, nullptr, 0));
  EXPECT_TRUE(p.isType(WC_LLA));
  EXPECT_NEAR(p.lat, 46, 1e-9);
  GeoRefNavaid* n1 = nav.findNavaid("N1", "");
  ASSERT_NE(n1, nullptr);
  EXPECT_NEAR(n1->longitude, 7, 1e-9);
  EXPECT_EQ(n1->origin, 1);
  EXPECT_EQ(nav.selected, n1);
  p = at;
  ASSERT_TRUE(nav.createAt(p, NRK_Navaid, nullptr, 0));
  // p is already in latitude and longitude from the call above, so both coordinate forms are
  // accepted.
  ASSERT_TRUE(nav.createAt(p, NRK_Waypoint, nullptr, 0));
  EXPECT_NE(nav.findNavaid("N2", ""), nullptr);
  EXPECT_NE(nav.findWaypoint("W3", ""), nullptr);
  EXPECT_FALSE(nav.createAt(p, NRK_Route, nullptr, 0));

  ASSERT_TRUE(nav.createAt(p, NRK_Holding, n1, NRK_Navaid));
  GeoRefHolding* h = static_cast<GeoRefHolding*>(nav.selected);
  // The holding takes its fix from the record passed in: ident, section letters and the reference
  // itself. The remaining values are the defaults of a new holding.
  EXPECT_STREQ(h->fixIdent, "N1");
  EXPECT_EQ(h->fixSection, 'P');
  EXPECT_EQ(h->fixSubsection, 'N');
  EXPECT_EQ(h->nav.ref, n1);
  EXPECT_EQ(h->turn, 'R');
  EXPECT_FLOAT_EQ(h->inboundCourse, 45);
  EXPECT_FLOAT_EQ(h->legDistance, 5);
  EXPECT_FLOAT_EQ(h->altitudeLow, 5000);
  EXPECT_FLOAT_EQ(h->speed, 220);
  EXPECT_STREQ(h->name, "Hold_H4");
  GeoRefWaypoint* w3 = nav.findWaypoint("W3", "");
  ASSERT_TRUE(nav.createAt(p, NRK_Holding, w3, NRK_Waypoint));
  EXPECT_EQ(static_cast<GeoRefHolding*>(nav.selected)->fixSubsection, 'C');
  EXPECT_FALSE(nav.createAt(p, NRK_Holding, nav.findAirport("LFXX", "LF"), NRK_Airport));
  // One counter numbers all kinds: N1, N2, W3, H4 and the second holding make five. The holding
  // refused for its airport fix has used up the sixth number, whereas the refused route took none.
  EXPECT_EQ(nav.createCount, 6);

  // Until here rtc_shm was null, which counts as no live run. States 4 and 6 refuse a creation and
  // leave the counter alone, so the airport created in state 2 becomes A7.
  rtc_shm = &block;
  for (int state : {4, 6}) {
    block.sim_mode = state;
    EXPECT_FALSE(nav.createAt(p, NRK_Navaid, nullptr, 0)) << state;
  }
  EXPECT_EQ(nav.createCount, 6);
  block.sim_mode = 2;
  EXPECT_TRUE(nav.createAt(p, NRK_Airport, nullptr, 0));
  EXPECT_NE(nav.findAirport("A7", ""), nullptr);
}

TEST_F(NavMap, RNavDrawIsCalledOnlyWhileShownAndLinked) {
  db.plugins.slot(PLG_RNavDraw).entry = recordingRNavDraw;
  // Any distinct address will do, since the recorder stores the pointer and never follows it.
  OpenGlLib* context = reinterpret_cast<OpenGlLib*>(&block);
  EXPECT_EQ(nav.pluginDraw(context), 7);
  EXPECT_EQ(nav.pluginQuery(context), 7);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].context, context);
  EXPECT_EQ(g_calls[0].subject, &scn);
  EXPECT_EQ(g_calls[0].code, 0);
  EXPECT_EQ(g_calls[1].code, 1);
  nav.hidden = 1;
  EXPECT_EQ(nav.pluginDraw(context), 0);
  nav.hidden = 0;
  nav.state = 1;
  EXPECT_EQ(nav.pluginQuery(context), 0);
  // The two zeros above came without a call to the plugin.
  EXPECT_EQ(g_calls.size(), 2u);
  db.plugins.slot(PLG_RNavDraw).entry = nullptr;
}

// The copies hold values, not references: edits made after the push are undone by restoreBackup(),
// which also empties the store. Refused pushes, a null record or a holding, add nothing to the
// count.
TEST_F(NavMap, BackupsPutNavaidsAndWaypointsBack) {
  EXPECT_FALSE(nav.pushBackup(nullptr, NRK_Navaid));  // nothing to store
  EXPECT_FALSE(nav.pushBackup(holding(), NRK_Holding));
  EXPECT_TRUE(nav.pushBackup(navaid(), NRK_Navaid));
  EXPECT_TRUE(nav.pushBackup(waypoint(), NRK_Waypoint));
  EXPECT_TRUE(nav.pushBackup(airport(), NRK_Airport));
  EXPECT_EQ(nav.countBackups(), 3);
  navaid()->latitude = 10;
  navSetText(navaid()->text5, "changed");
  waypoint()->elevation = 99;
  airport()->elevation = 55;
  nav.restoreBackup();
  EXPECT_EQ(nav.countBackups(), 0);
  EXPECT_DOUBLE_EQ(navaid()->latitude, 45);
  EXPECT_STREQ(navaid()->text5, "");
  EXPECT_FLOAT_EQ(waypoint()->elevation, 0);
  EXPECT_FLOAT_EQ(airport()->elevation, 0);
  ASSERT_EQ(airport()->runways.size(), 1u);  // its lists stay
}
