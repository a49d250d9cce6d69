// Child-process runs of the test engine.
#include "engine_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "behaviour/behaviour_services.h"
#include "install/install.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "core/shared_memory.h"
#include "database/database.h"
#include "database/scenario.h"
#include "maps/map_area_seam.h"
#include "models/batch.h"
#include "models/graph.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "engine/control/shm_probe_ops.h"
#include "behaviour/attachment.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "core/rates.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "database/entity.h"
#include "models/model.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/shared_memory.h"
#include "link/link_state.h"
#include "link/shared_word.h"

namespace {

// Builds a test database on disk, starts the engine on it as a child process and follows the child
// through shared memory and its console file. An EngineRun first fixes its folder and keys,
// writeExportTo then fills the runtime folder, and start hands the same folder and keys to the
// child. The waits poll with a deadline, through control() for the shared words and through
// output() for the text. The keys also go into this process's environment, which is shared, so a
// newer EngineRun replaces those of an older one there.
int runCounter = 0;

std::string hex(int32_t key) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(key));
  return text;
}

// The order is that of key(which): entry i names the variable that carries key(i).
const char* const kKeyVars[4] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_ENT_SHMKEY",
                                 "CRV_IFC_SHMKEY"};

}  // namespace

// The run number wraps at 64 because key() gives it six bits. The 65th run of a process therefore
// gets the folder and keys of the first, which is one reason the body clears both before use.
EngineRun::EngineRun() : run_(runCounter++ % 64) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  folder_ = base + "/engine_tests_" + std::to_string(procSelfId()) + "_" + std::to_string(run_);
  fsRemoveTree(folder_.c_str());
  fsMakeDirs(installDir().c_str());
  fsMakeDirs(runtimeDir().c_str());
  for (int i = 0; i < 4; i++) {
    shmRemoveKey(key(i));
    envSet(kKeyVars[i], hex(key(i)).c_str());
  }
  // key(3) ends in 3, and 3 + 50 = 53 is still below 64, so this extra key stays inside the run's
  // own range and cannot meet that of the next run.
  shmRemoveKey(key(3) + 50);
  // An engine needs no display: every run starts without one.
  unset_.push_back("DISPLAY");
}

EngineRun::~EngineRun() {
  // The child goes first, so that it is no longer using the blocks and the folder when they are
  // removed.
  if (pid_ > 0) procKillAndReap(pid_);
  probeReleaseAll();
  // The cached pointers are dropped together with the attachments they came from.
  rtc_ = nullptr;
  upd_ = nullptr;
  for (int i = 0; i < 4; i++) shmRemoveKey(key(i));
  shmRemoveKey(key(3) + 50);
  fsRemoveTree(folder_.c_str());
}

// Bits 12 to 27 hold the low 16 bits of the process id, bits 6 to 11 the run and bits 0 to 5 the
// block. Process 0x1234, run 5, block 2 gives 0x31234142. The top bit stays clear, so the key is
// positive.
int32_t EngineRun::key(int which) const {
  const uint32_t pid = static_cast<uint32_t>(procSelfId()) & 0xFFFFu;
  return static_cast<int32_t>(0x30000000u | (pid << 12) | (static_cast<uint32_t>(run_) << 6) |
                              static_cast<uint32_t>(which));
}

void EngineRun::writeExport(const std::vector<std::string>& scenarios) {
  std::vector<ExportScenario> list;
  for (const auto& name : scenarios) list.push_back(ExportScenario{name, {}, {}, true});
  writeScenarios(list);
}

void EngineRun::writeScenarios(const std::vector<ExportScenario>& scenarios) {
  writeExportTo(runtimeDir(), scenarios);
}

