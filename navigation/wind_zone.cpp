// Wind samples, tubes and areas: building, queries, screen geometry, picking and records.
#include "navigation/wind_zone.h"

#include <cmath>
#include <cstring>

#include "core/headings.h"
#include "core/id_counter.h"
#include "database/db_parts.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "maps/map_area_seam.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_wind_util.h"
#include "navigation/wind_mgr.h"

// The base is positive only below about 44 330 m, so the power yields a number only up to there.
// At 0 m the result is 101325 Pa, at 1000 m roughly 89 900 Pa.
double windIsa(double h) {
  const float base = (float)(1 - h * 0.0065 / 288.15);
  return std::pow((double)base, (double)5.255f) * 1013.25 * 100;
}

// --- samples ----------------------------------------------------------------------------------

void WindPoint::setDefaults() {
  // The position and the screen fields are left alone, so a reset sample stays where it is in its
  // zone. The values match the member initialisers in the header and must be changed together with
  // them.
  size = 1000;
  direction = 0;
  speed = 0;
  temperature = 25;
  pressure = 101325;
}

void WindPoint::write(FILE* f) const {
  pos.write(f);
  fprintf(f, "%f\t%f\t%f\n", size, direction, speed);
  fprintf(f, "%f\t%f\n", temperature, pressure);
}

// Records of version 253 or below have no temperature and pressure line; the sample then keeps the
// values it held before, which for a fresh one are 25 and 101325.
int WindPoint::read(FILE* f, int version) {
  if (!pos.read(f)) return 0;
  if (!textScanLine(f, 3, "%f %f %f", &size, &direction, &speed)) return 0;
  if (version > 253 && !textScanLine(f, 2, "%f %f", &temperature, &pressure)) return 0;
  return 1;
}

void WindPoint::placeOnScreen(const TerrainRep* area, float pixelsPerSpeed) {
  const Coord3D s = area->toScreen(pos.x, pos.y, pos.z);
  screenPos[0] = s.x;
  screenPos[1] = s.y;
  screenPos[2] = s.z;
  // A speed read from a file may be anything: the arrow is kept within a screen's reach.
  double range = (double)speed * pixelsPerSpeed;
  // The negated comparison also catches NaN, which fails every comparison. Converting NaN or a
  // huge value to int below would be undefined, so such an arrow gets length 0. At a tube's 4
  // pixels per unit, a speed of 10 gives a length of 40.
  if (!(std::fabs(range) < 1e6)) range = 0;
  const Coord3D e = polarOffset3F(s, direction, 0, (int)range);
  arrowEnd[0] = e.x;
  arrowEnd[1] = e.y;
  arrowEnd[2] = e.z;
}

// --- zones ------------------------------------------------------------------------------------

WindZone::WindZone(int t, WindMgr* m) : Base(t, ""), manager(m) {}

// An id is drawn only while it is still -1, so repeated updates keep the number a zone already
// has.
int WindZone::update() {
  if (id == -1) id = nextId();
  return 1;
}

// Null is a normal answer here: no manager, no scenario, no map, or another map area
// implementation installed. The geometry and picking methods below test for it and then leave the
// screen values as they were.
TerrainRep* WindZone::mapArea() const {
  ScnRep* s = manager ? static_cast<ScnRep*>(manager->scenario) : nullptr;
  if (!s || !s->mapArea || mapAreaSeam() != mapAreaImplementation()) return nullptr;
  return s->mapArea;
}

// Copies the pointers as they are: selectedCell still points into the source's samples, which is
// why the area's copyTo clears it afterwards. The manager also comes from the source, so a zone
// built by a copy constructor ends up with the source's manager although it starts with none.
void WindZone::assign(WindZone* src) {
  Base::assign(src);
  top = src->top;
  bottom = src->bottom;
  option1 = src->option1;
  option2 = src->option2;
  option3 = src->option3;
  step = src->step;
  refDirection = src->refDirection;
  refSpeed = src->refSpeed;
  refTemperature = src->refTemperature;
  refPressure = src->refPressure;
  src->code.copyTo(&code);
  std::memcpy(handles, src->handles, sizeof handles);
  topPx = src->topPx;
  bottomPx = src->bottomPx;
  selectedCell = src->selectedCell;
  manager = src->manager;
}

