// Patterns: a pattern (type 98, tag "Ptn") groups formations (type 99, "Fmt") and search paths
// (type 123, "Srp") on one canvas; the database keeps its patterns in the pattern list, a
// member of the main file (inline, or one "<name>.ptn" file a pattern in the database folder).
//
// Formation record (after the node part): "%d\t%d\t%f\n" off, 1, extent (before 154
// "%d\t%f\n"); "%d\n" members, per member "%d\t%d\n" number, leader flag and "%f\t%f\t%f\n"
// x, y, z; the x axis "%f\t%f\t%f\n" and its unit token line; the y axis likewise.
// Search-path record: the coded-object part, the reference token line, "%d\t%d\n" x, y.
// Pattern record: "%d\n" head word, "%d\t%d\n" x, y, the coded-object part, "%d\n" formations
// and their records, "%d\n" search paths and their records (from 303).
//
// A search path's reference is a file name inside the database folder: whatever folder part
// a stored or given name carries is dropped, so nothing outside that folder is checked, read
// or copied. A duplicate's copy of the reference file never replaces an existing file and
// never writes through a symbolic link.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/db_parts.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "models/manager_list.h"

class Database;
class FormationRep;
class PatternRep;

// The rename of a formation or search path: with check, refused (0) when another member of
// that type in the element's pattern has the name; formations, patterns and other patterns'
// members do not block it. Otherwise Base::rename.
int renameInPattern(BaseObj* element, int type, const char* name, int check);

// One slot of a formation: an offset from the leader's slot and the bearing, elevation and
// range derived from it.
struct FormationMember {
  int32_t number = 0;
  int32_t isLeader = 0;
  int32_t selected = 0;
  float bearing = 0, elevation = 0, range = 0;
  float x = 0, y = 0, z = 0;
  FormationRep* formation = nullptr;   // link
};

struct FormationAxis {
  float minimum = -100, maximum = 100, step = 10;
  char unit[80] = "m";
};

class FormationRep : public NodeObj {
 public:
  // A 60 x 60 box at (x, y), extent 100, no members.
  FormationRep(int x, int y, const char* name);
  FormationRep(const FormationRep& source);
  ~FormationRep() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short or malformed (the members then as before).
  int read(FILE* f, int version) override;
  Base* duplicate() override { return new FormationRep(*this); }
  int relink() override;
  void resetOwners() override {}
  int update() override;
  const char* check() override;
  // Unique among the formations of its pattern (renameInPattern).
  int rename(const char* name, int check) override;
  // In the edit mode these act on the members and the view, else on the box.
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* getSelected() override;
  const char* getCode() override { return nullptr; }
  void runtimeRefresh(int, float) override {}
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base*) override { return nullptr; }
  int isPointFree(int) override { return 0; }
  void deletePoint(int) override {}
  void unselect() override;
  void fitSize() override;
  int isOn() override { return off == 0; }
  int isOff() override { return off; }
  int acceptsSpot(int spot) override { return isResizeHandle(spot); }
  int isResizeHandle(int spot);

  void appendMember(FormationMember* member);
  FormationMember* addMember();
  void removeMember(FormationMember* member);   // the slot is deleted
  int deleteSelectedMembers();
  FormationMember* firstSelectedMember();
  int countSelectedMembers();
  void unselectMembers();
  void moveSelectedMembers(int dx, int dy);
  void recompute();
  void resetAxes();
  void close();                                 // leaves the edit mode
  int memberCount() const { return (int)members.size(); }

  float extent = 100.0f;
  FormationAxis axisX, axisY;
  int32_t off = 0;
  std::vector<FormationMember*> members;        // owned
  int32_t editing = 0;
  int32_t multiSelect = 0;
  int32_t viewX = 0, viewY = 0;
  int16_t activeSpot = 0;                       // corner being dragged (0: the body)
  std::string checkText;

 private:
  void renumber();
  void deleteMembers();
};

class SearchPathRep : public PlainObj {
 public:
  SearchPathRep(int x, int y, const char* name);
  SearchPathRep(const SearchPathRep& source);   // with its own copy of the reference file

  void clear() override { BaseObj::clear(); }
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  Base* duplicate() override { return new SearchPathRep(*this); }
  int relink() override;
  int update() override;
  const char* check() override;
  const char* getDescription() override { return reference; }
  const char* getCode() override { return nullptr; }
  // Unique among the search paths of its pattern (renameInPattern).
  int rename(const char* name, int check) override;
  // The box at x, y (width, height).
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int, int*) override {}
  int hitSide(int, int) override { return 0; }
  void fitSize() override;
  void unselect() override { select(0); }

  // A non-empty name keeps its file name only, with ".spn" as its extension.
  void setReference(const char* name);
  // "<database folder>/<reference>", or "" without a reference or a database.
  std::string referencePath() const;

  int16_t x = 0, y = 0;
  int16_t width = 60, height = 60;
  char reference[256] = "";
  int16_t activeSpot = 0;
  std::string checkText;
};