namespace {

// The model "Dynamic" (made once per database) with its members attached to the entity.
void attachDynamics(Database* db, EntRep* entity) {
  ModelList* models = dynamic_cast<ModelList*>(db->models);
  if (!models) return;
  // A second entity with dynamics finds the model that the first one created and shares its
  // members.
  ModelRep* m = dynamic_cast<ModelRep*>(models->find("Dynamic", nullptr));
  if (!m) {
    m = models->createModel("Dynamic");
    // A new member is named by its list: it takes its name afterwards.
    if (Base* b = m->createMember(TT_Component, 10, 10, "LinearDyn")) b->setName("LinearDyn", 1);
    if (Base* b = m->createMember(TT_Component, 10, 60, "Export")) b->setName("Export", 1);
    if (Base* b = m->createMember(TT_DataModel, 10, 110, "PtfStatus")) b->setName("PtfStatus", 1);
  }
  // Every name is tried under both kinds; a pair that does not exist yields null and is passed
  // over. Of the six lookups, the three that match the members created above lead to an
  // attachment.
  for (int kind : {TT_Component, TT_DataModel}) {
    for (const char* name : {"LinearDyn", "Export", "PtfStatus"}) {
      if (BaseObj* member = dynamic_cast<BaseObj*>(m->findByTypeName(kind, name))) {
        attachTo(entity, member, 0, 0, 0);
      }
    }
  }
}

// The routines of the test database's entity class: (id, name, variables, period, cyclic).
struct RoutineRow {
  int id;
  const char* name;
  const char* variables;
  // 30 stands for 1 Hz and 3 for 10 Hz, going by the rates the header gives for "Wait" and "Goto".
  // RATE_MANUAL takes the place of a period for "Once".
  float period;
};
const RoutineRow kRoutines[] = {
    {86, "Wait", "   int seconds;  //&& DEF[1] UNIT[s]\n", 30.0f},
    {89, "Goto",
     "   float speed;  //&& DEF[5] UNIT[m/s]\n   int time_to;  //&& DEF[2] UNIT[s]\n"
     "   int when_reached;  //&& DEF[Continue] LIST[Stop,Continue]\n",
     3.0f},
    {87, "Once", "   int count;  //&& DEF[0]\n", RATE_MANUAL},
    {88, "Next", "   int count;  //&& DEF[0]\n", 30.0f},
};

// Null when the database has no user class set of the expected type or no root class for entities;
// callers then add no routines and no plan points.
RoutineList* entityRoutines(Database* db) {
  UserClassSet* classes = dynamic_cast<UserClassSet*>(db->userClasses);
  UserClass* root = classes ? classes->root(TT_EntCode) : nullptr;
  return root ? root->ensureRoutines() : nullptr;
}

void addRoutines(Database* db) {
  RoutineList* list = entityRoutines(db);
  if (!list) return;
  // With ids of their own, the class and its list keep their routines' ids when relinked.
  UserClass* root = dynamic_cast<UserClassSet*>(db->userClasses)->root(TT_EntCode);
  if (root->id < 0) root->id = nextId();
  if (list->id < 0) list->id = nextId();
  for (const RoutineRow& row : kRoutines) {
    RoutineRep* r = list->findRoutine(row.name);
    // A routine that is already there is left as it stands, so a repeated call adds no duplicates.
    if (r) continue;
    r = list->addRoutine(row.name);
    if (!r) continue;
    // The table's id replaces whatever addRoutine assigned, because plan points store the number
    // and the tests know the routines by it.
    r->id = row.id;
    list->setTexts(row.name, "return DONE;\n", row.variables, "A routine of the test database");
    r->rate.setPeriod(row.period);
    r->rate.cyclic = 1;
    r->refreshInterface();
  }
}

void addPlan(Database* db, EntRep* entity, const ExportEntity& e) {
  RoutineList* list = entityRoutines(db);
  for (const ExportPlanPoint& spec : e.plan) {
    RoutineRep* r = list ? list->findRoutine(spec.routine.c_str()) : nullptr;
    // A point whose routine is not in the table is dropped silently, so a misspelt name shows up
    // as a shorter plan.
    if (!r) continue;
    PlanPoint* p = new PlanPoint(spec.routine.c_str());
    p->routine = r;
    p->routineId = r->id;
    p->position.set(spec.x, spec.y, 0);
    p->followTerrain = 0;
    p->flagA = spec.hasPosition ? 1 : 0;
    // On success the entity keeps the point; when it refuses, the point still belongs to this
    // function and is freed here.
    if (!entity->addPlan(p)) {
      delete p;
      continue;
    }
    p->afterLoad();
    // The parameters are looked up after afterLoad, and a point may have none. An empty key leaves
    // the defaults alone.
    CInterface* c = p->params ? p->params->get(nullptr) : nullptr;
    if (c && !spec.key.empty()) c->setValue(spec.key.c_str(), spec.value.c_str());
  }
  // Looping is a property of the whole list, so it is set once, after the points.
  if (entity->plans) entity->plans->listWordB = e.loopPlan ? 1 : 0;
}

}  // namespace

