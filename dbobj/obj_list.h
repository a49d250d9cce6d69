// Lists of database objects of mixed kinds. GfxObjList is an Array of Base pointers with
// operations that apply one virtual operation to every member, find members, pick them with
// the mouse (last member first: it is drawn on top), collect selections and write them.
// Destroying a GfxObjList never deletes its members; an owning container cleans its list
// with a deleting mode itself. BaseList is the abstract second base of every object manager:
// the path and lock flag of its list file, name search and unique names over find/getList.
//
// Operations that reach the coded-object operations (owner setters, runtime messages,
// highlight, code generation, the typed finds and picks ...) are templates over the coded
// class, `BaseObj` by default: they bind when the caller has the coded class's declaration,
// and a member that is not a coded object (a folder, a placed object, a plan point) answers
// with the coded object's default on its Base fields (or is left alone when there is none).
#pragma once

#include <cstdio>
#include <cstring>
#include <iosfwd>

#include "core/array.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/base.h"

class BaseObj;

class GfxObjList : public Array<Base> {
 public:
  explicit GfxObjList(const char* name = nullptr) : Array<Base>(name) {}
  GfxObjList(const char* name, int firstCapacity, int growthStep)
      : Array<Base>(name, firstCapacity, growthStep) {}
  ~GfxObjList() { clear(); }   // members are forgotten, never deleted

  // --- apply to every member (first to last); the result is the last member's answer ----
  int relinkAll();
  int newIds();
  void afterLoad();
  int updateAll();                        // returns 1
  void unlinkAll(Base* object);
  void describe(std::ostream& report);
  // moveBy on every member (which == ALL), on the selected ones (which == ALL_SELECTED, 1111),
  // on none for any other value.
  void moveBy(int dx, int dy, int which);
  void clearWord1();                      // word1 of every member = 0

