// The logic diagram: element lists, group views, copies, relinking, checks and runtime
// highlighting. The record and the ".lgk" files are in logic_record.cpp.
#include "behaviour/logic.h"

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "core/strings.h"
#include "core/temp_strings.h"
#include "dbobj/interface_set.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"
#include "link/ring_records.h"

namespace {

bool samePath(const char* a, const char* b) {
  bool ae = a == nullptr || a[0] == '\0';
  bool be = b == nullptr || b[0] == '\0';
  if (ae || be) return ae && be;
  return strcmp(a, b) == 0;
}

int depthOf(Base* g) { return static_cast<GroupRep*>(g)->depth(); }

// The kinds each walk visits, in its order (Own is the order the logic holds its lists in).
struct WalkOrder {
  DiagramRep::Walk walk;
  int count;
  int kinds[10];
};
const WalkOrder kWalkOrders[] = {
    {DiagramRep::Walk::Hit, 10,
     {TT_Task, TT_State, TT_Action, TT_Choice, TT_Synchro, TT_Splitter, TT_Delay, TT_Group,
      TT_Link, TT_Watcher}},
    {DiagramRep::Walk::Typed, 9,
     {TT_Task, TT_State, TT_Action, TT_Choice, TT_Synchro, TT_Splitter, TT_Delay, TT_Watcher,
      TT_Group}},
    {DiagramRep::Walk::Found, 10,
     {TT_Task, TT_State, TT_Action, TT_Link, TT_Choice, TT_Synchro, TT_Splitter, TT_Delay,
      TT_Watcher, TT_Group}},
    {DiagramRep::Walk::Own, 10,
     {TT_Task, TT_State, TT_Action, TT_Link, TT_Synchro, TT_Choice, TT_Splitter, TT_Delay,
      TT_Watcher, TT_Group}},
};

}  // namespace

LogkRep::LogkRep(BaseItem* managerOwner, const char* logicName)
    : DiagramRep(kLogicKind, logicName, 0) {
  init(managerOwner, logicName);
}

LogkRep::LogkRep(LogkRep* source)
    : DiagramRep(kLogicKind, source ? source->name : nullptr, 0) {
  init(source ? source->owner : nullptr, source ? source->name : nullptr);
  if (source != nullptr) source->copyTo(this);
}

void LogkRep::init(BaseItem* managerOwner, const char* logicName) {
  ElementList* all[10] = {&tasks,    &states,    &actions, &transitions, &synchros,
                          &choices,  &splitters, &delays,  &watchers,    &groups};
  for (int i = 0; i < 10; i++) {
    lists_[i] = all[i];
    all[i]->owner = this;
  }
  for (const WalkOrder& order : kWalkOrders) {
    const int w = static_cast<int>(order.walk);
    for (int i = 0; i < order.count; i++) walks_[w][i] = &listOf(order.kinds[i])->elements;
    walkCounts_[w] = order.count;
  }
  owner = managerOwner;
  labels.mode = MFREE;
  interface = new UsrInterface(this, logicName);
  setOwnerAll(ALL);
}

LogkRep::~LogkRep() {
  mark = 0;
  clear();
}

ElementList* LogkRep::listOf(int kind) {
  for (ElementList* l : lists_)
    if (l->type == kind) return l;
  return nullptr;
}

DiagramRep::Parts LogkRep::parts(Walk walk) {
  const int w = static_cast<int>(walk);
  return {walks_[w], walkCounts_[w]};
}

// ---------------------------------------------------------------------------------------------
// Base / BaseObj slots

int LogkRep::newId() {
  int result = BaseItem::newId();
  scope.newId();
  for (GfxObjList* l : parts(Walk::Found)) l->newIds();
  texts.newIds();
  return result;
}

void LogkRep::clear() {
  if (mark != 0) return;
  destroying = 1;
  // Transitions go first: they look at the elements they end at while they go.
  transitions.deleteAll();
  for (ElementList* l : lists_) l->deleteAll();
  deleteTexts();
  labels.clean(MFREE);
  free(groupPath);
  groupPath = nullptr;
  tmpList.clear();
  BaseObj::clear();
  destroying = 0;
}

Base* LogkRep::duplicate() { return new LogkRep(this); }

namespace {
const int kSelectionOrder[] = {TT_Link,    TT_Task,  TT_State,   TT_Action, TT_Choice,
                               TT_Synchro, TT_Splitter, TT_Delay, TT_Watcher, TT_Group};
}

