// The lists of knowledge of entities, and what ties knowledge and behaviour trees to their
// entities: the builder that makes the knowledge and the trees of an entity's attachments by
// the generated factories, the entity's step, events, facts, freeze and stop for both kinds,
// and the knowledge and tree intakes of the runtime routes.
#include <cstring>

#include "behaviour/attachment.h"
#include "behaviour/knowledge.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "database/entity.h"
#include "dbobj/obj_list.h"
#include "engine/models/behavior.h"
#include "engine/behaviour/btree.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/entity/entity_hooks.h"
#include "engine/kernel/generated_entry.h"
#include "engine/behaviour/knowledge.h"
#include "engine/kernel/runtime_routes.h"

// ---- lists of knowledge ---------------------------------------------------------------------

namespace KnowledgeList {

namespace {
Cv_Knowledge* at(Array<Cv_Base>& list, int i) { return static_cast<Cv_Knowledge*>(list.get(i)); }
}  // namespace

Cv_Knowledge* create(Array<Cv_Base>& list, const char* knowledgeName, KnowRep* design,
                     Cv_Scenario* scen, Cv_Entity* ent) {
  // The name is looked up in the generated table to get an id, and the generated factory turns the
  // id into an object. The new knowledge joins the list disabled, so steps and signals pass it by
  // until something activates it.
  const GeneratedEngine& gen = cvGenerated();
  if (!knowledgeName || !gen.createKnowledge) return nullptr;
  int knowledgeId = -1;
  for (const KnowledgeTableRow* r = gen.knowledgeTable; r && r->valid; r++) {
    // A table name may fill its 80 bytes without a terminator. The precision of 79 keeps the read
    // inside the row and leaves room for the terminator in n.
    char n[80];
    std::snprintf(n, sizeof n, "%.*s", 79, r->name);
    // The loop runs on after a match, so with duplicate names the last row decides. With no match
    // the factory is asked for id -1.
    if (std::strcmp(n, knowledgeName) == 0) knowledgeId = r->id;
  }
  Cv_Knowledge* k = gen.createKnowledge(knowledgeId);
  if (!k) return nullptr;
  if (design) {
    k->db = design;
    k->knowledge = k;
    k->placeIn(scen, ent);
    // A design that is off still gives a placed knowledge in the list, but its points and contexts
    // are not built.
    if (!design->isOff()) k->build();
  }
  k->disabled = 1;
  list.addElem(k, UNIQ);
  return k;
}

Cv_Knowledge* find(Array<Cv_Base>& list, const char* knowledgeName, const char* baseClass) {
  return findNamed<Cv_Knowledge>(list, knowledgeName, baseClass);
}

void step(Array<Cv_Base>& list, int second) {
  const int n = list.nbElem();
  // The count is taken once, so a knowledge appended during this pass gets its first step on the
  // next call. The second test in the loop covers a list that shrinks while it is walked.
  for (int i = 0; i < n && i < list.nbElem(); i++) {
    Cv_Knowledge* k = at(list, i);
    if (k->hold || k->disabled) continue;
    if (k->step(second) == QUIT || k->done) k->deactivate(QUIT);
  }
}

void dispatchEvent(Array<Cv_Base>& list, Event* ev) {
  for (int i = 0; i < list.nbElem(); i++) {
    if (!at(list, i)->disabled) at(list, i)->dispatchEvent(ev, 4);
  }
}

void dispatchFact(Array<Cv_Base>& list, Fact* fact, int how) {
  if (!fact) return;
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Knowledge* k = at(list, i);
    if (k->disabled) continue;
    // With any other mode the knowledge does not keep the fact, so one object can be offered to
    // them in turn and stays the caller's.
    if (how != 4) {
      k->dispatchFact(fact, how);
      continue;
    }
    // Each knowledge keeps a copy: one fact in several databases would be deleted by each.
    Fact* copy = new Fact(*fact);
    // An answer of 0 means the knowledge did not take ownership, so the copy is still ours to
    // delete.
    if (!k->dispatchFact(copy, 4)) delete copy;
  }
}

void start(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Knowledge* k = at(list, i);
    if (k->disabled) continue;
    // The knowledge runs its START code before its contexts run theirs. The contexts are not
    // tested for being disabled here.
    k->init(START, k->event);
    for (int c = 0; c < k->contexts.nbElem(); c++) k->contexts.get(c)->init(START, k->event);
    k->chrono.mark(ChronoMarks::kStart);
  }
}

void stop(Array<Cv_Base>& list) { eachEnabled(list, &Cv_Knowledge::stop); }
Cv_Base* findElement(Array<Cv_Base>& list, int elementId) {
  for (int i = 0; i < list.nbElem(); i++) {
    Cv_Knowledge* k = at(list, i);
    // Each knowledge is searched completely before the next one. If the first holds a point with
    // id 7 and the second is itself id 7, the point is returned.
    if (k->id == elementId) return k;
    if (Cv_Base* p = k->findElement(TT_EPoint, elementId)) return p;
    if (Cv_Base* c = k->findElement(TT_Context, elementId)) return c;
  }
  return nullptr;
}

void setUserData(Array<Cv_Base>& list, UsrInterface* iface) {
  if (!iface) return;
  if (Cv_Knowledge* k = find(list, iface->name, nullptr)) k->setUserData(iface);
}

void initAll(Array<Cv_Base>& list, int phase, MData* data) {
  for (int i = 0; i < list.nbElem(); i++) {
    if (!at(list, i)->disabled) at(list, i)->init(phase, data);
  }
}

void restartAll(Array<Cv_Base>& list) { eachEnabled(list, &Cv_Knowledge::restart); }

void relinkAll(Array<Cv_Base>& list) {
  for (int i = 0; i < list.nbElem(); i++) at(list, i)->relink();
}

}  // namespace KnowledgeList

