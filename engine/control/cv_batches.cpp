// Runtime batches: start, iterations, chain, traces and the manager's calls.
#include "engine/control/cv_batches.h"

#include <cstdio>
#include <cstring>

#include "core/type_codes.h"
#include "database/database.h"
#include "engine/control/database_world.h"
#include "engine/kernel/engine_clock.h"
#include "engine/control/cv_lookup.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "models/batch.h"

// ---- a batch --------------------------------------------------------------------------------------

Cv_Batch::Cv_Batch(int id) : Cv_Base(id, TT_Batch) {}

BaseItem* Cv_Batch::getDb() { return db; }

// Without a design the answer is 0, which run() takes as no limit.
int Cv_Batch::nbIter() const { return db ? db->word : 0; }

// The states sent are 1 when a batch starts or goes on in a new run, 2 at the end of a run and
// every second, and -1 when it is over. The iteration travels as text in the last field.
void Cv_Batch::traceIt(int state) {
  char extra[16];
  std::snprintf(extra, sizeof extra, "%d", iteration);
  // Type and kind are both 15: the GUI hands kind-15 records to its batch list.
  rtMonitor.push(static_cast<float>(static_cast<int>(getCurrentTime())), TK_Batch, TK_Batch, "",
                 "", "", "", db && db->name ? db->name : "", state, extra);
}

void Cv_Batch::start() {
  // The INIT phase runs at the first start only, and before the idle check, so a batch that is off
  // is initialised too.
  if (first) {
    init(INIT, nullptr);
    first = 0;
  }
  // Returns without setting running; startPending() tests that flag to learn whether the start
  // took effect.
  if (!db || db->idle) return;
  disabled = 0;
  running = 1;
  reset(gEvent());
  iteration = 0;
  started = 0;
  chrono.clean(MDELETE);
  chrono.mark(ChronoMarks::kStart);
  traceIt(1);
  started = 1;
}

int Cv_Batch::deactivate(int reason) {
  init(CLEAN, nullptr);
  // Traced before the state is cleared; the iteration is left alone, so the record shows the last
  // number reached.
  traceIt(-1);
  clearEvent();
  running = 0;
  started = 0;
  return reason;
}

// Sets the counters and the chronometer back but leaves running as it was and sends no trace.
void Cv_Batch::restart() {
  reset(gEvent());
  iteration = 0;
  started = 0;
  chrono.clean(MDELETE);
  chrono.mark(ChronoMarks::kStart);
}

// The count goes up before the limit is tested, and tic() is asked in either case. With a limit of
// 3, calls 1 to 3 follow tic's answer, and the call that makes iteration 4 ends the batch whatever
// tic said.
int Cv_Batch::run() {
  iteration++;
  const int r = tic();
  traceIt(2);
  const int limit = nbIter();
  if (limit < 1 || iteration <= limit) {
    // Within the limit, QUIT returns before the chain is looked at, so no next batch starts.
    if (r == BATCH_QUIT) return deactivate(2);
    if (r != BATCH_DONE) return r;
  }
  deactivate(1);
  BatchRep* nextDesign = db ? db->next() : nullptr;
  Cv_BatchManager* mgr = manager ? manager : batchManager();
  // The arrow links design batches; the runtime batch is the one with the same id in the manager.
  Cv_Batch* next = nextDesign && mgr ? mgr->findById(nextDesign->id) : nullptr;
  if (!next) return 2;
  next->start();
  return 1;
}

// ---- the manager ----------------------------------------------------------------------------------

Cv_BatchManager::~Cv_BatchManager() = default;

int Cv_BatchManager::build(RuntimeWorld* world) {
  Database* database = worldDatabase(world);
  return buildFrom(database ? dynamic_cast<BatchList*>(database->batches) : nullptr);
}

// Returns the number of batches held. A row whose design is not found still gives a batch, but
// with a null db, and start() then leaves it stopped.
int Cv_BatchManager::buildFrom(BatchList* list) {
  const GeneratedEngine& gen = cvGenerated();
  const BatchTableRow* table = gen.getBatchTbl ? gen.getBatchTbl() : nullptr;
  if (!table || !gen.createBatch) return batches.nbElem();
  for (const BatchTableRow* row = table; row->valid; row++) {
    Cv_Batch* b = gen.createBatch(row->id);
    if (!b) continue;
    GfxObjList* designs = list ? list->getList() : nullptr;
    for (int i = 0; designs && i < designs->nbElem(); i++) {
      auto* d = static_cast<BatchRep*>(designs->get(i));
      if (d && d->type == TT_Batch && d->id == row->id) b->db = d;
    }
    b->manager = this;
    batches.addElem(b, UNIQ);
  }
  return batches.nbElem();
}

// The first call starts the batches; later calls, one per run, only point current_ at the running
// one. That is how a batch started by the chain takes over, since run() does not touch current_.
// If several run, the last in the list wins.
void Cv_BatchManager::startPending() {
  for (int i = 0; i < batches.nbElem(); i++) {
    Cv_Batch* b = batches.get(i);
    if (b->disabled) continue;
    if (firstStart) {
      // A batch marked off does not start, and so does not become current either.
      if (b->db && b->db->active) {
        b->start();
        if (b->running) current_ = b;
      }
    } else if (b->running) {
      current_ = b;
      b->traceIt(1);
    }
  }
  firstStart = 0;
}

int Cv_BatchManager::tic() {
  // Counts the ends of runs, even when no batch is running.
  steps++;
  if (!current_) {
    for (int i = 0; i < batches.nbElem() && !current_; i++) {
      if (batches.get(i)->running) current_ = batches.get(i);
    }
  }
  if (!current_) return 2;
  return current_->run();
}

// Asks the batch once per distinct second: calls with 0, 0, 1 ask twice. lastSecond begins at -1,
// so second 0 is asked too.
int Cv_BatchManager::cond(int second) {
  if (second == lastSecond) return 0;
  lastSecond = second;
  return current_ ? current_->cond() : 0;
}

void Cv_BatchManager::traceCurrent() {
  if (current_) current_->traceIt(2);
}

void Cv_BatchManager::restartAll() {
  for (int i = 0; i < batches.nbElem(); i++) {
    if (!batches.get(i)->disabled) batches.get(i)->restart();
  }
  steps = 0;
  lastSecond = -1;
  // Found again from the running flags by the next tic() or current().
  current_ = nullptr;
}

void Cv_BatchManager::initAll(int phase, MData* data) {
  for (int i = 0; i < batches.nbElem(); i++) {
    if (!batches.get(i)->disabled) batches.get(i)->init(phase, data);
  }
  current_ = nullptr;
  lastSecond = -1;
}

Cv_Batch* Cv_BatchManager::current() {
  if (!current_) {
    for (int i = 0; i < batches.nbElem() && !current_; i++) {
      if (batches.get(i)->running) current_ = batches.get(i);
    }
  }
  return current_;
}

Cv_Batch* Cv_BatchManager::find(const char* name) { return findNamedIn(batches, name); }

Cv_Batch* Cv_BatchManager::findById(int batchId) { return findIdIn(batches, batchId); }

// Also null when the controller holds another kind of batch manager.
Cv_BatchManager* batchManager() {
  return cv_rtc ? dynamic_cast<Cv_BatchManager*>(cv_rtc->batchs) : nullptr;
}
