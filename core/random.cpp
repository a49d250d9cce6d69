#include "core/random.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace {
// Linear congruential generator, multiplier 214013, increment 2531011; bits 16..30 are the draw.
uint32_t rand15State = 1;

// Spare value of the last pair drawn by randomNormal.
bool normalSpareSet = false;
double normalSpare = 0.0;

double uniform01() { return rand15() / static_cast<double>(RAND15_MAX); }
}  // namespace

int rand15() {
  rand15State = rand15State * 214013u + 2531011u;
  return static_cast<int>((rand15State >> 16) & 0x7FFFu);
}

void srand15(unsigned seed) { rand15State = seed; }

double randomNormal(double mean, double sigma) {
  if (normalSpareSet) {
    normalSpareSet = false;
    return normalSpare * sigma + mean;
  }
  double x, y, s;
  do {
    x = uniform01() * 2.0 - 1.0;
    y = uniform01() * 2.0 - 1.0;
    s = x * x + y * y;
  } while (s == 0.0 || s > 1.0);
  double f = std::sqrt(-2.0 * std::log(s) / s);
  normalSpare = f * y;
  normalSpareSet = true;
  return f * x * sigma + mean;
}

double randomNormalStd(double mean, double sigma) {
  std::random_device device;
  std::mt19937 engine(device());
  std::normal_distribution<double> normal(mean, sigma);
  return normal(engine);
}

double randomTriangular(double min, double max, double mode) {
  double u = uniform01();
  if ((mode - min) / (max - min) >= u) return min + std::sqrt((mode - min) * (max - min) * u);
  return max - std::sqrt((1.0 - u) * (max - min) * (max - mode));
}

double randomLaplace(double mean, double scale) {
  // The magnitude draw comes from 1..32767: a draw of 0 would take the logarithm of 0.
  int c;
  do {
    c = rand15();
  } while (c == 0);
  double u = uniform01();
  double magnitude = std::log(c / static_cast<double>(RAND15_MAX)) * scale;
  if (u < 0.5) return mean + magnitude;
  return mean - magnitude;
}
