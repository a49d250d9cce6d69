// The map feature kinds of a scenario: named points ("Points", `LocPoint`), paths ("Paths",
// `PathRep` of `PathPoint`s through which a smooth curve is drawn) and trajectories
// ("Trajectories", `TrajRep` of `TrajPoint`s joined by straight legs), each with its manager.
// The same classes serve the design side (through the feature library plugins/features) and
// the engine (compiled in): one record writer and one reader per kind, so that what one side
// writes the other reads.
//
// Fields of the feature base this code gives a meaning (database/features.h):
//   display1 visible flag (1), display2 label-hidden flag (0), display3 style = line width (1),
//   word colour 0x00BBGGRR (0), low half of flags the run mark (items added during a run).
// The manager's flags word (1 by default, kept in the files) is the high half of its flags.
//
// Feature file "<folder>/<manager>_<scenario>.fea" and the manager's part of the runtime
// export ("%s" manager name first there): "%d" 301, "%d" 610, "%hd" flags word (only when the
// second line is above 581), "%d" N, N records of the kind. A first line of 11 means the
// second line is the kind version as well.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "core/wcoord.h"
#include "database/features.h"
#include "dbobj/placed_object.h"

class RtEvents;
class TerrainRep;

// ---- kind codes, versions, update codes ---------------------------------------------------------

// The kind codes FT_LocPoint ... FT_AreaGate and their names (getFeatureKindName) are
// core/type_codes.h's.

constexpr int kFeatureFormatVersion = 301;
constexpr int kFeatureDbVersion = 610;
// Most records of one kind a file or the export may announce.
constexpr int kFeatureMaxRecords = 1000000;

enum FeatureUpdateCode { FU_Delete = 3, FU_Change = 6, FU_Create = 8, FU_RemovePoint = 9,
                         FU_Display = 12 };
constexpr int kFeatureEventPayload = 1003;   // the payload kind of the feature events

// The 356-byte payload of "_UpdateFea", "_DeleteFea" and "_RemoveFea".
struct FeaturePayload {
  int32_t itemId;
  int32_t kind;
  int32_t shape;      // -1 for a display update, the shape type of zone shapes, else 0
  int32_t mgrKind;
  int32_t code;
  char name[80];
  char text[128];
  float x, y, z;
  uint8_t zero[116];
};
static_assert(sizeof(FeaturePayload) == 356, "feature payload is 356 bytes");

// ---- common parts -------------------------------------------------------------------------------

class MapFeatureMgr;

// What every item of the three kinds adds to the feature base.
class MapFeature : public Feature {
 public:
  MapFeature(int kind, const char* name, FeatureMgr* manager);
  ~MapFeature() override;

  int visible() const { return display1; }
  int labelHidden() const { return display2; }
  int style() const { return display3; }
  int colour() const { return word; }
  void setVisible(int v) { display1 = (int16_t)v; }
  void setStyle(int s) { display3 = (int16_t)s; }
  void setColour(int c) { word = c; }
  int runMark() const { return flags & 0xffff; }
  MapFeatureMgr* mapManager() const;
  int running() const;
  TerrainRep* mapArea() const;
  // 1 when drawn / exported: visible, or the context that drew the item last showed hidden
  // items (display mode 2) then.
  int shown() const;
  // Every draw starts here: the context is remembered with its display mode, which is kept as
  // a value (a context may go before the item, which must not reach it afterwards).
  void drawnWith(OpenGlLib* context);
  // 1 when the name is drawn beside the symbol: the label not hidden, or display mode 2.
  int labelShown() const;

