// The elevation layer's altitude query (cell lookup, which grid answers, misses, the map
// area's highest answer), band colours, the band spread and the editing operations, and the
// grids of a run: made while the engine runs, removed when the run ends; an "_Update" from the
// engine process loads the named file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "link/rt_events.h"
#include "link/tests/support/link_test_support.h"
#include "maps/elev_map.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/engine_push.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

TEST(ElevAltitude, CellLookupTruncatesAndTheFarEdgeIsTheLastRow) {
  OptionsScope flat;
  ElevMap m;
  ElevGrid* g = addTestGrid(&m, 0, 0, 1000, 400, 11, 5, 0);
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 11; i++)
    for (int j = 0; j < 5; j++) g->at(i, j).height = static_cast<int16_t>(10 * i + j);
  g->updateMinMax();
  m.updateBounds();
  struct Case {
    double x, y;
    int height;  // -1: no cell
  };
  const Case cases[] = {{0, 0, 0},        {99.9, 99.9, 0},   {100, 100, 11},   {1000, 400, 104},
                        {1000, 0, 100},   {0, 400, 4},       {550, 250, 52},   {1000.1, 200, -1},
                        {-0.1, 200, -1},  {500, 400.5, -1}};
  for (const Case& c : cases) {
    const ElevCell* cell = m.findCell(WCoord(c.x, c.y, 0));
    if (c.height < 0) {
      EXPECT_EQ(cell, nullptr) << c.x << " " << c.y;
    } else {
      ASSERT_NE(cell, nullptr) << c.x << " " << c.y;
      EXPECT_EQ(cell->height, c.height) << c.x << " " << c.y;
    }
  }
}

TEST(ElevAltitude, LaterGridsCoverEarlierOnesButTheLastAnswerIsAskedFirst) {
  OptionsScope flat;
  ElevMap m;
  addTestGrid(&m, 0, 0, 1000, 1000, 10, 10, 100, "early");
  addTestGrid(&m, 500, 500, 1500, 1500, 10, 10, 200, "late");
  struct Step {
    double x, y;
    float height;
    int missed;
  };
  const Step steps[] = {
      {700, 700, 200, 0},   // both hold it: the later grid
      {200, 200, 100, 0},   // only the early one
      {700, 700, 100, 0},   // the early grid answered last: asked first
      {1200, 1200, 200, 0},
      {700, 700, 200, 0},
      {3000, 3000, 0, 1},   // outside every grid
  };
  for (const Step& s : steps) {
    EXPECT_FLOAT_EQ(m.getAlt(WCoord(s.x, s.y, 0)), s.height) << s.x;
    EXPECT_EQ(m.missed, s.missed) << s.x;
  }
  // A disabled grid answers nothing.
  m.findGrid("late")->disabled = 1;
  m.updateBounds();
  m.resetPicture();
  EXPECT_FLOAT_EQ(m.getAlt(WCoord(1200, 1200, 0)), 0);
  EXPECT_EQ(m.missed, 1);
}

float wireFrame150(const WCoord*, int) { return 150; }

TEST(ElevAltitude, MapAreaTakesTheHighestOfElevationAndWireframe) {
  OptionsScope flat;
  TerrainRep t;
  t.threeD.altitudeFromPlugin = 0;
  t.origin.z = 5;
  addTestGrid(&t.elevation, 0, 0, 1000, 1000, 10, 10, 100);
  EXPECT_FLOAT_EQ(t.getAltXY(500, 500), 100);
  t.wireFrame.items = 1;
  t.wireFrame.altitudeHook = wireFrame150;
  EXPECT_FLOAT_EQ(t.getAltXY(500, 500), 150);
  t.wireFrame.items = 0;
  EXPECT_FLOAT_EQ(t.getAltXY(5000, 5000), 5) << "outside the grid: the map area's default";
}

