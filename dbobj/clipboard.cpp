/*
 * Holds duplicates of copied diagram objects, and a separate list of objects that were pasted. An
 * entry is made by add, which stores obj->duplicate() and owns it. Ownership ends through
 * disownAll or a release, and only an owned copy can be deleted or unlinked here. Once add has
 * filled the entries, relink can reconnect arrows among the copies.
 */
#include "dbobj/clipboard.h"

#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"

CutPaste cutPaste;

// Overwrites the fields without releasing a copy already held, so it is meant for a fresh or
// released entry.
void ClipEntry::set(Base* obj) {
  owned = 0;
  copy = nullptr;
  source = nullptr;
  if (obj == nullptr) return;
  copy = obj->duplicate();
  source = obj;
  owned = 1;
}

// The copy is cleared before it is deleted. After disownAll, or with deleteCopy 0, the object
// survives and only the entry forgets it.
void ClipEntry::release(int deleteCopy) {
  if (owned && deleteCopy && copy != nullptr) {
    copy->clear();
    delete copy;
  }
  owned = 0;
  copy = nullptr;
  source = nullptr;
}

void ClipEntry::unlink(Base* obj) {
  if (owned && copy != nullptr) copy->unlink(obj);
}

CutPaste::CutPaste() : entries("CutPaste::entries"), pasted("CutPaste::pasted") {
  entries.mode = MDELETE;
  pasted.mode = MDELETE;
}

// MKEEP overrides the lists' MDELETE mode, so no object is deleted here.
CutPaste::~CutPaste() {
  entries.clean(MKEEP);
  pasted.clean(MKEEP);
}

void CutPaste::add(Base* obj) {
  if (obj == nullptr) return;
  ClipEntry* entry = new ClipEntry(obj);
  // A refused entry is in no list, so its duplicate and its record are both freed here.
  if (!entries.addElem(entry)) {
    entry->release(1);
    delete entry;
  }
}

void CutPaste::addAll(GfxObjList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < list->count(); i++)
    if (list->get(i) != nullptr) add(list->get(i));
}

int CutPaste::hasType(int type) {
  for (int i = 0; i < entries.count(); i++) {
    ClipEntry* e = entries.get(i);
    if (e != nullptr && e->copy != nullptr && e->copy->type == type) return 1;
  }
  return 0;
}

void CutPaste::disownAll() {
  for (int i = 0; i < entries.count(); i++)
    if (entries.get(i) != nullptr) entries.get(i)->owned = 0;
}

void CutPaste::forgetSources() {
  for (int i = 0; i < entries.count(); i++)
    if (entries.get(i) != nullptr) entries.get(i)->source = nullptr;
}

void CutPaste::reset() {
  // release(0) drops the pointers only; the copies stay alive for whoever holds them. The clean
  // that follows deletes the records.
  for (int i = 0; i < entries.count(); i++)
    if (entries.get(i) != nullptr) entries.get(i)->release(0);
  entries.clean(MDELETE);
  pasted.clean(MKEEP);
}

void CutPaste::removeType(int type, int deleteCopies) {
  // Runs from the end so that a deletion does not shift entries still to be visited.
  for (int i = entries.count() - 1; i >= 0; i--) {
    ClipEntry* e = entries.get(i);
    if (e == nullptr || e->copy == nullptr || e->copy->type != type) continue;
    e->release(deleteCopies);
    entries.delElem(i, MDELETE);   // the record goes with its place in the list
  }
  removePasted(type);
}

void CutPaste::removePasted(int type) {
  for (int i = pasted.count() - 1; i >= 0; i--) {
    Base* obj = pasted.get(i);
    // Aliases go whatever their type code is.
    if (obj != nullptr && (obj->type == type || obj->isAlias)) pasted.delElem(i, MKEEP);
  }
}

void CutPaste::addPasted(Base* obj) {
  if (obj != nullptr) pasted.addElem(obj);
}

void CutPaste::clearPasted() { pasted.clean(MKEEP); }

void CutPaste::selectAll() {
  for (int i = 0; i < pasted.count(); i++)
    if (pasted.get(i) != nullptr) pasted.get(i)->select(1);
}

void CutPaste::unlinkAll(Base* obj) {
  for (int i = 0; i < entries.count(); i++)
    if (entries.get(i) != nullptr) entries.get(i)->unlink(obj);
  for (int i = 0; i < pasted.count(); i++)
    if (pasted.get(i) != nullptr) pasted.get(i)->unlink(obj);
}

void CutPaste::relink() {
  GfxObjList copies("CutPaste::relink");
  for (int i = 0; i < entries.count(); i++) {
    ClipEntry* e = entries.get(i);
    // UNIQ keeps a copy from being asked twice. The list only borrows the copies, hence the MKEEP
    // at the end.
    if (e != nullptr && e->copy != nullptr) copies.addElem(e->copy, UNIQ);
  }
  for (int i = 0; i < copies.count(); i++)
    if (BaseObj* coded = dynamic_cast<BaseObj*>(copies.get(i))) coded->connectArrow(&copies);
  copies.clean(MKEEP);
}

int CutPaste::canCopy(Base* obj) {
  if (obj == nullptr) return 0;
  switch (obj->type) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 13: case 15: case 16: case 18: case 29: case 30: case 36: case 37: case 39: case 40:
    case 42: case 43: case 46: case 47: case 48: case 53: case 54: case 55: case 59: case 70:
    case 71: case 72: case 73: case 80: case 90: case 93: case 99: case 103: case 105:
    case 106: case 110: case 123: case 125: case 126: case 127: case 136: case 146: case 147:
    case 162:
      return 1;
    default:
      return 0;
  }
}