  // The kind's record: the reader takes the kind version K and the database version D; the
  // writer writes the current version (K 301, D 610). read 1, or 0 for a record cut short or
  // malformed (the item is then not used).
  virtual int readBody(FILE* f, int K, int D) = 0;
  virtual int writeBody(FILE* f) = 0;
  int write(FILE* f) override { return writeBody(f); }
  int read(FILE* f, int version, int mode) override {
    (void)mode;
    return readBody(f, version, kFeatureDbVersion);
  }
  // KML for modes 100 and 101 of a shown item, else "".
  const char* getText(int mode) override = 0;
  // A template for FeatureMgr::create: the kinds copy themselves moved by (dx, dy); the points
  // of paths and trajectories are no templates.
  int canCreate() override { return 1; }
  Feature* createAt(double dx, double dy) override { return duplicateAt(dx, dy); }
  // The one-argument design-side test: whether the item counts as selected.
  int hitTest3(int a) override {
    (void)a;
    return isSelected();
  }
  virtual void applyUpdate(const FeaturePayload& p) = 0;
  virtual void relink() {}
  // The item, or a point of it, of that kind and id.
  virtual Feature* matchPart(int kind, int wanted) { return matchId(kind, wanted); }
  virtual void onRunStart() {}
  virtual void onRunStop() {}
  // Taken out of the manager (by name, at run time): reports "_DeleteFea" while running.
  virtual void releaseItem() {}
  virtual MapFeature* duplicateAt(double dx, double dy) = 0;
  Feature* keepCopy() override { return duplicateAt(0, 0); }

  // The common part in the form the reader takes at the current kind version (301): name
  // token, "%d\t%d" id and type, "%d\t%d\t%d" kind id, short value, colour, the display
  // line, the code text block (empty in the runtime export) and "null" (no linked object).
  int writeCommon(FILE* f);
  // A display update (code 12) applied: "%hd\t%d\t%d" visible, style, colour.
  void applyDisplay(const FeaturePayload& p);
  // Pushes one feature event while the manager runs; 1 when pushed.
  int post(const char* event, int code, int itemId, int kind, const char* name,
           const char* text, double x, double y, double z, int shape = 0);
  // The display text "%d\t%d\t%d" (shown, style, colour).
  std::string displayText() const;
  void copyFeatureTo(MapFeature* other) const;

  // The class name the kind gives its items ("MapFeature" for a kind that gives none).
  virtual const char* getClassName() const { return "MapFeature"; }
  // The file filter of a file dialog for the export of this one item ("" for a kind that
  // exports no single item).
  virtual const char* fileFilter() const { return ""; }
  // The item (or part) of that kind under the screen point; the kinds here answer none.
  virtual MapFeature* pickKind(int kind, float x, float y) {
    (void)kind, (void)x, (void)y;
    return nullptr;
  }
  // The item (or part) under the screen point: the pick flag cleared, none by default.
  virtual MapFeature* pickAt(const Coord2D& p) {
    (void)p;
    pick = 0;
    return nullptr;
  }
  // 1 when the item counts as selected (by default its selected flag).
  virtual int isSelected() const { return selected != 0; }
  // The selected flag set; kinds with parts pass a clear on to them.
  virtual void select(int flag) { selected = flag; }
  virtual void deselect() { select(0); }

  int16_t live = 1, lock = 0, editing = 0, pick = 0;
  int32_t prepared = 0;
  float scale = 1.0f;
  int32_t drawnMode = 0;   // the display mode of the context that last drew the item
  std::string textBuffer;
};

// The point part shared by points, path points and trajectory points.
struct PointValues {
  WCoord pos;
  int32_t first = 0, second = 0;
  float third = 0.0f;
  float reach = 10.0f;
  int16_t reachUnit = 0;
  PlacedObject event;
  void copyTo(PointValues& o) const;
  // The third, second and first values and the reach (its unit left as it is).
  void setValues(float newThird, int newSecond, int newFirst, float newReach);
  // "%d\t%f\t%d\t%hd\t%f": first, third, second, reach unit (outside 0..4 read as 0), reach.
  int readValues(FILE* f);
  void writeValues(FILE* f) const;
};

// The feature base of a manager of the three kinds.
class MapFeatureMgr : public FeatureMgr {
 public:
  MapFeatureMgr(int kind, const char* name, Database* db, void* events);
  ~MapFeatureMgr() override;

