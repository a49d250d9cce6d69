// The graph family: the graph table, the graph factory and the factories of curve sets and
// charts (curve sets and charts have no generated class: the engine reads their data).
#include <ostream>
#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/families/gen_models.h"
#include "codegen/text/gen_out.h"
#include "database/database.h"
#include "models/graph.h"

namespace {

GraphList* graphListOf(Database& db) { return dynamic_cast<GraphList*>(db.graphs); }

GraphRep* graphAt(GraphList* list, int i) { return dynamic_cast<GraphRep*>(list->graphs.get(i)); }

bool holdsCharts(GraphList* list) {
  for (int i = 0; i < list->graphs.count(); i++)
    if (GraphRep* g = graphAt(list, i))
      if (g->charts.count() > 0) return true;
  return false;
}

void graphsEmit(Database& db, FILE* f, int section) {
  GraphList* list = graphListOf(db);
  if (!list) return;
  const int n = list->graphs.count();
  switch (section) {
    case 0:
      for (int i = 0; i < n; i++) genGraph(graphAt(list, i), f, 0);
      break;
    case 1:
    case 3:
      for (int i = 0; i < n; i++) genGraph(graphAt(list, i), f, section);
      break;
    case 2: {
      genPut(f, "\n\n\n\n//==================================\nconst GraphTableRow graph_tbl[] = {\n");
      for (int i = 0; i < n; i++)
        if (GraphRep* g = graphAt(list, i))
          genPrint(f, "\t{1, %d, \"%s\" },\n", g->id, g->name ? g->name : "");
      genPut(f, "\t{0, 0, \"\" }\n};\n\n");
      for (int i = 0; i < n; i++) genGraph(graphAt(list, i), f, 2);
      genPut(f, "\n\n//**********************************\n"
                "const GraphTableRow* getGraphTbl() { return graph_tbl; }\n\n");
      const bool charts = holdsCharts(list);
      genPut(f, "//==================================\n"
                "class Cv_GenGraph : public Cv_Graph\n{\n  public:\n"
                "    Cv_GenGraph(int id): Cv_Graph(id) {}\n"
                "    Cv_Curves* createCurves(int id) override;\n");
      if (charts) genPut(f, "    Cv_Chart* createChart(Cv_Entity* owner, int id);\n");
      genPut(f, "};\n\n");
      genPut(f, "//**********************************\nCv_Graph* createGraph(int id)\n{\n"
                "  return new Cv_GenGraph(id);\n}\n\n");
      genPut(f, "//**********************************\nCv_Curves* Cv_GenGraph::createCurves(int id)\n{\n");
      for (int i = 0; i < n; i++)
        if (GraphRep* g = graphAt(list, i))
          for (int k = 0; k < g->curveSets.count(); k++)
            if (Base* c = dynamic_cast<Base*>(g->curveSets.members.get(k)))
              genPrint(f, "  if (id == %d) return new Cv_Curves(%d);\n", c->id, c->id);
      genPut(f, "  return NULL;\n}\n\n");
      if (charts) {
        genPut(f, "//**********************************\n"
                  "Cv_Chart* Cv_GenGraph::createChart(Cv_Entity* owner, int id)\n{\n");
        for (int i = 0; i < n; i++)
          if (GraphRep* g = graphAt(list, i))
            for (int k = 0; k < g->charts.count(); k++)
              if (Base* c = dynamic_cast<Base*>(g->charts.members.get(k)))
                genPrint(f, "  if (id == %d) return new Cv_Chart(owner->getId(), %d);\n", c->id, c->id);
        genPut(f, "  return NULL;\n}\n\n");
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void genGraph(GraphRep* g, FILE* f, int code) {
  if (!g) return;
  switch (code) {
    case 0:
      genPut(f, "\n");   // the design's graph keeps no include part
      break;
    case 1:
      genPut(f, "\n\n\n\n\n");
      break;
    case 2:
    case 3:
      genPut(f, "\n");
      break;
    default:
      break;
  }
}

bool describeGraphMember(BaseObj* member, std::ostream& report) {
  const char* word = nullptr;
  if (dynamic_cast<CurvesRep*>(member)) word = "Curves <";
  else if (dynamic_cast<ChartRep*>(member)) word = "Chart <";
  else return false;
  report << word << (member->name ? member->name : "") << ">: ";
  if (member->description.text && *member->description.text) report << member->description.text;
  report << "\n";
  return true;
}

void describeGraphMembers(Database& db, std::ostream& report) {
  GraphList* list = graphListOf(db);
  for (int i = 0; list && i < list->graphs.count(); i++)
    if (GraphRep* g = graphAt(list, i))
      for (GraphMemberList* members : {&g->curveSets, &g->charts})
        for (int k = 0; k < members->count(); k++)
          if (NodeObj* m = members->at(k)) m->describe(report);
}

void registerGraphFamily() { registerFamily(GF_Graphs, graphsEmit); }
