// Chain link of the plan services. A library that answers only some of the questions installs
// a link above the services already installed: it keeps those as next, overrides what it
// answers, and every other question goes on to next, or gets the neutral answer of
// PlanServices when there is no next.
#pragma once

#include "dbobj/plan_point.h"

class ForwardingPlanServices : public PlanServices {
 public:
  const char* entityName(EntRep* entity) override;
  Base* entityScenario(EntRep* entity) override;
  PlanList* entityPlan(EntRep* entity) override;
  int entityPosition(EntRep* entity, WCoord* out) override;
  int screenToMap(Base* scenario, int sx, int sy, double* x, double* y) override;
  int mapToScreen(Base* scenario, double x, double y, double z, double* sx,
                  double* sy) override;
  float elevation(Base* scenario, double x, double y) override;
  Feature* pickFeature(Base* scenario, int kind, int sx, int sy) override;
  Feature* findFeature(Base* scenario, int kind, int id) override;
  int featureKind(Feature* feature) override;
  int featureId(Feature* feature) override;
  int featurePosition(Feature* feature, WCoord* out) override;
  BaseObj* findUserClass(int id) override;
  void unbindPlan(PlanPoint* point) override;
  int editor3DPick(PlanPoint* point, int sx, int sy, double* x, double* y, double* z) override;

  PlanServices* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral services when there is none.
  PlanServices* nextOrNeutral();
};
