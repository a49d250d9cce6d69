// The layer set of a map area: paths relocated into the layer folders of the data folder,
// display names, layer copies, the ".ter" file with all nine layers and their own files,
// clones, old bodies where they meet the layers, and the engine's run-time layer requests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/paths.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/rt_events.h"
#include "maps/coast_map.h"
#include "maps/earth_map.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/engine_push.h"
#include "maps/tests/support/layer_files.h"
#include "maps/tests/support/maps_test_env.h"
#include "platform/fs.h"

namespace {

// These two stubs serve as recognisable addresses: the copy test sets them as hooks on a source
// layer and compares the pointers on the target, so the altitude of 1 is not checked anywhere
// here.
float testAltitude(const WCoord*, int) { return 1.0f; }
void testQuery(int, double, double*, double*) {}

// What write puts in a scratch file.
template <typename Write>
std::string written(Write write) {
  // The text goes through a real stream because the writers take a FILE pointer. The temporary
  // file has no name to clean up and is gone after fclose.
  FILE* f = tmpfile();
  write(f);
  // The stream position after the callback is taken as the length, so write must leave the stream
  // at its end. A callback that seeks back would give a string cut short.
  std::string s(static_cast<size_t>(ftell(f)), '\0');
  rewind(f);
  // The string is already at full size because fread fills it in place; it is then shrunk to the
  // bytes that were really read.
  s.resize(fread(&s[0], 1, s.size(), f));
  fclose(f);
  return s;
}

// Gives the body alone, without the type and version line that saveTer puts before it, so two map
// areas can be compared as text without files of their own.
std::string bodyOf(const TerrainRep& t) {
  return written([&t](FILE* f) { t.writeBody(f); });
}

// Member order matters: data is built from dir.path(), so dir has to be declared first.
// Destruction runs the other way, so the map area goes before the options, the data folder setting
// and the folder itself.
class LayerSet : public ::testing::Test {
 protected:
  void SetUp() override { placeFlat(&t, 0, 0, 1000, 1000, 400, 400); }
  ScratchFolder dir;
  DataFolderScope data{dir.path()};
  OptionsScope flat;
  QuietLog log;
  TerrainRep t;
};

TEST_F(LayerSet, SetPathRelocatesIntoEachLayerFolder) {
  struct Case {
    MapLayer* layer;
    const char* in;
    std::string expected;
  };
  const std::string d = data.data();
  // The first seven paths hold the folders ardenfold, corvane and data in a row, and what follows
  // is moved below the current data folder with the layer folder in its own spelling:
  // "...\data\elev\alps.elev" becomes d + "/Elev/alps.elev". The last three must stay as given:
  // one has "tools" in between, one lacks the parent folder, and one ends in ".." instead of a
  // file name.
  const Case cases[] = {
      {&t.elevation, "D:\\ardenfold\\corvane\\data\\elev\\alps.elev", d + "/Elev/alps.elev"},
      {&t.coast, "D:\\ardenfold\\corvane\\data\\coast\\europe.cst", d + "/Coast/europe.cst"},
      {&t.svg, "D:\\ardenfold\\corvane\\data\\SvgMap\\plan.vgm", d + "/SvgMap/plan.vgm"},
      {&t.arcInfo, "D:\\ardenfold\\corvane\\data\\arcinfo\\roads.geo", d + "/ArcInfo/roads.geo"},
      {&t.openFlt, "D:\\ardenfold\\corvane\\data\\openflt\\town.opf", d + "/OpenFlt/town.opf"},
      {&t.navChart, "D:\\ardenfold\\corvane\\data\\navchart\\bay.nav", d + "/NavChart/bay.nav"},
      {&t.wireFrame, "D:\\ardenfold\\corvane\\data\\wframe\\mesh.wrf", d + "/Wframe/mesh.wrf"},
      {&t.coast, "D:\\ardenfold\\corvane\\tools\\data\\coast\\europe.cst",
       "D:\\ardenfold\\corvane\\tools\\data\\coast\\europe.cst"},
      {&t.coast, "D:\\corvane\\data\\coast\\europe.cst", "D:\\corvane\\data\\coast\\europe.cst"},
      {&t.coast, "D:\\ardenfold\\corvane\\data\\coast\\..", "D:\\ardenfold\\corvane\\data\\coast\\.."},
  };
  for (const Case& c : cases) {
    // None of these files has been put in the scratch folder, so each load fails. The marker name
    // shows that the path is replaced even then, while the display name is not.
    c.layer->displayName = "before";
    c.layer->setPath(c.in);
    EXPECT_EQ(c.layer->path, c.expected) << c.in;
    EXPECT_EQ(c.layer->displayName, "before") << "a failed load keeps the old display name";
  }
  // A file in the data folder's layer folder loads, and names the layer.
  LayerFiles files(dir);
  ASSERT_TRUE(files.ok) << log.text();
  ASSERT_TRUE(fsMakeDirs((d + "/Coast").c_str()));
  putWholeFile(d + "/Coast/my shore.cst", wholeFile(files.coast));
  // Forward slashes and another root are relocated too. This time the file exists, so the display
  // name is taken from it, with the blank turned into an underscore, while the path keeps the
  // blank.
  t.coast.setPath("/old/ardenfold/corvane/data/coast/my shore.cst");
  EXPECT_EQ(t.coast.path, d + "/Coast/my shore.cst");
  EXPECT_EQ(t.coast.displayName, "my_shore.cst");
  EXPECT_EQ(t.coast.polygons.size(), 1u);
  // An empty path clears the display name but leaves the stored path alone, so the two fields can
  // disagree after this call.
  t.coast.setPath("");
  EXPECT_EQ(t.coast.displayName, "");
  EXPECT_EQ(t.coast.path, d + "/Coast/my shore.cst");
  // 120 characters go in and the first 79 stay; a longer name is cut, not refused.
  t.coast.setDisplayName(std::string(120, 'n').c_str());
  EXPECT_EQ(t.coast.displayName, std::string(79, 'n')) << "cut to 79 characters";
}

TEST_F(LayerSet, CopyToCopiesTheGenericFieldsAndReloadsFromTheSourcePath) {
  LayerFiles files(dir);
  ASSERT_TRUE(files.ok) << log.text();
  files.loadInto(&t);
  TerrainRep other;
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
    MapLayer* from = t.layer(i);
    MapLayer* to = other.layer(i);
    SCOPED_TRACE(from->label);
    from->hidden = 1;
    from->altitudeHook = testAltitude;
    from->queryHook = testQuery;
    // The source gets 0 because the target starts with 1: if copyTo carried this field over, the
    // check for 1 below would fail.
    from->useForAltitude = 0;
    // The back pointer is set on purpose, so that finding nullptr after the copy proves copyTo
    // cleared it. Whoever copies a layer into a map area has to set the pointer again.
    to->terrain = &other;
    from->copyTo(to);
    EXPECT_EQ(to->displayName, from->displayName);
    EXPECT_EQ(to->hidden, 1);
    EXPECT_EQ(to->kindCode, from->kindCode);
    EXPECT_EQ(to->altitudeHook, testAltitude);
    EXPECT_EQ(to->queryHook, testQuery);
    if (from != &t.webMap) {  // the online-tile layer is copied whole
      EXPECT_EQ(to->useForAltitude, 1) << "the target keeps its own";
      EXPECT_EQ(to->terrain, nullptr);
      EXPECT_EQ(to->path, from->path);
      EXPECT_EQ(to->holdsData(), 1) << "loaded again from the source's path";
    }
  }
  // A copy whose reload fails keeps the copied display name and the source's path.
  t.navChart.displayName = "old_chart";
  // The target already holds a chart and a valid path from the loop above, so finding the missing
  // file's path there shows that the path is copied before the reload can fail.
  t.navChart.path = dir.file("gone.nav");
  t.navChart.copyTo(&other.navChart);
  EXPECT_EQ(other.navChart.displayName, "old_chart");
  EXPECT_EQ(other.navChart.path, dir.file("gone.nav"));
  EXPECT_EQ(other.picture.pictures.size(), t.picture.pictures.size()) << "pictures cloned";
  EXPECT_EQ(other.coast.polygons.size(), 1u);
  EXPECT_EQ(other.webMap.fileToken, "9876543");
}

