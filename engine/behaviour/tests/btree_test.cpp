// The cycle rate of a runtime behaviour tree: the design root's rate, as the engine reads it
// from the runtime export, is what the tree's reset hook puts into its rate part and what its
// snapshot carries; the tree is still ticked on every entity step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "behaviour/behaviour_tree.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "engine/behaviour/btree.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

int ticks = 0;

class CountingTree : public Cv_BhvDeco {
 public:
  explicit CountingTree(int id) : Cv_BhvDeco(id) {}
  int init(int, MData*) override { return 1; }
  int tick(int) override {
    ticks++;
    return 0;
  }
};

Cv_BhvNode* makeTree(int id) { return new CountingTree(id); }

// A generated table of one tree "Scout" (its root's id) and the factory of its root class.
class TreeRate : public testing::Test {
 protected:
  void SetUp() override {
    savedIds = setIdMode(1);
    design.root->id = 71;   // made before the id mode was set
    rows[0] = {1, design.root->id, "Scout"};
    rows[1] = {0, 0, ""};
    gen.btreeTable = rows;
    gen.createBhvNode = makeTree;
    cvSetGenerated(&gen);
    ticks = 0;
  }
  void TearDown() override {
    list.clean();
    cvSetGenerated(nullptr);
    kernelSetEngine(0);
    setIdMode(savedIds);
  }
  Cv_BehaveTree* make(BhvTreeRep* tree) {
    return BehaveTreeSet::create(list, nullptr, "Scout", tree, nullptr);
  }

  int savedIds = 0;
  BhvTreeRep design{"Scout"};
  BhvTreeTableRow rows[2];
  GeneratedEngine gen;
  DArray<Cv_Base> list{"trees", 4, 4};
};

TEST_F(TreeRate, TheResetHookTakesTheDesignRootsRate) {
  struct Case {
    const char* what;
    float period;
    int16_t cyclic, mode;
    int32_t rate, wantMode, wantCyclic;
  };
  const Case cases[] = {
      {"a period is truncated", 15.9f, 1, 2, 15, 2, 1},
      {"a plain rate of every tick", 1.0f, 1, 0, 1, 0, 1},
      {"the design's cyclic word is kept", 30.0f, 0, 3, 30, 3, 0},
      {"no rate chosen is no cycle", -1.0f, 1, 0, -1, 0, 0},
      {"a period that is no number is no cycle", std::nanf(""), 1, 1, -1, 1, 0},
      {"a period beyond the int32 range is held at its end", 3.0e9f, 1, 0, INT32_MAX, 0, 1},
  };
  for (const Case& c : cases) {
    design.root->cycleRate.period = c.period;
    design.root->cycleRate.cyclic = c.cyclic;
    design.root->cycleRate.mode = c.mode;
    Cv_BehaveTree* t = make(&design);
    ASSERT_NE(t, nullptr) << c.what;
    t->activate(nullptr, nullptr);
    EXPECT_EQ(t->rate.rate, c.rate) << c.what;
    EXPECT_EQ(t->rate.counter, c.rate) << c.what;
    EXPECT_EQ(t->rate.mode, c.wantMode) << c.what;
    EXPECT_EQ(t->rate.cyclic, c.wantCyclic) << c.what;
    list.clean();
  }
}

// The rate as the design side writes the tree into the runtime export and the engine reads
// it: the tree made from the engine's copy holds it, its snapshot carries it, and its rate
// does not thin out its ticks.
TEST_F(TreeRate, TheExportedRateReachesTheTreeAndItsSnapshot) {
  design.root->cycleRate.period = 10.0f;
  design.root->cycleRate.cyclic = 1;
  design.root->cycleRate.mode = 2;
  FILE* f = std::tmpfile();
  ASSERT_EQ(design.write(f), 1);
  std::rewind(f);
  kernelSetEngine(1);
  BhvTreeRep engineCopy;
  ASSERT_EQ(engineCopy.read(f, BT_FILE_VERSION), 1);
  std::fclose(f);
  ASSERT_NE(engineCopy.root, nullptr);
  rows[0].id = engineCopy.root->id;

  Cv_BehaveTree* t = make(&engineCopy);
  ASSERT_NE(t, nullptr);
  t->activate(nullptr, nullptr);
  EXPECT_EQ(t->rate.rate, 10);
  EXPECT_EQ(t->rate.mode, 2);
  EXPECT_EQ(t->rate.cyclic, 1);

  for (int step = 0; step < 3; step++) BehaveTreeSet::step(list, 0);
  EXPECT_EQ(ticks, 3) << "a tree with a rate of 10 ticks is still ticked on every step";

  // Restored into a tree made from a design without a rate: the snapshot's rate comes back.
  FILE* snap = std::tmpfile();
  SnapshotStream out(snap);
  ASSERT_EQ(t->snapshot(&out), 1);
  std::rewind(snap);
  BhvTreeRep plain("Scout");
  rows[0].id = plain.root->id;
  list.clean();
  Cv_BehaveTree* back = make(&plain);
  ASSERT_NE(back, nullptr);
  back->activate(nullptr, nullptr);
  ASSERT_EQ(back->rate.rate, 1) << "the plain design's own rate";
  SnapshotStream in(snap);
  ASSERT_EQ(back->restore(&in), 1);
  std::fclose(snap);
  EXPECT_EQ(back->rate.rate, 10);
  EXPECT_EQ(back->rate.mode, 2);
  EXPECT_EQ(back->rate.cyclic, 1);
}

}  // namespace
