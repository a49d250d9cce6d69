// Writes the generator's fixture databases (codegen/tests/data/), made through the kernel:
// "gen_fixture", one scenario "Basic" with its player, one entity "rover" and the catalog
// entry "rover", the model "Fx" with the data model "FxData" (its react switch set) and the
// component "FxTick" (it prints its first ticks), both attached to the entity "rover", the
// graph "FxGraph" with the curve sets "FxLift" and "FxDrag" and the graph "FxEmpty" without
// curves; "gen_logic", the same scenario with the logic "Patrol" (every element kind, group B
// in group A, a flow that prints a line at each element, see addPatrol) and the knowledge
// "Sense" (a context per rule kind), both attached to the entity "rover"; "gen_sql", the
// same scenario with a model whose component prints the rows of an SQL table and the SQL schema
// "corvaneFx" (see addSqlSchema); and "gen_chart", "gen_fixture" whose graph "FxGraph" also
// holds the chart "FxSpeed" registered for "rover", which "FxTick" feeds each tick; and
// "gen_classes", the same scenario with user classes, routines, a plan, meshes, wind zones,
// batches, a pattern and a second scenario (see addClasses). The build compiles the engines of
// all of them. "net_exchange": the same scenario whose entity "rover" slides east along the x axis
// at 20 m/s, with socket pairs over UDP unicast, multicast, broadcast and TCP (each receiver
// printing the message structures that arrive) and the DIS PDU "EsOut" sending the rover's
// Entity State at 5 Hz through the socket "DisOut", while "DisIn" hands every datagram waiting
// at a step to the DIS manager and prints what the PDU "EsIn" keeps (see addNetExchange),
// and two DDS topics of a keyed structure, one writing and one reading (see addDds), and a
// CIGI manager whose packet "RoverCtl" sends the rover's Entity Control (in degrees) to an image
// generator on 127.0.0.1 (see addCigi). The socket "UniOut", the PDU "EsIn" and the topic "tracks_in"
// print a line at CLEAN.
// Usage: CORVANE_DIR=<build> codegen_make_fixture <parent folder> [fixture name] (a name: that
// one only). A remake gives the committed fixtures byte for byte (the test fixture_remake). "hla_federate": "gen_fixture" with an HLA federation (see
// addHla). "gen_stanag": the same scenario with STANAG 4586 messages (see addStanag).
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "codegen/driver/gen_program.h"
#include "core/folders.h"
#include "core/id_counter.h"
#include "core/random.h"
#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "behaviour/context.h"
#include "behaviour/delay.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/rule.h"
#include "behaviour/logic.h"
#include "behaviour/synchro.h"
#include "behaviour/action.h"
#include "behaviour/attachment.h"
#include "behaviour/choice.h"
#include "behaviour/group.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "dbobj/node.h"
#include "dbobj/trigger.h"
#include "dbobj/point_rep.h"
#include "behaviour/logic_manager.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/run_logs.h"
#include "models/batch.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/hmi_label/hmi_label.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "models/model.h"
#include "models/sql_schema.h"
#include "networks/networks.h"
#include "networks/fed_item.h"
#include "networks/fed_list.h"
#include "networks/stn_def.h"
#include "networks/stn_msg.h"
#include "database/scenario.h"
#include "platform/fs.h"
#include "dbobj/plan_point.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "networks/dds_list.h"
#include "networks/dds_types.h"
#include "networks/networks.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "navigation/wind_zone.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

// The C clock of this program stands still at the time the fixture being made was first made
// (fixtureClock): the stamps the kernel gives objects read it, and a remake writes the stamps
// the committed fixture holds.
namespace {
std::time_t fixtureClock = 0;
}  // namespace

extern "C" std::time_t time(std::time_t* out) noexcept {
  if (out) *out = fixtureClock;
  return fixtureClock;
}

