// Trajectories ("Trajectories"): named point lists joined by straight legs, with leg lengths,
// distances along the route and the operations of generated code and the motion components.
#include <cmath>
#include <cstring>
#include <string>

#include "core/colours.h"
#include "core/headings.h"
#include "core/id_counter.h"
#include "core/text_io.h"
#include "database/text_fields.h"
#include "draw/opengl_lib.h"
#include "mapfeatures/map_features.h"

// --- points --------------------------------------------------------------------------------------

TrajPoint::TrajPoint(TrajRep* owner) : TrajPoint(owner, 0, 0, 0) {}

// The creation position is kept in start, apart from v.pos, which later edits overwrite.
TrajPoint::TrajPoint(TrajRep* owner, float x, float y, float z)
    : LinePoint(FT_TrajPoint, owner, x, y, z), traj(owner) {
  start = v.pos;
}

MapFeature* TrajPoint::line() const { return traj; }
int TrajPoint::lineFollowsGround() const { return traj && traj->followGround; }

void TrajPoint::draw(OpenGlLib* ctx) {
  float sx = 0, sy = 0;
  TerrainRep* area = mapArea();
  if (!ctx || !featureToScreen(area, v.pos, &sx, &sy)) return;
  // The reach value in pixels: the screen length of that many metres east of the point.
  float ex = 0, ey = 0;
  WCoord east = v.pos;
  east.x += v.reach;
  // If the eastern point cannot be projected, the raw reach value is used as the pixel size.
  const float pixels = featureToScreen(area, east, &ex, &ey) ? std::fabs(ex - sx) : v.reach;
  ctx->drawSquare(sx, sy, pixels);
}

// The offsets are ignored and the copy still points to the source trajectory. TrajRep::duplicateAt
// repoints it and applies the move itself.
MapFeature* TrajPoint::duplicateAt(double dx, double dy) {
  (void)dx;
  (void)dy;
  TrajPoint* copy = new TrajPoint(traj);
  v.copyTo(copy->v);
  copy->legLength = legLength;
  copy->size = size;
  copy->start = start;
  copyFeatureTo(copy);
  copy->kindId = FT_TrajPoint;
  return copy;
}

// --- trajectories --------------------------------------------------------------------------------

TrajRep::TrajRep(FeatureMgr* owner, const char* trajName)
    : LineRep(FT_Trajectory, owner, trajName, 0) {}

LinePoint* TrajRep::makePoint(float x, float y, float z) { return new TrajPoint(this, x, y, z); }

// Frees the points and announces the deletion, but leaves the object itself alive; replaceItem
// deletes it afterwards.
void TrajRep::releaseItem() {
  releasePoints();
  selected = 0;
  post("_DeleteFea", FU_Delete, id, kindId, name, "", 0, 0, 0);
}

// K selects the layout of the option line: one field up to 147, two up to 259, three at 260 and
// four above that. Fields missing from an older layout keep the values they had. The order points,
// options, event, common part must match writeBody.
int TrajRep::readBody(FILE* f, int K, int D) {
  if (!readPoints(f, K, D)) return 0;
  int ok;
  if (K <= 147)
    ok = textScanLine(f, 1, "%d", &endMode);
  else if (K <= 259)
    ok = textScanLine(f, 2, "%d\t%d", &endMode, &followGround);
  else if (K == 260)
    ok = textScanLine(f, 3, "%d\t%d\t%d", &endMode, &followGround, &option);
  else
    ok = textScanLine(f, 4, "%d\t%d\t%d\t%d", &endMode, &followGround, &option, &turn);
  if (!ok || !event.read(f, D) || !Feature::read(f, K, 0)) return 0;
  // Leg lengths and the total are derived from the positions, so they are worked out once
  // everything has been read.
  recompute();
  return 1;
}

int TrajRep::writeBody(FILE* f) {
  if (!writePoints(f)) return 0;
  // Writes the four-field line, which readBody expects when K is above 260.
  std::fprintf(f, "%d\t%d\t%d\t%d\n", endMode, followGround, option, turn);
  if (!event.write(f)) return 0;
  return writeCommon(f);
}

