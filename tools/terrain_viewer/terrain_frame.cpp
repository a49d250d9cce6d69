// The terrain tools' viewer frame (see terrain_frame.h).
#include "tools/terrain_viewer/terrain_frame.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include <osg/Geode>
#include <osg/KdTree>
#include <osg/Notify>
#include <osg/ShapeDrawable>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>

#include "core/paths.h"
#include "core/time_texts.h"
#include "platform/dynlib.h"

// The number is how many words the option takes; readAreaOptions indexes that many values without
// checking, so the two must change together.
const ToolOption kAreaOptions[4] = {
    {"/ll", 2, "<x|lat> <y|lon>", "lower-left corner of a user-defined area"},
    {"/ur", 2, "<x|lat> <y|lon>", "upper-right corner of a user-defined area"},
    {"/coords", 3, "<type> <zone> <letter>", "coordinate type of the terrain (3: UTM zone)"},
    {"/full", 1, "<0|1>", "1: the whole terrain's extent; 0: the area of /ll and /ur"},
};

// Grows the box to hold the cube around the sphere, so it is usually larger than the terrain
// itself. A centre of 100 with radius 50 stretches that axis to at least 50..150. The box never
// shrinks, so it covers every sphere given so far.
void MeasuredBox::widen(const osg::BoundingSphere& sphere) {
  const float r = sphere.radius();
  // An empty bounding sphere has radius -1 and would otherwise pull the box towards its
  // meaningless centre.
  if (r < 0) return;
  for (int a = 0; a < 3; a++) {
    const float c = static_cast<float>(sphere.center()[a]);
    lo[a] = std::min(lo[a], c - r);
    hi[a] = std::max(hi[a], c + r);
  }
}

// Until /coords changes dbFrame, the scene counts as WC_XYZ.
TerrainApp::TerrainApp() {
  for (WCoord* c : {&areaLow, &areaHigh, &dbFrame}) *c = WCoord(0, 0, 0, WC_XYZ);
}

// Turns the two words of a corner into WC_XYZ metres held as x and y. A hemisphere letter marks an
// angle, and angles come latitude first, so the first word then sets y and the second x; plain
// numbers come as x, then y. Each angle is converted alone with the other at 0, which relies on y
// depending only on latitude and x only on longitude.
void TerrainApp::readCornerWords(const std::string& first, const std::string& second, float& x,
                                 float& y) {
  if (isHemisphereLetter(first.c_str())) {
    WCoord c(parseLatLonText(first.c_str()), 0, 0, WC_LLA);
    c.convertLLAtoXYZ();
    y = static_cast<float>(c.y);
  } else {
    x = static_cast<float>(toolReal(first));
  }
  if (isHemisphereLetter(second.c_str())) {
    WCoord c(0, parseLatLonText(second.c_str()), 0, WC_LLA);
    c.convertLLAtoXYZ();
    x = static_cast<float>(c.x);
  } else {
    y = static_cast<float>(toolReal(second));
  }
}

// Options that are absent leave their members as they were, /full included, since its present
// value is passed as the default.
void TerrainApp::readAreaOptions(const ToolArgs& args) {
  if (args.has("/ll")) {
    readCornerWords(args.values("/ll")[0], args.values("/ll")[1], llX, llY);
    llGiven = true;
  }
  if (args.has("/ur")) {
    readCornerWords(args.values("/ur")[0], args.values("/ur")[1], urX, urY);
    urGiven = true;
  }
  if (args.has("/coords")) {
    const std::vector<std::string>& v = args.values("/coords");
    const int type = toolInt(v[0]);
    if (type == WC_UTM)
      dbFrame.setUtm(0, 0, toolInt(v[1]), v[2].empty() ? 0 : v[2][0]);
    else
      dbFrame.ctype = type;
  }
  fullArea = args.intValue("/full", fullArea);
}

// Gives the scene's horizontal axes for a coordinate: with WC_LLA longitude runs along x and
// latitude along y, otherwise x and y are used as converted. It works on a copy, so c keeps its
// own type.
osg::Vec2d TerrainApp::toScene(const WCoord& c) const {
  WCoord p(c);
  p.convertTo(dbFrame.ctype);
  if (dbFrame.ctype == WC_LLA) return osg::Vec2d(p.lon, p.lat);
  return osg::Vec2d(p.x, p.y);
}

