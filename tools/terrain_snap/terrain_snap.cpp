// terrain_snap's run, its pictures and its picture layer (see terrain_snap.h).
#include "tools/terrain_snap/terrain_snap.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>

#include <osg/Group>
#include <osg/LightSource>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/FileNameUtils>
#include <osgDB/WriteFile>
#include <osgUtil/Optimizer>

#include "core/array.h"
#include "core/paths.h"
#include "maps/openflt_tile.h"
#include "core/whole_file.h"

// Renders a terrain from straight above as a pyramid of square JPEG tiles and lists them in a
// picture layer. terrainSnapMain reads the options, loads and settles the scene, resolves the
// area, takes one overview and then the tiles, and saves the layer last. walkTiles defines the
// pyramid for both the counting pass and the shooting pass, so the two agree. A shot is a
// handshake: SnapApp raises a flag on PhotoCallback, which copies the framebuffer after a drawn
// frame and lowers it again. takeOverview must run before takeTiles, because it sets frameFactor.
const std::vector<ToolOption> kSnapOptions = {
    {"/osg", 1, "<file|folder>", "the terrain: one file osgDB reads, or a folder of \".flt\" cells"},
    {"/repos", 1, "<0|1>", "move the pictures to the origin of an OpenFlight file"},
    {"/focal", 1, "<degrees>", "field of view of a tile, above 0 and below 90 (required)"},
    {"/alt", 1, "<metres>", "lowest height of the tile pyramid, at least 1 (default 300)"},
    {"/pxl", 1, "<pixels>", "side of the window and of every picture (default 200)"},
    {"/wait", 1, "<seconds>", "how long the terrain settles, at least 1 (required)"},
    {"/zoom", 1, "<n>", "kept, no effect"},
    kAreaOptions[2],  // /coords, /ll and /ur as the viewer frame reads them
    {"/full", 1, "<0|1>", "1 (default): the whole terrain's extent; 0: the area of /ll and /ur"},
    {"/o", 1, "<layer>", "the picture layer (\".map\" appended unless it holds it); its base name "
                         "names the picture folder (required)"},
    kAreaOptions[0],
    kAreaOptions[1],
};