  virtual MapFeature* newItem() = 0;
  Feature* newFeature() override { return newItem(); }
  // A message for a refused name, or null when the item was prepared.
  virtual const char* prepareNew(const char* name, int value) = 0;
  virtual void clear() { items.clean(MDELETE); }
  virtual void remove(Feature* item);

  int flagsWord() const { return flags >> 16; }
  void setFlagsWord(int w) { flags = (int32_t)((uint32_t)(uint16_t)w << 16); }
  RtEvents* events() const { return static_cast<RtEvents*>(eventSink); }
  MapFeature* item(int i) const { return static_cast<MapFeature*>(items.get(i)); }

  // Files: the header and records of the header comment. save 0 when the file cannot be
  // written; load clears the manager and answers 0 for a missing file, keeps what it held and
  // answers 0 for a file cut short or malformed, else 1.
  int save(const char* scenarioName, const char* folder, const char* dbName) override;
  int load(ScnRep* scenario, const char* folder, const char* dbName) override;
  // load with the path of the file.
  int loadFile(const char* path);
  int writeRuntime(FILE* f) override;
  // After "%s" name, K and D: the flags word, N and the records. 1 read; 0 refused (the
  // manager as it was).
  virtual int readRuntime(FILE* f, int K, int D, const char* what);
  // The file header and records read into fresh items; 1 when all were read.
  int readRecords(FILE* f, int K, int D, int hasFlags, Array<Feature>& out, const char* what);
  virtual void onLoaded(MapFeature* item) { (void)item; }
  // Exchange files of records: "%d" 301, "%d" 610, "%d" N and N records (no flags line).
  // Import replaces items of the same name and answers the records read (up to the first
  // one cut short); export answers N, 0 when the file cannot be written.
  int importRecords(const std::string& file);
  int exportRecords(const std::string& file);

  // Appends unless present; the manager, the id = count, the run mark while running.
  virtual void add(Feature* item);
  void addItem(Feature* item) override { add(item); }
  MapFeature* findByName(const char* name);
  // The first item, or point of an item, of that kind and id.
  Feature* findPart(int kind, int id);
  // Engine: every item of the name released, its live flag cleared, taken out (kept aside
  // until the manager goes); design: deleted. The rest renumbered 1, 2, 3 ...
  void removeNamed(const char* name);
  void relinkItems();
  void start();
  void stop();
  void deleteMarked() { removeMarked(); }
  int takeEngineEvent(const EvtRecord* event) override;   // mapfeatures/feature_events.cpp
  virtual const char* getClassName() const { return "MapFeatureMgr"; }
  // The file filters of a file dialog for importFile and exportFile ("" for a kind without
  // exchange files).
  virtual const char* importFilter() const { return ""; }
  virtual const char* exportFilter() const { return ""; }
  // Every item's copy (duplicateAt (0, 0)) added to the target, named uniquely there unless
  // this manager is in its start phase; then this manager's items are renumbered.
  virtual void copyItemsTo(MapFeatureMgr* target);
  // The first item answering the three-argument pick, in list order.
  MapFeature* pickKind(int kind, float x, float y);
  // The items asked from the last to the first; the first that answers.
  MapFeature* pickAt(const Coord2D& p);

  int16_t pending = 0, startPhase = 0, shown = 1, quiet = 0;
  Array<Feature> takenOut;   // items removed by name while the engine runs (owned)
};

// ---- points -------------------------------------------------------------------------------------

class LocPoint : public MapFeature {
 public:
  explicit LocPoint(FeatureMgr* manager, const char* name = nullptr);
  ~LocPoint() override;
  const char* getClassName() const override { return "LocPoint"; }
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;
  void applyUpdate(const FeaturePayload& p) override;
  void draw(OpenGlLib* context) override;
  void relink() override;
  void releaseItem() override;
  MapFeature* duplicateAt(double dx, double dy) override;
  void copyFieldsTo(LocPoint* other) const;

