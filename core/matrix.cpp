/*
 * Multiplies, inverts and applies column-major 4x4 matrices, converts between rotations and
 * angles, and keeps one process-wide frame rotation together with its inverse. Every matrix
 * product runs through product(), and matrixInvert chooses between a cofactor inverse and an
 * elimination. For the frame, setFrameKind and setFrameOrigin store the settings, updateFrame
 * turns them into F and G, and frameToLocal and frameToWorld apply these through
 * matrixTransformPoint. So updateFrame has to follow a change of settings before points are
 * converted.
 */
#include "core/matrix.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// One buffer per function, so a matrixProduct result survives a call of matrixInverse.
// transformResult is also overwritten by frameToLocal and frameToWorld, which work through
// matrixTransformPoint.
double transformResult[3];
double productResult[16];
double inverseResult[16];
EnuAxes axesResult;
double localAnglesResult[3];
double ecefAnglesResult[3];
double frameLocalResult[3];
double frameWorldResult[3];

// toWorld must stay the inverse of toLocal, so code that changes one sets the other too. Both
// start as the identity, which makes the frame functions return points unchanged until a rotation
// is set.
struct FrameState {
  int kind = 0;
  int mode = 0;
  double origin[3] = {0.0, 0.0, 0.0};
  double toLocal[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // F
  double toWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // G
};
FrameState frame;

// The comparison is exact: with m15 = 1 + 1e-15 the matrix is not affine and matrixInvert takes
// the general path.
bool isAffine(const double* m) {
  return m[3] == 0.0 && m[7] == 0.0 && m[11] == 0.0 && m[15] == 1.0;
}

// asin with arguments beyond +-1 giving +-pi/2.
double asinClamped(double v) {
  // Rounding can push a sine slightly past 1, where std::asin would return NaN.
  if (v >= 1.0) return kPi / 2;
  if (v <= -1.0) return -kPi / 2;
  return std::asin(v);
}

// The angle whose sine is v, moved to the other half circle when its cosine is negative.
double angleFromSine(double v, double cosine) {
  double a = asinClamped(v);
  // asin covers only -pi/2 to pi/2. Sine 0.5 gives 30 degrees, and with a negative cosine 180 - 30
  // = 150; sine -0.5 gives -150 in the same way.
  if (cosine < 0.0) a = (a >= 0.0) ? kPi - a : -kPi - a;
  return a;
}

float clampUnit(float v) { return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v); }

// Sine and cosine of an angle in degrees; below 1e-7 degrees the angle counts as exactly 0.
void sinCosDegrees(double deg, double& s, double& c) {
  if (std::fabs(deg) < 1e-7) {
    s = 0.0;
    c = 1.0;
    return;
  }
  s = std::sin(deg * kDegToRad);
  c = std::cos(deg * kDegToRad);
}

// out = a b (column-major, element (row i, column j) at [i + 4 j]); out may be a or b.
double* product(const double* a, const double* b, double* out) {
  // Collected in a local array because out may alias a or b, whose elements are still needed for
  // later sums.
  double r[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[i + 4 * k] * b[k + 4 * j];
      r[i + 4 * j] = sum;
    }
  std::memcpy(out, r, sizeof r);
  return out;
}

}  // namespace

double* matrixSet(double* m, double a0, double a1, double a2, double a3, double a4, double a5,
                  double a6, double a7, double a8, double a9, double a10, double a11, double a12,
                  double a13, double a14, double a15) {
  const double a[16] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15};
  std::memcpy(m, a, sizeof a);
  return m;
}

double* matrixIdentity(double* m) {
  for (int k = 0; k < 16; ++k) m[k] = 0.0;
  m[0] = m[5] = m[10] = m[15] = 1.0;
  return m;
}

double* matrixTransformPoint(const double* m, const double* p) {
  // Copied before any result is written, so p may be transformResult itself, that is, the point
  // returned by the previous call.
  double x = p[0], y = p[1], z = p[2];
  double w = m[3] * x + m[7] * y + m[11] * z + m[15];
  transformResult[0] = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
  transformResult[1] = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
  transformResult[2] = (m[2] * x + m[6] * y + m[10] * z + m[14]) / w;
  return transformResult;
}

double* matrixPostMultiply(double* p, const double* o) { return product(p, o, p); }

