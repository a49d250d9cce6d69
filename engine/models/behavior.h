// `Cv_Behavior`: the running instance of one behaviour attachment of an entity (a logic,
// knowledge or model member, or a group of attachments). Activating it activates what it binds
// (or its members), raises its activation event or fact and activates its attached element;
// deactivating it deactivates them, re-arms its entry point and follows its exit. The entity's
// list `behaviors` owns the instances; an instance keeps (never deletes) its target, members,
// design attachment and the points and elements it names.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "engine/kernel/cv_base.h"

class BaseBhv;

class Cv_Behavior : public Cv_Base {
 public:
  Cv_Behavior(int kind, int id);

  int init(int, MData*) override { return 0; }
  void dump(FILE*) override {}
  int activate(Event* ev, Cv_Base* caller) override;
  int deactivate(int reason) override;
  void addOutLinks(int) override {}
  void traceIt(int level) override;
  int cond() override { return 1; }
  int tic() override { return 0; }
  BaseItem* getDb() override;
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override;

  void enable() { disabled = 0; }
  void disable() { disabled = 1; running = 0; }
  void markStarted();
  const char* designName();
  // The design attachment, or the group holding it, is switched off.
  int isOff();
  int isGroup() const { return target == nullptr && members.nbElem() > 0; }

  Cv_Base* target = nullptr;
  BaseBhv* db = nullptr;
  int32_t copiedId = 0;
  int32_t traceLevel = 1;
  Array<Cv_Base> members;        // instances (ids, as pointers, while restored)
  int32_t running = 0;
  // What the attachment names, filled by the entity's build (null when none): the point its
  // entry link names, its attached element, its exit's target, and the event or fact
  // definitions of its activation and exit.
  Cv_Base* entryLink = nullptr;
  Cv_Base* attached = nullptr;
  Cv_Base* exitTarget = nullptr;
  const EventDefinition* onActivate = nullptr;
  const EventDefinition* onExit = nullptr;
  int32_t exitEndMode = 0;       // 2: an exit that leads nowhere ends the flow
  int32_t hasExit = 0;
};

// Operations on an entity's list of instances.
namespace BehaviorList {
int deactivateAll(Array<Cv_Base>& list, int reason);
// Every instance's dump, into `file`.
void dumpAll(Array<Cv_Base>& list, FILE* file);
// Every instance that is not a group traces: its trace level while it runs, -1 when stopped.
void refreshTraces(Array<Cv_Base>& list);
// Every instance's relink.
void relinkAll(Array<Cv_Base>& list);
Cv_Behavior* find(Array<Cv_Base>& list, int kind, const char* name);
Cv_Behavior* findByKindId(Array<Cv_Base>& list, int kind, int id);
Cv_Behavior* findById(Array<Cv_Base>& list, int id);
Cv_Behavior* findByName(Array<Cv_Base>& list, const char* name);
void rebuildGroups(Array<Cv_Base>& list);
// Freeze and release of a behaviour: the hold flag of the bound object by its kind, then the
// attached element disabled (hold) or enabled (release) and returned; null when none.
Cv_Base* hold(Cv_Behavior* instance);
Cv_Base* release(Cv_Behavior* instance);
}  // namespace BehaviorList
