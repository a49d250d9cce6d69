// Curve sets and charts: the boxes of a graph's diagram, their plot editing, checks and
// records, and their exchange files.
#include <cmath>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "core/whole_file.h"

namespace {

bool isEmpty(const char* s) { return s == nullptr || s[0] == '\0'; }

constexpr int kVersion = 610;
constexpr int kHitRadius = 5;
constexpr int kSegmentMode = 1113;

float segmentDistance(float x, float y, float x1, float y1, float x2, float y2) {
  float dx = x2 - x1, dy = y2 - y1;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  float cx = x1 + t * dx - x, cy = y1 + t * dy - y;
  return std::sqrt(cx * cx + cy * cy);
}

// Reads an exchange file of the kind into fresh (the caller's new object); 1 done.
int readExchange(const std::string& path, int typeCode, NodeObj* fresh) {
  FILE* f = path.empty() ? nullptr : fileOpen(path.c_str(), "r");
  if (f == nullptr) {
    if (!path.empty()) kernelReport("cannot open %s\n", path.c_str());
    return 0;
  }
  int fileType = 0, version = 0;
  int ok = fscanf(f, "%d %d", &fileType, &version) == 2 && fileType == typeCode;
  if (!ok) kernelReport("%s is not a %s file; nothing imported\n", path.c_str(),
                        getTypeName(typeCode));
  if (ok && !fresh->read(f, version)) {
    kernelReport("%s is cut short or malformed; nothing imported\n", path.c_str());
    ok = 0;
  }
  fclose(f);
  return ok;
}

int writeExchange(const std::string& path, int typeCode, NodeObj* object) {
  FILE* f = path.empty() ? nullptr : wholeFileCreate(path.c_str());
  if (f == nullptr) {
    if (!path.empty()) kernelReport("cannot write %s\n", path.c_str());
    return 0;
  }
  fprintf(f, "%d\t%d\n", typeCode, kVersion);
  int ok = object->write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}

// A copy (id -1): the node part, then the member's own content.
template <class Member>
Member* duplicateMember(Member* source) {
  Member* copy = new Member(source->x, source->y, source->name);
  source->NodeObj::copyTo(static_cast<NodeObj*>(copy));
  source->copyContentTo(copy);
  return copy;
}

int renameInGraph(NodeObj* member, const char* newName, int check) {
  GraphRep* g = dynamic_cast<GraphRep*>(member->graph);
  if (check && g != nullptr && !isEmpty(newName) && g->countNamed(member->type, newName) > 0) {
    Base* other = g->findByTypeName(member->type, newName);
    if (other != nullptr && other != member) return 0;
  }
  return member->NodeObj::rename(newName, check);
}

Base* pickBox(NodeObj* box, int16_t* activeSpot, int x, int y, int mode) {
  if (!dmodDragInProgress) *activeSpot = -1;
  if (box->isDetached()) return nullptr;
  if (Base* hit = box->NodeObj::pick(x, y, mode)) return hit;
  int spot = box->hitSide(x, y);
  if (isCornerSpot(spot)) {
    *activeSpot = (int16_t)spot;
    return box;
  }
  return nullptr;
}

}  // namespace

// --- shared helpers -------------------------------------------------------------------------------

void PlotAxis::write(FILE* f) const {
  fprintf(f, "%f\t%f\t%f\n", minimum, maximum, step);
  fileWriteString(f, label);
}

int PlotAxis::read(RecordIn& in) {
  std::string text;
  float a = 0, b = 0, c = 0;
  if (!in.real(&a, "axis minimum") || !in.real(&b, "axis maximum") ||
      !in.real(&c, "axis step") || !in.token(&text, "axis label", sizeof label))
    return 0;
  minimum = a;
  maximum = b;
  step = c;
  std::snprintf(label, sizeof label, "%s", text.c_str());
  return 1;
}

int isCornerSpot(int spot) { return spot == 1 || spot == 3 || spot == 5 || spot == 7; }