// n and shiftP are set only when the result is 0. The tests are written negated so that a NaN step
// or limit is refused as well.
int WindZone::layerCount(int* n, double* shiftP) {
  if (!(step > 0) || !(top >= bottom) || !std::isfinite(top) || !std::isfinite(bottom)) {
    kernelReport("wind zone <%s>: step %g from %g to %g gives no layers; not built\n",
                 name ? name : "", step, bottom, top);
    return -1;
  }
  // The small addend keeps the quotient just under an exact half, so that it rounds down: a band
  // of 250 with a step of 100 gives 2.4999..., hence 2 layers.
  const double c = ((double)top - bottom) / (step + 1e-7);
  // Tested before the conversion, because a tiny step can give a quotient too large for a long.
  if (c > WIND_MAX_CELLS + 1) return 1;
  long count = roundHalfUpLong(c);
  if (count > WIND_MAX_CELLS) return 1;
  // The top is moved to fit whole layers: 0 to 1000 with a step of 300 gives 3 layers and a top of
  // 900. A band under half a step rounds to no layer and becomes a single one with its top 1000
  // above the bottom, whatever the step.
  top = (float)(count * step + bottom);
  if (count == 0) {
    top = bottom + 1000;
    count = 1;
  }
  *n = (int)count;
  *shiftP = refPressure - windIsa(bottom);
  return 0;
}

// Counts up from 1 until the manager knows no zone of that name, so numbers freed by removed zones
// are used again. Without a manager the first candidate is taken.
void WindZone::makeUniqueName(const char* format) {
  char candidate[32];
  for (int n = 1;; n++) {
    snprintf(candidate, sizeof candidate, format, n);
    if (!manager || !manager->findByName(candidate)) break;
  }
  changeName(candidate);
}

// --- tubes ------------------------------------------------------------------------------------

WindTube::WindTube(const WCoord& p, WindMgr* m) : WindZone(WIND_TUBE_TYPE, m), pos(p) {
  // Naming goes through the manager's virtual method, so a derived manager can apply its own
  // scheme. A tube without a manager becomes "Tube_1".
  if (m)
    m->nameNewZone(this);
  else
    makeUniqueName();
}

WindTube::WindTube(WindTube& src) : WindZone(WIND_TUBE_TYPE, nullptr) { src.copyTo(this); }

void WindTube::clear() {
  resetSamples();
  mark = 0;
  points.clear();
}

void WindTube::assign(WindTube* src) {
  WindZone::assign(src);
  pos = src->pos;
  radius = src->radius;
  colour = src->colour;
}

// Samples are owned by one tube, so they are duplicated rather than shared. Copying onto itself
// must stop early, since clearing the target's list would destroy the samples about to be copied.
void WindTube::copyTo(WindTube* t) {
  if (!t || t == this) return;
  t->assign(this);
  copyItem(t);
  t->points.clear();
  for (const auto& p : points) t->points.push_back(std::make_unique<WindPoint>(*p));
}

void WindTube::setPosition(const WCoord& p) {
  pos = p;
  refreshScreen();
}

