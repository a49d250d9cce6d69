// Graphs: a graph (type 41, tag "Gph") groups curve sets (type 42, "Crv") and charts (type 80,
// "Cht") in one diagram; the database holds its graphs in the graph list, a member of the
// main file (inline, or one "<name>.gph" file a graph in the database folder).
//
// Curve set record (after the node part): "%d\n" curves; per curve "%d\n" points, per point
// "%f\t%f\t%d\t%d\n" (x, y, px, py), then "%f\t%d\n" (z, colour); the X, Y, Z axes as
// "%f\t%f\t%f\n" and a label token line; "%d\t%d\t%f\n" first-curve default, outside mode,
// outside value.
// Chart record (after the node part): the three axes; "%d\t%d\t%d\t%d\n" on, level, setting 4,
// every sample (older files hold fewer, see ChartRep::read); "%d\n" items with an entity and
// one "%d\n" entity id each.
// Graph record: "%d\n" stored integer, "%d\t%d\n" x, y (> 38), the coded-object part, the curve
// sets ("%d\n" count and records), the charts (from 98).
// Exchange files: ".crv" (42), ".cht" (80) with the header "%d\t%d\n" type and 610.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/db_parts.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "models/manager_list.h"

class Database;
class GraphRep;
class OpenGlLib;
class RecordIn;

// One axis of a plot.
struct PlotAxis {
  float minimum = 0, maximum = 100, step = 10;
  char label[80] = "";
  void write(FILE* f) const;
  int read(RecordIn& in);
};

struct CurvePoint {
  float x = 0, y = 0;
  int32_t px = 0, py = 0;
  int32_t selected = 0;
};

class CurvesRep;

// One curve of a set: a table of points ordered by their plot position px.
class CurveRec {
 public:
  static constexpr int kItemType = 47;   // the code a curve answers selection queries under

  // The first point within 5 px in both directions (made the only selected point); with mode
  // 1113 and no such point, the curve itself when (x, y) lies within 5 px of a segment.
  // Returns 1 for a point, 2 for the curve, 0 for none.
  int hitTest(int x, int y, int mode);
  int selectInRect(int x1, int y1, int x2, int y2);
  void addPoint(int px, int py);
  void moveSelectedPoint(int px, int py);
  int moveAllPoints(int dx, int dy);
  int deleteSelectedPoints();
  void select(int flag);
  void deselectPoints();
  CurvePoint* selectedPoint();
  void sortByX();
  float minY() const;
  float maxY() const;
  float meanY() const;
  void copyTo(CurveRec* other) const;

  int32_t colour = 0;
  float z = 0;
  std::vector<CurvePoint> points;
  int32_t selected = 0;
  int32_t itemType = kItemType;
  CurvesRep* owner = nullptr;
};

// Shared box editing of the graph and schema boxes: a corner spot (1, 3, 5, 7) moves that
// corner, any other spot centres the box on (x, y); sizes never go below 5.
void boxMoveTo(NodeObj* box, int spot, int x, int y);
int isCornerSpot(int spot);
// The box {x, y, width, height} with the corner of that spot moved to (x, y), the opposite
// corner fixed and the sizes kept at 5 or more; other spots change nothing.
void cornerResize(int spot, int x, int y, int box[4]);

class CurvesRep : public NodeObj {
 public:
  CurvesRep(int x, int y, const char* name);
  ~CurvesRep() override;

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override { return getSelectedOf(TT_Curves); }
  int relink() override;
  void resetOwners() override;
  int update() override;
  const char* check() override;
  void unselect() override;
  void fitSize() override;
  int acceptsSpot(int spot) override { return isCornerSpot(spot); }
  const char* getCode() override { return nullptr; }
  void runtimeRefresh(int, float) override {}

  int addCurve(float z);
  CurveRec* findCurve(float z);
  int deleteCurve(float z);
  // getSelected2 (47): the first selected curve, else the first curve while the first-curve
  // default is 0, else none.
  CurveRec* selectedCurve();
  void clickPoint(int px, int py);
  void addPointToSelected(int px, int py);
  int deleteSelectedPoints();
  void moveSelectedCurve(int dx, int dy);
  void deselectCurves();
  void close();                          // leaves the open state; pixel positions reset
  // The open plot drawn in the window rectangle (left, bottom, width, height; pixels, y up):
  // the frame, a grid line every axis step (at most 100 a side), then every curve as a line
  // through its points in its colour (white when 0) with a 5-pixel marker per point (filled
  // when selected; the selected curve two pixels wide). The plot offset shifts everything.
  // A point whose pixel position is (0, 0) (reset by a scroll) is placed from its x and y
  // through the axes; any other point takes its x and y back from its pixel position (an
  // edit moved it). The number of points drawn; 0 for axes without extent or a plot without
  // size (nothing drawn).
  int drawPlot(OpenGlLib* context, int left, int bottom, int width, int height);
  void copyContentTo(CurvesRep* other) const;
  // ".crv" exchange files: a bare name is "<data>/shared/<name>.crv" (import falls back to
  // "<data>/graphs/<name>.crv"). 1 done; 0 refused (the set unchanged).
  int importCrv(const char* name);
  int exportCrv(const char* name);

  std::vector<CurveRec*> curves;         // owned
  PlotAxis axisX, axisY, axisZ;
  int32_t firstCurveDefault = 0;
  int32_t outsideMode = 0;
  float outsideValue = 0;
  int32_t open = 0;
  int32_t plotDx = 0, plotDy = 0;        // not stored
  int16_t activeSpot = -1;
  GraphRep* graphOwner();