TrajPoint* TrajRep::addPoint(const WCoord& position) {
  return static_cast<TrajPoint*>(appendAt(position));
}

// Each point stores the length of the leg that leaves it, and the last point stores 0. Points at
// 0, 300 and 700 m on a straight line give 300, 400, 0 and a length of 700. The legs must be
// filled first, because distanceAlong adds them up for the total.
void TrajRep::recompute() {
  const int n = points.nbElem();
  for (int i = 0; i < n; i++)
    point(i)->legLength =
        i + 1 < n ? (float)featureDistance(point(i)->v.pos, point(i + 1)->v.pos) : 0.0f;
  length = n > 0 ? (float)distanceAlong(point(0)->v.pos, 0, -1) : 0.0f;
}

// Adds the direct distance from position to point from and the stored legs from that point up to,
// but not including, index end. An end of -1 or beyond the count means the whole rest. With legs
// 300, 400, 0, a position 50 m from point 1 and from = 1, the result is 50 + 400 = 450. An invalid
// from gives 0.
double TrajRep::distanceAlong(const WCoord& position, int from, int end) const {
  const int n = points.nbElem();
  if (from < 0 || from >= n) return 0;
  double d = featureDistance(position, point(from)->v.pos);
  if (end == -1 || end > n) end = n;
  for (int i = from; i < end; i++) d += point(i)->legLength;
  return d;
}

// Each position joins the route at its nearest point, not at the nearest spot on a leg, and equal
// distances keep the earlier point. With fewer than two points the direct distance is returned.
// The stored leg lengths must be current.
double TrajRep::distanceBetween(const WCoord& a, const WCoord& b) const {
  const int n = points.nbElem();
  if (n < 2) return featureDistance(a, b);
  int ia = 0, ib = 0;
  double da = 1e9, db = 1e9;
  for (int i = 0; i < n; i++) {
    const double x = featureDistance(a, point(i)->v.pos);
    const double y = featureDistance(b, point(i)->v.pos);
    if (x < da) da = x, ia = i;
    if (y < db) db = y, ib = i;
  }
  // The legs between the two nearest points count whichever comes first on the route.
  const int lo = ia < ib ? ia : ib, hi = ia < ib ? ib : ia;
  double legs = 0;
  // For nearest points 3 and 1 this adds legs 1 and 2, since leg i runs from point i to point i +
  // 1.
  for (int i = lo; i < hi; i++) legs += point(i)->legLength;
  return da + legs + featureDistance(point(ib)->v.pos, b);
}

// Valid legs are 0 to count - 2, so three points have legs 0 and 1. Any other index yields the
// origin.
WCoord TrajRep::positionOnLeg(int index, double fraction) const {
  if (index < 0 || index > points.nbElem() - 2) return WCoord(0, 0, 0, WC_XYZ);
  return point(index)->v.pos.interpolate(point(index + 1)->v.pos, fraction);
}

// Works in the x-y plane and ignores altitude. The result 1e9 stands for no route when there are
// fewer than two points.
double TrajRep::distanceToRoute(const WCoord& position) const {
  if (points.nbElem() < 2) return 1e9;
  double best = 1e9;
  const double p[2] = {position.x, position.y};
  for (int i = 0; i + 1 < points.nbElem(); i++) {
    const double a[2] = {point(i)->v.pos.x, point(i)->v.pos.y};
    const double b[2] = {point(i + 1)->v.pos.x, point(i + 1)->v.pos.y};
    best = std::min(best, distPointSegmentD(p, a, b));
  }
  return best;
}

// A direction of 0 counts as backward. Past either end, or for a point that is not on this route,
// the result is null, so a walk ends there and does not wrap round.
TrajPoint* TrajRep::nextPoint(TrajPoint* p, int direction) const {
  const int at = points.indexOf(p);
  if (at < 0) return nullptr;
  const int next = direction > 0 ? at + 1 : at - 1;
  return next >= 0 && next < points.nbElem() ? point(next) : nullptr;
}

// Gives the point from which repeated nextPoint calls with the same direction cover the whole
// route.
TrajPoint* TrajRep::startPoint(int direction) const {
  if (points.nbElem() == 0) return nullptr;
  return direction > 0 ? point(0) : point(points.nbElem() - 1);
}