double* matrixPreMultiply(double* p, const double* o) { return product(o, p, p); }

// The operands change places: with q a translation and r a rotation, a point is shifted first and
// then turned.
double* matrixMultiply(double* out, const double* q, const double* r) { return product(r, q, out); }

double* matrixProduct(const double* q, const double* r) {
  return matrixMultiply(productResult, q, r);
}

double* matrixInvertAffine(double* out, const double* in) {
  double m[16];
  // The copy lets out be the input. The 3x3 part is inverted as cofactors divided by the
  // determinant.
  std::memcpy(m, in, sizeof m);
  double det = m[0] * (m[5] * m[10] - m[9] * m[6]) + m[4] * (m[9] * m[2] - m[10] * m[1]) +
               m[8] * (m[6] * m[1] - m[5] * m[2]);
  out[0] = (m[5] * m[10] - m[9] * m[6]) / det;
  out[1] = (m[9] * m[2] - m[10] * m[1]) / det;
  out[2] = (m[6] * m[1] - m[5] * m[2]) / det;
  out[4] = (m[8] * m[6] - m[4] * m[10]) / det;
  out[5] = (m[10] * m[0] - m[8] * m[2]) / det;
  out[6] = (m[4] * m[2] - m[6] * m[0]) / det;
  out[8] = (m[4] * m[9] - m[8] * m[5]) / det;
  out[9] = (m[8] * m[1] - m[9] * m[0]) / det;
  out[10] = (m[5] * m[0] - m[4] * m[1]) / det;
  out[3] = out[7] = out[11] = 0.0;
  out[15] = 1.0;
  // The inverse translation is minus the inverted 3x3 part times the old translation, so it needs
  // out[0] to out[10] finished first.
  out[12] = -(out[0] * m[12] + out[4] * m[13] + out[8] * m[14]);
  out[13] = -(out[1] * m[12] + out[5] * m[13] + out[9] * m[14]);
  out[14] = -(out[2] * m[12] + out[6] * m[13] + out[10] * m[14]);
  return out;
}

int matrixInvertGeneral(double* out, const double* m) {
  double a[4][4];
  // This reads the columns of m as rows, so the transpose is inverted. The inverse of a transpose
  // is the transposed inverse, and the same indexing on output restores the column order.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = m[i * 4 + j];
  int rowOfPass[4], columnOfPass[4], pivotUsed[4] = {0, 0, 0, 0};
  int result = 1;
  for (int pass = 0; pass < 4 && result; ++pass) {
    double largest = 0.0;
    int pivotRow = 0, pivotColumn = 0;
    for (int j = 0; j < 4 && result; ++j) {
      if (pivotUsed[j] == 1) continue;
      for (int k = 0; k < 4; ++k) {
        if (pivotUsed[k] == 0) {
          // With >= and a start of 0, even an all-zero remainder selects an unused column; the
          // zero pivot is then caught below.
          if (std::fabs(a[j][k]) >= largest) {
            largest = std::fabs(a[j][k]);
            pivotRow = j;
            pivotColumn = k;
          }
        } else if (pivotUsed[k] > 1) {
          result = 0;
          break;
        }
      }
    }
    if (!result) break;
    ++pivotUsed[pivotColumn];
    // The row exchange brings the pivot onto the diagonal; both indices are recorded so that it
    // can be undone at the end.
    if (pivotRow != pivotColumn)
      for (int l = 0; l < 4; ++l) std::swap(a[pivotRow][l], a[pivotColumn][l]);
    rowOfPass[pass] = pivotRow;
    columnOfPass[pass] = pivotColumn;
    if (a[pivotColumn][pivotColumn] == 0.0) {
      result = 0;
      break;
    }
    double inverse = 1.0 / a[pivotColumn][pivotColumn];
    // The inverse grows in the same array. Putting 1 in the pivot's place before scaling leaves 1
    // / pivot there, and the 0 stored below does the same job for the other rows.
    a[pivotColumn][pivotColumn] = 1.0;
    for (int l = 0; l < 4; ++l) a[pivotColumn][l] *= inverse;
    for (int r = 0; r < 4; ++r) {
      if (r == pivotColumn) continue;
      double factor = a[r][pivotColumn];
      a[r][pivotColumn] = 0.0;
      for (int l = 0; l < 4; ++l) a[r][l] -= a[pivotColumn][l] * factor;
    }
  }
  // Rows exchanged in the input appear as exchanged columns in the inverse. They are swapped back
  // in reverse order of the passes, since later exchanges act on already exchanged rows.
  if (result)
    for (int l = 3; l >= 0; --l)
      if (rowOfPass[l] != columnOfPass[l])
        for (int k = 0; k < 4; ++k) std::swap(a[k][rowOfPass[l]], a[k][columnOfPass[l]]);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i * 4 + j] = a[i][j];
  return result;
}

