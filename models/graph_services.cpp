// Registration of the graph list and the SQL manager as members of every new database, and the
// repository's graph kinds. What coded objects ask of graphs is answered with the models'
// questions (model_services.cpp).
#include "database/db_parts.h"
#include "core/type_codes.h"
#include "dbobj/forwarding_repository_services.h"
#include "models/model_list.h"
#include "models/graph.h"
#include "models/sql_schema.h"

namespace {

bool isGraphKind(int kind) { return kind == TT_Graph || kind == TT_Curves || kind == TT_Chart; }

// The repository's graphs (41) and the graph template "_repository" that holds stored curve
// sets (42) and charts (80); every other kind goes to the services installed before.
class GraphRepository : public ForwardingRepositoryServices {
 public:
  int readKind(int kind, FILE* f, int version) override {
    if (!isGraphKind(kind)) return nextOrNeutral()->readKind(kind, f, version);
    clearKind(kind);
    if (kind == TT_Graph) {
      if (!graphs.load(f, version, nullptr)) return 0;
      graphs.relinkAll();
      return 1;
    }
    int ok = graphTemplate.readMemberList(kind, f, version);
    graphTemplate.relink();
    return ok;
  }
  void clearKind(int kind) override {
    if (kind == TT_Graph) graphs.deleteAll();
    else if (kind == TT_Curves) graphTemplate.curveSets.deleteAll();
    else if (kind == TT_Chart) graphTemplate.charts.deleteAll();
    else nextOrNeutral()->clearKind(kind);
  }
  int writeKind(int kind, FILE* f) override {
    if (!isGraphKind(kind)) return nextOrNeutral()->writeKind(kind, f);
    return kind == TT_Graph ? graphs.save(f, nullptr) : graphTemplate.writeMemberList(kind, f);
  }
  Base* find(int kind, const char* name) override {
    if (kind == TT_Graph) return graphs.find(name, nullptr);
    if (kind == TT_Curves || kind == TT_Chart) return graphTemplate.findByTypeName(kind, name);
    return nextOrNeutral()->find(kind, name);
  }
  int store(int kind, Base* copy) override {
    if (!isGraphKind(kind)) return nextOrNeutral()->store(kind, copy);
    if (kind == TT_Graph) {
      GraphRep* g = dynamic_cast<GraphRep*>(copy);
      if (g == nullptr) return 0;
      g->relink();
      graphs.graphs.addElem(g, UNIQ);
      graphs.relinkAll();
      return 1;
    }
    NodeObj* m = dynamic_cast<NodeObj*>(copy);
    if (m == nullptr || m->type != kind) return 0;
    m->graph = &graphTemplate;
    GraphMemberList& list = kind == TT_Curves ? graphTemplate.curveSets : graphTemplate.charts;
    list.members.addElem(m, UNIQ);
    list.members.sortByName();
    return 1;
  }
  void remove(int kind, const char* name) override {
    if (!isGraphKind(kind)) {
      nextOrNeutral()->remove(kind, name);
      return;
    }
    if (Base* obj = find(kind, name)) {
      if (kind == TT_Graph) graphs.removeObject(obj);
      else graphTemplate.removeMember(static_cast<NodeObj*>(obj));
    }
  }
  void clearHolders() override {
    graphs.deleteAll();
    graphTemplate.curveSets.deleteAll();
    graphTemplate.charts.deleteAll();
    nextOrNeutral()->clearHolders();
  }
  void deselectAll() override {
    graphs.unselectAll();
    graphTemplate.unselect();
    nextOrNeutral()->deselectAll();
  }
  void bindToTemplate(Base* obj) override {
    if (obj != nullptr && (obj->type == TT_Curves || obj->type == TT_Chart)) {
      static_cast<NodeObj*>(obj)->graph = &graphTemplate;
      return;
    }
    nextOrNeutral()->bindToTemplate(obj);
  }
  void refreshTemplate(int kind, int arg, float value) override {
    if (!isGraphKind(kind)) nextOrNeutral()->refreshTemplate(kind, arg, value);
  }

  GraphList graphs;
  GraphRep graphTemplate{"_repository"};
};

GraphRepository* g_repository = nullptr;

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
  installModelAnswers();
  g_repository = new GraphRepository;
  g_repository->next = repositoryServices();
  setRepositoryServices(g_repository);
  setDbPartMaker(DBP_Graphs, makeGraphList);
  setDbPartMaker(DBP_SqlSchemas, makeSqlDbList);
}
