// Runtime batches: a batch runs the scenario again and again without the operator, each run an
// iteration; the generated "%s_BatDef" classes derive from `Cv_Batch` and answer in `cond`
// (every second of a run: AGAIN goes on, DONE ends the run) and `tic` (at the end of a run:
// AGAIN another run, DONE the batch is over, QUIT every batch is over). The controller's
// `Cv_BatchManager` (the `batchs` field) starts the batches marked to start, counts the
// iterations against the design batch's number and starts the next batch of the chain.
// Design batch fields read: `idle` (the batch is off), `active` (starts with the first run),
// `word` (number of iterations, below 1 no limit) and the arrow to the next batch.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/engine_services.h"

class BatchList;
class BatchRep;

// A row of the generated batch table (valid 0 ends it).
struct BatchTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};

constexpr int BATCH_AGAIN = 0;
constexpr int BATCH_DONE = 1;
constexpr int BATCH_QUIT = 2;

class Cv_Batch : public Cv_Base {
 public:
  explicit Cv_Batch(int id);

  // init, cond and tic come from the generated class.
  int deactivate(int reason) override;
  void traceIt(int state) override;
  BaseItem* getDb() override;
  int rebuild() override { return 1; }

  void start();
  // The end of a run: the answer for the manager (0 again, 1 the next batch started, 2 over).
  int run();
  void restart();
  int cIter() const { return iteration; }
  int nbIter() const;

  BatchRep* db = nullptr;
  class Cv_BatchManager* manager = nullptr;   // the manager that holds it
  Chrono chrono;
  int16_t running = 0;
  int16_t started = 0;
  int32_t iteration = 0;
};

class Cv_BatchManager : public Cv_BatchMgr {
 public:
  Cv_BatchManager() = default;
  ~Cv_BatchManager() override;
  Cv_BatchManager(const Cv_BatchManager&) = delete;
  Cv_BatchManager& operator=(const Cv_BatchManager&) = delete;

  int build(RuntimeWorld* world);
  int buildFrom(BatchList* list);
  // The controller's calls: a run starts, its counter, every second, the batch condition, the
  // end of a run, the end of the engine.
  void start() override { startPending(); }
  int runCounter() override { return steps; }
  void everySecond() override { traceCurrent(); }
  int cond(int second) override;
  int endOfRun() override { return tic(); }
  void finish() override { initAll(EXIT, nullptr); }

  void startPending();
  int tic();
  void traceCurrent();
  void restartAll();
  void initAll(int phase, MData* data);
  Cv_Batch* current();
  Cv_Batch* find(const char* name);
  Cv_Batch* findById(int id);

  int32_t firstStart = 1;
  int32_t steps = 0;
  int32_t lastSecond = -1;
  DArray<Cv_Batch> batches;   // owned
  Cv_Batch* current_ = nullptr;
};

// The controller's batch manager, or null.
Cv_BatchManager* batchManager();