int matrixInvert(double* out, const double* m) {
  if (isAffine(m)) {
    matrixInvertAffine(out, m);
    return 1;
  }
  return matrixInvertGeneral(out, m);
}

double* matrixInverse(const double* m) {
  // m may be inverseResult from an earlier call, and setting the identity would destroy it before
  // it is read.
  double copy[16];
  std::memcpy(copy, m, sizeof copy);
  matrixIdentity(inverseResult);
  matrixInvert(inverseResult, copy);
  return inverseResult;
}

double* matrixSwapToNed(double* m) {
  // Exchanging columns changes what the matrix accepts, not what it yields: from the identity, the
  // input (1, 0, 0), one unit north, now gives (0, 1, 0). The translation m12 to m14 stays as it
  // is.
  for (int k = 0; k < 4; ++k) std::swap(m[k], m[k + 4]);
  m[8] = -m[8];
  m[9] = -m[9];
  m[10] = -m[10];
  return m;
}

// The matrix takes a vector in the outer axes to its components along the turned axes: with yaw 90
// degrees and no pitch or roll, (0, 1, 0) becomes (1, 0, 0).
double* rotationFromYawPitchRoll(double* m, float psi, float theta, float phi) {
  float sy = std::sin(psi), cy = std::cos(psi);
  float sp = std::sin(theta), cp = std::cos(theta);
  float sr = std::sin(phi), cr = std::cos(phi);
  matrixIdentity(m);
  m[0] = cp * cy;
  m[1] = sp * cy * sr - cr * sy;
  m[2] = sp * cy * cr + sr * sy;
  m[4] = cp * sy;
  m[5] = sp * sy * sr + cr * cy;
  m[6] = sp * sy * cr - sr * cy;
  m[8] = -sp;
  m[9] = sr * cp;
  m[10] = cr * cp;
  return m;
}

void yawPitchRollFromRotation(const double* m, float& psi, float& theta, float& phi) {
  // m8 is minus the sine of the pitch, so c is its cosine, taken as non-negative; the pitch
  // returned therefore lies between -pi/2 and pi/2. Rounding may make c2 slightly negative, hence
  // the test before the root.
  double c2 = 1.0 - m[8] * m[8];
  double c = c2 < 0.0 ? 0.0 : std::sqrt(c2);
  // Keeps the two divisions below finite when the pitch is straight up or down.
  if (c == 0.0) c = 1e-6;
  psi = static_cast<float>(angleFromSine(m[4] / c, m[0]));
  theta = static_cast<float>(-asinClamped(m[8]));
  phi = static_cast<float>(angleFromSine(m[9] / c, m[10]));
}

// A point is turned by gamma about y, then by beta about x, then by alpha about z. With alpha = 90
// and the others 0, (1, 0, 0) becomes (0, 1, 0).
double* rotationFromAngles(double* m, const Coord3D& p) {
  double sa, ca, sb, cb, sg, cg;
  sinCosDegrees(p.x, sa, ca);
  sinCosDegrees(p.y, sb, cb);
  sinCosDegrees(p.z, sg, cg);
  matrixIdentity(m);
  m[0] = cg * ca - sg * sb * sa;
  m[1] = cg * sa + sg * sb * ca;
  m[2] = -sg * cb;
  m[4] = -cb * sa;
  m[5] = cb * ca;
  m[6] = sb;
  m[8] = cg * sb * sa + sg * ca;
  m[9] = sg * sa - cg * sb * ca;
  m[10] = cg * cb;
  return m;
}

