// Runtime graphs and curve sets: building from the generated table, lookups and evaluation.
#include "engine/control/cv_graphs.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "engine/control/database_world.h"
#include "engine/control/cv_lookup.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "models/graph.h"
#include "platform/fs.h"

namespace {

// The line through (x0, y0) and (x1, y1) at x; y0 when the two x are equal.
float onLine(float x0, float y0, float x1, float y1, float x) {
  // Not limited to the segment: for (0, 10) and (10, 20), x = 5 gives 15 and x = 20 gives 30.
  // evalCurve relies on this to extend a curve beyond its ends.
  if (x1 == x0) return y0;
  return ((y1 - y0) * x - y1 * x0 + x1 * y0) / (x1 - x0);
}

// The index i of the bracket xi <= x < x(i+1) of an ascending table with at least two
// entries, by bisection; the caller has answered x below the first and at or above the last.
template <class At>
int bracket(int n, float x, At at) {
  // The loop keeps at(i) <= x < at(j) and halves the gap. For 0, 10, 20, 30 and x = 12: k = 1
  // moves i to 1, k = 2 moves j to 2, and 1 is returned. As i stays below j, the caller can read
  // entry i + 1.
  int i = 0, j = n - 1;
  while (j - i > 1) {
    const int k = (i + j) / 2;
    if (at(k) <= x) {
      i = k;
    } else {
      j = k;
    }
  }
  return i;
}

GraphList* graphListOf(Database* database) {
  return database ? dynamic_cast<GraphList*>(database->graphs) : nullptr;
}

// The design graph of that name in the graph list, or null.
GraphRep* designGraph(GraphList* list, const char* name) {
  // Null and nameless entries are skipped; the first match wins.
  if (!list || !name) return nullptr;
  for (int i = 0; i < list->count(); i++) {
    GraphRep* g = list->at(i);
    if (g && g->name && std::strcmp(g->name, name) == 0) return g;
  }
  return nullptr;
}

// "g:c": the graph before the first ':' and the item after the last; "c": no graph.
void splitItemName(const char* name, std::string* graphName, std::string* item) {
  // "a:b:c" gives graph "a" and item "c", the middle part being dropped. The item never contains a
  // ':', which ends the mutual calls between the manager's findItem and a graph's findCurves or
  // findChart.
  const char* first = std::strchr(name, ':');
  const char* last = std::strrchr(name, ':');
  if (!first) {
    graphName->clear();
    item->assign(name);
    return;
  }
  graphName->assign(name, static_cast<size_t>(first - name));
  item->assign(last + 1);
}

// A name that may be part of a file name: no separator, no "..".
bool fileSafe(const char* name) {
  // Null fails but an empty name passes, so path() tests for an empty chart name itself.
  return name && !std::strchr(name, '/') && !std::strchr(name, '\\') && !std::strstr(name, "..");
}

// Never returns null, so the result can go straight to strcmp and to the printing calls.
const char* nameOf(const BaseItem* item) { return item && item->name ? item->name : ""; }

// The chart of that design name in a graph's design chart list, or null.
ChartRep* designChart(GraphRep* g, const char* name) {
  if (!g || !name) return nullptr;
  for (int i = 0; i < g->charts.count(); i++) {
    auto* c = dynamic_cast<ChartRep*>(g->charts.at(i));
    if (c && c->name && std::strcmp(c->name, name) == 0) return c;
  }
  return nullptr;
}

}  // namespace

// ---- charts ---------------------------------------------------------------------------------------

Cv_Chart::Cv_Chart(int ownerId, int chartId) : Cv_GraphPart(chartId, TT_Chart), owner(ownerId) {}

// Reads the level from the design chart, so the design must outlive the runtime chart.
Cv_Chart::~Cv_Chart() {
  // A chart kept open beyond the ends of runs (level above 9) keeps its file.
  if (file_ && (!def || def->level <= 9)) std::fclose(file_);
  file_ = nullptr;
  lastX = 1e9f;
}

BaseItem* Cv_Chart::getDb() { return def; }