void cornerResize(int spot, int px, int py, int box[4]) {
  int x1 = box[0], y1 = box[1], x2 = box[0] + box[2], y2 = box[1] + box[3];
  switch (spot) {
    case 1: x1 = px; y1 = py; break;
    case 3: x2 = px; y1 = py; break;
    case 5: x2 = px; y2 = py; break;
    case 7: x1 = px; y2 = py; break;
    default: return;
  }
  if (x2 - x1 < 5) {
    if (spot == 1 || spot == 7) x1 = x2 - 5; else x2 = x1 + 5;
  }
  if (y2 - y1 < 5) {
    if (spot == 1 || spot == 3) y1 = y2 - 5; else y2 = y1 + 5;
  }
  box[0] = x1;
  box[1] = y1;
  box[2] = x2 - x1;
  box[3] = y2 - y1;
}

void boxMoveTo(NodeObj* box, int spot, int px, int py) {
  if (box->locked) return;
  if (!isCornerSpot(spot)) {
    if (spot <= 0) {
      box->x = px - box->width / 2;
      box->y = py - box->height / 2;
    }
    return;
  }
  int b[4] = {box->x, box->y, box->width, box->height};
  cornerResize(spot, px, py, b);
  box->x = b[0];
  box->y = b[1];
  box->width = b[2];
  box->height = b[3];
}

std::string exchangeFilePath(const char* name, const char* ext, const char* sub) {
  if (isEmpty(name)) return std::string();
  if (pathHasDir(name)) return std::string(pathGetDir(name)) + pathGetBase(name) + ext;
  const char* data = getCorvaneData();
  if (isEmpty(data)) {
    kernelReport("no data folder (CORVANE_DATA / CORVANE_DIR unset) for %s%s\n", name, ext);
    return std::string();
  }
  return std::string(data) + "/" + sub + "/" + name + ext;
}

// --- CurveRec -----------------------------------------------------------------------------------

int CurveRec::hitTest(int px, int py, int mode) {
  for (CurvePoint& p : points) {
    if (std::abs(px - p.px) <= kHitRadius && std::abs(py - p.py) <= kHitRadius) {
      deselectPoints();
      p.selected = 1;
      return 1;
    }
  }
  if (mode != kSegmentMode) return 0;
  for (size_t i = 0; i + 1 < points.size(); i++) {
    const CurvePoint& a = points[i];
    const CurvePoint& b = points[i + 1];
    if (segmentDistance((float)px, (float)py, (float)a.px, (float)a.py, (float)b.px,
                        (float)b.py) < kHitRadius) {
      deselectPoints();
      return 2;
    }
  }
  return 0;
}

int CurveRec::selectInRect(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (CurvePoint& p : points)
    if (x1 < p.px && p.px < x2 && y1 < p.py && p.py < y2) {
      p.selected = 1;
      n++;
    }
  return n;
}

void CurveRec::addPoint(int px, int py) {
  deselectPoints();
  CurvePoint p;
  p.px = px;
  p.py = py;
  p.selected = 1;
  points.push_back(p);
  sortByX();
}

void CurveRec::moveSelectedPoint(int px, int py) {
  if (CurvePoint* p = selectedPoint()) {
    p->px = px;
    p->py = py;
    sortByX();
  }
}

int CurveRec::moveAllPoints(int dx, int dy) {
  for (CurvePoint& p : points) {
    p.px += dx;
    p.py += dy;
  }
  return (int)points.size();
}

int CurveRec::deleteSelectedPoints() {
  size_t before = points.size();
  std::vector<CurvePoint> kept;
  for (const CurvePoint& p : points)
    if (!p.selected) kept.push_back(p);
  points.swap(kept);
  return (int)(before - points.size());
}

void CurveRec::select(int flag) {
  selected = flag;
  if (!flag) deselectPoints();
}

void CurveRec::deselectPoints() {
  for (CurvePoint& p : points) p.selected = 0;
}

CurvePoint* CurveRec::selectedPoint() {
  for (CurvePoint& p : points)
    if (p.selected) return &p;
  return nullptr;
}

