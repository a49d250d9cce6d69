// Runtime graphs and curve sets: building from the generated table, lookups and evaluation.
#include "engine/control/cv_graphs.h"

#include <cstring>
#include <string>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "engine/control/database_world.h"
#include "engine/control/cv_lookup.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "models/graph.h"

namespace {

// The line through (x0, y0) and (x1, y1) at x; y0 when the two x are equal.
float onLine(float x0, float y0, float x1, float y1, float x) {
  if (x1 == x0) return y0;
  return ((y1 - y0) * x - y1 * x0 + x1 * y0) / (x1 - x0);
}

// The index i of the bracket xi <= x < x(i+1) of an ascending table with at least two
// entries, by bisection; the caller has answered x below the first and at or above the last.
template <class At>
int bracket(int n, float x, At at) {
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
  if (!list || !name) return nullptr;
  for (int i = 0; i < list->count(); i++) {
    GraphRep* g = list->at(i);
    if (g && g->name && std::strcmp(g->name, name) == 0) return g;
  }
  return nullptr;
}

// "g:c": the graph before the first ':' and the item after the last; "c": no graph.
void splitItemName(const char* name, std::string* graphName, std::string* item) {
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

}  // namespace

// ---- curve sets -----------------------------------------------------------------------------------

Cv_Curves::Cv_Curves(int id) : Cv_Base(id, TT_Curves) {}

BaseItem* Cv_Curves::getDb() { return db; }

int Cv_Curves::init(int, MData*) {
  computeStats();
  return 1;
}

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
  const int i = bracket(n, x, [&](int k) { return p[static_cast<size_t>(k)].x; });
  return onLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, x);
}

float Cv_Curves::statOf(int curve, int which) const {
  if (curve < 0 || curve >= static_cast<int>(stats_.size())) return 0.0f;
  const Stats& s = stats_[static_cast<size_t>(curve)];
  return which == 0 ? s.minimum : which == 1 ? s.maximum : s.mean;
}

namespace {

// A per-curve value of the family interpolated over z: the end curve outside the z range.
template <class Value>
float familyAt(const std::vector<CurveRec*>& curves, float z, Value value) {
  const int n = static_cast<int>(curves.size());
  if (n == 0) return 0.0f;
  if (n == 1 || z <= curves[0]->z) return value(0);
  if (z >= curves[static_cast<size_t>(n - 1)]->z) return value(n - 1);
  const int i = bracket(n, z, [&](int k) { return curves[static_cast<size_t>(k)]->z; });
  const float za = curves[static_cast<size_t>(i)]->z, zb = curves[static_cast<size_t>(i + 1)]->z;
  return onLine(za, value(i), zb, value(i + 1), z);
}

}  // namespace

float Cv_Curves::getValue(float x, float z) {
  if (!db) return 0.0f;
  return familyAt(db->curves, z, [&](int k) { return evalCurve(db->curves[static_cast<size_t>(k)], x); });
}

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

Cv_Graph::Cv_Graph(int id) : Cv_Base(id, TT_Graph) {}

Cv_Graph::~Cv_Graph() = default;

BaseItem* Cv_Graph::getDb() { return db; }

Cv_Curves* Cv_Graph::createCurves(int) { return nullptr; }

void Cv_Graph::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "    +++ Graph %s is %s\n", db && db->name ? db->name : "",
               disabled ? "disabled" : "enabled");
}

Cv_Curves* Cv_Graph::findCurves(const char* name) {
  if (!name) return nullptr;
  if (std::strchr(name, ':')) {
    Cv_GraphManager* mgr = graph();
    return mgr ? static_cast<Cv_Curves*>(mgr->findItem(TT_Curves, name)) : nullptr;
  }
  return findNamedIn(curves, name);
}

Cv_Base* Cv_Graph::findOwnerChart(int, Cv_Base*, const char*) { return nullptr; }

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
  list_ = list;
  const GeneratedEngine& gen = cvGenerated();
  const GraphTableRow* table = gen.getGraphTbl ? gen.getGraphTbl() : nullptr;
  if (!table || !gen.createGraph) return graphs.nbElem();
  for (const GraphTableRow* row = table; row->valid; row++) {
    Cv_Graph* g = gen.createGraph(row->id);
    if (!g) continue;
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
        delete g;
        g = nullptr;
      }
    }
    // Charts come with the run recording; a graph without design record has none either.
    if (!g || !g->db) rtcLog("Cannot initiate Graph (%.80s)!\n", row->name);
  }
}

Cv_Graph* Cv_GraphManager::find(const char* name) { return findNamedIn(graphs, name); }

Cv_Base* Cv_GraphManager::findItem(int kind, const char* name) {
  if (!name) return nullptr;
  if (kind == TT_Graph) return find(name);
  if (kind != TT_Curves) return nullptr;   // charts are not built in this engine
  std::string graphName, item;
  splitItemName(name, &graphName, &item);
  for (int i = 0; i < graphs.nbElem(); i++) {
    Cv_Graph* g = graphs.get(i);
    if (!graphName.empty() && !g->isNamed(graphName.c_str())) continue;
    if (Cv_Curves* c = g->findCurves(item.c_str())) return c;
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

Cv_GraphManager* graph() {
  return cv_rtc ? dynamic_cast<Cv_GraphManager*>(cv_rtc->graphs) : nullptr;
}
