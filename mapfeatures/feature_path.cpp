// Paths ("Paths"): named point lists through which a uniform Catmull-Rom curve is drawn.
#include <cmath>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/text_io.h"
#include "database/text_fields.h"
#include "draw/opengl_lib.h"
#include "mapfeatures/map_features.h"

// --- points --------------------------------------------------------------------------------------

PathPoint::PathPoint(PathRep* owner) : PathPoint(owner, 0, 0, 0) {}

PathPoint::PathPoint(PathRep* owner, float x, float y, float z)
    : LinePoint(FT_PathPoint, owner, x, y, z), path(owner) {}

MapFeature* PathPoint::line() const { return path; }
int PathPoint::lineFollowsGround() const { return path && path->followGround; }

void PathPoint::applyUpdate(const FeaturePayload& p) {
  takePayload(p);
  if (path) path->rebuild();
}

void PathPoint::draw(OpenGlLib* ctx) {
  float sx = 0, sy = 0;
  if (ctx && featureToScreen(mapArea(), v.pos, &sx, &sy)) ctx->drawSquare(sx, sy, size);
}

MapFeature* PathPoint::duplicateAt(double dx, double dy) {
  (void)dx;
  (void)dy;
  PathPoint* copy = new PathPoint(path);
  v.copyTo(copy->v);
  copy->size = size;
  copyFeatureTo(copy);
  copy->kindId = FT_PathPoint;
  return copy;
}

// --- paths ---------------------------------------------------------------------------------------

PathRep::PathRep(FeatureMgr* owner, const char* pathName) : LineRep(FT_Path, owner, pathName, 1) {}

LinePoint* PathRep::makePoint(float x, float y, float z) { return new PathPoint(this, x, y, z); }

void PathRep::releaseItem() {
  releasePoints();
  length = 0;
  post("_DeleteFea", FU_Delete, id, kindId, name, "", 0, 0, 0);
}

int PathRep::readBody(FILE* f, int K, int D) {
  if (!readPoints(f, K, D)) return 0;
  if (K > 147) {
    if (!textScanLine(f, 2, "%d\t%d", &endMode, &followGround)) return 0;
  } else if (!textScanLine(f, 1, "%d", &endMode)) {
    return 0;
  }
  if (!event.read(f, D) || !Feature::read(f, K, 0)) return 0;
  rebuild();
  return 1;
}

int PathRep::writeBody(FILE* f) {
  if (!writePoints(f)) return 0;
  std::fprintf(f, "%d\t%d\n", endMode, followGround);
  if (!event.write(f)) return 0;
  return writeCommon(f);
}

PathPoint* PathRep::addPoint(const WCoord& position) {
  return static_cast<PathPoint*>(appendAt(position));
}

PathPoint* PathRep::addPointAtScreen(float sx, float sy) {
  return addPoint(featureToWorld(mapArea(), sx, sy));
}

PathPoint* PathRep::insertPointAtScreen(float sx, float sy) {
  const WCoord w = featureToWorld(mapArea(), sx, sy);
  PathPoint* p = new PathPoint(this, (float)w.x, (float)w.y, 0);
  p->selected = 1;
  const int at = current ? points.indexOf(current) : -1;
  if (current) {
    const WCoord keep = p->v.pos;
    current->v.copyTo(p->v);
    p->v.pos = keep;
  }
  if (at >= 0)
    points.insertAt(at + 1, p);
  else
    points.addElem(p);
  rebuild();
  current = p;
  newId();
  return p;
}

WCoord PathRep::curveAt(double t) const {
  const int n = points.nbElem();
  if (n == 0) return WCoord(0, 0, 0);
  const double tn = t * n;
  int b = (int)std::floor(tn);
  const double u = tn - b;
  auto at = [&](int i) -> const WCoord& {
    i = i < 0 ? 0 : (i >= n ? n - 1 : i);
    return point(i)->v.pos;
  };
  const double w[4] = {(2 * u * u - u * u * u - u) / 2, (3 * u * u * u - 5 * u * u + 2) / 2,
                       (4 * u * u - 3 * u * u * u + u) / 2, (u * u * u - u * u) / 2};
  double x = 0, y = 0, z = 0;
  for (int k = 0; k < 4; k++) {
    const WCoord& p = at(b - 1 + k);
    x += w[k] * p.x;
    y += w[k] * p.y;
    z += w[k] * p.z;
  }
  return WCoord(x, y, z, WC_XYZ);
}

void PathRep::rebuild() {
  double sum = 0;
  for (int i = 0; i + 1 < points.nbElem(); i++)
    sum += featureDistance(point(i)->v.pos, point(i + 1)->v.pos);
  length = (float)sum;
}

double PathRep::planarLength() const {
  double sum = 0;
  for (int i = 0; i + 1 < points.nbElem(); i++) {
    const WCoord& a = point(i)->v.pos;
    const WCoord& b = point(i + 1)->v.pos;
    if (a.ctype == WC_XYZ)
      sum += std::hypot(b.x - a.x, b.y - a.y);
    else
      sum += a.distanceTo(WCoord(b.x, b.y, a.z, WC_LLA));
  }
  return sum;
}

const std::vector<WCoord>& PathRep::curve() const {
  const int n = points.nbElem();
  bool same = curveMade_ && (int)curveFrom_.size() == n;
  for (int i = 0; same && i < n; i++) {
    const WCoord& p = point(i)->v.pos;
    const WCoord& q = curveFrom_[(size_t)i];
    same = p.x == q.x && p.y == q.y && p.z == q.z;
  }
  if (same) return curve_;
  curveFrom_.clear();
  curve_.clear();
  for (int i = 0; i < n; i++) curveFrom_.push_back(point(i)->v.pos);
  if (n > 0) {
    curve_.push_back(point(0)->v.pos);
    for (int i = 0; i <= 100 * n - 101; i++) curve_.push_back(curveAt((double)i / (100.0 * n)));
  }
  curveMade_ = true;
  return curve_;
}