// Database path "db\plant", scenario "Basic", owner 12 and chart "Speed" give
// "db/plant_Basic_12_Speed.cht". An empty result means that no file may be used, and callers must
// test for it before touching the disk.
std::string Cv_Chart::path() const {
  const GeneratedEngine& gen = cvGenerated();
  const char* base = gen.getDatabasePath ? gen.getDatabasePath() : nullptr;
  const char* chart = nameOf(def);
  if (!base || !*base || !*chart || !fileSafe(chart) || !fileSafe(scenarioName.c_str())) return std::string();
  // Backslashes become slashes first, so that the search for the last slash below finds the end of
  // the folder in either notation.
  std::string out = base;
  for (char& c : out)
    if (c == '\\') c = '/';
  // The database's own name (after its folder) must not climb either.
  const size_t slash = out.rfind('/');
  if (!fileSafe(out.c_str() + (slash == std::string::npos ? 0 : slash + 1))) return std::string();
  char tail[64];
  std::snprintf(tail, sizeof tail, "_%d_", owner);
  return out + "_" + scenarioName + tail + chart + ".cht";
}

// At INIT the file left by an earlier run is removed. No new one is made here: setData opens it
// with the first sample, so a chart without data leaves no file.
int Cv_Chart::init(int phase, MData*) {
  if (phase == INIT) {
    const std::string p = path();
    if (!p.empty()) std::remove(p.c_str());
  }
  return 1;
}

// Opens the file on demand, announces the chart once per opening, then writes the sample if it is
// far enough from the last one written.
void Cv_Chart::setData(float x, float first, float second) {
  if (!file_) {
    const std::string p = path();
    if (!p.empty()) {
      // Mode "w" empties the file, so a chart that was closed and gets data again starts from
      // nothing.
      file_ = std::fopen(p.c_str(), "w");
      if (!file_) {
        // The database folder made (never through a shell), then once more.
        fsMakeDirs(p.substr(0, p.rfind('/')).c_str());
        file_ = std::fopen(p.c_str(), "w");
      }
    }
    // The sample is lost and file_ stays null, so the next sample tries to open the file again and
    // reports again if that fails.
    if (!file_) {
      char title[120], text[600];
      std::snprintf(title, sizeof title, "Cv_Chart %s", nameOf(def));
      std::snprintf(text, sizeof text, "Cv_Chart::setData() Error:\ncannot create <%s>!\n",
                    p.empty() ? "(a chart or scenario name that cannot be a file name)" : p.c_str());
      // Passed through "%s" because the text holds names and a path, which may contain a percent
      // sign.
      rtcLog("%s", text);
      if (cv_rtc) cv_rtc->inform(title, text);
      return;
    }
    EvtData payload;
    // Zeroing first also ends the name: strncpy copies at most 79 characters and adds no
    // terminator when the name is that long.
    std::memset(&payload, 0, sizeof payload);
    const int32_t chartId = id;
    // Copied as bytes, as raw is a plain byte area; the id goes at its start and the name at
    // offset 88.
    std::memcpy(payload.raw, &chartId, sizeof chartId);
    std::strncpy(reinterpret_cast<char*>(payload.raw + 88), nameOf(def), 79);
    simEvents.push("_PopupChart", "", &payload, 0, 0);
  }
  const bool every = def && def->everySample;
  const float interval = def ? def->axisX.step : 0.0f;
  // Thins the samples to a third of the axis step: with a step of 0.3, the next line is written
  // once x has moved by about 0.1 in either direction. lastX starts at 1e9 after a close, so the
  // first sample passes. A step of 0, or no design, keeps every sample.
  if (every || std::fabs(x - lastX) >= interval / 3.0f) {
    std::fprintf(file_, "%f\t%f\t%f\n", static_cast<double>(x), static_cast<double>(first),
                 static_cast<double>(second));
    // Hands each line to the system at once, so another program can read the curve while the run
    // goes on.
    std::fflush(file_);
    lastX = x;
  }
}

// Ignores the level, unlike closeFile. The file is closed before it is removed because Windows
// refuses to delete a file opened this way.
void Cv_Chart::closeAndDelete() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  lastX = 1e9f;
  const std::string p = path();
  if (!p.empty()) std::remove(p.c_str());
}