 private:
  void deleteCurves();
};

struct ChartItem {
  int32_t entityId = 0;
  int32_t flag = 1;
  Base* entity = nullptr;                // link
  std::vector<float> records;            // run samples, emptied by restoreValues
};

class ChartRep : public NodeObj {
 public:
  ChartRep(int x, int y, const char* name);

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override { return getSelectedOf(TT_Chart); }
  int relink() override;
  int update() override;
  void unlink(Base* obj) override;
  const char* check() override { return nullptr; }
  void restoreValues() override;
  void unselect() override;
  void fitSize() override;
  int isOn() override { return on; }
  int isOff() override { return !on; }
  int acceptsSpot(int spot) override { return isCornerSpot(spot); }
  const char* getCode() override { return nullptr; }
  void runtimeRefresh(int, float) override {}

  int addEntity(Base* entity);
  int removeEntity(Base* entity);
  int removeEntityById(int id);
  void relinkEntities(Database* db);
  void copyContentTo(ChartRep* other) const;
  int importCht(const char* name);
  int exportCht(const char* name);

  std::vector<ChartItem> items;
  PlotAxis axisX, axisY, axisZ;
  int32_t everySample = 1;
  int32_t on = 1;
  int32_t level = 8;
  int32_t setting4 = 0;
  int16_t activeSpot = -1;
};

// The curve sets or the charts of one graph.
class GraphMemberList : public SortedMembers<NodeObj> {
 public:
  explicit GraphMemberList(const char* tag) : SortedMembers("GraphMemberList::members", tag) {}

  int countNamed(const char* name) { return members.countName(name); }
  void setGraph(GraphRep* graph);
  void copyTo(GraphMemberList* other) const;
};

// The member lists: the curve sets, then the charts.
class GraphRep : public MemberHolder {
 public:
  explicit GraphRep(const char* name);
  GraphRep(const GraphRep& source);      // a copy, 10 right of and below its source
  ~GraphRep() override;

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  Base* duplicate() override { return new GraphRep(*this); }
  int relink() override;
  int update() override { return 1; }
  void unlink(Base* obj) override;
  const char* check() override;
  const char* getCode() override { return nullptr; }
  void generate(FILE* f, int section) override;
  void restoreValues() override;
  void unselect() override;
  Base* findByTypeName(int type, const char* name) override;
  Base* findByTypeId(int type, int id) override;
  Base* findById(int id) override { return findInLists(id); }

  // 42 a curve set, 80 a chart, placed in its list with a unique name; null otherwise.
  NodeObj* createMember(int type, int x, int y, const char* name);
  int addMember(NodeObj* member);
  int removeMember(NodeObj* member);
  int countSelected(int type);
  int countNamed(int type, const char* name);
  void closeCurveSets();
  // The open-plot pass-through: the first open curve set draws its plot (drawPlot); -1 when
  // no curve set is open.
  int drawOpenPlot(OpenGlLib* context, int left, int bottom, int width, int height);
  // Integer means of the box x and y of all members (ALL) or the selected ones (1111) into
  // centreX, centreY; returns their number (nothing stored for none).
  int centre(int which);
  void moveMembers(int dx, int dy, int which);
  // A new list of the members of the kind (42, 80, ALL); null when empty.
  GfxObjList* getAll(int type);
  void detachMembers();                  // both lists emptied, members not deleted
  int elementCount() const { return curveSets.count() + charts.count(); }
  void copyTo(GraphRep* target) const;
  // One member list alone ("%d\n" count and the records): 42 the curve sets, 80 the charts.
  // Reading replaces the list; 0 when cut short (the list then holds what was read).
  int readMemberList(int type, FILE* f, int version);
  int writeMemberList(int type, FILE* f);
  // The members of the kind (42, 80, ALL) sorted by name, in a list shared by all calls.
  GfxObjList* memberList(int type);

  GraphMemberList curveSets{"Crv"};
  GraphMemberList charts{"Cht"};
  int32_t stored = 0;
  int32_t centreX = 0, centreY = 0;     // of the last centre
  Database* database = nullptr;   // of the graph list that holds it (link)

 protected:
  GfxObjList* memberListAt(int i) override {
    return i == 0 ? &curveSets.members : i == 1 ? &charts.members : nullptr;
  }
};

// The graph list of a database (its graphs member).
class GraphList : public ManagerList<GraphRep> {
 public:
  GraphList() : ManagerList(graphs, {TT_Graph, "Gph", ".gph", "Graph", "graphs", "graph", "GraphList::getAll"}) {}
  ~GraphList() { deleteAll(); }

  void restoreValues() override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  const char* check() override { return firstMessage(&Base::check); }
  const char* checkData() override { return firstMessage(&Base::checkData); }

  // "g:m" searches graph g only; "m" every graph in order.
  Base* findMember(int type, const char* name);
  int countNamed(int type, const char* name);
  // In every graph, the first open curve set forgets the pixel positions of its points.
  void resetOpenPlots();

  GfxObjList graphs{"GraphList::graphs"};  // owned

 protected:
  void attach(GraphRep* graph) override { graph->database = database; }
  int removeElement(Base* object) override;
  FILE* openMemberFile(const char* folder, const std::string& name, int* version) override;
};

// A bare name's exchange file "<data>/<sub>/<name><ext>", or "<dir>/<base><ext>" for a name
// with a folder part; empty (with a diagnostic) without a data folder.
std::string exchangeFilePath(const char* name, const char* ext, const char* sub);
// Registers the graph list and the SQL manager as the database's members and answers the
// graph questions of the object framework. Call once at start, before the first Database.
void installGraphs();
