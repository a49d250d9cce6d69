/*
 * Relays questions about logic elements, knowledge, transitions and models along two separate
 * chains, one for behaviour and one for models. Each class has its own nextOrNeutral and its own
 * neutral object, so installing a link in one chain leaves the other as it was. Nothing is cached:
 * lists and elements are handed back as the same pointers the next link returned.
 */
#include "dbobj/forwarding_services.h"

// ---------------------------------------------------------------------------------------------
// ForwardingBehaviourServices

BehaviourServices* ForwardingBehaviourServices::nextOrNeutral() {
  // Shared by all behaviour links, created on first use and alive until the program ends; callers
  // must not delete what this method returns.
  static BehaviourServices neutral;
  return next != nullptr ? next : &neutral;
}

const char* ForwardingBehaviourServices::openGroup(BaseObj* logic) {
  return nextOrNeutral()->openGroup(logic);
}

GfxObjList* ForwardingBehaviourServices::openGroupMembers(BaseObj* logic, int type) {
  return nextOrNeutral()->openGroupMembers(logic, type);
}

GfxObjList* ForwardingBehaviourServices::logicListOf(BaseObj* logic, int type, int selector) {
  return nextOrNeutral()->logicListOf(logic, type, selector);
}

GfxObjList* ForwardingBehaviourServices::groupContent(BaseObj* logic, int selector) {
  return nextOrNeutral()->groupContent(logic, selector);
}

GfxObjList* ForwardingBehaviourServices::knowledgeListOf(BaseObj* knowledge, int type,
                                                         int selector) {
  return nextOrNeutral()->knowledgeListOf(knowledge, type, selector);
}

BaseObj* ForwardingBehaviourServices::findElement(BaseObj* logic, int type, const char* name,
                                                  const char* groupPath) {
  // All four arguments, groupPath included, go on as given; a null or empty one gets its meaning
  // only from the link that answers.
  return nextOrNeutral()->findElement(logic, type, name, groupPath);
}

Base* ForwardingBehaviourServices::arrowTarget(Base* element) {
  return nextOrNeutral()->arrowTarget(element);
}

int ForwardingBehaviourServices::linksTo(Base* element, Base* obj) {
  return nextOrNeutral()->linksTo(element, obj);
}

Base* ForwardingBehaviourServices::transitionSource(Base* transition) {
  return nextOrNeutral()->transitionSource(transition);
}

Base* ForwardingBehaviourServices::transitionTarget(Base* transition) {
  return nextOrNeutral()->transitionTarget(transition);
}

int ForwardingBehaviourServices::addSyncInput(BaseObj* synchro, Base* input) {
  return nextOrNeutral()->addSyncInput(synchro, input);
}

int ForwardingBehaviourServices::removeSyncInput(BaseObj* synchro, Base* input) {
  return nextOrNeutral()->removeSyncInput(synchro, input);
}

Base* ForwardingBehaviourServices::delayOwner(Base* delay) {
  return nextOrNeutral()->delayOwner(delay);
}

// ---------------------------------------------------------------------------------------------
// ForwardingModelServices

ModelServices* ForwardingModelServices::nextOrNeutral() {
  static ModelServices neutral;
  return next != nullptr ? next : &neutral;
}

int ForwardingModelServices::modelCount() { return nextOrNeutral()->modelCount(); }

// index is not compared with modelCount here. The two calls ask next separately, so a count
// fetched earlier fits only while the chain and its models stay the same.
BaseObj* ForwardingModelServices::model(int index) { return nextOrNeutral()->model(index); }

GfxObjList* ForwardingModelServices::graphListOf(BaseObj* graph, int type, int selector) {
  return nextOrNeutral()->graphListOf(graph, type, selector);
}
