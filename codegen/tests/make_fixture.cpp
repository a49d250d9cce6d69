// Writes the generator's fixture databases (codegen/tests/data/), made through the kernel:
// "gen_fixture", one scenario "Basic" with its player, one entity "rover" and the catalog
// entry "rover", the model "Fx" with the data model "FxData" (its react switch set) and the
// component "FxTick" (it prints its first ticks), both attached to the entity "rover", the
// graph "FxGraph" with the curve sets "FxLift" and "FxDrag" and the graph "FxEmpty" without
// curves; and "gen_logic", the same scenario with the logic "Patrol" (task Run, state Idle, the
// transition Go from Run to Idle with a condition and an action, action Mark, choice Pick,
// splitter Fork, delay Hold with a condition, synchro Join waiting for Run and Mark, group B
// in group A with the task Deep) and the knowledge "Sense" (a context per rule kind); and
// "gen_chart", "gen_fixture" whose graph "FxGraph" also holds the chart "FxSpeed" registered
// for "rover", which "FxTick" feeds each tick. The build compiles the engines of all three. Usage: CORVANE_DIR=<build> codegen_make_fixture <parent folder>.
#include <cstdio>
#include <string>

#include "codegen/gen_program.h"
#include "core/id_counter.h"
#include "behaviour/attachment.h"
#include "behaviour/context.h"
#include "behaviour/delay.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/rule.h"
#include "behaviour/logic.h"
#include "behaviour/synchro.h"
#include "behaviour/logic_manager.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/run_logs.h"
#include "models/model_list.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "models/model.h"
#include "database/scenario.h"
#include "platform/fs.h"