// Exchange sort on px: a swapped pair steps back one place; equal px keep their order.
void CurveRec::sortByX() {
  if (points.size() < 2) return;
  size_t i = 0;
  while (i + 1 < points.size()) {
    if (points[i].px > points[i + 1].px) {
      std::swap(points[i], points[i + 1]);
      if (i > 0) i--;
    } else {
      i++;
    }
  }
}

float CurveRec::minY() const {
  float m = 1e9f;
  for (const CurvePoint& p : points) m = p.y < m ? p.y : m;
  return m;
}

float CurveRec::maxY() const {
  float m = -1e9f;
  for (const CurvePoint& p : points) m = p.y > m ? p.y : m;
  return m;
}

float CurveRec::meanY() const {
  if (points.empty()) return 0;
  double sum = 0;
  for (const CurvePoint& p : points) sum += p.y;
  return (float)(sum / (double)points.size());
}

void CurveRec::copyTo(CurveRec* other) const {
  other->colour = colour;
  other->z = z;
  other->selected = selected;
  other->itemType = itemType;
  other->points = points;
  other->owner = nullptr;
}

// --- CurvesRep ----------------------------------------------------------------------------------

CurvesRep::CurvesRep(int px, int py, const char* objName) : NodeObj(TT_Curves, px, py, objName) {
  CurvesRep::fitSize();
  axisZ.minimum = 0;
  axisZ.maximum = 0;
}

CurvesRep::~CurvesRep() { deleteCurves(); }

void CurvesRep::deleteCurves() {
  for (CurveRec* c : curves) delete c;
  curves.clear();
}

GraphRep* CurvesRep::graphOwner() { return dynamic_cast<GraphRep*>(graph); }

void CurvesRep::clear() {
  deleteCurves();
  NodeObj::clear();
}

int CurvesRep::write(FILE* f) {
  if (!NodeObj::write(f)) return 0;
  fprintf(f, "%d\n", (int)curves.size());
  for (const CurveRec* c : curves) {
    fprintf(f, "%d\n", (int)c->points.size());
    for (const CurvePoint& p : c->points) fprintf(f, "%f\t%f\t%d\t%d\n", p.x, p.y, p.px, p.py);
    fprintf(f, "%f\t%d\n", c->z, c->colour);
  }
  axisX.write(f);
  axisY.write(f);
  axisZ.write(f);
  fprintf(f, "%d\t%d\t%f\n", firstCurveDefault, outsideMode, outsideValue);
  return !ferror(f);
}

int CurvesRep::read(FILE* f, int version) {
  deleteCurves();
  if (!NodeObj::read(f, version)) return 0;
  RecordIn in(f, "curve set");
  int n = 0;
  if (!in.num(&n, "curve count")) return 0;
  if (n < 0) return in.fail("curve count");
  for (int i = 0; i < n; i++) {
    int np = 0;
    if (!in.num(&np, "point count") || np < 0) return in.fail("point count");
    CurveRec* c = new CurveRec;
    c->owner = this;
    curves.push_back(c);
    for (int k = 0; k < np; k++) {
      CurvePoint p;
      if (!in.real(&p.x, "point x") || !in.real(&p.y, "point y") || !in.num(&p.px, "point px") ||
          !in.num(&p.py, "point py"))
        return 0;
      c->points.push_back(p);
    }
    if (!in.real(&c->z, "curve z") || !in.num(&c->colour, "curve colour")) return 0;
  }
  if (!axisX.read(in) || !axisY.read(in) || !axisZ.read(in)) return 0;
  if (!in.num(&firstCurveDefault, "first-curve default") ||
      !in.num(&outsideMode, "outside mode") || !in.real(&outsideValue, "outside value"))
    return 0;
  if (version < 213) axisZ.step = 10;
  return 1;
}

int CurvesRep::rename(const char* newName, int check) { return renameInGraph(this, newName, check); }

void CurvesRep::moveBy(int dx, int dy) {
  if (!open) {
    NodeObj::moveBy(dx, dy);
    return;
  }
  plotDx = dx;
  plotDy = dy;
  for (CurveRec* c : curves)
    for (CurvePoint& p : c->points) p.px = p.py = 0;
}