  template <class Coded = BaseObj> void setLogic(BaseObj* owner) {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->setLogic(owner);
  }
  template <class Coded = BaseObj> void setKnowledge(BaseObj* owner) {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->setKnowledge(owner);
  }
  template <class Coded = BaseObj> void setBehaviorTree(BaseObj* owner) {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->setBehaviorTree(owner);
  }
  // runtimeRefresh (a, b) of every member.
  template <class Coded = BaseObj> void notifyAll(int a, float b) {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->runtimeRefresh(a, b);
  }
  template <class Coded = BaseObj> void saveValues() {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->saveValues();
  }
  template <class Coded = BaseObj> void restoreValues() {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->restoreValues();
  }
  template <class Coded = BaseObj> int decHighlight() {
    int result = 0;
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) result = c->decHighlight();
    return result;
  }
  template <class Coded = BaseObj> void generate(FILE* f, int section) {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i)) c->generate(f, section);
  }
  // The message value when a member took the message (the last such answer), else 0.
  template <class Coded = BaseObj, class Msg> int onRuntimeMsg(Msg* msg) {
    int result = 0;
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i))
        if (int r = c->onRuntimeMsg(msg)) result = r;
    return result;
  }
  template <class Coded = BaseObj, class Msg> int onRuntimeMsgTyped(Msg* msg) {
    int result = 0;
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i))
        if (int r = c->onRuntimeMsgTyped(msg)) result = r;
    return result;
  }
  // unselect (coded members), then select (0).
  template <class Coded = BaseObj> void deselectAll() {
    for (int i = 0; i < count(); i++) deselect<Coded>(get(i));
  }
  template <class Coded = BaseObj> void deselectType(int type) {
    for (int i = 0; i < count(); i++)
      if (get(i) != nullptr && get(i)->type == type) deselect<Coded>(get(i));
  }
  // fitSize of every coded member that is not detached.
  template <class Coded = BaseObj> void fitAttached() {
    for (int i = 0; i < count(); i++)
      if (Coded* c = coded<Coded>(i))
        if (c->isDetached() == 0) c->fitSize();
  }

  // --- first answer wins (null or 0 when no member answers) ------------------------------
  template <class Coded = BaseObj> Base* findById(int id) {
    for (int i = 0; i < count(); i++) {
      Base* m = get(i);
      if (m == nullptr) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      Base* hit = c != nullptr ? c->findById(id) : (m->id == id ? m : nullptr);
      if (hit != nullptr) return hit;
    }
    return nullptr;
  }
  template <class Coded = BaseObj> Base* findByTypeId(int type, int id) {
    for (int i = 0; i < count(); i++) {
      Base* m = get(i);
      if (m == nullptr) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      Base* hit = c != nullptr ? c->findByTypeId(type, id)
                               : (m->type == type && m->id == id ? m : nullptr);
      if (hit != nullptr) return hit;
    }
    return nullptr;
  }
  // With ALL the member's own name is compared first; then the member's own search.
  template <class Coded = BaseObj> Base* findByTypeName(int type, const char* name) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < count(); i++) {
      Base* m = get(i);
      if (m == nullptr) continue;
      if (type == ALL && m->equalName(name)) return m;
      Coded* c = dynamic_cast<Coded*>(m);
      Base* hit = c != nullptr ? c->findByTypeName(type, name)
                               : (m->type == type && m->equalName(name) ? m : nullptr);
      if (hit != nullptr) return hit;
    }
    return nullptr;
  }
  Base* getSelected();
  Base* getSelectedOf(int type);
  const char* check();
  const char* checkData();

  // --- picking, last member first -----------------------------------------------------------
  Base* pick(int x, int y, int mode);
  template <class Coded = BaseObj> Base* pickExcept(int x, int y, int mode, Base* except) {
    for (int i = count() - 1; i >= 0; i--) {
      Base* m = get(i);
      if (m == nullptr) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      Base* hit = c != nullptr ? c->pickExcept(x, y, mode, except) : m->pick(x, y, mode);
      if (hit == except) hit = nullptr;
      if (hit != nullptr) return hit;
    }
    return nullptr;
  }
  template <class Coded = BaseObj> Base* pickType(int x, int y, int mode, int type) {
    for (int i = count() - 1; i >= 0; i--) {
      Base* m = get(i);
      if (m == nullptr) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      Base* hit = c != nullptr ? c->pickType(x, y, mode, type)
                               : (m->type == type ? m->pick(x, y, mode) : nullptr);
      if (hit != nullptr) return hit;
    }
    return nullptr;
  }
  template <class Coded = BaseObj>
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) {
    for (int i = count() - 1; i >= 0; i--) {
      Base* m = get(i);
      if (m == nullptr) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      Base* hit = c != nullptr ? c->pickTypeExcept(x, y, mode, type, except)
                               : (m->type == type ? m->pick(x, y, mode) : nullptr);
      if (hit == except) hit = nullptr;
      if (hit != nullptr) return hit;
    }
    return nullptr;
  }

  // --- other operations -----------------------------------------------------------------------
  Base* findByName(const char* name);                    // byte comparison
  // With a non-empty baseClass: that base-class name; with none: a member without one.
  template <class Coded = BaseObj> Base* findByNameBase(const char* name, const char* baseClass) {
    for (int i = 0; i < count(); i++) {
      Base* m = get(i);
      if (m == nullptr || !m->equalName(name)) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      bool noBase = baseClass == nullptr || baseClass[0] == '\0';
      if (c != nullptr ? c->hasBaseClassName(baseClass) != 0 : noBase) return m;
    }
    return nullptr;
  }
  int countName(const char* name);
  int countInside(int x1, int y1, int x2, int y2);       // selects the members inside
  int countSelected(int type);                           // ALL: every kind
  // Sum of the members' searchCode answers (the coded object's own when it has one).
  template <class Coded = BaseObj>
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) {
    int total = 0;
    for (int i = 0; i < count(); i++) {
      Base* m = get(i);
      if (m == nullptr) continue;
      Coded* c = dynamic_cast<Coded*>(m);
      total += c != nullptr ? c->searchCode(pattern, replacement, replace, nameOnly, hits)
                            : m->searchCode(pattern, replacement, replace, nameOnly, hits);
    }
    return total;
  }
  // New lists (caller deletes; they own nothing); null instead of an empty list.
  GfxObjList* getAll(int type);
  GfxObjList* getAllSelected(int type);
  // target becomes a new list holding a duplicate of every member (each once).
  void duplicateAll(GfxObjList* target);
  // Clears the object and removes every occurrence with the delete mode (treated once).
  // Returns the number of occurrences found (0 when not a member or null).
  int removeObj(Base* object, int deleteMode);
  int sortByName();                                      // strcoll order, stable; count - 1
  int write(FILE* f);                                    // "%d\n" count, then every member
  // 1 when a task, action, group, choice, synchro, splitter, delay or state member has an
  // entry point, or a context member has its first reference point set.
  template <class Coded = BaseObj> int hasEntryPoints() {
    for (int i = 0; i < count(); i++) {
      Coded* c = coded<Coded>(i);
      if (c == nullptr) continue;
      switch (c->type) {
        case 5: case 6: case 7: case 9: case 10: case 11: case 13: case 70: case 29:
          if (c->getPoint(2) != nullptr) return 1;
          break;
        default:
          break;
      }
    }
    return 0;
  }

 private:
  template <class Coded> Coded* coded(int i) {
    Base* m = get(i);
    return m != nullptr ? dynamic_cast<Coded*>(m) : nullptr;
  }
  template <class Coded> static void deselect(Base* m) {
    if (m == nullptr) return;
    if (Coded* c = dynamic_cast<Coded*>(m)) c->unselect();
    m->select(0);
  }
};

class BaseList {
 public:
  BaseList() = default;
  BaseList(const BaseList&) = delete;
  BaseList& operator=(const BaseList&) = delete;

  // Virtual operations, in slot order (both abstract).
  // The managed object with that name (and base class when one is given), or null.
  virtual Base* find(const char* name, const char* baseClass) = 0;
  virtual GfxObjList* getList() = 0;

  int writeFlags(FILE* f);                    // "%d\n" locked
  int readFlags(FILE* f, int version);        // locked from version 73 on; 0 when cut short
  // Opens "<folder>/<name>" with the mode (path kept); null without a folder.
  FILE* openFile(const char* mode, const char* folder, const char* name);
  int toggleLock();
  // A temporary: the name's stem followed by the first free number above the name's own
  // trailing number ("n" gives "n2", "n7" gives "n8"); the name itself for a digits-only
  // name or when every candidate is taken.
  const char* makeUniqueName(const char* name, const char* baseClass);
  // Sum of searchCode over the members of getList(); 0 in an engine.
  template <class Coded = BaseObj>
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) {
    GfxObjList* list = kernelIsEngine() ? nullptr : getList();
    return list != nullptr
               ? list->searchCode<Coded>(pattern, replacement, replace, nameOnly, hits)
               : 0;
  }

  // Fields, in order.
  int32_t word0 = 0;       // cleared by readFlags
  int32_t locked = 0;      // lock flag of the list file (written to it)
  int32_t lockInfo = 0;    // owner value of the lock layer at openFile
  char* path = nullptr;    // path of the list file, owned
  int32_t word5 = 0;

 protected:
  ~BaseList();             // managers are deleted through their own class
};