namespace {

const char kSynopsis[] = "/osg <terrain> /o <layer> /focal <degrees> /wait <seconds> [options]";
constexpr int kShotsPerTile = 3;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// --- the hook -------------------------------------------------------------------------------

PhotoCallback::PhotoCallback(osg::Image* image) : image_(image) {}

// Clears the result of the last shot before raising the flag. The release order makes the cleared
// result visible to a draw thread that sees the flag up.
void PhotoCallback::request() const {
  pixelsRead_.store(false, std::memory_order_relaxed);
  takePicture.store(true, std::memory_order_release);
}

// Runs after the camera has drawn, on whichever thread draws. With no request pending it reads
// nothing, so settling frames cost no readback.
void PhotoCallback::operator()(osg::RenderInfo& info) const {
  if (!image_) {
    std::printf("-> image not valid!");
    pixelsRead_.store(false, std::memory_order_release);
  } else if (takePicture.load(std::memory_order_acquire)) {
    const osg::GraphicsContext* context = info.getState() ? info.getState()->getGraphicsContext() : nullptr;
    const osg::GraphicsContext::Traits* traits = context ? context->getTraits() : nullptr;
    // Without traits the window size is unknown, so nothing is read. pixelsRead_ then keeps the
    // false set by request(), and the shot counts as failed.
    if (traits) {
      // Packing 1 leaves the rows unpadded. The format follows the window's alpha channel, and the
      // size is that of the whole window.
      image_->readPixels(0, 0, traits->width, traits->height,
                         traits->alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, 1);
      width_.store(traits->width, std::memory_order_relaxed);
      height_.store(traits->height, std::memory_order_relaxed);
      pixelsRead_.store(true, std::memory_order_relaxed);
    }
  }
  // Lowered last and on each path, a missing image included, so the waiting side is not held up.
  // Whoever sees the flag down through an acquire load also sees the size and pixelsRead_ stored
  // before it.
  takePicture.store(false, std::memory_order_release);
}

// --- command line ---------------------------------------------------------------------------

int SnapApp::readOptions(int argc, char** argv) {
  ToolArgs args;
  const int status =
      scanToolCommandLine(args, argc, argv, "terrain_snap", kSynopsis, kSnapOptions, out, err);
  if (status != kToolGoOn) return status;
  auto usage = [&](const std::string& why) {
    return toolUsageError(err, "terrain_snap", kSynopsis, kSnapOptions, why);
  };
  readAreaOptions(args);
  dbPath = args.text("/osg");
  outPath = args.text("/o");
  repos = args.intValue("/repos", 0);
  altitude = args.intValue("/alt", 300);
  // The field's own initial value serves as the default here, unlike the literal defaults of the
  // other options.
  pixels = args.intValue("/pxl", pixels);
  zoom = args.intValue("/zoom", 0);
  if (outPath.empty()) return usage("/o must name the picture layer");
  if (!args.has("/focal")) return usage("/focal must be given");
  focal = static_cast<float>(args.intValue("/focal", 0));
  if (!(focal > 0 && focal < 90)) return usage("/focal must lie above 0 and below 90 degrees");
  wait = args.intValue("/wait", 0);
  if (wait < 1) return usage("/wait must be at least 1 second");
  if (pixels < 1) return usage("/pxl must be at least 1 pixel");
  if (altitude < 1) return usage("/alt must be at least 1 metre");
  // The corners matter only when the area is not taken from the terrain. Equal coordinates on
  // either axis are refused too, since an area without width or height has nothing to tile.
  if (!fullArea) {
    if (!llGiven || !urGiven) return usage("/full 0 needs /ll and /ur");
    if (!(urX > llX && urY > llY))
      return usage("the area of /ll and /ur is empty (the upper-right corner must lie above and "
                   "right of the lower-left one)");
  }
  return kToolGoOn;
}

// Strips the last extension from the last path component: "out/town.map" gives "out/town", and
// "out/a.b.map" gives "out/a.b". A dot inside a folder name is not touched, and a base that starts
// with its only dot, such as ".map", stays whole.
std::string SnapApp::pictureFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return dir + base;
}

// --- pictures -------------------------------------------------------------------------------

namespace {

// The picture coded in memory by the writer of its extension, then through the commit path: a
// kill leaves the last picture of that name whole.
bool writePicture(const osg::Image& image, const std::string& file) {
  osgDB::ReaderWriter* writer =
      osgDB::Registry::instance()->getReaderWriterForExtension(osgDB::getLowerCaseFileExtension(file));
  if (!writer) return false;
  std::ostringstream coded;
  if (!writer->writeImage(image, coded, osgDB::Registry::instance()->getOptions()).success())
    return false;
  const std::string bytes = coded.str();
  // An encoder that reports success but yields no bytes counts as a failure, and no file is opened
  // for it.
  FILE* f = bytes.empty() ? nullptr : wholeFileCreateAsGiven(file.c_str());
  if (!f) return false;
  // wholeFileFinish is told whether the full byte count went out, and only a return of 1 counts as
  // a written picture.
  return wholeFileFinish(f, std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size()) == 1;
}

}  // namespace