namespace {

// The fixtures in the order a whole run makes them, with what each committed one was first made
// with, which a remake takes again: the clock of its stamps, and how many numbers the process's
// random generator had given before its database was made (the database id, the STANAG list's
// counter and other counters are drawn at construction; one process makes several fixtures,
// and the draws the kernel makes before them have changed since). "gen_fixture" was made before
// the relink gave every HLA object model the standard types: its model is empty.
struct Fixture {
  const char* name;
  std::time_t clock;
  int draws;
  bool logic, chart, emptyObjectModel;
};
const Fixture kFixtures[] = {
    {"gen_fixture", 1797565277, 0, false, false, true}, {"gen_sql", 1797569097, 3, false, false, false},
    {"gen_classes", 1797580260, 7, false, false, false}, {"gen_logic", 1797570415, 3, true, false, false},
    {"net_exchange", 1797599203, 1, false, false, false}, {"gen_hmi", 1797599210, 1, false, false, false},
    {"hla_federate", 1797601113, 1, false, false, false}, {"gen_stanag", 1797599945, 1, false, false, false},
    {"gen_chart", 1797571966, 6, false, true, false},
};

void setText(CodeItem& item, const char* text) {
  std::string copy(text);
  item.setText(&copy[0], "");
}

// An element's entry point (made when missing) with its trigger: on the event named, or at
// the logic's start when name is null.
void enterOn(BaseObj* element, const char* name) {
  auto* node = dynamic_cast<NodeObj*>(element);
  auto* p = node ? static_cast<PointRep*>(node->getPoint(TT_EPoint)) : nullptr;
  if (!p && node) p = node->createPoint(TT_EPoint);
  if (!p) return;
  p->trigger.kind = name ? 0 : 12;
  p->trigger.eventMode = name ? 14 : 0;
  p->trigger.conditionMode = 0;
  p->rate.period = 0;
  p->rate.mode = 0;
  if (name) p->trigger.setKeywords(name);
}

// The flow of Patrol, each element printing a line as it runs: "_Start" enters Run, which
// ticks twice into Fork; Fork's first exit waits in Hold until its condition holds, Pick takes
// its YES exit to Mark, which arrives at Join; Fork's second exit arrives at Join first. Join
// fires into Branch: Idle (whose transition Go waits for its condition or the event "Seen")
// and the group A, whose member B starts Deep, which raises "Seen": Go's filter and action
// run, Idle leaves for Rest.
void addPatrol(Database& db, EntRep* rover) {
  auto* part = dynamic_cast<LogicsPart*>(db.logics);
  if (!part) return;
  LogkRep* l = part->manager.create("Patrol");
  auto* run = static_cast<TaskRep*>(l->createElement(TT_Task, 50, 50, "Run"));
  setText(run->variables, "    int n = 0;\n");
  // Its first tick also starts the rover's knowledge (no attachment point starts it here).
  setText(run->source,
          "  /// counts its ticks\n  n++;\n  printf(\"Run tic %d\\n\", n);\n"
          "  Cv_Knowledge* sense = (Cv_Knowledge*) ent()->knowledges.get(0);\n"
          "  if (n == 1 && sense && sense->disabled) sense->activate(NULL, NULL);\n"
          "  return n < 2 ? AGAIN : DONE;\n");
  enterOn(run, "_Start");
  setText(run->description, "Ticks twice.");
  auto* fork = static_cast<SplitRep*>(l->createElement(TT_Splitter, 50, 150, "Fork"));
  auto* hold = static_cast<DelayRep*>(l->createElement(TT_Delay, 50, 250, "Hold"));
  hold->trigger.kind = 0;
  hold->trigger.eventMode = 0;
  hold->trigger.conditionMode = 15;
  hold->rate.period = 0;   // its condition asked at every step
  hold->rate.cyclic = 1;
  hold->rate.mode = 0;
  setText(hold->trigger.condition,
          "  /// the second time\n  static int n = 0;\n  n++;\n  printf(\"Hold waits %d\\n\", n);\n  return n >= 2;\n");
  std::snprintf(hold->trigger.name, sizeof hold->trigger.name, "twice");
  auto* pick = static_cast<ChoiceRep*>(l->createElement(TT_Choice, 50, 350, "Pick"));
  setText(pick->source, "  fputs(\"Pick YES\\n\", stdout);\n  return YES;\n");
  auto* mark = static_cast<ActnRep*>(l->createElement(TT_Action, 50, 450, "Mark"));
  setText(mark->source, "  fputs(\"Mark\\n\", stdout);\n");
  auto* join = static_cast<SyncRep*>(l->createElement(TT_Synchro, 200, 150, "Join"));
  auto* branch = static_cast<SplitRep*>(l->createElement(TT_Splitter, 200, 250, "Branch"));
  auto* idle = static_cast<StateRep*>(l->createElement(TT_State, 200, 350, "Idle"));
  setText(idle->source, "  fputs(\"Idle do\\n\", stdout);\n");
  setText(idle->init, "  fputs(\"Idle exit\\n\", stdout);\n");
  auto* rest = static_cast<StateRep*>(l->createElement(TT_State, 200, 450, "Rest"));
  setText(rest->source, "  fputs(\"Rest do\\n\", stdout);\n");
  // Rest's exit waits for a fact that nothing raises.
  if (PointRep* out = rest->createPoint(TT_XPoint)) {
    out->trigger.kind = 0;
    out->trigger.eventMode = 16;
    out->trigger.conditionMode = 0;
    out->trigger.setKeywords("Done");
  }
  LinkRep* go = l->addTransition(TT_Link, idle, 4, rest, 8, "Go");
  go->trigger.kind = 0;
  go->trigger.conditionMode = 15;
  go->rate.period = 0;
  go->rate.cyclic = 1;
  go->rate.mode = 0;
  setText(go->trigger.condition,
          "  /// never holds\n  static int once = 0;\n  if (!once++) fputs(\"Go cond\\n\", stdout);\n  return false;\n");
  go->trigger.eventMode = 14;
  go->trigger.setKeywords("Seen,Found");
  setText(go->trigger.filter, "  /// any of them\n  printf(\"Go filter %s\\n\", _event->name);\n  return true;\n");
  setText(go->source, "  fputs(\"Go act\\n\", stdout);\n");
  // Group B inside group A, with the task Deep inside B.
  GroupRep* a = l->groups.create(l, 400, 50, "A");
  l->openGroup(a);
  auto* b = static_cast<GroupRep*>(l->createElement(TT_Group, 50, 50, "B"));
  enterOn(b, nullptr);
  l->createElement(TT_State, 50, 150, "Wait");   // never entered
  l->openGroup(b);
  auto* deep = static_cast<BaseObj*>(l->createElement(TT_Task, 50, 50, "Deep"));
  setText(deep->variables, "    int shown = 0;\n");
  setText(deep->source,
          "  if (!shown++) {\n    fputs(\"Deep\\n\", stdout);\n    ent()->raiseEvent(\"Seen\", T_None, NULL, 0);\n  }\n"
          "  (void) _group;\n  return AGAIN;\n");
  enterOn(deep, nullptr);
  l->closeGroups(2);

  run->setArrowTarget(fork);
  fork->setFirstTarget(hold);
  fork->setSecondTarget(join);
  hold->arrows[0]->setTarget(pick);
  pick->setYesTarget(mark);
  mark->setArrowTarget(join);
  join->addInput(fork);
  join->addInput(mark);
  join->arrows[0]->setTarget(branch);
  branch->setFirstTarget(idle);
  branch->setSecondTarget(a);
  // A watcher (generated only with the watcher switch on) and a switched-off logic.
  if (auto* lamp = static_cast<BaseObj*>(l->createElement(TT_Watcher, 300, 350, "Lamp")))
    setText(lamp->source,
            "  /// on while Idle\n  static int shown = 0;\n  if (!shown++) fputs(\"Lamp on\\n\", stdout);\n"
            "  return ON;\n");
  if (LogkRep* parked = part->manager.create("Parked")) parked->off = 1;
  if (rover) attachTo(rover, l, 0, 120, 0);
}

// Knowledge "Sense": one context per rule kind 1 to 7 (10 s for kinds 3 and 5), each rule
// printing its kind; the contexts of kinds 1 and 2 start with the knowledge.
void addSense(Database& db, EntRep* rover) {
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
    if (kind > 2) continue;
    enterOn(c, nullptr);
    c->rate.period = 0;   // a step of the context at every step of the engine
    c->rate.mode = 0;
  }
  if (!rover) return;
  if (BaseBhv* a = attachTo(rover, k, 0, 120, 60)) enterOn(a, "_Start");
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

// A column of an SQL table: name, type, length, default and the switches given by letters
// (a auto increment, b binary, k primary key, n not null, q unique, u unsigned, z zerofill).
void addColumn(SqlTableRep* t, const char* name, const char* type, const char* length, const char* def,
               const char* switches) {
  SqlColumn* c = t->newColumn();
  std::snprintf(c->name, sizeof c->name, "%s", name);
  std::snprintf(c->type, sizeof c->type, "%s", type);
  std::snprintf(c->defaultValue, sizeof c->defaultValue, "%s", def);
  c->typeParameter = length;
  for (const char* s = switches; *s; s++) {
    if (*s == 'a') c->autoIncrement = 1;
    if (*s == 'b') c->binary = 1;
    if (*s == 'k') c->primaryKey = 1;
    if (*s == 'n') c->notNull = 1;
    if (*s == 'q') c->unique = 1;
    if (*s == 'u') c->isUnsigned = 1;
    if (*s == 'z') c->zerofill = 1;
  }
  t->addColumn(c);
}

// "gen_sql": the model "Sq" with the component "SqRows" (it prints the rows read at start)
// attached to the rover, and the active schema "corvaneFx" (account corvane_fx@localhost)
// with the table Units (created, dropped first), Readings (its rows read into memory) and
// Archive (read without the memory switch: nothing is written for it).
int addSqlSchema(Database& db, EntRep* rover) {
  auto* models = dynamic_cast<ModelList*>(db.models);
  auto* sql = dynamic_cast<SqlDbList*>(db.sqlSchemas);
  if (!models || !sql) return 0;
  ModelRep* sq = models->createModel("Sq");
  auto* rows = dynamic_cast<CompRep*>(sq->createMember(TT_Component, 10, 100, "SqRows"));
  if (!rows) return 0;
  rows->rename("SqRows", 0);
  char vars[] = "public:\n    int shown = 0;\n";
  rows->variables.setText(vars, "");
  char run[] =
      "   if (!shown) {\n"
      "      shown = 1;\n"
      "      printf(\"SqRows %d rows\\n\", db_corvanefx.Readings.nbElem());\n"
      "      for (int i = 0; i < db_corvanefx.Readings.nbElem(); i++) {\n"
      "         TCorvaneFxReadings* r = db_corvanefx.Readings.get(i);\n"
      "         printf(\"SqRow %d|%s|%.2f|%s|%s|%s\\n\", r->id, r->label, r->value, r->note ? r->note : \"NULL\",\n"
      "                r->kind ? r->kind : \"NULL\", r->day);\n"
      "      }\n"
      "      fflush(stdout);\n"
      "   }\n";
  rows->runtimeCode.setText(run, "");
  if (!attachTo(rover, rows, 0, 120, 0)) return 0;

  std::snprintf(sql->host, sizeof sql->host, "%s", "localhost");
  std::snprintf(sql->user, sizeof sql->user, "%s", "corvane_fx");
  SqlDbRep* schema = sql->create("corvaneFx");
  SqlTableRep* units = schema ? schema->createTable(TT_SqlTable, 50, 50, "Units") : nullptr;
  SqlTableRep* readings = schema ? schema->createTable(TT_SqlTable, 250, 50, "Readings") : nullptr;
  SqlTableRep* archive = schema ? schema->createTable(TT_SqlTable, 450, 50, "Archive") : nullptr;
  if (!units || !readings || !archive) return 0;
  units->startMode = 0;
  units->dropFirst = 1;
  addColumn(units, "id", "INT", "", "", "aknu");
  addColumn(units, "name", "VARCHAR()", "20", "'none'", "qn");
  addColumn(units, "speed", "DOUBLE", "", "1.5", "");
  addColumn(units, "code", "CHAR", "", "", "b");
  addColumn(units, "count", "INT", "", "7", "zu");
  readings->startMode = 1;
  readings->keepRows = 1;
  addColumn(readings, "id", "INT", "", "", "");
  addColumn(readings, "label", "VARCHAR()", "20", "", "");
  addColumn(readings, "value", "DOUBLE", "", "", "");
  addColumn(readings, "note", "TEXT", "", "", "");
  addColumn(readings, "kind", "ENUM", "", "", "");
  addColumn(readings, "day", "DATE", "", "", "");
  addColumn(readings, "flags", "VARBINARY()", "4", "", "");
  archive->startMode = 1;
  archive->keepRows = 0;
  addColumn(archive, "id", "INT", "", "", "");
  return 1;
}

// The behaviour tree "Drive" on the rover: under its root the sequence "Steps" with the leaf
// "Count" (running for two ticks, then succeeding), the inverter "Flip" over the failing leaf
// "Fail", the switched-off leaf "Skip" and the leaf "Done", each printing its ticks.
int addDrive(Database& db, EntRep* rover) {
  auto* part = dynamic_cast<BTreePart*>(db.behaviourTrees);
  BhvTreeRep* drive = part ? part->manager.newTree("Drive") : nullptr;
  if (!drive || !drive->root->addSequence(0, 0, "Steps")) return 0;
  BhvTreeNodeRep* steps = drive->root->child(0);
  if (!steps->addFunction(0, 0, "Count") || !steps->addInverter(0, 0, "Flip") ||
      !steps->addFunction(0, 0, "Skip") || !steps->addFunction(0, 0, "Done"))
    return 0;
  BhvTreeNodeRep* flip = steps->child(1);
  if (!flip->addFunction(0, 0, "Fail")) return 0;
  auto code = [](BhvTreeNodeRep* node, const char* text) {
    std::string copy(text);
    node->setSource(&copy[0]);
  };
  code(steps->child(0),
       "  static int n = 0;\n  if (++n <= 4) printf(\"Count tick %d\\n\", n);\n  fflush(stdout);\n"
       "  return n < 3 ? Bhv_Running : Bhv_Success;\n");
  code(flip->child(0), "  static int n = 0;\n  if (++n <= 2) printf(\"Fail tick\\n\");\n  return Bhv_Failure;\n");
  code(steps->child(2), "  printf(\"Skip tick\\n\");\n  return Bhv_Failure;\n");
  steps->child(2)->off = 1;
  code(steps->child(3),
       "  static int n = 0;\n  if (++n == 1) printf(\"Drive done for %s\\n\", E:getName());\n  fflush(stdout);\n"
       "  return Bhv_Success;\n");
  return attachTo(rover, drive, 1, 0, 0) ? 1 : 0;
}

// "gen_classes": the entity classes Rover1 (from Entity) and Rover2 (from Rover1), the player
// class Pilot; the routine Hop on Rover1 (two calls, then done) and Look on Pilot; the rover
// built on Rover2 with its init, tic and reaction, and a plan point running Hop; a second
// scenario "Second" with the entity "scout" on Rover1 and its player on Pilot. Every class's
// init part prints its phase, so that the order of the parent calls shows.
const char* const kSweepReference = "Sweep.ref";

int addClasses(Database& db, EntRep* rover) {
  UserClassSet* set = databaseUserClasses();
  if (!set) set = dynamic_cast<UserClassSet*>(db.userClasses);
  if (!set) return 0;
  auto initPart = [](UserClass* c, const char* text) {
    std::string copy(text);
    c->code.setInit(&copy[0]);
  };
  initPart(set->root(TT_EntCode),
           "  if (_phase == START) printf(\"Entity class init %s\\n\", getName());\n");
  UserClass* r1 = set->addEntityClass(new UserClass(TT_EntCode, "Rover1"));
  UserClass* r2 = set->addEntityClass(new UserClass(TT_EntCode, "Rover2"));
  UserClass* pilot = set->addPlayerClass(new UserClass(TT_PlyCode, "Pilot"));
  if (!r1 || !r2 || !pilot) return 0;
  r1->setBase(set->root(TT_EntCode));
  r2->setBase(r1);
  pilot->setBase(set->root(TT_PlyCode));
  initPart(r1, "  if (_phase == START) printf(\"Rover1 class init %s\\n\", getName());\n");
  initPart(r2, "  if (_phase == START) printf(\"Rover2 class init %s\\n\", getName());\n");
  initPart(pilot, "  if (_phase == START) printf(\"Pilot class init %s\\n\", getName());\n");
  RoutineList* hops = r1->ensureRoutines();
  RoutineRep* hop = hops->addRoutine("Hop");
  RoutineList* looks = pilot->ensureRoutines();
  RoutineRep* look = looks->addRoutine("Look");
  if (!hop || !look) return 0;
  hops->setTexts("Hop",
                 "  printf(\"Hop call %d of %d\\n\", call, hops);\n  fflush(stdout);\n"
                 "  return call >= hops ? DONE : AGAIN;\n",
                 "   int hops;  //&&  DEF[2]\n", "");
  looks->setTexts("Look", "  return DONE;\n", "", "");
  rover->setBaseClass("Rover2");
  setText(rover->initCode, "  if (_phase == START) printf(\"rover init\\n\");\n");
  PlanPoint* point = rover->addPlan(new PlanPoint("p1"));
  if (!point) return 0;
  point->routine = hop;
  point->routineId = hop->id;
  point->position.x = 1100;
  point->position.y = 2000;

  // Basic's meshes, one of each kind over (0, 0)-(500, 500) in cells of 100: the material mesh
  // "Ground" makes the cell around (250, 250) dear, so that a path across it goes round; and
  // its wind zones, two areas and a tube.
  ScnRep* basic = db.scenarios.get(0);
  MeshMgr* meshes = scenarioMeshes(basic);
  WindMgr* winds = scenarioWinds(basic);
  if (!meshes || !winds) return 0;
  MeshRep* ground = meshes->createMesh(WCoord(0, 500, 0), WCoord(500, 0, 0), 100, 0);
  if (!ground) return 0;
  ground->rename("Ground", 0);
  setText(ground->costCode,
          "  if (t->x > 200 && t->x < 300 && t->y > 200 && t->y < 300) return 1000;\n"
          "  return isDiagonal(f, t) ? 14 : 10;\n");
  for (int kind : {MESH_PROXIMITY, MESH_USER}) {
    auto* m = new MeshRep(WCoord(0, 500, 0), WCoord(500, 0, 0), meshes);
    m->kind = kind;
    m->cellSize = 100;
    if (!m->build(1)) return 0;
    meshes->addMesh(m);
    m->rename(kind == MESH_PROXIMITY ? "Near" : "Mine", 0);
  }
  if (!winds->createArea(WCoord(100, 100, 0), 50, 50) || !winds->createArea(WCoord(300, 300, 0), 50, 50) ||
      !winds->createTube(WCoord(200, 400, 0)))
    return 0;
  // The rover's first tic asks the mesh for a path from (50, 250) to (450, 250) and prints it.
  setText(rover->runtimeCode,
          "  static int n = 0;\n  if (++n <= 2) printf(\"rover tic %d\\n\", n);\n"
          "  if (n == 1) {\n"
          "    Cv_MshMatl* planner = NULL;\n"
          "    WCoord a(50, 250, 0), b(450, 250, 0);\n"
          "    MeshPath* path = scen()->meshes.findPath(a, b, planner, this);\n"
          "    printf(\"path %d:\", path ? path->nbElem() : -1);\n"
          "    for (int i = 0; path && i < path->nbElem(); i++)\n"
          "      printf(\" %.0f,%.0f\", path->get(i)->position.x, path->get(i)->position.y);\n"
          "    printf(\"\\n\");\n    fflush(stdout);\n"
          "  }\n  return AGAIN;\n");

  // Batches A and B (the list keeps them by name) with B's arrow to A, both on; Off switched
  // off. The pattern Wedge with the formations Vee and Line and a search path.
  auto* batches = dynamic_cast<BatchList*>(db.batches);
  auto* patterns = dynamic_cast<PatternList*>(db.patterns);
  if (!batches || !patterns) return 0;
  BatchRep* b = batches->create(200, 50, "B");
  BatchRep* a = batches->create(50, 50, "A");
  BatchRep* off = batches->create(350, 50, "Off");
  if (!a || !b || !off) return 0;
  a->rename("A", 0);
  b->rename("B", 0);
  off->rename("Off", 0);
  b->setArrowTarget(a);
  a->idle = 0;
  b->idle = 0;
  off->idle = 1;
  // B starts with the first run; each batch ends a run at its third second. B asks for a
  // second run, then hands over to A, which ends the batch after one run.
  b->active = 1;
  auto batchCode = [](BatchRep* batch, const char* name, const char* again) {
    std::string cond = std::string("  static int calls = 0;\n  ++calls;\n  printf(\"") + name +
                       " cond %d\\n\", calls);\n  fflush(stdout);\n  return calls % 3 == 0 ? DONE : AGAIN;\n";
    std::string tic = std::string("  printf(\"") + name + " run %d\\n\", cIter());\n  fflush(stdout);\n  return " +
                      again + ";\n";
    setText(static_cast<CodeParts*>(batch)->inlineCode, cond.c_str());
    setText(static_cast<CodeParts*>(batch)->source, tic.c_str());
  };
  batchCode(b, "B", "cIter() < 2 ? AGAIN : DONE");
  batchCode(a, "A", "DONE");
  // Each formation holds its leader's slot and the search path names its reference file
  // (written beside the database), as the whole-database checks ask.
  PatternRep* wedge = patterns->newPattern("Wedge");
  auto* vee = wedge ? dynamic_cast<FormationRep*>(wedge->createElement(TT_Formation, 50, 50, "Vee")) : nullptr;
  auto* line = wedge ? dynamic_cast<FormationRep*>(wedge->createElement(TT_Formation, 150, 50, "Line")) : nullptr;
  auto* sweep = wedge ? dynamic_cast<SearchPathRep*>(wedge->createElement(TT_SearchPath, 250, 50, "Sweep")) : nullptr;
  if (!vee || !line || !sweep) return 0;
  vee->addMember();
  line->addMember();
  std::snprintf(sweep->reference, sizeof sweep->reference, "%s", kSweepReference);

  ScnRep* second = new ScnRep(&db);
  second->setName("Second", 1);
  db.addScenario(second);
  second->player.id = nextId();
  second->player.setName("Second_player", 1);
  second->player.setBaseClass("Pilot");
  EntRep* scout = new EntRep(second, TT_Entity, "scout");
  if (!second->addEntityWithId(scout, nextId(), "scout", 0)) return 0;
  scout->placeAt(500, 500, 0);
  scout->setBaseClass("Rover1");
  setText(scout->displayCode.sim, "  // the scout's drawing\n");
  return addDrive(db, rover);
}

// The DDS topics of "net_exchange": the keyed structure
// Track (id, x, count, name, path) and two topics of it on loopback with the DDS tests' own
// participant: "tracks_out" writes a track every third step, "tracks_in" prints the tracks
// that arrive. Their DDS topic names end with the environment's FX_DDS_TAG, which keeps the
// runs of one machine apart; FX_DDS_READ names another topic for "tracks_in" to read, and
// FX_DDS_STATS has it print how many tracks arrived a second instead.
bool addDds(Database& db) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return false;
  auto* track = new TopicType(0, 0, "Track");
  const struct {
    const char* name;
    int kind;
    const char* text;
    int key;
  } fields[] = {{"id", 6, "", 1}, {"x", 11, "", 0}, {"count", 6, "", 0}, {"name", 50, "", 0}, {"path", 52, "long", 0}};
  for (const auto& spec : fields) {
    std::unique_ptr<TopicField> f = track->newField();
    f->name = spec.name;
    f->kind = spec.kind;
    f->text = spec.text;
    f->shortAttribute = static_cast<int16_t>(spec.key);
    track->fields.push_back(std::move(f));
  }
  if (!nets->dds.definitions.add(track)) return false;
  const char* include = "#include <cstdlib>\n#include <cstring>\n#include <string>";
  const char* tagged = "    const char* tag = getenv(\"FX_DDS_TAG\");\n";
  struct Spec {
    const char* name;
    int direction;
    float rate;
    std::string init, source;
  };
  const std::string clean = "  if (_phase == CLEAN) { printf(\"tracks_in clean\\n\"); fflush(stdout); }\n";
  const Spec specs[] = {
      {"tracks_out", 0, 3,
       std::string("  if (_phase == INIT) {\n") + tagged +
           "    createWriter(&Dds_Track_desc, (std::string(\"EngineTrack\") + (tag ? tag : \"\")).c_str());\n  }\n",
       "  int32_t path[3] = {1, 2, 3};\n  Dds_Track t;\n  memset(&t, 0, sizeof t);\n  t.id = 7;\n  t.x = 1.5;\n"
       "  t.count = ++sent_;\n  t.name = (char*) \"rover\";\n  t.path._length = t.path._maximum = 3;\n"
       "  t.path._buffer = path;\n  write(&t);\n"},
      {"tracks_in", 1, 1,
       std::string("  // FX_DDS_READ names another topic to read (engines reading each other's tracks)\n"
                   "  if (_phase == INIT) {\n") + tagged +
           "    const char* other = getenv(\"FX_DDS_READ\");\n"
           "    createReader(&Dds_Track_desc, other ? other : (std::string(\"PeerTrack\") + (tag ? tag : \"\")).c_str());\n  }\n" +
           clean,
       "  // every track that arrives; with FX_DDS_STATS, one line a second of how many arrived\n"
       "  static const bool stats = getenv(\"FX_DDS_STATS\") != NULL;\n"
       "  static int samples = 0, second = -1;\n"
       "  if (stats) {\n"
       "    takeEach([](const void*) { samples++; });\n"
       "    if ((int) getCurrentTime() != second) {\n"
       "      if (second >= 0) printf(\"tracks_in stats second=%d samples=%d\\n\", second, samples);\n"
       "      fflush(stdout);\n"
       "      second = (int) getCurrentTime();\n"
       "      samples = 0;\n"
       "    }\n"
       "    return AGAIN;\n"
       "  }\n"
       "  takeEach([](const void* sample) {\n    const Dds_Track* s = (const Dds_Track*) sample;\n"
       "    printf(\"tracks_in got id=%d x=%.3f count=%d name=%s path=\", s->id, s->x, s->count, s->name);\n"
       "    for (uint32_t k = 0; k < s->path._length; k++) printf(\"%s%d\", k ? \",\" : \"\", s->path._buffer[k]);\n"
       "    printf(\"\\n\");\n    fflush(stdout);\n  });\n"},
  };
  for (const Spec& spec : specs) {
    Topic* t = nets->dds.create(0, 0, spec.name);
    if (!t) return false;
    t->direction = static_cast<int16_t>(spec.direction);
    t->rate.period = spec.rate;
    std::string text = include;
    t->setInclude(&text[0]);
    text = spec.init;
    t->setInit(&text[0]);
    text = spec.source;
    t->setSource(&text[0]);
    text = "  int sent_ = 0;\n";
    t->setVariables(&text[0]);
  }
  return true;
}