// The reverse of toScene. Starting from a copy of dbFrame gives the result the terrain's type,
// zone and letter; the swap puts latitude back first for WC_LLA.
WCoord TerrainApp::fromScene(double x, double y, double z) const {
  WCoord c(dbFrame);
  if (dbFrame.ctype == WC_LLA) std::swap(x, y);
  c.x = x;
  c.y = y;
  c.z = z;
  return c;
}

// Sets areaLow and areaHigh, both in the terrain's coordinate type. The full area takes its
// heights from the measured box, so the box must be measured before this call; a user-defined area
// starts from height 0 and ignores the box.
void TerrainApp::resolveArea(const MeasuredBox& box, FILE* out) {
  if (fullArea) {
    std::fprintf(out, "Full Area\n");
    areaLow = fromScene(box.lo[0], box.lo[1], box.lo[2]);
    areaHigh = fromScene(box.hi[0], box.hi[1], box.hi[2]);
  } else {
    std::fprintf(out, "User-defined Area\n");
    areaLow = WCoord(llX, llY, 0, WC_XYZ);
    areaHigh = WCoord(urX, urY, 0, WC_XYZ);
    areaLow.convertTo(dbFrame.ctype);
    areaHigh.convertTo(dbFrame.ctype);
    for (WCoord* c : {&areaLow, &areaHigh}) {
      c->zone = dbFrame.zone;
      c->letter = dbFrame.letter;
    }
  }
  std::fprintf(out, "(%.1f,%.1f,%.1f)-(%.1f,%.1f,%.1f)\n", areaLow.x, areaLow.y, areaLow.z,
               areaHigh.x, areaHigh.y, areaHigh.z);
}

namespace {

const char* const kFieldFormats[] = {"dt0", "dt1", "dt2", "hgt", "dem"};

bool isFieldFormat(const std::string& path) {
  for (const char* ext : kFieldFormats)
    if (pathCheckExt(path.c_str(), ext)) return true;
  return false;
}

}  // namespace

// Each call stores the same alias for each extension again, so repeating it before every read is
// harmless. It must come before the read, or osgDB would look for a plug-in named after the
// extension.
void registerTerrainFormats() {
  osgDB::Registry* registry = osgDB::Registry::instance();
  for (const char* ext : kFieldFormats) registry->addFileExtensionAlias(ext, "gdal");
}

// Returns null when the file can't be read. Formats outside kFieldFormats go straight to osgDB as
// nodes and skip the GDAL error check.
osg::ref_ptr<osg::Node> readTerrainFile(const std::string& path) {
  registerTerrainFormats();
  const osgDB::Options* options = osgDB::Registry::instance()->getOptions();
  if (!isFieldFormat(path)) return osgDB::readRefNodeFile(path, options);
  // Elevation tiles come from osgDB as height fields, drawn by a shape drawable. Its GDAL
  // plug-in fills the posts it failed to read with 0 and says so only through GDAL's error
  // state: a tile cut short is refused here rather than sampled as sea level.
  using ErrorReset = void (*)();
  using ErrorType = int (*)();
  using ErrorText = const char* (*)();
  // GDAL keeps its last error until it is reset, so an earlier tile's failure would otherwise
  // condemn this one. The symbol may not be found before the plug-in has brought GDAL in.
  if (auto reset = reinterpret_cast<ErrorReset>(dynlibLoadedSymbol("CPLErrorReset"))) reset();
  osg::ref_ptr<osg::HeightField> field = osgDB::readRefHeightFieldFile(path, options);
  // Fewer than two posts either way make no cell to draw.
  if (!field || field->getNumColumns() < 2 || field->getNumRows() < 2) return nullptr;
  // Looked up after the read, since that read may be what loads GDAL. If the symbol is still not
  // found, the error check is skipped.
  const auto type = reinterpret_cast<ErrorType>(dynlibLoadedSymbol("CPLGetLastErrorType"));
  const auto text = reinterpret_cast<ErrorText>(dynlibLoadedSymbol("CPLGetLastErrorMsg"));
  if (type && type() >= 3) {  // CE_Failure or CE_Fatal
    osg::notify(osg::WARN) << path << ": " << (text ? text() : "GDAL could not read it") << std::endl;
    return nullptr;
  }
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(path);
  geode->addDrawable(new osg::ShapeDrawable(field.get()));
  return geode;
}