// Takes one shot of what the camera shows now, using pictureNumber for the name and shot for the
// position: shot[0] is the viewpoint, shot[1] to shot[4] are the ground corners. The caller sets
// these and the camera beforehand.
bool SnapApp::takePicture(osgViewer::Viewer& viewer) {
  hook->request();
  int polls = 0;
  // Bounded at 1000 polls, so a callback that does not answer cannot hang the run. The first check
  // comes after a short sleep, which gives a separate draw thread the chance to answer before a
  // frame is forced.
  for (; polls < 1000 && !hook->answered(); polls++) {
    sleepMs(1);
    // Under a single-threaded viewer only a frame drawn here answers.
    if (!hook->answered()) {
      viewer.frame(simTime);
      simTime += 0.1;
    }
  }
  if (!hook->answered()) {
    std::fprintf(out, "Forcing exit! ");
    // Withdraws the request, so that a later frame does not serve it when nobody is waiting.
    hook->takePicture.store(false, std::memory_order_release);
  }
  const std::string file = pictureFolder + "/image_" + std::to_string(pictureNumber) + ".jpg";
  const osg::Image* image = hook->image();
  bool ok = false;
  if (hook->pixelsRead()) {
    ok = writePicture(*image, file);
    // An image whose size differs from the window's fails the shot. takeTiles then shoots again
    // under the same file name.
    if (image->s() != hook->width() || image->t() != hook->height()) ok = false;
  }
  std::fprintf(out, "-> image_%d.jpg (%d, %d)->(%d, %d) : %d\n", pictureNumber, hook->width(),
               hook->height(), image->s(), image->t(), ok ? 1 : 0);
  if (ok) {
    if (MapPictureRecord* p = layer.addPicture(file.c_str(), shot[0])) {
      for (int k = 0; k < 4; k++) {
        p->corner[k] = shot[k + 1];
        p->corner[k].convertTo(WC_XYZ);
      }
      p->level = static_cast<int16_t>(currentLevel);
      layer.updateBounds();
    }
  }
  std::fprintf(out, "%c", ok ? '*' : '!');
  std::fflush(out);
  return ok;
}

// Shoots the whole area as image_0.jpg, after drawing wait * factor frames to let the terrain
// load: /wait 10 with factor 500 gives 5000 frames, at least 1 ms apart.
void SnapApp::takeOverview(osgViewer::Viewer& viewer, int factor) {
  const float hw = static_cast<float>(std::abs(areaHigh.x - areaLow.x) / 2);
  const float hh = static_cast<float>(std::abs(areaLow.y - areaHigh.y) / 2);
  const float h = firstHeight();
  hook->takePicture.store(false, std::memory_order_release);
  // takeTiles multiplies its frame counts by this value as well, so it has to be set before the
  // tiles are taken.
  frameFactor = wait;
  std::fprintf(out, "Snaping at %dm\nPlease wait...\n", static_cast<int>(h));
  std::fflush(out);
  WCoord centre(dbFrame);
  centre.x = areaLow.x + hw;
  centre.y = areaLow.y + hh;
  const osg::Vec2d at = toScene(centre);
  placeTopDownOrtho(viewer.getCamera(), at.x(), at.y(), h, hw / 1.5, hh / 1.5);
  for (long i = 0; i < static_cast<long>(frameFactor) * factor; i++) {
    sleepMs(1);
    viewer.frame(simTime);
    simTime += 0.1;
  }
  pictureNumber = 0;
  // The viewpoint and the four corners all collapse to the centre, so this record has no ground
  // extent. The caller clears the layer afterwards.
  for (int k = 0; k < 5; k++) shot[k] = centre;
  takePicture(viewer);
  std::fprintf(out, "\n");
}

// Height at which the tangent of /focal spans half of the longer side. For an area of 2000 x 1000
// and /focal 45 that is 1000 / tan 45°, about 1000.
float SnapApp::firstHeight() const {
  const float hw = static_cast<float>(std::abs(areaHigh.x - areaLow.x) / 2);
  const float hh = static_cast<float>(std::abs(areaLow.y - areaHigh.y) / 2);
  return std::max(hw, hh) / std::tan(osg::DegreesToRadians(focal));
}

// Visits the tiles level by level, row by row from the low corner, halving height and tile side
// each time. An area of 2000 x 1000 with /focal 45 and /alt 300 gives 2 tiles of side 1000 at
// height 1000, then 8 of side 500 at height 500. Returns false when visit stops the walk or when
// kMaxLevels is used up.
bool SnapApp::walkTiles(const std::function<bool(const Tile&)>& visit) const {
  const float tanFocal = std::tan(osg::DegreesToRadians(focal));
  float h = firstHeight();
  float s = tanFocal * h;
  for (int level = 0; level < kMaxLevels; level++) {
    const float half = s / 2;
    int iy = 0;
    // A tile is visited while its centre lies inside the area, so the outermost tiles may reach
    // beyond the high edge.
    for (double y = areaLow.y + half; y < areaHigh.y; y += s, iy++) {
      int ix = 0;
      for (double x = areaLow.x + half; x < areaHigh.x; x += s, ix++)
        if (!visit(Tile{x, y, h, half, s, ix, iy, level})) return false;
    }
    h /= 2;
    s = tanFocal * h;
    // Tested after the level is walked, so level 0 is visited even when it already lies at or
    // below /alt.
    if (h <= altitude) return true;
  }
  return false;
}