void Cv_Chart::closeFile(int level) {
  // A design level of 5 survives closeFile(4) and is closed by closeFile(5). A chart without a
  // design is closed at any level.
  if (def && level < def->level) return;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  lastX = 1e9f;
}

void Cv_Chart::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "      +++ Chart %s of entity %d is %s\n", nameOf(def), owner, file_ ? "open" : "closed");
}

// Writes lastX, then the owner; restore must read them in that order. The chart's id is written
// before this by the graph.
int Cv_Chart::snapshot(SnapshotStream* stream) {
  return stream && stream->putFloat(lastX) && stream->putInt32(owner) ? 1 : 0;
}

int Cv_Chart::restore(SnapshotStream* stream) {
  float x = 0;
  int32_t who = 0;
  // Both values are read into locals first, so a record cut short leaves the chart as it was.
  if (!stream || !stream->getFloat(&x) || !stream->getInt32(&who)) return 0;
  lastX = x;
  owner = who;
  return 1;
}

// ---- curve sets -----------------------------------------------------------------------------------

Cv_Curves::Cv_Curves(int id) : Cv_GraphPart(id, TT_Curves) {}

BaseItem* Cv_Curves::getDb() { return db; }

// Recomputes the statistics in every phase, so db must be set before init is called.
int Cv_Curves::init(int, MData*) {
  computeStats();
  return 1;
}

// Keeps one entry per design curve at the same index, which statOf depends on. The mean is that of
// the points' y values, without regard to their spacing in x: y values 0, 0 and 6 give 2. A curve
// without points gets minimum 1e9, maximum -1e9 and mean 0.
void Cv_Curves::computeStats() {
  stats_.clear();
  if (!db) return;
  for (const CurveRec* c : db->curves) {
    Stats s{1e9f, -1e9f, 0.0f};
    double sum = 0;
    for (const CurvePoint& p : c->points) {
      if (p.y < s.minimum) s.minimum = p.y;
      if (p.y > s.maximum) s.maximum = p.y;
      sum += p.y;
    }
    s.mean = c->points.empty() ? 0.0f : static_cast<float>(sum / c->points.size());
    stats_.push_back(s);
  }
}

// outsideMode decides what happens at and beyond the end points: 1 holds the end value, 2 gives
// outsideValue, anything else extends the end segment. For (0, 0) and (10, 20), x = 15 gives 20,
// outsideValue or 30. Fewer than two points give 0, since there is no segment to use.
float Cv_Curves::evalCurve(const CurveRec* curve, float x) const {
  if (!curve || curve->points.size() < 2 || !db) return 0.0f;
  const std::vector<CurvePoint>& p = curve->points;
  const int n = static_cast<int>(p.size());
  const int rule = db->outsideMode;
  if (x <= p[0].x) {
    if (rule == 1) return p[0].y;
    if (rule == 2) return db->outsideValue;
    return onLine(p[0].x, p[0].y, p[1].x, p[1].y, x);
  }
  if (x >= p[n - 1].x) {
    if (rule == 1) return p[n - 1].y;
    if (rule == 2) return db->outsideValue;
    return onLine(p[n - 2].x, p[n - 2].y, p[n - 1].x, p[n - 1].y, x);
  }
  // Here x lies strictly between the first and the last point, as bracket requires.
  const int i = bracket(n, x, [&](int k) { return p[static_cast<size_t>(k)].x; });
  return onLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, x);
}

// An index without statistics gives 0; any selector other than 0 and 1 means the mean.
float Cv_Curves::statOf(int curve, int which) const {
  if (curve < 0 || curve >= static_cast<int>(stats_.size())) return 0.0f;
  const Stats& s = stats_[static_cast<size_t>(curve)];
  return which == 0 ? s.minimum : which == 1 ? s.maximum : s.mean;
}

namespace {

// A per-curve value of the family interpolated over z: the end curve outside the z range.
template <class Value>
float familyAt(const std::vector<CurveRec*>& curves, float z, Value value) {
  // The curves must be in ascending order of z for the bisection to hold. With curves at z = 0 and
  // 10 whose values are 4 and 8, z = 2.5 gives 5. The value function is called only for the one or
  // two curves needed.
  const int n = static_cast<int>(curves.size());
  if (n == 0) return 0.0f;
  if (n == 1 || z <= curves[0]->z) return value(0);
  if (z >= curves[static_cast<size_t>(n - 1)]->z) return value(n - 1);
  const int i = bracket(n, z, [&](int k) { return curves[static_cast<size_t>(k)]->z; });
  const float za = curves[static_cast<size_t>(i)]->z, zb = curves[static_cast<size_t>(i + 1)]->z;
  return onLine(za, value(i), zb, value(i + 1), z);
}

}  // namespace