// The formations or the search paths of a pattern.
class PatternMemberList : public SortedMembers<BaseObj> {
 public:
  PatternMemberList(int type, const char* tag)
      : SortedMembers("PatternMemberList::members", tag), type_(type) {}

  BaseObj* create(PatternRep* pattern, int x, int y, const char* name);
  void setPattern(PatternRep* pattern);
  void hookAll() {}
  void closeAll();                       // formations leave their edit mode
  // A new list of the members when type is the list's kind; null otherwise.
  GfxObjList* getAll(int type);
  // "%d\n" count and the records; reading replaces the list (0 when cut short, the list
  // then unchanged).
  int read(FILE* f, int version, PatternRep* pattern);
  int write(FILE* f);
  void copyInto(PatternMemberList* other, PatternRep* pattern) const;
  int type() const { return type_; }

 private:
  int type_;
};

// The member lists: the formations, then the search paths.
class PatternRep : public MemberHolder {
 public:
  explicit PatternRep(const char* name);
  PatternRep(const PatternRep& source);  // a copy, 10 right of and below its source
  ~PatternRep() override;

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int, int) override {}
  Base* duplicate() override { return new PatternRep(*this); }
  GfxObjList* getAllSelected() override;
  int relink() override;
  void unlink(Base* obj) override { BaseObj::unlink(obj); }
  const char* check() override;
  const char* getCode() override { return nullptr; }
  void generate(FILE* f, int section) override;
  void restoreValues() override {}
  void unselect() override;
  Base* findByTypeName(int type, const char* name) override;
  Base* findByTypeId(int type, int id) override;
  Base* findById(int id) override { return findInLists(id); }

  // 99 a formation, 123 a search path, placed in its list with a unique name; null otherwise.
  BaseObj* createElement(int type, int x, int y, const char* name);
  int addElement(BaseObj* element);
  int removeElement(BaseObj* element);
  FormationRep* editingFormation();
  void refreshEditingFormation();
  // The members (99, 123, ALL) sorted by name, in a list shared by all calls.
  GfxObjList* memberList(int type);
  // A new list of the members (99, 123, ALL); null when empty.
  GfxObjList* getAll(int type);
  void linkMembers();
  int elementCount() const { return formations.count() + searchPaths.count(); }
  int countSelected(int type);
  void unselectKind(int type);
  void closeFormations() { formations.closeAll(); }
  // Integer means of the element boxes (ALL, or 1111 the selected ones) into x, y; returns
  // their number (outputs untouched for none).
  int elementsCentre(int which, int* x, int* y);
  void nextElementPosition(int* x, int* y);
  void detachElements();                 // both lists emptied, elements not deleted

  PatternMemberList formations{TT_Formation, "Fmt"};
  PatternMemberList searchPaths{TT_SearchPath, "Srp"};
  int32_t headWord = 0;
  Database* database = nullptr;          // of the pattern list that holds it (link)
  std::string checkText;

 protected:
  GfxObjList* memberListAt(int i) override {
    return i == 0 ? &formations.members : i == 1 ? &searchPaths.members : nullptr;
  }
};

// The pattern list of a database (its patterns member).
class PatternList : public ManagerList<PatternRep> {
 public:
  PatternList()
      : ManagerList(patterns, {TT_Pattern, "Ptn", ".ptn", "Pattern", "patterns", "pattern", "PatternList::getAll"}) {}
  ~PatternList() { deleteAll(); }

  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  const char* check() override { return firstCheckMessage(); }
  const char* checkData() override { return firstDataMessage(); }

  PatternRep* newPattern(const char* name) { return create(name); }
  PatternRep* findByName(const char* name) { return static_cast<PatternRep*>(find(name, nullptr)); }
  Base* findByTypeName(int type, const char* name);
  int rename(const char* oldName, const char* newName) { return renameMember(oldName, newName); }
  void hookAll() {}
  const char* firstCheckMessage() { return keepMessage(patterns.check()); }
  const char* firstDataMessage() { return keepMessage(patterns.checkData()); }
  void refreshFormations();

  GfxObjList patterns{"PatternList::patterns"};  // owned

 protected:
  void attach(PatternRep* pattern) override { pattern->database = database; }
  int removeElement(Base* object) override;
  FILE* openMemberFile(const char* folder, const std::string& name, int* version) override;
};

// The pattern list of the loaded database (the current one), or null.
PatternList* databasePatterns(Database* db);

// Registers the pattern list and the batch list as the database's members and answers the
// pattern and batch kinds of the repository. Call once at start, before the first Database.
void installPatterns();
