// Orbit elements: the first byte picks the reader, the rest is the text. 0: a catalogue of
// element sets (SpaceDb::load); 1: the element text of a TLE orbit (setTle), whose track is
// then computed at its epoch; 2 and 3: an orbit file (".orb") imported by a TLE orbit and by a
// Keplerian orbit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "models/orbit.h"
#include "models/orbit_list.h"
#include "models/space_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 4;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string folder = fuzzInstall() + "/orbits/";
  if (which == 0) {
    if (!fuzzWriteFile(folder + "catalogue.tle", data + 1, size - 1)) return 0;
    SpaceDb db;
    db.load((folder + "catalogue.tle").c_str());
    return 0;
  }
  OrbitList list;
  if (which == 1) {
    auto* orbit = static_cast<OrbitTleRep*>(list.create(0, 0, 1, "T"));
    if (orbit && orbit->setTle(text.c_str()) && orbit->elementSet)
      orbit->computeTrack(orbit->elementSet->epoch().Date());
  } else {
    if (!fuzzWriteFile(folder + "elements.orb", data + 1, size - 1)) return 0;
    OrbitRep* orbit = list.create(0, 0, which == 2 ? 1 : 0, "O");
    if (orbit) orbit->importOrb((folder + "elements").c_str());
  }
  list.deleteAll();
  return 0;
}
