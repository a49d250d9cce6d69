// Runtime graphs: every graph of the generated graph table becomes a `Cv_Graph` holding a
// `Cv_Curves` per design curve set; the controller keeps them in its `Cv_GraphManager` (the
// `graphs` field). Curve sets answer lookups y(x, z) on their design curves (one curve per z,
// points ascending in x), with the set's out-of-range rule at both ends. Graphs are not
// ticked; a snapshot holds their charts' state (curve sets keep theirs). At the start of a run every chart
// of a graph becomes one `Cv_Chart` per registered entity of the scenario, which appends the
// samples its entity gives to "<database path>_<scenario>_<entity id>_<chart>.cht" (text,
// one "x\tfirst\tsecond" line a sample, flushed line by line).
#pragma once

#include <cstdint>
#include <vector>

#include "core/array.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/engine_services.h"

class ChartRep;
class CurvesRep;
class CurveRec;
class Cv_Entity;
class Database;
class GraphList;
class GraphRep;

// A row of the generated graph table (valid 0 ends it).
struct GraphTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};

// What the runtime parts of a graph share: they are never ticked, raise no condition and have
// nothing to rebuild after a restore.
class Cv_GraphPart : public Cv_Base {
 public:
  Cv_GraphPart(int id, int type) : Cv_Base(id, type) {}

  int tic() override { return 0; }
  int cond() override { return 0; }
  int rebuild() override { return 1; }
};

class Cv_Curves : public Cv_GraphPart {
 public:
  explicit Cv_Curves(int id);

  int init(int phase, MData* data) override;   // computeStats
  void dump(FILE*) override {}
  BaseItem* getDb() override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }

  // The family at (x, z): the two curves around z interpolated; z outside the curves' range
  // takes the end curve. 0 for a set without curves or a curve under two points.
  float getValue(float x, float z);
  float getMin(float z);
  float getMax(float z);
  float getMean(float z);
  // One curve at x with the set's out-of-range rule (1 end value, 2 constant, else the end
  // segment's line).
  float evalCurve(const CurveRec* curve, float x) const;
  void computeStats();

  CurvesRep* db = nullptr;
  Cv_Base* graph = nullptr;

 private:
  struct Stats {
    float minimum, maximum, mean;
  };
  // Interpolates a per-curve value over z.
  float overZ(float z, float (*pick)(const Cv_Curves*, int));
  float statOf(int curve, int which) const;
  std::vector<Stats> stats_;
};

// A chart of one owner entity (type 80). Its data file opens at the first sample; the first
// sample is always written, then one whenever x has moved by a third of the definition's
// sampling interval (the X-axis step) unless every sample is kept.
class Cv_Chart : public Cv_GraphPart {
 public:
  Cv_Chart(int ownerId, int id);
  ~Cv_Chart() override;

  int init(int phase, MData* data) override;   // INIT deletes the data file of the path
  void dump(FILE* stream) override;
  BaseItem* getDb() override;
  // float last x, int32 owner id.
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;

  void setData(float x, float first, float second);
  void closeAndDelete();
  // Closes the file when level is at least the definition's level.
  void closeFile(int level);
  // "<database path>_<scenario>_<owner>_<chart>.cht" ('/' for '\\'); empty when the
  // scenario or chart name holds '/' or "..".
  std::string path() const;
  bool isOpen() const { return file_ != nullptr; }

  ChartRep* def = nullptr;
  Cv_Base* graph = nullptr;
  std::string scenarioName;
  int32_t owner = 0;
  float lastX = 1e9f;

 private:
  FILE* file_ = nullptr;
};

class Cv_Graph : public Cv_GraphPart {
 public:
  explicit Cv_Graph(int id);
  ~Cv_Graph() override;

  int init(int, MData*) override { return 1; }
  void dump(FILE* stream) override;
  BaseItem* getDb() override;
  // The charts' record: int32 count, then per chart int32 id and its own record (last x,
  // owner id). Curve sets write nothing (they keep their state).
  int snapshot(SnapshotStream* stream) override;
  // Reads a whole record, then gives each chart of the same id and owner its last x; a
  // record cut short changes nothing (0).
  int restore(SnapshotStream* stream) override;

