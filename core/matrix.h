// 4x4 matrices of doubles, Euler-angle conversions and the earth-fixed "frame" state.
// A matrix is 16 doubles m0..m15 in column order: a point (x, y, z) becomes
// (m0 x + m4 y + m8 z + m12, m1 x + m5 y + m9 z + m13, m2 x + m6 y + m10 z + m14), each divided
// by w = m3 x + m7 y + m11 z + m15. Angles: radians unless a function says degrees; latitudes
// and longitudes are degrees. Functions that return a pointer without taking an output hand
// out a process-wide result of their own, overwritten by the next call: copy it at once.
// The frame state (kind, mode, origin, rotation F and its inverse G) is process-wide; one thread.
#pragma once

#include "core/wcoord.h"

// mk = ak for k = 0..15; returns m.
double* matrixSet(double* m, double a0, double a1, double a2, double a3, double a4, double a5,
                  double a6, double a7, double a8, double a9, double a10, double a11, double a12,
                  double a13, double a14, double a15);
// Sets the identity; returns m.
double* matrixIdentity(double* m);
// Shared result: the three doubles p transformed by m (with the division by w).
double* matrixTransformPoint(const double* m, const double* p);
// p = p x o (in place); returns p.
double* matrixPostMultiply(double* p, const double* o);
// p = o x p (in place); returns p.
double* matrixPreMultiply(double* p, const double* o);
// out = r x q (q applied first); out may be q or r. Returns out.
double* matrixMultiply(double* out, const double* q, const double* r);
// Shared result: matrixMultiply(result, q, r).
double* matrixProduct(const double* q, const double* r);
// Inverse of an affine matrix (m3 = m7 = m11 = 0, m15 = 1); out may be m. A singular rotation
// part is not checked. Returns out.
double* matrixInvertAffine(double* out, const double* m);
// Gauss-Jordan inverse with full pivoting; out may be m. Returns 0 for a singular matrix
// (out then holds a partial result), 1 otherwise.
int matrixInvertGeneral(double* out, const double* m);
// Affine matrices by matrixInvertAffine (result 1), all others by matrixInvertGeneral.
int matrixInvert(double* out, const double* m);
// Shared result: the inverse of m (the identity first, so a singular m leaves partial values).
double* matrixInverse(const double* m);
// East-north-up axes become north-east-down: m0..m3 exchanged with m4..m7, m8..m10 negated.
double* matrixSwapToNed(double* m);

// Rotation from yaw psi, pitch theta, roll phi (radians, computed in single precision).
double* rotationFromYawPitchRoll(double* m, float psi, float theta, float phi);
// The inverse of rotationFromYawPitchRoll (radians).
void yawPitchRollFromRotation(const double* m, float& psi, float& theta, float& phi);
// Rotation from three angles in degrees (p.x = alpha, p.y = beta, p.z = gamma).
double* rotationFromAngles(double* m, const Coord3D& p);
// The inverse of rotationFromAngles, degrees; a scaled rotation is accepted. Returns out.
Coord3D& anglesFromRotation(Coord3D& out, const double* m);
// Exchanges v[0] and v[2].
double* swapXZ(double* v);

// East, north and up unit vectors in earth-centred coordinates.
struct EnuAxes {
  double east[3];
  double north[3];
  double up[3];
};
// Shared result: the axes at a latitude and longitude (degrees).
const EnuAxes& enuAxes(double lat, double lon);
// Sets the frame rotation F (a point transformed by F gives its east, north and up components
// at that latitude and longitude, degrees) and G, its inverse.
void enuRotation(double lat, double lon);

// Orientation (yaw psi, pitch theta, roll phi in radians) in the local level frame at c turned
// into earth-centred Euler angles; shared result of three doubles (radians).
const double* localToEcefAngles(const WCoord& c, double psi, double theta, double phi);
// The inverse conversion; shared result of three doubles (radians).
const double* ecefToLocalAngles(const WCoord& c, double psi, double theta, double phi);

// Frame kinds follow the coordinate types: 0 flat/ENU, 2 UTM (not supported), 6 identity.
void setFrameKind(int kind, int mode);
// Stores the origin (latitude, longitude in degrees; h is kept but not used); F and G become
// the identity.
void setFrameOrigin(double lat, double lon, double h);
// Rebuilds F and G from the kind, mode and origin: modes 3 and 4 by kind (0 ENU rotation at the
// origin, 2 prints "WCoord: UTM is not supported yet", 6 identity), mode 2 identity.
void updateFrame();
// Shared result: the point transformed by F (earth-centred to local east, north, up).
const double* frameToLocal(double x, double y, double z);
// Shared result: the point transformed by G (local back to earth-centred).
const double* frameToWorld(double x, double y, double z);
