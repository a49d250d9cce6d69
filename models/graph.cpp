// Graphs, their member lists and the graph list of a database.
#include "models/graph.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "database/record_io.h"
#include "dbobj/services.h"

namespace {


// Reads "%d\n" members of one kind into the list; 0 when cut short.
template <class Member>
int readMembers(RecordIn& in, int version, GraphMemberList& list, GraphRep* graph) {
  int n = 0;
  if (!in.num(&n, "member count")) return 0;
  if (n < 0) return in.fail("member count");
  for (int i = 0; i < n; i++) {
    Member* m = new Member(0, 0, "");
    m->graph = graph;
    if (!m->read(in.file(), version)) {
      delete m;
      return in.fail("member record");
    }
    list.members.addElem(m);
  }
  return 1;
}

}  // namespace

// --- GraphMemberList ----------------------------------------------------------------------------

void GraphMemberList::setGraph(GraphRep* g) {
  for (int i = 0; i < count(); i++) at(i)->graph = g;
}

void GraphMemberList::copyTo(GraphMemberList* other) const {
  other->members.clear();
  for (int i = 0; i < count(); i++) other->members.addElem(at(i)->duplicate());
}

// --- GraphRep -----------------------------------------------------------------------------------

GraphRep::GraphRep(const char* objName) : MemberHolder(TT_Graph, objName) { graph = this; }

GraphRep::GraphRep(const GraphRep& source) : MemberHolder(TT_Graph, source.name) {
  graph = this;
  source.copyTo(this);
}

GraphRep::~GraphRep() {
  curveSets.deleteAll();
  charts.deleteAll();
}

void GraphRep::copyTo(GraphRep* target) const {
  const_cast<GraphRep*>(this)->BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->curveSets.deleteAll();
  target->charts.deleteAll();
  curveSets.copyTo(&target->curveSets);
  charts.copyTo(&target->charts);
  target->curveSets.setGraph(target);
  target->charts.setGraph(target);
  target->x = x + 10;
  target->y = y + 10;
  target->stored = stored;
  target->graph = target;
}

void GraphRep::clear() {
  curveSets.deleteAll();
  charts.deleteAll();
  BaseObj::clear();
}

int GraphRep::write(FILE* f) {
  fprintf(f, "%d\n%d\t%d\n", stored, x, y);
  if (!BaseObj::write(f)) return 0;
  return writeMemberList(TT_Curves, f) && writeMemberList(TT_Chart, f);
}

int GraphRep::read(FILE* f, int version) {
  curveSets.deleteAll();
  charts.deleteAll();
  RecordIn in(f, "graph");
  int st = 0, px = x, py = y;
  if (!in.num(&st, "stored integer")) return 0;
  if (version > 38 && (!in.num(&px, "graph x") || !in.num(&py, "graph y"))) return 0;
  if (!BaseObj::read(f, version)) return 0;
  stored = st;
  x = px;
  y = py;
  if (!readMemberList(TT_Curves, f, version)) return 0;
  return version < 98 || readMemberList(TT_Chart, f, version);
}

int GraphRep::readMemberList(int type, FILE* f, int version) {
  RecordIn in(f, type == TT_Curves ? "curve sets" : "charts");
  if (type == TT_Curves) {
    curveSets.deleteAll();
    return readMembers<CurvesRep>(in, version, curveSets, this);
  }
  if (type != TT_Chart) return 0;
  charts.deleteAll();
  return readMembers<ChartRep>(in, version, charts, this);
}

int GraphRep::writeMemberList(int type, FILE* f) {
  GraphMemberList* list = type == TT_Curves ? &curveSets : type == TT_Chart ? &charts : nullptr;
  if (list == nullptr) return 0;
  fprintf(f, "%d\n", list->count());
  for (int i = 0; i < list->count(); i++)
    if (!list->at(i)->write(f)) return 0;
  return !ferror(f);
}

void GraphRep::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

