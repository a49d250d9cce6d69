#include "dbobj/obj_list.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "dbobj/file_lock.h"
#include "dbobj/services.h"

// ---------------------------------------------------------------------------------------------
// GfxObjList: apply to every member

int GfxObjList::relinkAll() {
  int result = 0;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) result = m->relink();
  return result;
}

int GfxObjList::newIds() {
  int result = 0;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) result = m->newId();
  return result;
}

void GfxObjList::afterLoad() {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) m->afterLoad();
}

int GfxObjList::updateAll() {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) m->update();
  return 1;
}

void GfxObjList::unlinkAll(Base* object) {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) m->unlink(object);
}

void GfxObjList::describe(std::ostream& report) {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) m->describe(report);
}

void GfxObjList::moveBy(int dx, int dy, int which) {
  if (which != ALL && which != ALL_SELECTED) return;
  for (int i = 0; i < count(); i++) {
    Base* m = get(i);
    if (m == nullptr) continue;
    if (which == ALL || m->selCount > 0) m->moveBy(dx, dy);
  }
}

void GfxObjList::clearWord1() {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) m->word1 = 0;
}

// ---------------------------------------------------------------------------------------------
// First answer wins

Base* GfxObjList::getSelected() {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (Base* hit = m->getSelected()) return hit;
  return nullptr;
}

Base* GfxObjList::getSelectedOf(int typeCode) {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (Base* hit = m->getSelectedOf(typeCode)) return hit;
  return nullptr;
}

const char* GfxObjList::check() {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (const char* error = m->check()) return error;
  return nullptr;
}

const char* GfxObjList::checkData() {
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (const char* error = m->checkData()) return error;
  return nullptr;
}

Base* GfxObjList::pick(int x, int y, int mode) {
  for (int i = count() - 1; i >= 0; i--)
    if (Base* m = get(i))
      if (Base* hit = m->pick(x, y, mode)) return hit;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Other operations

Base* GfxObjList::findByName(const char* objectName) {
  if (objectName == nullptr) return nullptr;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (m->equalName(objectName)) return m;
  return nullptr;
}

int GfxObjList::countName(const char* objectName) {
  int n = 0;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (m->equalName(objectName)) n++;
  return n;
}

int GfxObjList::countInside(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) n += m->isInside(x1, y1, x2, y2);
  return n;
}

int GfxObjList::countSelected(int typeCode) {
  int n = 0;
  for (int i = 0; i < count(); i++) {
    Base* m = get(i);
    if (m != nullptr && m->selCount > 0 && (typeCode == ALL || m->type == typeCode)) n++;
  }
  return n;
}

GfxObjList* GfxObjList::getAll(int typeCode) {
  GfxObjList* list = new GfxObjList();
  for (int i = 0; i < count(); i++) {
    Base* m = get(i);
    if (m != nullptr && (typeCode == ALL || m->type == typeCode)) list->addElem(m, UNIQ);
  }
  if (list->count() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

GfxObjList* GfxObjList::getAllSelected(int typeCode) {
  GfxObjList* list = new GfxObjList();
  for (int i = 0; i < count(); i++) {
    Base* m = get(i);
    if (m == nullptr) continue;
    if (m->selCount > 0 && (typeCode == ALL || m->type == typeCode)) {
      list->addElem(m, UNIQ);
      continue;
    }
    Base* part = m->getSelected();
    if (part != nullptr && (typeCode == ALL || part->type == typeCode)) list->addElem(part, UNIQ);
  }
  if (list->count() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

void GfxObjList::duplicateAll(GfxObjList* target) {
  if (target == nullptr) return;
  // Built apart first, so that duplicating a list into itself reads the old members.
  GfxObjList copies;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i))
      if (Base* copy = m->duplicate()) copies.addElem(copy, UNIQ);
  target->release(MKEEP);
  target->mode = MKEEP;
  target->moveFrom(copies, UNIQ);
}

int GfxObjList::removeObj(Base* object, int deleteMode) {
  if (object == nullptr) return 0;
  int found = 0;
  for (int i = 0; i < count(); i++)
    if (get(i) == object) found++;
  if (found == 0) return 0;
  object->clear();
  delItem(object, deleteMode, 0);
  return found;
}

int GfxObjList::sortByName() {
  int n = count();
  int j = 0;
  while (j < n - 1) {
    const char* a = items[j] && items[j]->name ? items[j]->name : "";
    const char* b = items[j + 1] && items[j + 1]->name ? items[j + 1]->name : "";
    if (strcoll(a, b) > 0) {
      Base* t = items[j];
      items[j] = items[j + 1];
      items[j + 1] = t;
      if (j > 0) j--;
      continue;
    }
    j++;
  }
  return n - 1;
}

int GfxObjList::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", count());
  int ok = 1;
  for (int i = 0; i < count(); i++)
    if (Base* m = get(i)) ok &= m->write(f);
  return ok && !ferror(f) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// BaseList

BaseList::~BaseList() {
  free(path);
  path = nullptr;
}

int BaseList::writeFlags(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", locked);
  return ferror(f) ? 0 : 1;
}

int BaseList::readFlags(FILE* f, int version) {
  word0 = 0;
  lockInfo = 0;
  free(path);
  path = nullptr;
  if (version < 73) return 1;
  int flag = 0;
  if (f == nullptr || fscanf(f, "%d\n", &flag) != 1) {
    kernelReport("cannot read list flags: lock line missing; lock flag unchanged\n");
    return 0;
  }
  locked = flag;
  return 1;
}

FILE* BaseList::openFile(const char* mode, const char* folder, const char* fileName) {
  free(path);
  path = nullptr;
  if (folder == nullptr) return nullptr;
  std::string full = std::string(folder) + "/" + (fileName ? fileName : "");
  path = strAlloc(full.c_str());
  locked = fileLockQuery(path);
  if (mode != nullptr && mode[0] == 'w' && locked) fileLockBreak(path);
  lockInfo = fileLockOwner();
  return fileOpen(path, mode ? mode : "r");
}

int BaseList::toggleLock() {
  if (path != nullptr) locked = fileLockToggle(locked, path);
  return locked;
}

const char* BaseList::makeUniqueName(const char* objectName, const char* baseClass) {
  if (objectName == nullptr) return nullptr;
  char* stem = nullptr;
  char* number = nullptr;
  strExtractNameNumber(objectName, &stem, &number);
  if (stem == nullptr || number == nullptr || stem[0] == '\0') return objectName;
  std::string stemCopy = stem;
  const long long first = (number[0] != '\0' ? atoi(number) : 1) + 1LL;
  // Counts on until find answers nothing: find may know more names than the list holds
  // (base classes, other lists), so the list's count is no bound. A name whose every number
  // within reach is taken comes back unchanged.
  constexpr long long kMostTries = 1LL << 20;
  const bool withBase = baseClass != nullptr && baseClass[0] != '\0';
  for (long long n = first; n <= INT_MAX && n - first < kMostTries; n++) {
    char candidate[81];
    snprintf(candidate, sizeof candidate, "%s%lld", stemCopy.c_str(), n);
    const bool free = withBase ? find(candidate, baseClass) == nullptr || find(candidate, nullptr) == nullptr
                               : find(candidate, nullptr) == nullptr;
    if (free) return strDupTemp(candidate);
  }
  return objectName;
}

