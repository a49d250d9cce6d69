// own_database <parent folder> <runtime folder>: a database made from nothing through the
// design kernel, saved as <parent folder>/own_world, and its runtime export written as
// <runtime folder>/own_world.rt, the file its engine loads when it starts.
//
// The scenario "Patrol" holds entities of two kinds: the rovers "rover1" and "rover2" run the
// logic "Rover" on the model library's linear dynamics; the beacon "beacon" runs the component
// "Beacon", which sends the event "Halt" to rover1 at 7 s. The logic "Rover": Wait (entered at
// the start), after 2 s Drive (10 m/s), after 3 s Fast (20 m/s), on "Halt" Stop (0 m/s); each
// transition prints the time and the rover's distance from where it started.
#include <cstdio>
#include <string>

#include "behaviour/attachment.h"
#include "behaviour/logic.h"
#include "behaviour/logic_manager.h"
#include "behaviour/state.h"
#include "behaviour/transition.h"
#include "core/id_counter.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/point_rep.h"
#include "dbobj/trigger.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "install/install.h"
#include "models/component.h"
#include "models/model.h"
#include "models/model_list.h"
#include "platform/fs.h"

namespace {

// The kernel's setters of code texts take a mutable C string: a copy, for the call.
struct Text {
  std::string text;
  operator char*() { return &text[0]; }
};
void setCode(CodeItem& item, std::string text) { item.setText(Text{text}, ""); }

// What each transition of "Rover" does: prints the state it enters with the time and the
// distance from the start, then sets the rover's speed on its dynamics.
std::string enter(const char* state, int speed) {
  return "  Cv_Entity* e = ent();\n"
         "  if (logk()->started == 0) { logk()->start = e->pos; logk()->started = 1; }\n"
         "  double dx = e->pos.x - logk()->start.x, dy = e->pos.y - logk()->start.y;\n"
         "  printf(\"%s enters " + std::string(state) + " at %.3f s, %.1f m from its start\\n\",\n"
         "         e->getName(), getCurrentTime(), std::sqrt(dx * dx + dy * dy));\n"
         "  if (BasicDyn* dyn = e->getDyn()) dyn->enforceSpeed(" + std::to_string(speed) + ");\n";
}

// A transition of "Rover" from one state to the next: from the exit port (4) of the first to
// the entry port (8) of the second, taken a number of seconds after the first is entered, or
// (seconds 0) on the event named.
LinkRep* transition(LogkRep* logic, StateRep* from, StateRep* to, int seconds, const char* event,
                    int speed) {
  LinkRep* t = logic->addTransition(TT_Link, from, 4, to, 8, (std::string("to") + to->name).c_str());
  if (!t) return nullptr;
  if (seconds > 0) {
    t->trigger.kind = TRG_AT_TIME;   // time3, from the whole second the state was entered in
    t->trigger.timeReference = 0;
    Trigger::setTimeText(t->trigger.time3, (seconds < 10 ? "00:00:0" : "00:00:") + std::to_string(seconds));
  } else {
    t->trigger.eventMode = TRG_ON_EVENT;
    t->trigger.setKeywords(event);
  }
  setCode(t->source, enter(to->name, speed));
  return t;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "own_database: %s\n", what.c_str());
  return 1;
}

