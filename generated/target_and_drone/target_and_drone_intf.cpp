// Generated interface of the database target_and_drone: settings of the engine, global
// factories and tables, and the entity, player and scenario classes.
#include "target_and_drone_hdr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/time_texts.h"
#include "database/database.h"
#include "database/entity.h"

//==================================
// settings

const char* getDatabasePath() { return DB_PATH; }

namespace {
// The value of the variable, else the compiled-in folder; read once.
const char* folderSetting(const char* variable, const char* compiledIn) {
  // An empty variable counts as unset. The null test must come first, since getenv returns null
  // for a missing variable. The result may point into the environment, which is why both callers
  // copy it into a string at once.
  const char* value = std::getenv(variable);
  return value && *value ? value : compiledIn;
}
}  // namespace

const char* getRuntimePath() {
  // Initialised on the first call and kept until the program ends, which is what makes the
  // returned c_str() pointer usable by callers without a copy.
  static const std::string path = folderSetting("CORVANE_RT_DIR", DB_RUNTIME_PATH);
  return path.c_str();
}

const char* getSnapshotPath() {
  static const std::string path = folderSetting("CORVANE_SNAP_DIR", DB_SNAPSHOT_PATH);
  return path.c_str();
}

int rtEntPoolSize() { return 100; }

int sgEvtPoolSize(const char* mode) {
  // Testing mode before strcmp matters because strcmp must not be given null; a null mode falls
  // through both tests and yields 0.
  if (mode && std::strcmp(mode, "sim") == 0) return 50;
  if (mode && std::strcmp(mode, "gui") == 0) return 10;
  return 0;
}

void runtimeSetup(Cv_RTC* rtc) {
  if (!rtc) return;
  rtc->options.asynchronous = 0;   // real-time engine
  rtc->setClockFreq(DB_BASE_RATE);
  if (rtc->rtc_shm) wordStore(&rtc->rtc_shm->eff_freq, DB_BASE_RATE);
  // Writing 1.0 forces a floating-point division even if the rate is an integer constant. A rate
  // of 20 gives a step of 0.05 s, where 1 / 20 in integers would give 0.
  rtc->setIntegrationTime(1.0 / DB_BASE_RATE);
  // Half a step, computed last so that it uses the step as the calls above have left it.
  rtc->waitThreshold = rtc->step / 2.0;
}

void globalInit(int phase, MData* data) {
  (void)data;
  switch (phase) {
    case INIT:
      break;
    case RESET:
      break;
    case EXIT:
      break;
    default:
      break;
  }
}

BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) {
  // Any console event (interrupt, break, close, logoff, shutdown) is handled: the engine's
  // main loop stops the run, makes one last step and writes sim 0 and sim_mode 9.
  (void)dwCtrlType;
  // TRUE tells the system that the event is dealt with. For an interrupt, this keeps the default
  // handler from ending the process, so the main loop gets the chance to finish in order.
  return TRUE;
}

void autorun() {
  SetConsoleCtrlHandler(myCtrlHandler, TRUE);
  if (cv_rtc && cv_rtc->rtc_shm) {
    // No batch list in this database.
    wordStore(&cv_rtc->rtc_shm->batch, 0);
  }
  // The cast gives null when there is no world or when it is of another class; the decimal setting
  // is then left as it was.
  auto* world = cv_rtc ? dynamic_cast<DatabaseWorld*>(cv_rtc->world) : nullptr;
  if (world && world->database()) setLatLonDecimal(world->database()->options.latLonDecimal);
}

//==================================
// global factories and tables

const LogicTableRow logic_tbl[] = {{1, 186, "target_Lgk"}, {1, 188, "drone_Lgk"}, {0, 0, ""}};

// The ids must match the cases of createModel below, and the row with 0 has to stay last as the
// end mark.
const ModelTableRow ModelTbl[] = {{1, 43, "Dynamic"},  {1, 52, "Others"},    {1, 60, "Sensors"},
                                  {1, 65, "State"},    {1, 70, "Weapons"},   {1, 238, "droneMdl"},
                                  {1, 267, "targetMdl"}, {0, 0, ""}};

