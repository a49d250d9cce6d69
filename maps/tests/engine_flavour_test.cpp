// The engine flavour of the map area: layers that load a file during a run tell the runtime GUI
// with "_Update" (whose GUI-side map area then loads the same file), picture sizes, silent
// texture failures, the highest picture level, the altitude without the GUI's hook and the
// SVG layer written whole.
#include <gtest/gtest.h>

#include <shapefil.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "link/rt_events.h"
#include "maps/map_engine.h"
#include "maps/svg_map.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/layer_files.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

double gClock = 0.0;
double testClock() { return gClock; }

// An engine process with a run clock and a ring of its own while the object lives.
class EngineScope {
 public:
  EngineScope() : slots_(8) {
    kernelSetEngine(1);
    ring.bind(&header_, slots_.data(), static_cast<int>(slots_.size() * sizeof(EvtRecord)), 8,
              true);
    mapEventRing = &ring;
    mapRunClock = testClock;
    gClock = 0.0;
  }
  ~EngineScope() {
    mapEventRing = nullptr;
    mapRunClock = nullptr;
    engineScreenWidth = engineScreenHeight = 0;
    kernelSetEngine(0);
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

TEST(EngineLayerUpdate, DtedLoadedTwiceDuringARunLoadsOneTileAndTellsTheGuiTwice) {
  OptionsScope geodetic(true);
  EngineScope engine;
  const std::string dted = fixturePath("elev/n45_e6.dt0");
  TerrainRep area;
  ASSERT_EQ(area.elevation.load(dted.c_str()), 1);
  EXPECT_TRUE(engine.drain().empty()) << "before the run nothing is pushed";
  area.elevation.reset();
  area.elevation.demTypeSet = 1;
  area.elevation.demType = 32;
  gClock = 12.5;
  area.elevation.load(dted.c_str());
  area.elevation.load(dted.c_str());
  EXPECT_EQ(area.elevation.grids.size(), 1u);
  const std::vector<EvtRecord> events = engine.drain();
  ASSERT_EQ(events.size(), 2u);
  for (const EvtRecord& e : events) {
    EXPECT_STREQ(e.name, "_Update");
    EXPECT_STREQ(e.name2, "");
    EXPECT_EQ(e.code, 1010);
    const LayerUpdate& u = e.evt_dt.layer_update;
    EXPECT_STREQ(u.path, dted.c_str());
    EXPECT_EQ(u.kind, 50);
    EXPECT_EQ(u.valid, 1);
    EXPECT_EQ(u.flag, 1);
    EXPECT_EQ(u.ctype, 32);
  }
  // A file of no elevation kind loads nothing and tells nothing.
  area.elevation.load("/no/such/file.txt");
  EXPECT_TRUE(engine.drain().empty());

  // The GUI side reads the event and loads the same file into its own map area.
  kernelSetEngine(0);
  TerrainRep gui;
  EvtRecord copy = events[0];
  gui.onUpdateMessage(&copy);
  EXPECT_EQ(gui.elevation.grids.size(), 1u);
  EXPECT_FLOAT_EQ(gui.getAlt(WCoord(45.5, 6.5, 0, WC_LLA)),
                  area.getAlt(WCoord(45.5, 6.5, 0, WC_LLA)));
}

TEST(EngineLayerUpdate, ShapefileCarriesItsOriginAndLongPathsAreRefused) {
  OptionsScope flat;
  EngineScope engine;
  ScratchFolder dir;
  const std::string base = dir.file("roads");
  {
    SHPHandle shp = SHPCreate(base.c_str(), SHPT_ARC);
    ASSERT_NE(shp, nullptr);
    double x[2] = {500000, 501000}, y[2] = {5000000, 5001000};
    SHPObject* o = SHPCreateSimpleObject(SHPT_ARC, 2, x, y, nullptr);
    SHPWriteObject(shp, -1, o);
    SHPDestroyObject(o);
    SHPClose(shp);
    DBFHandle dbf = DBFCreate(base.c_str());
    DBFAddField(dbf, "NAME", FTString, 20, 0);
    DBFWriteStringAttribute(dbf, 0, 0, "a");
    DBFClose(dbf);
  }
  TerrainRep area;
  WCoord origin(500000, 5000000, 7, WC_UTM);
  origin.setUtmZone(32, 'T');
  area.arcInfo.setOrigin(origin);
  gClock = 3;
  const std::string shp = base + ".shp";
  ASSERT_EQ(area.arcInfo.load(shp.c_str()), 1);
  std::vector<EvtRecord> events = engine.drain();
  ASSERT_EQ(events.size(), 1u);
  const LayerUpdate& u = events[0].evt_dt.layer_update;
  EXPECT_STREQ(u.path, shp.c_str());
  EXPECT_EQ(u.kind, 66);
  EXPECT_EQ(u.valid, 1);
  EXPECT_EQ(u.flag, 1);
  EXPECT_EQ(u.ctype, WC_UTM);
  const double pos = u.pos;  // unaligned in the record
  EXPECT_DOUBLE_EQ(pos, 5000000);
  EXPECT_FLOAT_EQ(u.z, 7);
  EXPECT_EQ(u.zone, 32);
  EXPECT_EQ(u.letter, 'T');

  // A path that does not fit the field is refused whole, with a line in the log.
  QuietLog log;
  const std::string longPath = "/" + std::string(300, 'a') + ".shp";
  EXPECT_EQ(area.arcInfo.notifyGui(longPath.c_str()), 0);
  EXPECT_TRUE(engine.drain().empty());
  EXPECT_NE(log.text().find("does not fit"), std::string::npos);
}

TEST(EngineLayers, PictureSizeTexturesAndHighestLevel) {
  struct Case {
    int engine, width, height, wantW, wantH;
  };
  const Case cases[] = {{0, 0, 0, 1920, 1080},
                        {0, 800, 600, 1920, 1080},
                        {1, 0, 0, 1920, 1080},
                        {1, 800, 600, 800, 600}};
  for (const Case& c : cases) {
    kernelSetEngine(c.engine);
    engineScreenWidth = c.width;
    engineScreenHeight = c.height;
    EXPECT_EQ(elevPictureWidth(), c.wantW) << c.engine << " " << c.width;
    EXPECT_EQ(elevPictureHeight(), c.wantH) << c.engine << " " << c.width;
  }
  engineScreenWidth = engineScreenHeight = 0;

  for (int engine : {0, 1}) {
    kernelSetEngine(engine);
    QuietLog log;
    mapTextureMissing("/no/such/picture.png");
    EXPECT_EQ(log.text().find("Cannot find texture: /no/such/picture.png") != std::string::npos,
              engine == 0);

    OptionsScope flat;
    RasterMap m;
    m.pictures.resize(2);
    m.pictures[0].level = 1;
    m.pictures[1].level = 3;
    m.pictures[1].culled = 1;
    m.updateMaxLevel();
    EXPECT_EQ(m.maxLevel, engine ? 3 : 1) << "hidden pictures count in the engine only";
  }
  kernelSetEngine(0);
}

TEST(EngineLayers, SvgLayerWrittenByTheEngineReadsBackWhole) {
  OptionsScope flat;
  ScratchFolder dir;
  kernelSetEngine(1);
  TerrainRep area;
  ASSERT_EQ(area.svg.load(fixturePath("svg/v11.vgm").c_str()), 1);
  ASSERT_EQ(area.svg.drawings.size(), 1u);
  const std::string file = dir.file("out.vgm");
  ASSERT_EQ(area.svg.save(file.c_str()), 1);
  kernelSetEngine(0);
  TerrainRep gui;
  ASSERT_EQ(gui.svg.load(file.c_str()), 1);
  ASSERT_EQ(gui.svg.drawings.size(), 1u) << "the maps are written with the header";
  for (int k = 0; k < SVG_KINDS; k++)
    EXPECT_EQ(gui.svg.drawings[0]->items[k].size(), area.svg.drawings[0]->items[k].size()) << k;
}

// One map area holding a layer of every kind, written by the design side as its body is in
// the runtime export, read by both flavours: each reads every layer without a drawing context
// and answers the same altitudes; the GUI's altitude plug-in answers on the design side only.
TEST(EngineLayers, EveryLayerKindOfOneExportReadsAlikeInBothFlavours) {
  OptionsScope flat;
  ScratchFolder dir;
  DataFolderScope data(dir.path());
  QuietLog log;
  LayerFiles files(dir);
  ASSERT_TRUE(files.ok) << log.text();
  const std::string body = dir.file("area.body");
  const WCoord probes[] = {WCoord(100, 100, 0), WCoord(150, 250, 0), WCoord(500, 500, 0),
                           WCoord(950, 50, 0), WCoord(5000, 5000, 0)};
  std::vector<float> written;
  {
    TerrainRep source;
    source.threeD.altitudeFromPlugin = 0;
    files.loadInto(&source);
    for (const WCoord& p : probes) written.push_back(source.getAlt(p));
    FILE* f = std::fopen(body.c_str(), "w");
    ASSERT_NE(f, nullptr);
    source.writeBody(f);
    std::fclose(f);
  }
  ASSERT_NE(written[0], written[4]) << "the probes lie on and off the layers";
  ASSERT_NE(written[2], 42.5f) << "the layers and the plug-in answer apart";

  Preferences prefs;
  const char* lib = std::getenv("CRV_LIB_DIR");
  ASSERT_NE(lib, nullptr);
  std::strcpy(prefs.pluginFolder, lib);
  setPreferences(&prefs);
  guiState = GuiState();
  Database db;
  ASSERT_EQ(db.plugins.slot(PLG_Editor3D).bind("editor3d_stub.dll"), 1);
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine ? "engine" : "design");
    kernelSetEngine(engine);
    TerrainRep area;
    FILE* f = std::fopen(body.c_str(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(area.readBody(f, 610), 1) << log.text();
    std::fclose(f);
    area.reloadLayers();
    EXPECT_EQ(area.drawing, nullptr);
    for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
      MapLayer* l = area.layer(i);
      if (l == &area.webMap) continue;  // online tiles are fetched, not read
      EXPECT_TRUE(l->holdsData()) << "layer of kind " << l->kindCode;
    }
    area.threeD.altitudeFromPlugin = 0;
    for (size_t k = 0; k < written.size(); k++)
      EXPECT_FLOAT_EQ(area.getAlt(probes[k]), written[k]) << k;
    // Asked to take the plug-in's altitude (42 + x / 1000), only the design side does.
    area.threeD.altitudeFromPlugin = 1;
    area.database = &db;
    EXPECT_FLOAT_EQ(area.getAlt(probes[2]), engine ? written[2] : 42.5f);
  }
  kernelSetEngine(0);
  db.plugins.unbindAll();
  setPreferences(nullptr);
  guiState = GuiState();
}

}  // namespace
