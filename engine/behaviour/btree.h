// The runtime frame of behaviour trees: `Cv_BhvNode` (the base of every generated node
// class), `Cv_BehaveTree` (a tree with its cycle rate, time marks and frozen flag) and the
// operations on an entity's trees (its `btrees` list), whose step ticks every tree that is
// neither frozen nor disabled once per entity step and ends a tree whose tick answers 2. The
// node semantics live in the generated classes. One thread.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"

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
  BaseItem* getDb() override { return db; }

  Array<Cv_Base>* cycleList;
  int32_t word = 0;
  BaseItem* db = nullptr;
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
  // The design node's rate (the tree's own design has none here).
  int32_t rateValue = 0, rateMode = 0, rateCyclic = 0;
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
