// Zone shapes' mouse notifications as events of the running scenario.
#include "engine/control/zone_events.h"

#include "engine/entity/cv_scenario.h"
#include "engine/kernel/event.h"
#include "mapfeatures/feature_zone.h"

namespace {
void shapeHook(ShapeRep* shape, const char* eventName) { raiseShapeEvent(shape, eventName); }
}  // namespace

void installZoneHooks() { setShapeMouseHook(shapeHook); }

int raiseShapeEvent(ShapeRep* shape, const char* eventName) {
  Cv_Scenario* s = cvCurrentScenario;
  if (!s || !shape || !eventName || !*eventName) return 0;
  s->raiseEvent(eventName, T_Pointer, shape, TK_Scenario);
  return 1;
}