TEST_F(LayerSet, TerFileNamesAndHeader) {
  const std::string d = data.data();
  struct Case {
    const char* name;
    std::string file;
  };
  // A bare name goes into the shared folder and its extension is replaced, so "valley.old" and
  // "valley" name the same file. A name that has a folder, with either kind of slash, keeps its
  // place and just gains ".ter".
  const Case cases[] = {{"valley", d + "/shared/valley.ter"},
                        {"valley.old", d + "/shared/valley.ter"},
                        {"/maps/valley", "/maps/valley.ter"},
                        {"C:\\maps\\valley", "C:\\maps\\valley.ter"}};
  for (const Case& c : cases) EXPECT_EQ(TerrainRep::terFileName(c.name), c.file) << c.name;

  ASSERT_TRUE(fsMakeDirs((d + "/shared").c_str()));
  // An unusual range serves as a mark: finding 4321 again after the last load proves the value
  // came from the file.
  t.range = 4321;
  ASSERT_EQ(t.saveTer("valley"), 1);
  const std::string written = wholeFile(d + "/shared/valley.ter");
  // Finding the text at position 0 makes this a starts-with test. The header is exactly 7
  // characters long, which is why substr(7) below drops it and leaves the body.
  EXPECT_EQ(written.rfind("44\t610\n", 0), 0u);
  EXPECT_EQ(t.saveTer("/nonexistent-folder/valley"), 0);

  // A header of another type: 0 before anything is cleared.
  putWholeFile(dir.file("other.ter"), "45\t610\n" + written.substr(7));
  TerrainRep u;
  // Marker values in the target: they must survive each refused file and be gone after the load
  // that succeeds.
  u.coast.path = "kept.cst";
  u.coast.step = 7;
  EXPECT_EQ(u.loadTer(dir.file("other").c_str()), 0);
  EXPECT_EQ(u.coast.path, "kept.cst");
  EXPECT_EQ(u.coast.step, 7);
  EXPECT_EQ(u.loadTer(dir.file("absent").c_str()), 0);
  // A body cut short: 0, and the layers and the map area stay as they were.
  putWholeFile(dir.file("cut.ter"), written.substr(0, written.size() / 2));
  // The header of the cut file is valid, so the failure comes in the middle of the body. The
  // origin stands near the start of a body, so a reader that stored values as it went would have
  // overwritten this mark.
  u.origin = WCoord(7, 8, 9);
  EXPECT_EQ(u.loadTer(dir.file("cut").c_str()), 0);
  EXPECT_EQ(u.coast.path, "kept.cst") << "a layer of the map area";
  EXPECT_EQ(u.coast.step, 7);
  EXPECT_DOUBLE_EQ(u.origin.x, 7);
  // The bare name is resolved to the shared folder just as in saveTer, so saving and loading by
  // the same short name meet at one file.
  ASSERT_EQ(u.loadTer("valley"), 1);
  EXPECT_FLOAT_EQ(u.range, 4321);
  EXPECT_EQ(u.coast.path, "") << "cleared before the body";
}

