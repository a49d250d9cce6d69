// The toolkit the two sample databases are built with (internal to crv_sample_db): the builder
// that keeps the first refusal, the tables routines and models are given in, and the steps both
// samples take (routines, models, entities, scenarios, the graph, options, the viewer).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "core/id_counter.h"
#include "core/type_codes.h"
#include "database/scenario.h"
#include "models/component.h"
#include "models/model.h"
#include "models/model_list.h"
#include "tools/sample_db/sample_db.h"

class BaseObj;
class CodeItem;
class Database;
class EntRep;
class RoutineRep;

namespace sample_build {

using namespace viredored;

struct Builder {
  Database& db;
  std::string* why;
  int ok = 1;

  void fail(const std::string& text) {
    if (ok && why) *why = text;
    ok = 0;
  }
  // The object takes a fixed id (the counter never hands it out afterwards).
  template <class T>
  T* fix(T* object, int id, const char* what) {
    if (object == nullptr) {
      fail(std::string("cannot make ") + what);
      return nullptr;
    }
    object->id = id;
    raiseIdCounter(id < kFirstFreeId ? kFirstFreeId : id);
    return object;
  }
};

void setSourceText(BaseObj* object, const std::string& text);
void setVariablesText(BaseObj* object, const std::string& text);
void setInitText(BaseObj* object, const std::string& text);
void setCodeText(CodeItem& item, const char* text);

// --- routines ----------------------------------------------------------------------------

struct RoutineSpec {
  int id;
  const char* name;
  const char* variables;
  const char* code;
};

// The drone sample's routines (viredored.cpp).
extern const RoutineSpec kRoutines[6];

// The drone sample's routines (or another table of the same routines), under their ids moved
// by idShift (0: the drone sample's own).
void addRoutines(Builder& b, const RoutineSpec (&routines)[6] = kRoutines, int idShift = 0);
RoutineRep* routineNamed(const char* name);

// --- models -------------------------------------------------------------------------------

struct MemberSpec {
  int kind;   // TT_Component or TT_DataModel
  int id;
  const char* name;
  const char* source;
  const char* init = nullptr;        // the init part (null: none)
  const char* runtime = nullptr;     // a component's step (null: the default)
  const char* variables = nullptr;   // the class's data (null: none)
};

struct ModelSpec {
  int id;
  const char* name;
  MemberSpec members[3];
};

// The settings of the model library's status and export classes (viredored.cpp).
extern const char* const kStatusVariables;
extern const char* const kExportVariables;

template <size_t N>
void addModels(Builder& b, const ModelSpec (&specs)[N]) {
  ModelList* models = currentModelList();
  if (models == nullptr) {
    b.fail("no model manager");
    return;
  }
  for (const ModelSpec& spec : specs) {
    ModelRep* m = b.fix(models->createModel(spec.name), spec.id, spec.name);
    if (m == nullptr) return;
    int x = 60;
    for (const MemberSpec& member : spec.members) {
      if (member.name == nullptr) continue;
      BaseObj* o = dynamic_cast<BaseObj*>(m->createMember(member.kind, x, 60, member.name));
      if (b.fix(o, member.id, member.name) == nullptr) return;
      o->rename(member.name, 1);
      if (o->name == nullptr || std::string(o->name) != member.name)
        b.fail(std::string("the model member ") + member.name + " was named " +
               (o->name ? o->name : "(none)"));
      setSourceText(o, member.source);
      if (member.init != nullptr) setInitText(o, member.init);
      if (member.variables != nullptr) setVariablesText(o, member.variables);
      if (member.runtime != nullptr) {
        auto* c = dynamic_cast<CompRep*>(o);
        if (c == nullptr) return b.fail(std::string(member.name) + " is no component");
        setCodeText(c->runtimeCode, member.runtime);
      }
      x += 160;
    }
  }
}

BaseObj* modelMember(const char* name);

// --- scenarios, entities, attachments and plans -------------------------------------------

EntRep* addEntity(Builder& b, ScnRep* s, int id, const char* name, double x, double y);
// The logic attachment with its entry point, under the ids of the generated logic tables.
void attachLogic(Builder& b, EntRep* e, const char* logicName, int attachmentId, int entryId);
void attachModels(Builder& b, EntRep* e, std::initializer_list<const char*> names);

struct PlanSpec {
  const char* routine;
  double x, y;
  const char* key;     // a parameter given its own value (null: the defaults)
  const char* value;
};

void addPlan(Builder& b, EntRep* e, std::initializer_list<PlanSpec> points);
ScnRep* addScenario(Builder& b, int id, const char* name, int playerId);

// --- the graph, options and the viewer ----------------------------------------------------

// The graph of the drone's performance curves, as graphName under graphId, its curve sets under
// their ids moved by idShift (viredored.cpp).
void addGraphs(Builder& b, const char* graphName = kGraphName, int graphId = kGraph, int idShift = 0);
void setOptions(Builder& b, const char* targetName);
// The console sample's viewer: the Console viewer, enabled.
void addViewers(Builder& b);
// The end of a sample's build: no folder of the machine that builds it (the log folder cleared
// before the relink, which would otherwise list the recorded runs of a folder the sample does
// not keep, nor the models' folder), the maps' ranges as a load computes them; b.ok.
int finishSample(Builder& b);

// --- the instrument panel (viredored_panel.cpp) -------------------------------------------

// The panel "Cockpit" of the engine's HMI window: the horizon "Attitude" over the label
// "Readout", both reading the drone.
void addPanel(Builder& b);

// --- saving -------------------------------------------------------------------------------

// The system's reason for the call that just failed (errno cleared before it); empty when the
// call set none.
std::string systemError();
// ": <the system's reason>", or nothing when there is none.
std::string withSystemError();
// The horizon's picture beside the database: written into the folder, then given to the
// horizon as a load of that folder reads it (viredored_panel.cpp).
int saveHmiPictures(Database& db, const std::string& dir, std::string* why);

}  // namespace sample_build
