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

constexpr int kVersion = 610;

int compareNames(Base* a, Base* b) { return std::strcmp(a->name, b->name); }

void sortMembers(GfxObjList& list) { list.bubbleSort(compareNames); }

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

void nameForList(BaseList* list, Base* object, const char* tag) {
  if (object->id == -1) object->newId();
  // An engine keeps the names it reads; only the design side makes them unique.
  if (kernelIsEngine()) return;
  const char* n = object->name;
  if (n != nullptr && n[0] != '\0' && list->find(n, nullptr) == nullptr) return;
  std::string candidate = list->makeUniqueName(n != nullptr && n[0] ? n : tag, nullptr);
  if (list->find(candidate.c_str(), nullptr) != nullptr) {
    candidate = std::string(tag) + "_" + std::to_string(object->id);
    if (list->find(candidate.c_str(), nullptr) != nullptr)
      candidate = std::string(n != nullptr ? n : "") + "_" + std::to_string(object->id);
  }
  object->changeName(candidate.c_str());
}

int renameListMember(BaseList* list, GfxObjList& members, const char* oldName,
                     const char* newName) {
  Base* m = list->find(oldName, nullptr);
  if (m == nullptr || newName == nullptr || newName[0] == '\0' ||
      list->find(newName, nullptr) != nullptr)
    return 0;
  m->changeName(newName);
  sortMembers(members);
  return 1;
}

int writeListMember(FILE* f, const char* folder, Base* object, const char* ext, Database* db,
                    const char* label) {
  if (folder == nullptr) return object->write(f);
  fileWriteString(f, object->name);
  std::string path = std::string(folder) + "/" + object->name + ext;
  int written = isPlainName(object->name) &&
                commitFile(path.c_str(), getTypeName(object->type), [object](FILE* out) {
                  fprintf(out, "%d\t%d\n", object->type, kVersion);
                  return object->write(out);
                });
  if (!written && db != nullptr)
    db->addMessage((std::string(label) + " <" + object->name + "> is read-only!").c_str());
  return written;
}

int readListMembers(RecordIn& in, int version, const char* folder, int n,
                    const std::function<BaseObj*(int)>& make,
                    const std::function<FILE*(const std::string&, int*)>& openMember,
                    std::vector<BaseObj*>* out) {
  auto drop = [out]() {
    for (BaseObj* m : *out) delete m;
    out->clear();
  };
  // Each member is read before the next is made: a count beyond the file's end stops there.
  for (int i = 0; i < n; i++) {
    BaseObj* m = make(i);
    out->push_back(m);
    if (folder == nullptr) {
      if (m->read(in.file(), version)) continue;
      drop();
      return in.fail("record");
    }
    std::string memberName;
    if (!in.token(&memberName, "name")) {
      drop();
      return 0;
    }
    m->changeName(memberName.c_str());
    int fileVersion = 0;
    FILE* mf = isPlainName(memberName.c_str()) ? openMember(memberName, &fileVersion) : nullptr;
    if (mf == nullptr) continue;
    int ok = fileVersion > 0 && m->read(mf, fileVersion);
    fclose(mf);
    if (!ok) {
      kernelReport("the %s file of <%s> is cut short or malformed; nothing loaded\n", in.what(),
                   memberName.c_str());
      drop();
      return 0;
    }
  }
  return 1;
}

// --- GraphMemberList ----------------------------------------------------------------------------

Base* GraphMemberList::find(const char* memberName, const char*) {
  return members.findByName(memberName);
}

void GraphMemberList::add(NodeObj* member) {
  if (member == nullptr) return;
  nameForList(this, member, tag_);
  members.addElem(member, UNIQ);
  sortMembers(members);
}

void GraphMemberList::deleteAll() { members.clean(MDELETE); }

int GraphMemberList::countNamed(const char* memberName) { return members.countName(memberName); }

void GraphMemberList::setGraph(GraphRep* g) {
  for (int i = 0; i < count(); i++) at(i)->graph = g;
}

int GraphMemberList::renameMember(const char* oldName, const char* newName) {
  return renameListMember(this, members, oldName, newName);
}

void GraphMemberList::copyTo(GraphMemberList* other) const {
  other->members.clear();
  for (int i = 0; i < count(); i++) other->members.addElem(at(i)->duplicate());
}