// ---- hooks ------------------------------------------------------------------------------------
// The logic hooks and routes ask these first (one chain for the logics, knowledge and trees).

namespace {

Cv_Knowledge* asKnowledge(Cv_Base* o) { return dynamic_cast<Cv_Knowledge*>(o); }
Cv_BehaveTree* asTree(Cv_Base* o) { return dynamic_cast<Cv_BehaveTree*>(o); }

}  // namespace

void buildBehaviourExecutors(Cv_Entity* e) {
  if (!e || !e->db) return;
  for (int i = 0; i < e->behaviors.nbElem(); i++) {
    auto* b = dynamic_cast<Cv_Behavior*>(e->behaviors.get(i));
    // An attachment that already has a target is skipped, so calling this again does not make a
    // second knowledge for it.
    if (!b || b->type != TT_EntKnow || b->target || !b->db) continue;
    auto* design = dynamic_cast<KnowRep*>(b->db->targetObject());
    if (!design) continue;
    Cv_Knowledge* k = KnowledgeList::create(e->knowledges, design->name, design, e->scenario, e);
    if (!k) continue;
    // The link is set in both directions: the knowledge reaches its attachment through bhv, and
    // the filled target marks the attachment as bound.
    k->bhv = b;
    b->target = k;
  }
  if (GfxObjList* trees = e->db->attachmentList(TT_EntBhvT)) {
    for (int i = 0; i < trees->nbElem(); i++) {
      auto* a = dynamic_cast<BaseBhv*>(trees->get(i));
      BaseObj* design = a ? a->targetObject() : nullptr;
      if (!design || a->isOff()) continue;
      // Unlike the knowledge above, which stays disabled, a tree is activated as soon as it is
      // made.
      if (Cv_BehaveTree* t = BehaveTreeSet::create(e->btrees, nullptr, design->name, design, e))
        t->activate(nullptr, e);
    }
  }
}

int executorStep(Cv_Entity* entity, int kind, int second, int* answer) {
  if (!entity) return 0;
  if (kind == TT_Knowledge) {
    KnowledgeList::step(entity->knowledges, second);
    *answer = 0;
    return 1;
  }
  if (kind == TT_BehaveTree) {
    *answer = BehaveTreeSet::step(entity->btrees, second);
    return 1;
  }
  // On 0 the answer is left unwritten, so the caller may read it only after a 1.
  return 0;
}

int executorEvent(Cv_Base* object, int kind, Event* event, int target) {
  if (Cv_Knowledge* k = kind == TT_Knowledge ? asKnowledge(object) : nullptr) {
    k->dispatchEvent(event, target);
    return 1;
  }
  if (Cv_BehaveTree* t = kind == TT_BehaveTree ? asTree(object) : nullptr) {
    // A disabled tree drops the event, yet the request still counts as handled and no other
    // executor is asked.
    if (!t->disabled && event) t->init(EVENT, event);
    return 1;
  }
  return 0;
}

int executorFact(Cv_Base* object, int kind, Fact* fact) {
  if (Cv_Knowledge* k = kind == TT_Knowledge ? asKnowledge(object) : nullptr) {
    if (!fact) return 1;
    Fact* copy = new Fact(*fact);   // the entity keeps its own
    if (!k->dispatchFact(copy, 4)) delete copy;
    return 1;
  }
  return kind == TT_BehaveTree && asTree(object) ? 1 : 0;   // trees keep no facts
}

int executorFreeze(Cv_Base* object, int on) {
  if (Cv_Knowledge* k = asKnowledge(object)) {
    // The list's step skips a held knowledge entirely. Its event and fact dispatch test the
    // disabled flag instead, so signals still reach it while frozen.
    k->hold = on;
    return 1;
  }
  if (Cv_BehaveTree* t = asTree(object)) {
    if (on) {
      t->freeze();
    } else {
      t->release();
    }
    return 1;
  }
  return 0;
}

int executorStop(Cv_Base* object) {
  if (Cv_Knowledge* k = asKnowledge(object)) {
    k->stop();
    return 1;
  }
  if (Cv_BehaveTree* t = asTree(object)) {
    t->onStop();
    return 1;
  }
  return 0;
}

int executorDeliverEvent(Cv_Base* from, int receiver, Event* e, int kind) {
  Cv_Knowledge* target = nullptr;
  // A knowledge made by create is its own knowledge, so this route also works when the sender is
  // the knowledge itself.
  if (from && receiver == RR_Knowledge) target = from->knowledge;
  if (from && receiver == RR_Self) target = asKnowledge(from);
  if (target) {
    target->dispatchEvent(e, kind);
    return 1;
  }
  if (Cv_BehaveTree* t = from && receiver == RR_Self ? asTree(from) : nullptr) {
    if (!t->disabled) t->init(EVENT, e);
    return 1;
  }
  return 0;
}

int executorDeliverFact(Cv_Base* from, int receiver, Fact* fact, int* taken) {
  // The fact is handed on without a copy. The caller must read taken to learn whether it still
  // owns the fact: 1 means the knowledge has it.
  if (!from || receiver != RR_Knowledge || !from->knowledge) return 0;
  *taken = from->knowledge->dispatchFact(fact, 4);
  return 1;
}

FactStore* executorFactStore(Cv_Base* from, int owner, int* handled) {
  *handled = 1;
  // Null with handled at 1 means the request was for a knowledge but the sender has none. Null
  // with handled at 0 means the owner is not one served here.
  if (from && owner == FO_Knowledge) return from->knowledge ? &from->knowledge->facts : nullptr;
  if (from && owner == FO_Own && from->type == TT_Context) {
    return &static_cast<Cv_Context*>(from)->facts;
  }
  *handled = 0;
  return nullptr;
}
