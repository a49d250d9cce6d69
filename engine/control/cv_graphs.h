// Runtime graphs: every graph of the generated graph table becomes a `Cv_Graph` holding a
// `Cv_Curves` per design curve set; the controller keeps them in its `Cv_GraphManager` (the
// `graphs` field). Curve sets answer lookups y(x, z) on their design curves (one curve per z,
// points ascending in x), with the set's out-of-range rule at both ends. Graphs are not
// ticked and keep their state across a snapshot restore. Charts (kind 80) are not built in
// this engine: their look-ups answer null.
#pragma once

#include <cstdint>
#include <vector>

#include "core/array.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/engine_services.h"

class CurvesRep;
class CurveRec;
class Database;
class GraphList;
class GraphRep;

// A row of the generated graph table (valid 0 ends it).
struct GraphTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};

class Cv_Curves : public Cv_Base {
 public:
  explicit Cv_Curves(int id);

  int init(int phase, MData* data) override;   // computeStats
  int tic() override { return 0; }
  int cond() override { return 0; }
  void dump(FILE*) override {}
  BaseItem* getDb() override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }
  int rebuild() override { return 1; }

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

class Cv_Graph : public Cv_Base {
 public:
  explicit Cv_Graph(int id);
  ~Cv_Graph() override;

  int init(int, MData*) override { return 1; }
  int tic() override { return 0; }
  int cond() override { return 0; }
  void dump(FILE* stream) override;
  BaseItem* getDb() override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }
  int rebuild() override { return 1; }

  // The generated set of a design curve-set id; null for an id it does not know.
  virtual Cv_Curves* createCurves(int curvesId);

  // A name with ':' is looked up through the manager; else the graph's own set of that name.
  Cv_Curves* findCurves(const char* name);
  // Charts are not built here: null.
  Cv_Base* findOwnerChart(int kind, Cv_Base* owner, const char* name);
  // Nothing when a set of that id is there; else creates, links, initialises and appends it.
  // "Fix the database in the GUI and save" when the generated code does not know the set.
  void addCurves(CurvesRep* design);
  void resetCurves();

  DArray<Cv_Curves> curves;   // owned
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
  // Reuses or makes the table's graphs; "Cannot initiate Graph (%s)!" for one without design
  // record; no chart is made in this engine.
  void buildCharts(GraphList* list);
  // The start of a run: buildCharts over the database of build.
  void start() override { buildCharts(list_); }
  void state(int) override {}
  Cv_Base* findElement(const char* graph, const char* element) override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }
  void rebuild() override {}

  Cv_Graph* find(const char* name);
  // 41 a graph; 42 a curve set ("g:c" only in graph g, "c" the first anywhere); 80 (charts)
  // and other kinds null.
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
