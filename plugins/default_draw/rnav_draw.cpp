// "RNavDraw": the reference navigation data of the scenario's database as the projection left
// it (screen points in window pixels, y up), each list in its symbol colour: navaids as
// squares, waypoints as triangles, airports as filled squares, holdings as racetracks, runways
// as lines, routes and procedures as leg polylines, areas as outlines; the selected record
// (highlight set) twice as large. Code 0 draws; 1 answers whether there is anything to draw;
// other codes (16: the data is about to be cleared) do nothing.
#include <vector>

#include "database/database.h"
#include "database/scenario.h"
#include "draw/opengl_lib.h"
#include "navigation/navigation_part.h"
#include "plugins/default_draw/entry.h"

namespace {

// Checks the data's state first, answers the query from record counts alone, and otherwise paints
// in one pass that keeps nothing between calls. The entry function hands the data to drawAll,
// which builds a short-lived painter holding the context and the symbol size, then walks the area,
// air and ground groups and last the point symbols, so that small marks are drawn after the large
// shapes. Each list sets its colour before drawing and pops it afterwards, which leaves the
// context's colour stack as it was found.
constexpr int kDraw = 0, kQuery = 1;

// Display toggles (numbered from 1) of the lists.
bool shown(const RNav& nav, int toggle) { return nav.settings.toggles[toggle - 1] != 0; }

class NavPainter {
 public:
  NavPainter(OpenGlLib* gl, const RNav& nav) : gl_(gl), nav_(nav) {
    // Half the side of a symbol: a symbolSize of 10 gives 5, and zero or a negative size falls
    // back to 4.
    size_ = nav.symbolSize > 0 ? nav.symbolSize / 2.0f : 4.0f;
  }
  // Pushes a colour that the caller must pop once its list is drawn.
  void colour(int list) { gl_->setColor(nav_.settings.symbols[list].colour); }
  // Only squares and triangles are sized through this; runways, legs, holdings and areas look the
  // same whether highlighted or not.
  float half(const NavRef& r) const { return r.highlight ? 2 * size_ : size_; }
  void square(const NavRef& r) {
    float s = half(r);
    gl_->drawRect(r.screen[0] - s, r.screen[1] - s, r.screen[0] + s, r.screen[1] + s);
  }
  void filledSquare(const NavRef& r) {
    float s = half(r);
    gl_->fillRect(r.screen[0] - s, r.screen[1] - s, r.screen[0] + s, r.screen[1] + s);
  }
  void triangle(const NavRef& r) {
    float s = half(r);
    // With y up, the third corner is the apex, above the base.
    Coord2D p[3] = {{r.screen[0] - s, r.screen[1] - s},
                    {r.screen[0] + s, r.screen[1] - s},
                    {r.screen[0], r.screen[1] + s}};
    gl_->drawPolyline(3, p, 0, 1);
  }
  void line(const float a[2], const float b[2]) { gl_->drawLine(a[0], a[1], b[0], b[1]); }
  template <class Legs>
  void legs(const Legs& list) {
    for (auto& p : list) {
      std::vector<Coord2D> points;
      for (auto& leg : p->legs) points.push_back({leg->nav.screen[0], leg->nav.screen[1]});
      // A strip needs two points, so a record with one leg or none leaves no mark.
      if (points.size() >= 2) gl_->drawLineStrip((int)points.size(), points.data());
    }
  }
  template <class Areas>
  void outlines(const Areas& list) {
    for (auto& a : list)
      for (auto& o : a->outlines) {
        // The first value is the point count n and the pairs start at index 2, index 1 being
        // skipped. With n = 3 the pairs sit at 2 to 7, so at least 8 values are needed; a shorter
        // array or fewer than 2 points is passed over.
        const std::vector<float>& f = o->points;
        if (f.size() < 2) continue;
        size_t n = (size_t)f[0];
        if (n < 2 || f.size() < 2 * (n + 1)) continue;
        std::vector<Coord2D> points;
        for (size_t i = 1; i <= n; i++) points.push_back({f[2 * i], f[2 * i + 1]});
        gl_->drawPolyline((int)points.size(), points.data(), 0, 1);
      }
  }