Base* LogkRep::getSelectedOf(int t) {
  if (t == TT_Logic && selCount > 0) return this;
  for (int kind : kSelectionOrder)
    if (Base* hit = listOf(kind)->elements.getSelectedOf(t)) return hit;
  if (Base* hit = scope.getSelectedOf(t)) return hit;
  if (Base* hit = texts.getSelectedOf(t)) return hit;
  if (t == ALL && selCount > 0) return this;
  return nullptr;
}

Base* LogkRep::getSelected() {
  for (int kind : kSelectionOrder)
    if (Base* hit = listOf(kind)->elements.getSelected()) return hit;
  if (Base* hit = scope.getSelected()) return hit;
  return texts.getSelected();
}

GfxObjList* LogkRep::getAllSelected(int t) {
  GfxObjList* out = new GfxObjList("LogkRep::getAllSelected");
  auto take = [&](Base* b) {
    if (b != nullptr && b->selCount > 0 && (t == ALL || b->type == t)) out->addElem(b, UNIQ);
  };
  for (int kind : kSelectionOrder)
    for (int i = 0; i < listOf(kind)->count(); i++) take(listOf(kind)->at(i));
  take(&scope);
  for (int i = 0; i < texts.count(); i++) take(texts.get(i));
  if (out->count() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

int LogkRep::relink() {
  BaseObj::relink();
  const struct {
    int kind;
    bool sort;
  } order[] = {{TT_Task, true},     {TT_State, true},    {TT_Action, true}, {TT_Link, true},
               {TT_Choice, false},  {TT_Synchro, true},  {TT_Splitter, true},
               {TT_Delay, true},    {TT_Watcher, true}};
  for (const auto& o : order) {
    ElementList* l = listOf(o.kind);
    l->elements.relinkAll();
    if (o.sort) l->elements.sortByName();
  }
  texts.relinkAll();
  groups.elements.relinkAll();
  groups.elements.sortByName();
  setOwnerAll(ALL);
  update();
  return 0;
}

int LogkRep::update() {
  transitions.elements.updateAll();
  return 1;
}

void LogkRep::unlink(Base* obj) {
  if (destroying) return;
  BaseObj::unlink(obj);
  static const int order[] = {TT_Group,   TT_Link,    TT_Action,   TT_Task,    TT_Choice,
                              TT_Synchro, TT_Splitter, TT_Delay,   TT_Watcher, TT_State};
  for (int kind : order) {
    ElementList* l = listOf(kind);
    for (int i = 0; i < l->count(); i++)
      if (l->at(i) != nullptr && l->at(i) != obj) l->at(i)->unlink(obj);
  }
}


int LogkRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int total = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  total += scope.searchCode(pattern, replacement, replace, nameOnly, hits);
  for (ElementList* l : lists_)
    total += l->searchCode(pattern, replacement, replace, nameOnly, hits);
  return total + texts.searchCode(pattern, replacement, replace, nameOnly, hits);
}

void LogkRep::unselect() {
  scope.select(0);
  for (ElementList* l : lists_) l->elements.deselectAll();
  texts.deselectAll();
  BaseObj::unselect();
}

int LogkRep::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr || msg->domain != 3) return 0;
  switch (msg->type) {
    case TT_Logic:
      if (highlight != 0) highlight--;
      return 0;
    case 2:
      for (ElementList* l : lists_)
        if (l->type != TT_Link && l->type != TT_Watcher) l->elements.onRuntimeMsg(msg);
      return msg->value;
    case 3:
      tasks.elements.onRuntimeMsg(msg);
      groups.elements.onRuntimeMsg(msg);
      return msg->value;
    default:
      if (ElementList* l = listOf(msg->type)) return l->elements.onRuntimeMsg(msg);
      return 0;
  }
}