// Dry run of walkTiles that shoots nothing. Returns -1 when the pyramid exceeds either limit, and
// stops counting at the first picture over kMaxPictures.
long SnapApp::pyramidPictures() const {
  // The bound also keeps the height within int range for the casts in the progress messages.
  if (!(firstHeight() < 2147483648.0f)) return -1;  // NaN and infinities too
  long pictures = 0;
  if (!walkTiles([&pictures](const Tile&) { return ++pictures <= kMaxPictures; })) return -1;
  return pictures;
}

// Repeats the halving of walkTiles, so the two must change together. Heights 1000 and 500 above
// /alt 300 make 2 levels, hence 1 << 1 = 2.
int SnapApp::firstLevelCount() const {
  int levels = 1;
  for (float hp = firstHeight() / 2; hp > altitude && levels < kMaxLevels; hp /= 2) levels++;
  return 1 << (levels - 1);
}

// Shoots the tiles in walkTiles order and numbers them from 1, as 0 belongs to the overview. The
// first tile that fails all its shots ends the walk, and failure then holds the reason.
bool SnapApp::takeTiles(osgViewer::Viewer& viewer) {
  const int firstCount = firstLevelCount();
  levelCount = firstCount;
  currentLevel = 0;
  pictureNumber = 0;
  for (WCoord& c : shot) c = dbFrame;
  float n = static_cast<float>(wait);
  failure.clear();
  const bool done = walkTiles([&](const Tile& t) {
    // A level can be empty: an area of 2000 x 400 starts with tiles of side 1000, whose first
    // centre at 500 lies outside the 400. The level is therefore taken from the tile, not counted
    // up. Levels only rise from 0, so the division below is by 1 or more.
    if (t.level != currentLevel) {  // levels without a tile count as well
      currentLevel = t.level;
      levelCount = firstCount >> t.level;
      n = static_cast<float>(wait) / currentLevel;
    }
    const double x = t.x, y = t.y;
    const float h = t.h, half = t.half, s = t.s;
    pictureNumber++;
    bool ok = false;
    for (int attempt = 1; attempt <= kShotsPerTile && !ok; attempt++) {
      // Drops any leftover request. Otherwise the first settling frame would be photographed
      // before the terrain had loaded for this view.
      hook->takePicture.store(false, std::memory_order_release);
      std::fprintf(out, "%d: x=%d/%d; y=%d/%d - App(%d) Pos(%.1f, %.1f, %d > %d) Lod(%d)...\n",
                   pictureNumber, t.ix, static_cast<int>((areaHigh.x - areaLow.x) / s), t.iy,
                   static_cast<int>((areaHigh.y - areaLow.y) / s), static_cast<int>(focal), x, y,
                   static_cast<int>(h), static_cast<int>(altitude), levelCount + 1);
      std::fflush(out);
      WCoord centre(dbFrame);
      centre.x = x;
      centre.y = y;
      const osg::Vec2d at = toScene(centre);
      osg::Camera* camera = viewer.getCamera();
      camera->setViewMatrix(topDownView(at.x(), at.y(), centreAltitude + h));
      // Without this OSG would replace the clip planes set below with ones computed from the
      // scene's bounds.
      camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
      // The projection is orthographic, so the ground covered is one tile side whatever the
      // height. The height still matters for nodes that choose their detail by distance from the
      // eye.
      camera->setProjectionMatrixAsOrtho(-half, half, -half, half, 1.0, 10000.0);
      // With /wait 10, levels 0 and 1 draw 10 * 10 = 100 frames and level 2 draws 10 * 5 = 50.
      // Level 0 also sleeps 200 ms a frame instead of 5, giving the first tiles at least 20
      // seconds to load.
      const long frames = static_cast<long>(frameFactor * n);
      for (long f = 0; f < frames; f++) {
        sleepMs(currentLevel == 0 ? 200 : 5);
        viewer.frame(simTime);
        simTime += 0.1;
      }
      // The viewpoint, then the corners clockwise from the lower left. takePicture copies them in
      // this order, and projectPicture relies on corners 0 and 2 being opposite.
      const double corners[5][3] = {{x, y, h},
                                    {x - half, y - half, 0},
                                    {x - half, y + half, 0},
                                    {x + half, y + half, 0},
                                    {x + half, y - half, 0}};
      for (int c = 0; c < 5; c++) {
        shot[c] = dbFrame;
        shot[c].x = corners[c][0];
        shot[c].y = corners[c][1];
        shot[c].z = corners[c][2];
      }
      ok = takePicture(viewer);
      if (!ok && attempt < kShotsPerTile) std::fprintf(out, "Let's retry...");
      std::fprintf(out, "\n");
    }
    if (!ok) {
      failure = "the picture " + pictureFolder + "/image_" + std::to_string(pictureNumber) +
                ".jpg could not be taken in " + std::to_string(kShotsPerTile) + " shots";
    }
    return ok;
  });
  // walkTiles returns false for a failed tile and for too many levels alike; an empty failure
  // tells that it was the second.
  if (!done && failure.empty())
    failure = "the tile pyramid goes deeper than " + std::to_string(kMaxLevels) + " levels";
  return done;
}