void CurvesRep::moveTo(int px, int py) {
  if (locked) return;
  if (open) {
    if (CurveRec* c = selectedCurve()) c->moveSelectedPoint(px, py);
    return;
  }
  boxMoveTo(this, activeSpot, px, py);
}

int CurvesRep::isInside(int x1, int y1, int x2, int y2) {
  if (!open) return NodeObj::isInside(x1, y1, x2, y2);
  CurveRec* c = selectedCurve();
  return c != nullptr ? c->selectInRect(x1, y1, x2, y2) : 0;
}

Base* CurvesRep::pick(int px, int py, int mode) {
  if (!open || mode == 1118) return pickBox(this, &activeSpot, px, py, mode);
  if (!dmodDragInProgress) activeSpot = -1;
  if (isDetached()) return nullptr;
  px += plotDx;
  py += plotDy;
  if (CurveRec* c = selectedCurve())
    if (c->hitTest(px, py, mode)) {
      c->selected = 1;
      return this;
    }
  deselectCurves();
  for (CurveRec* c : curves)
    if (c->hitTest(px, py, mode)) {
      c->selected = 1;
      return this;
    }
  for (CurveRec* c : curves)
    if (c->hitTest(px, py, kSegmentMode)) {
      c->selected = 1;
      return this;
    }
  return this;
}

Base* CurvesRep::duplicate() { return duplicateMember(this); }

void CurvesRep::copyContentTo(CurvesRep* other) const {
  other->deleteCurves();
  for (const CurveRec* c : curves) {
    CurveRec* n = new CurveRec;
    c->copyTo(n);
    n->owner = other;
    other->curves.push_back(n);
  }
  other->axisX = axisX;
  other->axisY = axisY;
  other->axisZ = axisZ;
  other->firstCurveDefault = firstCurveDefault;
  other->outsideMode = outsideMode;
  other->outsideValue = outsideValue;
}

Base* CurvesRep::getSelectedOf(int type) {
  if (type == ALL) {
    if (!open) return NodeObj::getSelectedOf(type);
    for (CurveRec* c : curves)
      if (c->selected) return this;
    return nullptr;
  }
  if (type == TT_Curves) return open ? this : NodeObj::getSelectedOf(type);
  return nullptr;
}

CurveRec* CurvesRep::selectedCurve() {
  for (CurveRec* c : curves)
    if (c->selected) return c;
  if (!curves.empty() && firstCurveDefault == 0) return curves[0];
  return nullptr;
}

int CurvesRep::relink() {
  int r = NodeObj::relink();
  deselectCurves();
  return r;
}

void CurvesRep::resetOwners() {
  NodeObj::resetOwners();
  for (CurveRec* c : curves) c->owner = nullptr;
}

// Curves in increasing z by exchange, the walk starting again after each swap.
int CurvesRep::update() {
  activeSpot = -1;
  size_t i = 0;
  while (i + 1 < curves.size()) {
    if (curves[i]->z > curves[i + 1]->z) {
      std::swap(curves[i], curves[i + 1]);
      i = 0;
    } else {
      i++;
    }
  }
  return 1;
}

const char* CurvesRep::check() {
  static std::string text;
  GraphRep* g = graphOwner();
  const char* graphName = g != nullptr ? g->name : "";
  char buf[512];
  if (curves.empty()) {
    std::snprintf(buf, sizeof buf, "Curve %s of %s is empty!", name, graphName);
    text = buf;
    return text.c_str();
  }
  for (CurveRec* c : curves)
    if (c->points.size() < 2) {
      std::snprintf(buf, sizeof buf, "Curve %s of %s has not enough entries!", name, graphName);
      text = buf;
      return text.c_str();
    }
  return nullptr;
}

void CurvesRep::unselect() {
  select(0);
  NodeObj::unselect();
  deselectCurves();
}

void CurvesRep::fitSize() {
  // An engine keeps the box its file gave.
  if (kernelIsEngine()) return;
  width = 90;
  height = 62;
}