int LogkRep::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr || msg->domain != 3) return 0;
  int length = databaseServices()->highlightLength();
  highlight = (int16_t)length;
  char path[sizeof msg->text + 1];
  memcpy(path, msg->text, sizeof msg->text);
  path[sizeof msg->text] = '\0';
  std::string p = path;
  while (!p.empty() && msg->value > 0) {
    if (GroupRep* g = groups.findByPath(p.c_str())) g->highlight = (int16_t)length;
    size_t at = p.rfind("::");
    if (at == std::string::npos) break;
    p.erase(at);
  }
  switch (msg->type) {
    case TT_Logic:
      return 0;
    case 2:
      for (ElementList* l : lists_)
        if (l->type != TT_Link && l->type != TT_Watcher) l->elements.onRuntimeMsgTyped(msg);
      return msg->value;
    case 3:
      tasks.elements.onRuntimeMsgTyped(msg);
      groups.elements.onRuntimeMsgTyped(msg);
      return msg->value;
    default:
      if (ElementList* l = listOf(msg->type)) return l->elements.onRuntimeMsgTyped(msg);
      return 0;
  }
}

Base* LogkRep::findById(int wanted) {
  if (id == wanted) return this;
  if (scope.id == wanted) return &scope;
  for (ElementList* l : lists_)
    if (Base* hit = l->elements.findById(wanted)) return hit;
  return texts.findById(wanted);
}

Base* LogkRep::findByTypeId(int t, int wanted) {
  if (t == TT_Logic && id == wanted) return this;
  return DiagramRep::findByTypeId(t, wanted);
}

// ---------------------------------------------------------------------------------------------
// Copy

void LogkRep::copyTo(LogkRep* target) {
  if (target == nullptr || target == this) return;
  // 1. Plain fields, the coded part, the icon moved by (10, 10), the scope label (now the
  // target's) and duplicates of the notes.
  copyCommonTo(target);
  // 2. Copies of the top-level elements.
  for (int i = 0; i < 10; i++)
    if (lists_[i] != &groups) lists_[i]->copyFrom(target->lists_[i]);
  // 3. Elements that come with a copied element (an action's own delay) join their lists.
  for (ElementList* l : target->lists_) {
    const ElementKind* kind = elementKind(l->type);
    if (kind == nullptr || kind->companion == nullptr) continue;
    for (int i = 0; i < l->count(); i++)
      if (BaseObj* along = kind->companion(l->at(i)))
        if (ElementList* home = target->listOf(along->type)) home->append(along);
  }
  // 4. Groups by depth, copied with their members, which then join their lists.
  sortGroupsByDepth();
  groups.copyFrom(&target->groups);
  target->setOwnerAll(ALL);
  target->adoptGroupMembers();
  // 5. The copy's view shows the top level; it keeps the names of the opened groups.
  free(target->groupPath);
  target->groupPath = nullptr;
  target->tmpList.clear();
  target->labels.clean(MFREE);
  for (int i = 0; i < labels.count(); i++) target->labels.addElem(strdup(labels.get(i)));
  // 6. Owners, arrows, transitions joined again by name, position, interface.
  target->setOwnerAll(ALL);
  target->connectArrows();
  target->transitions.elements.relinkAll();
  delete target->interface;
  target->interface = interface != nullptr ? interface->duplicate() : new UsrInterface(target, name);
  if (target->interface != nullptr) target->interface->ownerObject = target;
}

// ---------------------------------------------------------------------------------------------
// Elements

Base* LogkRep::createElement(int kind, int px, int py, const char* elementName) {
  if (kind == TT_Text) return addText(new Info(px, py));
  if (kind == TT_Link) return addTransition(kind, nullptr, -1, nullptr, -1, elementName);
  ElementList* l = listOf(kind);
  return l != nullptr ? l->create(this, px, py, elementName) : nullptr;
}

Base* LogkRep::addElement(Base* element) {
  if (element == nullptr) return nullptr;
  if (element->type == TT_Text) return addText(static_cast<Info*>(element));
  ElementList* l = listOf(element->type);
  BaseObj* e = dynamic_cast<BaseObj*>(element);
  if (l == nullptr || e == nullptr) return nullptr;
  if (e->logic == nullptr) e->setLogic(this);
  return l->add(e);
}

Info* LogkRep::addText(Info* note) {
  if (note == nullptr) return nullptr;
  texts.addElem(note, UNIQ);
  note->setLogic(this);
  if (groupPath != nullptr) {
    note->setBaseClass(groupPath);
    if (GroupRep* g = getOpenGroup()) g->addMember(note);
  }
  return note;
}

LinkRep* LogkRep::addTransition(int kind, Base* from, int fromPort, Base* to, int toPort,
                                const char* linkName) {
  if (kind != TT_Link) return nullptr;
  return transitions.create(this, from, fromPort, to, toPort, linkName);
}

