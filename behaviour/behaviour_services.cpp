// The behaviour subsystem's answers to the object framework and the database.
#include "behaviour/behaviour_services.h"

#include <cstring>

#include "behaviour/action.h"
#include "behaviour/delay.h"
#include "behaviour/state.h"
#include "dbobj/anchor_node.h"
#include "dbobj/arrow_node.h"
#include "behaviour/attachment.h"
#include "behaviour/btree_manager.h"
#include "behaviour/knowledge_services.h"

namespace {

// Answers the framework's and the database's questions about logics through three service objects.
// LogicBehaviourServices looks into a given logic and returns null or 0 when the object is of
// another class. LogicFolderOwners and LogicRepository are links in chains: they handle the logic
// kinds themselves and pass other requests to the next link. The repository keeps whole logics and
// groups in their own holders and loose elements in logicTemplate, a logic that serves as their
// owner. installBehaviour builds the chains, and uninstallBehaviour takes them apart in the
// opposite order.
LogkRep* asLogic(BaseObj* logic) { return dynamic_cast<LogkRep*>(logic); }

LogicBehaviourServices* g_services = nullptr;
LogicFolderOwners* g_folders = nullptr;
LogicRepository* g_repository = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------
// BehaviourServices

const char* LogicBehaviourServices::openGroup(BaseObj* logic) {
  LogkRep* l = asLogic(logic);
  return l != nullptr ? l->groupPath : nullptr;
}

GfxObjList* LogicBehaviourServices::openGroupMembers(BaseObj* logic, int type) {
  LogkRep* l = asLogic(logic);
  // With no group open the result is null, not an empty list.
  GroupRep* g = l != nullptr ? l->getOpenGroup() : nullptr;
  return g != nullptr ? g->getMembers(type) : nullptr;
}

GfxObjList* LogicBehaviourServices::logicListOf(BaseObj* logic, int type, int selector) {
  (void)selector;
  LogkRep* l = asLogic(logic);
  if (l == nullptr) return nullptr;
  // Texts are held outside the element lists, so they need their own case before listOf.
  if (type == TT_Text) return &l->texts;
  ElementList* list = l->listOf(type);
  return list != nullptr ? &list->elements : nullptr;
}

GfxObjList* LogicBehaviourServices::groupContent(BaseObj* logic, int selector) {
  LogkRep* l = asLogic(logic);
  // Any selector other than ALL is reduced to 0, so getGroupContent sees just these two values.
  return l != nullptr ? l->getGroupContent(selector == ALL ? ALL : 0) : nullptr;
}

BaseObj* LogicBehaviourServices::findElement(BaseObj* logic, int type, const char* name,
                                             const char* groupPath) {
  LogkRep* l = asLogic(logic);
  return l != nullptr ? dynamic_cast<BaseObj*>(l->findElement(type, name, groupPath)) : nullptr;
}

Base* LogicBehaviourServices::arrowTarget(Base* element) {
  if (element == nullptr) return nullptr;
  // The type check narrows the answer to tasks, actions and groups; any other element gets null
  // even if it is an ArrowNodeObj.
  if (element->type != TT_Task && element->type != TT_Action && element->type != TT_Group)
    return nullptr;
  ArrowNodeObj* node = dynamic_cast<ArrowNodeObj*>(element);
  return node != nullptr ? node->getArrowTarget() : nullptr;
}

int LogicBehaviourServices::linksTo(Base* element, Base* obj) {
  AnchorNodeObj* node = dynamic_cast<AnchorNodeObj*>(element);
  return node != nullptr ? node->linksTo(obj) : 0;
}

Base* LogicBehaviourServices::transitionSource(Base* transition) {
  LinkRep* t = dynamic_cast<LinkRep*>(transition);
  return t != nullptr ? t->geom.from : nullptr;
}

Base* LogicBehaviourServices::transitionTarget(Base* transition) {
  LinkRep* t = dynamic_cast<LinkRep*>(transition);
  return t != nullptr ? t->geom.to : nullptr;
}

// ---------------------------------------------------------------------------------------------
// FolderOwners

Base* LogicFolderOwners::find(int managerType, int type, const char* name) {
  if (managerType == TT_LogicMgr) {
    LogicMgr* manager = databaseLogicMgr();
    return manager != nullptr ? manager->findByTypeName(type, name) : nullptr;
  }
  return nextOrNeutral()->find(managerType, type, name);
}

// ---------------------------------------------------------------------------------------------
// RepositoryServices

LogicRepository::LogicRepository() : logicTemplate(nullptr, "_repository") {}

// Gatekeeper for the kind-based methods below. A kind added here needs either a list in
// logicTemplate, which the default branches fetch through listOf, or its own case in those
// switches.
bool LogicRepository::isLogicKind(int kind) {
  switch (kind) {
    case TT_Logic: case TT_Group: case TT_Task: case TT_Action: case TT_Link: case TT_Choice:
    case TT_Synchro: case TT_Delay: case TT_State:
      return true;
    default:
      return false;
  }
}

int LogicRepository::readKind(int kind, FILE* f, int version) {
  if (!isLogicKind(kind)) return nextOrNeutral()->readKind(kind, f, version);
  // The stored content is dropped before reading, so a failed read does not bring the earlier
  // content back.
  clearKind(kind);
  switch (kind) {
    case TT_Logic: {
      if (!logics.load(f, version, nullptr)) return 0;
      // Ownership is set on all logics before relinkAll resolves the links between them.
      for (int i = 0; i < logics.count(); i++) logics.logic(i)->setOwnerAll(ALL);
      logics.relinkAll();
      return 1;
    }
    case TT_Group:
      return groups.read(f, version);
    default: {
      ElementList* list = logicTemplate.listOf(kind);
      if (!list->read(f, version)) return 0;
      // The actions' own delays follow directly after the actions in the file, matching the order
      // in writeKind; reading one without the other would leave the file position wrong for what
      // comes next.
      if (kind == TT_Action && !logicTemplate.delays.read(f, version)) return 0;
      logicTemplate.setOwnerAll(ALL);
      // Relinking waits until both lists are loaded, because an action looks for its delay at that
      // point.
      list->elements.relinkAll();
      list->elements.sortByName();
      if (kind == TT_Action) {
        // The actions took their delays at relink; the delays join their ends too.
        logicTemplate.delays.elements.relinkAll();
        logicTemplate.delays.elements.sortByName();
      }
      return 1;
    }
  }
}

void LogicRepository::clearKind(int kind) {
  if (!isLogicKind(kind)) return nextOrNeutral()->clearKind(kind);
  switch (kind) {
    case TT_Logic: logics.deleteAll(); break;
    case TT_Group: groups.clear(); break;
    // The actions' own delays go with their actions, not with the free delays.
    case TT_Delay: deleteFreeDelays(&logicTemplate.delays); break;
    default: logicTemplate.listOf(kind)->deleteAll(); break;
  }
}

// Splits the one delay list over two kinds by the last argument of writeDelaysOwned: 0 writes the
// free delays, 1 those owned by actions. Each delay is thus written once, under one kind.
int LogicRepository::writeKind(int kind, FILE* f) {
  if (!isLogicKind(kind)) return nextOrNeutral()->writeKind(kind, f);
  switch (kind) {
    case TT_Logic: return logics.save(f, nullptr);
    case TT_Group: return groups.write(f);
    // The action kind holds the actions' own delays, the delay kind the free ones.
    case TT_Delay: return writeDelaysOwned(&logicTemplate.delays, f, 0);
    default: {
      int ok = logicTemplate.listOf(kind)->write(f);
      // If writing the actions failed, the short circuit skips the delays and the result is 0.
      if (kind == TT_Action) ok = ok && writeDelaysOwned(&logicTemplate.delays, f, 1);
      return ok;
    }
  }
}

Base* LogicRepository::find(int kind, const char* name) {
  if (!isLogicKind(kind)) return nextOrNeutral()->find(kind, name);
  switch (kind) {
    case TT_Logic: return logics.find(name);
    case TT_Group: return groups.find(name);
    default: return logicTemplate.listOf(kind)->elements.findByName(name);
  }
}

// Takes the copy into the repository and returns 1, or returns 0 for null or for an object whose
// class does not fit the kind. After a 0 from these checks the copy has not been taken in and
// stays with the caller.
int LogicRepository::store(int kind, Base* copy) {
  if (!isLogicKind(kind)) return nextOrNeutral()->store(kind, copy);
  if (copy == nullptr) return 0;
  switch (kind) {
    case TT_Logic: {
      LogkRep* l = dynamic_cast<LogkRep*>(copy);
      if (l == nullptr) return 0;
      l->setOwnerAll(ALL);
      // The logic is pointed at the repository's own manager before it enters the list, replacing
      // whatever owner the copy brought along.
      l->owner = &logics;
      logics.logics.addElem(l, UNIQ);
      logics.logics.sortByName();
      return 1;
    }
    case TT_Group: {
      GroupRep* g = dynamic_cast<GroupRep*>(copy);
      if (g == nullptr) return 0;
      groups.store(g);
      return 1;
    }
    default: {
      BaseObj* e = dynamic_cast<BaseObj*>(copy);
      if (e == nullptr) return 0;
      // The element is cut off from its former base class and moved to the template logic before
      // it is appended, so it no longer refers to the logic it came from.
      e->setBaseClass(nullptr);
      e->setLogic(&logicTemplate);
      // A stored delay stands free; a stored action brings its own delay along.
      if (kind == TT_Delay) static_cast<DelayRep*>(e)->owned = 0;
      logicTemplate.listOf(kind)->append(e);
      if (kind == TT_Action) adoptOwnDelay(&logicTemplate, e);
      return 1;
    }
  }
}

void LogicRepository::remove(int kind, const char* name) {
  if (!isLogicKind(kind)) return nextOrNeutral()->remove(kind, name);
  switch (kind) {
    case TT_Logic:
      logics.remove(logics.find(name));
      break;
    case TT_Group:
      groups.remove(name);
      break;
    default: {
      Base* e = logicTemplate.listOf(kind)->elements.findByName(name);
      // Delays are taken straight out of their own list, other elements go through removeElement
      // of the template. A name that is not found changes nothing.
      if (e != nullptr && kind == TT_Delay)
        logicTemplate.delays.remove(static_cast<BaseObj*>(e));
      else if (e != nullptr)
        logicTemplate.removeElement(e);
      break;
    }
  }
}

// Empties this link's holders first and then passes the call on, so one call at the head clears
// the whole chain; renumber and deselectAll travel the same way.
void LogicRepository::clearHolders() {
  logics.deleteAll();
  groups.clear();
  logicTemplate.clear();
  nextOrNeutral()->clearHolders();
}

void LogicRepository::renumber() {
  logics.newId();
  for (int i = 0; i < groups.count(); i++) groups.get(i)->newId();
  nextOrNeutral()->renumber();
}

void LogicRepository::deselectAll() {
  for (int i = 0; i < logics.count(); i++) logics.logic(i)->select(0);
  logics.folders.deselect(ALL);
  for (int i = 0; i < groups.count(); i++) groups.get(i)->select(0);
  logicTemplate.unselect();
  nextOrNeutral()->deselectAll();
}

// Makes an object work as if it lay in the template logic. Single elements just have their logic
// set; a group is also opened there, and kinds not listed, TT_Logic among them, go to the next
// link.
void LogicRepository::bindToTemplate(Base* obj) {
  if (obj == nullptr) return;
  switch (obj->type) {
    case TT_Task: case TT_Action: case TT_Link: case TT_Choice: case TT_Synchro: case TT_Delay:
    case TT_State:
      static_cast<BaseObj*>(obj)->setLogic(&logicTemplate);
      return;
    case TT_Group: {
      GroupRep* g = static_cast<GroupRep*>(obj);
      // Closes as many groups as there are labels before opening the new one, so that it does not
      // end up inside a group left open by an earlier call.
      logicTemplate.closeGroups(logicTemplate.labels.count());
      g->setLogicDeep(&logicTemplate, ALL);
      logicTemplate.openGroup(g);
      return;
    }
    default:
      nextOrNeutral()->bindToTemplate(obj);
  }
}

void LogicRepository::refreshTemplate(int kind, int arg, float value) {
  if (isLogicKind(kind)) {
    // The kind only decides who answers: whichever logic kind is asked for, the whole template is
    // refreshed.
    logicTemplate.runtimeRefresh(arg, value);
    return;
  }
  nextOrNeutral()->refreshTemplate(kind, arg, value);
}

// ---------------------------------------------------------------------------------------------

LogicBehaviourServices* logicBehaviourServices() { return g_services; }
// Null before installBehaviour and again after uninstallBehaviour, so callers must check it.
LogicRepository* logicRepository() { return g_repository; }

// Puts each service in place once; g_services doubles as the installed flag, so a second call does
// nothing.
void installBehaviour() {
  if (g_services != nullptr) return;
  g_services = new LogicBehaviourServices;
  setBehaviourServices(g_services);
  g_folders = new LogicFolderOwners;
  // The current head is saved as next before the new link replaces it; in the other order the link
  // would point to itself and unanswered requests would go round forever.
  g_folders->next = folderOwners();
  setFolderOwners(g_folders);
  installBTreeRepository();
  g_repository = new LogicRepository;
  // Read after installBTreeRepository, so the logic repository sits above whatever that call has
  // put in place.
  g_repository->next = repositoryServices();
  setRepositoryServices(g_repository);
  setDbPartMaker(DBP_Logics, makeLogicsPart);
  installStatePointPorts(true);
  installBehaviourTrees();
  installAttachments();
  installKnowledge();  // last: its answers sit above everything installed here
}

// Mirrors installBehaviour backwards. The order matters because each restore puts back the next
// saved at install time, which is right only once everything stacked above has gone.
void uninstallBehaviour() {
  if (g_services == nullptr) return;
  uninstallKnowledge();
  uninstallAttachments();
  uninstallBehaviourTrees();
  installStatePointPorts(false);
  setDbPartMaker(DBP_Logics, nullptr);
  // The next link becomes the head before this one is deleted, since its next can no longer be
  // read afterwards and the chain must not start at a freed object.
  setRepositoryServices(g_repository->next);
  delete g_repository;
  g_repository = nullptr;
  uninstallBTreeRepository();
  setFolderOwners(g_folders->next);
  delete g_folders;
  g_folders = nullptr;
  setBehaviourServices(nullptr);
  delete g_services;
  // Resetting the pointer also clears the installed flag, so installBehaviour can run again.
  g_services = nullptr;
}