void GraphRep::moveTo(int px, int py) {
  x = px;
  y = py;
}

int GraphRep::relink() {
  graph = this;
  curveSets.setGraph(this);
  charts.setGraph(this);
  BaseObj::relink();
  for (int i = 0; i < curveSets.count(); i++) curveSets.at(i)->relink();
  for (int i = 0; i < charts.count(); i++) charts.at(i)->relink();
  sortByName(curveSets.members);
  sortByName(charts.members);
  return 0;
}

void GraphRep::unlink(Base* obj) {
  BaseObj::unlink(obj);
  for (int i = 0; i < charts.count(); i++) charts.at(i)->unlink(obj);
}

const char* GraphRep::check() {
  if (const char* e = curveSets.members.check()) return e;
  return charts.members.check();
}

void GraphRep::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

void GraphRep::restoreValues() {
  for (int i = 0; i < charts.count(); i++) charts.at(i)->restoreValues();
}

void GraphRep::unselect() {
  BaseObj::unselect();
  curveSets.members.deselectAll();
  charts.members.deselectAll();
}

Base* GraphRep::findByTypeName(int type, const char* memberName) {
  if (type == TT_Curves || type == ALL)
    if (Base* m = curveSets.find(memberName, nullptr)) return m;
  if (type == TT_Chart || type == ALL)
    if (Base* m = charts.find(memberName, nullptr)) return m;
  return nullptr;
}

Base* GraphRep::findByTypeId(int type, int objId) {
  if (type == TT_Graph && id == objId) return this;
  for (int i = 0; i < curveSets.count(); i++)
    if (curveSets.at(i)->type == type && curveSets.at(i)->id == objId) return curveSets.at(i);
  for (int i = 0; i < charts.count(); i++)
    if (charts.at(i)->type == type && charts.at(i)->id == objId) return charts.at(i);
  return nullptr;
}

NodeObj* GraphRep::createMember(int type, int px, int py, const char* memberName) {
  NodeObj* m = nullptr;
  if (type == TT_Curves) m = new CurvesRep(px, py, memberName);
  else if (type == TT_Chart) m = new ChartRep(px, py, memberName);
  else return nullptr;
  m->graph = this;
  addMember(m);
  return m;
}

int GraphRep::addMember(NodeObj* member) {
  if (member == nullptr) return 0;
  GraphMemberList* list = member->type == TT_Curves ? &curveSets
                          : member->type == TT_Chart ? &charts : nullptr;
  if (list == nullptr) return 0;
  member->graph = this;
  list->add(member);
  return 1;
}

int GraphRep::removeMember(NodeObj* member) {
  if (member == nullptr) return 0;
  GraphMemberList* list = member->type == TT_Curves ? &curveSets
                          : member->type == TT_Chart ? &charts : nullptr;
  return list != nullptr && list->members.removeObj(member, MDELETE) > 0;
}

int GraphRep::countSelected(int type) {
  int n = 0;
  if (type == TT_Curves || type == ALL) n += curveSets.members.countSelected(ALL);
  if (type == TT_Chart || type == ALL) n += charts.members.countSelected(ALL);
  return n;
}

int GraphRep::countNamed(int type, const char* memberName) {
  int n = 0;
  if (type == TT_Curves || type == ALL) n += curveSets.countNamed(memberName);
  if (type == TT_Chart || type == ALL) n += charts.countNamed(memberName);
  return n;
}

void GraphRep::closeCurveSets() {
  for (int i = 0; i < curveSets.count(); i++)
    static_cast<CurvesRep*>(curveSets.at(i))->close();
}

int GraphRep::centre(int which) {
  long sx = 0, sy = 0;
  int n = 0;
  for (GraphMemberList* list : {&curveSets, &charts})
    for (int i = 0; i < list->count(); i++) {
      NodeObj* m = list->at(i);
      if (which == ALL_SELECTED && m->selCount <= 0) continue;
      sx += m->x;
      sy += m->y;
      n++;
    }
  if (n > 0) {
    centreX = (int)(sx / n);
    centreY = (int)(sy / n);
  }
  return n;
}

