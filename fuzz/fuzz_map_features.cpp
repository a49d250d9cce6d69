// Map-feature exchange files, each read by the manager that imports it: the first byte picks
// the file kind (trajectories .trj/.txt/.csv/.gpx; zones .xzn/.spz/.txt/.cira/.gar; search
// patterns .spn/.spx; points .pnt/.txt; paths .pth), the rest is the file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "mapfeatures/search_ptn.h"

namespace {

enum Reader { TRAJ, ZONE, PATTERN, POINT, PATH };

struct FeatureFile {
  const char* name;
  Reader reader;
};

const FeatureFile kFiles[] = {
    {"run.trj", TRAJ},   {"run.txt", TRAJ},  {"run.csv", TRAJ},   {"run.gpx", TRAJ},
    {"area.xzn", ZONE},  {"area.spz", ZONE}, {"area.txt", ZONE},  {"area.cira", ZONE},
    {"area.gar", ZONE},  {"ptn.spn", PATTERN}, {"ptn.spx", PATTERN}, {"pts.pnt", POINT},
    {"pts.txt", POINT},  {"roads.pth", PATH},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const FeatureFile& file = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
  const std::string path = fuzzInstall() + "/features/" + file.name;
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  const WCoord at(45, 6, 0, WC_LLA);
  switch (file.reader) {
    case TRAJ: { TrajMgr m(nullptr, nullptr); m.importFile(path.c_str(), nullptr, &at); break; }
    case ZONE: { ZoneMgr m(nullptr, nullptr); m.importFile(path.c_str(), nullptr, &at); break; }
    case PATTERN: {
      SearchPtnMgr m(nullptr, nullptr);
      m.importFile(path.c_str(), nullptr, &at);
      break;
    }
    case POINT: { LocPointMgr m(nullptr, nullptr); m.importFile(path.c_str(), nullptr); break; }
    default: { PathMgr m(nullptr, nullptr); m.importFile(path.c_str(), nullptr); break; }
  }
  return 0;
}
