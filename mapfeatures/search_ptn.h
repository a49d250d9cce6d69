// Search and motion patterns ("Search_Patterns"): a `SearchPtn` owns one rectangular
// `SearchArea` on the map, which owns its entry and exit `AreaGate`s and the path of legs laid
// out between them. The same classes serve the design side (the feature library) and the
// engine; one record reader and one writer for both.
//
// Area kinds: 0 and 1 sweeps of parallel legs (half-circle or square turns), 2 an oval, 3 a
// figure eight, 4 to 6 no path. Sizes are flat map metres, the heading radians (0 along +y).
//
// A new area is a tenth of the map area's width wide (150 without map area), 0.75 of that long.
//
// Degenerate sizes are clamped before any division: a width or length of 0 or below, or a
// spacing of 0 or below, gives one leg (no path points, the leg runs gate to gate); custom
// legs below 2 count as 2; at most kSearchMaxLegs legs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "mapfeatures/map_features.h"

constexpr int kSearchMaxLegs = 1000;
// Most path points the runtime export may announce for one area.
constexpr int kSearchMaxPathPoints = 2 * kSearchMaxLegs;

class SearchArea;
class SearchPtn;
class SearchPtnMgr;

struct SearchScreenPoint {
  float x = 0, y = 0, z = 0;
};

class AreaGate : public MapFeature {
 public:
  AreaGate(SearchArea* area, int side);
  const char* getClassName() const override { return "AreaGate"; }
  int isSelected() const override { return 0; }
  // Position, "%d\t%f" side and size, the placed object, the common part.
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;
  void applyUpdate(const FeaturePayload& p) override { (void)p; }
  void draw(OpenGlLib* context) override;
  MapFeature* duplicateAt(double dx, double dy) override;
  // The screen point through the map area (unchanged without one).
  void toScreen();

  WCoord position;
  SearchScreenPoint screen;
  int32_t side = 0;
  float size = 10.0f;
  PlacedObject object;
  SearchArea* area = nullptr;
};

class SearchArea : public MapFeature {
 public:
  SearchArea(SearchPtn* pattern, double x, double y, double z);
  ~SearchArea() override;
  const char* getClassName() const override { return "SearchArea"; }
  int isSelected() const override { return 1; }
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  // The path of the runtime export: "%d" N, N positions (N checked before anything is made).
  int readPath(FILE* f);
  void writePath(FILE* f) const;
  const char* getText(int mode) override;   // KML of the rectangle (modes 100, 101)
  void applyUpdate(const FeaturePayload& p) override;
  void draw(OpenGlLib* context) override;
  MapFeature* duplicateAt(double dx, double dy) override;
  void copyFieldsTo(SearchArea* other) const;

  // The legs a width and spacing give (without custom legs), clamped.
  int legsFromSpacing() const;
  // The path list and screen points reallocated for the kind and legs.
  void allocPath();
  // The gates and the path recomputed (nothing while the manager has no scenario).
  void update();
  void placeAt(int type, double x, double y, double z);
  void moveBy(double dx, double dy);
  void moveBy(double dx, double dy, double dz);
  void setSize(float w, float l) { width = w, length = l; }
  float maxSize() const { return width > length ? width : length; }
  int isInside(const WCoord& point) const;
  // The four corners, turned clockwise about the centre by the heading.
  void corners(WCoord out[4]) const;
  // "_UpdateFea" of the area (kind at offset 8, the geometry text); rebuilt cleared after.
  void sendUpdate(int code);
  // Ids from the pattern's: area +100, entry gate +101, exit gate +102.
  void numberFrom(int patternId);
  Feature* matchPart(int kind, int wanted) override;
  int pathCount() const { return path.nbElem(); }
  const WCoord& pathPoint(int i) const { return *path.get(i); }
  // The point A degrees from the construction's base angle, d metres away (mirrored when the
  // entry gate lies on the far edge).
  WCoord step(const WCoord& from, double degrees, double d) const;
  // The path, turns, return line and gates; answers the pen colours it set and left in effect
  // (the outline is drawn in them).
  int drawPath(OpenGlLib* ctx);
  // The fill (when the context fills) and the outline, flat or at the area's screen altitude
  // in the 3D views.
  void drawPlane(OpenGlLib* ctx, float cx, float cy, float sw, float sl, int northUp);
  // The heading as a screen turn (radians; mirrored when the screen y axis runs down).
  float screenAngle(int northUp) const;

