// LogkRep: one logic diagram (type code 1). Owns its elements, each kind in a list of its own
// (tasks, states, actions, transitions, synchros, choices, splitters, delays, watchers,
// groups), on the diagram base (diagram.h: notes, scope label, interface, icon). Group membership is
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
#include "behaviour/diagram.h"
#include "core/array.h"
#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"

class Info;

extern const DiagramKind kLogicKind;

constexpr int kGroupPathWidth = 255;   // longest open-group path
constexpr int kGroupLabelWidth = 79;   // longest name on the open-group stack

class LogkRep : public DiagramRep {
 public:
  LogkRep(BaseItem* owner, const char* name);
  explicit LogkRep(LogkRep* source);   // a copy (copyTo)
  ~LogkRep() override;

  // --- Base / BaseObj slots ---------------------------------------------------------------
  int newId() override;
  void clear() override;
  // The record (logic_record.cpp); read() is the diagram base's.
  int write(FILE* f) override;
  Base* duplicate() override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  GfxObjList* getAllSelected(int type) override;
  using DiagramRep::getAllSelected;
  int relink() override;
  int update() override;
  void unlink(Base* obj) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  Base* findById(int id) override;
  // The logic itself, else the elements' and notes' answer.
  Base* findByTypeId(int type, int id) override;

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

  // The ".lgk" file of a path (DiagramRep::singleFilePath).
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
  char* groupPath = nullptr;    // open group path; null at the top level
  Array<char> labels;           // open-group stack (mode MFREE), outermost first

 protected:
  // The record fields after the header words (logic_record.cpp).
  int readBody(FILE* f, int version) override;
  DiagramRep* makeProbe() override { return new LogkRep(nullptr, "probe"); }
  void nameUniquely() override;
  bool keepReadNote(Info* note) override;
  Parts parts(Walk walk) override;

 private:
  void init(BaseItem* managerOwner, const char* name);
  void rebuildPath();
  void copyTo(LogkRep* target);
  // Every element list, in the order the logic holds them.
  ElementList* lists_[10];
  // The element lists of each walk (Walk's order), in the walk's order.
  GfxObjList* walks_[4][10] = {};
  int walkCounts_[4] = {};
};