TEST_F(LayerSet, NineLayersSavedLoadedAndSavedAgainIdenticallyEachReloadingItsFile) {
  LayerFiles files(dir);
  ASSERT_TRUE(files.ok) << log.text();
  files.loadInto(&t);
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
    if (t.layer(i) == &t.webMap) continue;
    ASSERT_TRUE(t.layer(i)->holdsData()) << t.layer(i)->label;
  }
  ASSERT_EQ(t.saveTer(dir.file("first").c_str()), 1);
  const std::string first = wholeFile(dir.file("first.ter"));

  TerrainRep back;
  placeFlat(&back, 0, 0, 1000, 1000, 400, 400);
  ASSERT_EQ(back.loadTer(dir.file("first").c_str()), 1) << log.text();
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
    const MapLayer* l = back.layer(i);
    if (l == &back.webMap) continue;
    EXPECT_TRUE(l->holdsData()) << l->label << " reloaded its own file";
    EXPECT_EQ(l->path, t.layer(i)->path) << l->label;
  }
  EXPECT_EQ(back.coast.polygons[0].points.size(), 3u);
  EXPECT_EQ(back.webMap.fileToken, "9876543");
  ASSERT_EQ(back.saveTer(dir.file("second").c_str()), 1);
  // Comparing the whole text catches any field that is written but not read back, or that changes
  // its format on the way, without naming the fields one by one.
  EXPECT_TRUE(wholeFile(dir.file("second.ter")) == first) << wholeFile(dir.file("second.ter"));

  // A clone equals its source layer by layer: the same body, and each layer's own file the
  // same bytes.
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) t.layer(i)->project(1.0f, VIEW_CHANGED);
  // The caller owns the clone and deletes it at the end of the test.
  TerrainRep* copy = t.clone();
  EXPECT_EQ(bodyOf(*copy), bodyOf(t));
  // What the layers' files hold of the view (screen places, culling) is made alike first.
  placeFlat(copy, 0, 0, 1000, 1000, 400, 400);
  // Both sides are projected with the same scale after being placed alike, so values derived from
  // the view cannot make the files differ.
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
    t.layer(i)->project(1.0f, VIEW_CHANGED);
    copy->layer(i)->project(1.0f, VIEW_CHANGED);
  }
  for (int i = 0; i < TerrainRep::LAYER_COUNT; i++) {
    MapLayer* a = t.layer(i);
    MapLayer* b = copy->layer(i);
    if (a == &t.webMap) continue;
    SCOPED_TRACE(a->label);
    // Each cloned layer must point at the clone. A pointer left at the source would make the layer
    // use the wrong map area, and would dangle once the source is deleted.
    EXPECT_EQ(b->terrain, copy);
    // The extension comes from the source layer's own path, so both sides are saved under the same
    // kind of name and the index keeps the layers' files apart.
    const std::string ext = std::string(".") + pathGetExt(a->path.c_str(), 0);
    const std::string fa = dir.file("a_" + std::to_string(i) + ext);
    const std::string fb = dir.file("b_" + std::to_string(i) + ext);
    ASSERT_GT(a->save(fa.c_str()), 0);
    ASSERT_GT(b->save(fb.c_str()), 0);
    const std::string sa = wholeFile(fa);
    // Without this check two empty files would count as equal.
    EXPECT_FALSE(sa.empty());
    EXPECT_TRUE(wholeFile(fb) == sa) << "the clone's own file differs";
  }
  delete copy;
}

