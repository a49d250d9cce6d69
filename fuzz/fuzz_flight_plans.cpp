// Flight-plan exchange files: the first byte picks the import (0: XML, 1: plan file, 2: point
// list, 3: flight-management list), the rest is the file; the plan imports it against a small
// set of reference data so that points bind to records.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "navigation/flight_plan.h"
#include "navigation/rnav_db.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  RNav* nav = referenceData();
  const int which = data[0] % 4;
  const char* names[] = {"plan.xml", "plan.fpl", "plan.txt", "plan.fms"};
  const std::string path = fuzzInstall() + "/plans/" + names[which];
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  FlightPlan plan(nav, "P");
  switch (which) {
    case 0: plan.importXml(path.c_str()); break;
    case 1: plan.importFpl(path.c_str()); break;
    case 2: plan.importTxt(path.c_str()); break;
    default: plan.importFms(path.c_str()); break;
  }
  return 0;
}
