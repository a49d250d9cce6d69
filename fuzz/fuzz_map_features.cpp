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

// Both saves kept beside the file (".first", ".second"), for the one who reads the fault.
void keepBoth(const std::string& file, const std::string& first, const std::string& second) {
  fuzzWriteFile(file + ".first", reinterpret_cast<const uint8_t*>(first.data()), first.size());
  fuzzWriteFile(file + ".second", reinterpret_cast<const uint8_t*>(second.data()), second.size());
}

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

// The normalising rounds a save may take (see roundTrip): one, and one more for each byte of
// the input that a counted text block normalises (CR, the block's markers 0xBC and 0xBD, a
// space). A text that opens with blanks before a line end loses one of them with every save:
// the block's encoding writes a leading space as the CR marker, which reads back as a space,
// and drops a CR before a line end (a fault of the shared text encoding, core/text_io.cpp).
int normalisingRounds(const uint8_t* data, size_t size) {
  int rounds = 1;
  for (size_t i = 1; i < size && rounds < 64; i++)
    if (data[i] == '\r' || data[i] == 0xBC || data[i] == 0xBD || data[i] == ' ') rounds++;
  return rounds;
}

// What the manager holds, saved, loaded into a fresh one and saved again: the same bytes,
// after one normalising round. A value a feature works out on load (a zone's box and centre
// from its shapes' vertices) is written at the file's printed precision and worked out again
// from the printed values, so the first round trip may move it in its last printed digit; a
// code text takes more rounds (normalisingRounds). Past those rounds, every save must be the
// same.
template <class Mgr>
void roundTrip(Mgr* m, const std::string& folder, int rounds) {
  if (m->items.nbElem() == 0) return;
  std::string previous = saved(m, folder, "first");
  const std::string file = FeatureMgr::filePath(folder.c_str(), m->name, "scn");
  for (int round = 0; round <= rounds; round++) {
    Mgr other(nullptr, nullptr);
    if (other.loadFile(file.c_str()) != 1) {
      std::fprintf(stderr, "%s: the saved feature file %s does not load\n", m->name, file.c_str());
      __builtin_trap();
    }
    const std::string next = saved(&other, folder, "next");
    if (next == previous) return;
    if (round == rounds) {
      std::fprintf(stderr, "%s: %s saved, loaded and saved again differs from the save before\n",
                   m->name, file.c_str());
      keepBoth(file, previous, next);
      __builtin_trap();
    }
    previous = next;
  }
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
  const int rounds = normalisingRounds(data, size);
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
