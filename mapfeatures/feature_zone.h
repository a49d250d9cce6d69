// Special zones ("Special_Zones"): named areas of the map made of shapes (circles, rectangles,
// polygons, segments) with an optional altitude band. The same classes serve the design side
// (through the feature library) and the engine: one record reader and writer, the feature
// events of zones and shapes, KML, drawing and the zone exchange files (".xzn", ".spz",
// ".txt", ".cira", ".gar").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "mapfeatures/map_features.h"

enum ShapeRepType { SR_Circle = 0, SR_Rectangle = 1, SR_Polygon = 2, SR_Segment = 3, SR_None = 99 };

// Update codes only zones use (the others are map_features.h's).
enum ZoneUpdateCode { ZU_SetVertex = 2, ZU_RemoveShape = 9, ZU_RemoveVertex = 11 };
// Most vertices a polygon may announce in an event or a file.
constexpr int kZoneMaxVertices = 10000;
constexpr int kZoneMaxShapes = 100000;
constexpr int kZoneMaxTextures = 1000;
// The changed-vertex value of a polygon whose change was reported (or that has none).
constexpr int kNoVertexChange = -1;

class ZoneRep;
class ZoneMgr;
class ShapeRep;

// A heading (radians, a bearing from north towards east) as the angle of the x/y frame that
// generated code gives a shape: a + pi/2, wrapped into -pi..pi (2 pi taken off above pi, added
// below -pi).
double headingToAngle(double a);

// Where a shape's mouse notifications go: the event name ("<shape>:Down", ":Move", ":Up") and
// the shape. The engine installs it at start-up so that the notifications reach the runtime
// scenario; while none is installed they go nowhere.
typedef void (*ShapeMouseHook)(ShapeRep* shape, const char* eventName);
void setShapeMouseHook(ShapeMouseHook hook);
ShapeMouseHook shapeMouseHook();

// The geometry of a shape, detached from it (its own vertex table and segment ends): what
// `ShapeRep::getState` hands out and `ShapeRep::setState` takes back.
struct ShapeState {
  int32_t type = SR_None;
  WCoord base, rotCentre;
  int32_t rotMode = 1;
  float rotDistance = 0, top = 0, bottom = 0, angle = 0;
  int32_t volume = 0;
  float radius = 0, width = 0, height = 0;
  int hasEnds = 0;
  WCoord from, to;
  int32_t count = 0, capacity = 0;
  std::vector<WCoord> vertices;
  int32_t currentVertex = 0, changedVertex = kNoVertexChange;
};

class ShapeRep : public MapFeature {
 public:
  ShapeRep(ZoneRep* zone, FeatureMgr* manager, const char* name = nullptr);
  ~ShapeRep() override;

  const char* getClassName() const override;
  // A shape counts as selected whatever its flag; selecting goes through setShapeSelected.
  int isSelected() const override { return 1; }
  void select(int flag) override { setShapeSelected(flag); }
  // Record: see zone_files.cpp.
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;
  void applyUpdate(const FeaturePayload& p) override;
  void draw(OpenGlLib* context) override;
  void relink() override;
  MapFeature* duplicateAt(double dx, double dy) override;