// Evaluates the neighbouring curves at x first, then interpolates between the two results over z.
float Cv_Curves::getValue(float x, float z) {
  if (!db) return 0.0f;
  return familyAt(db->curves, z, [&](int k) { return evalCurve(db->curves[static_cast<size_t>(k)], x); });
}

// Interpolates the stored minima of the neighbouring curves. Between two curves this is a blend of
// their minima, not the minimum of the blended curve, as the two may lie at different x.
float Cv_Curves::getMin(float z) {
  return db ? familyAt(db->curves, z, [&](int k) { return statOf(k, 0); }) : 0.0f;
}

float Cv_Curves::getMax(float z) {
  return db ? familyAt(db->curves, z, [&](int k) { return statOf(k, 1); }) : 0.0f;
}

float Cv_Curves::getMean(float z) {
  return db ? familyAt(db->curves, z, [&](int k) { return statOf(k, 2); }) : 0.0f;
}

// ---- graphs ---------------------------------------------------------------------------------------

Cv_Graph::Cv_Graph(int id) : Cv_GraphPart(id, TT_Graph) {}

Cv_Graph::~Cv_Graph() = default;

BaseItem* Cv_Graph::getDb() { return db; }

// The base class has no curve class to make; addCurves logs the null and leaves the set out.
Cv_Curves* Cv_Graph::createCurves(int) { return nullptr; }

void Cv_Graph::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "    +++ Graph %s is %s\n", db && db->name ? db->name : "",
               disabled ? "disabled" : "enabled");
  for (int i = 0; i < charts.nbElem(); i++) charts.get(i)->dump(out);
}

// The record is the number of charts, then for each its id, lastX and owner. Curve sets are not
// written, as their values come from the design.
int Cv_Graph::snapshot(SnapshotStream* stream) {
  if (!stream || !stream->putInt32(charts.nbElem())) return 0;
  for (int i = 0; i < charts.nbElem(); i++) {
    Cv_Chart* c = charts.get(i);
    if (!stream->putInt32(c->id) || !c->snapshot(stream)) return 0;
  }
  return 1;
}

// Touches no graph, so that the manager can read a whole snapshot before applying any of it. On
// failure the output may hold some of the records, and both callers then drop it.
int Cv_Graph::readCharts(SnapshotStream* stream, std::vector<ChartState>* out) {
  int32_t n = 0;
  if (!stream || !stream->getInt32(&n) || n < 0) return 0;
  // One record at a time: a count beyond the file fails at its end, having kept only what
  // the file held.
  for (int32_t i = 0; i < n; i++) {
    int32_t chartId = 0;
    if (!stream->getInt32(&chartId)) return 0;
    // A throwaway chart reads the record, which keeps the format in one place, in snapshot and
    // restore of Cv_Chart.
    Cv_Chart read(0, chartId);
    if (!read.restore(stream)) return 0;
    out->push_back(ChartState{chartId, read.owner, read.lastX});
  }
  return 1;
}

void Cv_Graph::applyCharts(const std::vector<ChartState>& states) {
  for (const ChartState& s : states) {
    for (int i = 0; i < charts.nbElem(); i++) {
      Cv_Chart* c = charts.get(i);
      // The id alone is not enough: one design chart has a runtime chart per entity, all with the
      // same id. States that match no chart are ignored, and charts without a state keep their
      // lastX.
      if (c->id == s.id && c->owner == s.owner) c->lastX = s.lastX;
    }
  }
}

int Cv_Graph::restore(SnapshotStream* stream) {
  std::vector<ChartState> states;
  if (!readCharts(stream, &states)) return 0;
  applyCharts(states);
  return 1;
}

