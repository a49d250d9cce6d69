// LogkRep: one logic diagram (type code 1). Owns its elements, each kind in a list of its own
// (tasks, states, actions, transitions, synchros, choices, splitters, delays, watchers,
// groups), its free text notes, its scope label and its data interface. Group membership is
// the element's base-class name: the "::"-joined names of the groups that contain it (empty at
// the top level). A view of the diagram can open a group: the open group's path (at most 255
// characters) decides where new elements go and which elements the view lists.
// The file record (".lgk" and inline in list files) is logic_record.cpp. Not thread-safe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "behaviour/element_list.h"
#include "behaviour/group.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "core/array.h"
#include "behaviour/pointless_obj.h"
#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"
#include "dbobj/placed_object.h"

class UsrInterface;
class Info;

constexpr int kGroupPathWidth = 255;   // longest open-group path
constexpr int kGroupLabelWidth = 79;   // longest name on the open-group stack

class LogkRep : public PointlessObj {
 public:
  LogkRep(BaseItem* owner, const char* name);
  explicit LogkRep(LogkRep* source);   // a copy (copyTo)
  ~LogkRep() override;

  // --- Base / BaseObj slots ---------------------------------------------------------------
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  // The record of a file of that version (logic_record.cpp). 1 done; 0 with a diagnostic when
  // the record is cut short or damaged: the logic is then left empty.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override {
    (void)x;
    (void)y;
  }
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  GfxObjList* getAllSelected(int type) override;
  GfxObjList* getAllSelected() override;
  int relink() override;
  int update() override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  const char* checkData() override { return nullptr; }
  void describe(std::ostream& report) override;
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) override;
  Base* pickType(int x, int y, int mode, int type) override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  void generate(FILE* f, int section) override;
  UsrInterface* getInterface() override { return interface; }
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  int isOn() override { return off == 0 ? 1 : 0; }
  int isOff() override { return off; }
  Base* findById(int id) override;
  Base* findByTypeId(int type, int id) override;
  int isDetached() override { return 1; }
  const char* defaultInclude() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  // --- elements -------------------------------------------------------------------------------
  // The list of a kind (5, 6, 7, 8, 9, 10, 11, 13, 70, 73); null for other codes.
  ElementList* listOf(int type);
  Base* createElement(int kind, int x, int y, const char* name);
  Base* addElement(Base* element);
  Info* addText(Info* note);
  LinkRep* addTransition(int kind, Base* from, int fromPort, Base* to, int toPort,
                         const char* name);
  // Unlinks, then removes and deletes the element (a point is removed from its node).
  void removeElement(Base* element);
  Base* findElement(int kind, const char* name, const char* base);
  GfxObjList* getListOf(int kind, int which);
  GfxObjList* getGroupContent(int which);
  void setOwnerAll(int which);
  void connectArrows();
  void sortGroupsByDepth();
  void adoptGroupMembers();
  void detachAll();
  void rebuildGroupMembers();
  void moveAll(int dx, int dy, int which);
  // Temporary: the first (count + depth) names of the stack joined with "::".
  const char* getGroupPath(int depth);
  void openGroup(GroupRep* group);
  void openGroup(const char* name);
  GroupRep* closeGroups(int n);
  GroupRep* getOpenGroup();
  int isInOpenGroup(BaseObj* element);
  const char* openPath() const { return groupPath; }
  int countElements(int kind);
  int countSelected(int kind);
  void unselectKind(int kind);
  int getCentre(int which, int out[2]);
  int selectionIsLinked();

  // ".lgk" files (logic_record.cpp): 1 done; 0 when the file cannot be opened or made, or
  // (import) holds another type or a damaged record (the logic then as it was).
  int importFile(const char* path);
  int exportFile(const char* path);
  // The file of a single-logic import or export: "<folder>/<base name>.lgk", or for a bare
  // name "<data folder>/shared/<name>.lgk". "" when the data folder is unknown.
  static std::string singleFilePath(const char* path);

  // Fields, in order.
  TaskList tasks;
  StateList states;
  ActnList actions;
  LinkList transitions;
  SyncList synchros;
  ChoiceList choices;
  SplitList splitters;
  DelayList delays;
  WatchList watchers;
  GroupList groups;
  GfxObjList texts;             // notes (type 71), owned
  PlacedObject scope;           // scope label; holder is the logic
  int32_t off = 0;
  int32_t x = 100, y = 100;     // icon in the manager's view
  int32_t headWord = 0;
  int32_t destroying = 0;
  char* groupPath = nullptr;    // open group path; null at the top level
  UsrInterface* interface = nullptr;   // owned
  Array<char> labels;           // open-group stack (mode MFREE), outermost first
  GfxObjList tmpList;           // scratch answers of the list queries
  BaseItem* owner = nullptr;    // the manager (link)
  // 1 when the logic's own file could not be read at the last load: the logic is empty, and
  // a save keeps its name in the list but does not rewrite the file.
  int32_t fileUnread = 0;

 private:
  void init(BaseItem* managerOwner, const char* name);
  void rebuildPath();
  void copyTo(LogkRep* target);
  // Every element list, in the order the logic holds them.
  ElementList* lists_[10];
  // The record fields after the header words (logic_record.cpp).
  int readBody(FILE* f, int version);
};
