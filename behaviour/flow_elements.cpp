// Family entries of the flow elements (see flow_elements.h).
#include "behaviour/flow_elements.h"

#include "behaviour/action.h"
#include "behaviour/choice.h"
#include "behaviour/delay.h"
#include "behaviour/logic.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/synchro.h"
#include "behaviour/watcher.h"

namespace {

// One instance per element class gives a plain function whose address fits ElementKind::make. The
// new element belongs to the caller.
template <class T>
BaseObj* makeOf(int x, int y, const char* name) {
  return new T(x, y, name);
}

template <class T>
BaseObj* copyOf(BaseObj* source) {
  // The cast is unchecked, so source must really be a T; the table keeps this by pairing a type
  // code with its own class in one entry.
  return new T(static_cast<T*>(source));
}

// An arrow whose target exists and is not selected leaves the selection.
bool leavesSelection(AnchoredElement* e) {
  for (ArrowRep* a : e->arrows)
    if (a != nullptr && a->link.to != nullptr && a->link.to->selCount <= 0) return true;
  // Arrows without a target are passed over here, so a caller that minds them has to test them
  // itself, as choiceConnected does.
  return false;
}

int actionConnected(BaseObj* e) { return static_cast<ActnRep*>(e)->isLinked(); }
int stateConnected(BaseObj* e) { return static_cast<StateRep*>(e)->hasInputs(); }
int anchoredConnected(BaseObj* e) {
  AnchoredElement* a = static_cast<AnchoredElement*>(e);
  return !leavesSelection(a) && a->hasInputs() ? 1 : 0;
}
int choiceConnected(BaseObj* e) {
  ChoiceRep* c = static_cast<ChoiceRep*>(e);
  // A branch with no target breaks the connection unless its dangling flag is set. A flagged
  // branch passes both this loop and the anchored rule.
  for (ArrowRep* a : c->arrows)
    if (a != nullptr && a->link.to == nullptr && a->dangling == 0) return 0;
  return anchoredConnected(e);
}

int delayOwned(BaseObj* e) { return static_cast<DelayRep*>(e)->owned; }
BaseObj* actionsDelay(BaseObj* e) { return static_cast<ActnRep*>(e)->delay; }
void handDelayToLogic(LogkRep* logic, BaseObj* e) {
  ActnRep* a = static_cast<ActnRep*>(e);
  if (logic != nullptr && a->delay != nullptr) logic->addElement(a->delay);
}

}  // namespace

std::vector<ElementKind> flowElementKinds() {
  std::vector<ElementKind> kinds;
  kinds.reserve(8);   // the entries below are filled through references
  // Returns a reference to the stored entry, not to the local k, so extra hooks can be set on it
  // afterwards. Seven entries go into eight reserved slots, so no push moves them.
  auto entry = [&](int type, const char* list, int clear, BaseObj* (*make)(int, int, const char*),
                   BaseObj* (*copy)(BaseObj*), int (*connected)(BaseObj*)) -> ElementKind& {
    ElementKind k;
    k.type = type;
    k.listName = list;
    k.make = make;
    k.copy = copy;
    k.clearBeforeDelete = clear;
    k.connected = connected;
    kinds.push_back(k);
    return kinds.back();
  };
  ElementKind& action = entry(TT_Action, "ActnList", 1, makeOf<ActnRep>, copyOf<ActnRep>,
                              actionConnected);
  // Works as a pair with the delay entry's ownedByOther: copying skips an owned delay as an
  // element of its own, and its action brings it along, so it is copied once.
  action.companion = actionsDelay;
  action.afterAdd = handDelayToLogic;
  entry(TT_State, "StateList", 1, makeOf<StateRep>, copyOf<StateRep>, stateConnected);
  entry(TT_Choice, "ChoiceList", 1, makeOf<ChoiceRep>, copyOf<ChoiceRep>, choiceConnected);
  entry(TT_Synchro, "SyncList", 1, makeOf<SyncRep>, copyOf<SyncRep>, anchoredConnected);
  entry(TT_Splitter, "SplitList", 0, makeOf<SplitRep>, copyOf<SplitRep>, anchoredConnected);
  ElementKind& delay = entry(TT_Delay, "DelayList", 0, makeOf<DelayRep>, copyOf<DelayRep>,
                             anchoredConnected);
  delay.ownedByOther = delayOwned;
  // With no connection rule, a selected watcher counts as connected.
  entry(TT_Watcher, "WatchList", 0, makeOf<WatchRep>, copyOf<WatchRep>, nullptr);
  return kinds;
}