void TrajRep::draw(OpenGlLib* ctx) {
  drawnWith(ctx);
  if (!ctx) return;
  ctx->setColor(colour());
  ctx->setLineWidth((float)style());
  const int n = points.nbElem();
  // Without points the code below would index s[-1], so an empty route has to leave here.
  if (style() < 1e-7 || !shown() || n == 0) return;
  TerrainRep* area = mapArea();
  Coord2D* s = new Coord2D[n];
  for (int i = 0; i < n; i++) {
    float x = 0, y = 0;
    featureToScreen(area, point(i)->v.pos, &x, &y);
    s[i] = Coord2D{x, y};
  }
  for (int i = 0; i < n; i++) {
    // The first pass joins point 0 to itself, which also covers a route of a single point.
    const int prev = i > 0 ? i - 1 : 0;
    ctx->drawLine(s[prev].x, s[prev].y, s[i].x, s[i].y);
  }
  // The push and pop confine the 0.8 opacity to the arrow heads, so the closing line is drawn in
  // the previous colour.
  ctx->pushColor();
  ctx->setColor(colour(), 0.8f);
  // The head at the start needs a second point for its direction. The head at the end is drawn in
  // every mode.
  if (endMode == 3 && n > 1) ctx->drawArrowHead(s[1].x, s[1].y, 0, s[0].x, s[0].y, 0, 10.0f, 0);
  const int last = n - 1, before = n > 1 ? n - 2 : 0;
  ctx->drawArrowHead(s[before].x, s[before].y, 0, s[last].x, s[last].y, 0, 10.0f, 0);
  ctx->popColor();
  // Mode 2 links the first and last points with a stippled line, which leg lengths do not include.
  if (endMode == 2) ctx->drawStippledLine(s[0].x, s[0].y, s[last].x, s[last].y, 1);
  if (selected)
    for (int i = 0; i < n; i++) point(i)->draw(ctx);
  delete[] s;
}

// Modes other than 100 and 101, and hidden trajectories, give an empty text. That text lives in
// textBuffer, which the next call clears.
const char* TrajRep::getText(int mode) {
  textBuffer.clear();
  if ((mode != 100 && mode != 101) || !shown()) return textBuffer.c_str();
  const char* n = name ? name : "";
  char r[3], g[3], b[3];
  // KML orders colours as alpha, blue, green, red, hence the reversed arguments below: pure red
  // becomes ff0000ff.
  convToHexRGB(colour(), r, g, b);
  char head[1400];
  std::snprintf(head, sizeof head,
                "    <Style id=\"%s_Style\">\n"
                "      <LineStyle> \n"
                "        <color>ff%s%s%s</color> \n"
                "        <width>2</width>  \n"
                "      </LineStyle> \n"
                "      <PolyStyle>  \n"
                "        <color>ff%s%s%s</color> \n"
                "      </PolyStyle>  \n"
                "    </Style> \n"
                "    <Placemark id=\"tj_%d\"> \n"
                "      <name>%s</name> \n"
                "      <styleUrl>#%s_Style</styleUrl> \n"
                "      <LineString> \n"
                "        <extrude>0</extrude> \n"
                "        <tessellate>1</tessellate> \n"
                "        <altitudeMode>absolute</altitudeMode> \n"
                "        <coordinates> \n",
                n, b, g, r, b, g, r, id, n, n);
  return kmlText(head);
}

MapFeature* TrajRep::duplicateAt(double dx, double dy) {
  TrajRep* copy = new TrajRep(manager, name);
  copyLineFields(copy);
  copy->option = option;
  copy->turn = turn;
  for (int i = 0; i < points.nbElem(); i++) {
    TrajPoint* p = static_cast<TrajPoint*>(point(i)->duplicateAt(0, 0));
    // The point was built for the source trajectory, so its owner must be changed before it joins
    // the copy.
    p->traj = copy;
    copy->points.addElem(p, UNIQ);
    // Locked points keep their place even in a shifted copy, so the copy's shape can differ from
    // the source.
    if (!p->lock && (dx != 0 || dy != 0)) p->moveBy(dx, dy);
  }
  copy->newId();
  return copy;
}

