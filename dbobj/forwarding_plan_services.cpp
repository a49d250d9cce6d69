/*
 * Relays questions about entities, plans, map positions and features to the next plan services,
 * falling back to a default PlanServices at the end of the chain. The methods neither look at
 * their arguments nor keep anything between calls, so results and filled output parameters come
 * from whichever link further down answers.
 */
#include "dbobj/forwarding_plan_services.h"

PlanServices* ForwardingPlanServices::nextOrNeutral() {
  static PlanServices neutral;
  // Tested afresh on each call and never null, so the methods below call through the result
  // without a check. With two plain links, the first having the second as next and the second
  // having null, a question passes both and is answered by neutral.
  return next != nullptr ? next : &neutral;
}

const char* ForwardingPlanServices::entityName(EntRep* entity) {
  return nextOrNeutral()->entityName(entity);
}

Base* ForwardingPlanServices::entityScenario(EntRep* entity) {
  return nextOrNeutral()->entityScenario(entity);
}

PlanList* ForwardingPlanServices::entityPlan(EntRep* entity) {
  return nextOrNeutral()->entityPlan(entity);
}

int ForwardingPlanServices::entityPosition(EntRep* entity, WCoord* out) {
  return nextOrNeutral()->entityPosition(entity, out);
}

int ForwardingPlanServices::screenToMap(Base* scenario, int sx, int sy, double* x, double* y) {
  return nextOrNeutral()->screenToMap(scenario, sx, sy, x, y);
}

int ForwardingPlanServices::mapToScreen(Base* scenario, double x, double y, double z,
                                        double* sx, double* sy) {
  return nextOrNeutral()->mapToScreen(scenario, x, y, z, sx, sy);
}

float ForwardingPlanServices::elevation(Base* scenario, double x, double y) {
  return nextOrNeutral()->elevation(scenario, x, y);
}

Feature* ForwardingPlanServices::pickFeature(Base* scenario, int kind, int sx, int sy) {
  return nextOrNeutral()->pickFeature(scenario, kind, sx, sy);
}

Feature* ForwardingPlanServices::findFeature(Base* scenario, int kind, int id) {
  return nextOrNeutral()->findFeature(scenario, kind, id);
}

int ForwardingPlanServices::featureKind(Feature* feature) {
  return nextOrNeutral()->featureKind(feature);
}

int ForwardingPlanServices::featureId(Feature* feature) {
  return nextOrNeutral()->featureId(feature);
}

int ForwardingPlanServices::featurePosition(Feature* feature, WCoord* out) {
  return nextOrNeutral()->featurePosition(feature, out);
}

BaseObj* ForwardingPlanServices::findUserClass(int id) {
  return nextOrNeutral()->findUserClass(id);
}

// Nothing is returned, so a caller can't tell from this call whether a link further down acted on
// the point.
void ForwardingPlanServices::unbindPlan(PlanPoint* point) { nextOrNeutral()->unbindPlan(point); }

int ForwardingPlanServices::editor3DPick(PlanPoint* point, int sx, int sy, double* x, double* y,
                                         double* z) {
  return nextOrNeutral()->editor3DPick(point, sx, sy, x, y, z);
}
