// Writes the generator's fixture database "gen_fixture" (codegen/tests/data/): one scenario
// "Basic" with its player, one entity "rover" and the catalog entry "rover", made through the
// kernel, and the model "Fx" with the data model "FxData" (its react switch set) and the
// component "FxTick" (it prints its first ticks), both attached to the entity "rover", the graph "FxGraph" with the curve sets
// "FxLift" and "FxDrag" and the graph "FxEmpty" without curves. Usage: CORVANE_DIR=<build> codegen_make_fixture <parent folder>.
#include <cstdio>
#include <string>

#include "behaviour/attachment.h"
#include "codegen/gen_program.h"
#include "core/id_counter.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/run_logs.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "models/model.h"
#include "models/model_list.h"
#include "database/scenario.h"
#include "platform/fs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: codegen_make_fixture <parent folder>\n", stderr);
    return 2;
  }
  genProcessSetUp();
  const std::string dir = std::string(argv[1]) + "/gen_fixture";
  fsRemoveTree(dir.c_str());
  fsMakeDirs(dir.c_str());
  setIdMode(0);
  setIdFile(dir.c_str());
  setIdCounter(100);
  Database db;
  db.options.setTargetName("gen_fixture");
  db.options.clockFrequency = 30;
  ScnRep* s = new ScnRep(&db);
  s->setName("Basic", 1);
  db.addScenario(s);
  s->player.id = nextId();
  s->player.setName("Basic_player", 1);
  EntRep* rover = new EntRep(s, TT_Entity, "rover");
  if (!s->addEntityWithId(rover, nextId(), "rover", 0)) {
    std::fputs("cannot add the entity\n", stderr);
    return 1;
  }
  rover->placeAt(1000, 2000, 0);
  if (!s->addCatalogCopy(rover, "rover")) {
    std::fputs("cannot add the catalog entry\n", stderr);
    return 1;
  }
  if (auto* models = dynamic_cast<ModelList*>(db.models)) {
    ModelRep* fx = models->createModel("Fx");
    auto* data = dynamic_cast<DModRep*>(fx->createMember(TT_DataModel, 10, 10, "FxData"));
    auto* tick = dynamic_cast<CompRep*>(fx->createMember(TT_Component, 10, 100, "FxTick"));
    if (!data || !tick) {
      std::fputs("cannot add the model members\n", stderr);
      return 1;
    }
    tick->rename("FxTick", 0);
    data->reactAccept1 = 1;
    char vars[] = "public:\n    int count = 0;\n";
    tick->variables.setText(vars, "");
    char run[] = "   count++;\n   if (count <= 3) printf(\"FxTick tic %d\\n\", count);\n";
    tick->runtimeCode.setText(run, "");
    if (!attachTo(rover, tick, 0, 120, 0) || !attachTo(rover, data, 0, 120, 60)) {
      std::fputs("cannot attach the model members\n", stderr);
      return 1;
    }
  }
  if (auto* graphs = dynamic_cast<GraphList*>(db.graphs)) {
    GraphRep* g = graphs->create("FxGraph");
    int x = 60;
    for (const char* name : {"FxLift", "FxDrag"}) {
      auto* set = dynamic_cast<CurvesRep*>(g->createMember(TT_Curves, x, 60, name));
      if (!set) {
        std::fputs("cannot add the curve sets\n", stderr);
        return 1;
      }
      set->addCurve(0);
      if (CurveRec* curve = set->findCurve(0))
        for (int i = 0; i < 3; i++) {
          CurvePoint p;
          p.x = (float)i;
          p.y = (float)(2 * i);
          p.px = i;
          p.py = 2 * i;
          curve->points.push_back(p);
        }
      set->update();
      x += 160;
    }
    graphs->create("FxEmpty");
  }
  db.setStartScenario("Basic");
  db.relinkAll();
  // No folders of the machine that makes the fixture.
  if (ModelList* models = currentModelList()) models->setMfileFolder("");
  if (RunLogs* logs = dynamic_cast<RunLogs*>(db.runLogs)) logs->folder[0] = '\0';
  db.options.setSymbolFile("");
  db.options.setSymbol2525File("");
  if (db.save(argv[1], "gen_fixture") != 1) {
    std::fprintf(stderr, "the save failed: %s\n", db.messages ? db.messages : "");
    return 1;
  }
  std::printf("%s\n", dir.c_str());
  return 0;
}