int WindTube::buildLayers() {
  int n = 0;
  double shiftP = 0;
  // A bad step or band goes straight to layerCount, which reports and refuses it, before the old
  // samples are dropped. A result of 1 further down comes after the clearing and leaves the tube
  // empty.
  if (!(step > 0) || !(top >= bottom)) return layerCount(&n, &shiftP);
  points.clear();
  const int r = layerCount(&n, &shiftP);
  if (r != 0) return r;
  for (int i = 0; i < n; i++) {
    auto p = std::make_unique<WindPoint>();
    p->pos = pos;
    // Tube samples sit at the lower edge of their layer: bottom 0 and step 1000 give 0, 1000,
    // 2000. An area puts them in the middle instead.
    p->pos.z = bottom + i * step;
    p->size = radius;
    p->direction = refDirection;
    p->speed = refSpeed;
    // The reference temperature holds at the bottom of the band: with 25 there, the samples at
    // 1000 and 2000 m get 19 and 13.
    p->temperature = (float)(refTemperature - (p->pos.z - bottom) / 1000 * 6);
    // The shift moves the whole standard curve so that it passes through refPressure at the
    // bottom. With 100000 Pa at 0 m, each layer lies 1325 Pa below the standard value.
    p->pressure = (float)(windIsa(p->pos.z) + shiftP);
    points.push_back(std::move(p));
  }
  refreshScreen();
  return 0;
}

// The band includes both its ends, while a point exactly at the radius is already outside. On
// equal distance the lower sample stays, as the test is strict: with samples at 0, 1000 and 2000,
// a height of 1500 gives the one at 1000.
WindPoint* WindTube::nearestSample(const WCoord& q) {
  if (points.empty() || q.z < bottom || q.z > top) return nullptr;
  if (!(pos.groundDistanceTo(q) < radius)) return nullptr;
  WindPoint* best = nullptr;
  double bestD = 1e9;
  for (const auto& p : points) {
    const double d = std::fabs(p->pos.z - q.z);
    if (d < bestD) {
      bestD = d;
      best = p.get();
    }
  }
  return best;
}

void WindTube::moveTo(int px, int py) {
  TerrainRep* area = mapArea();
  if (!area) return;
  pos = area->screenToWorld(px, py);
  refreshScreen();
}

// Expects ordered corners, x1 < x2 and y1 < y2; swapped ones contain nothing. A tube exactly on
// the border is not caught.
int WindTube::isInside(int x1, int y1, int x2, int y2) {
  TerrainRep* area = mapArea();
  if (!area) return 0;
  const Coord3D s = area->toScreen(pos.x, pos.y, pos.z);
  return x1 < s.x && s.x < x2 && y1 < s.y && s.y < y2 ? 1 : 0;
}

// The target is a square of 50 pixels to each side of the tube's position, independent of its
// radius and the zoom.
Base* WindTube::pick(int px, int py, int mode) {
  (void)mode;
  TerrainRep* area = mapArea();
  if (!area) return nullptr;
  const Coord3D s = area->toScreen(pos.x, pos.y, pos.z);
  return std::fabs(px - s.x) <= 50 && std::fabs(py - s.y) <= 50 ? this : nullptr;
}

void WindTube::shift(double dx, double dy, double dz) {
  pos.x += dx;
  pos.y += dy;
  pos.z += dz;
  refreshScreen();
}

// Every move of a tube ends here, because the samples hold their own copies of the position. Only
// x and y are carried over; the heights stay as built. This happens without a map area too, only
// the screen part needs one.
void WindTube::refreshScreen() {
  TerrainRep* area = mapArea();
  for (const auto& p : points) {
    p->pos.x = pos.x;
    p->pos.y = pos.y;
    if (area) p->placeOnScreen(area, 100.0f / 25);
  }
}

void WindTube::resetSamples() {
  for (const auto& p : points) p->setDefaults();
}

// The order and line layout must match the newest branch of read. The stream's error flag stays
// set once raised, so the single test at the end covers all the prints before it.
int WindTube::write(FILE* f) {
  int ok = BaseItem::write(f);
  fprintf(f, "%f\t%f\n", bottom, top);
  fprintf(f, "%d\t%d\t%d\n", option1, option2, option3);
  ok &= code.write(f);
  pos.write(f);
  fprintf(f, "%f\t%f\t%d\n", step, radius, colour);
  fprintf(f, "%f\t%f\t%f\t%f\n", refSpeed, refDirection, refTemperature, refPressure);
  fprintf(f, "%d\n", (int)points.size());
  for (const auto& p : points) p->write(f);
  return ok && !ferror(f);
}

