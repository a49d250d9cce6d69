// The test database's batches, as the code generator writes them: the batch table, the
// "%s_BatDef" classes and createBatch. "twice" (id 811) ends each run at simulation second 1
// and asks for another run every time; its design record gives the number of iterations.
#include "test_batches.h"

#include <cstdio>

#include "engine/kernel/engine_clock.h"

namespace {

class twice_BatDef : public Cv_Batch {
 public:
  explicit twice_BatDef(int id) : Cv_Batch(id) {}
  int init(int phase, MData*) override {
    std::printf("batch twice init(%d)\n", phase);
    std::fflush(stdout);
    return 0;
  }
  // Every second of a run.
  int cond() override { return getCurrentTime() >= 1.0 ? BATCH_DONE : BATCH_AGAIN; }
  // At the end of a run.
  int tic() override {
    std::printf("batch twice iteration %d of %d\n", cIter(), nbIter());
    std::fflush(stdout);
    return BATCH_AGAIN;
  }
};

const BatchTableRow batch_tbl[] = {{1, kTestBatchId, "twice"}, {0, 0, ""}};

}  // namespace

const BatchTableRow* testGetBatchTbl() { return batch_tbl; }

Cv_Batch* testCreateBatch(int id) {
  switch (id) {
    case kTestBatchId: return new twice_BatDef(id);
    default: return nullptr;
  }
}