TEST_F(LayerSet, CloneKeepsTheViewAndLayersFilledWithoutAFile) {
  t.setSize(640, 480);
  t.updateCentre();
  t.zoom = 2.5f;
  t.panX = 30;
  t.panY = -12;
  // The grid and the polygon below are made in memory and have no file behind them, so a clone
  // that merely reloaded paths would come out empty.
  addTestGrid(&t.elevation, 0, 0, 1000, 1000, 4, 4, 42, "made here");
  // One cell differs from the rest of the grid, so the clone must copy the cells themselves;
  // rebuilding the grid from its size and base height would lose the 9.
  t.elevation.grids[0]->at(1, 1).height = 9;
  CoastPolygon* p = t.coast.addPolygon();
  p->coordType = WC_XYZ;
  p->points = {CoastPoint{0, 0}, CoastPoint{500, 200}};
  t.coast.updateBounds();
  ASSERT_TRUE(t.elevation.path.empty() && t.coast.path.empty());
  TerrainRep* copy = t.clone();
  EXPECT_EQ(copy->width, 640);
  EXPECT_EQ(copy->height, 480);
  EXPECT_FLOAT_EQ(copy->zoom, 2.5f);
  EXPECT_FLOAT_EQ(copy->panX, 30);
  EXPECT_FLOAT_EQ(copy->panY, -12);
  // The same world point must land on the same screen place, which also covers view values that
  // are not compared one by one above.
  const Coord3D a = t.toScreen(400, 300, 0), b = copy->toScreen(400, 300, 0);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  ASSERT_EQ(copy->elevation.grids.size(), 1u);
  EXPECT_EQ(copy->elevation.grids[0]->at(1, 1).height, 9);
  EXPECT_NE(copy->elevation.grids[0].get(), t.elevation.grids[0].get()) << "a copy, not shared";
  ASSERT_EQ(copy->coast.polygons.size(), 1u);
  EXPECT_EQ(copy->coast.polygons[0].points.size(), 2u);
  EXPECT_EQ(copy->elevation.terrain, copy);
  // The clone is deleted before the source is read again, so cells owned by both would show up
  // here.
  delete copy;
  EXPECT_EQ(t.elevation.grids[0]->at(1, 1).height, 9) << "the source keeps its own";
}

