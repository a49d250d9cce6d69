// The navigation files of a scenario that a database save writes beside the database file:
// the first byte picks the file (0: roads ".rds", 1: meshes ".msh", 2: wind zones ".wnd"), the
// rest is "<folder>/scn.<ext>", loaded by the scenario's manager as a database load does. A file
// that loads is saved, loaded into a fresh manager and saved again: after the normalising
// rounds (below) the saves must be the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "database/tests/support/db_test_env.h"
#include "fuzz/fuzz_support.h"
#include "navigation/mesh_mgr.h"
#include "navigation/road_mgr.h"
#include "navigation/wind_mgr.h"

namespace {

template <class Mgr>
std::string saved(Mgr* m, const std::string& folder, const char* ext, const char* what) {
  const std::string file = folder + "/scn." + ext;
  std::remove(file.c_str());
  if (!m->saveFile(folder.c_str(), "scn")) {
    std::fprintf(stderr, "the %s save of %s failed\n", what, file.c_str());
    __builtin_trap();
  }
  return readWholeFile(file);
}

template <class Mgr>
void roundTrip(const std::string& folder, const char* ext, int rounds) {
  Mgr m;
  if (m.loadFile(folder.c_str(), "scn") != 1) return;
  const std::string out = folder + "_saved";
  // A text of the file (the road cost code, a zone's code) is written as a counted block,
  // whose encoding turns a raw CR of a hand-made file, and the marker bytes found in a text,
  // into markers or spaces that read back as spaces: the first round trip may change such a
  // text, and blanks before a line end take more (fuzzTextRounds). Past those rounds,
  // every save must be the same.
  auto next = [&] {
    Mgr other;
    if (other.loadFile(out.c_str(), "scn") != 1) {
      std::fprintf(stderr, "%s/scn.%s, as saved, does not load\n", out.c_str(), ext);
      __builtin_trap();
    }
    return saved(&other, out, ext, "next");
  };
  fuzzRequireSettled(saved(&m, out, ext, "first"), rounds, next, out + "/scn." + ext, ext);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 3;
  const char* exts[] = {"rds", "msh", "wnd"};
  const std::string folder = fuzzInstall() + "/scenario";
  if (!fuzzWriteFile(folder + "/scn." + exts[which], data + 1, size - 1)) return 0;
  if (!fuzzWriteFile(folder + "_saved/folder", data, 0)) return 0;
  const int rounds = fuzzTextRounds(data, size);
  switch (which) {
    case 0: roundTrip<RoadMgr>(folder, exts[which], rounds); break;
    case 1: roundTrip<MeshMgr>(folder, exts[which], rounds); break;
    default: roundTrip<WindMgr>(folder, exts[which], rounds); break;
  }
  return 0;
}