Cv_Curves* Cv_Graph::findCurves(const char* name) {
  if (!name) return nullptr;
  // A qualified name may mean another graph, so the manager looks it up; it calls back with the
  // bare item name.
  if (std::strchr(name, ':')) {
    Cv_GraphManager* mgr = graph();
    return mgr ? static_cast<Cv_Curves*>(mgr->findItem(TT_Curves, name)) : nullptr;
  }
  return findNamedIn(curves, name);
}

Cv_Chart* Cv_Graph::createChart(Cv_Entity*, int) { return nullptr; }

Cv_Base* Cv_Graph::findOwnerChart(int kind, Cv_Base* owner, const char* name) {
  if (kind != TT_Chart || !owner) return nullptr;
  return findChartOf(owner->id, name);
}

Cv_Chart* Cv_Graph::findChart(const char* name) {
  if (!name) return nullptr;
  if (std::strchr(name, ':')) {
    Cv_GraphManager* mgr = graph();
    return mgr ? static_cast<Cv_Chart*>(mgr->findItem(TT_Chart, name)) : nullptr;
  }
  // Takes the first chart of that name, whoever owns it; findChartOf is the lookup for one entity.
  for (int i = 0; i < charts.nbElem(); i++)
    if (std::strcmp(nameOf(charts.get(i)->def), name) == 0) return charts.get(i);
  return nullptr;
}

Cv_Chart* Cv_Graph::findChartOf(int ownerId, const char* name) {
  if (!name) return nullptr;
  // Drops a prefix up to the first colon followed by a space: "Speed: Left" is looked up as
  // "Left". A colon without the space is kept as part of the name.
  if (const char* after = std::strstr(name, ": ")) name = after + 2;
  for (int i = 0; i < charts.nbElem(); i++) {
    Cv_Chart* c = charts.get(i);
    if (c->owner == ownerId && std::strcmp(nameOf(c->def), name) == 0) return c;
  }
  return nullptr;
}

// The design and the scenario name are set before init, because init removes the old file at
// path(), which is built from both. There is no check here for a chart the entity already has;
// buildCharts makes that check itself.
Cv_Chart* Cv_Graph::addChart(Cv_Entity* owner, ChartRep* definition) {
  if (!owner || !definition) return nullptr;
  Cv_Chart* c = createChart(owner, definition->id);
  if (!c) return nullptr;
  c->def = definition;
  c->graph = this;
  c->scenarioName = owner->scenario ? owner->scenario->getName() : (cvCurrentScenario ? cvCurrentScenario->getName() : "");
  c->init(INIT, nullptr);
  c->reset(gEvent());
  charts.addElem(c);
  return c;
}

void Cv_Graph::buildCharts(ChartRep* definition) {
  if (!definition) return;
  Database* database = db ? db->database : nullptr;
  // Done before the items' entity ids are used below.
  if (database) definition->relinkEntities(database);
  Cv_Scenario* scen = cvCurrentScenario;
  if (!scen || !definition->on) return;
  for (const ChartItem& item : definition->items) {
    Cv_Entity* owner = scen->findEntity(item.entityId);
    // Several items may name the same entity, as when one chart shows two of its values; the first
    // makes the chart and the others find it. For the same reason a second call adds no
    // duplicates.
    if (!owner || findChartOf(owner->id, nameOf(definition))) continue;
    addChart(owner, definition);
  }
}

void Cv_Graph::closeCharts(int level) {
  for (int i = 0; i < charts.nbElem(); i++) charts.get(i)->closeFile(level);
}

void Cv_Graph::addCurves(CurvesRep* design) {
  if (!design) return;
  // The same design set once: by the object, since sets made without an id counter share
  // the id -1.
  for (int i = 0; i < curves.nbElem(); i++) {
    if (curves.get(i)->db == design) return;
  }
  Cv_Curves* set = createCurves(design->id);
  if (!set) {
    rtcLog("Fix the database in the GUI and save\n");
    return;
  }
  // Must come before init, which computes the statistics from the design.
  set->db = design;
  set->graph = this;
  set->init(INIT, nullptr);
  set->reset(gEvent());
  curves.addElem(set);
}

void Cv_Graph::resetCurves() {
  for (int i = 0; i < curves.nbElem(); i++) curves.get(i)->reset(gEvent());
}