void EngineRun::writeExportTo(const std::string& folder, const std::vector<ExportScenario>& scenarios) {
  writeExportTo(folder, scenarios, {});
}

void EngineRun::writeExportTo(const std::string& folder, const std::vector<ExportScenario>& scenarios,
                              const std::vector<ExportBatch>& batches) {
  // Written by the design side, as the GUI writes it before it starts an engine.
  // The kernel is set up as the GUI's: a partial one would have its databases refused.
  static const int installed = (installDesignKernel(), 1);
  (void)installed;
  // The engine flag, the id mode and the two block pointers are global to the process. They are
  // saved here and put back at the end, so an early return added in between would leave later
  // tests running as the design side.
  const int engine = kernelIsEngine();
  kernelSetEngine(0);
  const int mode = getIdMode();
  setIdMode(1);
  // The design side writes as a GUI with no engine running: it sees no control block (a
  // block an earlier test of this process let go must not be read).
  RtcSharedMem* const heldControl = rtc_shm;
  UpdSharedMem* const heldUpdate = upd_shm;
  rtc_shm = nullptr;
  upd_shm = nullptr;
  {
    // The inner block makes the database end before the globals are restored, so its destructor
    // still runs as the design side with no control block in sight.
    Database db;
    // The routines come before the entities because addPlan looks them up by name.
    addRoutines(&db);
    for (const auto& wanted : scenarios) {
      ScnRep* s = new ScnRep(&db);
      s->setName(wanted.name.c_str(), 1);
      s->displayFlags[0] = wanted.showEntities ? 1 : 0;
      db.addScenario(s);
      for (const auto& e : wanted.entities) {
        EntRep* entity = new EntRep(s, TT_Entity, e.name.c_str());
        entity->exportRec->x = e.x;
        entity->exportRec->y = e.y;
        entity->exportRec->enabled = e.enabled ? 1 : 0;
        s->addEntity(entity, 0);
        // Speed and heading count only together with dynamics; without it the values in
        // ExportEntity are ignored.
        if (e.dynamics) {
          entity->exportRec->speed = e.speed;
          entity->exportRec->heading = e.heading;
          attachDynamics(&db, entity);
        }
        if (!e.plan.empty()) addPlan(&db, entity, e);
      }
      for (const auto& c : wanted.catalog) {
        EntRep* entry = new EntRep(s, TT_Catalog, c.c_str());
        // The entry needs its id before it is added, since addEntityWithId is given that number.
        entry->newId();
        s->addEntityWithId(entry, entry->id, c.c_str(), 0);
      }
    }
    if (auto* list = dynamic_cast<BatchList*>(db.batches)) {
      for (const auto& wanted : batches) {
        BatchRep* b = list->create(100, 100, nullptr);
        // create chooses a name of its own, so the batch is renamed through the list, and its id
        // is then overwritten with the one the test asked for.
        list->renameBatch(b->name, wanted.name.c_str());
        b->id = wanted.id;
        b->idle = 0;
        b->active = wanted.startsFirst ? 1 : 0;
        // The iteration count is kept in the field called word.
        b->word = wanted.iterations;
      }
    }
    db.writeRuntime(folder.c_str(), "test_world");
  }
  rtc_shm = heldControl;
  upd_shm = heldUpdate;
  setIdMode(mode);
  kernelSetEngine(engine);
}

