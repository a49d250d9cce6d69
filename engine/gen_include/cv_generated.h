// What the generated text needs of this engine beyond the engine's own headers: the string
// macros, the library-build exports, and small helpers that stand for calls the generated
// text makes (fact loading, the original point of a copy, entity moves, the engine's
// database and options, the feature factory).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cv_graphs.h"
#include "cv_models.h"
#include "cv_report_codes.h"
#include "cv_rtc.h"
#include "cv_scenarios.h"

#include "core/log_file.h"
#include "core/strings.h"
#include "core/time_texts.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "dbobj/interface_set.h"
#include "core/temp_strings.h"
#include "dbobj/point_rep.h"
#include "engine/hmi/cv_sprite.h"
#include "engine/kernel/fact_db.h"
#include "link/rt_graphics.h"
#include "mapfeatures/map_features.h"
#include "engine/control/cv_batches.h"
#include "engine/control/cv_patterns.h"
#include "navigation/mesh_grid.h"
#include "navigation/road_network.h"
#include "navigation/wind_zone.h"

#ifndef SAMESTR
#define SAMESTR(a, b) ((a) && (b) && std::strcmp((a), (b)) == 0)
#endif
#ifndef GOTSTR
#define GOTSTR(s) ((s) && *(s))
#endif
#ifndef CLRSTR
#define CLRSTR(s) ((s)[0] = '\0')
#endif

#ifndef ON
#define ON 1
#endif
#ifndef OFF
#define OFF 0
#endif


// The type code of no object (the end of a point table).
constexpr int TT_Void = 0;

// The settings the code file writes (the engine's table takes them from the interface file).
void runtimeSetup(Cv_RTC* cv_rtc);
int worldCoordType();

// A library build's entry points (C names, visible from the shared object).
#define DLL_EXPORT extern "C" __attribute__((visibility("default"))) int
#define DLL_EXPORT_PTR extern "C" __attribute__((visibility("default"))) void*

// The current event of a generated method that has none.
static Event* const noEvent = nullptr;

// The process's log file of generated messages: the engine log ("sim_out.txt") while it is
// open, else null (the generated text writes to it only when it is not null).
inline FILE*& fout = logFile;

// Adds the fact "name" with its integer value to a fact store (nothing without one).
inline void genAddFact(FactStore* store, const char* name, int value, BaseItem* sender) {
  auto* facts = dynamic_cast<FactDatabase*>(store);
  if (facts && name) facts->putInt(name, value, 0, sender);
}

// The id of the original of a copied entity's point (the point itself when it is no copy).
inline int genOriginalPointId(Cv_Entity* entity, int id) {
  BaseItem* item = entity && entity->db ? entity->db->findById(id) : nullptr;
  auto* point = dynamic_cast<PointRep*>(item);
  return point && point->sourceId ? point->sourceId : id;
}

// Moves the entity (and the members of a unit with it) to a flat position.
inline void genMoveEntity(Cv_Entity* entity, double x, double y) {
  if (!entity) return;
  const double dx = x - entity->pos.x, dy = y - entity->pos.y;
  entity->pos.x = x;
  entity->pos.y = y;
  entity->updateExport(true);
  if (!entity->isUnit()) return;
  for (int i = 0; i < entity->members.nbElem(); i++) {
    Cv_Entity* m = entity->members.get(i);
    if (!m) continue;
    m->pos.x += dx;
    m->pos.y += dy;
    m->updateExport(true);
  }
}

// The first member of the entity's models of that kind (TT_Component, TT_DataModel,
// TT_Simulink, TT_GlStudio) and name, or null (nothing is reported): the find accessors of the
// entity classes.
inline Cv_Base* genFindMember(Cv_Entity* entity, int kind, const char* name) {
  for (int i = 0; entity && name && i < entity->models.nbElem(); i++)
    if (auto* model = dynamic_cast<Cv_Model*>(entity->models.get(i)))
      if (Cv_Base* found = model->findMember(kind, name)) return found;
  return nullptr;
}

// The engine's database (read from the runtime export), or null.
inline Database* genDatabase() {
  auto* world = cv_rtc ? dynamic_cast<DatabaseWorld*>(cv_rtc->world) : nullptr;
  return world ? world->database() : nullptr;
}

// The options of the engine's database the start-up applies (latitudes and longitudes in
// decimal or sexagesimal form).
inline void genApplyOptions() {
  if (Database* db = genDatabase()) setLatLonDecimal(db->options.latLonDecimal);
}

// 1 when the engine's database holds a batch that starts the run.
inline int genStartsBatch() {
  Database* db = genDatabase();
  return db && db->batches && db->batches->countObjects() > 0 ? 1 : 0;
}

// The engine's database as the world of the controller.
inline RuntimeWorld* genCreateWorld() { return new DatabaseWorld; }

// A feature manager of a compiled-in kind for the engine's database.
inline MapFeatureMgr* genCreateFeature(const char* name) {
  return createFeature(name, genDatabase(), &simEvents);
}

// A new entity whose build failed (no design entity: an unknown catalog entry or base) is
// deleted and null returned, so that a failed creation is not reported as an entity.
template <class E>
inline E* genBuilt(E* entity) {
  if (entity && entity->db) return entity;
  delete entity;
  return nullptr;
}

// A user-data text copied into a member: within the array's size (cut and terminated), or
// as a whole into a member that is only a pointer (its size is not known here).
template <size_t N>
inline void genSetText(char (&member)[N], const char* text) {
  std::snprintf(member, N, "%s", text ? text : "");
}
inline void genSetText(char* member, const char* text) {
  if (member) std::strcpy(member, text ? text : "");
}

// The SQL object of a generated engine. The generated interface file defines init (connects
// the active schema), create (creates its tables or reads their rows) and clean (disconnects);
// its generatedEngine() gives the controller a factory of it when a schema is active. The
// generated "<X>Db" classes derive from it.
class Cv_SqlDb : public SqlObject {
 public:
  void init() override;
  void create() override;
  void clean() override;
  bool isReady() override { return ready; }
  bool ready = false;
};

// A row of the schema table: valid, id, name.
struct SqlDbTbl {
  int valid;
  int id;
  const char* name;
};

// True when t is one of f's diagonal neighbours (the mesh cost functions' default text asks).
inline int isDiagonal(TagNode* f, TagNode* t) {
  return f && t && (f->upLeft == t || f->downLeft == t || f->downRight == t || f->upRight == t);
}

// A row of the routine table: valid, routine id, routine name, the class that holds it.
struct RoutineTbl {
  int valid;
  int id;
  const char* name;
  const char* owner;
};

// The password of the SQL account, read at run time from CORVANE_SQL_PASSWORD (no generated
// file holds it); "" when the variable is not set, which the server refuses for an account
// with a password.
inline const char* genSqlPassword() {
  const char* p = std::getenv("CORVANE_SQL_PASSWORD");
  return p ? p : "";
}