// Maps the corners into a 500 x 500 square with a margin of 10, stretching each axis on its own.
// With bounds from 0 to 2000 and scale 1, x = 500 lands on 500 * 500 / 2000 + 10 = 135. An axis
// without extent puts the corner on the margin.
int SnapApp::projectPicture(MapPictureRecord& p, const RasterMap& layer, float scale) {
  const double x0 = layer.minBound.x, y0 = layer.minBound.y;
  const double dx = layer.maxBound.x - x0, dy = layer.maxBound.y - y0;
  for (int k = 0; k < 4; k++) {
    const double sx = dx != 0 ? 500.0 * (p.corner[k].x - x0) / dx * scale + 10 : 10;
    const double sy = dy != 0 ? 500.0 * (p.corner[k].y - y0) / dy * scale + 10 : 10;
    p.screen[k] = Coord3D{static_cast<float>(sx), static_cast<float>(sy), 0.0f};
  }
  // Capped at 32767 because the field is 16 bits wide. A picture covering the whole layer at scale
  // 1 gets 707.
  p.diagonal = static_cast<int16_t>(std::min(
      32767.0, std::hypot(double(p.screen[2].x) - p.screen[0].x, double(p.screen[2].y) - p.screen[0].y)));
  return p.diagonal;
}

// Returns the diagonal of the last picture in the list, or 0 for an empty layer.
int SnapApp::projectLayer(float scale) {
  int last = 0;
  for (MapPictureRecord& p : layer.pictures) last = projectPicture(p, layer, scale);
  return last;
}

// --- the run --------------------------------------------------------------------------------

namespace {

// The cells of a folder (every file whose name holds ".flt", sub-folders too), or the one file.
osg::ref_ptr<osg::Group> loadTerrain(const std::string& dbPath, FILE* out) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  std::vector<std::string> cells;
  if (dirExists(dbPath.c_str())) {
    if (Array<char>* list = dirListAll(dbPath.c_str(), ".flt", 1)) {
      for (int i = 0; i < list->count(); i++)
        if (list->get(i)) cells.emplace_back(list->get(i));
      delete list;
    }
  }
  // A folder without matching cells also lands here and is handed to the reader as a path.
  if (cells.empty()) {
    if (osg::ref_ptr<osg::Node> node = readTerrainFile(dbPath)) group->addChild(node.get());
  } else {
    for (size_t i = 0; i < cells.size(); i++) {
      std::fprintf(out, "loading cell %d/%d: %s\n", static_cast<int>(i + 1),
                   static_cast<int>(cells.size()), cells[i].c_str());
      std::fflush(out);
      // A cell that cannot be read is skipped. The caller gives up only when the group ends up
      // without children.
      if (osg::ref_ptr<osg::Node> node = readTerrainFile(cells[i])) group->addChild(node.get());
    }
  }
  return group;
}

