// The runtime frame of behaviour trees: `Cv_BhvNode` (the base of every generated node
// class), `Cv_BehaveTree` (a tree with its cycle rate, time marks and frozen flag) and the
// operations on an entity's trees (its `btrees` list), whose step ticks every tree that is
// neither frozen nor disabled once per entity step and ends a tree whose tick answers 2. The
// generated node classes derive from `Cv_BhvLeaf` (their tic is the node's condition),
// `Cv_BhvComposite` and `Cv_BhvDeco` (the root is one), which give the composites and
// decorators their order over the children. One thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"

// The answers of a node's tic: a leaf's condition returns one of them.
constexpr int Bhv_Failure = 0;
constexpr int Bhv_Success = 1;
constexpr int Bhv_Running = 2;

// One row of the generated `btree_tbl`.
struct BhvTreeTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};
static_assert(sizeof(BhvTreeTableRow) == 88, "a behaviour-tree row is 88 bytes");

class Cv_BhvNode : public Cv_Base {
 public:
  Cv_BhvNode(int id, Array<Cv_Base>* cycleList);
  // A node of a generated tree (no cycle list of its own).
  explicit Cv_BhvNode(int id) : Cv_BhvNode(id, nullptr) {}
  ~Cv_BhvNode() override;
  Cv_BhvNode(const Cv_BhvNode&) = delete;
  Cv_BhvNode& operator=(const Cv_BhvNode&) = delete;
  BaseItem* getDb() override { return db; }
  // The node's answer for this step (Bhv_Success, Bhv_Failure or Bhv_Running).
  int tic() override { return Bhv_Success; }

  int childCount() const { return static_cast<int>(children.size()); }
  Cv_BhvNode* child(int i) const { return children[static_cast<size_t>(i)]; }
  // Makes the nodes below the design node through the generated factory (a node the factory
  // does not make, a switched-off one, is left out with its subtree); owned by this node.
  void buildChildren(BaseItem* designNode, Cv_BhvNode* (*factory)(int id));

  Array<Cv_Base>* cycleList;
  int32_t word = 0;
  BaseItem* db = nullptr;
  int32_t kind = 0;                      // the design node's kind (100-102, 200, 300, 301)
  std::vector<Cv_BhvNode*> children;     // owned, in design order
};

// A leaf: its generated tic is the node's condition.
class Cv_BhvLeaf : public Cv_BhvNode {
 public:
  explicit Cv_BhvLeaf(int id) : Cv_BhvNode(id) {}
  int rebuild() override { return init(REBUILD, nullptr); }
};

// A composite over its children: kind 101 ticks them in order until one succeeds (failing
// when none does), kind 102 ticks them all (failing when one fails, running while one runs),
// every other kind (100) in order until one fails (succeeding when all do). A running child
// is ticked first again at the next step. `cycle` is the child (1..n) the next tic starts
// with; the generated tic runs the node's code, which may set it, before this one.
class Cv_BhvComposite : public Cv_BhvNode {
 public:
  explicit Cv_BhvComposite(int id) : Cv_BhvNode(id) {}
  int tic() override;
  int rebuild() override { return init(REBUILD, nullptr); }
  int32_t cycle = 1;
};

class Cv_BehaveTree : public Cv_BhvNode {
 public:
  Cv_BehaveTree(int id, Array<Cv_Base>* cycleList);
  int init(int phase, MData* data) override;
  int activate(Event* ev, Cv_Base* caller) override;
  int deactivate(int reason) override;
  void traceIt(int level) override;
  int tic() override { return AGAIN; }
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override { return init(REBUILD, nullptr); }

  virtual void resetHook();
  virtual void onStart() {}
  virtual void onPause() {}
  virtual void onResume() {}
  virtual void onStop() {}
  virtual void freeze() { frozen = 1; }
  virtual void release() { frozen = 0; }
  virtual int isFrozen() { return frozen; }
  // Generated trees answer 2 when the tree has finished.
  virtual int tick(int second) {
    (void)second;
    return 0;
  }
  const char* name() const;
  // The focused object of the GUI (focus kind 137, this tree of its entity).
  int isFocused() const;

  Cv_Timer timer;
  Cv_CycleRate rate;
  int32_t frozen = 0;
  int32_t joined = 0;   // activated once (in a cycle list)
  Chrono chrono;
  // The design root's cycle rate (period in base ticks, mode, cyclic flag), bound when the
  // tree is made; the reset hook resets the rate part from it.
  int32_t rateValue = 0, rateMode = 0, rateCyclic = 0;
};

// A decorator: its first child's answer, success and failure swapped for kind 200. The root
// of a generated tree is one: its tick answers 2 once its answer is no longer Bhv_Running.
class Cv_BhvDeco : public Cv_BehaveTree {
 public:
  explicit Cv_BhvDeco(int id) : Cv_BehaveTree(id, nullptr) {}
  int tic() override;
  int tick(int second) override;
};

// The trees of an entity (its `btrees` list, owning) and the set's cycle list.
namespace BehaveTreeSet {
// The tree of that name made by the generated factory from `btree_tbl` (the last row of the
// name), appended to the list; null when the table lacks the name or the factory makes no
// tree.
Cv_BehaveTree* create(Array<Cv_Base>& list, Array<Cv_Base>* cycleList, const char* name,
                      BaseItem* design, Cv_Entity* entity);
// Ticks each tree that is neither frozen nor disabled; a tree answering 2 is deactivated.
// The answer of the last tree ticked (0 with none).
int step(Array<Cv_Base>& list, int second);
int deactivateAll(Array<Cv_Base>& list, int reason);
void start(Array<Cv_Base>& list);
void pause(Array<Cv_Base>& list);
void resume(Array<Cv_Base>& list);
void stop(Array<Cv_Base>& list);
// "    +++ BehaviorTree is %s\n", then the trees that joined a cycle list (activated).
void dumpAll(Array<Cv_Base>& list, int enabled, FILE* stream);
Cv_BehaveTree* find(Array<Cv_Base>& list, const char* name);
}  // namespace BehaveTreeSet