TEST(ElevBands, ColourOfAHeightWithAndWithoutBlending) {
  ElevMap m;
  uint8_t rgb[3];
  struct Case {
    int blend;
    int16_t h;
    float f;
    int r, g, b;
  };
  const Case cases[] = {
      {0, 150, 1.0f, 0, 255, 158},   // the 200 band
      {0, 150, 0.5f, 0, 127, 79},    // times the factor, truncated
      {0, 0, 1.0f, 0, 115, 255},     // the first band
      {0, 9000, 1.0f, 255, 0, 0},    // above every band: the last
      // 150 between the 100 band (0,154,255) and the 200 band (0,255,158):
      // ((c_hi - c_lo) h + c_lo h_hi - c_hi h_lo) / (h_hi - h_lo)
      {1, 150, 1.0f, 0, (101 * 150 + 154 * 200 - 255 * 100) / 100,
       (-97 * 150 + 255 * 200 - 158 * 100) / 100},
      {1, 0, 1.0f, 0, 115, 255},     // the first band is not blended
  };
  for (const Case& c : cases) {
    m.blendBands = static_cast<int16_t>(c.blend);
    ASSERT_EQ(m.bandColour(rgb, m.posBands, c.h, c.f), 1);
    EXPECT_EQ(rgb[0], c.r) << c.h << " blend " << c.blend;
    EXPECT_EQ(rgb[1], c.g) << c.h << " blend " << c.blend;
    EXPECT_EQ(rgb[2], c.b) << c.h << " blend " << c.blend;
  }
  EXPECT_EQ(m.bandColour(rgb, std::vector<ElevBand>(), 10, 1.0f), 0);
}

TEST(ElevBands, SpreadGivesEvenStepsAndKeepsTheZeroBand) {
  struct Case {
    int low, high, side;
    std::vector<int> neg, pos;  // expected heights (empty: built-in kept)
  };
  const Case cases[] = {
      {-500, 0, -1, {-500, -400, -300, -200, 0}, {}},
      {-3, 0, -1, {-10, -8, -6, -4, 0}, {}},      // |low| < 10 raised to -10
      {0, -30, -1, {}, {}},                        // low not below 0: nothing
      {0, 1300, 1, {}, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200}},
      {-50, 10, 1, {}, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},  // 26 at least
      {5, -5, 1, {}, {}},                          // high not above 0: nothing
  };
  for (const Case& c : cases) {
    ElevMap m;
    m.spreadBands(c.low, c.high, c.side);
    ElevMap builtIn;
    const auto& neg = c.neg.empty() ? std::vector<int>() : c.neg;
    for (size_t k = 0; k < m.negBands.size(); k++)
      EXPECT_EQ(m.negBands[k].height, neg.empty() ? builtIn.negBands[k].height : neg[k])
          << c.low << " " << c.high << " " << k;
    for (size_t k = 0; k < m.posBands.size(); k++)
      EXPECT_EQ(m.posBands[k].height, c.pos.empty() ? builtIn.posBands[k].height : c.pos[k])
          << c.low << " " << c.high << " " << k;
  }
}