void GraphRep::moveMembers(int dx, int dy, int which) {
  curveSets.members.moveBy(dx, dy, which);
  charts.members.moveBy(dx, dy, which);
}

GfxObjList* GraphRep::getAll(int type) {
  if (type != TT_Curves && type != TT_Chart && type != ALL) return nullptr;
  GfxObjList* all = new GfxObjList("GraphRep::getAll");
  all->addArray(*memberList(type));
  if (all->count() == 0) {
    delete all;
    return nullptr;
  }
  return all;
}

void GraphRep::detachMembers() {
  curveSets.members.clear();
  charts.members.clear();
}

GfxObjList* GraphRep::memberList(int type) {
  static GfxObjList shared("GraphRep::getObjList1");
  shared.clear();
  if (type == TT_Curves || type == ALL) shared.addArray(curveSets.members);
  if (type == TT_Chart || type == ALL) shared.addArray(charts.members);
  sortByName(shared);
  return &shared;
}

// --- GraphList ----------------------------------------------------------------------------------

Base* GraphList::findMember(int type, const char* memberName) {
  if (memberName == nullptr) return nullptr;
  std::string graphName, member = memberName;
  size_t colon = member.rfind(':');
  bool qualified = colon != std::string::npos;
  if (qualified) {
    graphName = member.substr(0, colon);
    member = member.substr(colon + 1);
  }
  for (int i = 0; i < count(); i++) {
    GraphRep* g = at(i);
    if (qualified && graphName != g->name) continue;
    if (Base* hit = g->findByTypeName(type, member.c_str())) return hit;
  }
  return nullptr;
}

int GraphList::countNamed(int type, const char* memberName) {
  int n = 0;
  for (int i = 0; i < count(); i++) n += at(i)->countNamed(type, memberName);
  return n;
}

void GraphList::resetOpenPlots() {
  for (int i = 0; i < count(); i++) {
    GraphRep* g = at(i);
    for (int k = 0; k < g->curveSets.count(); k++) {
      CurvesRep* set = static_cast<CurvesRep*>(g->curveSets.at(k));
      if (!set->open) continue;
      set->moveBy(0, 0);
      break;
    }
  }
}

void GraphList::restoreValues() {
  for (int i = 0; i < count(); i++) at(i)->restoreValues();
}

void GraphList::addSelected(GfxObjList* out) {
  for (int i = 0; i < count(); i++) {
    GraphRep* g = at(i);
    if (g->selCount > 0) out->addElem(g, UNIQ);
    for (int k = 0; k < g->curveSets.count(); k++)
      if (g->curveSets.at(k)->selCount > 0) out->addElem(g->curveSets.at(k), UNIQ);
    for (int k = 0; k < g->charts.count(); k++)
      if (g->charts.at(k)->selCount > 0) out->addElem(g->charts.at(k), UNIQ);
  }
}

int GraphList::countSelected() {
  int n = 0;
  for (int i = 0; i < count(); i++) n += (at(i)->selCount > 0) + at(i)->countSelected(ALL);
  return n;
}

int GraphList::removeElement(Base* object) {
  for (int i = 0; i < count(); i++)
    if (NodeObj* m = dynamic_cast<NodeObj*>(object))
      if (m->graph == at(i) && at(i)->removeMember(m)) return 1;
  return 0;
}

FILE* GraphList::openMemberFile(const char* folder, const std::string& graphName, int* version) {
  std::string path = std::string(folder) + "/" + graphName + ".gph";
  FILE* gf = fileOpen(path.c_str(), "r");
  if (gf == nullptr) {
    kernelReport("cannot open graph file %s; the graph stays empty\n", path.c_str());
    return nullptr;
  }
  int type = 0;
  if (fscanf(gf, "%d %d", &type, version) != 2) *version = 0;
  return gf;
}