// Starts by dropping the old samples, so a failed read does not bring them back; fields read
// before the cut keep their new values.
int WindTube::read(FILE* f, int v) {
  clear();
  auto cut = [this](const char* where) {
    kernelReport("wind tube <%s>: cut short in %s\n", name ? name : "", where);
    return 0;
  };
  if (!BaseItem::read(f, v)) return cut("its name and id");
  // A record read as a tube is a tube, whatever kind its id line names: the manager files it
  // by its kind, and a tube filed as something else was dropped.
  type = WIND_TUBE_TYPE;
  // Older records carry one sample here. It is read only to get past it and then discarded.
  if (v < 453) {
    WindPoint old;
    if (!old.read(f, v)) return cut("its old sample");
  }
  if (!textScanLine(f, 2, "%f %f", &bottom, &top)) return cut("its band");
  if (v > 254) {
    if (!textScanLine(f, 3, "%d %d %d", &option1, &option2, &option3)) return cut("its options");
    if (!code.read(f, v)) return cut("its code");
  }
  // Records before version 453 end here: the tube has its band but no samples, and its position,
  // radius and references stay as they were until buildLayers is run.
  if (v < 453) return 1;
  if (!pos.read(f)) return cut("its position");
  if (v > 571) {
    if (!textScanLine(f, 3, "%f %f %d", &step, &radius, &colour)) return cut("its step line");
  } else if (!textScanLine(f, 2, "%f %f", &step, &radius)) {
    return cut("its step line");
  }
  if (!textScanLine(f, 4, "%f %f %f %f", &refSpeed, &refDirection, &refTemperature,
                    &refPressure))
    return cut("its references");
  int n = -1;
  // The count is bounded before the loop, so a damaged number cannot start a huge run of
  // allocations.
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > WIND_MAX_CELLS) return cut("its sample count");
  for (int i = 0; i < n; i++) {
    auto p = std::make_unique<WindPoint>();
    if (!p->read(f, v)) return cut("its samples");
    points.push_back(std::move(p));
  }
  return 1;
}

// --- areas ------------------------------------------------------------------------------------

WindArea::WindArea(const WCoord& p, int w, int h, WindMgr* m)
    : WindZone(WIND_AREA_TYPE, m), pos(p), width(w), height(h) {
  // A tenth of the mean side: 2000 by 1000 gives cells of 150. buildGrid then makes 13 columns and
  // 7 rows of it.
  cellSize = (float)(w + h) / 20;
  // The step spans the whole band, so a new area builds a single layer until the step is changed.
  step = top - bottom;
  updateScreenBox();
  if (m)
    m->nameNewZone(this);
  else
    makeUniqueName();
}

WindArea::WindArea(WindArea& src) : WindZone(WIND_AREA_TYPE, nullptr) { src.copyTo(this); }

// selectedCell points into the layers and must be reset together with them. Position, size and
// band are kept.
void WindArea::clear() {
  layers.clear();
  selectedCell = nullptr;
  Base::clear();
}

void WindArea::assign(WindArea* src) {
  WindZone::assign(src);
  pos = src->pos;
  width = src->width;
  height = src->height;
  cellSize = src->cellSize;
  selectedRow = src->selectedRow;
  selectedColumn = src->selectedColumn;
}

void WindArea::copyTo(WindArea* t) {
  if (!t || t == this) return;
  t->assign(this);
  // The copy must not share the source's id; update draws a new one for -1.
  t->id = -1;
  t->selectedCell = nullptr;
  t->layers.clear();
  for (const auto& l : layers) t->layers.push_back(std::make_unique<WindLayer>(*l));
}

// A layer that does not exist counts 0 columns, so the callers may ask for layer 0 of an area that
// has not been built.
int WindArea::columnsOf(int layer) const {
  return layer >= 0 && layer < (int)layers.size() ? layers[(size_t)layer]->cols : 0;
}