TEST_F(LayerSet, SavingTheLayerFilesWritesTheCoastlineWithStepOne) {
  LayerFiles files(dir);
  ASSERT_TRUE(files.ok);
  files.loadInto(&t);
  const std::string file = dir.file("long.cst");
  std::vector<CoastPoint> many;
  // With a step of 10 in force, thinning would leave about 3 of these 30 points. Getting all 30
  // back shows that the step does not reach the saved file.
  for (int i = 0; i < 30; i++) many.push_back(CoastPoint{10.0 * i, 5.0});
  t.coast.polygons[0].points = many;
  t.coast.step = 10;
  t.coast.path = file;
  ASSERT_EQ(t.saveLayerFiles(), 1);
  CoastMap back;
  ASSERT_EQ(back.load(file.c_str()), 1);
  EXPECT_EQ(back.polygons[0].points.size(), 30u);
  // One layer that cannot be written is enough to turn the result to 0, although the coastline
  // still has a good path.
  t.navChart.path = "/nonexistent-folder/x.nav";
  EXPECT_EQ(t.saveLayerFiles(), 0);
}

// Old bodies where they meet the layers: a wireframe section resets its layer first, and a 395
// body with the globe flag carries a globe record that is read and dropped.
TEST_F(LayerSet, OldBodiesResetTheWireframeAndDropTheGlobeRecord) {
  const std::string v148 =
      "1000\t2000\t0\t400\t300\n"              // origin and extents
      "0\t0\t0\t10\t10\n***\n***\n0\n"          // picture
      "***\n***\n0\n0\t0\n1\n"                // elevation
      "***\n***\n0\n***\n***\n0\n***\n***\n0\n"  // coastline, shapefile, OpenFlight
      "***\n***\n0\n"                          // wireframe: the hide flag only
      "***\n***\n0\n";                         // chart
  // The values of 9 and the extra grid differ from what a reset layer holds. This old section
  // carries just the hide flag, so the 5 and 1 found afterwards can come from the reset alone.
  t.wireFrame.displaySetting3 = 9;
  t.wireFrame.displaySetting2 = 9;
  t.wireFrame.addGrid("old");
  FILE* f = tmpfile();
  fputs(v148.c_str(), f);
  rewind(f);
  // The version is passed in because a body does not carry it; 148 selects the old layout for each
  // section.
  ASSERT_EQ(t.readBody(f, 148), 1) << log.text();
  fclose(f);
  EXPECT_TRUE(t.wireFrame.grids.empty()) << "reset before reading";
  EXPECT_EQ(t.wireFrame.displaySetting3, 5);
  EXPECT_EQ(t.wireFrame.displaySetting2, 1);

  // A 395 body: origin, the placement line with the globe flag and the line-of-sight step,
  // the layer sections of that version, then the globe record.
  EarthMap globe;
  globe.name = "earth";
  globe.globeOptionA = 3;
  // The record is made by the writer itself, so the test follows its layout and can cut it at any
  // length.
  const std::string record = written([&globe](FILE* f) { globe.writeGlobeRecord(f); });
  const std::string v395 =
      "1000\t2000\t50\n0\t24\t78\n0\n"          // origin
      "400\t300\t0\t90000\t1.5\t1\t11\n"         // extents, range, scale, globe flag, step
      "maps/world.map\n0\t200\t1\n"                // picture
      "***\n***\n0\n0\t0\n1\t1.5\t2000\t0\t0\n4\t0\n"  // elevation
      "***\n***\n0\t1\t0\t0\n"                     // coastline
      "***\n***\n0\n40\t1\t0\n"                    // shapefile
      "***\n***\n0\n20\t1\n"                        // OpenFlight
      "***\n***\n0\t1\t5\t200\n"                   // wireframe
      "***\n***\n0\n1\t1\n";                        // chart
  struct Case {
    std::string tail;
    int result;
  };
  // A whole record must give 1; one cut in half must make the entire body fail, even though its
  // values are dropped anyway.
  const Case cases[] = {{record + "NEXT\n", 1}, {record.substr(0, record.size() / 2), 0}};
  for (const Case& c : cases) {
    TerrainRep u;
    FILE* h = tmpfile();
    const std::string body = v395 + c.tail;
    fputs(body.c_str(), h);
    rewind(h);
    EXPECT_EQ(u.readBody(h, 395), c.result) << log.text();
    if (c.result) {
      EXPECT_FLOAT_EQ(u.losStep, 11);
      char next[8] = "";
      // The line after the record acts as a stop mark. If the reader took too little or too much,
      // the next line would not be "NEXT".
      EXPECT_TRUE(fgets(next, sizeof next, h) && std::strcmp(next, "NEXT\n") == 0)
          << "the globe record is read whole";
    }
    fclose(h);
  }
}