int PathRep::stripVertices(Array<Coord2D>* out) const {
  TerrainRep* area = mapArea();
  float sx = 0, sy = 0;
  int count = 0;
  for (const WCoord& p : curve()) {
    if (!featureToScreen(area, p, &sx, &sy)) continue;
    if (out) out->addElem(new Coord2D{sx, sy});
    count++;
  }
  return count;
}

void PathRep::draw(OpenGlLib* ctx) {
  drawnWith(ctx);
  if (!ctx) return;
  ctx->setColor(colour());
  ctx->setLineWidth((float)style());
  if (style() < 1e-7 || !shown() || points.nbElem() == 0) return;
  // The curve is projected again with every frame (the view may have moved), into the room
  // of the last frame's strip.
  TerrainRep* area = mapArea();
  strip_.clear();
  for (const WCoord& p : curve()) {
    float sx = 0, sy = 0;
    if (featureToScreen(area, p, &sx, &sy)) strip_.push_back(Coord2D{sx, sy});
  }
  if (!strip_.empty()) ctx->drawLineStrip((int)strip_.size(), strip_.data());
  const int sel = selected || [&] {
    for (int i = 0; i < points.nbElem(); i++)
      if (point(i)->selected) return true;
    return false;
  }();
  for (int i = 0; i < points.nbElem(); i++)
    if (sel || i == 0 || i == points.nbElem() - 1) point(i)->draw(ctx);
  if (endMode == 2) {
    float x1, y1, x2, y2;
    if (featureToScreen(mapArea(), point(0)->v.pos, &x1, &y1) &&
        featureToScreen(mapArea(), curveAt(1.0), &x2, &y2)) {
      ctx->setColor(0.5f, 0.5f, 0.5f);
      ctx->drawStippledLine(x1, y1, x2, y2, 1);
    }
  }
}

const char* PathRep::getText(int mode) {
  textBuffer.clear();
  if ((mode != 100 && mode != 101) || !shown()) return textBuffer.c_str();
  const char* n = name ? name : "";
  char head[1400];
  std::snprintf(head, sizeof head,
                "    <Style id=\"%s_Style\"> \n"
                "      <LineStyle> \n"
                "        <color>7f00ffff</color> \n"
                "        <width>1</width>  \n"
                "      </LineStyle> \n"
                "      <PolyStyle>  \n"
                "        <color>7f00ff00</color>  \n"
                "      </PolyStyle>  \n"
                "    </Style> \n"
                "    <Placemark id=\"ph_%d\"> \n"
                "      <name>Absolute Extruded</name>  \n"
                "      <styleUrl>#%s_Style</styleUrl> \n"
                "      <LineString> \n"
                "        <extrude>1</extrude> \n"
                "        <tessellate>1</tessellate> \n"
                "        <altitudeMode>absolute</altitudeMode> \n"
                "        <coordinates> \n",
                n, id, n);
  return kmlText(head);
}

MapFeature* PathRep::duplicateAt(double dx, double dy) {
  PathRep* copy = new PathRep(manager, name);
  copyLineFields(copy);
  for (int i = 0; i < points.nbElem(); i++) {
    PathPoint* p = static_cast<PathPoint*>(point(i)->duplicateAt(0, 0));
    p->path = copy;
    copy->points.addElem(p);
    if (!p->lock && (dx != 0 || dy != 0)) p->moveBy(dx, dy);
  }
  copy->rebuild();
  copy->newId();
  return copy;
}

// --- the manager ---------------------------------------------------------------------------------

PathMgr::PathMgr(Database* db, void* events)
    : LineMgr(FT_Path, FT_PathPoint, "Paths", db, events) {}

const char* PathMgr::prepareNew(const char* pathName, int value) {
  if (!pathName || !*pathName) return "Name the Path!";
  if (findByName(pathName)) return "Already exist with this name!";
  PathRep* p = new PathRep(this, pathName);
  p->selected = 1;
  p->editing = 1;
  pending = 1;
  p->prepared = value;
  add(p);
  return nullptr;
}

int PathMgr::setPoint(const char* pathName, int index, const WCoord& position, float third,
                      int second, int first, float reach) {
  PathRep* path = static_cast<PathRep*>(findByName(pathName));
  auto give = [&](PathPoint* p) {
    p->v.pos = position;
    p->v.setValues(third, second, first, reach);
  };
  if (path) {
    PathPoint* p = index >= 0 && index < path->count() ? path->point(index)
                                                      : path->addPoint(position);
    give(p);
    p->notify(FU_Change);
  } else {
    path = new PathRep(this, pathName);
    give(path->addPoint(position));
    add(path);
    path->notify(FU_Create);
  }
  path->rebuild();
  return 1;
}

int PathMgr::notifyPath(const char* pathName) {
  PathRep* path = static_cast<PathRep*>(findByName(pathName));
  if (!path) return 0;
  for (int i = 0; i < path->count(); i++) path->point(i)->notify(FU_Change);
  return 1;
}

int PathMgr::importFile(const char* path, const char* folder) {
  const std::string file = featureExchangePath(path, folder, "pth");
  return featureExtension(file) == "pth" ? importRecords(file) : 0;
}

int PathMgr::exportFile(const char* path, const char* folder) {
  const std::string file = featureExchangePath(path, folder, "pth");
  return featureExtension(file) == "pth" ? exportRecords(file) : 0;
}
