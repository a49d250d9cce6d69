// The list bases of the database members that keep canvas objects by name, sorted: the graph
// list, the pattern list and the SQL manager (ManagerList), the objects they keep, each an icon
// holding member lists (MemberHolder), and those member lists (SortedMembers: a graph's curve
// sets and charts, a pattern's formations and search paths, a schema's tables).
// A manager list's section of the main file is "%d\n" objects, each inline or, with a database
// folder, its name as a token line and its own file "<folder>/<name><ext>" ("%d\t610\n" type
// code and the record). A member list owns its members; a manager list's objects are owned by
// the derived list, which deletes them (deleteAll) in its destructor.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "database/db_parts.h"
#include "dbobj/node.h"
#include "database/record_io.h"
#include "dbobj/obj_list.h"

class Database;

// The naming rule of the graph and SQL lists: an object joining the list takes a new id when
// it has none; an empty or taken name becomes the name with the next free number, else
// "<tag>_<id>", else "<name>_<id>".
void nameForList(BaseList* list, Base* object, const char* tag);
// With a database folder: the object's name as a token line and the object in
// "<folder>/<name><ext>" ("%d\t610\n" type code and the record), replaced safely; a file that
// cannot be written adds "<label> <<name>> is read-only!" to the database's messages.
// Without a folder the record inline. 0 when something was not written.
int writeListMember(FILE* f, const char* folder, Base* object, const char* ext, Database* db,
                    const char* label);
// Reads the n members of a manager's list section into out, in order: inline records with the
// section's version, or with a folder each member's name as a token line and its own file,
// which openMember opens after checking its header (the file's version into *fileVersion; 0
// or less for a header that cannot be read, which fails the load), or answers null (after its
// own log line): the member then stays empty but keeps its name.
// make(i) gives member i with its defaults. 0 when a name or a record is cut short or
// malformed (out is then emptied, its members deleted).
int readListMembers(RecordIn& in, int version, const char* folder, int n,
                    const std::function<BaseObj*(int)>& make,
                    const std::function<FILE*(const std::string&, int*)>& openMember,
                    std::vector<BaseObj*>* out);
// Renames a member of a list kept sorted by name; refused (0) when the old name is unknown or
// the new one empty or taken.
int renameListMember(BaseList* list, GfxObjList& members, const char* oldName,
                     const char* newName);
// The list sorted by name (strcmp order).
void sortByName(GfxObjList& list);
// Counts a list's objects read: a negative count fails the record with "<what> count".
int readListCount(RecordIn& in, const char* what, int* n);

// The members of one kind inside an object of a manager list (a graph's curve sets or charts,
// a pattern's formations or search paths, a schema's tables), sorted by name, owned.
template <class Member>
class SortedMembers : public BaseList {
 public:
  SortedMembers(const char* listName, const char* tag) : members(listName), tag_(tag) {}
  ~SortedMembers() { deleteAll(); }

  Base* find(const char* name, const char*) override { return members.findByName(name); }
  GfxObjList* getList() override { return &members; }

  // Named by the list rule (nameForList with the kind's tag), added, sorted by name.
  void add(Member* member) {
    if (member == nullptr) return;
    nameForList(this, member, tag_);
    members.addElem(member, UNIQ);
    sortByName(members);
  }
  void deleteAll() { members.clean(MDELETE); }
  int count() const { return members.count(); }
  Member* at(int i) const { return static_cast<Member*>(members.get(i)); }
  // Refused (0) when the old name is unknown, or the new one empty or taken.
  int renameMember(const char* oldName, const char* newName) {
    return renameListMember(this, members, oldName, newName);
  }
  void unselectAll() {
    for (int i = 0; i < count(); i++) at(i)->unselect();
  }

  GfxObjList members;

 private:
  const char* tag_;
};

// An object of a manager list (a graph, a pattern, an SQL schema): an icon at x, y on the
// database's canvas whose content is one or more member lists (memberListAt 0, 1, ...; null
// past the last). Picking and the selection go through the lists in that order.
class MemberHolder : public PlainObj {
 public:
  MemberHolder(int type, const char* name) : PlainObj(type, name) {}

