// What entities ask of the database's validation table for their plan points: a point is
// registered when it joins an entity's plan (and when the entity binds its models), and
// unregistered before it is deleted, so that the table never holds a point that is gone.
// The validation table installs its implementation when it is built; until then the neutral
// default below does nothing.
#pragma once

class EntRep;
class PlanPoint;

class PlanValidation {
 public:
  virtual ~PlanValidation() = default;
  virtual void registerPlan(PlanPoint* point, EntRep* entity) {
    (void)point;
    (void)entity;
  }
  virtual void unregisterPlan(PlanPoint* point) { (void)point; }
  // The check of one point with a code (134: an orbit changed).
  virtual void checkPlan(PlanPoint* point, int code) {
    (void)point;
    (void)code;
  }
};

// The installed implementation; never null. Null restores the default.
PlanValidation* planValidation();
void setPlanValidation(PlanValidation* validation);