namespace {

void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

void addPatrol(Database& db) {
  auto* part = dynamic_cast<LogicsPart*>(db.logics);
  if (!part) return;
  LogkRep* l = part->manager.create("Patrol");
  auto* run = static_cast<BaseObj*>(l->createElement(TT_Task, 50, 50, "Run"));
  auto* idle = static_cast<BaseObj*>(l->createElement(TT_State, 50, 200, "Idle"));
  setText(run->source, "  fputs(\"Run ticks\\n\", stdout);\n  return AGAIN;\n");
  setText(idle->source, "  fputs(\"Idle\\n\", stdout);\n");
  LinkRep* go = l->addTransition(TT_Link, run, 4, idle, 8, "Go");
  go->trigger.conditionMode = 15;
  setText(go->trigger.condition, "  return true;\n");
  setText(go->source, "  fputs(\"Go\\n\", stdout);\n");
  auto* mark = static_cast<BaseObj*>(l->createElement(TT_Action, 200, 50, "Mark"));
  setText(mark->source, "  fputs(\"Mark\\n\", stdout);\n");
  auto* pick = static_cast<BaseObj*>(l->createElement(TT_Choice, 200, 150, "Pick"));
  setText(pick->source, "  return true;\n");
  l->createElement(TT_Splitter, 200, 250, "Fork");
  auto* hold = static_cast<DelayRep*>(l->createElement(TT_Delay, 300, 50, "Hold"));
  hold->trigger.conditionMode = 15;
  setText(hold->trigger.condition, "  fputs(\"Hold\\n\", stdout);\n  return true;\n");
  auto* join = static_cast<SyncRep*>(l->createElement(TT_Synchro, 300, 150, "Join"));
  join->addInput(run);
  join->addInput(mark);
  // Group B inside group A, with the task Deep inside B.
  GroupRep* a = l->groups.create(l, 400, 50, "A");
  l->openGroup(a);
  auto* b = static_cast<GroupRep*>(l->createElement(TT_Group, 50, 50, "B"));
  l->openGroup(b);
  auto* deep = static_cast<BaseObj*>(l->createElement(TT_Task, 50, 50, "Deep"));
  setText(deep->source, "  fputs(\"Deep\\n\", stdout);\n  (void) _group;\n  return AGAIN;\n");
  l->closeGroups(2);
}

// Knowledge "Sense": one context per rule kind 1 to 7 (10 s for kinds 3 and 5), each rule
// printing its kind.
void addSense(Database& db) {
  auto* part = dynamic_cast<KnowledgePart*>(db.knowledge);
  if (!part) return;
  KnowRep* k = part->manager.create("Sense");
  for (int kind = 1; kind <= 7; kind++) {
    const std::string name = "Kind" + std::to_string(kind);
    auto* c = static_cast<CntxtRep*>(k->createElement(TT_Context, 50, 50 + 100 * kind, name.c_str()));
    if (!c) continue;
    auto* r = new Rule(c);
    c->addRule(r);
    r->fireMode = kind;
    if (kind == 3 || kind == 5) std::snprintf(r->restartDelay, sizeof r->restartDelay, "00:00:10");
    setText(r->condition, "true");
    const std::string act = "fputs(\"rule " + std::to_string(kind) + "\\n\", stdout)";
    setText(r->action, act.c_str());
  }
}

// The model "Fx" with its members attached to the entity, and the graphs; 0 with a line on
// failure.
int addModelsAndGraphs(Database& db, EntRep* rover, bool withChart) {
  if (auto* models = dynamic_cast<ModelList*>(db.models)) {
    ModelRep* fx = models->createModel("Fx");
    auto* data = dynamic_cast<DModRep*>(fx->createMember(TT_DataModel, 10, 10, "FxData"));
    auto* tick = dynamic_cast<CompRep*>(fx->createMember(TT_Component, 10, 100, "FxTick"));
    if (!data || !tick) {
      std::fputs("cannot add the model members\n", stderr);
      return 0;
    }
    tick->rename("FxTick", 0);
    data->reactAccept1 = 1;
    char vars[] = "public:\n    int count = 0;\n";
    tick->variables.setText(vars, "");
    char run[] = "   count++;\n   if (count <= 3) printf(\"FxTick tic %d\\n\", count);\n";
    char runChart[] =
        "   count++;\n   if (count <= 3) printf(\"FxTick tic %d\\n\", count);\n"
        "   entity->setChartData(\"FxSpeed\", (float)count, count, 2 * count);\n";
    tick->runtimeCode.setText(withChart ? runChart : run, "");
    if (!attachTo(rover, tick, 0, 120, 0) || !attachTo(rover, data, 0, 120, 60)) {
      std::fputs("cannot attach the model members\n", stderr);
      return 0;
    }
  }
  if (auto* graphs = dynamic_cast<GraphList*>(db.graphs)) {
    GraphRep* g = graphs->create("FxGraph");
    int x = 60;
    for (const char* name : {"FxLift", "FxDrag"}) {
      auto* set = dynamic_cast<CurvesRep*>(g->createMember(TT_Curves, x, 60, name));
      if (!set) {
        std::fputs("cannot add the curve sets\n", stderr);
        return 0;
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
    if (withChart) {
      auto* chart = dynamic_cast<ChartRep*>(g->createMember(TT_Chart, 60, 200, "FxSpeed"));
      if (!chart || !chart->addEntity(rover)) {
        std::fputs("cannot add the chart\n", stderr);
        return 0;
      }
    }
    graphs->create("FxEmpty");
  }
  return 1;
}

int make(const char* parent, const char* name, bool withLogic, bool withChart = false) {
  const std::string dir = std::string(parent) + "/" + name;
  fsRemoveTree(dir.c_str());
  fsMakeDirs(dir.c_str());
  setIdMode(0);
  setIdFile(dir.c_str());
  setIdCounter(100);
  Database db;
  db.options.setTargetName(name);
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
  if (withLogic) {
    addPatrol(db);
    addSense(db);
  } else if (!addModelsAndGraphs(db, rover, withChart)) {
    return 1;
  }
  db.setStartScenario("Basic");
  db.relinkAll();
  // No folders of the machine that makes the fixture.
  if (ModelList* models = currentModelList()) models->setMfileFolder("");
  if (RunLogs* logs = dynamic_cast<RunLogs*>(db.runLogs)) logs->folder[0] = '\0';
  db.options.setSymbolFile("");
  db.options.setSymbol2525File("");
  if (db.save(parent, name) != 1) {
    std::fprintf(stderr, "the save failed: %s\n", db.messages ? db.messages : "");
    return 1;
  }
  std::printf("%s\n", dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: codegen_make_fixture <parent folder>\n", stderr);
    return 2;
  }
  genProcessSetUp();
  if (int rc = make(argv[1], "gen_fixture", false)) return rc;
  if (int rc = make(argv[1], "gen_logic", true)) return rc;
  return make(argv[1], "gen_chart", false, true);
}
