/*
 * Checks 4x4 matrices stored as 16 doubles with the translation in elements 12 to 14: products,
 * inverses, conversion to and from angles, and the frame that turns earth axes into local ones.
 * The frame is shared state: the tests set its kind or origin and then call updateFrame before
 * converting points. Several functions return a pointer to their result, so the tests copy the
 * values they still need after another call.
 */
#include "core/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every fifth element, that is 0, 5, 10 and 15, lies on the diagonal.
void expectIdentity(const double* m, double tolerance) {
  for (int k = 0; k < 16; ++k)
    EXPECT_NEAR(m[k], (k % 5 == 0) ? 1.0 : 0.0, tolerance) << "element " << k;
}

// A tolerance of 0 demands exact equality, which suits the cases with small whole numbers.
void expectPoint(const double* p, double x, double y, double z, double tolerance) {
  EXPECT_NEAR(p[0], x, tolerance);
  EXPECT_NEAR(p[1], y, tolerance);
  EXPECT_NEAR(p[2], z, tolerance);
}

}  // namespace

TEST(MatrixProducts, MultiplyAppliesQFirstAndHandlesAliasing) {
  double translate[16], scale[16];
  matrixIdentity(translate);
  translate[12] = 5;  // x + 5
  matrixIdentity(scale);
  scale[0] = 2;  // x * 2
  double out[16];
  matrixMultiply(out, translate, scale);  // scale x translate: translate first
  const double p[3] = {1, 0, 0};
  // x = 1 becomes 6 by the translation and then 12 by the scale; the other order would give 7.
  expectPoint(matrixTransformPoint(out, p), 12, 0, 0, 0);
  const double* product = matrixProduct(translate, scale);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(product[k], out[k]);

  double q[16], r[16];
  for (int k = 0; k < 16; ++k) {
    q[k] = k * 0.5 - 3;
    r[k] = (k * 7 % 11) - 4.0;
  }
  // The reference comes from a call whose output overlaps neither input. In the aliased calls
  // below, a product written straight over its operand would read elements already replaced.
  double expected[16];
  matrixMultiply(expected, q, r);
  double alias[16];
  std::memcpy(alias, q, sizeof alias);
  matrixMultiply(alias, alias, r);  // out is q: pre-multiply by r
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(alias[k], expected[k]);
  std::memcpy(alias, r, sizeof alias);
  matrixMultiply(alias, q, alias);  // out is r: post-multiply by q
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(alias[k], expected[k]);
}

TEST(MatrixTransform, DividesByW) {
  double m[16];
  matrixIdentity(m);
  // w comes out as 2, so each coordinate is halved.
  m[15] = 2;
  const double p[3] = {4, -6, 8};
  expectPoint(matrixTransformPoint(m, p), 2, -3, 4, 0);
  matrixSet(m, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[15], 16);
}

TEST(MatrixInverse, AffineInverseIsTransposeWithTranslationRotatedBack) {
  double m[16];
  rotationFromYawPitchRoll(m, 0.7f, -0.3f, 1.1f);
  m[12] = 100;
  m[13] = -20;
  m[14] = 3;
  double inv[16];
  EXPECT_EQ(matrixInvert(inv, m), 1);
  // The 1e-6 leaves room for a rotation block that is only nearly orthonormal, while the products
  // below hold the inverse itself to 1e-12.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(inv[4 * i + j], m[4 * j + i], 1e-6);
  for (int i = 0; i < 3; ++i) {
    // Turning (100, -20, 3) back by the transpose and negating it gives, for component i, minus
    // its dot product with row i.
    double t = -(m[4 * i] * 100 + m[4 * i + 1] * -20 + m[4 * i + 2] * 3);
    EXPECT_NEAR(inv[12 + i], t, 1e-4);
  }
  double product[16];
  matrixMultiply(product, m, inv);
  expectIdentity(product, 1e-12);
  matrixMultiply(product, inv, m);
  expectIdentity(product, 1e-12);
  // In place, and through the shared result.
  double copy[16];
  std::memcpy(copy, m, sizeof copy);
  matrixInvertAffine(copy, copy);
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(copy[k], inv[k]);
  const double* shared = matrixInverse(m);
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(shared[k], inv[k]);
}

TEST(MatrixInverse, GeneralInverseNeedsPivotingAndRefusesSingular) {
  // Projective matrix with zeros on the diagonal: full pivoting is needed.
  double m[16] = {0, 2, 1, 0, 3, 0, 0, 1, 1, 1, 0, 2, 0, 4, 1, 1};
  double inv[16];
  // The last column is 0, 1, 2, 1 and not 0, 0, 0, 1, so matrixInvert cannot treat this matrix as
  // affine.
  ASSERT_EQ(matrixInvert(inv, m), 1);
  double product[16];
  matrixMultiply(product, m, inv);
  expectIdentity(product, 1e-12);
  double self[16];
  std::memcpy(self, m, sizeof self);
  ASSERT_EQ(matrixInvertGeneral(self, self), 1);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(self[k], inv[k], 1e-15);

  // This matrix has a row of zeros, and in the next one the second row is twice the first. Neither
  // has an inverse, which is reported by returning 0.
  double zeroRow[16] = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 9, 1, 0, 1, 1};
  EXPECT_EQ(matrixInvertGeneral(inv, zeroRow), 0);
  double dependent[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 2};
  EXPECT_EQ(matrixInvert(inv, dependent), 0);
}

