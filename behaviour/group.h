// GroupRep: a group of a logic diagram (type code 7, tag "Grp"): a box that stands for a
// sub-diagram. Its members are the elements whose base-class name is the group's own path
// (its base-class name, "::", its name); the group points to them (they stay in their own
// lists) and deletes them from the logic when it is cleared. A reentrant group lets no
// transition leave it. GroupList is the logic's list of its groups. The repository's group
// store writes each stored group with its members as one logic record named "_tmp".
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/element_list.h"
#include "core/array.h"
#include "dbobj/arrow_node.h"

constexpr int kMemberNameWidth = 79;   // longest member name of a group record

class GroupRep : public ArrowNodeObj {
 public:
  GroupRep(int x, int y, const char* name);
  explicit GroupRep(GroupRep* source);   // copy with duplicates of the members
  ~GroupRep() override;

  void clear() override;
  // "%d\n" member count, "%d\t%s\n" type and name per member, "%d\n" reentrant, then the
  // ArrowNodeObj record.
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  int relink() override;
  void unlink(Base* obj) override;
  const char* check() override;
  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }
  UsrInterface* getInterface() override { return nullptr; }
  void setBaseClass(const char* path) override;
  void unselect() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int isOn() override { return 1; }
  int isOff() override { return 0; }
  int acceptsSpot(int spot) override { return spot == 1 || spot == 3 || spot == 5 || spot == 7; }
  const char* defaultSource() override;
  const char* defaultVariables() override;

  // Temporary: base-class name "::" name, or the name alone.
  const char* getPath();
  int depth();
  void setReentrant(int value) { reentrant = value; }
  void addMember(Base* element) { members.addElem(element, UNIQ); }
  void connectMemberArrows();
  void clearMembers() { members.clear(); }
  void takeSelection();
  void ungroup();
  void adoptMembers();
  void setLogicDeep(BaseObj* logic, int which);
  GfxObjList* getMembers(int type);
  Base* findMemberDeep(int type, const char* name, const char* base);
  int hasMemberOfType(int type);
  int hasLooseOutput();
  void sortMembers();
  // Drops null members and members whose base-class name is not the group's path.
  void pruneMembers();

  // Fields.
  GfxObjList members;            // links, keep mode
  int32_t reentrant = 0;
  int32_t moveDx = 0, moveDy = 0;
  // Member references read from a file, resolved by relink.
  std::vector<std::pair<int, std::string>> pendingMembers;
};

class GroupList : public ElementList {
 public:
  GroupList() : ElementList(TT_Group, "GroupList") {}
  ~GroupList() override;
  GroupRep* create(LogkRep* logic, int x, int y, const char* name);
  GroupRep* group(int i) { return static_cast<GroupRep*>(at(i)); }
  int read(FILE* f, int version) override;
  // dest emptied; each top-level group duplicated, then the nested duplicates found in them.
  void copyFrom(ElementList* dest) override;
  void deleteAll() override;
  void emptyMembers();
  GroupRep* findByPath(const char* path);
  int renameGroup(const char* oldName, const char* base, const char* newName);
  void setLogicAll(BaseObj* logic, int which);
  void pruneAllMembers();
  int allSelectedLinked();
};

// The repository's plain list of groups stored outside any logic, each with its members (which
// belong to the store with their group). Written as "%d\n" count, then per group one logic
// record named "_tmp" holding the group and its members.
class LogkRep;
class StoredGroups {
 public:
  StoredGroups();
  ~StoredGroups();
  StoredGroups(const StoredGroups&) = delete;
  StoredGroups& operator=(const StoredGroups&) = delete;

  int count() const { return groups.count(); }
  GroupRep* get(int i) { return groups.get(i); }
  // Takes the group (with its members): it becomes a top-level group; appended once.
  void store(GroupRep* group);
  GroupRep* find(const char* name);
  // Deletes every stored group of that name with its members.
  void remove(const char* name);
  void clear();
  int write(FILE* f);
  // Replaces the content. 1 done; 0 with a diagnostic when a record is damaged (the groups
  // read before it are kept).
  int read(FILE* f, int version);

  Array<GroupRep> groups;   // the groups (and, through them, their members) belong here
  LogkRep* scratch;         // the "_tmp" logic the records go through (owned)

 private:
  void destroy(GroupRep* group);
};