// Opens a decorated square window of size pixels and gives its context to a new viewer's camera.
// Returns null, after a notice, when no window could be made, so callers must test the result.
osg::ref_ptr<osgViewer::Viewer> createTerrainViewer(int size) {
  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  traits->readDISPLAY();  // the X display the environment names
  traits->setUndefinedScreenDetailsToDefaultScreen();
  traits->x = 0;
  traits->y = 0;
  traits->width = size;
  traits->height = size;
  traits->windowDecoration = true;
  traits->doubleBuffer = true;
  traits->sharedContext = nullptr;
  traits->inheritedWindowData = nullptr;
  // A display busy with many clients at once may refuse a connection: three tries.
  osg::ref_ptr<osg::GraphicsContext> context;
  // The wait comes before the second and third tries only, so a display that never answers adds
  // 600 ms of sleeping.
  for (int attempt = 0; attempt < 3 && !context; attempt++) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    context = osg::GraphicsContext::createGraphicsContext(traits.get());
  }
  if (!context || !dynamic_cast<osgViewer::GraphicsWindow*>(context.get())) {
    osg::notify(osg::NOTICE) << "Error: unable to create graphics window." << std::endl;
    return nullptr;
  }
  // The GL driver the context loaded stays mapped until exit: what it keeps allocated is then
  // still attributed to it when the process ends (leak checkers name it by its library).
  dynlibKeepLoaded("_dri.so");
  osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
  viewer->getCamera()->setGraphicsContext(context.get());
  viewer->getCamera()->setViewport(new osg::Viewport(0, 0, size, size));
  return viewer;
}

MeasuredBox settleAndMeasure(osgViewer::Viewer& viewer, osg::Node& terrain,
                             const std::function<bool(long)>& measureFrom,
                             const std::function<bool(long)>& stopAt, double& simTime,
                             FILE* out, bool countLastPass) {
  MeasuredBox box;
  const std::time_t start = std::time(nullptr);
  long printed = 0;
  for (;;) {
    viewer.frame(simTime);
    simTime += 0.1;
    const long e = static_cast<long>(std::time(nullptr) - start);
    bool stop = false;
    if (measureFrom(e)) {
      // Bounds are cached, so without this the node could return an old sphere after its content
      // changed while rendering.
      terrain.dirtyBound();
      box.widen(terrain.getBound());
      stop = stopAt(e);
      // Leaves before the last second is printed. If stopAt first agrees at 10, "10..." appears
      // only with countLastPass; the box includes this pass either way.
      if (stop && !countLastPass) break;
    }
    if (e != printed) {
      std::fprintf(out, "%ld...\n", e);
      std::fflush(out);
      printed = e;
    }
    if (stop) break;
  }
  return box;
}

// The -90 degree turn about X inside m is undone by the one after the inverse, which leaves a
// plain shift by (-x, -y, -h). The eye thus looks down -Z with +X to the right and +Y up on the
// screen: a point at (x + 10, y + 5, 0) lands at (10, 5, -h).
osg::Matrixd topDownView(double x, double y, double h) {
  osg::Matrixd m;
  m.makeRotate(0.0, osg::Vec3d(0, 1, 0), -osg::PI_2, osg::Vec3d(1, 0, 0), 0.0,
               osg::Vec3d(0, 0, 1));
  m = m * osg::Matrixd::translate(x, y, h);
  return osg::Matrixd::inverse(m) * osg::Matrixd::rotate(-osg::PI_2, osg::Vec3d(1, 0, 0));
}

void placeTopDownOrtho(osg::Camera* camera, double x, double y, double h, double halfW,
                       double halfH) {
  camera->setViewMatrix(topDownView(x, y, h));
  // Only heights from h - 10000 to h - 1 are drawn; with h = 5000 that is -5000 to 4999, so h must
  // lie above the highest ground.
  camera->setProjectionMatrixAsOrtho(-halfW, halfW, -halfH, halfH, 1.0, 10000.0);
}