const ScenarioTableRow ScenarioTbl[] = {{1, 34, "Basic"}, {1, 599, "Basic1"}, {0, 0, ""}};

Cv_Logic* createLogic(int id) {
  switch (id) {
    case 188: return new drone_Lgk_Lgk;
    case 186: return new target_Lgk_Lgk;
    default: return nullptr;
  }
}

Cv_Model* createModel(int id) {
  switch (id) {
    case 43: return new Dynamic_Mdl;
    case 52: return new Others_Mdl;
    case 60: return new Sensors_Mdl;
    case 65: return new State_Mdl;
    case 70: return new Weapons_Mdl;
    case 238: return new droneMdl_Mdl;
    case 267: return new targetMdl_Mdl;
    default: return nullptr;
  }
}

Cv_DataModel* createDataModel(int id) {
  // Both models are temporaries that are destroyed on return, so a data model made here must not
  // keep a pointer to its maker. State is asked first and would win if both knew the same id.
  State_Mdl state;
  if (Cv_DataModel* d = state.createDataModel(id)) return d;
  targetMdl_Mdl target;
  return target.createDataModel(id);
}

Cv_Scenario* createScenario(int id) { return new Scenario(id); }

Cv_PlanPoint* createPlanPoint(int id, Cv_Entity* owner) {
  Cv_PlanPoint* p = nullptr;
  switch (id) {
    case 86: p = new Wait_Rtn; break;
    case 87: p = new SensorOn_Rtn; break;
    case 88: p = new SensorOff_Rtn; break;
    case 89: p = new Goto_Rtn; break;
    case 90: p = new StartTrajectory_Rtn; break;
    case 91: p = new EndTrajectory_Rtn; break;
    // Returning here, rather than breaking out, guarantees that p is not null when the owner is
    // stored below.
    default: return nullptr;
  }
  p->entity = owner;
  // Copied once from the owner. If the owner is moved to another scenario later, the plan point
  // does not follow by itself.
  p->scenario = owner ? owner->scenario : nullptr;
  return p;
}

MapFeatureMgr* createFeature(const char* name) {
  Database* db = nullptr;
  if (auto* world = cv_rtc ? dynamic_cast<DatabaseWorld*>(cv_rtc->world) : nullptr)
    db = world->database();
  // The three arguments select another overload, so this is not a recursion. Without a database
  // world, db is still null and is passed on as such.
  return createFeature(name, db, &simEvents);
}

//==================================
const GraphTableRow graph_tbl[] = {{1, 77, "drone_performance"}, {0, 0, ""}};

const GraphTableRow* getGraphTbl() { return graph_tbl; }

// A new runtime graph for any id; the table's graph knows its curve sets.
Cv_Graph* createGraph(int id) {
  switch (id) {
    case 77: return new drone_performance_GphDef(id);
    default: return new Cv_Graph(id);
  }
}

// An id other than 78 or 80 gives null, unlike createGraph, which makes a plain graph for an
// unknown id.
Cv_Curves* drone_performance_GphDef::createCurves(int id) {
  if (id == 78) return new Cv_Curves(78);
  if (id == 80) return new Cv_Curves(80);
  return nullptr;
}

Cv_Pattern* createPattern(int id) { return new Cv_Pattern(id); }

Cv_Network* createNetwork() { return nullptr; }

namespace {
// The casts to DatabaseWorld in autorun and createFeature succeed because this is the class made
// here. With another class they would yield null and skip their database part.
RuntimeWorld* createWorld() { return new DatabaseWorld; }
}  // namespace

const GeneratedEngine* target_and_drone_engine() {
  // The static table is filled on the first call and the same address is returned from then on, so
  // the caller must not delete it. A setting or factory added to the engine also needs its line in
  // the block below.
  static GeneratedEngine table;
  static bool filled = false;
  if (!filled) {
    table.databaseName = DB_NAME;
    table.runtimeSetup = runtimeSetup;
    table.globalInit = globalInit;
    table.getRuntimePath = getRuntimePath;
    table.getSnapshotPath = getSnapshotPath;
    table.getDatabasePath = getDatabasePath;
    table.rtEntPoolSize = rtEntPoolSize;
    table.sgEvtPoolSize = sgEvtPoolSize;
    table.autorun = autorun;
    table.createWorld = createWorld;
    table.scenarioTable = ScenarioTbl;
    table.createScenario = createScenario;
    table.logicTable = logic_tbl;
    table.createLogic = createLogic;
    table.modelTable = ModelTbl;
    table.createModel = createModel;
    table.createPlanPoint = createPlanPoint;
    table.getGraphTbl = getGraphTbl;
    table.createGraph = createGraph;
    filled = true;
  }
  return &table;
}

