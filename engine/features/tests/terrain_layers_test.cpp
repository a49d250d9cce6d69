// Run-time layer requests of the runtime terrain: each kind posts its event (the picture layer
// with the second name "Raster") and cleans or loads the layer; a cloned terrain answers the
// same heights and leaves its source whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "engine/features/terrain.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "maps/map_layer.h"
#include "maps/terrain_rep.h"

namespace {

class LocalRing {
 public:
  LocalRing() : slots_(8) {
    ring.bind(&header_, slots_.data(), static_cast<int>(slots_.size() * sizeof(EvtRecord)), 8, true);
  }
  std::vector<EvtRecord> drain() {
    std::vector<EvtRecord> out;
    while (const EvtRecord* e = ring.pop()) out.push_back(*e);
    return out;
  }
  RtEvents ring;

 private:
  EvtRingHeader header_{};
  std::vector<EvtRecord> slots_;
};

// A 2 x 2 grid of 10, 20, 30, 40 m in a file of its own (ASCII grid).
std::string writeAscGrid() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string path = ::testing::TempDir() + "crv_" + info->name() + ".asc";
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return "";
  std::fputs("ncols 2\nnrows 2\nxllcorner 500000\nyllcorner 4000000\ncellsize 100\n"
             "NODATA_value -9999\n10 20\n30 40\n", f);
  std::fclose(f);
  return path;
}

TEST(CvTerrainLayers, CleanAndLoadPostTheirEventsPerKind) {
  const std::string asc = writeAscGrid();
  ASSERT_FALSE(asc.empty());
  struct Case {
    int kind;
    const char* second;
  } cases[] = {{50, ""}, {57, ""}, {45, "Raster"}, {74, ""}, {66, ""}, {94, ""}, {95, ""}};
  for (const Case& c : cases) {
    TerrainRep area;
    Cv_Terrain t;
    LocalRing local;
    t.events = &local.ring;
    t.bind(&area);
    const std::string path = c.kind == 50 ? asc : "/no/such/layer_" + std::to_string(c.kind);
    EXPECT_EQ(t.loadLayer(c.kind, path.c_str()), 1) << c.kind;
    EXPECT_EQ(t.cleanLayer(c.kind), 1) << c.kind;
    const std::vector<EvtRecord> events = local.drain();
    ASSERT_EQ(events.size(), 2u) << c.kind;
    EXPECT_STREQ(events[0].name, "_LoadLayer");
    EXPECT_STREQ(events[1].name, "_CleanLayer");
    for (const EvtRecord& e : events) {
      EXPECT_STREQ(e.name2, c.second) << c.kind;
      EXPECT_EQ(e.evt_dt.layer_file.kind, c.kind);
    }
    EXPECT_EQ(events[0].evt_dt.layer_file.code, 18);
    EXPECT_STREQ(events[0].evt_dt.layer_file.path, path.c_str());
    EXPECT_EQ(events[1].evt_dt.layer_file.code, 17);
    EXPECT_STREQ(events[1].evt_dt.layer_file.path, "");
    EXPECT_FALSE(area.layerOfKind(c.kind)->holdsData()) << "cleaned " << c.kind;
  }

  // The elevation layer holds the grid between the load and the clean.
  TerrainRep area;
  Cv_Terrain t;
  LocalRing local;
  t.events = &local.ring;
  t.bind(&area);
  ASSERT_EQ(t.loadLayer(50, asc.c_str()), 1);
  EXPECT_EQ(area.elevation.grids.size(), 1u);

  // Refused: an unbound terrain, a kind it has no layer for, a path that does not fit.
  Cv_Terrain unbound;
  unbound.events = &local.ring;
  EXPECT_EQ(unbound.loadLayer(50, asc.c_str()), 0);
  EXPECT_EQ(unbound.cleanLayer(45), 0);
  EXPECT_EQ(t.cleanLayer(142), 0);
  EXPECT_EQ(t.cleanLayer(115), 0) << "no database, no navigation data";
  FILE* previous = logFile;
  logFile = std::tmpfile();
  const std::string longPath = "/" + std::string(300, 'x') + ".asc";
  EXPECT_EQ(t.loadLayer(50, longPath.c_str()), 0);
  std::rewind(logFile);
  char line[200] = "";
  EXPECT_TRUE(std::fgets(line, sizeof line, logFile));
  EXPECT_NE(std::strstr(line, "does not fit"), nullptr);
  std::fclose(logFile);
  logFile = previous;
  local.drain();  // the one load above
  EXPECT_TRUE(local.drain().empty());
  std::remove(asc.c_str());
}

float slope(const WCoord* p, int) { return static_cast<float>(10 + p->x / 100); }

TEST(CvTerrainLayers, CloneAnswersTheSameHeightsAndLeavesTheSourceWhole) {
  const std::string asc = writeAscGrid();
  auto area = std::make_unique<TerrainRep>();
  area->threeD.altitudeFromPlugin = 0;
  area->elevation.setPath(asc.c_str());  // the copy loads the layer again from its file
  ASSERT_EQ(area->elevation.grids.size(), 1u);
  area->elevation.altitudeHook = slope;
  Cv_Terrain t;
  t.bind(area.get());
  std::unique_ptr<Cv_Terrain> copy(t.clone());
  ASSERT_NE(copy->db, nullptr);
  for (int i = 0; i < 7; i++) EXPECT_EQ(copy->layers[i], copy->db->layerOfKind(Cv_Terrain::kLayerKinds[i]));
  const WCoord points[] = {WCoord(500050, 4000050, 0, WC_XYZ), WCoord(500150, 4000150, 0, WC_XYZ),
                           WCoord(0, 0, 0, WC_XYZ)};
  for (const WCoord& p : points) EXPECT_FLOAT_EQ(copy->getAlt(&p), t.getAlt(&p)) << p.x;
  EXPECT_GE(t.getAlt(&points[0]), 10.0f) << "a height of the grid";
  copy.reset();
  EXPECT_EQ(area->elevation.grids.size(), 1u) << "the source keeps its grid";
  EXPECT_GE(t.getAlt(&points[0]), 10.0f);
  std::remove(asc.c_str());
}

}  // namespace
