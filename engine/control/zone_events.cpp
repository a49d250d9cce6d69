// Zone shapes' mouse notifications as events of the running scenario.
#include "engine/control/zone_events.h"

#include "engine/entity/cv_map_view.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/cv_sprite.h"
#include "engine/kernel/event.h"
#include "mapfeatures/feature_zone.h"

namespace {

void shapeHook(ShapeRep* shape, const char* eventName) { raiseShapeEvent(shape, eventName); }

static_assert(int(MAP_PRESS) == int(SPT_PRESS) && int(MAP_RELEASE) == int(SPT_RELEASE) &&
                  int(MAP_DRAG) == int(SPT_DRAG) && int(MAP_MOTION) == int(SPT_MOTION),
              "the map view takes the sprites' pointer events as they are");

// A GdiMap area's map: the running scenario's (the one the area is given), fitted to the
// area; presses, drags, releases and motion go to its zones' shapes, the wheel zooms.
class ScenarioMapView : public HmiMapView {
 public:
  void draw(Cv_Scenario* scenario, OpenGlLib* context, const HmiArea& area) override {
    if (scenario == cvCurrentScenario) view.draw(context, area.left, area.bottom, area.right, area.top);
  }
  void pointer(Cv_Scenario* scenario, int event, int button, float x, float y,
               const HmiArea& area) override {
    (void)button;
    (void)area;
    if (scenario == cvCurrentScenario) view.pointer(event, x, y);
  }
  void wheel(Cv_Scenario* scenario, int delta, float x, float y, const HmiArea& area) override {
    (void)area;
    if (scenario == cvCurrentScenario) view.wheel(delta, x, y);
  }

 private:
  Cv_MapView view;
};

}  // namespace

void installZoneHooks() {
  setShapeMouseHook(shapeHook);
  setHmiMapViewMaker([]() -> HmiMapView* { return new ScenarioMapView; });
}

int raiseShapeEvent(ShapeRep* shape, const char* eventName) {
  Cv_Scenario* s = cvCurrentScenario;
  if (!s || !shape || !eventName || !*eventName) return 0;
  s->raiseEvent(eventName, T_Pointer, shape, TK_Scenario);
  return 1;
}