//==================================
// entity

namespace {
// One row per design entity, then an all-zero row as end mark. Entity::getPointTbl chooses the
// table by the entity's id, and this one attaches drone_Lgk.
const PointRow Ent_118_PntTbl[] = {{1, 2, 194, "drone_Lgk", "", 15, 190}, {0, 0, 0, "", "", 0, 0}};
const PointRow Ent_125_PntTbl[] = {{1, 2, 200, "target_Lgk", "", 15, 196}, {0, 0, 0, "", "", 0, 0}};
const PointRow Ent_EmptyPntTbl[] = {{0, 0, 0, "", "", 0, 0}};

// "Cannot create Entity from <from><source>" (a unit member) or "Cannot create Entity(name)
// from <from><source>", to the engine log and as an "Error" message to the GUI.
void creationFailed(const char* from, const char* name, const char* source, bool member) {
  // Large enough for the longest text: each name is cut at 80 characters, so with "Catalog" the
  // message takes at most 198 characters plus the terminator.
  char text[300];
  if (member)
    std::snprintf(text, sizeof text, "Cannot create Entity from %s<%.80s>\n", from, source ? source : "NULL");
  else
    std::snprintf(text, sizeof text, "Cannot create Entity(%.80s) from %s<%.80s>\n", name ? name : "", from,
                  source ? source : "NULL");
  // Passed through "%s" because the text contains entity names; a percent sign in a name would
  // otherwise be read as a format.
  rtcLog("%s", text);
  if (cv_rtc) cv_rtc->inform("Error", text);
}
}  // namespace

Entity::Entity(int type, int id) : Cv_Entity(type, id) {}
Entity::Entity(Cv_Entity* base, WCoord& position, const char* name) : Cv_Entity(base, position, name) {}
Entity::Entity(const char* catalog, WCoord& position, const char* name)
    : Cv_Entity(catalog, position, name) {}

int Entity::init(int phase, MData* data) {
  (void)data;
  switch (phase) {
    case INIT:
      body = nullptr;
      status = nullptr;
      dyn = nullptr;
      // Taken at INIT, after adopt has set pos, so RESET returns the entity to its creation
      // position and not to wherever the run has moved it.
      startPos = pos;
      break;
    case RESET: {
      findMembers();
      pos.set(startPos.x, startPos.y, startPos.z);
      // The saved numbers are planar, since fromCatalog and fromBase convert a geodetic position
      // before the entity is placed. The type is set to match, whatever pos held during the run.
      pos.ctype = WC_XYZ;
      break;
    }
    default:
      break;
  }
  return 0;
}

void Entity::findMembers() {
  Cv_ModelMgr mgr(models);
  // Looks up only what is still null. A member that is missing or of another class leaves null, so
  // the getters repeat the search on each call until it is found.
  if (!body) body = dynamic_cast<PtfBody*>(mgr.findMember(TT_DataModel, "PtfBody"));
  if (!status) status = dynamic_cast<PtfStatus*>(mgr.findMember(TT_DataModel, "PtfStatus"));
  if (!dyn) dyn = dynamic_cast<BasicDyn*>(mgr.findMember(TT_Component, "BasicDyn"));
}

BasicDyn* Entity::getDyn() {
  if (!dyn) findMembers();
  return dyn;
}

PtfStatus* Entity::getStatus() {
  if (!status) findMembers();
  return status;
}

const PointRow* Entity::getPointTbl() {
  // A non-zero copied takes precedence over the entity's own id, so an entity with id 205 and
  // copied 118 gets the drone's table. An id without a case gets the empty table, not null.
  switch (copied ? copied : id) {
    case 118: return Ent_118_PntTbl;
    case 125: return Ent_125_PntTbl;
    default: return Ent_EmptyPntTbl;
  }
}

Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid) {
  return new Ent_PntDef(type, id, ptype, pid);
}