int WindArea::rowsOf(int layer) const {
  return layer >= 0 && layer < (int)layers.size() ? layers[(size_t)layer]->rows : 0;
}

// Taking the first layer's size for all of them relies on buildGrid and read giving every layer
// the same rows and columns.
int WindArea::sampleCount() {
  return layers.empty() ? 0 : (int)layers.size() * layers[0]->rows * layers[0]->cols;
}

int WindArea::buildGrid() {
  int n = 0;
  double shiftP = 0;
  // Bad values are refused before the layers are cleared, so the old grid survives them. The later
  // results 1, 2 and 3 leave the area without layers.
  if (!(step > 0) || !(top >= bottom)) return layerCount(&n, &shiftP);
  if (!(cellSize > 0) || !std::isfinite(cellSize)) {
    kernelReport("wind area <%s>: cell size %g gives no grid; not built\n", name ? name : "",
                 cellSize);
    return -1;
  }
  layers.clear();
  selectedCell = nullptr;
  const int r = layerCount(&n, &shiftP);
  if (r != 0) return r;
  const double c = width / cellSize;
  if (c > WIND_MAX_CELLS + 1) return 2;
  long cols = roundHalfUpLong(c);
  if (cols > WIND_MAX_CELLS) return 2;
  // An extent below half a cell still gets one column (no division by zero below).
  if (cols < 1) cols = 1;
  // The width is snapped to whole cells, and the height likewise below: 2000 by 1000 with cells of
  // 150 becomes 1950 by 1050.
  width = (int)(cols * cellSize);
  const double rr = height / cellSize;
  if (rr > WIND_MAX_CELLS + 1) return 3;
  long rows = roundHalfUpLong(rr);
  if (rows > WIND_MAX_CELLS) return 3;
  if (rows < 1) rows = 1;
  height = (int)(rows * cellSize);
  for (int i = 0; i < n; i++) {
    // The sample height is the middle of its layer: bottom 0 and step 1000 give 500, 1500 and so
    // on. Temperature and pressure are taken at that height, so the lowest layer does not show the
    // reference values themselves.
    const float z = bottom + (i + 0.5f) * step;
    const double p = windIsa(z) + shiftP;
    auto layer = std::make_unique<WindLayer>((int)rows, (int)cols);
    for (int j = 0; j < rows; j++)
      for (int k = 0; k < cols; k++) {
        WindPoint* s = layer->at(j, k);
        // The first cell's centre lies on pos itself, so the cells reach half a cell beyond it to
        // the west and south. updateScreenBox accounts for this with its half cell offset.
        s->pos = WCoord((float)(pos.x + k * cellSize), pos.y + j * cellSize, z, WC_XYZ);
        s->size = (float)((height / rows + width / cols) / 2);
        s->direction = refDirection;
        s->speed = refSpeed;
        s->temperature = (float)(refTemperature - (z - bottom) / 1000 * 6);
        s->pressure = (float)p;
      }
    layers.push_back(std::move(layer));
  }
  refreshScreen();
  selectedRow = selectedColumn = 0;
  return 0;
}

// Points on the border count as inside. The rectangle starts at pos, without the half cell by
// which the drawn box is offset.
int WindArea::isOutside(const WCoord& p) const {
  return p.x < pos.x || p.x > pos.x + width || p.y < pos.y || p.y > pos.y + height ||
                 p.z < bottom || p.z > top
             ? 1
             : 0;
}

// Goes through all cells of all layers, so the cost grows with sampleCount. The strict comparison
// keeps the first of equally near samples, that is the lower layer, then the more southern row,
// then the more western column.
WindPoint* WindArea::nearestSample(const WCoord& q) {
  if (isOutside(q) || layers.empty()) return nullptr;
  WindPoint* best = nullptr;
  float bestD = 1e9f;
  for (const auto& l : layers)
    for (WindPoint& s : l->cells) {
      const float d = q.ctype != WC_XYZ ? (float)q.distanceTo(s.pos)
                                        : (float)std::sqrt(q.distance2To(s.pos.x, s.pos.y, s.pos.z));
      if (d < bestD) {
        bestD = d;
        best = &s;
      }
    }
  return best;
}