int CurvesRep::addCurve(float z) {
  if (findCurve(z) != nullptr) return 0;
  deselectCurves();
  CurveRec* c = new CurveRec;
  c->z = z;
  c->colour = 0xFFFFFF;
  c->owner = this;
  c->selected = 1;
  curves.push_back(c);
  return 1;
}

CurveRec* CurvesRep::findCurve(float z) {
  for (CurveRec* c : curves)
    if (c->z == z) return c;
  return nullptr;
}

int CurvesRep::deleteCurve(float z) {
  for (size_t i = 0; i < curves.size(); i++)
    if (curves[i]->z == z) {
      delete curves[i];
      curves.erase(curves.begin() + (long)i);
      return 1;
    }
  return 0;
}

void CurvesRep::clickPoint(int px, int py) {
  CurveRec* c = nullptr;
  for (CurveRec* k : curves)
    if (k->selected) c = c != nullptr ? c : k;
  if (c != nullptr && c->selectedPoint() != nullptr) {
    c->moveSelectedPoint(px, py);
    return;
  }
  addPointToSelected(px, py);
}

void CurvesRep::addPointToSelected(int px, int py) {
  if (curves.empty()) addCurve(0);
  CurveRec* c = selectedCurve();
  if (c == nullptr) c = curves[0];
  c->addPoint(px, py);
  c->selected = 1;
}

int CurvesRep::deleteSelectedPoints() {
  CurveRec* c = selectedCurve();
  if (c == nullptr) return 0;
  if (c->selectedPoint() != nullptr) {
    c->deleteSelectedPoints();
    return 0;
  }
  int n = (int)c->points.size();
  deleteCurve(c->z);
  return n;
}

void CurvesRep::moveSelectedCurve(int dx, int dy) {
  if (!open) return;
  if (CurveRec* c = selectedCurve()) c->moveAllPoints(dx, dy);
}

void CurvesRep::deselectCurves() {
  for (CurveRec* c : curves) c->select(0);
}

void CurvesRep::close() {
  open = 0;
  deselectCurves();
  for (CurveRec* c : curves)
    for (CurvePoint& p : c->points) p.px = p.py = 0;
}

int CurvesRep::exportCrv(const char* fileName) {
  return writeExchange(exchangeFilePath(fileName, ".crv", "shared"), TT_Curves, this);
}

int CurvesRep::importCrv(const char* fileName) {
  std::string path = exchangeFilePath(fileName, ".crv", "shared");
  if (!path.empty() && !pathHasDir(fileName) && !fileExists(path.c_str())) {
    std::string old = exchangeFilePath(fileName, ".crv", "graphs");
    if (fileExists(old.c_str())) path = old;
  }
  CurvesRep fresh(x, y, name);
  if (!readExchange(path, TT_Curves, &fresh)) return 0;
  GraphRep* g = graphOwner();
  assign(&fresh);
  fresh.copyContentTo(this);
  graph = g;
  relink();
  newId();
  return 1;
}

// --- ChartRep -----------------------------------------------------------------------------------

ChartRep::ChartRep(int px, int py, const char* objName) : NodeObj(TT_Chart, px, py, objName) {
  ChartRep::fitSize();
}

void ChartRep::clear() {
  NodeObj::clear();
  restoreValues();
}

int ChartRep::write(FILE* f) {
  if (!NodeObj::write(f)) return 0;
  axisX.write(f);
  axisY.write(f);
  axisZ.write(f);
  fprintf(f, "%d\t%d\t%d\t%d\n", on, level, setting4, everySample);
  int n = 0;
  for (const ChartItem& i : items) n += i.entity != nullptr;
  fprintf(f, "%d\n", n);
  for (const ChartItem& i : items)
    if (i.entity != nullptr) fprintf(f, "%d\n", i.entity->id);
  return !ferror(f);
}

