// "FlightPlanDraw": the flight plans of the scenario's database as their screen points left
// them (window pixels, y up): each shown plan's legs as a line strip between its points'
// screen positions, in the plan's colour. Code 0 draws; other codes do nothing.
#include <vector>

#include "database/database.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"
#include "plugins/default_draw/entry.h"

DEFAULT_DRAW_ENTRY(FlightPlanDraw) {
  ScnRep* s = static_cast<ScnRep*>(subject);
  Navigation* nav = s ? databaseContainer(s->database) : nullptr;
  if (!nav || code != 0 || !context) return 0;
  int drawn = 0;
  for (int i = 0; i < nav->fplans.count(); i++) {
    FlightPlan* plan = nav->fplans.get(i);
    if (!plan->Show || plan->count() < 2) continue;
    std::vector<Coord2D> points;
    for (FlightPoint* p : plan->points) points.push_back({p->screenPos[0], p->screenPos[1]});
    context->setColor(plan->colour);
    context->drawLineStrip((int)points.size(), points.data());
    context->popColor();
    drawn++;
  }
  return drawn > 0 ? 1 : 0;
}