  // A new id for the object, then for each member.
  int newId() override;
  int isInside(int x1, int y1, int x2, int y2) override;   // the members inside, counted
  Base* pick(int x, int y, int mode) override;
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) override;
  Base* pickType(int x, int y, int mode, int type) override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  // The object itself for its own type (when selected), else the first member's answer.
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;

  int32_t x = 100, y = 100;

 protected:
  virtual GfxObjList* memberListAt(int i) = 0;
  // The object itself for its id, else the first member of that id.
  Base* findInLists(int id);
};

// The shared part of a manager list of Item (GraphRep, PatternRep, SqlDbRep): each Item has
// the icon position x, y, answers findByTypeId, getSelectedOf, getAll, unselect and
// elementCount (its members), and is made by Item(name).
template <class Item>
class ManagerList : public DbPart, public BaseList {
 public:
  // What tells the kinds apart: the own type code, the naming tag, the file ending and the
  // label of the read-only message, the name of the section ("graphs") and of one object
  // ("graph", in the count label), and the name of the lists getAll makes.
  struct Kind {
    int type;
    const char* tag;
    const char* ext;
    const char* label;
    const char* section;
    const char* noun;
    const char* allName;
  };

  ManagerList(GfxObjList& items, const Kind& kind) : items_(&items), kind_(kind) {}

  Base* find(const char* name, const char*) override { return items_->findByName(name); }
  GfxObjList* getList() override { return items_; }

  // --- the database member --------------------------------------------------------------
  void clear() override { deleteAll(); }
  int write(FILE* f, const char* folder) override { return save(f, folder); }
  int read(FILE* f, int version, const char* folder) override { return load(f, version, folder); }
  void relink() override { relinkAll(); }
  void setDatabase(Database* db) override {
    database = db;
    for (int i = 0; i < count(); i++) attach(at(i));
  }
  void renewIds() override {
    for (int i = 0; i < count(); i++) at(i)->newId();
  }
  int countObjects() override {
    int n = count();
    for (int i = 0; i < count(); i++) n += at(i)->elementCount();
    return n;
  }
  Base* findObjectNamed(const char* name) override { return items_->findByName(name); }
  Base* findObject(int type, int id) override { return findByTypeId(type, id); }
  Base* findSelected(int type) override {
    for (int i = 0; i < count(); i++)
      if (Base* hit = at(i)->getSelectedOf(type)) return hit;
    return nullptr;
  }
  void unselectAll() override { deselectAll(0); }
  void unlinkObject(Base* object) override {
    for (int i = 0; i < count(); i++) at(i)->unlink(object);
  }
  // An own object is deleted; a member of one of them is removed by removeElement.
  int removeObject(Base* object) override {
    if (object == nullptr) return 0;
    if (items_->hasElem(object)) return items_->removeObj(object, MDELETE) > 0;
    return removeElement(object);
  }

  // --- the objects ----------------------------------------------------------------------
  int count() const { return items_->count(); }
  Item* at(int i) const { return static_cast<Item*>(items_->get(i)); }
  void deleteAll() { items_->clean(MDELETE); }
  // Named by the list rule (nameForList with the kind's tag), linked to the database, added,
  // sorted by name.
  void add(Item* item) {
    if (item == nullptr) return;
    nameForList(this, item, kind_.tag);
    attach(item);
    items_->addElem(item, UNIQ);
    sortByName(*items_);
  }
  // A new object at x 100, y 100 + the greatest y (at least 50), added.
  Item* create(const char* name) {
    int top = 50;
    for (int i = 0; i < count(); i++) top = at(i)->y > top ? at(i)->y : top;
    Item* item = new Item(name);
    item->x = 100;
    item->y = 100 + top;
    add(item);
    return item;
  }
  Item* findById(int id) {
    for (int i = 0; i < count(); i++)
      if (at(i)->id == id) return at(i);
    return nullptr;
  }
  Base* findByTypeId(int type, int id) {
    for (int i = 0; i < count(); i++)
      if (Base* hit = at(i)->findByTypeId(type, id)) return hit;
    return nullptr;
  }
  // Every object and its members unselected, unless the mode is 1118.
  void deselectAll(int mode) {
    if (mode == 1118) return;
    for (int i = 0; i < count(); i++) {
      at(i)->select(0);
      at(i)->unselect();
    }
  }
  // A new list: the own type every object, another type its members from every object. An
  // engine answers none for the own type and an empty list otherwise.
  GfxObjList* getAll(int type) {
    if (kernelIsEngine()) return type == kind_.type ? nullptr : new GfxObjList(kind_.allName);
    GfxObjList* all = new GfxObjList(kind_.allName);
    if (type == kind_.type) {
      all->addArray(*items_);
      return all;
    }
    for (int i = 0; i < count(); i++)
      if (GfxObjList* part = at(i)->getAll(type)) {
        all->addArray(*part);
        delete part;
      }
    return all;
  }
  // Refused (0) when the old name is unknown, or the new one empty or taken.
  int renameMember(const char* oldName, const char* newName) {
    return renameListMember(this, *items_, oldName, newName);
  }
  // Moves the icons of the selected objects; their number.
  int moveSelected(int dx, int dy) {
    int n = 0;
    for (int i = 0; i < count(); i++)
      if (at(i)->selCount > 0) {
        at(i)->x += dx;
        at(i)->y += dy;
        n++;
      }
    return n;
  }
  // Each object linked to the database and relinked, the list sorted again.
  void relinkAll() {
    for (int i = 0; i < count(); i++) {
      attach(at(i));
      at(i)->relink();
    }
    sortByName(*items_);
  }