TEST(ElevEditing, SculptRaisesTheCentreAndFadesToNothingAtTheRadius) {
  OptionsScope flat;
  ElevMap m;
  ElevGrid* g = addTestGrid(&m, 0, 0, 1000, 1000, 10, 10, 0);
  m.sculpt(500, 300.0f, WCoord(500, 500, 0));
  struct Case {
    int i, j, height;
  };
  // Cell (i, j) stands at (100 i, 100 j): distance d from the centre, sin(90 (R - d) / R).
  const Case cases[] = {{5, 5, 500},
                        {4, 5, static_cast<int>(std::sin(60 * M_PI / 180) * 500)},
                        {3, 5, static_cast<int>(std::sin(30 * M_PI / 180) * 500)},
                        {2, 5, 0},   // at the radius: unchanged
                        {8, 5, 0},
                        {9, 9, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(g->at(c.i, c.j).height, c.height, 1) << c.i << " " << c.j;
  EXPECT_FLOAT_EQ(m.boundsMax.z, 500) << "the layer's bounds follow";
  m.sculpt(900, 0.5f, WCoord(500, 500, 0));
  EXPECT_EQ(g->at(5, 5).height, 500) << "a radius below 1 changes nothing";
}

TEST(ElevEditing, SpikesBetweenEqualNeighboursAreSmoothed) {
  OptionsScope flat;
  struct Case {
    std::vector<int> row;
    int threshold;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{10, 90, 11, 11}, 50, {10, 10, 11, 11}},   // spike, neighbours within 1
      {{10, 90, 12, 12}, 50, {10, 90, 12, 12}},   // neighbours 2 apart: kept
      {{10, 40, 10, 10}, 50, {10, 40, 10, 10}},   // below the threshold: kept
      {{10, -80, 10, 10}, 50, {10, 10, 10, 10}},  // a pit as well
  };
  for (const Case& c : cases) {
    ElevMap m;
    ElevGrid* g = addTestGrid(&m, 0, 0, 100, 100, 1, 4, 0);
    for (int j = 0; j < 4; j++) g->at(0, j).height = static_cast<int16_t>(c.row[size_t(j)]);
    m.smoothSpikes(c.threshold);
    for (int j = 0; j < 4; j++) EXPECT_EQ(g->at(0, j).height, c.expected[size_t(j)]) << j;
  }
  // The same along a column.
  ElevMap m;
  ElevGrid* g = addTestGrid(&m, 0, 0, 100, 100, 3, 1, 7);
  g->at(1, 0).height = 300;
  m.smoothSpikes(100);
  EXPECT_EQ(g->at(1, 0).height, 7);
}

// An ".elev" file of one 4 x 4 grid over (0, 0)-(1000, 1000) at one height.
std::string savedGrid(const ScratchFolder& dir, const char* name, int height) {
  ElevMap saved;
  addTestGrid(&saved, 0, 0, 1000, 1000, 4, 4, height, name);
  const std::string file = dir.file(std::string(name) + ".elev");
  return saved.save(file.c_str()) == 1 ? file : std::string();
}

TEST(ElevRun, GridsOfARunGoWhenTheRunEnds) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string file = savedGrid(dir, "from file", 42);
  ASSERT_FALSE(file.empty());

  TerrainRep t;
  addTestGrid(&t.elevation, 5000, 5000, 6000, 6000, 4, 4, 7, "before");
  RtcSharedMem block;
  std::memset(&block, 0, sizeof block);
  RtcSharedMem* previous = rtc_shm;
  rtc_shm = &block;
  block.sim_mode = 4;  // running
  ASSERT_EQ(t.elevation.load(file.c_str()), 1);
  EXPECT_EQ(t.elevation.grids[0]->runtimeFlag, 1);
  block.sim_mode = 6;  // paused
  addTestGrid(&t.elevation, 8000, 8000, 9000, 9000, 4, 4, 9, "paused");
  block.sim_mode = 8;
  addTestGrid(&t.elevation, 8000, 8000, 9000, 9000, 4, 4, 9, "stopped");
  rtc_shm = previous;
  ASSERT_EQ(t.elevation.grids.size(), 3u) << "an .elev file replaces the grids";
  t.dropRunData();
  ASSERT_EQ(t.elevation.grids.size(), 1u);
  EXPECT_EQ(t.elevation.grids[0]->name, "stopped");
  EXPECT_FLOAT_EQ(t.elevation.getAlt(WCoord(500, 500, 0)), 0);
  EXPECT_EQ(t.elevation.missed, 1);
}

EvtData elevUpdate(const std::string& path, int kind) {
  EvtData d;
  std::memset(&d, 0, sizeof d);
  std::strncpy(d.layer_update.path, path.c_str(), sizeof d.layer_update.path - 1);
  d.layer_update.kind = kind;
  d.layer_update.valid = 1;
  d.layer_update.ctype = 99;
  return d;
}

class ElevUpdate : public LinkKeysTest<48> {};  // key slots 48..51

TEST_F(ElevUpdate, EngineAsksForAFileThatIsLoadedAsARunAddition) {
  OptionsScope flat;
  ScratchFolder dir;
  const std::string file = savedGrid(dir, "pushed", 61);
  ASSERT_FALSE(file.empty());

  ChildProcess engine;
  ASSERT_TRUE(pushFromEngine(engine, {{"_Update", elevUpdate(file, 50)}}));
  rtc_shm->sim_mode = 4;  // the run is live
  TerrainRep area;
  const EvtRecord* e = simEvents.pop();
  ASSERT_NE(e, nullptr);
  EvtRecord copy = *e;
  area.onUpdateMessage(&copy);
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  ASSERT_EQ(area.elevation.grids.size(), 1u);
  EXPECT_EQ(area.elevation.grids[0]->name, "pushed");
  EXPECT_EQ(area.elevation.grids[0]->runtimeFlag, 1);
  EXPECT_EQ(area.elevation.demTypeSet, 0) << "type 99: no DEM type";
  EXPECT_FLOAT_EQ(area.getAltXY(500, 500), 61);
  area.dropRunData();
  EXPECT_TRUE(area.elevation.grids.empty());
}

}  // namespace