TEST(MatrixEuler, YawPitchRollRoundTripAcrossQuadrants) {
  struct Case {
    float psi, theta, phi;
  };
  // Pitch stays between -pi/2 and pi/2 in all cases. Beyond that the same rotation also has a
  // triple inside the range, and the way back could return that one instead.
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},  {0.5f, 0.2f, -0.3f},   {2.5f, -0.4f, 0.1f},  // yaw beyond pi/2
      {-2.8f, 1.2f, 2.9f}, {-0.7f, -1.4f, -2.2f},                       // roll beyond pi/2
  };
  for (const auto& c : cases) {
    double m[16];
    rotationFromYawPitchRoll(m, c.psi, c.theta, c.phi);
    float psi, theta, phi;
    yawPitchRollFromRotation(m, psi, theta, phi);
    EXPECT_NEAR(psi, c.psi, 2e-5) << c.psi;
    EXPECT_NEAR(theta, c.theta, 2e-5) << c.theta;
    EXPECT_NEAR(phi, c.phi, 2e-5) << c.phi;
  }
}

TEST(MatrixEuler, AnglesRoundTripAndScaledRotations) {
  struct Case {
    float a, b, g;
  };
  // The angles are in degrees, and the middle one stays inside -90 to 90 so that the way back is
  // unique.
  const Case cases[] = {{0, 0, 0}, {30, 20, 10}, {-120, 45, 170}, {150, -80, -35}, {90, 5, -90}};
  for (const auto& c : cases) {
    double m[16];
    rotationFromAngles(m, Coord3D{c.a, c.b, c.g});
    Coord3D out;
    anglesFromRotation(out, m);
    EXPECT_NEAR(out.x, c.a, 2e-3);
    EXPECT_NEAR(out.y, c.b, 2e-3);
    EXPECT_NEAR(out.z, c.g, 2e-3);
    // Elements 0 to 10 cover the whole 3x3 block and leave the translation and m[15] unscaled.
    for (int k = 0; k < 11; ++k) m[k] *= 3;  // a uniform scale does not change the angles
    anglesFromRotation(out, m);
    EXPECT_NEAR(out.x, c.a, 2e-3);
    EXPECT_NEAR(out.z, c.g, 2e-3);
  }
  // At beta = 90 the first angle is 0 and the third carries the turn: same rotation.
  double m[16], back[16];
  rotationFromAngles(m, Coord3D{25, 90, 40});
  Coord3D out;
  anglesFromRotation(out, m);
  EXPECT_EQ(out.x, 0.0f);
  // At 90 degrees many pairs of first and third angle give one rotation, so 25 and 40 cannot be
  // recovered; the rebuilt matrix is compared instead.
  rotationFromAngles(back, out);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(back[k], m[k], 1e-5) << k;
  // An all-zero matrix has no scale to divide out; the result must be zero angles and not NaN.
  double empty[16] = {0};
  anglesFromRotation(out, empty);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_EQ(out.z, 0.0f);
}

TEST(MatrixHelpers, SwapToNedAndSwapXZ) {
  double m[16];
  for (int k = 0; k < 16; ++k) m[k] = k + 1;
  matrixSwapToNed(m);
  // The first two rows trade places, and the third is negated except for its fourth element, which
  // stays 12.
  const double expected[16] = {5, 6, 7, 8, 1, 2, 3, 4, -9, -10, -11, 12, 13, 14, 15, 16};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], expected[k]);
  double v[3] = {1, 2, 3};
  swapXZ(v);
  expectPoint(v, 3, 2, 1, 0);
}

