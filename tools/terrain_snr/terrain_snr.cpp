/*
 * Estimates how strongly terrain blocks a straight path between two points. Degrees are projected
 * to UTM metres, a segment is cast through the OpenSceneGraph model, and each hit multiplies a
 * factor by 0.25 to 1 before the path restarts above the ground there. Hits go back to degrees
 * because distances are taken on a sphere. terrainSnrMain builds the scene and prints the factor
 * of one fixed path. The queries read TerrainSnr's root, which must be in UTM metres of the zone
 * the points fall in.
 */
#include "tools/terrain_snr/terrain_snr.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <osg/GraphicsContext>
#include <osg/MatrixTransform>
#include <osg/Viewport>
#include <osg/Notify>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgGA/TrackballManipulator>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/Viewer>

#include "platform/dynlib.h"
#include "tools/tool_common/tool_options.h"

namespace {

// The WGS 84 ellipsoid: equatorial radius in metres, then first and second eccentricity squared.
// kEp2 equals kE2 / (1 - kE2), so the two must change together. kK0 is the UTM scale on a zone's
// central meridian.
constexpr double kA = 6378137.0;
constexpr double kE2 = 0.006694379983166804;
constexpr double kEp2 = 0.006739496735207596;
constexpr double kK0 = 0.9996;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Meridian arc length from the equator to latitude phi (radians).
double meridianArc(double phi) {
  // The series is odd in phi, so southern latitudes give a negative length. utmInverse divides by
  // the same leading coefficient, so a change here belongs there too.
  const double e4 = kE2 * kE2, e6 = e4 * kE2;
  return kA * ((1 - kE2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
               (3 * kE2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
               (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) -
               (35 * e6 / 3072) * std::sin(6 * phi));
}

// The GL driver the window loaded stays mapped until exit, so that what it keeps allocated is
// still attributed to it when the process ends (leak checkers name it by its library).
void keepDriverLoaded() { dynlibKeepLoaded("_dri.so"); }

// Where the tiles' local origin lies, in UTM zone 24 north.
constexpr double kTileEasting = 400056.22;
constexpr double kTileNorthing = 4379849.0;

}  // namespace

int utmZoneOf(double lat, double lon) {
  double l = std::fmod(lon + 180.0, 360.0);
  if (l < 0) l += 360.0;
  l -= 180.0;
  // Zones are 6 degrees wide from -180: for -40, 140 / 6 = 23.33 gives 23 + 1 = 24.
  int zone = static_cast<int>(std::floor((l + 180.0) / 6.0)) + 1;
  // A tiny negative remainder plus 360 can round to 360 itself, which would come out as zone 61.
  if (zone > 60) zone = 60;
  // The UTM exception for southern Norway: 60 N, 5 E gets zone 32 instead of 31.
  if (lat >= 56.0 && lat < 64.0 && l >= 3.0 && l < 12.0) zone = 32;
  // Around Svalbard zones 32, 34 and 36 are not used: 78 N, 10 E lies in 33, not 32.
  if (lat >= 72.0 && lat < 84.0) {
    if (l >= 0.0 && l < 9.0) zone = 31;
    else if (l >= 9.0 && l < 21.0) zone = 33;
    else if (l >= 21.0 && l < 33.0) zone = 35;
    else if (l >= 33.0 && l < 42.0) zone = 37;
  }
  return zone;
}

namespace {

// fmod keeps the sign of its first argument, hence the added 360: -190 gives -10, then 350, then
// 170. forwardInZone does not wrap, so utmForward passes its longitude through here.
double normalisedLongitude(double lon) {
  double l = std::fmod(lon + 180.0, 360.0);
  if (l < 0) l += 360.0;
  return l - 180.0;
}

// The forward series in a given zone.
void forwardInZone(int zone, double lat, double l, double* easting, double* northing) {
  const double phi = lat * kDeg;
  const double lam0 = (zone * 6 - 183) * kDeg;
  const double s = std::sin(phi), c = std::cos(phi), t = std::tan(phi);
  const double n = kA / std::sqrt(1 - kE2 * s * s);
  const double tt = t * t, cc = kEp2 * c * c;
  const double a = c * (l * kDeg - lam0);
  const double a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a, a6 = a5 * a;
  *easting = kK0 * n * (a + (1 - tt + cc) * a3 / 6 +
                        (5 - 18 * tt + tt * tt + 72 * cc - 58 * kEp2) * a5 / 120) +
             500000.0;
  *northing = kK0 * (meridianArc(phi) +
                     n * t * (a2 / 2 + (5 - tt + 9 * cc + 4 * cc * cc) * a4 / 24 +
                              (61 - 58 * tt + tt * tt + 600 * cc - 330 * kEp2) * a6 / 720));
  // The false northing keeps southern values positive; latitude 0 counts as north and gets none.
  if (lat < 0) *northing += 10000000.0;
}

}  // namespace

// The zone is chosen from the point itself. Eastings of two points can be compared only when both
// calls return the same zone.
int utmForward(double lat, double lon, double* easting, double* northing) {
  const double l = normalisedLongitude(lon);
  const int zone = utmZoneOf(lat, l);
  forwardInZone(zone, lat, l, easting, northing);
  return zone;
}

// A series gives the first estimate, Newton steps refine it. The letter 'S' means the southern
// half and any other letter north, so a latitude band letter must not be passed in.
void utmInverse(int zone, char letter, double easting, double northing, double* lat,
                double* lon) {
  const double y = letter == 'S' ? northing - 10000000.0 : northing;
  const double e4 = kE2 * kE2, e6 = e4 * kE2;
  // mu is the latitude if meridian length grew evenly; the sine series turns it into phi1, the
  // latitude on the central meridian with this northing.
  const double mu = y / kK0 / (kA * (1 - kE2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
  const double r = std::sqrt(1 - kE2);
  const double e1 = (1 - r) / (1 + r);
  const double e12 = e1 * e1, e13 = e12 * e1, e14 = e13 * e1;
  const double phi1 = mu + (3 * e1 / 2 - 27 * e13 / 32) * std::sin(2 * mu) +
                      (21 * e12 / 16 - 55 * e14 / 32) * std::sin(4 * mu) +
                      (151 * e13 / 96) * std::sin(6 * mu) + (1097 * e14 / 512) * std::sin(8 * mu);
  const double s = std::sin(phi1), c = std::cos(phi1), t = std::tan(phi1);
  const double c1 = kEp2 * c * c, t1 = t * t;
  const double n1 = kA / std::sqrt(1 - kE2 * s * s);
  const double r1 = kA * (1 - kE2) / std::pow(1 - kE2 * s * s, 1.5);
  const double d = (easting - 500000.0) / (n1 * kK0);
  const double d2 = d * d, d3 = d2 * d, d4 = d3 * d, d5 = d4 * d, d6 = d5 * d;
  const double phi =
      phi1 - (n1 * t / r1) *
                 (d2 / 2 - (5 + 3 * t1 + 10 * c1 - 4 * c1 * c1 - 9 * kEp2) * d4 / 24 +
                  (61 + 90 * t1 + 298 * c1 + 45 * t1 * t1 - 252 * kEp2 - 3 * c1 * c1) * d6 / 720);
  const double lam = (d - (1 + 2 * t1 + c1) * d3 / 6 +
                      (5 - 2 * c1 + 28 * t1 - 3 * c1 * c1 + 8 * kEp2 + 24 * t1 * t1) * d5 / 120) /
                     c;
  *lat = phi / kDeg;
  *lon = (zone * 6 - 183) + lam / kDeg;
  // The inverse series alone strays by millimetres far from the central meridian: a few
  // Newton steps on the forward series take it back onto the point.
  for (int i = 0; i < 3; i++) {
    // These e1 and n1 hide the series values of the same names above; they belong to the point
    // shifted in latitude.
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    const double h = 1e-6;
    forwardInZone(zone, *lat, *lon, &e0, &n0);
    forwardInZone(zone, *lat + h, *lon, &e1, &n1);
    forwardInZone(zone, *lat, *lon + h, &e2, &n2);
    // The forward series adds the false northing by the latitude's sign, the inverse took it
    // away by the letter.
    const double fn = (letter == 'S' ? 10000000.0 : 0.0) - (*lat < 0 ? 10000000.0 : 0.0);
    n0 += fn;
    n1 += fn;
    n2 += fn;
    const double a = (e1 - e0) / h, b = (e2 - e0) / h, c = (n1 - n0) / h, d = (n2 - n0) / h;
    const double det = a * d - b * c;
    if (det == 0) break;
    const double de = easting - e0, dn = northing - n0;
    *lat += (d * de - b * dn) / det;
    *lon += (a * dn - c * de) / det;
  }
}

double greatCircleDistance(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kDeg, p2 = lat2 * kDeg;
  double c = std::cos(p1) * std::cos(p2) * std::cos((lon1 - lon2) * kDeg) +
             std::sin(p1) * std::sin(p2);
  // Rounding can push c slightly past 1 for equal points, and acos would then return NaN.
  c = std::max(-1.0, std::min(1.0, c));
  return std::acos(c) * 6371000.0;
}

float snrStepHeight(double band) {
  if (band < 50) {
    const float l = static_cast<float>((5000 - (90 * band + 10)) / 49);
    return std::max(10.0f, std::min(100.0f, l));
  }
  const float l = static_cast<float>((6000 - (9.5 * band + 25)) / 550);
  return std::max(0.5f, std::min(10.0f, l));
}

// k runs from 0.1 at level 1 to 1 at level 100, so a higher level flattens the angle and costs
// less. At level 40 k is 0.4545; dz = 10, r = 0.5 and d1 = 44 give a = 44, theta = 45 degrees and
// j = (90 - 33.75) / 90 = 0.625.
SnrObstruction snrObstruction(float dz, float d1, float r, double band, double level) {
  SnrObstruction o;
  o.k = static_cast<float>((0.9 * level - 1 + 10) / 99);
  // The small terms avoid dividing by zero when the hit lies at the origin (r = 0) or at the start
  // (d1 = 0). With dz = 0 there is no loss: j is 1.
  const float a = dz / (o.k * r + 1e-10f);
  o.theta = std::atan(a / (d1 + 1e-10f)) * static_cast<float>(180.0 / kPi);
  o.j = std::max(0.25f, std::min(1.0f, (90.0f - 0.75f * o.theta) / 90.0f));
  o.step = std::max(0.5f, snrStepHeight(band) * r);
  return o;
}

// Built once, on the first call: 130 names. The sort goes by characters, so 0_10x0 comes before
// 0_1x0.
const std::vector<std::string>& snrTileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int i = 0; i <= 12; i++)
      for (int j = 0; j <= 9; j++)
        v.push_back("0_" + std::to_string(i) + "x" + std::to_string(j) + "_0_0x0.osg");
    std::sort(v.begin(), v.end());
    return v;
  }();
  return names;
}

// Without a node, a valid bound or a hit the height returned is 0, which a caller cannot tell from
// a surface at height 0.
osg::Vec3d TerrainSnr::verticalHit(osg::Node* node, double easting, double northing) {
  const osg::Vec3d none(easting, northing, 0);
  if (!node) return none;
  const osg::BoundingSphere bs = node->getBound();
  if (!bs.valid()) return none;
  // The segment spans the bounding sphere from bottom to top, and the first intersection is the
  // one nearest its start, hence the lowest surface.
  osg::ref_ptr<osgUtil::LineSegmentIntersector> seg = new osgUtil::LineSegmentIntersector(
      osg::Vec3d(easting, northing, bs.center().z() - bs.radius()),
      osg::Vec3d(easting, northing, bs.center().z() + bs.radius()));
  osgUtil::IntersectionVisitor iv(seg.get());
  node->accept(iv);
  if (!seg->containsIntersections()) return none;
  return seg->getFirstIntersection().getWorldIntersectPoint();
}

// True means the way is clear, and *hit is then left untouched; a null node counts as clear.
bool TerrainSnr::segmentHit(osg::Node* node, const osg::Vec3d& from, const osg::Vec3d& to,
                            osg::Vec3d* hit) {
  if (!node) return true;
  osg::ref_ptr<osgUtil::LineSegmentIntersector> seg =
      new osgUtil::LineSegmentIntersector(from, to);
  osgUtil::IntersectionVisitor iv(seg.get());
  node->accept(iv);
  if (!seg->containsIntersections()) return true;
  *hit = seg->getFirstIntersection().getWorldIntersectPoint();
  return false;
}

double TerrainSnr::heightAt(const SnrPoint& p) const {
  double e = 0, n = 0;
  utmForward(p.a, p.b, &e, &n);
  return verticalHit(root.get(), e, n).z();
}

// True when the path is clear. A hit is turned into degrees with the members zone and letter, so
// these must match the zone of the two points; attenuation does without them.
bool TerrainSnr::lineOfSight(const SnrPoint& from, const SnrPoint& to, SnrPoint* hit) const {
  double fe, fn, te, tn;
  utmForward(from.a, from.b, &fe, &fn);
  utmForward(to.a, to.b, &te, &tn);
  osg::Vec3d h;
  if (segmentHit(root.get(), osg::Vec3d(fe, fn, from.alt), osg::Vec3d(te, tn, to.alt), &h))
    return true;
  utmInverse(zone, letter, h.x(), h.y(), &hit->a, &hit->b);
  hit->alt = h.z();
  return false;
}

// Multiplies factor by j at each hit on the way to target. origin stays fixed as the point r is
// measured from, while the start moves on from hit to hit. trace may be null; otherwise it gets
// one entry per hit.
double TerrainSnr::attenuation(const SnrPoint& origin, const SnrPoint& start,
                               const SnrPoint& target, double band, double level, double factor,
                               std::vector<SnrHit>* trace) const {
  double te = 0, tn = 0;
  utmForward(target.a, target.b, &te, &tn);
  const double ot = greatCircleDistance(origin.a, origin.b, target.a, target.b);
  SnrPoint s = start;
  // The limit ends the loop when terrain keeps blocking the restarted path; the factor reached by
  // then is returned.
  for (int n = 0; n < kSnrMaxObstructions; n++) {
    double se = 0, sn = 0;
    const int sZone = utmForward(s.a, s.b, &se, &sn);
    osg::Vec3d h;
    if (segmentHit(root.get(), osg::Vec3d(se, sn, s.alt), osg::Vec3d(te, tn, target.alt), &h))
      return factor;
    // The hit goes back to degrees in the zone of the start it was cast from.
    SnrPoint hp;
    utmInverse(sZone, s.a < 0 ? 'S' : 'N', h.x(), h.y(), &hp.a, &hp.b);
    double he = 0, hn = 0;
    utmForward(hp.a, hp.b, &he, &hn);
    // Casts from below at the hit's place. Where the surface hit is also the lowest one, dz is
    // close to 0 and j stays near 1 unless d1 is tiny too.
    const osg::Vec3d g = verticalHit(root.get(), he, hn);
    SnrHit step;
    step.hit = h;
    step.ground = g;
    step.dz = std::fabs(g.z() - h.z());
    step.d1 = greatCircleDistance(s.a, s.b, hp.a, hp.b);
    // 0 at the origin, 1 at the target, 0.5 a quarter of the way. The added term avoids dividing
    // by zero when both ends coincide.
    step.r = std::sqrt(greatCircleDistance(origin.a, origin.b, hp.a, hp.b)) / std::sqrt(ot + 1e-10);
    const SnrObstruction o = snrObstruction(static_cast<float>(step.dz),
                                            static_cast<float>(step.d1),
                                            static_cast<float>(step.r), band, level);
    factor *= o.j;
    step.theta = o.theta;
    step.j = o.j;
    step.restartAlt = static_cast<float>(g.z()) + o.step;
    step.factor = factor;
    if (trace) trace->push_back(step);
    // With j at its least, 1 falls to 0.25, 0.0625, 0.0156 and 0.0039, so it takes at least four
    // hits to stop here.
    if (factor <= 0.01) return factor;
    s = {hp.a, hp.b, step.restartAlt};
  }
  return factor;
}

// watts must be above 0: zero gives minus infinity, a negative value NaN. 1 W gives about 32.14.
double snrLevel0(double watts) { return 10 * std::log10(watts * 1.636816521 * 1000); }

double snrSignalLevel(const TerrainSnr& model, const SnrStation& emitter,
                      const SnrStation& receiver) {
  const double toDeg = 180.0 / kPi;
  const SnrPoint e{emitter.lat * toDeg, emitter.lon * toDeg, emitter.alt + 5};
  const SnrPoint r{receiver.lat * toDeg, receiver.lon * toDeg, receiver.alt + 2};
  // The path is cast from the lower end, whichever station that is. Both lines use the same
  // comparison, so equal altitudes still give two different ends.
  const SnrPoint& low = e.alt < r.alt ? e : r;
  const SnrPoint& high = e.alt < r.alt ? r : e;
  const double f = model.attenuation(low, low, high, emitter.band, emitter.power, 1);
  return snrLevel0(emitter.power) * (1 - f);
}

namespace {

// The figures here are typed in by hand: a change to the tile origin, the fixed path or the
// formulas must be repeated in this text.
const char* kSynopsis =
    "\n"
    "  Loads the terrain tiles 0_<i>x<j>_0_0x0.osg (i 0-12, j 0-9) of\n"
    "  $CORVANE_DIR/Runtime/OSG/Terrains/tiraval/Tiles, places their origin at UTM 24 N\n"
    "  (400056.22, 4379849), renders them a little over 10 s in a 200 x 200 window, and prints\n"
    "  the obstruction factor of the path from (39.66253, -40.00378, 37.3 m) to\n"
    "  (39.64049, -40.03504, 235.7 m), band 100, level 40.\n"
    "  The model: from the origin O (the first start S) to T, while the segment S-T meets the\n"
    "  terrain at H, with G the surface under H found from below, dz = |G.z - H.z|, D1 = |SH|,\n"
    "  R = sqrt|OH| / sqrt|OT|, k = (0.9 level + 9) / 99 and theta = atan(dz / (k R) / D1) in\n"
    "  degrees, the factor is multiplied by J = (90 - 0.75 theta) / 90 held in [0.25, 1] and S\n"
    "  restarts at G.z + max(0.5, L R) (L the band's step height), until the path clears or\n"
    "  the factor is 0.01 or less (at most 1000 obstructions). A signal level is\n"
    "  10 log10(1636.816521 P) (1 - factor) for P watts.\n"
    "  Status 0 done; 1 no window, or no tile read; 2 CORVANE_DIR unset.";

}  // namespace

int terrainSnrMain(int argc, char** argv, FILE* out, FILE* err) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--help") == 0) {
      printToolUsage(out, "terrain_snr", kSynopsis, {});
      return kToolDone;
    }
  }
  if (argc > 1) return toolUsageError(err, "terrain_snr", kSynopsis, {}, "takes no argument");
  const char* install = std::getenv("CORVANE_DIR");
  if (!install || !*install) {
    std::fprintf(err, "terrain_snr: CORVANE_DIR is not set: it names the install folder that "
                      "holds Runtime/OSG/Terrains/tiraval/Tiles\n");
    return kToolUsage;
  }
  const std::string folder = std::string(install) + "/Runtime/OSG/Terrains/tiraval/Tiles";

  TerrainSnr model;
  osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  traits->readDISPLAY();  // the X display the environment names
  traits->setUndefinedScreenDetailsToDefaultScreen();
  traits->x = 0;
  traits->y = 0;
  traits->width = 200;
  traits->height = 200;
  traits->windowDecoration = true;
  traits->doubleBuffer = true;
  traits->sharedContext = nullptr;
  // A display busy with many clients at once may refuse a connection: three tries.
  osg::ref_ptr<osg::GraphicsContext> gc;
  for (int attempt = 0; attempt < 3 && !gc; attempt++) {
    if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    gc = osg::GraphicsContext::createGraphicsContext(traits.get());
  }
  if (!gc || !dynamic_cast<osgViewer::GraphicsWindow*>(gc.get())) {
    osg::notify(osg::NOTICE) << "Error: unable to create graphics window." << std::endl;
    return kToolNoWindow;
  }
  // This has to follow the creation of the context, which loads the driver.
  keepDriverLoaded();
  viewer->getCamera()->setGraphicsContext(gc.get());
  viewer->getCamera()->setViewport(new osg::Viewport(0, 0, 200, 200));
  std::fprintf(out, "Loading the database...\n");

  osg::ref_ptr<osg::MatrixTransform> placed = new osg::MatrixTransform;
  // A tile that cannot be read is skipped; the run fails when none could be read.
  int read = 0;
  for (const std::string& name : snrTileNames()) {
    const std::string path = folder + "/" + name;
    std::fprintf(out, "%s\n", path.c_str());
    std::fflush(out);
    osg::ref_ptr<osg::Node> tile =
        osgDB::readNodeFile(path, osgDB::Registry::instance()->getOptions());
    if (tile) {
      placed->addChild(tile.get());
      read++;
    }
  }
  if (read == 0) {
    std::fprintf(err, "terrain_snr: no terrain tile could be read in %s\n", folder.c_str());
    return kToolFailed;
  }
  // Moves the tiles from their local origin to the UTM metres that utmForward gives, so that
  // points and terrain meet. Heights stay as they are.
  placed->setMatrix(osg::Matrixd::translate(kTileEasting, kTileNorthing, 0));
  model.root = new osg::Group;
  model.root->addChild(placed.get());
  model.root->dirtyBound();
  const osg::BoundingSphere bs = model.root->getBound();
  std::fprintf(out, "Terrain is %f,%f - %f\n", bs.center().x(), bs.center().y(), bs.radius());

  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->addChild(model.root.get());
  viewer->setSceneData(scene.get());
  viewer->setCameraManipulator(new osgGA::TrackballManipulator);
  viewer->realize();
  if (!viewer->isRealized()) {
    osg::notify(osg::NOTICE) << "Error: unable to create graphics window." << std::endl;
    return kToolNoWindow;
  }
  const time_t begin = std::time(nullptr);
  std::fprintf(out, "Wait for 10 seconds...\n");
  std::fflush(out);
  // Scene time advances 0.1 per frame however long a frame takes, while the wall clock ends the
  // loop: elapsed counts whole seconds, so it stops at 11.
  double t = 0;
  long shown = 0;
  for (;;) {
    viewer->frame(t);
    t += 0.1;
    const long elapsed = static_cast<long>(std::time(nullptr) - begin);
    if (elapsed > shown) {
      shown = elapsed;
      std::fprintf(out, "%ld ...\n", elapsed);
      std::fflush(out);
    }
    if (elapsed > 10) break;
  }

  const SnrPoint a{39.66253, -40.00378, 37.3};
  const SnrPoint b{39.64049, -40.03504, 235.7};
  const double f = model.attenuation(a, a, b, 100, 40, 1);
  // The expected figure is printed, not tested: the status is 0 whatever f is.
  std::fprintf(out, "snr1 %f should = 0.99915!\n", f);
  std::fprintf(out, "\nCleaning memory...");
  std::fflush(out);
  viewer = nullptr;
  return kToolDone;
}
