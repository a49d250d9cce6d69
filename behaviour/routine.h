// Routines: RoutineRep (type code 92) is a named block of user code that an entity runs while
// it follows a plan point (rate 30 base ticks when made), with its data section and the data
// interface built from it (only while the section declares one). RoutineList (type code 91)
// holds the routines of one user class (owned), and its icon sits next to the class's box
// (+60, -40). A routine is stored alone in a ".rtn" file. Routines are coded objects here so
// that plan points and interface sets, which know routines as coded objects, reach them; the
// record is that of a plain item.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/array.h"
#include "core/rates.h"
#include "dbobj/code_item.h"
#include "dbobj/pointless_obj.h"
#include "dbobj/unplaced.h"

class RoutineList;
class UserClass;
class UsrInterface;

class RoutineRep : public Unplaced<PointlessObj> {
 public:
  RoutineRep(const char* name, RoutineList* list);
  ~RoutineRep() override;

  // --- slots -----------------------------------------------------------------------------------
  void clear() override;
  // Item record, rate, code, variables, description, "%d\n" interface flag and interface.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the routine then unchanged).
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  UsrInterface* getInterface() override { return interface; }
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;

  // --- other operations ---------------------------------------------------------------------
  void refreshInterface();
  void resetInterface();
  const char* checkRate();
  void copyTo(RoutineRep* target);
  // Temporary copies of the default texts.
  const char* defaultCode();
  const char* defaultVariables() override;
  const char* defaultDescription();

  // Fields, in order.
  RateDef rate;
  CodeItem code;              // tag 14, "code"
  CodeItem variables;         // tag 15, "variables"
  RoutineList* owner = nullptr;
  UsrInterface* interface = nullptr;   // owned; null while the section declares none
};

// The default data section of a routine (a temporary copy).
const char* routineDefaultVariables();

class RoutineList : public Unplaced<Base> {
 public:
  RoutineList(UserClass* owner, const char* name);
  RoutineList(UserClass* owner, RoutineList* source);
  // Every routine is unlinked from the database (the plan points that use it go), then
  // deleted.
  ~RoutineList() override;

  int newId() override;
  // Base record, "%d\t%d\n" x y, "%d\n" count, every routine.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the list then unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  Base* duplicate() override { return new RoutineList(owner, this); }
  void getPos(int spot, int out[2]) override;
  int relink() override;
  const char* getCode() override { return nullptr; }

  RoutineRep* routine(int i) { return routines.get(i); }
  int count() const { return routines.count(); }
  RoutineRep* addRoutine(const char* name);
  // The routine unlinked from the database (its plan points dropped), out of the list and
  // deleted. 0 when there is none of that name.
  int removeRoutine(const char* name);
  RoutineRep* findRoutine(const char* name);
  int renameRoutine(const char* name, const char* newName);
  void setTexts(const char* name, const char* code, const char* variables,
                const char* description);
  void setRate(const char* name, int word, float period);
  void moveRoutineUp(RoutineRep* routine);
  void moveRoutineDown(RoutineRep* routine);
  void sortRoutines();
  void placeNearOwner();
  void makeUniqueRoutineName(RoutineRep* routine);
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  // ".rtn" files: 1 done; 0 when the file cannot be opened or made, holds another type or a
  // damaged record (the list then unchanged).
  int importFile(const char* path);
  int exportFile(RoutineRep* routine, const char* path);
  // "<folder>/<base name>.rtn", or for a bare name "<data folder>/shared/<name>.rtn".
  static std::string singleFilePath(const char* path);

  // Fields, in order.
  int32_t x = 0, y = 0;
  DArray<RoutineRep> routines;   // owned
  UserClass* owner = nullptr;    // link
  RoutineRep* current = nullptr;

 private:
  int indexOf(RoutineRep* routine);
  void dropFromDatabase(RoutineRep* routine);
};