void EngineRun::keepDisplay() {
  // After an erase the next name moves into slot i, so i advances only when nothing was removed.
  // This has to run before start(), which reads the list.
  for (size_t i = 0; i < unset_.size();)
    if (unset_[i] == "DISPLAY") unset_.erase(unset_.begin() + static_cast<long>(i));
    else i++;
}

std::string EngineRun::builtProgram() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return std::string(bin ? bin : ".") + "/test_engine";
}

bool EngineRun::start(const std::vector<std::string>& options) {
  const std::string program = program_.empty() ? builtProgram() : program_;
  std::vector<std::string> env;
  for (int i = 0; i < 4; i++) env.push_back(std::string(kKeyVars[i]) + "=" + hex(key(i)));
  env.push_back("CORVANE_DIR=" + installDir());
  env.push_back("CORVANE_RT_DIR=" + runtimeDir());
  for (const auto& e : extraEnv_) env.push_back(e);
  // Pointers are taken only once env is complete: a growing vector moves its strings and would
  // leave earlier c_str() results dangling.
  std::vector<const char*> envp;
  for (const auto& e : env) {
    bool removed = false;
    // Removal wins over setting: a name in unset_ is dropped even if setEnv gave it a value.
    // Comparing with the "=" included keeps "DISPLAY" from also removing "DISPLAY_X=1".
    for (const auto& u : unset_) removed = removed || e.compare(0, u.size() + 1, u + "=") == 0;
    if (!removed) envp.push_back(e.c_str());
  }
  envp.push_back(nullptr);
  std::vector<const char*> unset;
  for (const auto& u : unset_) unset.push_back(u.c_str());
  unset.push_back(nullptr);
  std::vector<const char*> argv;
  argv.push_back(program.c_str());
  for (const auto& o : options) argv.push_back(o.c_str());
  argv.push_back(nullptr);
  const std::string out = outputPath();
  ProcSpawnOptions spawn;
  spawn.outputPath = out.c_str();
  spawn.setEnv = envp.data();
  spawn.unsetEnv = unset.data();
  return procSpawn(program.c_str(), argv.data(), &spawn, &pid_) == 1;
}

// Uses a process id of its own, so pid_ keeps naming the engine. The child gets the run's four
// keys, but not the entries of setEnv and unsetEnv.
int EngineRun::probe(const std::vector<std::string>& args, std::string* output) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  const std::string tool = std::string(bin ? bin : ".") + "/shm_probe";
  const std::string out = folder_ + "/probe.txt";
  std::vector<const char*> argv;
  argv.push_back(tool.c_str());
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (int i = 0; i < 4; i++) env.push_back(std::string(kKeyVars[i]) + "=" + hex(key(i)));
  std::vector<const char*> envp;
  for (const auto& e : env) envp.push_back(e.c_str());
  envp.push_back(nullptr);
  ProcSpawnOptions spawn;
  spawn.outputPath = out.c_str();
  spawn.setEnv = envp.data();
  int pid = 0, status = -1;
  if (procSpawn(tool.c_str(), argv.data(), &spawn, &pid) != 1) return -1;
  if (procWait(pid, 10000, &status) != PROC_EXITED) {
    procKillAndReap(pid);
    return -1;
  }
  if (output) *output = readWholeFile(out);
  return status;
}

RtcSharedMem* EngineRun::control() {
  // A failed attach leaves null and is tried again at the next call. That is how the polling waits
  // get past the time before the engine has made the block.
  if (!rtc_) rtc_ = probeAttachControl();
  return rtc_;
}

UpdSharedMem* EngineRun::update() {
  if (!upd_) upd_ = probeAttachUpdate();
  return upd_;
}

int32_t EngineRun::mode() { return control() ? wordLoad(&rtc_->sim_mode) : -1; }

float EngineRun::simTime() { return control() ? floatLoad(&rtc_->current_time) : -1.0f; }

bool EngineRun::waitForState(int state, int timeoutMs) {
  // The cast comes before the multiplication: 60000 ms is 60000000000 ns, which does not fit in 32
  // bits.
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    // The state must match exactly and is sampled about every 5 ms, so wait for one that lasts and
    // not for one that is passed through.
    if (control() && wordLoad(&rtc_->sim_mode) == state) return true;
    clockSleepMs(5);
  }
  return false;
}