// --- run-time layer requests ----------------------------------------------------------------

EvtData layerFile(int kind, int code, const std::string& path) {
  EvtData d;
  // The zeroed record together with the copy of at most size - 1 characters guarantees a
  // terminator, since strncpy adds none when the text fills its limit.
  std::memset(&d, 0, sizeof d);
  d.layer_file.kind = kind;
  d.layer_file.code = code;
  std::strncpy(d.layer_file.path, path.c_str(), sizeof d.layer_file.path - 1);
  return d;
}

// Indexed by the load flag: slot 0 counts clean requests and slot 1 counts loads. The file name is
// recorded for loads alone.
int g_navigationCalls[2] = {0, 0};
std::string g_navigationFile;
int recordNavigation(Database*, int load, const char* file) {
  g_navigationCalls[load]++;
  if (load) g_navigationFile = file;
  return 1;
}

class LayerRequests : public LinkKeysTest<52> {  // key slots 52..55
 protected:
  ScratchFolder dir;
  OptionsScope flat;
  QuietLog log;
};

TEST_F(LayerRequests, EveryKindReachesItsLayerAndARunLeavesWhatWasThere) {
  LayerFiles files(dir);
  ASSERT_TRUE(files.ok) << log.text();
  // A second elevation grid, a shapefile and an OpenFlight tile for the run to add.
  std::vector<PushedEvent> events;
  const std::pair<int, std::string> loads[] = {
      {45, files.picture},   {50, fixturePath("elev/grid24.asc")}, {57, files.coast},
      {66, files.arcInfo},   {74, fixturePath("osg/triangles.flt")}, {94, files.navChart},
      {95, files.wireFrame}, {143, files.svg}, {115, "/nav/europe.rnav"}};
  for (const auto& l : loads) events.push_back({"_LoadLayer", layerFile(l.first, 18, l.second)});
  // Kinds 50, 66 and 74 are left out, so the elevation, shapefile and OpenFlight data are still
  // there when the run data is dropped at the end. With 9 loads and 7 cleans, 16 events are sent.
  for (int kind : {45, 57, 94, 95, 142, 143, 115})
    events.push_back({"_CleanLayer", layerFile(kind, 17, "")});
  ChildProcess engine;
  ASSERT_TRUE(pushFromEngine(engine, events));

  // Kind 115 is answered by this hook and not by a layer of the map area, so it has to be set
  // before the first event is dispatched. It is taken out again at the end because it outlives the
  // test.
  setMapNavigationLayers(recordNavigation);
  Database db;
  ScnRep scn(&db);
  ASSERT_NE(scn.mapArea, nullptr);
  TerrainRep* area = scn.mapArea;
  placeFlat(area, 0, 0, 1000, 1000, 400, 400);
  // Before the run: one grid and one OpenFlight tile.
  area->elevation.setPath(files.elevation.c_str());
  // These two layers are filled before the run mode is set. That order is what makes them belong
  // to the design, so that dropRunData keeps them.
  area->openFlt.setPath(files.openFlt.c_str());
  const size_t grids = area->elevation.grids.size();
  const size_t tiles = area->openFlt.tiles.size();
  ASSERT_EQ(grids, 1u);

  rtc_shm->sim_mode = 4;  // the run is live
  int handled = 0;
  // Stops after the 9 loads, so the filled layers can be checked before the clean requests behind
  // them empty the layers again.
  for (; handled < static_cast<int>(sizeof loads / sizeof loads[0]); handled++) {
    const EvtRecord* e = simEvents.pop();
    ASSERT_NE(e, nullptr);
    // pop gives a pointer to a constant record inside the ring, while the dispatcher takes one it
    // may change, so it is handed a copy.
    EvtRecord copy = *e;
    scn.dispatchRuntimeEvent(&copy);
  }
  EXPECT_EQ(area->picture.pictures.size(), 1u);
  EXPECT_EQ(area->elevation.grids.size(), grids + 1) << "the grid is added";
  EXPECT_EQ(area->coast.polygons.size(), 1u);
  EXPECT_EQ(area->coast.path, files.coast);
  EXPECT_TRUE(area->arcInfo.holdsData());
  EXPECT_GT(area->openFlt.tiles.size(), tiles);
  EXPECT_TRUE(area->navChart.holdsData());
  EXPECT_TRUE(area->wireFrame.holdsData());
  EXPECT_TRUE(area->svg.holdsData());
  EXPECT_EQ(g_navigationCalls[1], 1);
  EXPECT_EQ(g_navigationFile, "/nav/europe.rnav");
  while (const EvtRecord* e = simEvents.pop()) {
    EvtRecord copy = *e;
    scn.dispatchRuntimeEvent(&copy);
    handled++;
  }
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  EXPECT_EQ(handled, static_cast<int>(events.size()));
  EXPECT_TRUE(area->picture.pictures.empty());
  EXPECT_TRUE(area->coast.polygons.empty());
  EXPECT_FALSE(area->navChart.holdsData());
  EXPECT_FALSE(area->wireFrame.holdsData());
  EXPECT_FALSE(area->svg.holdsData());
  EXPECT_EQ(g_navigationCalls[0], 1);
  setMapNavigationLayers(nullptr);

  // The run mode is left before the run's data is dropped. The shapefile layer was empty before
  // the run and got no clean request, so it must be emptied here.
  rtc_shm->sim_mode = 2;
  area->dropRunData();
  EXPECT_EQ(area->elevation.grids.size(), grids) << "what the run added is gone";
  EXPECT_EQ(area->elevation.grids[0]->name, "hill");
  EXPECT_EQ(area->openFlt.tiles.size(), tiles);
  EXPECT_FALSE(area->arcInfo.holdsData());
}

