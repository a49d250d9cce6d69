// Orbit propagation: SGP4 for a near-earth set, SDP4 for a 12-hour resonant set, the two-body
// orbit, and a 250-point ground track (propagation and the geodetic step per point).
#include <benchmark/benchmark.h>

#include "models/orbit_kit/orbit_kit.h"
#include "models/orbit_kit/two_body.h"

namespace {

cTle makeSet(const char* l1, const char* l2) {
  cTle tle;
  tle.parse("bench", l1, l2);
  return tle;
}

// Parsed on the first call and kept for the whole program, so later calls cost no parse.
const cTle& nearEarth() {
  static const cTle tle =
      makeSet("1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985",
              "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774");
  return tle;
}

// At about 2.008 revolutions a day the period is some 717 minutes, against about 93 for the set
// above.
const cTle& deepResonant() {
  static const cTle tle =
      makeSet("1 09880U 77021A   06176.56157475  .00000421  00000-0  10000-3 0  9814",
              "2 09880  64.5968 349.3786 7069051 270.0229  16.3320  2.00813614112380");
  return tle;
}

// The orbit is built before the loop, so its setup is not timed.
void propagateSet(benchmark::State& state, const cTle& tle) {
  cOrbit orbit(tle, wgs84Earth());
  cEciTime s;
  double t = 0;
  for (auto _ : state) {
    t += 7.0;
    // 411 steps reach 2877; the next, 2884, goes back to 0, so the times repeat every 412 calls.
    if (t > 2880) t = 0;
    benchmark::DoNotOptimize(orbit.propagateMinutes(t, &s));
    benchmark::DoNotOptimize(s.position[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Sgp4NearEarth(benchmark::State& state) { propagateSet(state, nearEarth()); }
void BM_Sdp4Resonant(benchmark::State& state) { propagateSet(state, deepResonant()); }

void BM_TwoBody(benchmark::State& state) {
  cTwoBody orbit(wgs84Earth(), "bench");
  orbit.setElements(20000, 0.0003, 28.4, 288.35, 204, 18.17);
  cEciTime s;
  double t = 2451545.0;
  for (auto _ : state) {
    // Never wound back, so each call gets a new time.
    t += 0.001;
    benchmark::DoNotOptimize(orbit.propagate(t, &s));
    benchmark::DoNotOptimize(s.position[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Track250(benchmark::State& state) {
  cSatellite sat(nearEarth(), wgs84Earth());
  double epoch = nearEarth().epoch().Date();
  // Seconds over 86400 give days, the unit added to the epoch: about 5,550 s makes steps of some
  // 22 s.
  double step = sat.orbit()->Period() / 250 / 86400;
  for (auto _ : state) {
    double sum = 0;
    // Both ends of the period are included, so 251 points are computed.
    for (int k = 0; k <= 250; k++) {
      cEciTime s;
      sat.PositionEci(epoch + k * step, &s);
      sum += cSatellite::toGeo(s).lonDeg;
    }
    benchmark::DoNotOptimize(sum);
  }
  // An item here is a whole track, not a point.
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Sgp4NearEarth);
BENCHMARK(BM_Sdp4Resonant);
BENCHMARK(BM_TwoBody);
BENCHMARK(BM_Track250);
BENCHMARK_MAIN();