void LogkRep::removeElement(Base* element) {
  if (element == nullptr) return;
  unlink(element);
  if (element->type == 2 || element->type == 3) {
    PointRep* point = dynamic_cast<PointRep*>(element);
    if (point != nullptr && point->target != nullptr) point->target->deletePoint(element->type);
    return;
  }
  if (element->type == TT_Text) {
    if (texts.hasElem(element)) {
      texts.delItem(element, MKEEP, 0);
      delete element;
    }
    return;
  }
  ElementList* l = listOf(element->type);
  if (l == nullptr || !l->removeElement(element)) return;
  BaseObj* e = static_cast<BaseObj*>(element);
  if (element->type == TT_Group) e->clear();
  delete e;
}

Base* LogkRep::findElement(int kind, const char* elementName, const char* base) {
  if (kind == TT_Text) return texts.findByNameBase(elementName, base);
  ElementList* l = listOf(kind);
  return l != nullptr ? l->find(elementName, base) : nullptr;
}

GfxObjList* LogkRep::getListOf(int kind, int which) {
  if (kind == ALL) return getGroupContent(which);
  tmpList.clear();
  GfxObjList* source = kind == TT_Text ? &texts : listOf(kind) ? &listOf(kind)->elements : nullptr;
  if (source == nullptr) return &tmpList;
  for (int i = 0; i < source->count(); i++) {
    BaseObj* e = dynamic_cast<BaseObj*>(source->get(i));
    if (e != nullptr && (which == ALL || isInOpenGroup(e))) tmpList.addElem(e, UNIQ);
  }
  tmpList.sortByName();
  return &tmpList;
}

GfxObjList* LogkRep::getGroupContent(int which) {
  tmpList.clear();
  for (ElementList* l : lists_)
    for (int i = 0; i < l->count(); i++)
      if (l->at(i) != nullptr && (which == ALL || isInOpenGroup(l->at(i))))
        tmpList.addElem(l->at(i), UNIQ);
  for (int i = 0; i < texts.count(); i++) {
    BaseObj* e = dynamic_cast<BaseObj*>(texts.get(i));
    if (e != nullptr && (which == ALL || isInOpenGroup(e))) tmpList.addElem(e, UNIQ);
  }
  tmpList.sortByName();
  return &tmpList;
}

void LogkRep::setOwnerAll(int which) {
  logic = this;
  for (ElementList* l : lists_)
    if (l != &groups) l->setLogicAll(this);
  groups.setLogicAll(this, which);
  for (int i = 0; i < texts.count(); i++)
    if (BaseObj* e = dynamic_cast<BaseObj*>(texts.get(i))) e->setLogic(this);
}

void LogkRep::connectArrows() {
  GfxObjList top("LogkRep::connectArrows");
  for (ElementList* l : lists_)
    for (int i = 0; i < l->count(); i++)
      if (l->at(i) != nullptr && !l->at(i)->hasBaseClass()) top.addElem(l->at(i), UNIQ);
  for (int i = 0; i < texts.count(); i++) top.addElem(texts.get(i), UNIQ);
  for (int i = 0; i < top.count(); i++)
    if (BaseObj* e = dynamic_cast<BaseObj*>(top.get(i))) e->connectArrow(&top);
  top.clear();
}

void LogkRep::sortGroupsByDepth() {
  GfxObjList& g = groups.elements;
  for (int i = 0; i + 1 < g.count();) {
    if (depthOf(g.get(i)) > depthOf(g.get(i + 1))) {
      Base* a = g.items[i];
      g.items[i] = g.items[i + 1];
      g.items[i + 1] = a;
      i = 0;
    } else {
      i++;
    }
  }
}

void LogkRep::adoptGroupMembers() {
  sortGroupsByDepth();
  closeGroups(1);
  GfxObjList top;
  for (int i = 0; i < groups.count(); i++)
    if (groups.group(i) != nullptr && !groups.group(i)->hasBaseClass())
      top.addElem(groups.group(i));
  for (int i = 0; i < top.count(); i++) static_cast<GroupRep*>(top.get(i))->adoptMembers();
  top.clear();
}

void LogkRep::detachAll() {
  for (ElementList* l : lists_) l->elements.clear();
  texts.clear();
  closeGroups(labels.count());
  tmpList.clear();
}