  SearchPtn* pattern = nullptr;
  int32_t kind = 0, repeat = 0, returnMode = 0, customLegs = 0;
  WCoord centre;
  float heading = 0.0f, width = 150.0f, length = 112.5f;
  int32_t filled = 0, fillColour = 0, opacity = 70, hideArea = 1;
  int16_t legs = 5;
  float spacing = 30.0f;
  int32_t further = 30;
  AreaGate* entryGate = nullptr;
  AreaGate* exitGate = nullptr;
  Array<WCoord> path;   // owning
  std::vector<SearchScreenPoint> screen;
  SearchScreenPoint centreScreen;
  int32_t rebuild = 1, rebuilt = 0;
  int32_t changed = 0;
};

class SearchPtn : public MapFeature {
 public:
  explicit SearchPtn(FeatureMgr* manager, const char* name = nullptr);
  ~SearchPtn() override;
  const char* getClassName() const override { return "SearchPtn"; }
  const char* fileFilter() const override { return "*.spn"; }   // exportFile
  // The area when the area answers (it never does: only its mark is cleared).
  MapFeature* pickAt(const Coord2D& p) override { return area ? area->pickAt(p) : nullptr; }
  // A clear also deselects the area.
  void select(int flag) override;
  void deselect() override;
  // The area's record, "%d" option, the common part.
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  // The runtime export's record: the area's record, its path, the common part (no option).
  int readRuntimeBody(FILE* f, int K, int D);
  // The area's record, then the option line (runtime 0) or the path (runtime 1), then the
  // common part; the pattern keeps its area when the record is cut short.
  int readRecord(FILE* f, int K, int D, int runtime);
  int writeRuntimeBody(FILE* f);
  const char* getText(int mode) override;
  void applyUpdate(const FeaturePayload& p) override;
  void draw(OpenGlLib* context) override;
  void relink() override;
  void releaseItem() override;
  int newId() override;
  Feature* matchPart(int kind, int wanted) override;
  MapFeature* duplicateAt(double dx, double dy) override;

  SearchArea* createArea(double x, double y, double z);
  void placeAt(const WCoord& position);
  SearchArea* areaAt(const WCoord& point) { return area && area->isInside(point) ? area : nullptr; }
  AreaGate* gateIn(int n) const;
  AreaGate* gateOut(int n) const;
  void sendUpdate(int code);
  // ".spn": "%d\t%d\t%d" (14, 301, 610) and the record; 1 written, 0 not.
  int exportFile(const char* path, const char* folder);
  SearchPtnMgr* patternManager() const;

  SearchArea* area = nullptr;
  int32_t option = 2;
};

class SearchPtnMgr : public MapFeatureMgr {
 public:
  SearchPtnMgr(Database* db, void* events);
  MapFeature* newItem() override { return new SearchPtn(this); }
  const char* getClassName() const override { return "SearchPtnMgr"; }
  const char* importFilter() const override { return "*.spn;*.spx"; }
  const char* exportFilter() const override { return "*.spx"; }
  const char* prepareNew(const char* name, int value) override;
  // Falls back on "<folder>/Motion_Patterns_<scenario>.fea" when the manager's file is missing.
  int load(ScnRep* scenario, const char* folder, const char* dbName) override;
  int writeRuntime(FILE* f) override;
  int readRuntime(FILE* f, int K, int D, const char* what) override;
  SearchPtn* pattern(int i) const { return static_cast<SearchPtn*>(item(i)); }
  SearchPtn* findPattern(const char* name) { return static_cast<SearchPtn*>(findByName(name)); }

  // ".spn" (one pattern) or ".spx" (a collection); position null for none. 1 done, 0 not.
  int importFile(const char* path, const char* folder, const WCoord* position);
  // ".spx" only: the number of patterns, 0 for another extension or a file not written.
  int exportFile(const char* path, const char* folder);
  // The ".spn" at path written again in the current format; the manager is not touched.
  int resaveFile(const char* path);
  // A feature event addressed to the kind (_UpdateFea / _DeleteFea by name).
  void applyNamedUpdate(const char* event, const FeaturePayload& p);

  int setArea(const char* name, int kind, const WCoord* centre, float width, float length,
              float heading);
  int setKind(const char* name, int kind);
  int setCentre(const char* name, const WCoord* centre);
  int setSize(const char* name, float width, float length, float heading);
  int setDisplay(const char* name, int style, int option, int colour);
  int setFill(const char* name, int filled, int fillColour, int opacity);
  int setVisible(const char* name, int flag);
  int removePattern(const char* name);
};
