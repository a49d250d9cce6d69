/*
 * Serves map areas to the code under test from plain TestMapArea structs, passed around as opaque
 * TerrainRep pointers and turned back by of(). View calls compute from the struct's origin, scale
 * and centre. Drawing and layer calls only leave counts or values for a test to check. Globe state
 * sits in the seam itself, so one set of fields serves all globes. The scope object at the end
 * installs the seam and puts the former one back.
 */
#include "test_map_area.h"

TerrainRep* TestMapAreaSeam::create(Database* db, ScnRep* scenario) {
  (void)db;
  (void)scenario;
  alive++;
  return reinterpret_cast<TerrainRep*>(new TestMapArea);
}

void TestMapAreaSeam::destroy(TerrainRep* area) {
  if (!area) return;
  alive--;
  delete of(area);
}

void TestMapAreaSeam::copy(TerrainRep* from, TerrainRep* to) {
  if (!from || !to) return;
  *of(to) = *of(from);
  // Set after the assignment, which overwrites the whole target, counters included, and would
  // otherwise erase this mark.
  of(to)->copiedFrom = 1;
}

int TestMapAreaSeam::readBody(TerrainRep* area, FILE* f, int version) {
  (void)version;
  TestMapArea* a = of(area);
  // A record cut short answers 0, but the values read before the gap are already stored in the
  // area.
  return fscanf(f, "%lf\t%lf\t%lf\n", &a->originX, &a->originY, &a->scale) == 3;
}

int TestMapAreaSeam::writeBody(TerrainRep* area, FILE* f) {
  TestMapArea* a = of(area);
  fprintf(f, "%f\t%f\t%f\n", a->originX, a->originY, a->scale);
  return 1;
}

// With the default values, world (1010, 2020) gives (10 * 2 + 400, 20 * 2 + 300) = (420, 340).
int TestMapAreaSeam::toScreen(TerrainRep* area, double x, double y, double z, double* sx,
                              double* sy) {
  (void)z;
  TestMapArea* a = of(area);
  *sx = (x - a->originX) * a->scale + a->centreX;
  *sy = (y - a->originY) * a->scale + a->centreY;
  return 1;
}

// Exact inverse of toScreen, so scale must not be zero: (420, 340) gives (1010, 2020) again.
int TestMapAreaSeam::screenToWorld(TerrainRep* area, double sx, double sy, double* x, double* y) {
  TestMapArea* a = of(area);
  *x = (sx - a->centreX) / a->scale + a->originX;
  *y = (sy - a->centreY) / a->scale + a->originY;
  return 1;
}

float TestMapAreaSeam::getScale(TerrainRep* area) { return (float)of(area)->scale; }

float TestMapAreaSeam::getAltXY(TerrainRep* area, double x, double y) {
  (void)area;
  (void)y;
  return (float)(groundBase + slope * x);
}

void TestMapAreaSeam::getOrigin(TerrainRep* area, double* x, double* y) {
  *x = of(area)->originX;
  *y = of(area)->originY;
}

void TestMapAreaSeam::getViewport(TerrainRep* area, int* w, int* h) {
  *w = of(area)->width;
  *h = of(area)->height;
}

void TestMapAreaSeam::getExtents(TerrainRep* area, double* dx, double* dy) {
  *dx = of(area)->width / of(area)->scale;
  *dy = of(area)->height / of(area)->scale;
}

void TestMapAreaSeam::reloadLayers(TerrainRep* area) { of(area)->reloads++; }
void TestMapAreaSeam::bindLayers(TerrainRep* area) { of(area)->binds++; }
void TestMapAreaSeam::setDrawScale(TerrainRep* area, float s) { of(area)->drawScale = s; }

int TestMapAreaSeam::readThreeD(TerrainRep* area, FILE* f, int version) {
  (void)version;
  char token[256];
  // The width 255 leaves room for the terminating zero. Reading stops at a blank, so threeD must
  // be one non-empty word to survive writeThreeD and this read.
  if (fscanf(f, "%255s\n", token) != 1) return 0;
  of(area)->threeD = token;
  return 1;
}

int TestMapAreaSeam::writeThreeD(TerrainRep* area, FILE* f) {
  fprintf(f, "%s\n", of(area)->threeD.c_str());
  return 1;
}

void TestMapAreaSeam::setViewSize(TerrainRep* area, int w, int h) {
  of(area)->width = w;
  of(area)->height = h;
}

void TestMapAreaSeam::updateView(TerrainRep* area, int mode) {
  of(area)->viewUpdates++;
  of(area)->lastViewMode = mode;
}

void TestMapAreaSeam::placeLabels(TerrainRep* area) { of(area)->labelPlacings++; }

EarthMap* TestMapAreaSeam::createGlobe(TerrainRep* area, const char* picture) {
  if (!globes) return nullptr;
  globesAlive++;
  globeArea = area;
  globePicture = picture ? picture : "";
  // The int only provides a unique address; destroyGlobe must delete it as the same type.
  return reinterpret_cast<EarthMap*>(new int(0));
}

void TestMapAreaSeam::destroyGlobe(EarthMap* globe) {
  if (!globe) return;
  globesAlive--;
  delete reinterpret_cast<int*>(globe);
}

void TestMapAreaSeam::setGlobeSwitches(EarthMap* globe, int first, int second) {
  (void)globe;
  globeSwitches[0] = first;
  globeSwitches[1] = second;
}

void TestMapAreaSeam::updateGlobePoles(EarthMap* globe, float scale) {
  (void)globe;
  globeScale = scale;
  poleUpdates++;
}

void TestMapAreaSeam::refreshGlobe(EarthMap* globe) {
  if (globe) globeRefreshes++;
}

void TestMapAreaSeam::setGlobeArea(EarthMap* globe, TerrainRep* area) {
  if (globe) globeArea = area;
}

int TestMapAreaSeam::toGlobeDisplay(TerrainRep* area, double x, double y, double z,
                                    double out[3]) {
  // On 0 the output array stays untouched. Otherwise x = 5000 with globeTurn 10 gives 5 + 10 = 15.
  if (!area || !globeView) return 0;
  out[0] = x / 1000 + globeTurn;
  out[1] = y / 1000;
  out[2] = z / 1000;
  return 1;
}

// The former seam is fetched before this one replaces it, so nested scopes must end in reverse
// order.
TestMapAreaScope::TestMapAreaScope() : previous_(mapAreaSeam()) { setMapAreaSeam(&seam); }
TestMapAreaScope::~TestMapAreaScope() { setMapAreaSeam(previous_); }
