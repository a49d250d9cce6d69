// The elevation readers: the first byte picks one, the rest is the file. 0: USGS DEM; 1: an
// SRTM tile (named for its corner); 2: an ESRI ASCII grid.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "maps/elev_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 3;
  data++;
  size--;
  const std::string folder = fuzzInstall() + "/elev/";
  const char* names[] = {"tile.dem", "N45E006.hgt", "grid.asc"};
  const std::string path = folder + names[which];
  if (!fuzzWriteFile(path, data, size)) return 0;
  switch (which) {
    case 0: { DemReader r; r.read(path.c_str()); break; }
    case 1: { HgtReader r; r.read(path.c_str()); break; }
    default: { AscGridReader r; r.read(path.c_str(), 32, 'T'); break; }
  }
  return 0;
}
