// User classes: named blocks of user code that the code generator turns into classes of the
// engine, in four families with one predefined root each: global (type code 33, root
// "Global"), scenario (31, "Scenario"), entity (32, "Entity") and player (64, "Player").
// UserClass has a base class in its family, five code parts, a box on the class diagram (200,
// 150 when made; player classes 200, 400) with a straight link to its base's box, and
// optionally a routine list (routine.h). UserClassSet keeps the four families (each list owns
// its classes; the root is first and never removed) and is the database's user-class member,
// stored in "classes.db" of the database folder (header "0\t610"). The database reaches it
// through its member slot and the user-class look-up seam (database/object_seams.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "behaviour/routine.h"
#include "core/array.h"
#include "database/db_parts.h"
#include "database/object_seams.h"
#include "dbobj/base.h"
#include "dbobj/code_item.h"
#include "dbobj/link_geom.h"
#include "dbobj/obj_list.h"
#include "dbobj/unplaced.h"

class UserClass : public Unplaced<Base> {
 public:
  UserClass(int type, const char* name);
  explicit UserClass(UserClass* other);
  ~UserClass() override;

  int newId() override;
  void clear() override;
  // Base record, the code parts (kind 152, "class"), "%d\t%d\n" x y, base name or "NULL",
  // "%d\n" routine flag and the routine list.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the class then unchanged).
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  Base* duplicate() override { return new UserClass(this); }
  void getPos(int spot, int out[2]) override;
  Base* getSelected() override;
  int relink() override;
  int update() override;
  const char* getCode() override { return nullptr; }

  // Links the base (the base name read from the file is dropped).
  void setBase(UserClass* base);
  // The base class: the linked one, else (in an engine, which resolves no names at relink)
  // the class of the set that bears the base name read from the file; null for a root.
  UserClass* parentClass();
  int isDerivedFrom(const char* name);
  int depth(int start);
  Base* findMember(int id);
  Base* find(int type, const char* name);
  RoutineList* ensureRoutines();
  int isRoot() const { return predefined; }

  // Fields, in order.
  int32_t x = 200, y = 150;
  CodeParts code;
  UserClass* base = nullptr;         // link
  RoutineList* routines = nullptr;   // owned
  int32_t predefined = 0;
  int32_t textWidth = 0;
  LinkGeom baseLink;
  char* pendingBase = nullptr;       // base name read, until relink links it (engine: kept)
  int32_t dragging = 0;              // a handle of the base link is being dragged
  int32_t destroying = 0;
  class UserClassSet* set = nullptr;   // the set that holds it (link)

 private:
  void setDefaultCode();
};

class UserClassSet : public BaseList, public DbPart {
 public:
  UserClassSet();
  ~UserClassSet();

  Base* find(const char* name, const char* baseClass) override {
    (void)name;
    (void)baseClass;
    return nullptr;
  }
  GfxObjList* getList() override { return nullptr; }

  // --- the database member ----------------------------------------------------------------
  void clear() override;
  // Inline the set, or with a folder the line "classes.db" and the file. A file that cannot be
  // written adds "Classes (sources) are read-only!" to the save messages (0).
  int write(FILE* f, const char* folder) override;
  // A class file that cannot be opened leaves the set as it was; one that is damaged leaves
  // the four roots, is reported and is not rewritten by later saves.
  int read(FILE* f, int version, const char* folder) override;
  void relink() override { relinkAll(); }
  void renewIds() override { newIds(); }
  int countObjects() override;
  Base* findObject(int type, int id) override;
  void unlinkObject(Base* object) override { (void)object; }

  // --- the set ----------------------------------------------------------------------------
  Array<UserClass>* family(int type);
  UserClass* root(int type);
  Base* findById(int id);
  Base* findByName(int type, const char* name);
  int isDerivedFrom(int type, const char* className, const char* baseName);
  UserClass* addEntityClass(UserClass* c);
  UserClass* addPlayerClass(UserClass* c);
  UserClass* newEntityClass(UserClass* templateClass);
  UserClass* newPlayerClass(UserClass* templateClass);
  void remove(UserClass* c);
  void sortByName();
  void orderByDepth();
  void newIds();
  void relinkAll();
  int search(const char* pattern, const char* text, int mode, int namesOnly, GfxObjList* out);
  // The set without the file header: the list flag and the four families.
  int writeSet(FILE* f);
  int readSet(FILE* f, int version);

  Array<UserClass> global, scenario, entity, player;   // owned (delete mode)
  int32_t fileUnread = 0;   // "classes.db" was damaged at the last load: kept as it is

 private:
  void makeRoots();
  UserClass* addToFamily(UserClass* c, int type);
  void markChanged();
};

// The user-class set of the database in use (databaseInUse: the one a load builds, else the
// current one), or null.
UserClassSet* databaseUserClasses();
// Registered with setDbPartMaker(DBP_UserClasses, ...).
DbPart* makeUserClassSet(Database* db);

// The user-class look-up of the database's checks (installed by installKnowledge): the set of
// the database in use, or without one the four roots.
class UserClassSetLookup : public UserClassLookup {
 public:
  int hasClass(int type, const char* name) override;
  int isDerivedFrom(int type, const char* name, const char* base) override;
};
