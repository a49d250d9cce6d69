// The logic element family: the element kinds a logic diagram holds (task 5, action 6, group 7,
// transition 8, choice 9, synchro 10, splitter 11, delay 13, state 70, watcher 73) and the list
// class that holds the elements of one kind inside one logic. A list owns its elements
// (destroying it deletes them), names them uniquely within the kind and the group path
// (the "::"-joined group names held as the element's base-class name), and writes and reads
// them as "%d\n" count followed by each element's record.
//
// What differs between kinds is described by an ElementKind entry of the family table: how a
// default element is made and copied, the selection-connection rule, and the hooks the action
// and delay kinds need (an action hands its own delay to the logic; a delay owned by an action
// is copied with it). The table has an entry for every kind, each with its maker (the flow
// elements' entries come from behaviour/flow_elements.cpp); an entry left without a maker
// (registerElementKind replaces an entry) keeps its list empty, and a file holding such elements
// is refused with a diagnostic instead of being read wrong.
#pragma once

#include <cstdio>
#include <iosfwd>

#include "core/type_codes.h"
#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"

class LogkRep;
class ElementList;

struct ElementKind {
  int type = 0;
  const char* listName = "";      // "TaskList", "ActnList" ...
  // A new element of the kind at (x, y) with the name (null or empty: the kind's tag). Null
  // while the kind's element class is not built.
  BaseObj* (*make)(int x, int y, const char* name) = nullptr;
  // A copy of source made by the kind's copy constructor (id -1).
  BaseObj* (*copy)(BaseObj* source) = nullptr;
  // 1: the list clears the element before deleting it (synchros, states, actions, choices).
  int clearBeforeDelete = 0;
  // The selection check of one selected element: 0 when it is not connected. Null: always 1.
  int (*connected)(BaseObj* element) = nullptr;
  // 1 when the element comes with another element of the logic (a delay owned by an action):
  // list copies skip it.
  int (*ownedByOther)(BaseObj* element) = nullptr;
  // The element that comes along with this one and lives in another list (an action's own
  // delay); copies of the logic and of groups carry it with the element. Null: none.
  BaseObj* (*companion)(BaseObj* element) = nullptr;
  // Called after the list added the element (the action list hands an action's delay to the
  // logic).
  void (*afterAdd)(LogkRep* logic, BaseObj* element) = nullptr;
};

// The entry of a kind (5, 6, 7, 8, 9, 10, 11, 13, 70, 73); null for any other type code.
const ElementKind* elementKind(int type);
// Replaces the entry of kind.type (ignored for a type code outside the family).
void registerElementKind(const ElementKind& kind);

// Largest element count a list reads: a count above it (or below 0) is refused as damaged.
constexpr int kMaxElementCount = 1000000;

class ElementList : public BaseList {
 public:
  ElementList(int type, const char* listName);
  virtual ~ElementList();   // deleteAll

  // --- BaseList ----------------------------------------------------------------------------
  // First element of that name whose group path equals baseClass (empty and null equal).
  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &elements; }

  // --- list operations ---------------------------------------------------------------------
  // A new element of the kind at (x, y) with the name, its logic set, added. Null when the
  // kind is not built.
  BaseObj* create(LogkRep* logic, int x, int y, const char* name);
  // Unique name within the open group, group path and membership of the open group, appended
  // once, list sorted by name. Returns the element.
  virtual BaseObj* add(BaseObj* element);
  // 0 when newName is taken in the group; else the element of oldName (if any) takes newName
  // without the uniqueness check: 1.
  int renameElement(const char* oldName, const char* groupPath, const char* newName);
  void setLogicAll(BaseObj* logic);
  void describeAll(std::ostream& report);
  // "%d\n" count, then each element's record. 1 when written.
  int write(FILE* f);
  // Reads "%d\n" count and that many records, appended in file order (not renamed, not
  // sorted). 1 done; 0 with a diagnostic when the count is damaged, the kind is not built or a
  // record is cut short (the elements read completely before the fault are kept).
  virtual int read(FILE* f, int version);
  // dest is emptied, then filled with copies of this list's top-level elements (those that
  // come with another element skipped).
  virtual void copyFrom(ElementList* dest);
  // Deletes every element (cleared first for the kinds that ask) and empties the list.
  virtual void deleteAll();
  // Takes the element out of the list (not deleted); 1 when it was there.
  int removeElement(Base* element);
  // 0 when a selected element is not connected (the kind's rule).
  int isSelectionConnected();
  BaseObj* at(int i) { return static_cast<BaseObj*>(elements.get(i)); }
  int count() const { return elements.count(); }
  // Adds the element's uniquely named form without naming checks (reading, copying).
  void append(BaseObj* element) { elements.addElem(element, UNIQ); }

  // Fields.
  int type;
  const char* listName;
  LogkRep* owner = nullptr;     // the logic (link), set by the logic
  GfxObjList elements;

 protected:
  // The unique-name steps of add for an element joining the group path.
  void giveUniqueName(BaseObj* element, const char* groupPath);
  // Deletes one element of this list's kind (cleared first when the kind asks).
  void destroy(BaseObj* element);
};

// The lists of the kinds that the element units fill in (their operations beyond the shared
// ones come with their element classes).
class ActnList : public ElementList {
 public:
  ActnList() : ElementList(TT_Action, "ActnList") {}
  // Every action of the list whose own delay is that delay releases it (action.cpp).
  void releaseDelay(BaseObj* delay);
};
class StateList : public ElementList {
 public:
  StateList() : ElementList(TT_State, "StateList") {}
};
class ChoiceList : public ElementList {
 public:
  ChoiceList() : ElementList(TT_Choice, "ChoiceList") {}
};
class SyncList : public ElementList {
 public:
  SyncList() : ElementList(TT_Synchro, "SyncList") {}
};
class SplitList : public ElementList {
 public:
  SplitList() : ElementList(TT_Splitter, "SplitList") {}
};
class DelayList : public ElementList {
 public:
  DelayList() : ElementList(TT_Delay, "DelayList") {}
  // A free delay is cleared, taken out and deleted; an owned one is released by its action
  // (action.cpp).
  void remove(BaseObj* delay);
};
class WatchList : public ElementList {
 public:
  WatchList() : ElementList(TT_Watcher, "WatchList") {}
  // While the omit-code switch is on (the runtime export), the count 0 unless the database
  // options enable watchers.
  int writeList(FILE* f);
};

// "Choose a Frequency!" check shared by tasks, delays, transitions and watchers: the full
// name, "\n" and the text (a temporary) when the rate's first flag is set and its period is
// negative; null otherwise.
struct RateDef;
const char* checkFrequency(BaseObj* element, const RateDef& rate);