PtfBody* Entity::getBody() {
  if (!body) findMembers();
  return body;
}

void Entity::moveTo(double x, double y) {
  // Only x and y change; z keeps its value. The export follows at once, so readers of the exported
  // record need not wait for the next step.
  pos.x = x;
  pos.y = y;
  updateExport(true);
}

// Applies one manual order from the GUI. Heading, altitude, pitch and roll go through the table,
// the other operations through the chain after it. An event is raised for the table's orders and
// for speed, while position and vertical speed raise none.
void Entity::remoteControl(EvtData& data) {
  const float f1 = data.action.f1;
  const float f2 = data.action.f2;
  const int oper = data.action.oper;
  BasicDyn* d = getDyn();
  // Heading and altitude hand the dynamics to the autopilot, pitch and roll take it away.
  struct Manual {
    int oper;
    // A pointer to a member function, so the four orders share one loop. A new order of this kind
    // needs only a row, provided its setter takes one double.
    void (BasicDyn::*set)(double);
    bool autopilot;
    const char* event;
  };
  static const Manual kManual[] = {{EA_UpdHeading, &BasicDyn::setHeading, true, "_ManualHeading"},
                                   {EA_UpdAltitude, &BasicDyn::setAltitude, true, "_ManualAltitude"},
                                   {EA_UpdPitch, &BasicDyn::setPitch, false, "_ManualPitch"},
                                   {EA_UpdRoll, &BasicDyn::setRoll, false, "_ManualRoll"}};
  const char* raised = nullptr;
  for (const Manual& m : kManual) {
    if (m.oper != oper) continue;
    if (d) {
      (d->*m.set)(f1);
      d->switchAutoPilot(m.autopilot);
    }
    // Set outside the test of d, so the event goes out for an entity without dynamics too.
    raised = m.event;
  }
  if (oper == EA_UpdSpeed) {
    tadSetSpeed(this, f1);
    raised = "_ManualSpeed";
  } else if (oper == EA_UpdPosition) {
    if (isUnit()) {
      // The shift is computed before the unit moves, because moveTo overwrites pos. A unit at
      // (100, 50) ordered to (130, 40) shifts by (30, -10), and a member at (110, 60) ends at
      // (140, 50), so the formation is kept.
      const double dx = f1 - pos.x, dy = f2 - pos.y;
      moveTo(pos.x + dx, pos.y + dy);
      for (int i = 0; i < members.nbElem(); i++) {
        auto* m = dynamic_cast<Entity*>(members.get(i));
        if (m) m->moveTo(m->pos.x + dx, m->pos.y + dy);
      }
    } else {
      moveTo(f1, f2);
    }
  } else if (oper == EA_UpdVS && d) {
    d->setVerticalSpeed(f1, 0);
  }
  if (raised) {
    // A modifiable local is needed because f1 is const and raiseEvent is given an address; T_Float
    // states the type found there.
    float value = f1;
    raiseEvent(raised, T_Float, &value, 0);
  }
}

void Entity::notifyNew(const char* eventName, Cv_Entity* base, const char* catalog) {
  EvtData payload;
  // Zeroes the whole payload first, so that fields not set below and padding bytes do not carry
  // stack contents into the event.
  std::memset(&payload, 0, sizeof payload);
  payload.new_ent.id = id;
  payload.new_ent.slot = exportRec ? exportRec->slot : -1;
  // The condition binds before the question mark: the master's id is sent for a member with a
  // master, otherwise 0. adopt has to set the master before this runs.
  payload.new_ent.unit = isMember() && master ? master->id : 0;
  putFieldText(payload.new_ent.name, sizeof payload.new_ent.name, getName());
  // A float holds about seven digits, so large planar coordinates are rounded: 4649776.3 is sent
  // as 4649776.5. The entity's own pos keeps full precision.
  payload.new_ent.x = static_cast<float>(pos.x);
  payload.new_ent.y = static_cast<float>(pos.y);
  payload.new_ent.z = static_cast<float>(pos.z);
  const char* baseText = "Entity";
  if (std::strcmp(eventName, "_CloneEnt") == 0) {
    baseText = base ? base->getName() : "";
  } else if (base && base->db) {
    const char* cls = base->db->baseClassName();
    if (cls && *cls) baseText = cls;
  }
  putFieldText(payload.new_ent.base, sizeof payload.new_ent.base, baseText);
  // The catalog is chosen in three steps: the given name if not empty, then the catalog name of
  // the base, then "default".
  const char* catg = catalog && *catalog ? catalog : nullptr;
  if (!catg && base && base->db && base->db->catalogName && *base->db->catalogName)
    catg = base->db->catalogName;
  putFieldText(payload.new_ent.catg, sizeof payload.new_ent.catg, catg ? catg : "default");
  simEvents.push(eventName, "", &payload, 0, 0);
}