  // A chart's part of a record read back.
  struct ChartState {
    int32_t id;
    int32_t owner;
    float lastX;
  };
  static int readCharts(SnapshotStream* stream, std::vector<ChartState>* out);
  // Charts of this graph without a state keep theirs; states of charts the graph does not
  // hold (another run's entities) are passed over.
  void applyCharts(const std::vector<ChartState>& states);

  // The generated set of a design curve-set id; null for an id it does not know.
  virtual Cv_Curves* createCurves(int curvesId);
  // The generated chart of a design chart id for the owner; null for an id it does not know.
  virtual Cv_Chart* createChart(Cv_Entity* owner, int chartId);

  // A name with ':' is looked up through the manager; else the graph's own set of that name.
  Cv_Curves* findCurves(const char* name);
  // Kind 80: the chart of that owner and name (findChartOf); other kinds null.
  Cv_Base* findOwnerChart(int kind, Cv_Base* owner, const char* name);
  // A name with ':' is looked up through the manager (kind 80); else the graph's own chart.
  Cv_Chart* findChart(const char* name);
  // The chart of that owner and name; in a name with ':' only the text after ": " counts.
  Cv_Chart* findChartOf(int ownerId, const char* name);
  // The definition's registered entities resolved against the database (those gone are
  // dropped); a chart for each one in the scenario that has none yet, when the chart is on.
  void buildCharts(ChartRep* definition);
  // A chart of the definition for the owner: made by createChart, given its definition,
  // graph and scenario, INIT (the old file deleted), reset and added; null when the factory
  // does not know the id.
  Cv_Chart* addChart(Cv_Entity* owner, ChartRep* definition);
  void closeCharts(int level);
  // Nothing when a set of that id is there; else creates, links, initialises and appends it.
  // "Fix the database in the GUI and save" when the generated code does not know the set.
  void addCurves(CurvesRep* design);
  void resetCurves();

  DArray<Cv_Curves> curves;   // owned
  DArray<Cv_Chart> charts;    // owned
  GraphRep* db = nullptr;
};

class Cv_GraphManager : public Cv_GraphMgr {
 public:
  Cv_GraphManager() = default;
  ~Cv_GraphManager() override;
  Cv_GraphManager(const Cv_GraphManager&) = delete;
  Cv_GraphManager& operator=(const Cv_GraphManager&) = delete;

  // From the generated graph table and factory, over the database's graph list.
  int build(RuntimeWorld* world) override;
  int buildFrom(GraphList* list);
  // Reuses or makes the table's graphs and builds every chart of their design graphs;
  // "Cannot initiate Graph (%s)!" for one without design record.
  void buildCharts(GraphList* list);
  // The start of a run: buildCharts over the database of build.
  void start() override { buildCharts(list_); }
  // 8 at a stop, 9 at the end: the chart files of that level and below close.
  void state(int state) override { closeCharts(state); }
  void closeCharts(int level);
  Cv_Base* findChart(Cv_Base* owner, const char* name) override;
  void chartData(Cv_Base* chart, float x, float first, float second) override;
  void removeChartFile(Cv_Base* chart) override;
  // A chart for the entity from the chart named name (found, or its definition in the graph
  // list); null when neither exists.
  Cv_Chart* createChart(const char* name, Cv_Entity* entity);
  Cv_Base* findElement(const char* graph, const char* element) override;
  // int32 graph count, then per graph int32 id and its record (its charts). Restore reads
  // every graph's record before any chart takes its state: a record cut short changes
  // nothing (0); a graph that is not in this run is passed over.
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  void rebuild() override {}

  Cv_Graph* find(const char* name);
  // 41 a graph; 42 a curve set, 80 a chart ("g:c" only in graph g, "c" the first anywhere);
  // other kinds null.
  Cv_Base* findItem(int kind, const char* name);
  void resetAll();
  void dumpAll(FILE* stream);
  int count() const { return graphs.nbElem(); }
  Cv_Graph* get(int i) const { return graphs.get(i); }

  DArray<Cv_Graph> graphs;    // owned

 private:
  Cv_Graph* findById(int id);
  GraphList* list_ = nullptr;
};

// The controller's graph manager, or null.
Cv_GraphManager* graph();