  void setPosition(int type, float x, float y, float z);
  void snapToGround();
  void setIcon(const char* path);
  void notify(int code);

  PointValues v;
  int32_t spareInt = 0;
  float size = 10.0f, size2 = 0.0f, iconScale = 1.0f;
  int16_t followGround = 1, iconFollowsMap = 0;
  // The icon: its path ("" none), name, pixel size and texture.
  std::string iconPath, iconName;
  int iconWidth = 0, iconHeight = 0, iconTexture = 0;
  float iconRecordScale = 1.0f;
};

class LocPointMgr : public MapFeatureMgr {
 public:
  LocPointMgr(Database* db, void* events);
  MapFeature* newItem() override { return new LocPoint(this); }
  const char* getClassName() const override { return "LocPointMgr"; }
  const char* importFilter() const override { return "*.pnt;*.txt"; }
  const char* exportFilter() const override { return "*.pnt;*.txt"; }
  const char* prepareNew(const char* name, int value) override;

  int addPoint(const char* name, const WCoord& position, const char* iconPath);
  int movePoint(const char* name, const WCoord& position, const char* iconPath);
  int setPointValues(const char* name, float third, int second, int first, float reach);
  int setPointDisplay(const char* name, int style, int colour);
  int setPointVisible(const char* name, int flag);
  int removePoint(const char* name);
  // ".pnt" and ".txt" exchange files; the number of points, 0 for nothing done.
  int importFile(const char* path, const char* folder);
  int exportFile(const char* path, const char* folder);

  char pendingName[80] = "";
  int32_t pendingValue = 0;
};

// ---- the points of paths and trajectories -----------------------------------------------------

// What path points and trajectory points share: the point part of a point, a size, and the
// line (path or trajectory) that owns them, whose follow-ground flag they obey.
class LineRep;

class LinePoint : public MapFeature {
 public:
  LinePoint(int kind, LineRep* line, float x, float y, float z);
  // Position (three lines), "%f" size, the values line, the event definition, the common part.
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;   // "": the line writes its points
  int canCreate() override { return 0; }
  void setPosition(int type, float x, float y, float z);
  void moveBy(double dx, double dy);
  // The line's event with the point's id and position and "%.3f\t%d\t%d\t%.3f" (third,
  // second, first value, reach value).
  void notify(int code);
  // The payload's position (type 0) and its text's values; z on the ground when the line
  // follows it.
  void takePayload(const FeaturePayload& p);
  virtual MapFeature* line() const = 0;
  virtual int lineFollowsGround() const = 0;
  int isSelected() const override { return 1; }

  PointValues v;
  float size = 4.0f;
};

// What paths and trajectories share: the owned point list, the event definition, the end
// mode and follow-ground flag, the current point and the length.
class LineRep : public MapFeature {
 public:
  // firstId: the id of the first point (paths count from 1, trajectories from 0).
  LineRep(int kind, FeatureMgr* manager, const char* name, int firstId);
  ~LineRep() override;
  // The points numbered from firstId, then the line's own id when it has none, then the event
  // definitions' (giveEventIds).
  int newId() override;
  // New ids for the event definitions of the points and of the line that have none.
  void giveEventIds();
  Feature* matchPart(int kind, int wanted) override;
  // newId, every point relinked, refresh.
  void relink() override;
  // 1 when a point is selected, else the line's own flag.
  int isSelected() const override;
  // The points' selected flags cleared, then the line's.
  void deselect() override;
  // Code 12 the display; otherwise the point of the payload's id: code 9 takes it out (kept
  // until the manager goes), another code lets it apply the payload, a missing one is made
  // with that id first (not for code 9). Then refresh.
  void applyUpdate(const FeaturePayload& p) override;
  virtual LinePoint* makePoint(float x, float y, float z) = 0;
  // The curve (paths) or the leg lengths (trajectories) after a change of the points.
  virtual void refresh() = 0;
  // "%d" N, then N point records; 0 for a count out of range or a record cut short.
  int readPoints(FILE* f, int K, int D);
  int writePoints(FILE* f);
  // A new selected point at the position, with the last point's values; appended.
  LinePoint* appendAt(const WCoord& position);
  // The point taken out and deleted ("_RemoveFea" with code 9 and its id when report is set);
  // 1, or 0 when it is not a point of the line.
  int removeLinePoint(LinePoint* point, int report);
  void releasePoints();
  // The KML text of the line: head, then the points' coordinates and the closing tags, in
  // textBuffer.
  const char* kmlText(const char* head);
  // What the copy of the line takes over: the feature fields, the end mode, the follow-ground
  // flag, the length and the event definition.
  void copyLineFields(LineRep* copy) const;
  // Every point's display update (code 12: the line's own) or its change report.
  void notifyLine(int code);
  LinePoint* linePoint(int i) const { return static_cast<LinePoint*>(points.get(i)); }
  int count() const { return points.nbElem(); }

