// The map-area body: the current form written and read back unchanged with every section
// filled, old forms read by their version thresholds, bodies cut short refused with nothing
// changed, and the database's shared map area saved, reloaded and switched on and off.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/maps_test_env.h"

namespace {

// The main file without the lines that differ between any two saves (the database's random
// id, and the scenario count with the id counter after the map area).
std::string withoutIds(const std::string& text) {
  std::string out;
  size_t start = 0;
  int line = 0, counterLine = -1;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string l = text.substr(start, end - start);
    if (l == "models/terrain.ive") counterLine = line + 21;
    if (line != 1 && line != counterLine) out += l + "\n";
    start = end + 1;
    line++;
  }
  return out;
}

std::string bodyText(const TerrainRep& t) {
  FILE* f = tmpfile();
  t.writeBody(f);
  std::string s(static_cast<size_t>(ftell(f)), '\0');
  rewind(f);
  size_t n = fread(&s[0], 1, s.size(), f);
  s.resize(n);
  fclose(f);
  return s;
}

FILE* textFile(const std::string& text) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  return f;
}

int readBodyText(TerrainRep* t, const std::string& text, int version) {
  FILE* f = textFile(text);
  const int ok = t->readBody(f, version);
  fclose(f);
  return ok;
}

// A map area with every section holding something other than its defaults.
void fill(TerrainRep* t) {
  placeFlat(t, 1000, 2000, 5000, 4000, 800, 600);
  t->earthCurvature = 1;
  t->range = 250000;
  t->altScale = 2.5f;
  t->option1 = 3;
  t->picture.path = "pics/valley photo.jpg";
  t->picture.hidden = 1;
  t->picture.minDiagonal = -1;
  t->picture.displayOption = 2;
  t->picture.name = "valley";
  MapPictureRecord p;
  p.name = "valley_photo";
  p.file = "pics/valley photo.jpg";
  p.hidden = 1;
  p.level = 2;
  p.label = "Valley";
  for (int i = 0; i < 4; i++) p.corner[i] = WCoord(1000 + i, 2000 + i, -100);
  t->picture.pictures.push_back(p);
  t->elevation.path = "D:/ardenfold/corvane/data/elev/alps.elev";
  t->elevation.displayName = "alps.elev";
  t->elevation.demTypeSet = 1;
  t->elevation.demType = 2;
  t->elevation.shading = 1;
  t->elevation.shadeFactor = 0.75f;
  t->elevation.reduction = 4;
  t->elevation.blendBands = 1;
  t->coast.path = "coast/europe.cst";
  t->coast.step = 20;
  t->coast.autoStep = 1;
  t->arcInfo.path = "shapes/roads.geo";
  t->arcInfo.setOrigin(WCoord(500000, 4000000, 0, WC_UTM));
  t->arcInfo.levelOfDetail = 40;
  t->openFlt.path = "models/city.opf";
  t->openFlt.altitudeOffset = 12.5f;
  t->openFlt.lod = 20;
  t->wireFrame.path = "wf/hills.wrf";
  t->wireFrame.displaySetting1 = 150;
  t->navChart.path = "charts/bay.nav";
  t->navChart.pickable = 1;
  t->navChart.outline = 1;
  t->webMap.shown = 0;
  t->webMap.style = 2;
  t->webMap.alpha = 0.5f;
  t->webMap.prune = 1;
  t->webMap.fileToken = "1234567";
  t->svg.path = "svg/plan.vgm";
  t->svg.hiddenKinds[1] = 1;
  t->threeD.modelFile = "models/terrain.ive";
  t->threeD.value2 = 30;
  t->threeD.coord4 = WCoord(1, 2, 3);
}