// The CIGI manager of "net_exchange": a unicast link to an image generator on 127.0.0.1 (the
// ports 8004 and 8005, which the wire test changes in its copy for free ones), CIGI 3.3 with
// the database 7, waiting a second for the image generator at start; its runtime code prints
// the image generator's mode, database and frame every tenth step. The sending packet
// "RoverCtl", started at the run's start, queues the Entity Control of the rover (entity 3,
// its latitude, longitude and altitude, converted from its flat position) every third step.
bool addCigi(Database& db) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return false;
  PacketList& cigi = nets->cigi;
  CigiSettings& s = cigi.settings;
  s.linkMode = 0;
  s.address = "127.0.0.1";
  s.hostPort = 8004;
  s.igPort = 8005;
  s.versionCode = 33;
  s.dbNumber = 7;
  s.startupWait = 1;
  s.waitForIg = 1;
  s.synchronous = 0;
  s.trace = 0;
  s.igTrace = 0;
  setText(s.codes[CigiSettings::Include], "#include <cigi_subset.h>\n");
  setText(s.codes[CigiSettings::Runtime],
          "   static int ticks = 0; \n"
          "   if (++ticks % 10 == 0) { \n"
          "      printf(\"CIGI ig_mode=%d ig_db=%d ig_frame=%d\\n\", (int) ig_mode, ig_db, ig_frame); \n"
          "      fflush(stdout); \n"
          "   } \n");
  Packet* p = cigi.create(0, -60, "RoverCtl");
  if (!p) return false;
  p->direction = 0;
  p->identifier = "CIGI_ENTITY_CTRL_PACKET_ID_V3";
  p->entityName = "rover";
  p->rate.period = 3;
  p->rate.mode = 0;
  if (!p->addPoint(2) || !p->entryPoint) return false;
  p->entryPoint->trigger.kind = TRG_AT_START;
  setText(p->runtime,
          "  // the rover's Entity Control, queued after the IG Control of the message\n"
          "  if (!mgr || !mgr->initialized || !ent()) return AGAIN;\n"
          "  CigiEntityCtrlV3_3 ec;\n  ec.SetEntityID(3);\n  ec.SetEntityState(1);\n"
          "  // CIGI wants geodetic degrees: the flat metres of the map area converted\n"
          "  WCoord at = ent()->pos;\n  at.convertToLLA();\n"
          "  ec.SetLat(at.lat);\n  ec.SetLon(at.lon);\n  ec.SetAlt(at.alt);\n"
          "  *mgr->OmsgPtr << ec;\n  mgr->nb_pkt++;\n");
  return true;
}

