// Behaviour trees: the node base, the tree and the operations on an entity's trees.
#include "engine/behaviour/btree.h"

#include <cmath>
#include <cstring>

#include "behaviour/behaviour_tree.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/rt_monitor.h"

namespace {
// Null for an entry that is not a behaviour tree, which the callers skip.
Cv_BehaveTree* treeAt(Array<Cv_Base>& list, int i) {
  return dynamic_cast<Cv_BehaveTree*>(list.get(i));
}

// A design period in base ticks as the rate part counts it: truncated. A period that is no
// number (a hand-made file) leaves the tree without a cycle; one beyond the int32 range is
// held at the range's end.
int32_t ratePeriodTicks(float period) {
  // A NaN would pass both comparisons below as false and reach the cast, whose result is then
  // undefined.
  if (std::isnan(period)) return RATE_NOT_CYCLIC;
  if (period >= 2147483520.0f) return INT32_MAX;   // the largest float below 2^31
  if (period <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(period);
}
}  // namespace

Cv_BhvNode::Cv_BhvNode(int newId, Array<Cv_Base>* list)
    : Cv_Base(newId, TT_BtComposite), cycleList(list) {}

Cv_BhvNode::~Cv_BhvNode() {
  // Each child deletes its own children in turn, so deleting the root frees the whole tree. A
  // child must therefore have a single parent and not be deleted elsewhere.
  for (Cv_BhvNode* c : children) delete c;
}

void Cv_BhvNode::buildChildren(BaseItem* designNode, Cv_BhvNode* (*factory)(int id)) {
  // The cast also yields null for a null design node, so a tree without a design root simply gets
  // no children.
  auto* design = dynamic_cast<BhvTreeNodeRep*>(designNode);
  if (!design || !factory) return;
  for (int i = 0; i < design->childCount(); i++) {
    BhvTreeNodeRep* d = design->child(i);
    Cv_BhvNode* node = d ? factory(d->id) : nullptr;
    // Leaving a node out shifts the later ones: with the second of three design nodes not made,
    // child(1) is the third design node.
    if (!node) continue;
    node->db = d;
    node->kind = d->kind;
    // Entity and scenario are handed down from the parent, so they must be set on this node before
    // the call, and on the child before the recursion below.
    node->entity = entity;
    node->scenario = scenario;
    children.push_back(node);
    node->buildChildren(d, factory);
  }
}

int Cv_BhvComposite::tic() {
  const int n = childCount();
  // An empty composite succeeds whatever its kind, the selector included.
  if (n == 0) return Bhv_Success;
  // Every child is ticked even after a failure. Failure outranks running and running outranks
  // success: answers of success, running, failure give failure.
  if (kind == 102) {
    int answer = Bhv_Success;
    for (Cv_BhvNode* c : children) {
      const int r = c->tic();
      if (r == Bhv_Failure) answer = Bhv_Failure;
      else if (r == Bhv_Running && answer != Bhv_Failure) answer = Bhv_Running;
    }
    return answer;
  }
  // In order from `cycle`: the sequence stops at a failure, the selector (101) at a success.
  const int stop = kind == 101 ? Bhv_Success : Bhv_Failure;
  // The node's code may set cycle, so a value outside 1..n starts again at the first child.
  if (cycle < 1 || cycle > n) cycle = 1;
  // The member itself is the loop counter, which is how a running child is remembered. If the
  // second of three children answers running, cycle stays 2 and the next tic starts there without
  // ticking the first again.
  for (; cycle <= n; cycle++) {
    const int r = child(cycle - 1)->tic();
    if (r == Bhv_Running) return Bhv_Running;
    if (r == stop) {
      cycle = 1;
      return stop;
    }
  }
  // The loop leaves cycle at n + 1; the next tic has to begin a fresh pass.
  cycle = 1;
  return kind == 101 ? Bhv_Failure : Bhv_Success;
}

int Cv_BhvDeco::tic() {
  if (childCount() == 0) return Bhv_Success;
  const int r = child(0)->tic();
  // Running is never swapped, since only a finished answer has an opposite.
  if (kind != 200 || r == Bhv_Running) return r;
  return r == Bhv_Success ? Bhv_Failure : Bhv_Success;
}

int Cv_BhvDeco::tick(int second) {
  (void)second;
  // Success and failure both give 2, on which BehaveTreeSet::step deactivates the tree.
  return tic() == Bhv_Running ? 0 : 2;
}

Cv_BehaveTree::Cv_BehaveTree(int newId, Array<Cv_Base>* list)
    : Cv_BhvNode(newId, list), timer(this) {
  chrono.mode = MDELETE;
}

// The phases are ignored here. Derived trees can override this to act on INIT, EXIT, SNAPSHOT and
// RESTORE, which the methods below pass in.
int Cv_BehaveTree::init(int phase, MData* data) {
  (void)phase;
  (void)data;
  return 1;
}

// Never null, so find can hand the result straight to strcmp.
const char* Cv_BehaveTree::name() const { return db && db->name ? db->name : ""; }

void Cv_BehaveTree::resetHook() {
  rate.reset(rateValue, rateMode, rateCyclic);
  chrono.restart(ChronoMarks::kReset);
  reset(event);
}

int Cv_BehaveTree::activate(Event* ev, Cv_Base* caller) {
  (void)caller;
  // The INIT phase runs once in the life of the tree, at the first call, even if the tree is
  // disabled.
  if (first) {
    init(INIT, nullptr);
    first = 0;
  }
  if (disabled) return 0;
  // The event is set before the reset hook, because that hook passes the event member on to reset.
  setEvent(ev);
  resetHook();
  if (cycleList) cycleList->addElem(this, UNIQ);
  // Set even without a cycle list, and not cleared by deactivate; dumpAll selects its trees by
  // this flag.
  joined = 1;
  traceIt(1);
  chrono.mark(ChronoMarks::kActivate);
  chrono.mark(ChronoMarks::kStart);
  return 1;
}

int Cv_BehaveTree::deactivate(int reason) {
  (void)reason;
  traceIt(-1);
  chrono.mark(ChronoMarks::kDeactivate);
  chrono.remove(ChronoMarks::kStart);
  clearEvent();
  // The EXIT phase comes last, when the trace, the marks and the event have already been dealt
  // with.
  init(EXIT, nullptr);
  return 1;
}

int Cv_BehaveTree::isFocused() const {
  return cv_rtc && entity && cv_rtc->focusEntity == entity &&
         cv_rtc->focusKind == TT_BehaveTree && cv_rtc->focusObject == this;
}

void Cv_BehaveTree::traceIt(int level) {
  // Tracing is limited to the tree that has the focus, and the level is asked about only after
  // that test.
  if (!cv_rtc || !cv_rtc->canMonitor() || !isFocused()) return;
  if (!traceLevelDue(this, level)) return;
  const char* scen = scenario ? scenario->getName() : "";
  const char* ent = entity ? entity->getName() : "";
  rtMonitor.push(static_cast<float>(getCurrentSecond()), db ? db->type : TT_BehaveTree, 25,
                 scen ? scen : "", ent ? ent : "", "", "", name(), level, "");
}

int Cv_BehaveTree::snapshot(SnapshotStream* stream) {
  // The parts go out in a fixed order that restore must follow exactly. The first failure ends the
  // writing, and the SNAPSHOT phase is then not run.
  if (!Cv_Base::snapshot(stream) || !timer.snapshot(stream) || !rate.snapshot(stream) ||
      !chrono.snapshot(stream) || !stream->putInt32(frozen))
    return 0;
  init(SNAPSHOT, nullptr);
  return 1;
}

int Cv_BehaveTree::restore(SnapshotStream* stream) {
  // On a failure the parts read earlier already hold the restored values, and the RESTORE phase is
  // not run.
  if (!Cv_Base::restore(stream) || !timer.restore(stream) || !rate.restore(stream) ||
      !chrono.restore(stream) || !stream->getInt32(&frozen))
    return 0;
  init(RESTORE, nullptr);
  return 1;
}

namespace BehaveTreeSet {

Cv_BehaveTree* create(Array<Cv_Base>& list, Array<Cv_Base>* cycleList, const char* treeName,
                      BaseItem* design, Cv_Entity* entity) {
  const GeneratedEngine& gen = cvGenerated();
  if (!treeName || !gen.createBhvNode) return nullptr;
  int treeId = -1;
  // The table ends at a row whose valid is 0, and a null table counts as empty. There is no break,
  // so a later row of the same name wins.
  for (const BhvTreeTableRow* r = gen.btreeTable; r && r->valid; r++) {
    char n[80];
    // At most 79 characters are read from the 80-byte field, so a name that fills it without a
    // terminating zero is still cut properly.
    std::snprintf(n, sizeof n, "%.*s", 79, r->name);
    if (std::strcmp(n, treeName) == 0) treeId = r->id;
  }
  if (treeId < 0) return nullptr;
  Cv_BhvNode* node = gen.createBhvNode(treeId);
  auto* tree = dynamic_cast<Cv_BehaveTree*>(node);
  if (!tree) {
    delete node;   // a node of another kind is not a tree
    return nullptr;
  }
  // These fields must be in place before buildChildren, which copies entity and scenario into the
  // nodes below.
  tree->cycleList = cycleList;
  tree->db = design;
  tree->entity = entity;
  tree->scenario = entity ? entity->scenario : nullptr;
  // The root's cycle rate (which the reset hook puts into the rate part) and the nodes below
  // the root, made by the same factory.
  if (auto* designTree = dynamic_cast<BhvTreeRep*>(design)) {
    if (BhvTreeNodeRep* root = designTree->root) {
      tree->kind = root->kind;
      tree->rateValue = ratePeriodTicks(root->cycleRate.period);
      tree->rateMode = root->cycleRate.mode;
      tree->rateCyclic = root->cycleRate.cyclic;
    }
    tree->buildChildren(designTree->root, gen.createBhvNode);
  }
  list.addElem(tree, UNIQ);
  return tree;
}

int step(Array<Cv_Base>& list, int second) {
  int answer = 0;
  // The count is taken once, so a tree appended during the pass waits for the next step. The
  // second test in the loop covers a list that shrinks meanwhile.
  const int n = list.nbElem();
  for (int i = 0; i < n && i < list.nbElem(); i++) {
    Cv_BehaveTree* t = treeAt(list, i);
    if (!t || t->isFrozen() || t->disabled) continue;
    answer = t->tick(second);
    if (answer == 2) t->deactivate(2);
  }
  return answer;
}

int deactivateAll(Array<Cv_Base>& list, int reason) {
  // Disabled and frozen trees are included, unlike in step.
  for (int i = 0; i < list.nbElem(); i++) list.get(i)->deactivate(reason);
  return reason;
}

namespace {
void hook(Array<Cv_Base>& list, void (Cv_BehaveTree::*op)()) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_BehaveTree* t = treeAt(list, i);
    // The call through the member pointer is still virtual, so a derived tree's own hook runs.
    // Frozen trees get it too.
    if (t && !t->disabled) (t->*op)();
  }
}
}  // namespace