TEST(TerrainBody, CurrentBodyReadsBackUnchangedAndOpensNoLayerFile) {
  OptionsScope flat;
  QuietLog log;
  TerrainRep a;
  fill(&a);
  const std::string first = bodyText(a);
  TerrainRep b;
  ASSERT_EQ(readBodyText(&b, first, 610), 1);
  EXPECT_EQ(bodyText(b), first);
  // Paths are kept as read: not relocated, not opened.
  EXPECT_EQ(b.elevation.path, "D:/ardenfold/corvane/data/elev/alps.elev");
  EXPECT_EQ(b.picture.pictures.size(), 1u);
  EXPECT_EQ(b.arcInfo.origin.ctype, WC_UTM);
  EXPECT_EQ(b.svg.hiddenKinds[1], 1);
  EXPECT_EQ(b.threeD.modelFile, "models/terrain.ive");
  // The wireframe file is looked for (it does not exist here): its path stays, no grid.
  EXPECT_EQ(b.wireFrame.path, "wf/hills.wrf");
  EXPECT_TRUE(b.wireFrame.grids.empty());
  // The bounds come from the file; the extents and the range follow from them.
  EXPECT_FLOAT_EQ(b.extentX, 4000);
  EXPECT_FLOAT_EQ(b.refRange, 4400);
}

TEST(TerrainBody, AccessTokenIsWrittenOnlyWhenOneWasRead) {
  TerrainRep t;
  EXPECT_EQ(bodyText(t).find("7305918"), std::string::npos) << "the setting stays out of files";
  t.webMap.fileToken = "1234567";
  const std::string text = bodyText(t);
  EXPECT_NE(text.find("\n1234567\n"), std::string::npos);
  TerrainRep u;
  ASSERT_EQ(readBodyText(&u, text, 610), 1);
  EXPECT_EQ(u.webMap.fileToken, "1234567");
  EXPECT_STREQ(webMapToken(), "1234567") << "a token read replaces the setting";
  setWebMapToken("7305918");
}

TEST(TerrainBody, OldBodiesFollowTheirVersionThresholds) {
  OptionsScope flat;
  QuietLog log;
  // Version 300: extents from the file, bounds derived from them.
  TerrainRep t;
  ASSERT_EQ(readBodyText(&t, wholeFile(fixturePath("body_v300.txt")), 300), 1);
  EXPECT_FLOAT_EQ(t.extentX, 400);
  EXPECT_DOUBLE_EQ(t.minBound.x, 800);
  EXPECT_DOUBLE_EQ(t.maxBound.y, 2100);
  EXPECT_DOUBLE_EQ(t.origin.z, 50);
  EXPECT_EQ(t.picture.path, "maps/world.map");
  EXPECT_EQ(t.elevation.path, "maps/valley.elev");
  EXPECT_EQ(t.elevation.hidden, 1);
  EXPECT_FLOAT_EQ(t.elevation.shadeFactor, 1.5f);
  EXPECT_EQ(t.wireFrame.displaySetting1, 200) << "not in a 300 body";
  // Version 450 has no option line; 449 has "%d", 602 on "%d\t%f".
  const std::string v450 = wholeFile(fixturePath("body_v450.txt"));
  TerrainRep u;
  ASSERT_EQ(readBodyText(&u, v450, 450), 1) << log.text();
  EXPECT_EQ(u.option1, 0);
  EXPECT_FLOAT_EQ(u.altScale, 2.0f);
  EXPECT_FLOAT_EQ(u.losStep, 11.0f);
  EXPECT_EQ(u.picture.name, "sea");
  EXPECT_EQ(u.wireFrame.displaySetting1, 200);
  const size_t afterPlacement = v450.find("\n***\n106") + 1;
  std::string v449 = v450;
  v449.insert(afterPlacement, "9\n");
  TerrainRep w;
  ASSERT_EQ(readBodyText(&w, v449, 449), 1);
  EXPECT_EQ(w.option1, 9);
  TerrainRep x;
  EXPECT_EQ(readBodyText(&x, v449, 450), 0) << "450 reads the option line as the picture path";
}

