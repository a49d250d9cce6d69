// Round trips of world coordinates through UTM and ECEF, next to GeographicLib's own UTMUPS
// (and geocentric) round trips on the same points. One iteration = one point there and back.
#include "core/wcoord.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Latitude and longitude are in degrees and altitude in metres, the units GeographicLib takes.
struct Point {
    double lat, lon, alt;
};

// 4096 points spread over the UTM band (-80..84) and all longitudes, fixed for every run.
const std::vector<Point>& points() {
    // Built once, on the first call; each benchmark calls points() before its timed loop, so the
    // generation is not measured.
    static const std::vector<Point> pts = [] {
        std::vector<Point> v;
        unsigned s = 12345u;
        auto next = [&s] {
            // The unsigned product wraps modulo 2^32, which the generator relies on. Dropping the
            // low 8 bits and dividing the remaining 24 by 2^24 gives a value in [0, 1).
            s = s * 1103515245u + 12345u;
            return ((s >> 8) & 0xFFFFFFu) / static_cast<double>(0x1000000);
        };
        // Braces evaluate left to right, so the draws go to latitude, longitude, altitude in that
        // order. Three draws of 0.5 would give 2.0, 0 and 1500. Latitude stays within -79.9 to
        // 83.9, so UTMUPS picks a UTM zone rather than UPS.
        for (int i = 0; i < 4096; ++i) v.push_back({-79.9 + 163.8 * next(), -180 + 360 * next(), 3000 * next()});
        return v;
    }();
    return pts;
}

void BM_WCoordUtmRoundTrip(benchmark::State& state) {
    const auto& pts = points();
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index only because the table holds 4096 entries, a power of two: 4096
        // & 4095 is 0. Change both together.
        const Point& p = pts[i++ & 4095];
        WCoord c(p.lat, p.lon, p.alt, WC_LLA);
        c.convertTo(WC_UTM);
        c.convertTo(WC_LLA);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WCoordUtmRoundTrip);

void BM_GeographicLibUtmupsRoundTrip(benchmark::State& state) {
    const auto& pts = points();
    size_t i = 0;
    for (auto _ : state) {
        const Point& p = pts[i++ & 4095];
        int zone;
        bool northp;
        double x, y, lat, lon;
        // Reverse needs the zone and hemisphere chosen here, since x and y alone are ambiguous.
        // Altitude takes no part.
        GeographicLib::UTMUPS::Forward(p.lat, p.lon, zone, northp, x, y);
        GeographicLib::UTMUPS::Reverse(zone, northp, x, y, lat, lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeographicLibUtmupsRoundTrip);

void BM_WCoordEcefRoundTrip(benchmark::State& state) {
    const auto& pts = points();
    size_t i = 0;
    for (auto _ : state) {
        const Point& p = pts[i++ & 4095];
        WCoord c(p.lat, p.lon, p.alt, WC_LLA);
        c.convertTo(WC_ECEF);
        c.convertTo(WC_LLA);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WCoordEcefRoundTrip);

void BM_GeographicLibGeocentricRoundTrip(benchmark::State& state) {
    const auto& pts = points();
    const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
    size_t i = 0;
    for (auto _ : state) {
        const Point& p = pts[i++ & 4095];
        double X, Y, Z, lat, lon, h;
        earth.Forward(p.lat, p.lon, p.alt, X, Y, Z);
        earth.Reverse(X, Y, Z, lat, lon, h);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(h);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeographicLibGeocentricRoundTrip);

}  // namespace

BENCHMARK_MAIN();