EntRep* addEntity(ScnRep* scenario, const char* name, double x, double y) {
  EntRep* e = new EntRep(scenario, TT_Entity, name);
  if (!scenario->addEntityWithId(e, nextId(), name, 0)) {
    delete e;
    return nullptr;
  }
  e->placeAt(x, y, 0);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: own_database <parent folder> <runtime folder>\n");
    return 2;
  }
  const std::string parent = argv[1], folder = parent + "/own_world", runtime = argv[2];
  // 1. The kernel: every install call, once, before the first Database.
  installDesignKernel();
  // 2. The folder and its ID counter ("last_id.txt"), from which every new object takes its id.
  if (!fsMakeDirs(folder.c_str()) || !fsMakeDirs(runtime.c_str()))
    return fail("cannot create " + folder + " or " + runtime);
  setIdFile(folder.c_str());
  if (!setIdCounter(100)) return fail("cannot write " + folder + "/last_id.txt");
  Database db;
  db.options.setTargetName("own_world");   // the engine's name, and that of its files
  db.options.setBuildPath("$(CORVANE_DIR)/bin");
  // The generator asks for a viewer: the console one, whose front end is the engine's own loop.
  ViewerList* viewers = viewerListOf(&db);
  if (!viewers) return fail("the database has no viewer list");
  auto* console = new Viewer(40, 40, VK_Console);
  viewers->add(console);
  console->enabled = 1;
  console->definition->sourceFile[0] = '\0';

  // 3. The models: a member named like a class of the model library (LinearDyn) is that class.
  ModelList* models = dynamic_cast<ModelList*>(db.models);
  ModelRep* motion = models ? models->createModel("Motion") : nullptr;
  ModelRep* signals = models ? models->createModel("Signals") : nullptr;
  if (!motion || !signals) return fail("the database has no model manager");
  auto* linear = dynamic_cast<BaseObj*>(motion->createMember(TT_Component, 60, 60, "LinearDyn"));
  auto* beacon = dynamic_cast<CompRep*>(signals->createMember(TT_Component, 60, 60, "Beacon"));
  if (!linear || !beacon) return fail("cannot make the components");
  linear->rename("LinearDyn", 1);   // a new member takes a name of its kind ("Cpt"): renamed
  beacon->rename("Beacon", 1);
  beacon->setVariables(Text{"    int sent = 0;\n"});
  setCode(beacon->runtimeCode,   // its step: the event aimed at the entity named rover1
            "  if (!sent && getCurrentTime() >= 7.0) {\n"
            "    sent = 1;\n"
            "    TargetSpec to;\n    to.kind = TK_Entity;\n    to.name = \"rover1\";\n"
            "    printf(\"beacon sends Halt at %.3f s\\n\", getCurrentTime());\n"
            "    entity->raiseEvent(\"Halt\", 0, NULL, &to, NULL);\n  }\n  return 0;\n");

  // 4. The logic: its first state is entered through an entry point on the event "_Start".
  auto* logics = dynamic_cast<LogicsPart*>(db.logics);
  LogkRep* rover = logics ? logics->manager.create("Rover") : nullptr;
  if (!rover) return fail("the database has no logic manager");
  rover->setInclude(Text{"#include <cmath>\n"});   // goes to the generated header
  rover->setVariables(Text{"    WCoord start;\n    int started = 0;\n"});
  StateRep* state[4] = {};
  const char* names[4] = {"Wait", "Drive", "Fast", "Stop"};
  for (int i = 0; i < 4; i++)
    if (!(state[i] = static_cast<StateRep*>(rover->createElement(TT_State, 60 + 160 * i, 80, names[i]))))
      return fail(std::string("cannot make the state ") + names[i]);
  auto* entry = static_cast<PointRep*>(state[0]->createPoint(TT_EPoint));
  if (!entry) return fail("cannot make the entry point of Wait");
  entry->trigger.kind = 0;   // on the logic's start event; re-armed each time Wait is left
  entry->trigger.eventMode = TRG_ON_EVENT;
  entry->trigger.setKeywords("_Start");
  if (!transition(rover, state[0], state[1], 2, nullptr, 10) ||
      !transition(rover, state[1], state[2], 3, nullptr, 20) ||
      !transition(rover, state[2], state[3], 0, "Halt", 0))
    return fail("cannot make the transitions");

  // 5. The scenario, its entities and what each runs (a logic attachment with its entry point).
  auto* scenario = new ScnRep(&db);
  scenario->setName("Patrol", 1);
  scenario->player.id = nextId();
  db.addScenario(scenario);
  for (const char* name : {"rover1", "rover2"}) {
    EntRep* e = addEntity(scenario, name, 1000, name[5] == '1' ? 2000 : 2100);
    if (!e || !attachTo(e, rover, 1, 0, 0) || !attachTo(e, linear, 0, 120, 0))
      return fail(std::string("cannot make ") + name);
  }
  EntRep* b = addEntity(scenario, "beacon", 900, 2000);
  if (!b || !attachTo(b, beacon, 0, 120, 0)) return fail("cannot make beacon");
  db.setStartScenario("Patrol");

  // 6. Saved, then the runtime export, which the engine reads instead of the database folder.
  if (!db.save(parent.c_str(), "own_world"))
    return fail("the save failed: " + std::string(db.messages ? db.messages : ""));
  if (!db.writeRuntime(runtime.c_str(), db.options.targetName))
    return fail("the runtime export into " + runtime + " failed");
  std::printf("own_database: %s saved, %s/own_world.rt written\n", folder.c_str(), runtime.c_str());
  return 0;
}