TEST(TerrainBody, SvgFlagsTokenByVersion) {
  struct Case {
    int version;
    uint8_t kind0, kind1;
    bool consumed;
  };
  const Case cases[] = {
      {610, 0, 1, true},                     // digits
      {504, static_cast<uint8_t>('0' - 'a'), static_cast<uint8_t>('1' - 'a'), true},  // letters
      {501, 0, 0, false},                    // no token at 500 to 502
      {490, static_cast<uint8_t>('0' - 'a'), static_cast<uint8_t>('1' - 'a'), true},
  };
  for (const Case& c : cases) {
    FILE* f = textFile("***\nsvg/plan.vgm\n0\t143\n010000000\nNEXT\n");
    SvgMap svg;
    MapIn in(f, "test");
    QuietLog log;
    ASSERT_EQ(svg.readSection(in, c.version), 1) << c.version;
    EXPECT_EQ(svg.hiddenKinds[0], c.kind0) << c.version;
    EXPECT_EQ(svg.hiddenKinds[1], c.kind1) << c.version;
    std::string next;
    ASSERT_EQ(in.token("next", &next), 1);
    EXPECT_EQ(next == "NEXT", c.consumed) << c.version;
    fclose(f);
  }
}

// The picture section of the body by version, each from its fixture: the pictures and bounds
// it gives, the path loaded when it names a ".map" file (found in the data folder's Map), and
// the next section's first token left unread.
TEST(TerrainBody, PictureSectionByVersionGivesItsPicturesAndBounds) {
  OptionsScope flat;
  setenv("CORVANE_DATA", fixturePath("picture").c_str(), 1);
  struct Case {
    const char* file;
    int version;
    const char* path;  // as read (a ".map" file is found by its name in the data folder)
    int hidden, minDiagonal, displayOption;
    double minX, minY, maxX, maxY;                  // the layer's bounds
    std::vector<std::vector<double>> corners;       // x, y of corners 0-3 of each picture
  };
  const Case cases[] = {
      // The w x h box centred on (x, y); no picture.
      {"section_v24.txt", 24, "pics/old.png", 0, 200, 1, 800, 1850, 1200, 2150, {}},
      // The same box, and one picture from (x, y) to (x + w, y + h).
      {"section_v200.txt", 200, "pics/photo.png", 1, 200, 1, 800, 1850, 1200, 2150,
       {{1000, 2000, 1000, 2300, 1400, 2300, 1400, 2000}}},
      // One picture taking the four corners as they are.
      {"section_v275.txt", 275, "pics/photo.png", 0, 200, 1, 0, 0, 0, 0,
       {{10, 20, 15, 320, 410, 330, 400, 25}}},
      // The pictures of the inline record.
      {"section_v277.txt", 277, "pics/photo.png", 1, -1, 0, 0, 0, 50, 60,
       {{0, 0, 0, 60, 50, 60, 50, 0}}},
      // The ".map" file loaded, its bounds those of its pictures; at 300 the file is loaded
      // after the flags line and its settings win, from 309 it is loaded before.
      {"section_v300.txt", 300, "maps/valley.map", 0, 70, 1, 100, 200, 900, 800,
       {{100, 500, 100, 800, 900, 800, 900, 500}, {100, 200, 100, 500, 900, 500, 900, 200}}},
      {"section_v610.txt", 610, "other/valley.map", 1, -1, 3, 100, 200, 900, 800,
       {{100, 500, 100, 800, 900, 800, 900, 500}, {100, 200, 100, 500, 900, 500, 900, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QuietLog log;
    TerrainRep t;
    t.bindLayers(nullptr);
    RasterMap& m = t.picture;
    FILE* f = textFile(wholeFile(fixturePath(std::string("picture/") + c.file)));
    MapIn in(f, c.file);
    ASSERT_EQ(m.readSection(in, c.version), 1) << log.text();
    std::string next;
    EXPECT_EQ(in.token("next", &next), 1);
    EXPECT_EQ(next, "NEXT");
    fclose(f);
    EXPECT_EQ(m.path, c.path);
    EXPECT_EQ(m.hidden, c.hidden);
    EXPECT_EQ(m.minDiagonal, c.minDiagonal);
    EXPECT_EQ(m.displayOption, c.displayOption);
    EXPECT_DOUBLE_EQ(m.minBound.x, c.minX);
    EXPECT_DOUBLE_EQ(m.minBound.y, c.minY);
    EXPECT_DOUBLE_EQ(m.maxBound.x, c.maxX);
    EXPECT_DOUBLE_EQ(m.maxBound.y, c.maxY);
    ASSERT_EQ(m.pictures.size(), c.corners.size());
    for (size_t i = 0; i < c.corners.size(); i++)
      for (int k = 0; k < 4; k++) {
        EXPECT_DOUBLE_EQ(m.pictures[i].corner[k].x, c.corners[i][2 * k]) << i << " " << k;
        EXPECT_DOUBLE_EQ(m.pictures[i].corner[k].y, c.corners[i][2 * k + 1]) << i << " " << k;
      }
    if (c.version >= 300) {
      EXPECT_EQ(m.displayName, "valley.map");
      EXPECT_EQ(m.pictures[1].name, "south");
      EXPECT_EQ(m.pictures[1].hidden, 1);
      EXPECT_DOUBLE_EQ(m.pictures[0].corner[0].z, -100.0) << "a file's pictures lie below";
    }
  }
  // A ".map" file found nowhere: the path is kept, no picture, one line in the log, and the
  // pictures held before are gone (the file would have replaced them).
  QuietLog log;
  TerrainRep t;
  t.bindLayers(nullptr);
  t.picture.pictures.resize(2);
  FILE* f = textFile(wholeFile(fixturePath("picture/section_v610_missing.txt")));
  MapIn in(f, "missing");
  ASSERT_EQ(t.picture.readSection(in, 610), 1);
  fclose(f);
  EXPECT_EQ(t.picture.path, "maps/gone.map");
  EXPECT_TRUE(t.picture.pictures.empty());
  EXPECT_EQ(t.picture.minDiagonal, 120);
  EXPECT_NE(log.text().find("Picture layer: cannot load maps/gone.map\n"), std::string::npos)
      << log.text();
  unsetenv("CORVANE_DATA");
}

TEST(TerrainBody, PictureFileOfExtensionMapInAnyCaseIsNotWrittenInline) {
  for (const char* path : {"world.MAP", "world.map"}) {
    RasterMap r;
    r.path = path;
    r.pictures.push_back(MapPictureRecord());
    FILE* f = tmpfile();
    r.writeSection(f);
    EXPECT_EQ(ftell(f), static_cast<long>(std::strlen(path) + 1 + std::strlen("0\t200\t1\n")));
    fclose(f);
  }
}

TEST(TerrainBody, BodyCutShortOrWithMorePicturesThanItHoldsChangesNothing) {
  OptionsScope flat;
  QuietLog log;
  TerrainRep source;
  fill(&source);
  const std::string full = bodyText(source);
  TerrainRep target;
  target.coast.path = "kept.cst";
  target.origin = WCoord(7, 8, 9);
  const std::string before = bodyText(target);
  // Cut at many places, each short of the end.
  for (size_t cut = 0; cut < full.size(); cut += 97) {
    ASSERT_EQ(readBodyText(&target, full.substr(0, cut), 610), 0) << "cut at " << cut;
    ASSERT_EQ(bodyText(target), before) << "cut at " << cut;
  }
  // A picture count beyond the pictures that follow.
  std::string counted = full;
  const size_t at = counted.find("0.000000\n1\nvalley_photo");
  ASSERT_NE(at, std::string::npos);
  counted.replace(at + 9, 1, "5");
  EXPECT_EQ(readBodyText(&target, counted, 610), 0);
  EXPECT_EQ(bodyText(target), before);
  EXPECT_NE(log.text().find("cut short or malformed"), std::string::npos);
}

// --- the database's shared map area -------------------------------------------------------

class SharedMapArea : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CORVANE_DIR", dir.path().c_str(), 1);
    setenv("CORVANE_DATA", (dir.path() + "/Data").c_str(), 1);
    utilCleanup();
    setIdMode(1);
    setIdCounter(100);
  }
  void TearDown() override {
    setIdMode(0);
    unsetenv("CORVANE_DIR");
    unsetenv("CORVANE_DATA");
    utilCleanup();
  }
  ScratchFolder dir;
  OptionsScope flat;
  QuietLog log;
};

TEST_F(SharedMapArea, SavedAndReloadedGivesIdenticalFiles) {
  std::string first, second;
  {
    Database db;
    ASSERT_EQ(db.setMapShared(1), 1);
    fill(db.mapArea);
    // A path of an installation's data tree would move into this data folder on reading.
    db.mapArea->elevation.path = "elev/alps.elev";
    // Saved, relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    ASSERT_EQ(db.save(dir.path().c_str(), "valley"), 1);
    db.relinkAll();
    ASSERT_EQ(db.save(dir.path().c_str(), "valley"), 1);
    first = wholeFile(dir.file("valley/valley.db"));
  }
  ASSERT_NE(first.find("hills.wrf"), std::string::npos);
  {
    Database db;
    ASSERT_EQ(db.load(dir.path().c_str(), "valley"), 1);
    ASSERT_EQ(db.mapShared, 1);
    ASSERT_NE(db.mapArea, nullptr);
    EXPECT_EQ(db.mapArea->navChart.path, "charts/bay.nav");
    EXPECT_EQ(db.mapArea->database, &db);
    ASSERT_EQ(db.save(dir.path().c_str(), "again"), 1);
    second = wholeFile(dir.file("again/again.db"));
  }
  EXPECT_EQ(withoutIds(second), withoutIds(first));
  EXPECT_NE(withoutIds(first).find("models/terrain.ive\n1\t1\t1\t0.000000\t30.000000\n"),
            std::string::npos);
}

TEST_F(SharedMapArea, MainFileWithItsMapAreaCutShortLoadsNothing) {
  {
    Database db;
    ASSERT_EQ(db.setMapShared(1), 1);
    fill(db.mapArea);
    // A path of an installation's data tree would move into this data folder on reading.
    db.mapArea->elevation.path = "elev/alps.elev";
    ASSERT_EQ(db.save(dir.path().c_str(), "valley"), 1);
  }
  const std::string file = dir.file("valley/valley.db");
  std::string text = wholeFile(file);
  const size_t at = text.find("svg/plan.vgm");
  ASSERT_NE(at, std::string::npos);
  putWholeFile(file, text.substr(0, at));
  Database db;
  ASSERT_EQ(db.setMapShared(1), 1);
  db.mapArea->coast.path = "mine.cst";
  EXPECT_EQ(db.load(dir.path().c_str(), "valley"), 0);
  EXPECT_EQ(db.mapShared, 1);
  ASSERT_NE(db.mapArea, nullptr);
  EXPECT_EQ(db.mapArea->coast.path, "mine.cst") << "the database stays as it was";
}

TEST_F(SharedMapArea, SwitchingOnAndOffCopiesTheMapArea) {
  Database db;
  ScnRep* a = new ScnRep(&db);
  a->setName("A", 1);
  db.addScenario(a);
  ScnRep* b = new ScnRep(&db);
  b->setName("B", 1);
  db.addScenario(b);
  ASSERT_NE(a->mapArea, b->mapArea);
  fill(a->mapArea);
  const std::string original = bodyText(*a->mapArea);
  ASSERT_EQ(db.setMapShared(1), 1);
  ASSERT_NE(db.mapArea, nullptr);
  EXPECT_EQ(a->mapArea, db.mapArea);
  EXPECT_EQ(db.mapArea->scenario, nullptr) << "the shared one belongs to the database";
  EXPECT_EQ(db.mapArea->database, &db);
  EXPECT_EQ(db.mapArea->navChart.path, "charts/bay.nav");
  EXPECT_EQ(db.mapArea->picture.pictures.size(), 1u);
  db.relinkAll();
  EXPECT_EQ(b->mapArea, db.mapArea);

  ASSERT_EQ(db.setMapShared(0), 1);
  ASSERT_NE(a->mapArea, b->mapArea);
  for (ScnRep* s : {a, b}) {
    TerrainRep* t = s->mapArea;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->scenario, s);
    EXPECT_EQ(t->navChart.path, "charts/bay.nav");
    EXPECT_EQ(t->svg.hiddenKinds[1], 1);
    EXPECT_EQ(t->threeD.modelFile, "models/terrain.ive");
    EXPECT_DOUBLE_EQ(t->maxBound.x, 5000);
    EXPECT_EQ(t->picture.pictures.size(), 1u);
  }
  // Each layer is copied as its own copy does it: generic fields and the layer's settings,
  // then cleared and loaded again through its path, which moves a path of an installation's
  // data tree into this data folder. What only a layer file would give back is reset.
  TerrainRep* copy = b->mapArea;
  EXPECT_EQ(copy->elevation.path, dir.path() + "/Data/Elev/alps.elev");
  EXPECT_EQ(copy->elevation.demTypeSet, -1);
  EXPECT_FLOAT_EQ(copy->elevation.shadeFactor, 0.75f);
  EXPECT_EQ(copy->coast.step, 20);
  EXPECT_EQ(copy->coast.autoStep, 0);
  EXPECT_EQ(copy->arcInfo.originSet, -1);
  EXPECT_EQ(copy->arcInfo.levelOfDetail, 1);
  EXPECT_FLOAT_EQ(copy->openFlt.altitudeOffset, 12.5f);
  EXPECT_EQ(copy->webMap.fileToken, "1234567");
  copy->elevation.path = "D:/ardenfold/corvane/data/elev/alps.elev";
  copy->elevation.demTypeSet = 1;
  copy->elevation.demType = 2;
  copy->coast.autoStep = 1;
  copy->arcInfo.setOrigin(WCoord(500000, 4000000, 0, WC_UTM));
  copy->arcInfo.levelOfDetail = 40;
  EXPECT_EQ(bodyText(*copy), original) << "nothing else differs";
}

}  // namespace