// --- GraphRep -----------------------------------------------------------------------------------

GraphRep::GraphRep(const char* objName) : PlainObj(TT_Graph, objName) { graph = this; }

GraphRep::GraphRep(const GraphRep& source) : PlainObj(TT_Graph, source.name) {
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

int GraphRep::newId() {
  int r = BaseObj::newId();
  for (int i = 0; i < curveSets.count(); i++) curveSets.at(i)->newId();
  for (int i = 0; i < charts.count(); i++) charts.at(i)->newId();
  return r;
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

int GraphRep::isInside(int x1, int y1, int x2, int y2) {
  return curveSets.members.countInside(x1, y1, x2, y2) + charts.members.countInside(x1, y1, x2, y2);
}

Base* GraphRep::pick(int px, int py, int mode) {
  if (Base* hit = curveSets.members.pick(px, py, mode)) return hit;
  return charts.members.pick(px, py, mode);
}

void GraphRep::getPos(int, int out[2]) {
  out[0] = 0;
  out[1] = 0;
}

Base* GraphRep::getSelectedOf(int type) {
  if (type == TT_Graph) return selCount > 0 ? this : nullptr;
  for (int i = 0; i < curveSets.count(); i++)
    if (Base* hit = curveSets.at(i)->getSelectedOf(type)) return hit;
  for (int i = 0; i < charts.count(); i++)
    if (Base* hit = charts.at(i)->getSelectedOf(type)) return hit;
  return nullptr;
}

Base* GraphRep::getSelected() {
  if (Base* hit = curveSets.members.getSelected()) return hit;
  return charts.members.getSelected();
}

int GraphRep::relink() {
  graph = this;
  curveSets.setGraph(this);
  charts.setGraph(this);
  BaseObj::relink();
  for (int i = 0; i < curveSets.count(); i++) curveSets.at(i)->relink();
  for (int i = 0; i < charts.count(); i++) charts.at(i)->relink();
  sortMembers(curveSets.members);
  sortMembers(charts.members);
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

Base* GraphRep::findById(int objId) {
  if (id == objId) return this;
  if (Base* m = curveSets.members.findById(objId)) return m;
  return charts.members.findById(objId);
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

Base* GraphRep::pickTypeExcept(int px, int py, int mode, int type, Base* except) {
  if (Base* hit = curveSets.members.pickTypeExcept(px, py, mode, type, except)) return hit;
  return charts.members.pickTypeExcept(px, py, mode, type, except);
}

Base* GraphRep::pickType(int px, int py, int mode, int type) {
  if (Base* hit = curveSets.members.pickType(px, py, mode, type)) return hit;
  return charts.members.pickType(px, py, mode, type);
}

Base* GraphRep::pickExcept(int px, int py, int mode, Base* except) {
  if (Base* hit = curveSets.members.pickExcept(px, py, mode, except)) return hit;
  return charts.members.pickExcept(px, py, mode, except);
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
  sortMembers(shared);
  return &shared;
}

// --- GraphList ----------------------------------------------------------------------------------

GraphList::~GraphList() { deleteAll(); }

Base* GraphList::find(const char* graphName, const char*) { return graphs.findByName(graphName); }

void GraphList::add(GraphRep* g) {
  if (g == nullptr) return;
  nameForList(this, g, "Gph");
  g->database = database;
  graphs.addElem(g, UNIQ);
  sortMembers(graphs);
}

GraphRep* GraphList::create(const char* graphName) {
  int top = 50;
  for (int i = 0; i < count(); i++) top = at(i)->y > top ? at(i)->y : top;
  GraphRep* g = new GraphRep(graphName);
  g->x = 100;
  g->y = 100 + top;
  add(g);
  return g;
}

void GraphList::deleteAll() { graphs.clean(MDELETE); }

GraphRep* GraphList::findById(int graphId) {
  for (int i = 0; i < count(); i++)
    if (at(i)->id == graphId) return at(i);
  return nullptr;
}

Base* GraphList::findByTypeId(int type, int objId) {
  for (int i = 0; i < count(); i++)
    if (Base* hit = at(i)->findByTypeId(type, objId)) return hit;
  return nullptr;
}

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

int GraphList::moveSelected(int dx, int dy) {
  int n = 0;
  for (int i = 0; i < count(); i++)
    if (at(i)->selCount > 0) {
      at(i)->moveBy(dx, dy);
      n++;
    }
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

void GraphList::relinkAll() {
  for (int i = 0; i < count(); i++) {
    at(i)->database = database;
    at(i)->relink();
  }
  sortMembers(graphs);
}

void GraphList::setDatabase(Database* db) {
  database = db;
  for (int i = 0; i < count(); i++) at(i)->database = db;
}

void GraphList::renewIds() {
  for (int i = 0; i < count(); i++) at(i)->newId();
}

void GraphList::restoreValues() {
  for (int i = 0; i < count(); i++) at(i)->restoreValues();
}

int GraphList::countObjects() {
  int n = count();
  for (int i = 0; i < count(); i++) n += at(i)->curveSets.count() + at(i)->charts.count();
  return n;
}

Base* GraphList::findSelected(int type) {
  for (int i = 0; i < count(); i++)
    if (Base* hit = at(i)->getSelectedOf(type)) return hit;
  return nullptr;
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

void GraphList::deselectAll(int mode) {
  if (mode == 1118) return;
  for (int i = 0; i < count(); i++) {
    at(i)->select(0);
    at(i)->unselect();
  }
}

GfxObjList* GraphList::getAll(int type) {
  // An engine reaches curve sets and charts through its runtime graphs only.
  return managerObjects(this, graphs, TT_Graph, type, "GraphList::getAll");
}

int GraphList::renameMember(const char* oldName, const char* newName) {
  return renameListMember(this, graphs, oldName, newName);
}

void GraphList::unlinkObject(Base* object) {
  for (int i = 0; i < count(); i++) at(i)->unlink(object);
}

int GraphList::removeObject(Base* object) {
  if (object == nullptr) return 0;
  if (graphs.hasElem(object)) return graphs.removeObj(object, MDELETE) > 0;
  for (int i = 0; i < count(); i++)
    if (NodeObj* m = dynamic_cast<NodeObj*>(object))
      if (m->graph == at(i) && at(i)->removeMember(m)) return 1;
  return 0;
}

const char* GraphList::check() {
  for (int i = 0; i < count(); i++)
    if (const char* e = at(i)->check()) {
      checkText_ = e;
      return checkText_.c_str();
    }
  return nullptr;
}

const char* GraphList::checkData() {
  for (int i = 0; i < count(); i++)
    if (const char* e = at(i)->checkData()) {
      checkText_ = e;
      return checkText_.c_str();
    }
  return nullptr;
}

int GraphList::save(FILE* f, const char* folder) {
  if (f == nullptr) return 0;
  int ok = 1;
  fprintf(f, "%d\n", count());
  // An engine skips a file it cannot write without a message.
  Database* reportTo = kernelIsEngine() ? nullptr : database;
  for (int i = 0; i < count(); i++)
    ok &= writeListMember(f, folder, at(i), ".gph", reportTo, "Graph");
  return ok && !ferror(f) ? 1 : 0;
}

int GraphList::load(FILE* f, int v, const char* folder) {
  if (f == nullptr) return 0;
  RecordIn in(f, "graphs");
  int n = 0;
  if (!in.num(&n, "graph count")) return 0;
  if (n < 0) return in.fail("graph count");
  std::vector<BaseObj*> read;
  auto make = [](int i) {
    GraphRep* g = new GraphRep("");
    g->x = 100;
    g->y = 100 + 50 * i;
    return static_cast<BaseObj*>(g);
  };
  auto open = [folder](const std::string& graphName, int* version) -> FILE* {
    std::string path = std::string(folder) + "/" + graphName + ".gph";
    FILE* gf = fileOpen(path.c_str(), "r");
    if (gf == nullptr) {
      kernelReport("cannot open graph file %s; the graph stays empty\n", path.c_str());
      return nullptr;
    }
    int type = 0;
    if (fscanf(gf, "%d %d", &type, version) != 2) *version = 0;
    return gf;
  };
  if (!readListMembers(in, v, folder, n, make, open, &read)) return 0;
  deleteAll();
  for (BaseObj* g : read) {
    static_cast<GraphRep*>(g)->database = database;
    graphs.addElem(g);
  }
  return 1;
}
