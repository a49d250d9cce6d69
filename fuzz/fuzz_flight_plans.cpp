// Flight-plan exchange files: the first byte picks the import (0: XML, 1: plan file, 2: point
// list, 3: flight-management list), the rest is the file; the plan imports it against a small
// set of reference data so that points bind to records. A plan that is read is written as a
// database save writes it (its record in the navigation part), read back into a fresh plan
// and written again: after the normalising rounds (below) the records must be the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "database/tests/support/db_test_env.h"
#include "fuzz/fuzz_support.h"
#include "navigation/flight_plan.h"
#include "navigation/rnav_db.h"

namespace {

// The version of the database files this build writes.
constexpr int kDatabaseVersion = 610;

RNav* referenceData() {
  static RNav* nav = [] {
    fuzzInstall();
    RNav* n = new RNav;
    auto place = [](auto* r, double lat, double lon) { r->latitude = lat, r->longitude = lon; };
    place(n->createAirport("LFAA", "LF"), 45, 6);
    place(n->createAirport("LFBB", "LF"), 46, 7);
    place(n->createWaypoint("WPT1", "LF"), 45.5, 6.5);
    place(n->createNavaid("NAV1", "LF"), 45.4, 6.4);
    n->link();
    return n;
  }();
  return nav;
}

// The plan's record as the database file holds it.
std::string record(FlightPlan* plan, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) __builtin_trap();
  const int ok = plan->write(f);
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "flight plan %s: its record cannot be written\n", plan->name);
    __builtin_trap();
  }
  return readWholeFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  RNav* nav = referenceData();
  const int which = data[0] % 4;
  const char* names[] = {"plan.xml", "plan.fpl", "plan.txt", "plan.fms"};
  const std::string path = fuzzInstall() + "/plans/" + names[which];
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  FlightPlan plan(nav, "P");
  int read = 0;
  switch (which) {
    case 0: read = plan.importXml(path.c_str()); break;
    case 1: read = plan.importFpl(path.c_str()); break;
    case 2: read = plan.importTxt(path.c_str()); break;
    default: read = plan.importFms(path.c_str()); break;
  }
  if (read == 0) return 0;
  const std::string saved = fuzzInstall() + "/plans/saved.txt";
  // A text of the plan (a point's region, its remark) is written as a counted block, whose
  // encoding turns the marker bytes found in a text into spaces and leading spaces into a
  // marker, which reads back as a space: the first round trip may change such a text, and
  // blanks before a line end take more (fuzzTextRounds). Past those rounds, every record
  // must be the same.
  auto next = [&] {
    FlightPlan again(nav, "Q");
    FILE* f = std::fopen(saved.c_str(), "r");
    if (!f) __builtin_trap();
    const int back = again.read(f, kDatabaseVersion);
    std::fclose(f);
    if (!back) {
      std::fprintf(stderr, "flight plan %s: the record written does not read back\n", plan.name);
      __builtin_trap();
    }
    return record(&again, saved);
  };
  fuzzRequireSettled(record(&plan, saved), fuzzTextRounds(data, size), next, saved,
                     std::string("flight plan ") + plan.name);
  return 0;
}
