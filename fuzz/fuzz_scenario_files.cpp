// Scenario, entity and object files read on their own (outside the main file): the first byte
// picks the reader, the rest is the file. 0: a scenario file (".scn") imported into a
// scenario of a database; 1: an entity file (".ent") and 2: an order file (".ecmd") read by an
// entity of that scenario; 3 to 9: the object files of the model kinds (component, data model,
// panel, function, block diagram, curves, chart); 10: a batch file; 11 and 12: the
// repository's scenario and entity stores ("Scenario.db", "Entity.db" of a repository folder),
// read by a repository load.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <memory>

#include "database/database.h"
#include "database/entity.h"
#include "database/repository_stores.h"
#include "database/scenario.h"
#include "dbobj/repository.h"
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

template <class Obj>
void importObject(const std::string& path) {
  std::unique_ptr<Obj> object(new Obj(0, 0, "Object"));
  object->importFile(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % (sizeof kNames / sizeof kNames[0]);
  const std::string path = fuzzInstall() + "/objects/" + kNames[which];
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  switch (which) {
    case 0: case 1: case 2: {
      Database db;
      ScnRep* scenario = new ScnRep(&db);
      scenario->setName("Scenario", 1);
      db.addScenario(scenario);
      if (which == 0) {
        scenario->importFile(path.c_str());
      } else {
        EntRep* entity = new EntRep(scenario, TT_Entity, "Entity");
        scenario->addEntity(entity, 1);
        if (which == 1) entity->readEnt(path.c_str());
        else entity->readCommands(path.c_str());
      }
      break;
    }
    case 3: importObject<CompRep>(path); break;
    case 4: importObject<DModRep>(path); break;
    case 5: importObject<GlStRep>(path); break;
    case 6: importObject<MFilRep>(path); break;
    case 7: importObject<SFilRep>(path); break;
    case 8: { CurvesRep c(0, 0, "Curves"); c.importCrv(path.c_str()); break; }
    case 9: { ChartRep c(0, 0, "Chart"); c.importCht(path.c_str()); break; }
    case 10: { BatchList b; b.importFile(path.c_str()); break; }
    default: {
      static const char kIndex[] = "610\t0\n";
      const std::string folder = fuzzInstall() + "/objects";
      if (!fuzzWriteFile(folder + "/lib.rep", reinterpret_cast<const uint8_t*>(kIndex),
                         sizeof kIndex - 1))
        return 0;
      Database db;
      Repository repo;
      repo.load(folder.c_str(), "lib");
      repo.clear();
      std::remove(path.c_str());
      break;
    }
  }
  return 0;
}