// The message of the socket pairs, the printing receivers, the sliding rover and the DIS PDUs
// of "net_exchange". Each socket reads its address, port and cast mode from its list file
// "<name>.lst" (beside the engine program, written by the test with free ports).
int addNetExchange(Database& db, EntRep* rover) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return 0;
  setText(rover->runtimeCode,
          "  // slides east along the x axis at 20 m/s from x = 1000\n"
          "  pos.x = 1000 + 20 * getCurrentTime();\n  return AGAIN;\n");
  SocketList& lan = nets->lan;
  lan.words[1] = 0;   // the LAN on
  lan.words[4] = 5;   // the engine's source id
  setText(lan.declaration,
          "class Probe : public MsgData {\n  public:\n"
          "     Probe() { size = sizeof(*this); type = 7; seq = 0; value = 0; text[0] = 0; }\n\n"
          "  public:\n     int seq;\n     double value;\n     char text[16];\n};\n");
  struct Pair {
    const char* out;
    const char* in;
    int transport;   // 0 TCP, 1 UDP
    const char* tag;
  };
  const Pair pairs[] = {{"UniOut", "UniIn", 1, "uni"}, {"McOut", "McIn", 1, "mc"},
                        {"BcOut", "BcIn", 1, "bc"}, {"TcpOut", "TcpIn", 0, "tcp"}};
  int y = 0;
  for (const Pair& p : pairs) {
    Socket* out = lan.create(0, y, p.out);
    Socket* in = lan.create(200, y, p.in);
    if (!out || !in) return 0;
    y += 60;
    for (Socket* s : {out, in}) {
      s->transport = static_cast<int16_t>(p.transport);
      s->configPath = std::string(s == out ? p.out : p.in) + ".lst";
      s->words[2] = 1;   // framed messages, handed to get(MsgData*)
    }
    out->direction = 0;
    in->direction = 1;
    out->rate.setPeriod(15);   // 2 Hz
    in->rate.setPeriod(1);
    const std::string send = std::string("  // a numbered probe twice a second (counted once sent)\n"
                             "  static int n = 0;\n  Probe msg;\n  msg.seq = n + 1;\n  msg.value = msg.seq * 1.5;\n"
                             "  snprintf(msg.text, sizeof msg.text, \"") + p.tag + "-%d\", msg.seq);\n"
                             "  if (send(&msg)) n++;\n";
    setText(out->sendCode, send.c_str());
    const std::string receive = std::string("  // every probe that arrives, field by field\n"
                                "  if (msg->type == 7 && msg->size == (int) sizeof(Probe)) {\n"
                                "     Probe* p = (Probe*) msg;\n"
                                "     printf(\"") + p.in + " got seq=%d value=%.2f text=%.15s source=%d\\n\", "
                                "p->seq, p->value, p->text, (int) msg->source);\n     fflush(stdout);\n  }\n";
    setText(in->receiveCode, receive.c_str());
    if (std::string(p.out) == "UniOut")
      setText(static_cast<CodeParts*>(out)->init, "  if (_phase == CLEAN) { printf(\"UniOut clean\\n\"); fflush(stdout); }\n");
  }
  // DIS: the PDU's datagrams go out through DisOut; DisIn reads raw datagrams.
  Socket* disOut = lan.create(0, y, "DisOut");
  Socket* disIn = lan.create(200, y, "DisIn");
  if (!disOut || !disIn) return 0;
  for (Socket* s : {disOut, disIn}) {
    s->transport = 1;
    s->configPath = std::string(s == disOut ? "DisOut" : "DisIn") + ".lst";
  }
  disOut->direction = 0;
  disOut->words[2] = 1;
  disOut->rate.setPeriod(30);
  setText(disOut->sendCode, "  // the PDU EsOut sends through this socket\n");
  disIn->direction = 1;
  disIn->words[2] = 0;   // raw datagrams, handed to get()
  disIn->rate.setPeriod(1);
  {
    std::string include = "#include <cstdlib>\n#include <sys/ioctl.h>\n#include <sys/time.h>\n#include <linux/sockios.h>";
    disIn->setInclude(&include[0]);
  }
  setText(disIn->receiveCode,
          "  // The engine calls this once a step: every datagram waiting is read, at most 256 a step\n"
          "  // go to the DIS manager, and the others (at most 4,096 more) are dropped, counted on one\n"
          "  // engine-log line a second. What the PDU EsIn keeps of a sender's first Entity State is\n"
          "  // printed, and the type of another PDU it does not keep. With\n"
          "  // FX_DIS_STATS set, one line a second: datagrams taken and dropped, senders kept, and\n"
          "  // the age (wall time taken less the time it arrived) of the datagrams taken.\n"
          "  static const bool stats = getenv(\"FX_DIS_STATS\") != NULL;\n"
          "  static int dropped = 0, taken = 0, second = -1;\n"
          "  static double ageSum = 0, ageMax = 0;\n"
          "  Cv_Pdu* in = (Cv_Pdu*) net()->find(TT_DisPdu, \"EsIn\");\n"
          "  unsigned char buf[2048];\n"
          "  int got = 0;\n"
          "  for (int reads = 0; reads < 256 + 4096; reads++) {\n"
          "    const int n = receive(buf, sizeof buf);\n"
          "    if (n <= 0) break;\n"
          "    if (got == 256) {\n"
          "      dropped++;\n"
          "      continue;\n"
          "    }\n"
          "    got++;\n"
          "    if (stats) {\n"
          "      timeval arrived, now;\n"
          "      if (ioctl(handle, SIOCGSTAMP, &arrived) == 0 && gettimeofday(&now, NULL) == 0) {\n"
          "        const double age = (now.tv_sec - arrived.tv_sec) + (now.tv_usec - arrived.tv_usec) * 1e-6;\n"
          "        ageSum += age;\n"
          "        if (age > ageMax) ageMax = age;\n"
          "      }\n"
          "    }\n"
          "    taken++;\n"
          "    DisEntityState s;\n"
          "    const bool state = in && disDecodeEntityState(buf, n, &s);\n"
          "    const bool known = state && in->lastState(s.id);\n"
          "    const int took = net()->dis->deliver(buf, n);\n"
          "    if (took > 0 && state && !known) {\n"
          "      const DisEntityState* k = in->lastState(s.id);\n"
          "      if (k)\n"
          "        printf(\"DisIn marking=%s entity=%d site=%d application=%d location=%.3f,%.3f,%.3f \"\n"
          "               \"velocity=%.3f,%.3f,%.3f orientation=%.4f,%.4f,%.4f\\n\", k->marking, (int) k->id.entity,\n"
          "               (int) k->id.site, (int) k->id.application, k->location[0], k->location[1], k->location[2],\n"
          "               k->velocity[0], k->velocity[1], k->velocity[2], k->orientation[0], k->orientation[1],\n"
          "               k->orientation[2]);\n"
          "      fflush(stdout);\n"
          "    } else if (took == 0 && n >= 12 && buf[2] != 1 && !stats) {\n"
          "      // another PDU type that passed the manager's checks: no PDU keeps it\n"
          "      printf(\"DisIn pdu type=%d length=%d exercise=%d\\n\", buf[2], n, buf[1]);\n"
          "      fflush(stdout);\n"
          "    }\n"
          "  }\n"
          "  const int now = (int) getCurrentTime();\n"
          "  if (now != second) {\n"
          "    if (dropped) fprintf(fout, \"DisIn: %d datagrams dropped (more than 256 in a step)\\n\", dropped);\n"
          "    if (stats && second >= 0) {\n"
          "      printf(\"DisIn stats second=%d taken=%d dropped=%d senders=%d age_mean=%.4f age_max=%.4f\\n\", second,\n"
          "             taken, dropped, in ? (int) in->states.size() : 0, taken ? ageSum / taken : 0.0, ageMax);\n"
          "      fflush(stdout);\n"
          "    }\n"
          "    second = now;\n"
          "    dropped = taken = 0;\n"
          "    ageSum = ageMax = 0;\n"
          "  }\n"
          "  return got;\n");
  DisPdu* esOut = nets->pdus.create(0, 0, "EsOut");
  DisPdu* esIn = nets->pdus.create(200, 0, "EsIn");
  if (!esOut || !esIn) return 0;
  esOut->text1 = "rover";
  esOut->rate.setPeriod(6);   // 5 Hz
  setText(static_cast<CodeParts*>(esOut)->init,
          "  // the site of FX_DIS_SITE (engines on one exercise each send as a site of their own)\n"
          "  if (_phase == INIT) {\n    setSocket(\"DisOut\");\n"
          "    if (const char* own = getenv(\"FX_DIS_SITE\")) site = (uint16_t) atoi(own);\n  }\n");
  {
    std::string include = "#include <cstdlib>";
    esOut->setInclude(&include[0]);
  }
  esIn->rate.setPeriod(6);
  setText(static_cast<CodeParts*>(esIn)->init,
          "  // receives only: no socket of its own\n"
          "  if (_phase == CLEAN) { printf(\"EsIn clean\\n\"); fflush(stdout); }\n");
  return 1;
}

