#include "core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Leaves randomNormal without a pending spare: a call that draws nothing from rand15 used the
// spare (now cleared); a call that drew left a new spare, which one more call uses up.
void clearNormalSpare() {
  srand15(99);
  int firstOfSeed = rand15();
  srand15(99);
  randomNormal(0.0, 1.0);
  if (rand15() != firstOfSeed) randomNormal(0.0, 1.0);
}

struct Moments {
  double mean = 0, sd = 0;
};

template <typename Draw>
Moments moments(int n, Draw draw, std::vector<double>* keep = nullptr) {
  double sum = 0, sumSq = 0;
  for (int i = 0; i < n; ++i) {
    double v = draw();
    if (keep) keep->push_back(v);
    sum += v;
    sumSq += v * v;
  }
  Moments m;
  m.mean = sum / n;
  m.sd = std::sqrt(sumSq / n - m.mean * m.mean);
  return m;
}

}  // namespace

TEST(RandomRand15, SameSeedRepeatsSequenceAndStaysInRange) {
  srand15(1234);
  std::vector<int> first;
  int minSeen = RAND15_MAX, maxSeen = 0;
  for (int i = 0; i < 100000; ++i) {
    int v = rand15();
    if (i < 50) first.push_back(v);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, RAND15_MAX);
    if (v < minSeen) minSeen = v;
    if (v > maxSeen) maxSeen = v;
  }
  EXPECT_LT(minSeen, 10);
  EXPECT_GT(maxSeen, RAND15_MAX - 10);
  srand15(1234);
  for (int v : first) EXPECT_EQ(rand15(), v);
  srand15(1235);
  int same = 0;
  for (int v : first) same += (rand15() == v);
  EXPECT_LT(same, 5);
}

TEST(RandomNormal, SecondCallReturnsSpareOfThePairScaledByItsOwnArguments) {
  clearNormalSpare();
  srand15(5);
  double a = randomNormal(0.0, 1.0);
  double b = randomNormal(100.0, 3.0);
  int nextDraw = rand15();

  // The same pair drawn by hand from the same seed.
  srand15(5);
  double x, y, s;
  do {
    x = rand15() / 32767.0 * 2 - 1;
    y = rand15() / 32767.0 * 2 - 1;
    s = x * x + y * y;
  } while (s == 0 || s > 1);
  double f = std::sqrt(-2 * std::log(s) / s);
  EXPECT_DOUBLE_EQ(a, f * x);
  EXPECT_DOUBLE_EQ(b, f * y * 3.0 + 100.0);
  EXPECT_EQ(nextDraw, rand15()) << "the second call must not draw from rand15";
}

TEST(RandomNormal, DrawsFollowTheNormalDistribution) {
  clearNormalSpare();
  srand15(2024);
  std::vector<double> v;
  Moments m = moments(
      40000, [] { return randomNormal(5.0, 2.0); }, &v);
  EXPECT_NEAR(m.mean, 5.0, 0.05);
  EXPECT_NEAR(m.sd, 2.0, 0.05);
  int withinOneSigma = 0;
  for (double d : v) withinOneSigma += std::fabs(d - 5.0) < 2.0;
  EXPECT_NEAR(withinOneSigma / 40000.0, 0.6827, 0.015);
}

TEST(RandomNormal, StdFormFollowsTheNormalDistribution) {
  Moments m = moments(20000, [] { return randomNormalStd(-3.0, 0.5); });
  EXPECT_NEAR(m.mean, -3.0, 0.03);
  EXPECT_NEAR(m.sd, 0.5, 0.03);
}

TEST(RandomTriangular, ModeAtMaxIsMaxTimesRootOfTheUniform) {
  for (int i = 0; i < 200; ++i) {
    srand15(77 + i);
    int draw = rand15();
    srand15(77 + i);
    double v = randomTriangular(0.0, 10.0, 10.0);
    EXPECT_LE(v, 10.0);
    EXPECT_NEAR(v, 10.0 * std::sqrt(draw / 32767.0), 1e-12);
  }
}

TEST(RandomTriangular, DrawsHaveTheTriangularMeanAndStayInRange) {
  srand15(31);
  std::vector<double> v;
  Moments m = moments(
      30000, [] { return randomTriangular(2.0, 12.0, 4.0); }, &v);
  for (double d : v) {
    ASSERT_GE(d, 2.0);
    ASSERT_LE(d, 12.0);
  }
  EXPECT_NEAR(m.mean, (2.0 + 12.0 + 4.0) / 3.0, 0.05);
  // Variance (a² + b² + c² − ab − ac − bc) / 18.
  double var = (4.0 + 144.0 + 16.0 - 24.0 - 8.0 - 48.0) / 18.0;
  EXPECT_NEAR(m.sd, std::sqrt(var), 0.05);
}

TEST(RandomLaplace, FirstDrawOfZeroGivesAFiniteValue) {
  unsigned seed = 0;
  for (;; ++seed) {
    srand15(seed);
    if (rand15() == 0) break;
    ASSERT_LT(seed, 10000000u);
  }
  srand15(seed);
  double v = randomLaplace(1.0, 2.0);
  EXPECT_TRUE(std::isfinite(v)) << v;
}

TEST(RandomLaplace, DrawsHaveTheLaplaceMeanAndSpread) {
  srand15(8);
  std::vector<double> v;
  Moments m = moments(
      40000, [] { return randomLaplace(3.0, 1.5); }, &v);
  double absDev = 0;
  int above = 0;
  for (double d : v) {
    ASSERT_TRUE(std::isfinite(d));
    absDev += std::fabs(d - 3.0);
    above += d > 3.0;
  }
  EXPECT_NEAR(m.mean, 3.0, 0.05);
  EXPECT_NEAR(absDev / v.size(), 1.5, 0.04);      // mean absolute deviation = scale
  EXPECT_NEAR(m.sd, 1.5 * std::sqrt(2.0), 0.06);  // variance 2 scale²
  EXPECT_NEAR(above / 40000.0, 0.5, 0.02);
}