void start(Array<Cv_Base>& list) { hook(list, &Cv_BehaveTree::onStart); }
void pause(Array<Cv_Base>& list) { hook(list, &Cv_BehaveTree::onPause); }
void resume(Array<Cv_Base>& list) { hook(list, &Cv_BehaveTree::onResume); }
void stop(Array<Cv_Base>& list) { hook(list, &Cv_BehaveTree::onStop); }

void dumpAll(Array<Cv_Base>& list, int enabled, FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "    +++ BehaviorTree is %s\n", enabled ? "enabled" : "disabled");
  // Counted in a pass of its own because the number is printed ahead of the trees.
  int joined = 0;
  for (int i = 0; i < list.nbElem(); i++) {
    if (treeAt(list, i) && treeAt(list, i)->joined) joined++;
  }
  if (!joined) {
    std::fputs("       No Cycle List\n", out);
    return;
  }
  std::fprintf(out, "       Cycle Wait List (%d)\n", joined);
  for (int i = 0; i < list.nbElem(); i++) {
    if (treeAt(list, i) && treeAt(list, i)->joined) list.get(i)->dump(out);
  }
}

Cv_BehaveTree* find(Array<Cv_Base>& list, const char* treeName) {
  // A null name ends the loop at once and gives null. Among trees of equal name the first in the
  // list is returned.
  for (int i = 0; treeName && i < list.nbElem(); i++) {
    Cv_BehaveTree* t = treeAt(list, i);
    if (t && std::strcmp(t->name(), treeName) == 0) return t;
  }
  return nullptr;
}

}  // namespace BehaveTreeSet