int ChartRep::read(FILE* f, int version) {
  if (!NodeObj::read(f, version)) return 0;
  RecordIn in(f, "chart");
  if (!axisX.read(in) || !axisY.read(in) || !axisZ.read(in)) return 0;
  if (version >= 99) in.num(&on, "chart on");
  if (version >= 106) in.num(&level, "chart level");
  if (version >= 491) in.num(&setting4, "chart setting");
  if (version >= 186) in.num(&everySample, "every sample");
  items.clear();
  int n = 0;
  if (!in.num(&n, "item count")) return 0;
  if (n < 0) return in.fail("item count");
  for (int k = 0; k < n; k++) {
    int id = 0;
    if (!in.num(&id, "entity id")) return 0;
    bool present = false;
    for (const ChartItem& i : items) present = present || i.entityId == id;
    if (present) continue;
    ChartItem item;
    item.entityId = id;
    items.push_back(item);
  }
  if (version < 562) fitSize();
  return 1;
}

int ChartRep::rename(const char* newName, int check) { return renameInGraph(this, newName, check); }

void ChartRep::moveTo(int px, int py) { boxMoveTo(this, activeSpot, px, py); }

Base* ChartRep::pick(int px, int py, int mode) { return pickBox(this, &activeSpot, px, py, mode); }

Base* ChartRep::duplicate() { return duplicateMember(this); }

void ChartRep::copyContentTo(ChartRep* other) const {
  other->axisX = axisX;
  other->axisY = axisY;
  other->axisZ = axisZ;
  other->everySample = everySample;
  other->on = on;
  other->level = level;
  other->setting4 = setting4;
  other->items.clear();
  for (const ChartItem& i : items) {
    ChartItem c;
    c.entityId = i.entityId;
    c.flag = i.flag;
    c.entity = i.entity;
    other->items.push_back(c);
  }
}

Base* ChartRep::getSelectedOf(int type) {
  return type == TT_Chart ? NodeObj::getSelectedOf(type) : nullptr;
}

int ChartRep::relink() {
  int r = NodeObj::relink();
  GraphRep* g = dynamic_cast<GraphRep*>(graph);
  relinkEntities(g != nullptr && g->database != nullptr ? g->database : databaseInUse());
  return r;
}

void ChartRep::relinkEntities(Database* db) {
  std::vector<ChartItem> kept;
  for (ChartItem& i : items) {
    Base* e = db != nullptr ? db->findObject(TT_Entity, i.entityId) : nullptr;
    if (e == nullptr) continue;
    i.entity = e;
    kept.push_back(std::move(i));
  }
  items.swap(kept);
}

int ChartRep::update() {
  activeSpot = -1;
  return 1;
}

void ChartRep::unlink(Base* obj) {
  NodeObj::unlink(obj);
  if (obj != nullptr) removeEntity(obj);
}

void ChartRep::restoreValues() {
  for (ChartItem& i : items) i.records.clear();
}

void ChartRep::unselect() { select(0); }

void ChartRep::fitSize() {
  if (kernelIsEngine()) return;
  width = 90;
  height = 62;
}

int ChartRep::addEntity(Base* entity) {
  if (entity == nullptr) return 0;
  for (const ChartItem& i : items)
    if (i.entity == entity || i.entityId == entity->id) return 0;
  ChartItem item;
  item.entityId = entity->id;
  item.entity = entity;
  items.push_back(item);
  return 1;
}

int ChartRep::removeEntity(Base* entity) {
  for (size_t k = 0; k < items.size(); k++)
    if (items[k].entity == entity) {
      items.erase(items.begin() + (long)k);
      return 1;
    }
  return 0;
}

int ChartRep::removeEntityById(int entityId) {
  for (size_t k = 0; k < items.size(); k++)
    if (items[k].entityId == entityId) {
      items.erase(items.begin() + (long)k);
      return 1;
    }
  return 0;
}

int ChartRep::exportCht(const char* fileName) {
  return writeExchange(exchangeFilePath(fileName, ".cht", "shared"), TT_Chart, this);
}

int ChartRep::importCht(const char* fileName) {
  ChartRep fresh(x, y, name);
  if (!readExchange(exchangeFilePath(fileName, ".cht", "shared"), TT_Chart, &fresh)) return 0;
  Base* g = graph;
  assign(&fresh);
  fresh.copyContentTo(this);
  graph = static_cast<BaseObj*>(g);
  relink();
  newId();
  return 1;
}