  // The section (see the head of this file); loading replaces the list only when everything
  // could be read. 0 without a file.
  virtual int save(FILE* f, const char* folder) { return f != nullptr ? saveObjects(f, folder) : 0; }
  virtual int load(FILE* f, int version, const char* folder);

 protected:
  // Links an object to the list's database (the kinds that keep the link).
  virtual void attach(Item*) {}
  // Removes (and deletes) a member of one of the objects; 1 when found.
  virtual int removeElement(Base* object) = 0;
  // Opens "<folder>/<name><ext>" after checking its header (the file's version into *version);
  // null after a log line when it cannot be opened or holds another kind.
  virtual FILE* openMemberFile(const char* folder, const std::string& name, int* version) = 0;

  // The first message of the objects' check (or checkData), kept; null when all pass.
  const char* firstMessage(const char* (Base::*test)()) {
    for (int i = 0; i < count(); i++)
      if (const char* e = (at(i)->*test)()) {
        checkText_ = e;
        return checkText_.c_str();
      }
    return nullptr;
  }
  const char* keepMessage(const char* e) { return e != nullptr ? (checkText_ = e).c_str() : nullptr; }

  // "%d\n" count and the objects; an engine skips a file it cannot write without a message.
  // 1 when everything was written.
  int saveObjects(FILE* f, const char* folder) {
    int ok = 1;
    fprintf(f, "%d\n", count());
    Database* reportTo = kernelIsEngine() ? nullptr : database;
    for (int i = 0; i < count(); i++)
      ok &= writeListMember(f, folder, at(i), kind_.ext, reportTo, kind_.label);
    return ok && !ferror(f) ? 1 : 0;
  }
  // The count and the objects from the section's reader; the list is replaced only when
  // everything could be read (an object whose file is missing keeps its name, so that the next
  // save still names it).
  int loadObjects(RecordIn& in, int version, const char* folder) {
    int n = 0;
    if (!readListCount(in, kind_.noun, &n)) return 0;
    std::vector<BaseObj*> read;
    auto make = [this](int i) {
      Item* item = new Item("");
      item->x = 100;
      item->y = 100 + 50 * i;
      attach(item);
      return static_cast<BaseObj*>(item);
    };
    auto open = [this, folder](const std::string& name, int* fileVersion) {
      return openMemberFile(folder, name, fileVersion);
    };
    if (!readListMembers(in, version, folder, n, make, open, &read)) return 0;
    deleteAll();
    for (BaseObj* item : read) items_->addElem(item, UNIQ);
    return 1;
  }

 private:
  GfxObjList* items_;
  Kind kind_;
  std::string checkText_;
};

template <class Item>
int ManagerList<Item>::load(FILE* f, int version, const char* folder) {
  if (f == nullptr) return 0;
  RecordIn in(f, kind_.section);
  return loadObjects(in, version, folder);
}
