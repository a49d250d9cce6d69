// Shapefiles of the shape layer: the input is the three files of one shapefile, the main file
// (.shp), its index (.shx) and its attribute table (.dbf), each after a 4-byte little-endian
// length (what is left over goes to the last); ArcInfoMap::load on the main file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "maps/arcinfo_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string stem = fuzzInstall() + "/shapes/roads";
  const char* extensions[] = {".shp", ".shx", ".dbf"};
  for (int part = 0; part < 3; part++) {
    size_t n = size;
    if (part < 2) {
      if (size < 4) return 0;
      n = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
      data += 4;
      size -= 4;
      if (n > size) n = size;
    }
    if (!fuzzWriteFile(stem + extensions[part], data, n)) return 0;
    data += n;
    size -= n;
  }
  ArcInfoMap layer;
  layer.load((stem + ".shp").c_str());
  return 0;
}
