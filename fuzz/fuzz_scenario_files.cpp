// Scenario, entity and object files read on their own (outside the main file): the first byte
// picks the reader, the rest is the file. 0: a scenario file (".scn") imported into a
// scenario of a database; 1: an entity file (".ent") and 2: an order file (".ecmd") read by an
// entity of that scenario; 3 to 9: the object files of the model kinds (component, data model,
// panel, function, block diagram, curves, chart); 10: a batch file; 11 and 12: the
// repository's scenario and entity stores ("Scenario.db", "Entity.db" of a repository folder),
// read by a repository load.
// A file that is read is written by the reader's own writer, that file read into a fresh
// object and written again, and both writes must be the same byte for byte: what the writer
// wrote must read back as what it was. The one normalising round allowed: writing a text
// block puts the text into the block's form (fileWriteText, core/text_io.h: a lone CR reads
// back as a space, a run of empty lines keeps one, leading spaces are stored as markers), so
// the object read is written twice and the second write, which holds the texts as the first
// left them, is the one compared. A file of an older version (the second number of its first
// line) is upgraded by its first write, and some old fields have no form in the current
// version (an old data model's name is taken as it stands, a current one's as an identifier):
// such a file gets one whole round more, its upgraded write read and written before the
// compared pair. A first write that is refused (an object this build cannot write, with its
// message) ends the run.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>

#include "core/id_counter.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/repository_stores.h"
#include "database/scenario.h"
#include "dbobj/base_item.h"
#include "dbobj/repository.h"
#include "database/tests/support/db_test_env.h"
#include "fuzz/fuzz_support.h"
#include "models/batch.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/glstudio.h"
#include "models/graph.h"
#include "models/matlab_function.h"
#include "models/simulink.h"

namespace {

const char* const kNames[] = {"s.scn", "e.ent", "e.ecmd", "c.cpt", "d.dml", "g.slk", "m.mtl",
                              "k.slk", "v.crv", "h.cht", "b.vwr",
                              "lib/Scenario.db", "lib/Entity.db"};

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "scenario_files round trip: %s %s\n", what, detail.c_str());
  __builtin_trap();
}

// A file's reader and writer on one fresh object: read(path) and write(path), 1 done.
// A scenario of its own database, its scenario and entity files.
struct ScenarioFile {
  Database db;
  ScnRep* scenario = new ScnRep(&db);
  ScenarioFile() {
    scenario->setName("Scenario", 1);
    db.addScenario(scenario);
  }
  int read(const char* path) { return scenario->importFile(path); }
  int write(const char* path) { return scenario->exportFile(path); }
};

struct EntityFile : ScenarioFile {
  EntRep* entity = new EntRep(scenario, TT_Entity, "Entity");
  explicit EntityFile(bool orders) : orders(orders) { scenario->addEntity(entity, 1); }
  int read(const char* path) { return orders ? entity->readCommands(path) : entity->readEnt(path); }
  int write(const char* path) {
    return orders ? entity->writeCommands(path) : entity->writeEnt(path);
  }
  bool orders;
};

template <class Obj>
struct ObjectFile {
  std::unique_ptr<Obj> object{new Obj(0, 0, "Object")};
  int read(const char* path) { return object->importFile(path); }
  int write(const char* path) { return object->exportFile(path); }
};

struct CurvesFile {
  CurvesRep curves{0, 0, "Curves"};
  int read(const char* path) { return curves.importCrv(path); }
  int write(const char* path) { return curves.exportCrv(path); }
};

struct ChartFile {
  ChartRep chart{0, 0, "Chart"};
  int read(const char* path) { return chart.importCht(path); }
  int write(const char* path) { return chart.exportCht(path); }
};

struct BatchFile {
  BatchList batches;
  int read(const char* path) { return batches.importFile(path); }
  int write(const char* path) { return batches.exportFile(path); }
};

