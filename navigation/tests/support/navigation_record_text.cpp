#include "navigation/tests/support/navigation_record_text.h"

namespace {

// One list's display settings after the database was emptied: no texts; the picture flag of
// the two lists that have a picture; size 1, colour 0x222222 and the other construction values.
std::string symbol(int pictureFlag) {
  return "0\t0\t-911\t0\t0\t0\t1.000000\n"
         "***\n***\n***\n" +
         std::to_string(pictureFlag) +
         "\t10\t1.000000\t0.200000\t20.000000\t1.000000\t0\t0\n"
         "0\t0\t0\n"
         "2236962\t4\t0\t1.000000\t0.080000\n"
         "0\t1.000000\n";
}

// The display settings: version 130, the 34 toggles on six lines (navaids, waypoints,
// holdings, routes, SIDs and STARs, approaches and finals, restricted areas, regions,
// airports and runways on), then the twelve lists in file order (navaids and waypoints first).
std::string displaySettings() {
  std::string s =
      "130\n"
      "1\t1\t1\t0\n"
      "1\t0\t0\t0\t0\t1\t1\n"
      "0\t0\t0\t1\t1\t0\n"
      "1\t1\t0\t0\t0\t0\t0\t0\n"
      "0\t0\t0\t0\t0\n"
      "0\t0\t0\t0\n";
  s += symbol(1) + symbol(1);
  for (int i = 0; i < 10; i++) s += symbol(0);
  return s;
}

}  // namespace

std::string navigationEmpty() {
  return "***\n***\n" + displaySettings() +
         "0\n"                          // hidden
         "20\t1\t1\t0\n"                // symbol size, auto size, general flag 2, create count
         "1.000000\t20.000000\t20\t1\n"  // scales and sizes
         "130\n"
         "0\n0\n0\n0\n"   // no containers of user records
         "1\t1\t1\n"      // general flags
         "0\n"            // file names
         "0\n0\n"         // flight plans, list flag
         "0\n0\n"         // orbits, list flag
         "***\n***\n";    // satellite catalogue name and file
}
