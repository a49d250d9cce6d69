// Map-feature exchange files, each read by the manager that imports it: the first byte picks
// the file kind (trajectories .trj/.txt/.csv/.gpx; zones .xzn/.spz/.txt/.cira/.gar; search
// patterns .spn/.spx; points .pnt/.txt; paths .pth), the rest is the file. What an import
// takes is kept as a database save keeps it (the manager's feature file, "<kind>_<scenario>
// .fea"), loaded into a fresh manager and saved again: after the normalising rounds (below)
// the saves must be the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "database/tests/support/db_test_env.h"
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

// The manager's feature file as a database save writes it.
std::string saved(MapFeatureMgr* m, const std::string& folder, const char* what) {
  const std::string file = FeatureMgr::filePath(folder.c_str(), m->name, "scn");
  std::remove(file.c_str());
  if (!m->save("scn", folder.c_str(), "db")) {
    std::fprintf(stderr, "%s: the %s save of %s failed\n", m->name, what, file.c_str());
    __builtin_trap();
  }
  return readWholeFile(file);
}

// What the manager holds, saved, loaded into a fresh one and saved again: the same bytes,
// after one normalising round. A value a feature works out on load (a zone's box and centre
// from its shapes' vertices) is written at the file's printed precision and worked out again
// from the printed values, so the first round trip may move it in its last printed digit; a
// code text takes more rounds (fuzzTextRounds). Past those rounds, every save must be the
// same.
template <class Mgr>
void roundTrip(Mgr* m, const std::string& folder, int rounds) {
  if (m->items.nbElem() == 0) return;
  const std::string file = FeatureMgr::filePath(folder.c_str(), m->name, "scn");
  auto next = [&] {
    Mgr other(nullptr, nullptr);
    if (other.loadFile(file.c_str()) != 1) {
      std::fprintf(stderr, "%s: the saved feature file %s does not load\n", m->name, file.c_str());
      __builtin_trap();
    }
    return saved(&other, folder, "next");
  };
  fuzzRequireSettled(saved(m, folder, "first"), rounds, next, file, m->name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const FeatureFile& file = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
  const std::string path = fuzzInstall() + "/features/" + file.name;
  const std::string saves = fuzzInstall() + "/features_saved";
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  if (!fuzzWriteFile(saves + "/folder", data, 0)) return 0;  // the folder of the saves
  const WCoord at(45, 6, 0, WC_LLA);
  const int rounds = fuzzTextRounds(data, size);
  switch (file.reader) {
    case TRAJ: {
      TrajMgr m(nullptr, nullptr);
      if (m.importFile(path.c_str(), nullptr, &at) > 0) roundTrip(&m, saves, rounds);
      break;
    }
    case ZONE: {
      ZoneMgr m(nullptr, nullptr);
      if (m.importFile(path.c_str(), nullptr, &at) > 0) roundTrip(&m, saves, rounds);
      break;
    }
    case PATTERN: {
      SearchPtnMgr m(nullptr, nullptr);
      if (m.importFile(path.c_str(), nullptr, &at) > 0) roundTrip(&m, saves, rounds);
      break;
    }
    case POINT: {
      LocPointMgr m(nullptr, nullptr);
      if (m.importFile(path.c_str(), nullptr) > 0) roundTrip(&m, saves, rounds);
      break;
    }
    default: {
      PathMgr m(nullptr, nullptr);
      if (m.importFile(path.c_str(), nullptr) > 0) roundTrip(&m, saves, rounds);
      break;
    }
  }
  return 0;
}