TEST_F(LayerRequests, UnterminatedPathsAreCutInsideTheirField) {
  setMapNavigationLayers(recordNavigation);
  // Cleared first, so that a name left by another test cannot satisfy the check below.
  g_navigationFile.clear();
  Database db;
  ScnRep scn(&db);
  EvtRecord e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.name, "_LoadLayer");
  e.evt_dt.layer_file.kind = 115;
  e.evt_dt.layer_file.code = 18;
  std::memset(e.evt_dt.layer_file.path, 'p', sizeof e.evt_dt.layer_file.path);
  // Kind and code take 8 bytes and the path 256, so this fills everything from byte 264 on. A
  // reader that ran past the field would bring a "q" into the name. The result is 255 characters,
  // as the last byte gives way to the terminator.
  std::memset(e.evt_dt.raw + 8 + 256, 'q', EVT_DATA_SIZE - 8 - 256);
  scn.dispatchRuntimeEvent(&e);
  EXPECT_EQ(g_navigationFile, std::string(255, 'p'));
  // An unknown kind is reported in the log and otherwise passed over, so the dispatcher must
  // return normally.
  e.evt_dt.layer_file.kind = 77;  // no such layer
  scn.dispatchRuntimeEvent(&e);
  EXPECT_NE(log.text().find("no layer of kind 77"), std::string::npos);
  setMapNavigationLayers(nullptr);
}

}  // namespace