 private:
  OpenGlLib* gl_;
  const RNav& nav_;
  float size_;
};

void drawAll(OpenGlLib* gl, const RNav& nav) {
  NavPainter paint(gl, nav);
  // Draws one list under its toggle; the early return comes before the colour is pushed, so push
  // and pop stay paired.
  auto each = [&](int toggle, int list, auto& records, auto draw) {
    if (!shown(nav, toggle)) return;
    paint.colour(list);
    for (auto& r : records) draw(*r);
    gl->popColor();
  };
  if (nav.areas) {
    // The commas keep all three calls under the one condition; splitting them without braces would
    // pop a colour that was never pushed.
    if (shown(nav, 16)) paint.colour(NavSymRegions), paint.outlines(nav.areas->regions), gl->popColor();
    if (shown(nav, 15))
      paint.colour(NavSymRestricted), paint.outlines(nav.areas->restricts), gl->popColor();
  }
  if (nav.air) {
    // Pairs of lists share a toggle: 10 governs both SIDs and STARs, 11 both approaches and
    // finals. The table points into nav.air, so it is built only after the null check.
    struct Legs {
      int toggle, list;
      const NavList<AirRefProcedure>* procs;
    } procs[] = {{10, NavSymSids, &nav.air->sids},
                 {10, NavSymStars, &nav.air->stars},
                 {11, NavSymApproaches, &nav.air->approaches},
                 {11, NavSymFinals, &nav.air->finals}};
    if (shown(nav, 5)) paint.colour(NavSymRoutes), paint.legs(nav.air->routes), gl->popColor();
    for (const Legs& l : procs)
      if (shown(nav, l.toggle)) paint.colour(l.list), paint.legs(*l.procs), gl->popColor();
  }
  if (nav.ground) {
    each(19, NavSymRunways, nav.ground->runways,
         [&](const GndRefRunway& r) { paint.line(r.nav.screen, r.screenEnd); });
    each(18, NavSymAirports, nav.ground->airports,
         [&](const GndRefAirport& r) { paint.filledSquare(r.nav); });
  }
  if (nav.geo) {
    each(3, NavSymHoldings, nav.geo->holdings, [&](const GeoRefHolding& h) {
      const auto& c = h.screenCorners;
      Coord2D p[4] = {{c[0][0], c[0][1]}, {c[1][0], c[1][1]}, {c[2][0], c[2][1]},
                      {c[3][0], c[3][1]}};
      gl->drawPolyline(4, p, 0, 1);
    });
    each(2, NavSymWaypoints, nav.geo->waypoints,
         [&](const GeoRefWaypoint& r) { paint.triangle(r.nav); });
    each(1, NavSymNavaids, nav.geo->navaids, [&](const GeoRefNavaid& r) { paint.square(r.nav); });
  }
}

// Counts records whatever the toggles say, so the answer can be yes while every list is switched
// off.
bool anything(const RNav& nav) {
  return nav.countNavaids() + nav.countWaypoints() + nav.countHoldings() + nav.countAirports() +
             nav.countRunways() + nav.countRoutes() + nav.countProcedures() + nav.countFinals() +
             nav.countRegions() + nav.countRestricts() >
         0;
}

}  // namespace

DEFAULT_DRAW_ENTRY(RNavDraw) {
  ScnRep* s = static_cast<ScnRep*>(subject);
  RNav* nav = s ? databaseNavigation(s->database) : nullptr;
  if (!nav || nav->hidden || nav->state < 2) return 0;
  // Answered before the context is tested, so the query works with a null context.
  if (code == kQuery) return anything(*nav) ? 1 : 0;
  if (code != kDraw || !context) return 0;
  drawAll(context, *nav);
  return 1;
}