void LogkRep::rebuildGroupMembers() {
  groups.emptyMembers();
  auto place = [&](BaseObj* e) {
    if (e == nullptr || !e->hasBaseClass() || e->type == TT_Text) {
      if (e == nullptr || e->type != TT_Text || e->baseClass == nullptr) return;
    }
    if (GroupRep* g = groups.findByPath(e->baseClass))
      if (g != e) g->addMember(e);
  };
  for (ElementList* l : lists_)
    for (int i = 0; i < l->count(); i++) place(l->at(i));
  for (int i = 0; i < texts.count(); i++) place(dynamic_cast<BaseObj*>(texts.get(i)));
}

const char* LogkRep::getGroupPath(int depthArg) {
  int n = labels.count() + depthArg;
  if (depthArg == 0) n = labels.count();
  if (n < 0) n = 0;
  if (n > labels.count()) n = labels.count();
  std::string p;
  for (int i = 0; i < n; i++) {
    if (i > 0) p += "::";
    p += labels.get(i);
  }
  if ((int)p.size() > kGroupPathWidth) p.resize(kGroupPathWidth);
  char* out = strGetNew(kGroupPathWidth + 1);
  snprintf(out, kGroupPathWidth + 1, "%s", p.c_str());
  return out;
}

void LogkRep::rebuildPath() {
  free(groupPath);
  groupPath = nullptr;
  if (labels.count() == 0) return;
  groupPath = strdup(getGroupPath(0));
}

void LogkRep::openGroup(GroupRep* group) {
  if (group == nullptr) {
    closeGroups(labels.count());
    return;
  }
  openGroup(group->name);
}

void LogkRep::openGroup(const char* groupName) {
  if (groupName == nullptr || groupName[0] == '\0') {
    closeGroups(labels.count());
    return;
  }
  std::string n = strBlankTo('_', groupName);
  if ((int)n.size() > kGroupLabelWidth) n.resize(kGroupLabelWidth);
  labels.addElem(strdup(n.c_str()));
  rebuildPath();
}

GroupRep* LogkRep::closeGroups(int n) {
  int k = n < 0 ? -n : n;
  while (k-- > 0 && labels.count() > 0) {
    labels.delElem(labels.count() - 1, MFREE);
    rebuildPath();
  }
  if (labels.count() == 0) {
    free(groupPath);
    groupPath = nullptr;
  }
  return getOpenGroup();
}

GroupRep* LogkRep::getOpenGroup() { return groupPath ? groups.findByPath(groupPath) : nullptr; }

int LogkRep::isInOpenGroup(BaseObj* element) {
  return element != nullptr && samePath(element->baseClass, groupPath) ? 1 : 0;
}

int LogkRep::countElements(int kind) {
  if (kind == ALL) {
    int n = texts.count();
    for (ElementList* l : lists_) n += l->count();
    return n;
  }
  if (kind == TT_Text) return texts.count();
  ElementList* l = listOf(kind);
  return l ? l->count() : 0;
}

int LogkRep::countSelected(int kind) {
  int n = 0;
  for (ElementList* l : lists_)
    if (kind == ALL || l->type == kind) n += l->elements.countSelected(ALL);
  if (kind == ALL || kind == TT_Text) n += texts.countSelected(ALL);
  return n;
}

void LogkRep::unselectKind(int kind) {
  for (ElementList* l : lists_)
    if (kind == ALL || l->type == kind) l->elements.deselectAll();
  if (kind == ALL || kind == TT_Text) texts.deselectAll();
}

int LogkRep::getCentre(int which, int out[2]) {
  long sx = 0, sy = 0;
  int n = 0;
  for (ElementList* l : lists_) {
    if (l == &transitions || l == &watchers) continue;
    for (int i = 0; i < l->count(); i++) {
      NodeObj* node = dynamic_cast<NodeObj*>(l->at(i));
      if (node == nullptr || (which != ALL && node->selCount <= 0)) continue;
      sx += node->x;
      sy += node->y;
      n++;
    }
  }
  out[0] = n ? (int)(sx / n) : 0;
  out[1] = n ? (int)(sy / n) : 0;
  return n;
}

int LogkRep::selectionIsLinked() {
  for (ElementList* l : lists_)
    if (l != &groups && !l->isSelectionConnected()) return 0;
  return groups.allSelectedLinked();
}