bool EngineRun::waitForOutput(const std::string& text, int timeoutMs) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    // The whole file is read on each pass, so text printed before the call also counts.
    if (output().find(text) != std::string::npos) return true;
    clockSleepMs(10);
  }
  return false;
}

std::string EngineRun::output() const { return readWholeFile(outputPath()); }

bool EngineRun::waitForTimeAbove(float t, int timeoutMs) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    if (simTime() > t) return true;
    clockSleepMs(5);
  }
  return false;
}

int EngineRun::waitExit(int timeoutMs) {
  if (pid_ <= 0) return -1;
  int status = 0;
  const int r = procWait(pid_, timeoutMs, &status);
  // A timeout keeps pid_, so the child can be waited for again or killed by the destructor. Any
  // other result clears it, because the system may give the number of a reaped child to another
  // process.
  if (r == PROC_TIMEOUT) return -1;
  pid_ = 0;
  return r == PROC_EXITED ? status : -1;
}

bool EngineRun::alignedSample(double* simSeconds, double* realSeconds, int timeoutMs) {
  if (!control()) return false;
  // The value at the call is just the baseline. Sampling right at a change ties the simulation
  // time to a clock reading about one poll later, instead of anywhere within a step.
  const float before = floatLoad(&rtc_->current_time);
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    const float now = floatLoad(&rtc_->current_time);
    if (now != before) {
      *realSeconds = static_cast<double>(clockNowNs()) / 1e9;
      *simSeconds = now;
      return true;
    }
    // Poll finely so that the sample sits close to the step that wrote the time.
    clockSleepUntil(clockNowNs() + 200000);
  }
  return false;
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path);
  // A file that does not exist yet reads as empty, so waitForOutput can start before the child has
  // written anything.
  if (!in) return std::string();
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesWith(const std::string& text, const std::string& what) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(what) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

bool makePrivateFolder(const std::string& path) {
  // The result is ignored because the folder may already exist; the chmod below decides, and it
  // also sets the mode on an existing folder.
  mkdir(path.c_str(), 0700);
  return chmod(path.c_str(), 0700) == 0;
}

bool makeSymlink(const std::string& target, const std::string& linkPath) {
  return symlink(target.c_str(), linkPath.c_str()) == 0;
}

int runProgram(const std::vector<std::string>& args, const std::string& output, int timeoutMs) {
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  ProcSpawnOptions options;
  options.outputPath = output.c_str();
  int pid = 0;
  // args must hold at least the program itself. No environment changes are passed, unlike in
  // start().
  if (!procSpawn(args[0].c_str(), argv.data(), &options, &pid)) return -1;
  int status = 0;
  if (procWait(pid, timeoutMs, &status) != PROC_EXITED) {
    procKillAndReap(pid);
    return -1;
  }
  return status;
}

bool copyProgram(const std::string& from, const std::string& to) {
  {
    // The streams live in a block of their own so that the copy is flushed and closed before it is
    // made executable; Linux refuses to run a file that is still open for writing.
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    out << in.rdbuf();
    // Also catches an empty source, since inserting no characters sets the stream's fail bit.
    if (!out) return false;
  }
  return chmod(to.c_str(), 0700) == 0;
}

std::vector<PoolLine> poolOf(EngineRun& run) {
  std::string out;
  // EXPECT_EQ records a failed probe without ending the test; if the tool could not run, out stays
  // empty and so does the result.
  EXPECT_EQ(run.probe({"pool"}, &out), 0);
  std::vector<PoolLine> lines;
  std::istringstream in(out);
  PoolLine p{};
  // The order of the fields has to follow the tool's columns. Reading stops at the first value
  // that does not parse, and a row cut short is not added.
  while (in >> p.slot >> p.id >> p.enabled >> p.frozen >> p.runtime >> p.copiedFrom >> p.x >> p.y)
    lines.push_back(p);
  return lines;
}
