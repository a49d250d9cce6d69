// terrain_snr: a test of the terrain attenuation model of radio paths. It loads a tiled terrain
// at its UTM place, renders it a little over ten seconds, and casts line-of-sight rays between
// two fixed points to find the path's obstruction factor. The model, its UTM conversions and
// its terrain queries are its own: it links no other library of the system.
//
// The model: from the origin O (the first start S) to the target T, while the segment S-T meets
// the terrain at H, with G the surface under H found from below, dz = |G.z - H.z|, D1 = |SH|,
// R = sqrt|OH| / sqrt|OT|, k = (0.9 level + 9) / 99 and theta = atan(dz / (k R) / D1) in
// degrees, the factor is multiplied by J = (90 - 0.75 theta) / 90 held in [0.25, 1] and S
// restarts at G.z + max(0.5, L R) (L the band's step height), until the path clears or the
// factor is 0.01 or less (at most 1000 obstructions). The signal level is
// 10 log10(1636.816521 P) (1 - factor) for a power P in watts.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <osg/Group>
#include <osg/Node>
#include <osg/Vec3d>
#include <osg/ref_ptr>

// A point: latitude and longitude in degrees and altitude in metres, or, converted to UTM,
// easting, northing and altitude.
struct SnrPoint {
  double a = 0, b = 0, alt = 0;
};

// UTM on WGS-84 by the standard series. The forward conversion picks the zone from the
// longitude (with the Norway and Svalbard exceptions) and returns it.
int utmZoneOf(double lat, double lon);
int utmForward(double lat, double lon, double* easting, double* northing);
void utmInverse(int zone, char letter, double easting, double northing, double* lat, double* lon);

// Metres between two latitude-and-longitude points on the sphere of 6371000 m.
double greatCircleDistance(double lat1, double lon1, double lat2, double lon2);

// Step height of a band value, in metres.
float snrStepHeight(double band);

// One obstruction's numbers, as the model computes them in single precision.
struct SnrObstruction {
  float k = 0, theta = 0, j = 0, step = 0;
};
SnrObstruction snrObstruction(float dz, float d1, float r, double band, double level);

// The terrain's tile files: 130 names in lexical order.
const std::vector<std::string>& snrTileNames();

// What happened at one obstruction of a path (UTM and metres).
struct SnrHit {
  osg::Vec3d hit, ground;
  double dz = 0, d1 = 0, r = 0;
  float theta = 0, j = 0, restartAlt = 0;
  double factor = 0;  // after this obstruction
};

constexpr int kSnrMaxObstructions = 1000;

class TerrainSnr {
 public:
  int zone = 24;
  char letter = 'N';
  osg::ref_ptr<osg::Group> root;  // the placed terrain; null until loaded

  // Vertical segment through the node's bounding sphere at (easting, northing): the first hit
  // from below, (easting, northing, 0) with none.
  static osg::Vec3d verticalHit(osg::Node* node, double easting, double northing);
  // True when the segment from-to is clear; else false and the hit nearest to from.
  static bool segmentHit(osg::Node* node, const osg::Vec3d& from, const osg::Vec3d& to,
                         osg::Vec3d* hit);
  double heightAt(const SnrPoint& p) const;
  bool lineOfSight(const SnrPoint& from, const SnrPoint& to, SnrPoint* hit) const;
  // The obstruction factor of the path from start to target, origin O; trace gets each
  // obstruction when given.
  double attenuation(const SnrPoint& origin, const SnrPoint& start, const SnrPoint& target,
                     double band, double level, double factor,
                     std::vector<SnrHit>* trace = nullptr) const;
};

// Emitter and receiver: latitude and longitude in radians, altitude in metres; the emitter's
// band and power in watts.
struct SnrStation {
  double lat = 0, lon = 0, alt = 0, band = 0, power = 0;
};
double snrLevel0(double watts);
double snrSignalLevel(const TerrainSnr& model, const SnrStation& emitter,
                      const SnrStation& receiver);

// The program: loads the tiles of <install>/Runtime/OSG/Terrains/tiraval/Tiles (CORVANE_DIR),
// renders a little over ten seconds and prints the fixed path's factor. Statuses: 0 done, 1 no
// window or no tile read, 2 CORVANE_DIR unset or a wrong command line.
int terrainSnrMain(int argc, char** argv, FILE* out, FILE* err);