  Array<Feature> points;   // owning
  PlacedObject event;
  int32_t followGround = 0, endMode = 0;
  LinePoint* current = nullptr;
  float length = 0.0f;
  int firstId = 1;
};

// What the path and trajectory managers do alike to their lines.
class LineMgr : public MapFeatureMgr {
 public:
  // pointKind: the kind id of the lines' points.
  LineMgr(int kind, int pointKind, const char* kindName, Database* db, void* events);
  // A point: taken out (reported) of the first selected line; anything else as the base does.
  void remove(Feature* item) override;
  // The point at the index of the line of that name takes the position and values (an index
  // out of range appends a point, a new name makes the line): 1.
  virtual int setPoint(const char* name, int index, const WCoord& position, float third,
                       int second, int first, float reach) = 0;
  // setPoint on a point there is, a value of -1 keeping the point's own; 0 when there is no
  // such line or point.
  int updatePoint(const char* name, int index, const WCoord& position, float third, int second,
                  int first, float reach);
  // 0 when the manager has no line of that name, else 1: the style and colour, or the visible
  // flag, with the display update; the point at the index taken out (reported), or the whole
  // line for an index out of range.
  int setDisplay(const char* name, int style, int colour);
  int setVisible(const char* name, int flag);
  int removePointAt(const char* name, int index);
  // A point of the line of that name taken out (reported) and deleted: 1, or 0 when the
  // manager has no line of that name or the point is not one of its points (then left as it
  // is).
  int removePoint(const char* name, LinePoint* point);

 private:
  int pointKind;
};

// ---- paths --------------------------------------------------------------------------------------

class PathRep;

class PathPoint : public LinePoint {
 public:
  explicit PathPoint(PathRep* path);
  PathPoint(PathRep* path, float x, float y, float z);
  const char* getClassName() const override { return "PathPoint"; }
  void applyUpdate(const FeaturePayload& p) override;
  void draw(OpenGlLib* context) override;
  MapFeature* duplicateAt(double dx, double dy) override;
  MapFeature* line() const override;
  int lineFollowsGround() const override;

  PathRep* path = nullptr;
};

class PathRep : public LineRep {
 public:
  explicit PathRep(FeatureMgr* manager, const char* name = nullptr);
  const char* getClassName() const override { return "PathRep"; }
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;
  void draw(OpenGlLib* context) override;
  void releaseItem() override;
  MapFeature* duplicateAt(double dx, double dy) override;
  LinePoint* makePoint(float x, float y, float z) override;
  void refresh() override { rebuild(); }

