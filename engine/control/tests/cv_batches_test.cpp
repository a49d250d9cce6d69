// Runtime batches: iterations counted against the design number, the chain to the next batch,
// runs without limit, the once-a-second condition and which batches the first run starts.
#include "engine/control/cv_batches.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/type_codes.h"
#include "dbobj/arrow.h"
#include "engine/kernel/generated_entry.h"
#include "models/batch.h"

namespace {

// A generated batch whose tic answers from a script (the last answer repeats) and whose cond
// counts its calls.
class ScriptedBatch : public Cv_Batch {
 public:
  using Cv_Batch::Cv_Batch;
  int init(int phase, MData*) override {
    phases.push_back(phase);
    return 1;
  }
  int cond() override {
    conds++;
    return 0;
  }
  // Answers are read by call number and held at the last one: with two answers, calls 1, 2 and 3
  // read indexes 0, 1 and 1. An empty script makes the index -1, so emptiness is tested before the
  // read.
  int tic() override {
    const int at = tics < static_cast<int>(answers.size()) ? tics : static_cast<int>(answers.size()) - 1;
    tics++;
    return answers.empty() ? BATCH_AGAIN : answers[static_cast<size_t>(at)];
  }
  std::vector<int> answers;
  std::vector<int> phases;
  int tics = 0, conds = 0;
};

// The table is handed over as a bare pointer, so the zero row is what can tell a reader where it
// ends. For id 99 makeBatch returns null, and that row must add nothing to the count of three.
const BatchTableRow kBatches[] = {{1, 1, "a"}, {1, 2, "b"}, {1, 3, "c"}, {1, 99, "unknown"}, {0, 0, ""}};
const BatchTableRow* batchTable() { return kBatches; }
Cv_Batch* makeBatch(int id) { return id == 99 ? nullptr : new ScriptedBatch(id); }

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generated.getBatchTbl = batchTable;
    generated.createBatch = makeBatch;
    cvSetGenerated(&generated);
    a = list.create(0, 0, "a");
    b = list.create(100, 0, "b");
    c = list.create(200, 0, "c");
    a->id = 1;
    b->id = 2;
    c->id = 3;
    for (BatchRep* d : {a, b, c}) d->idle = 0;
    a->active = 1;
    // The design number of iterations; the batch makes one run more than this, so 3 gives four
    // runs.
    a->word = 3;
    ASSERT_NE(a->arrow, nullptr);
    a->arrow->link.to = b;
  }
  void TearDown() override { cvSetGenerated(nullptr); }
  ScriptedBatch* runtime(int id) { return static_cast<ScriptedBatch*>(mgr.findById(id)); }
  GeneratedEngine generated;
  BatchList list;
  BatchRep *a = nullptr, *b = nullptr, *c = nullptr;
  Cv_BatchManager mgr;
};

}  // namespace

TEST_F(BatchTest, ThreeIterationsMakeFourRunsThenTheChainGoesOn) {
  ASSERT_EQ(mgr.buildFrom(&list), 3) << "the unknown id gives no batch";
  for (bool chained : {true, false}) {
    SCOPED_TRACE(chained ? "chained" : "last of the chain");
    Cv_BatchManager fresh;
    fresh.buildFrom(&list);
    // The cut comes after buildFrom, so the answer 2 below also needs the link to be read later
    // than the build. It stays cut in the fixture, which is why the chained pass goes first.
    if (!chained) a->arrow->link.to = nullptr;
    fresh.start();
    auto* first = static_cast<ScriptedBatch*>(fresh.findById(1));
    auto* next = static_cast<ScriptedBatch*>(fresh.findById(2));
    ASSERT_EQ(fresh.current(), first);
    EXPECT_EQ(first->running, 1);
    EXPECT_EQ(next->running, 0) << "not marked to start";
    for (int run = 1; run <= 3; run++) {
      EXPECT_EQ(fresh.endOfRun(), BATCH_AGAIN) << run;
      EXPECT_EQ(first->cIter(), run);
    }
    // With the design number 3 used up, 1 says that the next batch was started and 2 that none is
    // left.
    EXPECT_EQ(fresh.endOfRun(), chained ? 1 : 2) << "the fourth run ends the batch";
    EXPECT_EQ(first->running, 0);
    EXPECT_EQ(first->disabled, 0) << "it stays enabled";
    EXPECT_EQ(next->running, chained ? 1 : 0);
    EXPECT_EQ(fresh.runCounter(), 4);
    EXPECT_EQ(first->phases.back(), CLEAN);
  }
}

TEST_F(BatchTest, NoLimitRunsUntilDoneOrQuit) {
  const struct {
    int answer;
    int want;
  } cases[] = {{BATCH_DONE, 2}, {BATCH_QUIT, 2}};
  for (const auto& c : cases) {
    Cv_BatchManager fresh;
    // 0 sets no limit on the iterations, so only the script ends the batch: five calls read
    // BATCH_AGAIN and the sixth reads c.answer. With the link cut, done and quit both come out as
    // 2.
    a->word = 0;
    a->arrow->link.to = nullptr;
    fresh.buildFrom(&list);
    auto* first = static_cast<ScriptedBatch*>(fresh.findById(1));
    first->answers = {BATCH_AGAIN, BATCH_AGAIN, BATCH_AGAIN, BATCH_AGAIN, BATCH_AGAIN, c.answer};
    fresh.start();
    for (int run = 1; run <= 5; run++) EXPECT_EQ(fresh.endOfRun(), BATCH_AGAIN) << run;
    EXPECT_EQ(fresh.endOfRun(), c.want);
    EXPECT_EQ(first->running, 0);
    EXPECT_EQ(fresh.endOfRun(), 2) << "nothing runs any more";
  }
}

TEST_F(BatchTest, ConditionOnceASecondAndLaterRunsResume) {
  mgr.buildFrom(&list);
  EXPECT_EQ(mgr.cond(5), 0) << "no current batch";
  mgr.start();
  ScriptedBatch* first = runtime(1);
  mgr.cond(1);
  mgr.cond(1);
  mgr.cond(2);
  EXPECT_EQ(first->conds, 2) << "twice in one second asks once";
  // A later run resumes the running batch; batches marked to start are not started again.
  mgr.endOfRun();
  const int iter = first->cIter();
  // Marking b between two runs would expose a start that looks at the marks again; only a
  // manager's first start may do so.
  b->active = 1;
  mgr.start();
  EXPECT_EQ(mgr.current(), first);
  EXPECT_EQ(runtime(2)->running, 0);
  EXPECT_EQ(first->cIter(), iter);
  // An off batch is never started, nor made current (its iterations would count).
  Cv_BatchManager off;
  // a keeps its active mark, so idle alone has to hold it back; b loses its mark so that no other
  // batch gives endOfRun something to count.
  a->idle = 1;
  b->active = 0;
  off.buildFrom(&list);
  off.start();
  EXPECT_EQ(static_cast<ScriptedBatch*>(off.findById(1))->running, 0);
  EXPECT_EQ(off.endOfRun(), 2);
}