void Entity::updateGUI(Cv_Entity* base, const char* catalog, const char* message) {
  notifyNew(message && *message ? message : "_NewEnt", base, catalog);
}

//==================================
// player

namespace {
const PointRow Player_EmptyPntTbl[] = {{0, 0, 0, "", "", 0, 0}};
}  // namespace

int Player::init(int phase, MData* data) {
  (void)data;
  // The ids that Scenario::createPlayer gives to its players, 35 for scenario 34 and 600 for
  // scenario 599. A new scenario with a player needs its id here to get the output below.
  if (id != 35 && id != 600) return 0;
  if (phase == INIT) std::printf("player init\n");
  if (phase == RESET) std::printf("player reset\n");
  return 0;
}

const PointRow* Player::getPointTbl() { return Player_EmptyPntTbl; }

Cv_Base* Player::createPoint(int type, int id, int ptype, int pid) {
  return new Ent_PntDef(type, id, ptype, pid);
}

//==================================
// scenario

double Scenario_callback(ScnCallbackData* data, int which) {
  if (!data) return 0.0;
  switch (which) {
    // With a = 150 and n = 2 this gives 50, and case 2 with an offset of 10 gives 60. As a is a
    // double, the division keeps its fraction.
    case 0: return data->a / (data->n + 1);
    case 1: return data->a;
    case 2: return data->a / (data->n + 1) + data->o;
    case 3: return data->scale * data->a;
    case 4: return 1.0;
    default: return 0.0;
  }
}

Scenario::Scenario(int id) : Cv_Scenario(id) {
  // Planar UTM coordinates name a place only together with a zone and a hemisphere, so both are
  // set before the position is used.
  m_position.setUtmZone(24, 'N');
}

int Scenario::init(int phase, MData* data) {
  (void)data;
  if (phase == INIT && (id == 34 || id == 599)) callback = Scenario_callback;
  return 0;
}

Cv_Entity* Scenario::createEntity(const char* cls, int type, int id) {
  if (!cls || std::strcmp(cls, "Entity") != 0) return nullptr;
  Entity* e = new Entity(type, id);
  e->init(INIT, nullptr);
  return e;
}

Cv_Entity* Scenario::createEntity(const char* cls, Cv_Entity* base, WCoord& position,
                                  const char* name) {
  if (!cls || std::strcmp(cls, "Entity") != 0 || !base) return nullptr;
  // A base that is not a runtime entity is treated as a template: only its name is used, to look
  // it up in the catalog. A runtime entity is cloned with its current members instead.
  if (base->type != TT_Entity) return fromCatalog(base->getName(), position, name, nullptr);
  return fromBase(base, position, name, nullptr);
}

Cv_Entity* Scenario::createEntity(const char* cls, const char* catalog, WCoord& position,
                                  const char* name) {
  if (!cls || std::strcmp(cls, "Entity") != 0) return nullptr;
  return fromCatalog(catalog, position, name, nullptr);
}

Cv_Entity* Scenario::createPlayer(int playerId) {
  // The scenario's own id decides which player is made; the requested playerId has no influence.
  // Any other scenario gets null.
  if (id == 34) return new Player(60, 35);
  if (id == 599) return new Player(60, 600);
  (void)playerId;
  return nullptr;
}

