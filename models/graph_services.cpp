// Registration of the graph list and the SQL manager as members of every new database, and the
// graph questions of the object framework.
#include "database/db_parts.h"
#include "dbobj/services.h"
#include "models/graph.h"
#include "models/sql_schema.h"

namespace {

// The member lists of a graph; every other question goes to the services installed before.
class GraphAnswer : public ModelServices {
 public:
  int modelCount() override { return next != nullptr ? next->modelCount() : 0; }
  BaseObj* model(int index) override { return next != nullptr ? next->model(index) : nullptr; }
  GfxObjList* graphListOf(BaseObj* graph, int type, int selector) override {
    GraphRep* g = dynamic_cast<GraphRep*>(graph);
    if (g == nullptr) return next != nullptr ? next->graphListOf(graph, type, selector) : nullptr;
    return g->memberList(type);
  }
  ModelServices* next = nullptr;
};

GraphAnswer g_graphs;

DbPart* makeGraphList(Database* db) {
  GraphList* list = new GraphList;
  list->setDatabase(db);
  return list;
}

DbPart* makeSqlDbList(Database* db) {
  SqlDbList* list = new SqlDbList;
  list->setDatabase(db);
  return list;
}

}  // namespace

void installGraphs() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_graphs.next = modelServices();
  setModelServices(&g_graphs);
  setDbPartMaker(DBP_Graphs, makeGraphList);
  setDbPartMaker(DBP_SqlSchemas, makeSqlDbList);
}