// Whether a size x size window fits on the default screen of the display; true when the
// screen cannot be asked (the window creation then reports).
bool fitsTheScreen(int size, unsigned* width, unsigned* height) {
  osg::GraphicsContext::WindowingSystemInterface* wsi =
      osg::GraphicsContext::getWindowingSystemInterface();
  if (!wsi) return true;
  osg::GraphicsContext::ScreenIdentifier screen;
  screen.readDISPLAY();
  screen.setUndefinedScreenDetailsToDefaultScreen();
  *width = *height = 0;
  wsi->getScreenResolution(screen, *width, *height);
  // A zero size means the query gave no answer, which is treated like a missing windowing system.
  if (*width == 0 || *height == 0) return true;
  return static_cast<unsigned>(size) <= *width && static_cast<unsigned>(size) <= *height;
}

}  // namespace

int terrainSnapMain(int argc, char** argv, FILE* out, FILE* err) {
  SnapApp app;
  app.out = out;
  app.err = err;
  const int status = app.readOptions(argc, argv);
  if (status != kToolGoOn) return status;
  if (app.dbPath.empty()) {
    std::fprintf(err, "terrain_snap: no terrain given (/osg); nothing written\n");
    return kToolNoTerrain;
  }
  unsigned sw = 0, sh = 0;
  if (!fitsTheScreen(app.pixels, &sw, &sh)) {
    return toolUsageError(err, "terrain_snap", kSynopsis, kSnapOptions,
                          "/pxl " + std::to_string(app.pixels) + " does not fit the screen (" +
                              std::to_string(sw) + " x " + std::to_string(sh) + ")");
  }
  osg::ref_ptr<osgViewer::Viewer> viewer = createTerrainViewer(app.pixels);
  if (!viewer) return kToolNoWindow;
  std::fprintf(out, "Loading the database %s...\n", app.dbPath.c_str());
  std::fflush(out);
  osg::ref_ptr<osg::Group> root = new osg::Group;
  osg::ref_ptr<osg::Group> terrain = loadTerrain(app.dbPath, out);
  if (terrain->getNumChildren() == 0) {
    std::fprintf(out, "Cannot open the database!\nNo file to load!\n");
    std::fprintf(err, "terrain_snap: no terrain could be read from %s; nothing written\n",
                 app.dbPath.c_str());
    std::fflush(out);
    sleepMs(5000);
    return kToolNoTerrain;
  }
  std::fprintf(out, "Done...\n");
  std::fprintf(out, "Optimizing...\n");
  {
    osgUtil::Optimizer optimizer;
    optimizer.optimize(terrain.get());
    optimizer.reset();
  }
  root->addChild(terrain.get());
  osg::ref_ptr<osg::LightSource> lightSource = new osg::LightSource;
  osg::Light* light = lightSource->getLight();
  light->setLightNum(1);
  // The zero w makes this a directional light, so the terrain is lit from the same angle
  // everywhere.
  light->setPosition(osg::Vec4(1, -1, 1, 0));
  light->setAmbient(osg::Vec4(1, 1, 1, 1));
  light->setDiffuse(osg::Vec4(1, 1, 1, 1));
  light->setSpecular(osg::Vec4(1, 1, 1, 1));
  root->addChild(lightSource.get());
  // Light 0 is the one the viewer sets up by default; switching it off leaves light 1 as the
  // lighting of the scene.
  root->getOrCreateStateSet()->setMode(GL_LIGHT0, osg::StateAttribute::OFF);
  root->getOrCreateStateSet()->setMode(GL_LIGHT1, osg::StateAttribute::ON);
  viewer->setSceneData(root.get());
  // The hook is installed before the first frame. Its flag is raised only by takePicture, so the
  // frames drawn while settling are not captured.
  app.hook = new PhotoCallback(new osg::Image);
  viewer->getCamera()->setPostDrawCallback(app.hook.get());
  std::fprintf(out, "Realizing...\n");
  std::fflush(out);
  viewer->realize();
  std::fprintf(out, "Waiting...\n");
  std::fflush(out);
  const int wait = app.wait;
  // The halves are whole numbers: with /wait 9 the first test turns true at 5, since 9 / 2 is 4,
  // and the second at 9.
  const MeasuredBox box = settleAndMeasure(*viewer, *terrain, [wait](long e) { return e > wait / 2; },
                                           [wait](long e) { return e >= wait; }, app.simTime, out);
  // An empty box matters only for /full 1; otherwise the area comes from /ll and /ur.
  if (app.fullArea && box.empty()) {
    std::fprintf(err, "terrain_snap: the terrain %s has no extent to photograph; nothing written\n",
                 app.dbPath.c_str());
    return kToolFailed;
  }
  app.resolveArea(box, out);
  WCoord centre(app.dbFrame);
  centre.x = (app.areaLow.x + app.areaHigh.x) / 2;
  centre.y = (app.areaLow.y + app.areaHigh.y) / 2;
  const osg::Vec2d at = app.toScene(centre);
  // Measured once at the centre of the area and added to the camera height of each tile, so
  // heights count from the ground there and not from zero.
  app.centreAltitude = static_cast<float>(heightAt(terrain.get(), at.x(), at.y()).z());
  std::fprintf(out, "Altitude at center is: %d m\n", static_cast<int>(app.centreAltitude));
  // Checked before the folder is created, so a pyramid over the limits leaves nothing on disk.
  if (app.pyramidPictures() < 0) {
    std::fprintf(err,
                 "terrain_snap: the tile pyramid of the area (%.1f x %.1f) from %.0f m down to "
                 "/alt %d m would take more than %ld pictures or %d levels; nothing written\n",
                 std::abs(app.areaHigh.x - app.areaLow.x), std::abs(app.areaHigh.y - app.areaLow.y),
                 double(app.firstHeight()), static_cast<int>(app.altitude), SnapApp::kMaxPictures,
                 SnapApp::kMaxLevels);
    return kToolFailed;
  }
  app.currentLevel = 0;
  app.pictureFolder = SnapApp::pictureFolderOf(app.outPath);
  if (!dirExists(app.pictureFolder.c_str()) && !dirCreate(app.pictureFolder.c_str())) {
    std::fprintf(err, "terrain_snap: the picture folder %s cannot be created; nothing written\n",
                 app.pictureFolder.c_str());
    return kToolFailed;
  }
  app.takeOverview(*viewer, 500);
  app.layer.clear();  // the overview is not listed
  // A failed tile ends the run before the layer is saved. Pictures already taken stay in the
  // folder.
  if (!app.takeTiles(*viewer)) {
    std::fprintf(err, "terrain_snap: %s; the layer is not written\n", app.failure.c_str());
    return kToolFailed;
  }
  // Only an OpenFlight path has an origin to read. If the file does not load, the layer keeps its
  // coordinates and the run goes on.
  if (app.repos && pathCheckExt(app.dbPath.c_str(), "flt")) {
    OpenFltTile tile(nullptr, 0);
    if (tile.loadFlt(app.dbPath.c_str()))
      app.layer.moveTo(WCoord(tile.originLat(), tile.originLon(), 0, WC_LLA));
  }
  app.projectLayer(1.0f);
  app.layer.updateBounds();
  app.layer.sortBySize();
  if (!app.layer.saveFile(app.outPath.c_str())) {
    std::fprintf(err, "terrain_snap: the picture layer %s cannot be written\n", app.outPath.c_str());
    return kToolFailed;
  }
  std::fprintf(out, "\nCleaning memory...");
  std::fflush(out);
  sleepMs(5000);
  viewer = nullptr;
  return kToolDone;
}
