// Chain link of the plan services. A library that answers only some of the questions installs
// a link above the services already installed: it keeps those as next, overrides what it
// answers, and every other question goes on to next, or gets the neutral answer of
// PlanServices when there is no next.
#pragma once

#include "dbobj/plan_point.h"

class ForwardingPlanServices : public PlanServices {
 public:
  const char* entityName(EntRep* entity) override { return nextOrNeutral()->entityName(entity); }
  Base* entityScenario(EntRep* entity) override { return nextOrNeutral()->entityScenario(entity); }
  PlanList* entityPlan(EntRep* entity) override { return nextOrNeutral()->entityPlan(entity); }
  int entityPosition(EntRep* entity, WCoord* out) override {
    return nextOrNeutral()->entityPosition(entity, out);
  }
  int screenToMap(Base* scenario, int sx, int sy, double* x, double* y) override {
    return nextOrNeutral()->screenToMap(scenario, sx, sy, x, y);
  }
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

  PlanServices* next = nullptr;   // installed before this link (not owned)

 protected:
  PlanServices* nextOrNeutral() {
    static PlanServices neutral;
    return next != nullptr ? next : &neutral;
  }
};
