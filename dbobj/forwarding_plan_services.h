// A link of the plan services that hands every question on to the services installed before it
// (dbobj/service_link.h); a library's link derives from it and overrides what it answers.
#pragma once

#include "dbobj/plan_point.h"
#include "dbobj/service_link.h"

// Base for a link that answers only some plan questions: what a derived class leaves alone goes on
// to next. An override that has no answer for its arguments can call the method of this class to
// continue down the chain. A virtual method added to PlanServices with a default body needs a
// forwarding override here too, or this link would answer with that default and cut off the links
// behind it.
class ForwardingPlanServices : public ServiceLink<PlanServices> {
 public:
  const char* entityName(EntRep* entity) override { return nextOrNeutral()->entityName(entity); }
  Base* entityScenario(EntRep* entity) override { return nextOrNeutral()->entityScenario(entity); }
  PlanList* entityPlan(EntRep* entity) override { return nextOrNeutral()->entityPlan(entity); }
  // The int result and out are both left exactly as the answering link set them.
  int entityPosition(EntRep* entity, WCoord* out) override {
    return nextOrNeutral()->entityPosition(entity, out);
  }
  int screenToMap(Base* scenario, int sx, int sy, double* x, double* y) override {
    return nextOrNeutral()->screenToMap(scenario, sx, sy, x, y);
  }
  // Takes a z that screenToMap does not give back, so the two calls are not a full round trip.
  int mapToScreen(Base* scenario, double x, double y, double z, double* sx,
                  double* sy) override {
    return nextOrNeutral()->mapToScreen(scenario, x, y, z, sx, sy);
  }
  float elevation(Base* scenario, double x, double y) override {
    return nextOrNeutral()->elevation(scenario, x, y);
  }
  Feature* pickFeature(Base* scenario, int kind, int sx, int sy) override {
    return nextOrNeutral()->pickFeature(scenario, kind, sx, sy);
  }
  Feature* findFeature(Base* scenario, int kind, int id) override {
    return nextOrNeutral()->findFeature(scenario, kind, id);
  }
  int featureKind(Feature* feature) override { return nextOrNeutral()->featureKind(feature); }
  int featureId(Feature* feature) override { return nextOrNeutral()->featureId(feature); }
  int featurePosition(Feature* feature, WCoord* out) override {
    return nextOrNeutral()->featurePosition(feature, out);
  }
  BaseObj* findUserClass(int id) override { return nextOrNeutral()->findUserClass(id); }
  void unbindPlan(PlanPoint* point) override { nextOrNeutral()->unbindPlan(point); }
  int editor3DPick(PlanPoint* point, int sx, int sy, double* x, double* y, double* z) override {
    return nextOrNeutral()->editor3DPick(point, sx, sy, x, y, z);
  }
};