Coord3D& anglesFromRotation(Coord3D& out, const double* m) {
  const float radToDeg = static_cast<float>(kRadToDeg);
  float m0 = static_cast<float>(m[0]), m1 = static_cast<float>(m[1]);
  float m2 = static_cast<float>(m[2]);
  // The length of the first column is the scale, 1 for a pure rotation; dividing by it below
  // recovers sines and cosines. A scale near zero has no direction to read, so the angles are set
  // to 0.
  float s = std::sqrt(m0 * m0 + m1 * m1 + m2 * m2);
  if (s <= 1e-5f) {
    out.x = out.y = out.z = 0.0f;
    return out;
  }
  float beta = std::asin(clampUnit(static_cast<float>(m[6]) / s));
  float c = std::cos(beta);
  float alpha, gamma;
  auto gimbal = [&]() {
    alpha = 0.0f;
    gamma = std::atan2(clampUnit(m1 / s), clampUnit(static_cast<float>(-m[9]) / s));
  };
  if (std::fabs(c) < 1e-5f) {
    gimbal();
  } else {
    // -m4 and m5 are the sine and cosine of alpha times s c, and -m2 and m10 the same for gamma. c
    // is the cosine of an asin result, so above the threshold it is positive and atan2 finds the
    // right quadrant.
    float a = clampUnit(static_cast<float>(-m[4]) / (s * c));
    float b = clampUnit(static_cast<float>(m[5]) / (s * c));
    float g1 = clampUnit(-m2 / (s * c));
    float g2 = clampUnit(static_cast<float>(m[10]) / (s * c));
    bool abZero = std::fabs(a) < 1e-5f && std::fabs(b) < 1e-5f;
    bool gZero = std::fabs(g1) < 1e-5f && std::fabs(g2) < 1e-5f;
    if (abZero || gZero) {
      gimbal();
    } else {
      alpha = std::atan2(a, b);
      gamma = std::atan2(g1, g2);
    }
  }
  out.x = alpha * radToDeg;
  out.y = beta * radToDeg;
  out.z = gamma * radToDeg;
  return out;
}

double* swapXZ(double* v) {
  std::swap(v[0], v[2]);
  return v;
}

const EnuAxes& enuAxes(double lat, double lon) {
  double sp = std::sin(lat * kDegToRad), cp = std::cos(lat * kDegToRad);
  double sl = std::sin(lon * kDegToRad), cl = std::cos(lon * kDegToRad);
  // At latitude 0, longitude 0 this gives east (0, 1, 0), north (0, 0, 1) and up (1, 0, 0).
  axesResult = EnuAxes{{-sl, cl, 0.0}, {-cl * sp, -sl * sp, cp}, {cl * cp, sl * cp, sp}};
  return axesResult;
}

void enuRotation(double lat, double lon) {
  double sp = std::sin(lat * kDegToRad), cp = std::cos(lat * kDegToRad);
  double sl = std::sin(lon * kDegToRad), cl = std::cos(lon * kDegToRad);
  double* f = frame.toLocal;
  matrixIdentity(f);
  // East, north and up form the rows of F, the elements k, k + 4 and k + 8. F has no translation:
  // points are turned about the earth's centre and not shifted to the origin.
  f[0] = -sl;
  f[1] = -cl * sp;
  f[2] = cl * cp;
  f[4] = cl;
  f[5] = -sl * sp;
  f[6] = sl * cp;
  f[8] = 0.0;
  f[9] = cp;
  f[10] = sp;
  matrixInvertAffine(frame.toWorld, f);
}

namespace {
// Sines and cosines of the orientation conversions: latitude (P) and longitude (L) of c taken
// as LLA, and yaw (y), pitch (t) and roll (r).
struct OrientationTerms {
  double sP, cP, sL, cL, sy, cy, st, ct, sr, cr;
  OrientationTerms(const WCoord& c, double psi, double theta, double phi) {
    // Converted on a copy, since c is the caller's; x is then read as latitude and y as longitude,
    // in degrees.
    WCoord lla(c);
    lla.convertToLLA();
    sP = std::sin(lla.x * kDegToRad);
    cP = std::cos(lla.x * kDegToRad);
    sL = std::sin(lla.y * kDegToRad);
    cL = std::cos(lla.y * kDegToRad);
    sy = std::sin(psi);
    cy = std::cos(psi);
    st = std::sin(theta);
    ct = std::cos(theta);
    sr = std::sin(phi);
    cr = std::cos(phi);
  }
};
}  // namespace