// The HMI of "gen_hmi": the panel "Main" with the horizon "Att" and the label "Clock" of the
// catalogue's plug-ins, whose runtime code turns the horizon's roll and writes the label's
// text from the simulated time. Both lie inside the root's frame (600 x 400 at 50, 50, in
// design units as the designer places them): the horizon a brown band of 240 x 40 seen
// through a clip window of 140 x 140 centred on it, the label white text on its black
// background. The database generates for the sprites in use only.
bool addHmi(Database& db) {
  HmiSprites* root = hmiOf(&db);
  if (!root) return false;
  db.options.usedSpritesOnly = 1;
  root->clearPanels();
  root->current = nullptr;
  std::vector<Sprite*> made;
  for (const char* kind : {"Horizon", "Label"}) {
    SpriteMgr* mgr = root->findMgrByName(kind);
    const char* name = made.empty() ? "Att" : "Clock";
    if (!mgr || mgr->createSprite(name, 0)) {
      std::fprintf(stderr, "no sprite kind %s (CORVANE_DIR must name the build folder)\n", kind);
      return false;
    }
    Sprite* sprite = mgr->findSprite(name);
    if (!sprite) return false;
    made.push_back(sprite);
  }
  auto* horizon = dynamic_cast<Horizon*>(made[0]);
  auto* label = dynamic_cast<Label*>(made[1]);
  if (!horizon || !label) {
    std::fputs("the catalogue's Horizon and Label are not the plug-ins' classes\n", stderr);
    return false;
  }
  horizon->frame.x = 200;
  horizon->frame.y = 250;
  horizon->frame.w = 240;
  horizon->frame.h = 40;
  horizon->fillEnabled = 1;
  horizon->setColor(0x1F4F8F);
  horizon->clipCentreX = 200;
  horizon->clipCentreY = 250;
  horizon->clipWidth = 140;
  horizon->clipHeight = 140;
  label->frame.x = 450;
  label->frame.y = 250;
  label->frame.w = 120;
  label->frame.h = 30;
  label->backgroundMode = 1;
  label->setColor(0x000000);
  for (Sprite* sprite : made) {
    sprite->setVisible(1);
    sprite->layout();
  }
  setText(made[0]->runtime,
          "   if (Horizon* h = dynamic_cast<Horizon*>(db)) { \n"
          "      h->rollValue = (float) sin(cv_rtc->getCurrentTime()); \n"
          "      h->layout(); \n"
          "   } \n");
  setText(made[1]->runtime,
          "   if (Label* l = dynamic_cast<Label*>(db)) { \n"
          "      char text[40]; \n"
          "      snprintf(text, sizeof text, \"T %.1f\", cv_rtc->getCurrentTime()); \n"
          "      l->setText(text); \n"
          "   } \n");
  HmiPanel* main = root->getOrCreatePanel("Main");
  main->placeSprite(nullptr, made[0]);
  main->placeSprite(nullptr, made[1]);
  root->title = "gen_hmi";
  root->prepare();
  return true;
}