void WindArea::updateScreenBox() {
  TerrainRep* area = mapArea();
  if (!area) return;
  // Without layers both counts are 0 and the box shrinks to a point.
  const int c = columnsOf(0), r = rowsOf(0);
  boxLeft = area->toScreenX(pos.x - cellSize / 2);
  boxRight = area->toScreenX(pos.x + c * cellSize - cellSize / 2);
  boxSouth = area->toScreen(pos.x, pos.y - cellSize / 2, 0).y;
  boxNorth = area->toScreen(pos.x, pos.y + r * cellSize - cellSize / 2, 0).y;
  const float mx = boxLeft + std::fabs(boxRight - boxLeft) / 2;
  const float my = boxSouth + std::fabs(boxNorth - boxSouth) / 2;
  // Starts at the south-west corner, runs along the south side, then up the east, back along the
  // north and down the west. pick derives pickPart from this order, so reordering the points
  // changes which handle is reported.
  const float h[8][2] = {{boxLeft, boxSouth}, {mx, boxSouth},       {boxRight, boxSouth},
                         {boxRight, my},      {boxRight, boxNorth}, {mx, boxNorth},
                         {boxLeft, boxNorth}, {boxLeft, my}};
  std::memcpy(handles, h, sizeof handles);
  bottomPx = (int)area->toScreen(pos.x, pos.y, bottom).z;
  topPx = (int)area->toScreen(pos.x, pos.y, top).z;
}

void WindArea::refreshScreen() {
  if (TerrainRep* area = mapArea())
    for (const auto& l : layers)
      for (WindPoint& s : l->cells) s.placeOnScreen(area, 1.0f);
  updateScreenBox();
}

void WindArea::refresh() {
  update();
  updateScreenBox();
}

void WindArea::resetSamples() {
  for (const auto& l : layers)
    for (WindPoint& s : l->cells) s.setDefaults();
  selectedRow = selectedColumn = 0;
}

// The samples are moved by the same amounts instead of being rebuilt, so edited weather values
// survive a move.
void WindArea::shift(double dx, double dy, double dz) {
  pos.x += dx;
  pos.y += dy;
  pos.z += dz;
  for (const auto& l : layers)
    for (WindPoint& s : l->cells) {
      s.pos.x += dx;
      s.pos.y += dy;
      s.pos.z += dz;
    }
  refreshScreen();
}

void WindArea::moveToPos(const WCoord& t) { shift(t.x - pos.x, t.y - pos.y, t.z - pos.z); }

void WindArea::moveTo(int px, int py) {
  TerrainRep* area = mapArea();
  if (!area) return;
  moveToPos(area->screenToWorld(px, py));
}

// An area is not caught by a selection rectangle, but the call still resets the selected row and
// column.
int WindArea::isInside(int x1, int y1, int x2, int y2) {
  (void)x1, (void)y1, (void)x2, (void)y2;
  selectedRow = selectedColumn = 0;
  return 0;
}

WindPoint* WindArea::pickCell(int px, int py) {
  selectedCell = nullptr;
  selectedRow = selectedColumn = 0;
  TerrainRep* area = mapArea();
  if (layers.empty() || !area) return nullptr;
  WindLayer& l = *layers[0];
  // Half the pixels per metre, so that a sample's size, multiplied by it, gives the radius of its
  // circle on screen.
  const float reach = area->pixelsPerMetre * area->scale * 0.5f;
  for (int j = 0; j < l.rows; j++)
    for (int k = 0; k < l.cols; k++) {
      WindPoint* s = l.at(j, k);
      const float dx = px - s->screenPos[0], dy = py - s->screenPos[1];
      if (s->size * reach > std::sqrt(dx * dx + dy * dy)) {
        selectedCell = s;
        selectedRow = j;
        selectedColumn = k;
        // Leaves only the current row; the rows further north are still searched. Where circles
        // overlap, the last matching row therefore wins, with its first matching column.
        break;
      }
    }
  return selectedCell;
}