// The code reads the three angles as earth-centred. The forward axis (ct cy, ct sy, -st) is
// projected on east, north and up at c: atan2(east, north) is the heading, asin(up) the pitch, and
// the up parts of the other two axes give the roll. At latitude and longitude 0, (90, 0, 0)
// degrees gives (90, 0, 90).
const double* localToEcefAngles(const WCoord& c, double psi, double theta, double phi) {
  const OrientationTerms t(c, psi, theta, phi);
  const double sP = t.sP, cP = t.cP, sL = t.sL, cL = t.cL, sy = t.sy, cy = t.cy, st = t.st,
               ct = t.ct, sr = t.sr, cr = t.cr;
  localAnglesResult[0] =
      std::atan2(ct * (sy * cL - cy * sL), -ct * cy * cL * sP - ct * sy * sL * sP - st * cP);
  localAnglesResult[1] = std::asin(ct * sy * sL * cP + ct * cy * cL * cP - st * sP);
  double e = sr * st, k = cr * st;
  localAnglesResult[2] =
      std::atan2(-((e * cy - cr * sy) * cL * cP + (e * sy + cr * cy) * sL * cP + sr * ct * sP),
                 -((k * sy - sr * cy) * sL * cP + (k * cy + sr * sy) * cL * cP + cr * ct * sP));
  return localAnglesResult;
}

// The code reads the angles as local: the forward axis is (ct sy, ct cy, st) in east, north, up,
// and its earth-centred x, y and z give the yaw and pitch returned. At latitude and longitude 0,
// (90, 0, 90) degrees gives (90, 0, 0), undoing the example at localToEcefAngles.
const double* ecefToLocalAngles(const WCoord& c, double psi, double theta, double phi) {
  const OrientationTerms t(c, psi, theta, phi);
  const double sP = t.sP, cP = t.cP, sL = t.sL, cL = t.cL, sy = t.sy, cy = t.cy, st = t.st,
               ct = t.ct, sr = t.sr, cr = t.cr;
  ecefAnglesResult[0] = std::atan2(sy * cL * ct - sL * sP * cy * ct + sL * cP * st,
                                   cL * cP * st - (cL * sP * cy * ct + sy * sL * ct));
  ecefAnglesResult[1] = std::asin(-cy * cP * ct - st * sP);
  double w = cy * st;
  ecefAnglesResult[2] =
      std::atan2((w * sr - sy * cr) * cP - ct * sP * sr, (w * cr + sy * sr) * cP - ct * sP * cr);
  return ecefAnglesResult;
}

void setFrameKind(int kind, int mode) {
  frame.kind = kind;
  frame.mode = mode;
}

void setFrameOrigin(double lat, double lon, double h) {
  frame.origin[0] = lat;
  frame.origin[1] = lon;
  frame.origin[2] = h;
  // The old rotation belongs to the old origin, so it is dropped; until updateFrame runs, points
  // pass through unchanged.
  matrixIdentity(frame.toLocal);
  matrixIdentity(frame.toWorld);
}

void updateFrame() {
  // Other modes, and other kinds under modes 3 and 4, leave F and G as they were; so does kind 2,
  // apart from its message.
  if (frame.mode == 3 || frame.mode == 4) {
    if (frame.kind == 0) {
      enuRotation(frame.origin[0], frame.origin[1]);
    } else if (frame.kind == 2) {
      printf("WCoord: UTM is not supported yet\n");
    } else if (frame.kind == 6) {
      matrixIdentity(frame.toLocal);
      matrixIdentity(frame.toWorld);
    }
  } else if (frame.mode == 2) {
    matrixIdentity(frame.toLocal);
    matrixIdentity(frame.toWorld);
  }
}

const double* frameToLocal(double x, double y, double z) {
  const double p[3] = {x, y, z};
  // Copied out of transformResult, so that this result outlasts later calls of
  // matrixTransformPoint and frameToWorld.
  std::memcpy(frameLocalResult, matrixTransformPoint(frame.toLocal, p), sizeof frameLocalResult);
  return frameLocalResult;
}

const double* frameToWorld(double x, double y, double z) {
  const double p[3] = {x, y, z};
  std::memcpy(frameWorldResult, matrixTransformPoint(frame.toWorld, p), sizeof frameWorldResult);
  return frameWorldResult;
}
