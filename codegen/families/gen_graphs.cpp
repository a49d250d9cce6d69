// The graph family: the graph table, the graph factory and the factories of curve sets and
// charts (curve sets and charts have no generated class: the engine reads their data).
#include <ostream>
#include <string>

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_context.h"
#include "codegen/families/gen_models.h"
#include "codegen/templates/graphs.h"
#include "codegen/templates/models.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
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

void graphsEmit(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  GraphList* list = graphListOf(db);
  if (!list) return;
  const int n = list->graphs.count();
  switch (s) {
    case GenSection::Includes:
    case GenSection::ClassDecl:
    case GenSection::Bodies:
      for (int i = 0; i < n; i++) genGraph(graphAt(list, i), f, s);
      break;
    case GenSection::Tables: {
      genEmit(f, kGraphTableHead);
      for (int i = 0; i < n; i++)
        if (GraphRep* g = graphAt(list, i))
          genEmit(f, kModelTableRow, {{"tab", "\t"}, {"id", g->id}, {"name", g->name ? g->name : ""}});
      genEmit(f, kModelTableEnd, {{"tab", "\t"}});
      for (int i = 0; i < n; i++) genGraph(graphAt(list, i), f, s);
      const bool charts = holdsCharts(list);
      genEmit(f, kGraphClass, {{"chart", charts ? kGraphChartDecl : ""}});
      genEmit(f, kModelFactoryHead, {{"result", "Cv_Curves"}, {"factory", "Cv_GenGraph::createCurves"}});
      int curves = 0;
      for (int i = 0; i < n; i++)
        if (GraphRep* g = graphAt(list, i))
          for (int k = 0; k < g->curveSets.count(); k++)
            if (Base* c = dynamic_cast<Base*>(g->curveSets.members.get(k))) {
              genEmit(f, kModelFactoryCase, {{"id", c->id}, {"made", "Cv_Curves"}, {"args", c->id}});
              curves++;
            }
      if (!curves) genEmit(f, kFactoryIdUnused);
      genEmit(f, kModelFactoryEnd);
      if (charts) {
        genEmit(f, kGraphChartFactoryHead);
        for (int i = 0; i < n; i++)
          if (GraphRep* g = graphAt(list, i))
            for (int k = 0; k < g->charts.count(); k++)
              if (Base* c = dynamic_cast<Base*>(g->charts.members.get(k)))
                genEmit(f, kModelFactoryCase,
                        {{"id", c->id}, {"made", "Cv_Chart"}, {"args", "owner->getId(), " + std::to_string(c->id)}});
        genEmit(f, kModelFactoryEnd);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void genGraph(GraphRep* g, FILE* f, GenSection section) {
  if (!g) return;
  switch (section) {
    case GenSection::Includes:
      genEmit(f, kGraphIncludes);   // the design's graph keeps no include part
      break;
    case GenSection::ClassDecl:
      genEmit(f, kGraphDecl);
      break;
    case GenSection::Tables:
    case GenSection::Bodies:
      genEmit(f, kGraphPartEnd);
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

const GenFamilyEntry kGraphFamily = {GF_Graphs, graphsEmit, nullptr, nullptr};