// --- the manager ---------------------------------------------------------------------------------

TrajMgr::TrajMgr(Database* db, void* events)
    : LineMgr(FT_Trajectory, FT_TrajPoint, "Trajectories", db, events) {}

// Returns null on success and otherwise a message. The new trajectory is added in the selected,
// editing state.
const char* TrajMgr::prepareNew(const char* trajName, int value) {
  // Static, so that the returned pointer outlives the call; the next name clash overwrites it.
  static std::string message;
  if (!trajName || !*trajName) return "Trajectory name is empty";
  if (findByName(trajName)) {
    message = std::string("Trajectory ") + trajName + " already exists";
    return message.c_str();
  }
  TrajRep* t = new TrajRep(this, trajName);
  t->selected = 1;
  t->editing = 1;
  pending = 1;
  t->prepared = value;
  add(t);
  return nullptr;
}

// A loaded item whose name is taken gets its id appended: Route with id 7 becomes Route_7. Items
// with a negative id keep their name.
void TrajMgr::onLoaded(MapFeature* item) {
  if (item->name && findByName(item->name) && item->id >= 0) {
    const std::string renamed = std::string(item->name) + "_" + std::to_string(item->id);
    item->setName(renamed.c_str(), 0);
  }
}

// An index within range overwrites that point, and any other index appends one. An unknown name
// creates the trajectory with this as its first point, whatever the index. While quiet is set
// nothing is announced here; notifyTraj can then announce all points and refresh the lengths.
int TrajMgr::setPoint(const char* trajName, int index, const WCoord& position, float third,
                      int second, int first, float reach) {
  TrajRep* t = static_cast<TrajRep*>(findByName(trajName));
  auto give = [&](TrajPoint* p) {
    p->v.pos = position;
    p->v.setValues(third, second, first, reach);
  };
  if (t) {
    TrajPoint* p = index >= 0 && index < t->count() ? t->point(index) : t->addPoint(position);
    give(p);
    if (!quiet) p->notify(FU_Change);
    return 1;
  }
  t = new TrajRep(this, trajName);
  give(t->addPoint(position));
  add(t);
  if (!quiet) {
    for (int i = 0; i < t->count(); i++) t->point(i)->notify(FU_Create);
    t->recompute();
  }
  return 1;
}

int TrajMgr::notifyTraj(const char* trajName) {
  TrajRep* t = static_cast<TrajRep*>(findByName(trajName));
  if (!t) return 0;
  for (int i = 0; i < t->count(); i++) t->point(i)->notify(FU_Change);
  t->recompute();
  return 1;
}

// A count below 2 is raised to 2, for the two ends. A count of 5 puts the inner points at 1/4, 2/4
// and 3/4 of the way. Null means that prepareNew refused the name.
TrajRep* TrajMgr::createLine(const char* trajName, const WCoord& from, const WCoord& to,
                             int count) {
  if (prepareNew(trajName, 1)) return nullptr;
  // Relies on prepareNew having added the new trajectory at the end of the list.
  TrajRep* t = static_cast<TrajRep*>(items.get(items.nbElem() - 1));
  const int n = count < 2 ? 2 : count;
  t->addPoint(from);
  for (int i = 1; i <= n - 2; i++) t->addPoint(from.interpolate(to, (double)i / (n - 1)));
  t->addPoint(to);
  return t;
}

// The new item takes over the old one's place in the list. Mode 1 deletes the old item, mode 2
// first lets it release its points and announce its deletion, and any other mode leaves it to the
// caller. A result of 0 means nothing was changed.
int TrajMgr::replaceItem(Feature* old, Feature* fresh, int mode) {
  const int at = items.indexOf(old);
  if (at < 0 || old == fresh || !fresh) return 0;
  items.take(at);
  items.insertAt(at, fresh);
  fresh->manager = this;
  if (mode == 1) {
    delete old;
  } else if (mode == 2) {
    static_cast<MapFeature*>(old)->releaseItem();
    delete old;
  }
  return 1;
}