// The federation of "hla_federate" (IEEE 1516-2010): the publisher object item "Plane"
// (Aircraft with its speed, the data model "FxData", the rover paired and registered; its
// condition picks the rover and its speed goes out each update), the subscriber interaction
// item "Fire" (Fire.Event with foo, each printed), the entity-based subscriber object item
// "Watch" (Aircraft with speed: a discovered aircraft becomes an entity of the catalog entry
// "default", its speed printed), and the excluded item "Spare"; values go out and come in as
// the object model declares them (HLAfloat64BE, through the API's encoding class). Time
// regulating and constrained, the master of a synchronisation point, joined at start-up.
SomEntry* addSom(FedList& hla, FedItem* item, int kind, const char* name, const char* scope, int active,
                 const char* code = nullptr) {
  auto* e = new SomEntry(item);
  e->setName(name, 0);
  e->kind = kind;
  e->id = hla.takeEntryId();
  e->scope = scope;
  e->active = active;
  e->used = 0;
  e->publish = item->direction == 0;
  e->subscribe = item->direction == 1;
  e->flagB = 0;
  e->dataType = kind == SOM_Attribute || kind == SOM_Parameter ? "HLAfloat64BE" : "";
  if (code) setText(e->sections[SomEntry::Code], code);
  item->entries.emplace_back(e);
  return e;
}