  // geometry
  int isInside(WCoord pos) const;
  double distanceTo(const WCoord& pos) const;
  double centerDistance(const WCoord& pos) const;
  WCoord getCenter() const;
  double getExtent() const;
  int getBounds(double mn[2], double mx[2]) const;
  WCoord randomPoint() const;
  int nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) const;
  int crosses(float x0, float y0, float x1, float y1) const;
  int hitTest(const Coord2D& p) const;
  ShapeRep* pickAt(const Coord2D& p) override;

  // editing
  void moveBy(double dx, double dy, double dz);
  void shift(double dx, double dy);
  void moveTo(WCoord pos);
  void moveTo(float x, float y, float z) { moveTo(WCoord(x, y, z, WC_XYZ)); }
  void setType(int t);
  void setSize(float a, float b);
  void initPolygon(int cap = 10);
  void addVertex(const WCoord& pos);
  int removeVertex(int index);
  int setVertex(int index, const WCoord& pos);
  void updatePolygonScreen();
  void updateScreen();
  ShapeRep* cloneAt(ZoneRep* zone, double dx, double dy) const;
  void copyFieldsTo(ShapeRep* other) const;
  void setShapeSelected(int flag);
  void endEdit();
  void sendUpdate(int code);
  // A detached copy of the geometry (the caller owns it); setState takes such a copy back
  // (a copy of its vertices and ends) and recomputes the screen data; null changes nothing.
  ShapeState* getState() const;
  void setState(const ShapeState* state);

  // Screen editing: when the zone sends mouse events, "<name>:Down", ":Move" or ":Up" goes to
  // the installed shape mouse hook with this shape. 1 when one was sent.
  int onMouseDown(const Coord2D& p);
  int onMouseMove(const Coord2D& p);
  int onMouseUp();
  // The world length of a pixel (map scale), 1 without map area.
  double pixelScale() const;
  int vertexCount() const { return count; }

  int32_t type = SR_None;
  WCoord base, rotCentre;
  int32_t rotMode = 1;
  float rotDistance = 0, top = 0, bottom = 0, angle = 0;
  float screen[3] = {0, 0, 0}, screenRot[3] = {0, 0, 0};
  int32_t volume = 0;   // 0 ground, 1 volume, 2 sphere
  float radius = 0, width = 0, height = 0;
  int hasEnds = 0;
  WCoord from, to;
  int32_t count = 0, capacity = 0;
  std::vector<WCoord> vertices;   // capacity entries, zero-filled
  int32_t currentVertex = 0, concave = 0, screenValid = 0;
  std::vector<Coord2D> screenPts;
  float screenBounds[4] = {1e9f, -1e9f, 1e9f, -1e9f};
  float worldBounds[4] = {1e9f, -1e9f, 1e9f, -1e9f};
  ZoneRep* zone = nullptr;
  int32_t changedVertex = kNoVertexChange;
};

// A picture of a zone: drawn into its rectangles.
struct ZoneTexture {
  int32_t code = 0, kind = 0, width = 0, height = 0;
  int textureId = 0;
  float scale = 1.0f;
  std::string name, path;
};

class ZoneRep : public MapFeature {
 public:
  explicit ZoneRep(FeatureMgr* manager, const char* name = nullptr);
  ~ZoneRep() override;

  int newId() override;
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;
  void applyUpdate(const FeaturePayload& p) override;
  void draw(OpenGlLib* context) override;
  void relink() override;
  void releaseItem() override;
  MapFeature* duplicateAt(double dx, double dy) override;
  Feature* matchPart(int kind, int wanted) override;
  const char* getClassName() const override { return "ZoneRep"; }
  const char* fileFilter() const override { return "*.spz"; }   // exportSpz
  // The pick flag cleared, then the first shape under the point, in list order.
  MapFeature* pickAt(const Coord2D& p) override;
  // 1 when the zone or any of its shapes carries the selected flag.
  int isSelected() const override;
  // The flag; clearing it clears every shape as well.
  void select(int flag) override;
  // Every shape deselected, then the zone.
  void deselect() override;

  ShapeRep* shape(int i) const { return shapes[(size_t)i]; }
  int shapeCount() const { return (int)shapes.size(); }
  ShapeRep* addShape(const WCoord& pos, const char* name);
  ShapeRep* addShapeAt(float sx, float sy, const char* name);
  // A shape (named "???" without a name) right after the last inserted one while it is in the
  // list, else at the end; it becomes the last inserted shape. The ids stay as they are.
  ShapeRep* insertShape(const WCoord& pos, const char* name);
  // insertShape at the world point under a screen point of the map area.
  ShapeRep* insertShapeAt(float sx, float sy, const char* name);
  int removeShape(ShapeRep* s);
  // Takes the shape out of the list without deleting it (kept by the zone until it goes).
  void takeOut(ShapeRep* s);
  ShapeRep* findShapeByName(const char* name) const;
  std::string makeShapeName(const char* name) const;
  void setAngle(float a);
  void releaseShapes();