  PathPoint* addPoint(const WCoord& position);
  PathPoint* addPointAtScreen(float sx, float sy);
  PathPoint* insertPointAtScreen(float sx, float sy);
  int removePoint(PathPoint* point) { return removeLinePoint(point, 1); }
  void rebuild();
  // The curve at t in 0..1 (uniform Catmull-Rom through the points).
  WCoord curveAt(double t) const;
  double planarLength() const;
  // The screen vertices of the drawn line strip (2D).
  int stripVertices(Array<Coord2D>* out) const;
  void notify(int code) { notifyLine(code); }
  PathPoint* point(int i) const { return static_cast<PathPoint*>(points.get(i)); }

 private:
  // The world places of the strip's vertices: the first point, then 100 steps of the curve
  // for each point after it. Made again only when the points (their number or a place) are no
  // longer those it was made from, which are kept beside it.
  const std::vector<WCoord>& curve() const;
  mutable std::vector<WCoord> curve_;
  mutable std::vector<WCoord> curveFrom_;
  mutable bool curveMade_ = false;
  std::vector<Coord2D> strip_;   // the screen strip of the last draw, its room kept
};

class PathMgr : public LineMgr {
 public:
  PathMgr(Database* db, void* events);
  MapFeature* newItem() override { return new PathRep(this); }
  const char* getClassName() const override { return "PathMgr"; }
  const char* importFilter() const override { return "*.pth"; }
  const char* exportFilter() const override { return "*.pth"; }
  const char* prepareNew(const char* name, int value) override;
  int setPoint(const char* name, int index, const WCoord& position, float third, int second,
               int first, float reach) override;
  // setPoint under the name generated engine code calls.
  int setPathPoint(const char* name, int index, const WCoord& position, float third, int second,
                   int first, float reach) {
    return setPoint(name, index, position, third, second, first, reach);
  }
  int notifyPath(const char* name);
  // ".pth" exchange files; the number of paths, 0 for nothing done.
  int importFile(const char* path, const char* folder);
  int exportFile(const char* path, const char* folder);
};

// ---- trajectories -------------------------------------------------------------------------------

class TrajRep;

class TrajPoint : public LinePoint {
 public:
  explicit TrajPoint(TrajRep* traj);
  TrajPoint(TrajRep* traj, float x, float y, float z);
  const char* getClassName() const override { return "TrajPoint"; }
  void applyUpdate(const FeaturePayload& p) override { takePayload(p); }
  void draw(OpenGlLib* context) override;
  void relink() override { start = v.pos; }
  MapFeature* duplicateAt(double dx, double dy) override;
  MapFeature* line() const override;
  int lineFollowsGround() const override;

  TrajRep* traj = nullptr;
  float legLength = 0.0f;
  WCoord start;
};

class TrajRep : public LineRep {
 public:
  explicit TrajRep(FeatureMgr* manager, const char* name = nullptr);
  const char* getClassName() const override { return "TrajRep"; }
  int readBody(FILE* f, int K, int D) override;
  int writeBody(FILE* f) override;
  const char* getText(int mode) override;
  void draw(OpenGlLib* context) override;
  void releaseItem() override;
  MapFeature* duplicateAt(double dx, double dy) override;
  LinePoint* makePoint(float x, float y, float z) override;
  void refresh() override { recompute(); }

  TrajPoint* addPoint(const WCoord& position);
  int removePoint(TrajPoint* point, int report) { return removeLinePoint(point, report); }
  void recompute();
  double distanceAlong(const WCoord& position, int start, int end) const;
  double distanceBetween(const WCoord& a, const WCoord& b) const;
  WCoord positionOnLeg(int index, double fraction) const;
  double distanceToRoute(const WCoord& position) const;
  TrajPoint* nextPoint(TrajPoint* p, int direction) const;
  TrajPoint* previousPoint(TrajPoint* p, int direction) const { return nextPoint(p, -direction); }
  TrajPoint* startPoint(int direction) const;
  TrajPoint* endPoint(int direction) const { return startPoint(-direction); }
  void notify(int code) {
    notifyLine(code);
    if (code != FU_Display) recompute();
  }
  TrajPoint* point(int i) const { return static_cast<TrajPoint*>(points.get(i)); }