namespace {

TEST(TerrainSeam, ThreeDRecordAloneByVersionAndNothingTakenFromACutOne) {
  MapAreaSeam* seam = mapAreaSeam();
  TerrainRep* area = seam->create(nullptr, nullptr);
  ASSERT_NE(area, nullptr) << "the maps library installs its seam when loaded";
  area->threeD.modelFile = "models/hill.ive";
  area->threeD.altitudeFromPlugin = 0;
  area->threeD.coord4 = WCoord(4, 5, 6);
  FILE* f = tmpfile();
  ASSERT_EQ(seam->writeThreeD(area, f), 1);
  rewind(f);
  TerrainRep* other = seam->create(nullptr, nullptr);
  ASSERT_EQ(seam->readThreeD(other, f, 610), 1);
  EXPECT_EQ(other->threeD.modelFile, "models/hill.ive");
  EXPECT_EQ(other->threeD.altitudeFromPlugin, 0);
  EXPECT_DOUBLE_EQ(other->threeD.coord4.y, 5);
  fclose(f);
  // Version 400: one flag, the two placements as plain lines, then three coordinates.
  FILE* old = textFile(
      "NULL\n0\n1.5\t2.5\t3.5\n7\t8\t9\n"
      "1\t1\t1\n0\t24\t78\n0\n2\t2\t2\n0\t24\t78\n0\n3\t3\t3\n0\t24\t78\n0\n");
  QuietLog log;
  ASSERT_EQ(seam->readThreeD(other, old, 400), 1);
  EXPECT_EQ(other->threeD.modelFile, "");
  EXPECT_EQ(other->threeD.flag1, 0);
  EXPECT_DOUBLE_EQ(other->threeD.coord3.x, 1.5);
  EXPECT_DOUBLE_EQ(other->threeD.coord2.z, 9);
  EXPECT_DOUBLE_EQ(other->threeD.coord6.x, 3);
  EXPECT_EQ(other->threeD.altitudeFromPlugin, 0) << "not in a version-400 record";
  fclose(old);
  FILE* cut = textFile("models/x.ive\n1\t1\t1\t0.0\n");
  EXPECT_EQ(seam->readThreeD(other, cut, 610), 0);
  EXPECT_EQ(other->threeD.modelFile, "") << "unchanged";
  fclose(cut);
  seam->destroy(area);
  seam->destroy(other);
}

}  // namespace
