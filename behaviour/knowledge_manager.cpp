// The knowledge manager: what the diagram manager leaves to it (its lookups by id, relinks,
// checks and selection) and the database member that holds it.
#include "behaviour/knowledge_manager.h"

#include <string>

#include "database/database.h"
#include "dbobj/services.h"

KnowledgeMgr::KnowledgeMgr()
    : DiagramMgr<KnowRep>(kKnowledgeKind, knowledges, folders), knowledges("knowledges", 20, 100) {
  folders.ownerType = TT_KnowledgeMgr;
}

KnowledgeMgr::~KnowledgeMgr() { deleteAll(); }

Base* KnowledgeMgr::findByTypeId(int type, int wanted) {
  if (type == TT_Knowledge) return findId(wanted);
  if (Base* hit = knowledges.findByTypeId(type, wanted)) return hit;
  return type == 61 ? folders.findFolderId(wanted) : nullptr;
}

void KnowledgeMgr::relinkAll() {
  for (int i = 0; i < count(); i++) knowledge(i)->relink();
  knowledges.sortByName();
}

void KnowledgeMgr::refreshRuleBoxes() {
  for (int i = 0; i < count(); i++) knowledge(i)->fixRuleBoxes();
}

const char* KnowledgeMgr::check() {
  for (int i = 0; i < count(); i++)
    if (const char* error = knowledge(i)->check()) return error;
  return nullptr;
}

const char* KnowledgeMgr::checkData() {
  for (int i = 0; i < count(); i++)
    if (const char* error = knowledge(i)->checkData()) return error;
  return nullptr;
}

void KnowledgeMgr::deselect() {
  for (int i = 0; i < count(); i++) {
    knowledge(i)->unselect();
    knowledge(i)->select(0);
  }
}

void KnowledgeMgr::moveSelected(int dx, int dy) {
  for (int i = 0; i < count(); i++)
    if (knowledge(i)->selCount > 0) {
      knowledge(i)->x += dx;
      knowledge(i)->y += dy;
    }
}

void KnowledgeMgr::notifyAll(int a, float b) { knowledges.notifyAll(a, b); }

int KnowledgeMgr::newIds() {
  for (int i = 0; i < count(); i++) knowledge(i)->newId();
  return count();
}

// ---------------------------------------------------------------------------------------------

KnowledgeMgr* databaseKnowledgeMgr() {
  Database* db = currentDatabase();
  KnowledgePart* part = db != nullptr ? dynamic_cast<KnowledgePart*>(db->knowledge) : nullptr;
  return part != nullptr ? &part->manager : nullptr;
}

void KnowledgePart::relink() {
  manager.relinkAll();
  manager.refreshRuleBoxes();
}

int KnowledgePart::countSelected() {
  int n = 0;
  for (int i = 0; i < manager.count(); i++)
    if (manager.knowledge(i)->selCount > 0) n++;
  return n;
}

DbPart* makeKnowledgePart(Database* db) {
  KnowledgePart* p = new KnowledgePart;
  p->setDatabase(db);
  return p;
}