bool addHla(Database& db, ScnRep* s, EntRep* rover) {
  Networks* nets = databaseNetworks(&db);
  if (!nets || !s->addCatalogCopy(rover, "default")) return false;
  FedList& hla = nets->hla;
  HlaDef& d = hla.def;
  d.rtiKind = 3;
  d.federationName = "Corvane";
  d.fomPath = "C:\\Corvane\\\\Fom\\corvane_fom.xml";
  d.rtiHost = "localhost";
  d.rtiPort = 8989;
  d.timeRegulating = d.timeConstrained = 1;
  d.lookahead = 0.5f;
  d.synchronize = 1;
  d.master = 1;
  d.waitFor = 2;
  hla.syncLabel = "ReadyToRun";
  hla.joinAtStart = 0;
  hla.rtiTimeSync = 1;
  hla.requestUpdates = 0;
  for (int& m : hla.modes) m = 3;

  FedItem* plane = hla.createItem(0, 0, 0, "Plane");
  FedItem* fire = hla.createItem(1, 0, 80, "Fire");
  FedItem* watch = hla.createItem(0, 0, 160, "Watch");
  FedItem* spare = hla.createItem(0, 0, 240, "Spare");
  if (!plane || !fire || !watch || !spare) return false;
  plane->setDirection(0);
  fire->setDirection(1);
  watch->setDirection(1);
  spare->setDirection(0);
  plane->dataModelName = "FxData";
  plane->paired = 1;
  plane->registerEntities = 1;
  plane->addReference(rover);
  watch->paired = 1;
  watch->dataModelName = "FxData";
  spare->off = 1;
  std::string vars = "    double speed; \n";
  plane->setVariables(&vars[0]);
  addSom(hla, plane, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", 1,
         "  // the rover while it is there, at its speed\n"
         "  entity = scen()->findEntity(\"rover\");\n"
         "  if (!entity) return 0;\n"
         "  _pOaircraft->instances.getHandle(entity);\n"
         "  speed = 20.0;\n");
  addSom(hla, plane, SOM_Attribute, "speed", "Aircraft", 1,
         "    attributes[cv_amb->_pOaircraft.SpeedId] = HLAfloat64BE(speed).encode();\n");
  addSom(hla, fire, SOM_Interaction, "Fire", "HLAinteractionRoot", 0);
  addSom(hla, fire, SOM_Interaction, "Event", "Fire", 1,
         "      printf(\"Fire.Event received\\n\"); fflush(stdout);\n");
  addSom(hla, fire, SOM_Parameter, "foo", "Event", 1,
         "      HLAfloat64BE foo;\n"
         "      try { foo.decode(value); } catch (rti1516e::EncoderException&) {}\n"
         "      printf(\"Fire.Event foo=%.1f\\n\", foo.get()); fflush(stdout);\n");
  addSom(hla, watch, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", 1);
  addSom(hla, watch, SOM_Attribute, "speed", "Aircraft", 1,
         "      HLAfloat64BE speed;\n"
         "      try { speed.decode(value); } catch (rti1516e::EncoderException&) {}\n"
         "      printf(\"Watch %s speed=%.1f\\n\", entity? entity->getName(): \"?\", speed.get()); fflush(stdout);\n");
  addSom(hla, spare, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", 1);
  addSom(hla, spare, SOM_Attribute, "speed", "Aircraft", 1, "\"speed\" <- (double) &speed;\n");
  hla.rebuildClassList();
  return true;
}

// The STANAG 4586 messages of "gen_stanag" (edition 3, group 238.255.60.20:45125): the
// definition "AllTypes" (number 1101) with a field of every type code 0 to 13, some unsigned;
// the definition "VehicleId" (number 20). The received message "FromCucs" prints every field
// and raises "GotAllTypes", which the rover's react prints; it answers through the emitted
// message "Reply" (a VehicleId of 77 to the sender). The rover plays the control station: at
// its third tic it sends an AllTypes to the group with a handler of its own, and prints the
// messages that come back.
bool addStanag(Database& db, EntRep* rover) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return false;
  StnMsgList& stn = nets->stn;
  stn.settings.edition = 3;
  stn.settings.address = "238.255.60.20";
  stn.settings.port = 45125;
  StnDef* all = stn.definitions.createDef(0, 0, "AllTypes");
  StnDef* vehicle = stn.definitions.createDef(0, 100, "VehicleId");
  if (!all || !vehicle) return false;
  all->number = 1101;
  vehicle->number = 20;
  struct Field {
    const char* name;
    int type, size, isUnsigned;
    const char* comment;
  };
  const Field fields[] = {{"c0", 0, 1, 0, "character"}, {"s1", 1, 2, 0, ""},        {"i2", 2, 4, 0, ""},
                          {"f3", 3, 4, 0, ""},          {"d4", 4, 8, 0, "// double"}, {"b5", 5, 1, 0, ""},
                          {"s6", 6, 2, 1, ""},          {"i7", 7, 3, 0, ""},        {"i8", 8, 4, 1, ""},
                          {"l9", 9, 5, 0, ""},          {"l10", 10, 6, 0, ""},      {"l11", 11, 7, 1, ""},
                          {"l12", 12, 8, 0, ""},        {"t13", 13, 12, 0, "a name"}};
  for (const Field& f : fields) {
    StnField field = all->newField();
    field.name = f.name;
    field.typeCode = static_cast<int16_t>(f.type);
    field.size = static_cast<int16_t>(f.size);
    field.isUnsigned = static_cast<int16_t>(f.isUnsigned);
    field.comment = f.comment;
    all->fields.push_back(field);
  }
  StnField id = vehicle->newField();
  id.name = "vehicle";
  id.typeCode = 8;
  id.size = 4;
  vehicle->fields.push_back(id);

  StnMsg* from = stn.createMessage(0, 0, "FromCucs");
  StnMsg* reply = stn.createMessage(0, 100, "Reply");
  if (!from || !reply) return false;
  from->direction = 1;
  from->definition = all;
  from->eventName = "GotAllTypes";
  std::string fromSource =
      "  printf(\"FromCucs c0=%c s1=%d i2=%d f3=%.2f d4=%.2f b5=%u s6=%u i7=%d i8=%u l9=%lld l10=%lld \"\n"
      "         \"l11=%llu l12=%lld t13=%s\\n\", message->c0, message->s1, message->i2, message->f3,\n"
      "         message->d4, (unsigned) message->b5, (unsigned) message->s6, message->i7, message->i8,\n"
      "         (long long) message->l9, (long long) message->l10, (unsigned long long) message->l11,\n"
      "         (long long) message->l12, message->t13);\n"
      "  fflush(stdout);\n"
      "  Reply_tic(message, address, port);\n";
  from->setSource(&fromSource[0]);
  reply->direction = 0;
  reply->definition = vehicle;
  std::string replySource =
      "  QSharedPointer<VehicleId> id(new VehicleId);\n  id->vehicle = 77;\n"
      "  msg_handler->send_msg(id, address, port, 1, 2);\n";
  reply->setSource(&replySource[0]);

  setText(rover->runtimeCode,
          "  static int n = 0;\n"
          "  static MessageHandler* cucs = NULL;\n"
          "  if (!cucs) {\n"
          "    cucs = new MessageHandler;\n"
          "    QObject::connect(cucs, &MessageHandler::message_arrived,\n"
          "                     [](QSharedPointer<Message> m, QHostAddress, unsigned short) {\n"
          "                       QSharedPointer<VehicleId> v = qSharedPointerDynamicCast<VehicleId>(m);\n"
          "                       printf(\"cucs got message %d vehicle %u\\n\", m->type(), v ? v->vehicle : 0u);\n"
          "                       fflush(stdout);\n"
          "                     });\n"
          "  }\n"
          "  if (++n == 3) {\n"
          "    QSharedPointer<AllTypes> m(new AllTypes);\n"
          "    m->c0 = 'Z'; m->s1 = -1234; m->i2 = -123456789; m->f3 = 1.5f; m->d4 = -2.25; m->b5 = 200;\n"
          "    m->s6 = 65000; m->i7 = -1000000; m->i8 = 4000000000u; m->l9 = -549755813887LL;\n"
          "    m->l10 = 140737488355327LL; m->l11 = 72057594037927935ULL; m->l12 = -9000000000000000000LL;\n"
          "    strcpy(m->t13, \"Ruritania\");\n"
          "    cucs->send_msg(m, QHostAddress(QString(\"238.255.60.20\")), 45125, 1, 2);\n"
          "  }\n"
          "  cucs->datagram_arrived();\n"
          "  return AGAIN;\n");
  rover->events.addEvent("GotAllTypes", "            printf(\"rover got GotAllTypes\\n\");\n            fflush(stdout);\n");
  return true;
}

// The enabled Console viewer that generation asks of every database, as the sample has it (its
// front end is the engine library's own main loop, so it names no runtime source). Its id is
// fixed and kept from the id counter's sequence, which the fixtures' other ids follow.
constexpr int kConsoleViewer = 990;
bool addConsoleViewer(Database& db) {
  ViewerList* list = viewerListOf(&db);
  if (list == nullptr) return false;
  auto* console = new Viewer(40, 40, VK_Console);
  console->id = kConsoleViewer;
  list->add(console);
  console->enabled = 1;
  console->definition->sourceFile[0] = '\0';
  return true;
}

int make(const char* parent, const Fixture& fixture) {
  const char* name = fixture.name;
  const bool withLogic = fixture.logic, withChart = fixture.chart;
  fixtureClock = fixture.clock;
  const std::string dir = std::string(parent) + "/" + name;
  fsRemoveTree(dir.c_str());
  fsMakeDirs(dir.c_str());
  setIdMode(0);
  setIdFile(dir.c_str());
  setIdCounter(100);
  srand15(1);
  for (int i = 0; i < fixture.draws; i++) rand15();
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
    addPatrol(db, rover);
    addSense(db, rover);
  } else if (std::string(name) == "gen_classes") {
    if (!addClasses(db, rover)) {
      std::fputs("cannot add the user classes\n", stderr);
      return 1;
    }
  } else if (std::string(name) == "gen_sql") {
    if (!addSqlSchema(db, rover)) {
      std::fputs("cannot add the SQL schema\n", stderr);
      return 1;
    }
  } else if (std::string(name) == "net_exchange") {
    if (!addNetExchange(db, rover) || !addDds(db) || !addCigi(db)) {
      std::fputs("cannot add the networks\n", stderr);
      return 1;
    }
  } else if (std::string(name) == "hla_federate") {
    if (!addModelsAndGraphs(db, rover, false) || !addHla(db, s, rover)) {
      std::fputs("cannot add the federation\n", stderr);
      return 1;
    }
  } else if (std::string(name) == "gen_stanag") {
    if (!addStanag(db, rover)) {
      std::fputs("cannot add the STANAG 4586 messages\n", stderr);
      return 1;
    }
  } else if (std::string(name) == "gen_hmi") {
    if (!addHmi(db)) {
      std::fputs("cannot add the HMI\n", stderr);
      return 1;
    }
  } else if (!addModelsAndGraphs(db, rover, withChart)) {
    return 1;
  }
  db.setStartScenario("Basic");
  if (fixture.emptyObjectModel) {
    // The ids the object model's types take at the relink were the user classes' (relinked
    // after the networks): they take them first, and the ids of the types are given back.
    db.userClasses->relink();
    const int counter = getIdCounter();
    db.relinkAll();
    if (Networks* nets = databaseNetworks(&db)) nets->hla.omt.clear();
    setIdCounter(counter);
  } else {
    db.relinkAll();
  }
  if (!addConsoleViewer(db)) {
    std::fputs("cannot add the viewer\n", stderr);
    return 1;
  }
  // No folders of the machine that makes the fixture.
  if (ModelList* models = currentModelList()) models->setMfileFolder("");
  if (RunLogs* logs = dynamic_cast<RunLogs*>(db.runLogs)) logs->folder[0] = '\0';
  db.options.setSymbolFile("");
  db.options.setSymbol2525File("");
  if (db.save(parent, name) != 1) {
    std::fprintf(stderr, "the save failed: %s\n", db.messages ? db.messages : "");
    return 1;
  }
  // The label's face is a font file of the install that makes the fixture: the fixture keeps
  // no folder of that machine, its label draws with the context's own font (no font file).
  if (std::string(name) == "gen_hmi") {
    const std::string spt = dir + "/Label.spt";
    std::string text;
    if (FILE* f = std::fopen(spt.c_str(), "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
      std::fclose(f);
    }
    const std::string face = std::string("\n1\n") + (getCorvaneDir() ? getCorvaneDir() : "") +
                             "/Data/Resource/Fonts/Vanilla.ttf\n10\n";
    const size_t at = text.find(face);
    FILE* f = at == std::string::npos ? nullptr : std::fopen(spt.c_str(), "wb");
    if (!f) {
      std::fprintf(stderr, "the label's font file is not in %s\n", spt.c_str());
      return 1;
    }
    text.replace(at, face.size(), "\n0\n");
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok) return 1;
  }
  if (std::string(name) == "gen_classes") {
    FILE* f = std::fopen((dir + "/" + kSweepReference).c_str(), "wb");
    const bool ok = f != nullptr && std::fputs("The search path Sweep of the pattern Wedge.\n", f) >= 0;
    if (f == nullptr || std::fclose(f) != 0 || !ok) {
      std::fputs("cannot write the search path's reference\n", stderr);
      return 1;
    }
  }
  std::printf("%s\n", dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: codegen_make_fixture <parent folder> [fixture name]\n", stderr);
    return 2;
  }
  genProcessSetUp();
  if (argc == 3) {
    for (const Fixture& f : kFixtures)
      if (std::string(argv[2]) == f.name) return make(argv[1], f);
    std::fprintf(stderr, "no fixture %s\n", argv[2]);
    return 2;
  }
  for (const Fixture& f : kFixtures)
    if (int rc = make(argv[1], f)) return rc;
  return 0;
}