Base* WindArea::pick(int px, int py, int mode) {
  (void)mode;
  // Handles are tried before the interior because their 10 pixel reach overlaps the box and also
  // extends outside it. pickPart becomes 1 to 8 for a handle and 0 for the interior; a miss leaves
  // it unchanged.
  for (int k = 0; k < 8; k++)
    if (std::fabs(px - handles[k][0]) <= 10 && std::fabs(py - handles[k][1]) <= 10) {
      pickPart = (int16_t)(k + 1);
      pickCell(px, py);
      return this;
    }
  if (boxLeft < px && px < boxRight && boxSouth < py && py < boxNorth) {
    pickPart = 0;
    pickCell(px, py);
    return this;
  }
  selectedRow = selectedColumn = 0;
  selectedCell = nullptr;
  return nullptr;
}

int WindArea::write(FILE* f) {
  int ok = Base::write(f);
  pos.write(f);
  ok &= code.write(f);
  fprintf(f, "%d\t%d\t%f\t%f\t%f\t%f\t%d\t%d\t%d\n", width, height, top, bottom, cellSize, step,
          option1, option2, option3);
  // Columns are written before rows, while the WindLayer constructor takes rows first; read swaps
  // them accordingly.
  fprintf(f, "%d\t%d\t%d\n", (int)layers.size(), columnsOf(0), rowsOf(0));
  for (const auto& l : layers)
    for (const WindPoint& s : l->cells) s.write(f);
  fprintf(f, "%f\t%f\t%f\t%f\n", refSpeed, refDirection, refTemperature, refPressure);
  return ok && !ferror(f);
}

int WindArea::read(FILE* f, int v) {
  clear();
  auto cut = [this](const char* where) {
    kernelReport("wind area <%s>: %s\n", name ? name : "", where);
    return 0;
  };
  if (!Base::read(f, v)) return cut("cut short in its object part");
  // A record read as an area is an area, whatever kind its object part names (see the tube).
  type = WIND_AREA_TYPE;
  if (!pos.read(f)) return cut("no position");
  if (!code.read(f, v)) return cut("cut short in its code");
  if (!textScanLine(f, 9, "%d %d %f %f %f %f %d %d %d", &width, &height, &top, &bottom, &cellSize,
                    &step, &option1, &option2, &option3))
    return cut("no size line");
  int n = -1, c = -1, r = -1;
  if (!textScanLine(f, 3, "%d %d %d", &n, &c, &r)) return cut("no layer count line");
  // Checked before any layer is allocated, since each one reserves rows times columns samples at
  // once.
  if (n < 0 || c < 0 || r < 0 || n > WIND_MAX_CELLS || c > WIND_MAX_CELLS || r > WIND_MAX_CELLS)
    return cut("more than 1000 layers, columns or rows (or a negative count)");
  for (int i = 0; i < n; i++) {
    auto layer = std::make_unique<WindLayer>(r, c);
    for (WindPoint& s : layer->cells)
      if (!s.read(f, v)) {
        // Layers read so far are dropped, so a failed read leaves no partly filled grid behind.
        layers.clear();
        return cut("cut short in its samples");
      }
    layers.push_back(std::move(layer));
  }
  // Unlike in a tube's record, the references follow the samples. Records up to version 301 lack
  // the line, and the area keeps the values it had.
  if (v > 301 && !textScanLine(f, 4, "%f %f %f %f", &refSpeed, &refDirection, &refTemperature,
                               &refPressure)) {
    layers.clear();
    return cut("no reference line");
  }
  return 1;
}

int WindArea::resetRuntime() {
  selectedRow = 0;
  selectedColumn = 0;
  selectedCell = nullptr;
  return 0;
}