// Reads path into a fresh File; when it is read, writes it twice, reads the second write into
// another and writes that: those two writes must be the same. name is the input's file name
// (its extension the writer's). An import is a copy with ids of its own, so both rounds draw
// their ids from the same counter value.
template <class File, class... Args>
void roundTrip(const std::string& path, const char* name, bool upgrade, Args... args) {
  const std::string folder = fuzzInstall() + "/objects/written";
  const std::string normalising = folder + "/normalising_" + name;
  const std::string first = folder + "/first_" + name, second = folder + "/second_" + name;
  if (!fuzzFreshFolder(folder)) return;
  const int ids = 100;
  setIdCounter(ids);
  {
    File file(args...);
    if (!file.read(path.c_str()) || !file.write(normalising.c_str())) return;
    if (!file.write(first.c_str())) fail("an object written once cannot be written again:", first);
  }
  // The write compared with the next one: the first, or the upgraded one of an older file.
  std::string compared = first;
  if (upgrade) {
    compared = folder + "/upgraded_" + name;
    setIdCounter(ids);
    File upgraded(args...);
    if (!upgraded.read(first.c_str())) fail("the upgrading write does not read back:", first);
    if (!upgraded.write(compared.c_str()))
      fail("what the upgrading write held cannot be written:", compared);
  }
  setIdCounter(ids);
  File again(args...);
  if (!again.read(compared.c_str())) fail("the first write does not read back:", compared);
  if (!again.write(second.c_str())) fail("what was read back cannot be written:", second);
  if (readWholeFile(compared) != readWholeFile(second))
    fail("the second write changed", compared + " (" + second + ")");
}

// True when the file's first line names a version (its second number) older than this
// build's; a line without two numbers is taken as current.
bool olderVersion(const uint8_t* data, size_t size) {
  const std::string head(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
  int type = 0, version = 0;
  return std::sscanf(head.c_str(), "%d %d", &type, &version) == 2 && version < DB_FILE_VERSION;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzTrimLog();
  const int which = data[0] % (sizeof kNames / sizeof kNames[0]);
  const std::string path = fuzzInstall() + "/objects/" + kNames[which];
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  const char* name = kNames[which];
  const bool upgrade = olderVersion(data + 1, size - 1);
  switch (which) {
    case 0: roundTrip<ScenarioFile>(path, name, upgrade); break;
    case 1: case 2: roundTrip<EntityFile>(path, name, upgrade, which == 2); break;
    case 3: roundTrip<ObjectFile<CompRep>>(path, name, upgrade); break;
    case 4: roundTrip<ObjectFile<DModRep>>(path, name, upgrade); break;
    case 5: roundTrip<ObjectFile<GlStRep>>(path, name, upgrade); break;
    case 6: roundTrip<ObjectFile<MFilRep>>(path, name, upgrade); break;
    case 7: roundTrip<ObjectFile<SFilRep>>(path, name, upgrade); break;
    case 8: roundTrip<CurvesFile>(path, name, upgrade); break;
    case 9: roundTrip<ChartFile>(path, name, upgrade); break;
    case 10: roundTrip<BatchFile>(path, name, upgrade); break;
    default: {
      // The stores are saved with the repository (twice, see above), loaded from the second
      // save and saved into another folder: both saves must hold the same files.
      static const char kIndex[] = "610\t0\n";
      const std::string folder = fuzzInstall() + "/objects";
      const std::string normalising = fuzzInstall() + "/repo0";
      const std::string first = fuzzInstall() + "/repo1", second = fuzzInstall() + "/repo2";
      if (!fuzzWriteFile(folder + "/lib.rep", reinterpret_cast<const uint8_t*>(kIndex),
                         sizeof kIndex - 1) ||
          !fuzzFreshFolder(normalising) || !fuzzFreshFolder(first) || !fuzzFreshFolder(second))
        return 0;
      Database db;
      {
        Repository repo;
        int saved = repo.load(folder.c_str(), "lib") && repo.save(normalising.c_str(), "lib");
        if (saved && !repo.save(first.c_str(), "lib"))
          fail("a repository saved once cannot be saved again:", first);
        repo.clear();
        std::remove(path.c_str());
        if (!saved) return 0;
      }
      std::string compared = first;
      if (upgrade) {
        compared = fuzzInstall() + "/repo_upgraded";
        if (!fuzzFreshFolder(compared)) return 0;
        Repository repo;
        if (!repo.load(first.c_str(), "lib")) fail("the upgrading save does not load:", first);
        if (!repo.save(compared.c_str(), "lib")) fail("what was loaded cannot be saved:", compared);
        repo.clear();
      }
      Repository repo;
      if (!repo.load(compared.c_str(), "lib")) fail("the first save does not load:", compared);
      if (!repo.save(second.c_str(), "lib")) fail("what was loaded cannot be saved:", second);
      repo.clear();
      const std::string differs = fuzzFolderDifference(compared, second);
      if (!differs.empty())
        fail("the second save changed", compared + differs + " (" + second + differs + ")");
      break;
    }
  }
  return 0;
}