// ---- manager --------------------------------------------------------------------------------------

Cv_GraphManager::~Cv_GraphManager() = default;

int Cv_GraphManager::build(RuntimeWorld* world) {
  return buildFrom(graphListOf(worldDatabase(world)));
}

int Cv_GraphManager::buildFrom(GraphList* list) {
  // Kept for createChart, which searches the designs later, so the list must outlive its use by
  // this manager.
  list_ = list;
  const GeneratedEngine& gen = cvGenerated();
  const GraphTableRow* table = gen.getGraphTbl ? gen.getGraphTbl() : nullptr;
  if (!table || !gen.createGraph) return graphs.nbElem();
  for (const GraphTableRow* row = table; row->valid; row++) {
    Cv_Graph* g = gen.createGraph(row->id);
    if (!g) continue;
    // Graphs are matched to their design by name, while the runtime graph gets its id from the
    // row. A graph without a design is kept here and reported by buildCharts.
    g->db = designGraph(list, row->name);
    if (g->db) {
      for (int i = 0; i < g->db->curveSets.count(); i++) {
        g->addCurves(static_cast<CurvesRep*>(g->db->curveSets.at(i)));
      }
    }
    graphs.addElem(g, UNIQ);
  }
  return graphs.nbElem();
}

Cv_Graph* Cv_GraphManager::findById(int id) { return findIdIn(graphs, id); }

// Goes through the generated table again and creates a graph that is not held yet, provided it has
// a design.
void Cv_GraphManager::buildCharts(GraphList* list) {
  const GeneratedEngine& gen = cvGenerated();
  const GraphTableRow* table = gen.getGraphTbl ? gen.getGraphTbl() : nullptr;
  if (!table) return;
  for (const GraphTableRow* row = table; row->valid; row++) {
    Cv_Graph* g = findById(row->id);
    if (!g && gen.createGraph && (g = gen.createGraph(row->id)) != nullptr) {
      g->db = designGraph(list, row->name);
      if (g->db) {
        graphs.addElem(g, UNIQ);
      } else {
        // Not yet added to graphs, so nothing else owns it.
        delete g;
        g = nullptr;
      }
    }
    if (!g || !g->db) {
      rtcLog("Cannot initiate Graph (%.80s)!\n", row->name);
      continue;
    }
    // An entry that is not a chart design becomes null in the cast, and the graph's buildCharts
    // returns at once on null.
    for (int i = 0; i < g->db->charts.count(); i++) g->buildCharts(dynamic_cast<ChartRep*>(g->db->charts.at(i)));
  }
}

void Cv_GraphManager::closeCharts(int level) {
  for (int i = 0; i < graphs.nbElem(); i++)
    if (!graphs.get(i)->disabled) graphs.get(i)->closeCharts(level);
}

Cv_Base* Cv_GraphManager::findChart(Cv_Base* owner, const char* name) {
  if (!owner || !name) return nullptr;
  std::string graphName, item;
  splitItemName(name, &graphName, &item);
  for (int i = 0; i < graphs.nbElem(); i++) {
    Cv_Graph* g = graphs.get(i);
    // Without a graph part every graph is searched in order and the first hit wins; with one, only
    // graphs of that name are.
    if (!graphName.empty() && !g->isNamed(graphName.c_str())) continue;
    if (Cv_Chart* c = g->findChartOf(owner->id, item.c_str())) return c;
  }
  return nullptr;
}

void Cv_GraphManager::chartData(Cv_Base* chart, float x, float first, float second) {
  // The type code is tested before the cast, so null and items of other kinds are ignored.
  if (chart && chart->type == TT_Chart) static_cast<Cv_Chart*>(chart)->setData(x, first, second);
}

void Cv_GraphManager::removeChartFile(Cv_Base* chart) {
  if (chart && chart->type == TT_Chart) static_cast<Cv_Chart*>(chart)->closeAndDelete();
}

