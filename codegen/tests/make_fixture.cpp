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
#include "codegen/tests/make_fixture_parts.h"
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
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/stanag/stn_def.h"
#include "networks/stanag/stn_msg.h"
#include "database/scenario.h"
#include "platform/fs.h"
#include "dbobj/plan_point.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "networks/dds/dds_list.h"
#include "networks/dds/dds_types.h"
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

namespace fixture {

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

}  // namespace fixture

int main(int argc, char** argv) {
  using namespace fixture;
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