  ShapeRep* findShapeAt(const WCoord& pos) const;
  ShapeRep* findShapeToward(const WCoord& pos, double step) const;
  ShapeRep* nearestShape(const WCoord& pos) const;
  WCoord getCenter() const;
  double getExtent() const;
  double distanceTo(const WCoord& pos) const;
  WCoord randomPoint() const;
  int nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out) const;
  int crosses(float x0, float y0, float x1, float y1) const;

  void moveTo(WCoord pos);
  void moveToXY(WCoord pos);
  void moveToAlt(WCoord pos, double alt);
  void sendUpdate(int code);
  void copyFieldsTo(ZoneRep* other) const;
  void updateScreen();

  int addTexture(const char* path);
  int removeTexture(int index);
  ZoneTexture* findTexture(const char* path);
  void clearTextures();
  ZoneTexture* currentTextureRecord();
  void loadTexture(OpenGlLib* ctx, ZoneTexture* t);
  // ".spz": header "4\t301\t610" and the zone record; 1 written, 0 not.
  int exportSpz(const char* path, const char* folder);
  int zoneAttributes(char* text, size_t size) const;

  std::vector<ShapeRep*> shapes;      // owned
  std::vector<ShapeRep*> takenShapes;  // taken out by an event (owned)
  PlacedObject firstObject, secondObject;
  int32_t textured = 0, sendMouseEvents = 0, fillMode = 0, fillColour = 0, transparency = 50,
          fitToTexture = 0;
  ShapeRep* lastInserted = nullptr;
  int32_t currentTexture = 0;
  std::vector<ZoneTexture> textures;
};

class ZoneMgr : public MapFeatureMgr {
 public:
  ZoneMgr(Database* db, void* events);
  ~ZoneMgr() override;
  MapFeature* newItem() override { return new ZoneRep(this); }
  const char* getClassName() const override { return "ZoneMgr"; }
  const char* importFilter() const override { return "*.spz;*.xzn;*.txt;*.cira;*.gar"; }
  const char* exportFilter() const override { return "*.xzn;*.txt;*.cira;*.gar"; }
  const char* prepareNew(const char* name, int value) override;
  void remove(Feature* item) override;
  ZoneRep* zone(int i) const { return static_cast<ZoneRep*>(item(i)); }
  ZoneRep* findZone(const char* name) { return static_cast<ZoneRep*>(findByName(name)); }
  // Zones only, once each; the id = count, and no run mark even while running (only zones
  // made from the other side's events carry it).
  void add(Feature* item) override;
  void addZone(ZoneRep* z) { add(z); }

  // A GUI feature event ("_UpdateFea", "_RemoveFea", "_DeleteFea"); 1 when handled.
  int applyNamedUpdate(const char* event, const FeaturePayload& p);

  // operations for generated code
  ZoneRep* newZone(const char* name) { return new ZoneRep(this, name); }
  ShapeRep* findShape(const char* zone, const char* shape);
  ShapeRep* findShapeAt(const WCoord& pos);
  ShapeRep* findShapeToward(const WCoord& pos, double step);
  int nearestCrossing(float x0, float y0, float x1, float y1, Coord2D* out);
  int crosses(float x0, float y0, float x1, float y1);
  int setCircle(const char* zone, const char* shape, const WCoord& pos, float radius, float top,
                float bottom);
  int updateCircle(const char* zone, const char* shape, const WCoord& pos, float radius,
                   float top, float bottom);
  int setRectangle(const char* zone, const char* shape, const WCoord& pos, float width,
                   float height, float angle, float top, float bottom);
  int updateRectangle(const char* zone, const char* shape, const WCoord& pos, float width,
                      float height, float angle, float top, float bottom);
  int setSegment(const char* zone, const char* shape, const WCoord& from, const WCoord& to);
  int updateSegment(const char* zone, const char* shape, const WCoord& from, const WCoord& to);
  int addPolygonPoint(const char* zone, const char* shape, const WCoord& pos, float top,
                      float bottom);
  int updatePolygon(const char* zone, const char* shape, const WCoord& pos, float top,
                    float bottom);
  int setPolygonPoint(const char* zone, const char* shape, int index, const WCoord& pos);
  int setZoneStyle(const char* zone, int width, int colour);
  int setZoneFill(const char* zone, int fillMode, int fillColour, int transparency);
  int setZoneVisible(const char* zone, int flag);
  int removeShape(const char* zone, const char* shape);
  int removeZone(const char* zone);

  // files (zone_files.cpp)
  int importFile(const char* path, const char* folder, const WCoord* position);
  int exportFile(const char* path, const char* folder);
  int readZoneText(FILE* f);
  int writeZoneText(FILE* f);
  int readCira(FILE* f);
  int writeCira(FILE* f);
  int readGar(FILE* f, const std::string& path);
  // The next line of up to 1024 characters with a "//" comment cut; 0 at the end.
  int readLine(FILE* f);

  std::string line;

 private:
  ZoneRep* zoneFor(const char* name);
  // The named shape of the named zone (both made when missing, a new shape of that type) at
  // the position; code 8 for a new shape, else 6.
  ShapeRep* placeShape(const char* zone, const char* shape, const WCoord& pos, int type,
                       int* code);
};