  int32_t option = 0, turn = 30;
};

class TrajMgr : public LineMgr {
 public:
  TrajMgr(Database* db, void* events);
  MapFeature* newItem() override { return new TrajRep(this); }
  const char* getClassName() const override { return "TrajMgr"; }
  const char* importFilter() const override { return "*.trj;*.txt;*.gpx;*.csv"; }
  const char* exportFilter() const override { return "*.trj;*.txt"; }
  const char* prepareNew(const char* name, int value) override;
  void onLoaded(MapFeature* item) override;
  // Without the change reports (and leg lengths) while the manager is quiet.
  int setPoint(const char* name, int index, const WCoord& position, float third, int second,
               int first, float reach) override;
  int notifyTraj(const char* name);
  TrajRep* createLine(const char* name, const WCoord& from, const WCoord& to, int count);
  int replaceItem(Feature* old, Feature* fresh, int mode);
  // Exchange files (mapfeatures/traj_files.cpp): ".trj", ".txt", ".csv" and ".gpx" import,
  // ".trj" and ".txt" export (a path without extension gets "trj"); the position is not used.
  // Another extension, a file that cannot be opened or a path leaving its folder answers 0;
  // a ".gpx" file that is refused -1.
  int importFile(const char* path, const char* folder, const WCoord* position);
  int exportFile(const char* path, const char* folder);
  int importText(FILE* f);
  int importCsv(FILE* f, const char* baseName);
  // -1 (nothing made, a line in the log) for a file that is not a readable GPX file.
  int importGpx(FILE* f, const std::string& file);
};

// ---- the kinds as a whole -----------------------------------------------------------------------

// The manager of a name ("Points", "Paths", "Trajectories", "Search_Patterns"
// (mapfeatures/search_ptn.h), "Special_Zones" (`ZoneMgr`)); null for any other name.
MapFeatureMgr* createFeature(const char* name, Database* db, void* events);
// The feature section of the runtime export for one scenario's set: the managers present are
// emptied (and kept), "%d" M, then per manager "%s" name, K, D and its part; each manager read
// is appended. A name this build has no manager for refuses the section with a line naming
// it. 1 read, 0 refused.
int readFeatureSection(ScnFeatures* set, FILE* f, const char* what);
// Makes readFeatureSection the database's reader of the feature section (done when this
// library is loaded); uninstall puts back the reader that refuses any manager.
void installFeatureKinds();
void uninstallFeatureKinds();

// ---- helpers of the kinds -----------------------------------------------------------------------

// The screen position of a world position on the map area; 0 without map area.
int featureToScreen(TerrainRep* area, const WCoord& position, float* sx, float* sy);
// The world position of a screen position (z 0); (0, 0, 0) without map area.
WCoord featureToWorld(TerrainRep* area, float sx, float sy);
// The terrain elevation at (x, y), or z unchanged without map area.
double featureGroundAlt(TerrainRep* area, double x, double y, double z);
// "%f,%f,%f" longitude, latitude, altitude (flat positions converted on a copy).
std::string kmlCoordinates(const WCoord& position);
// An exchange file path: a bare name in the folder, or in <data>/Shared/features without
// one; the default extension added when the name has none.
std::string featureExchangePath(const char* path, const char* folder, const char* extension);
// Writes one item as an exchange file: the header "%d\t%d\t%d" (the kind, the format and
// database versions), then its body; the file is replaced only when all of it was written.
// 1 when written, 0 otherwise.
int exportFeatureItem(MapFeature& item, int kind, const std::string& file);
// 1 when a path has a ".." part (it would leave the folder it is completed in).
int featurePathEscapes(const std::string& path);
// The extension of a path in lower case ("" without one).
std::string featureExtension(const std::string& path);
// The straight distance of x, y, z for type 0, else WCoord::distanceTo.
double featureDistance(const WCoord& a, const WCoord& b);