// Looks first for a runtime chart of that name, whoever owns it, and reuses its design and graph
// for the new entity. Only when there is none are the design graphs searched, which covers a chart
// that no entity has yet.
Cv_Chart* Cv_GraphManager::createChart(const char* name, Cv_Entity* entity) {
  if (!name || !entity) return nullptr;
  if (auto* found = static_cast<Cv_Chart*>(findItem(TT_Chart, name))) {
    auto* g = static_cast<Cv_Graph*>(found->graph);
    return g ? g->addChart(entity, found->def) : nullptr;
  }
  std::string graphName, item;
  splitItemName(name, &graphName, &item);
  // list_ is null until buildFrom has run, and the loop is then skipped.
  for (int i = 0; list_ && i < list_->count(); i++) {
    GraphRep* design = list_->at(i);
    ChartRep* def = designChart(design, item.c_str());
    if (!def || (!graphName.empty() && std::strcmp(nameOf(design), graphName.c_str()) != 0)) continue;
    for (int k = 0; k < graphs.nbElem(); k++)
      if (graphs.get(k)->db == design) return graphs.get(k)->addChart(entity, def);
  }
  return nullptr;
}

Cv_Graph* Cv_GraphManager::find(const char* name) { return findNamedIn(graphs, name); }

// The object returned matches the kind asked for, which is what lets callers cast the result
// without a test of their own. Other kinds give null.
Cv_Base* Cv_GraphManager::findItem(int kind, const char* name) {
  if (!name) return nullptr;
  if (kind == TT_Graph) return find(name);
  if (kind != TT_Curves && kind != TT_Chart) return nullptr;
  std::string graphName, item;
  splitItemName(name, &graphName, &item);
  for (int i = 0; i < graphs.nbElem(); i++) {
    Cv_Graph* g = graphs.get(i);
    if (!graphName.empty() && !g->isNamed(graphName.c_str())) continue;
    if (kind == TT_Curves) {
      if (Cv_Curves* c = g->findCurves(item.c_str())) return c;
    } else if (Cv_Chart* c = g->findChart(item.c_str())) {
      return c;
    }
  }
  return nullptr;
}

Cv_Base* Cv_GraphManager::findElement(const char* graphName, const char* element) {
  Cv_Graph* g = find(graphName);
  return g ? g->findCurves(element) : nullptr;
}

void Cv_GraphManager::resetAll() {
  for (int i = 0; i < graphs.nbElem(); i++) graphs.get(i)->resetCurves();
}

void Cv_GraphManager::dumpAll(FILE* stream) {
  for (int i = 0; i < graphs.nbElem(); i++) {
    if (!graphs.get(i)->disabled) graphs.get(i)->dump(stream);
  }
}

// Writes the number of graphs, then each graph's id followed by its chart record; restore reads
// the same layout.
int Cv_GraphManager::snapshot(SnapshotStream* stream) {
  if (!stream || !stream->putInt32(graphs.nbElem())) return 0;
  for (int i = 0; i < graphs.nbElem(); i++) {
    Cv_Graph* g = graphs.get(i);
    if (!stream->putInt32(g->id) || !g->snapshot(stream)) return 0;
  }
  return 1;
}

// Works in two passes: everything is read into a list first and applied only when the last record
// is complete. A stream cut short therefore returns 0 with every chart unchanged.
int Cv_GraphManager::restore(SnapshotStream* stream) {
  int32_t n = 0;
  if (!stream || !stream->getInt32(&n) || n < 0) return 0;
  std::vector<std::pair<int32_t, std::vector<Cv_Graph::ChartState>>> read;
  for (int32_t i = 0; i < n; i++) {
    int32_t graphId = 0;
    std::vector<Cv_Graph::ChartState> states;
    if (!stream->getInt32(&graphId) || !Cv_Graph::readCharts(stream, &states)) {
      rtcLog("Restore: graph record cut short\n");
      return 0;
    }
    read.emplace_back(graphId, std::move(states));
  }
  for (const auto& r : read) {
    // A graph in the snapshot that no longer exists was read to keep the stream in step, and is
    // dropped here.
    if (Cv_Graph* g = findById(r.first)) g->applyCharts(r.second);
  }
  return 1;
}

// Gives null without a controller, or when its graphs field holds another type, so callers test
// the result.
Cv_GraphManager* graph() {
  return cv_rtc ? dynamic_cast<Cv_GraphManager*>(cv_rtc->graphs) : nullptr;
}