// Casts a vertical segment through the whole bounding sphere and returns the highest hit. Null or
// empty terrain and a miss all give z = 0, which a caller can't tell from ground at that height.
osg::Vec3d heightAt(osg::Node* terrain, double x, double y) {
  if (!terrain) return osg::Vec3d(x, y, 0);
  const osg::BoundingSphere b = terrain->getBound();
  if (!b.valid()) return osg::Vec3d(x, y, 0);
  osg::ref_ptr<osgUtil::LineSegmentIntersector> segment = new osgUtil::LineSegmentIntersector(
      osg::Vec3d(x, y, b.center().z() - b.radius()), osg::Vec3d(x, y, b.center().z() + b.radius()));
  osgUtil::IntersectionVisitor visitor(segment.get());
  terrain->accept(visitor);
  const osgUtil::LineSegmentIntersector::Intersections& hits = segment->getIntersections();
  if (hits.empty()) return osg::Vec3d(x, y, 0);
  // Hits are sorted along the segment, so the highest is at one of the two ends.
  const osg::Vec3d first = hits.begin()->getWorldIntersectPoint();
  const osg::Vec3d last = hits.rbegin()->getWorldIntersectPoint();
  return first.z() > last.z() ? first : last;
}

namespace {

// The one height field a scene is made of: a single shape drawable of a height field, not
// rotated, with no transform above it. Null for any other scene.
class FieldFinder : public osg::NodeVisitor {
 public:
  FieldFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  // A transform would move the field away from the coordinates TerrainProbe::height computes with,
  // so one is enough to rule out the direct lookup.
  void apply(osg::Transform& t) override {
    other = true;
    traverse(t);
  }
  void apply(osg::Drawable& d) override {
    const osg::ShapeDrawable* s = dynamic_cast<const osg::ShapeDrawable*>(&d);
    const osg::HeightField* f = s ? dynamic_cast<const osg::HeightField*>(s->getShape()) : nullptr;
    // A second field also falls to the else branch. The positive intervals and two posts each way
    // are what height() needs to divide by the interval and to find a full cell.
    if (f && !field && f->getRotation().zeroRotation() && f->getNumColumns() >= 2 &&
        f->getNumRows() >= 2 && f->getXInterval() > 0 && f->getYInterval() > 0)
      field = f;
    else
      other = true;
  }
  const osg::HeightField* field = nullptr;
  bool other = false;
};

}  // namespace

// Chooses how height() will work: a scene made of one plain height field is read directly from its
// posts, and any other gets k-d trees, which speed up the segment tests of heightAt. With null
// terrain neither is set up and height() returns 0.
TerrainProbe::TerrainProbe(osg::Node* terrain) : terrain_(terrain) {
  if (!terrain) return;
  FieldFinder finder;
  terrain->accept(finder);
  if (finder.field && !finder.other) {
    field_ = finder.field;
    return;
  }
  osg::ref_ptr<osg::KdTreeBuilder> builder = new osg::KdTreeBuilder;
  terrain->accept(*builder);
}

double TerrainProbe::height(double x, double y) const {
  if (!field_) return heightAt(terrain_.get(), x, y).z();
  // The shape drawable draws each cell as two triangles split along the diagonal from its
  // lower-left to its upper-right post.
  const osg::HeightField& f = *field_;
  const int cols = static_cast<int>(f.getNumColumns()), rows = static_cast<int>(f.getNumRows());
  const double u = (x - f.getOrigin().x()) / f.getXInterval();
  const double v = (y - f.getOrigin().y()) / f.getYInterval();
  // Written as a negated test so that NaN is refused too. Outside the grid the height is 0, as for
  // a miss in heightAt.
  if (!(u >= 0 && v >= 0 && u <= cols - 1 && v <= rows - 1)) return 0.0;
  // A point on the far edge belongs to the last cell: with 5 columns, u = 4 gives c = 3 and fu =
  // 1, so column c + 1 still exists.
  const int c = std::min(static_cast<int>(u), cols - 2), r = std::min(static_cast<int>(v), rows - 2);
  const double fu = u - c, fv = v - r;
  const double h00 = f.getHeight(c, r), h11 = f.getHeight(c + 1, r + 1);
  double h;
  // At or below the diagonal the lower-right post is the third corner, above it the upper-left.
  // With h00 = 10, lower-right 20, h11 = 40, fu = 0.75 and fv = 0.25, h = 10 + 7.5 + 5 = 22.5. On
  // the diagonal both formulas agree, so there is no step.
  if (fu >= fv)
    h = h00 + fu * (f.getHeight(c + 1, r) - h00) + fv * (h11 - f.getHeight(c + 1, r));
  else
    h = h00 + fv * (f.getHeight(c, r + 1) - h00) + fu * (h11 - f.getHeight(c, r + 1));
  // Post heights are relative to the field's origin.
  return h + f.getOrigin().z();
}
