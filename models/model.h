// ModelRep: a model (type 38, tag "Mdl"), a diagram that groups what an entity can run or use:
// components (18), data models (40), MATLAB functions (46), Simulink components (105), GL
// Studio components (106) and text notes (labels, 71). Each member kind has its own list,
// which owns its members; member names are unique across the whole model manager.
// Model record (ModelRep::write): "%d\n" head word; "%d\t%d\n" icon x, y (version > 38);
// BaseObj form; component list; data-model list; labels (version >= 66); MATLAB list
// (> 179); Simulink list (> 184); GL Studio list (> 193); each list "%d\n" count then each
// member's record (models/matlab_function.h, models/simulink.h, models/glstudio.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"
#include "dbobj/pointless_obj.h"

class DModRep;
class ModelList;
class ModelRep;

// The list of one member kind of a model.
class MemberList : public BaseList {
 public:
  MemberList(int kind, const char* name);
  ~MemberList();

  Base* find(const char* name, const char* baseClass) override;   // by name
  GfxObjList* getList() override { return &members; }

  // Names the member and appends it (see the .cpp); the member, or null when refused.
  BaseObj* add(BaseObj* member, ModelList* manager);
  // A new member of the list's kind at (x, y) given the model, then add. Null for the kinds
  // whose class this build does not hold.
  BaseObj* create(ModelRep* model, int x, int y, const char* name, ModelList* manager);
  int remove(BaseObj* member);        // taken out, cleared and deleted; 0 when not held
  int contains(Base* member);
  int renameMember(const char* oldName, const char* newName);
  int countEnabled(int kind);
  void setModelAll(BaseObj* model);
  void unlinkFromModels(ModelList* manager);
  void collectEnabled(Array<Base>* list);
  void unselectAll();
  void syncClassesAll();
  // "%d\n" count and that many members. 1 done; 0 with a diagnostic when the list is cut short
  // or holds members of a kind this build cannot read (the list then unchanged).
  int read(FILE* f, int version);
  void resetMarks();
  void resolveInherits(ModelList* manager);
  void deleteAll();
  void duplicateInto(MemberList* other);
  int count() { return members.count(); }
  BaseObj* get(int i) { return dynamic_cast<BaseObj*>(members.get(i)); }
  DModRep* dataModel(int i);          // the member as a data model (components too), or null

  int kind;
  GfxObjList members;                 // owned (deleted by the list)
};

class ModelRep : public PointlessObj {
 public:
  explicit ModelRep(const char* name);
  explicit ModelRep(ModelRep* source);   // a copy of source
  ~ModelRep() override;

  // --- Base / BaseObj slots replaced --------------------------------------------------------
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or holds members this build
  // cannot read (the model then unchanged).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;     // nothing
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  Base* getSelected() override;
  // The first selected member (then label) of that type code (ALL: any), in member order.
  Base* getSelectedOf(int type) override;
  GfxObjList* getAllSelected() override;
  int relink() override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  const char* getCode() override;         // none
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) override;
  Base* pickType(int x, int y, int mode, int type) override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  void describe(std::ostream& report) override;   // the code generator's summary
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int isOn() override;
  int isOff() override;
  Base* findByTypeName(int type, const char* name) override;
  Base* findByTypeId(int type, int id) override;

  // --- other operations ---------------------------------------------------------------------
  using BaseObj::copyTo;
  void copyTo(ModelRep* target);
  void attachMembers();
  Base* addMember(Base* object);
  Base* createMember(int kind, int x, int y, const char* name);
  int removeMember(Base* object);
  int contains(Base* object);
  int count(int kind);
  int countNamed(int kind, const char* name);
  int countEnabled(int kind);
  // Lists shared by every model, refilled at each call (sorted by name).
  GfxObjList* getObjList1();
  GfxObjList* getObjList2(int kind);
  GfxObjList* getAll(int kind);           // a new list (caller deletes)
  GfxObjList* getAllSelectedMembers();    // a new list (caller deletes)
  void collectEnabled(Array<Base>* list);
  void collectHeaders(int kind, Array<char>* list);     // texts owned by the members
  void collectLibraries(int kind, Array<char>* list);
  int usesLibrary(const char* name);
  void collectUsers(Base* object, Array<Base>* list);
  void resolveInherits(ModelList* manager);
  void syncClassesAll();
  void resetMarks();
  int averagePosition(int which, int* outX, int* outY);
  void moveMembers(int dx, int dy, int which);
  void unselectKind(int kind);
  void newIdsKind(int kind);
  const char* uniqueMemberName(BaseObj* member);   // temporary
  void renameMembersUnique();
  void detachMembers();
  void addLabel(Base* note);
  // The list of a member kind (18, 40, 46, 105, 106), else null.
  MemberList* listOf(int kind);
  // The manager of the model (set when a manager takes it), else the current one.
  ModelList* manager();

  // Set by read when it refused a record for members this build cannot read (no member kind
  // is refused any more; kept for the manager's load).
  static int refusedForeign;

  // Fields, in order.
  MemberList components{18, "ModelRep::components"};
  MemberList dataModels{40, "ModelRep::dataModels"};
  MemberList matlabFunctions{46, "ModelRep::matlabFunctions"};
  MemberList simulinks{105, "ModelRep::simulinks"};
  MemberList glStudios{106, "ModelRep::glStudios"};
  int32_t off = 0;
  int32_t x = 100, y = 100;
  int32_t headWord = 0;
  int32_t clearing = 0;
  GfxObjList labels{"ModelRep::labels"};
  ModelList* owner = nullptr;         // the manager that holds the model (link)

 private:
  // The five member lists in the member search order: components, data models, GL Studio,
  // Simulink, MATLAB.
  MemberList* searchOrder(int i);
  void collectUnits(int kind, Array<char>* list, bool libraries);
};