TEST(MatrixFrame, EnuFrameAtOriginAndElsewhere) {
  setFrameKind(0, 3);
  setFrameOrigin(0, 0, 0);
  updateFrame();
  expectPoint(frameToLocal(1, 0, 0), 0, 0, 1, 1e-15);  // earth x axis is "up" at (0, 0)
  expectPoint(frameToLocal(0, 1, 0), 1, 0, 0, 1e-15);  // y axis is east
  expectPoint(frameToWorld(0, 0, 1), 1, 0, 0, 1e-15);

  setFrameOrigin(45, 30, 0);
  updateFrame();
  // These unit vectors belong to the same latitude and longitude as the origin, so east, north and
  // up must land on local x, y and z.
  const EnuAxes& axes = enuAxes(45, 30);
  expectPoint(frameToLocal(axes.up[0], axes.up[1], axes.up[2]), 0, 0, 1, 1e-15);
  expectPoint(frameToLocal(axes.east[0], axes.east[1], axes.east[2]), 1, 0, 0, 1e-15);
  expectPoint(frameToLocal(axes.north[0], axes.north[1], axes.north[2]), 0, 1, 0, 1e-15);
  const double* local = frameToLocal(1000, -2000, 3000);
  // The values are in the thousands and not of unit length, hence 1e-9 where the checks above use
  // 1e-15.
  double l[3] = {local[0], local[1], local[2]};
  expectPoint(frameToWorld(l[0], l[1], l[2]), 1000, -2000, 3000, 1e-9);

  setFrameKind(0, 1);  // other modes change nothing
  updateFrame();
  expectPoint(frameToLocal(axes.up[0], axes.up[1], axes.up[2]), 0, 0, 1, 1e-15);
  setFrameKind(0, 2);  // mode 2: identity
  updateFrame();
  expectPoint(frameToLocal(1, 2, 3), 1, 2, 3, 0);
}

// The frame's inverse G times its rotation F is the identity (and F times G), column by
// column: each unit vector taken to the local frame and back, or back and forth.
TEST(MatrixFrame, EnuInverseTimesRotationIsTheIdentity) {
  // The list includes points close to both poles and to longitude 180.
  const double origins[][2] = {{0, 0}, {45, 30}, {-33.9, 18.4}, {89.9, -170}, {-89.5, 179.9},
                               {60, -120}};
  for (const auto& o : origins) {
    setFrameKind(0, 3);
    setFrameOrigin(o[0], o[1], 0);
    updateFrame();
    for (int i = 0; i < 3; ++i) {
      const double e[3] = {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
      const double* l = frameToLocal(e[0], e[1], e[2]);
      const double local[3] = {l[0], l[1], l[2]};
      const double* w = frameToWorld(local[0], local[1], local[2]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(w[k], e[k], 1e-12) << o[0] << "," << o[1] << " G F";
      const double* w2 = frameToWorld(e[0], e[1], e[2]);
      const double world[3] = {w2[0], w2[1], w2[2]};
      const double* l2 = frameToLocal(world[0], world[1], world[2]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(l2[k], e[k], 1e-12) << o[0] << "," << o[1] << " F G";
    }
  }
  // Leaves the identity frame behind, since the frame outlives this test.
  setFrameKind(0, 2);
  updateFrame();
}

TEST(MatrixFrame, UtmKindPrintsAndKeepsTheFrame) {
  setFrameKind(0, 4);
  setFrameOrigin(0, 0, 0);
  updateFrame();
  // With kind 2 the update only prints its message; the frame built above stays, so the earth x
  // axis still maps to up.
  setFrameKind(2, 4);
  testing::internal::CaptureStdout();
  updateFrame();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WCoord: UTM is not supported yet\n");
  expectPoint(frameToLocal(1, 0, 0), 0, 0, 1, 1e-15);  // unchanged
  // Under kind 0, mode 3 builds the east-north-up frame, but with kind 6 the update gives the
  // identity.
  setFrameKind(6, 3);
  updateFrame();
  expectPoint(frameToLocal(1, 0, 0), 1, 0, 0, 0);
}

TEST(MatrixFrame, OrientationConversionsAreInverse) {
  WCoord at(40.0, 20.0, 100.0, WC_LLA);
  struct Case {
    double psi, theta, phi;
  };
  const Case cases[] = {{0.3, 0.2, 0.1}, {1.0, -0.4, 0.5}, {-2.0, 0.7, -1.2}};
  for (const auto& c : cases) {
    const double* e = localToEcefAngles(at, c.psi, c.theta, c.phi);
    // Copied before the next conversion, so the input of the way back does not depend on the
    // returned storage.
    double ecef[3] = {e[0], e[1], e[2]};
    const double* l = ecefToLocalAngles(at, ecef[0], ecef[1], ecef[2]);
    EXPECT_NEAR(l[0], c.psi, 1e-12);
    EXPECT_NEAR(l[1], c.theta, 1e-12);
    EXPECT_NEAR(l[2], c.phi, 1e-12);
  }
  // A flat coordinate is taken through latitude and longitude first.
  WCoord flat(at);
  // Only the copy is converted; the original stays in latitude and longitude for the comparison.
  flat.convertTo(WC_XYZ);
  const double* viaFlat = localToEcefAngles(flat, 0.3, 0.2, 0.1);
  const double* viaLla = nullptr;
  // The first result is saved before the second call, which may reuse the same storage.
  double a[3] = {viaFlat[0], viaFlat[1], viaFlat[2]};
  viaLla = localToEcefAngles(at, 0.3, 0.2, 0.1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], viaLla[i], 1e-9);
}