// The steps depend on their order: the entity is registered and placed, then exported, then tied
// to its master, and only then relinked and initiated, so that initiation finds all of this in
// place.
void Scenario::adopt(Entity* e, const WCoord& position, Entity* master) {
  e->initPos(position);
  entities.build(e, e->db, this);
  entities.add(e);
  // Assigned again after build and add, so that exactly the given position is exported and later
  // saved as the start position by INIT.
  e->pos = position;
  e->updateExport(true);
  if (master) {
    // The record stores the unit's id in 16 bits, so ids up to 32767 can be represented. An entity
    // without an export record still gets its master pointer.
    if (e->exportRec) e->exportRec->member_of = static_cast<int16_t>(master->id);
    e->master = master;
  }
  e->relink();
  e->initiateEntity(nullptr, this, true);
}

Entity* Scenario::fromCatalog(const char* catalog, const WCoord& given, const char* name,
                              Entity* master) {
  // A copy is needed because the conversion changes the position in place and the Entity
  // constructor takes a non-const reference.
  WCoord position = given;
  if (position.ctype == WC_LLA) position.convertToXYZ();
  Cv_Entity* model = catalog ? templates.findByName(catalog) : nullptr;
  Entity* e = db && model ? new Entity(catalog, position, name) : nullptr;
  // A constructor cannot return a failure, so a null db afterwards is the sign of one. The
  // half-made entity is deleted here, before adopt could register it.
  if (e && !e->db) {
    delete e;
    e = nullptr;
  }
  if (!e) {
    creationFailed("Catalog", name, catalog, master != nullptr);
    return nullptr;
  }
  e->db->setCatalog(catalog);
  if (e->db->exportRec) e->db->exportRec->slot = -1;
  adopt(e, position, master);
  // Sent after adopt so that the notice carries the export slot, the position and the unit, and
  // before the members are made, so the GUI hears of the unit first.
  e->notifyNew("_NewEnt", nullptr, catalog);
  if (model->isUnit() && model->db) {
    // Members at their design offsets from the unit.
    EntRep* unit = model->db;
    for (int i = 0; i < unit->members.nbElem(); i++) {
      EntRep* m = unit->members.get(i);
      if (!m || !m->exportRec || !unit->exportRec) continue;
      WCoord at = position;
      // The distance between member and unit in the design is added to the new position. A unit
      // designed at (1000, 2000) with a member at (1010, 1995), placed at (500, 500), puts that
      // member at (510, 495).
      at.x += m->exportRec->x - unit->exportRec->x;
      at.y += m->exportRec->y - unit->exportRec->y;
      // The recursion handles units inside units. A member that cannot be made returns null and is
      // left out, while the unit and its other members stay.
      if (Entity* member = fromCatalog(m->name, at, nullptr, e)) e->members.addElem(member, UNIQ);
    }
  }
  if (master) master->members.addElem(e, UNIQ);
  return e;
}

Entity* Scenario::fromBase(Cv_Entity* base, const WCoord& given, const char* name, Entity* master) {
  WCoord position = given;
  if (position.ctype == WC_LLA) position.convertToXYZ();
  Entity* e = db && base ? new Entity(base, position, name) : nullptr;
  if (e && !e->db) {
    delete e;
    e = nullptr;
  }
  if (!e) {
    creationFailed("Base", name, base ? base->getName() : nullptr, master != nullptr);
    return nullptr;
  }
  adopt(e, position, master);
  e->notifyNew("_CloneEnt", base, nullptr);
  for (int i = 0; i < base->members.nbElem(); i++) {
    Cv_Entity* m = base->members.get(i);
    WCoord at = position;
    // Uses the current positions, not the design, so a clone copies the formation as it stands at
    // that moment. Height is not offset: a member takes z from the position given for the unit.
    at.x += m->pos.x - base->pos.x;
    at.y += m->pos.y - base->pos.y;
    if (Entity* member = fromBase(m, at, nullptr, e)) e->members.addElem(member, UNIQ);
  }
  if (master) master->members.addElem(e, UNIQ);
  const char* catg = base->db && base->db->catalogName && *base->db->catalogName ? base->db->catalogName
                                                                                 : "default";
  // Set after the notice has gone out, which works because notifyNew reads the catalog name from
  // the base and not from the new entity.
  e->db->setCatalog(catg);
  return e;
}
