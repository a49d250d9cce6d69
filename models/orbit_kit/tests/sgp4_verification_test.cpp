// The published verification set of the revised SGP4/SDP4 model, as Debian's python3-sgp4
// ships it: the element sets (SGP4-VER.TLE, with start, stop and step in minutes after column
// 69 of line 2) and the reference states (tcppver.out: per case a "<number> xx" line, then
// minutes since epoch, position in km and velocity in km/s, TEME). Every printed value must be
// met within 2e-7. Where the reference stops a case before its stop time, our propagation must
// fail at the next step; a case printed at minute 0 with the previous case's state is one
// whose elements the model refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "models/orbit_kit/orbit_kit.h"

namespace {

const char* kFolder = "/usr/lib/python3/dist-packages/sgp4/";
constexpr double kTolerance = 2e-7;

struct VerCase {
  std::string line1, line2;
  double start = 0, stop = 0, step = 0;
};

struct RefCase {
  int number = 0;
  std::vector<std::vector<double>> rows;  // minutes, x, y, z, vx, vy, vz
};

bool readSets(std::vector<VerCase>* out) {
  std::ifstream in(std::string(kFolder) + "SGP4-VER.TLE");
  if (!in) return false;
  std::string line;
  VerCase c;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '1') {
      c = VerCase();
      c.line1 = line;
    } else if (line[0] == '2') {
      c.line2 = line.substr(0, 69);
      std::istringstream rest(line.size() > 69 ? line.substr(69) : std::string());
      if (!(rest >> c.start >> c.stop >> c.step)) return false;
      out->push_back(c);
    }
  }
  return true;
}

bool readReference(std::vector<RefCase>* out) {
  std::ifstream in(std::string(kFolder) + "tcppver.out");
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("xx") != std::string::npos) {
      RefCase r;
      r.number = std::atoi(line.c_str());
      out->push_back(r);
      continue;
    }
    std::istringstream fields(line);
    std::vector<double> row(7);
    bool ok = true;
    for (double& v : row) ok = ok && (bool)(fields >> v);
    if (ok && !out->empty()) out->back().rows.push_back(row);
  }
  return true;
}

// The times of a case: minute 0, then start to stop in steps (the last one clamped to stop).
std::vector<double> schedule(const VerCase& c) {
  std::vector<double> times{0.0};
  double t = c.start;
  if (std::fabs(t) > 1e-8) t -= c.step;
  while (t < c.stop) {
    t += c.step;
    if (t > c.stop) t = c.stop;
    times.push_back(t);
  }
  return times;
}

// Why each case that the reference stops early fails: the mean eccentricity leaves [0, 1)
// (code 1), the semi-latus rectum turns negative (4), or the satellite decays (6).
int stopCode(int number, bool lastCase) {
  switch (number) {
    case 22312:
    case 28350:
      return orbit_kit::SGP4_BAD_ECCENTRICITY;
    case 33333:
      return orbit_kit::SGP4_BAD_SEMI_LATUS;
    case 28872:  // sub-orbital, lost within 50 minutes
    case 29141:  // last stage of decay
      return KIT_DECAYED;
    case 20413:  // the long run far from the epoch ends below ground
      return lastCase ? KIT_DECAYED : -1;
    default:
      return -1;  // not expected to stop
  }
}

}  // namespace

TEST(Sgp4Verification, EveryCaseOfTheSetIsMet) {
  std::vector<VerCase> sets;
  std::vector<RefCase> refs;
  ASSERT_TRUE(readSets(&sets)) << "cannot read " << kFolder << "SGP4-VER.TLE";
  ASSERT_TRUE(readReference(&refs)) << "cannot read " << kFolder << "tcppver.out";
  ASSERT_EQ(sets.size(), refs.size());
  ASSERT_GE(sets.size(), 30u);

  double worst = 0;
  int refused = 0, stopped = 0;
  for (size_t i = 0; i < sets.size(); i++) {
    const VerCase& c = sets[i];
    const RefCase& ref = refs[i];
    SCOPED_TRACE("case " + std::to_string(ref.number));
    cTle tle;
    ASSERT_TRUE(tle.parse(std::to_string(ref.number), c.line1, c.line2)) << tle.error();
    ASSERT_EQ(tle.catalogueNumber, ref.number);
    cOrbit orbit(tle, wgs84Earth());
    ASSERT_FALSE(ref.rows.empty());

    if (orbit.initResult() != KIT_OK) {
      // Refused: the reference repeats the previous case's last state at minute 0.
      ASSERT_GT(i, 0u);
      ASSERT_EQ(ref.rows.size(), 1u);
      const std::vector<double>& previous = refs[i - 1].rows.back();
      EXPECT_EQ(ref.rows[0][0], 0.0);
      EXPECT_EQ(std::vector<double>(ref.rows[0].begin() + 1, ref.rows[0].end()),
                std::vector<double>(previous.begin() + 1, previous.end()));
      refused++;
      continue;
    }
    std::vector<double> times = schedule(c);
    ASSERT_LE(ref.rows.size(), times.size());
    for (size_t j = 0; j < ref.rows.size(); j++) {
      const std::vector<double>& row = ref.rows[j];
      ASSERT_NEAR(row[0], times[j], 1e-6);
      cEciTime s;
      int r = orbit.propagateMinutes(row[0], &s);
      ASSERT_EQ(r, KIT_OK) << "at minute " << row[0];
      for (int k = 0; k < 3; k++) {
        double dp = std::fabs(s.position[k] - row[1 + k]);
        double dv = std::fabs(s.velocity[k] - row[4 + k]);
        worst = std::max(worst, std::max(dp, dv));
        EXPECT_LE(dp, kTolerance) << "position " << k << " at minute " << row[0];
        EXPECT_LE(dv, kTolerance) << "velocity " << k << " at minute " << row[0];
      }
    }
    if (ref.rows.size() < times.size()) {
      cEciTime s;
      int r = orbit.propagateMinutes(times[ref.rows.size()], &s);
      EXPECT_EQ(r, stopCode(ref.number, i + 1 == sets.size()))
          << "the reference stops before minute " << times[ref.rows.size()];
      stopped++;
    }
  }
  printf("verification: %zu cases, %d refused, %d stopped early, largest difference %.3g\n",
         sets.size(), refused, stopped, worst);
}
