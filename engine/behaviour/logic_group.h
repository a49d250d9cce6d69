// Groups of a runtime logic: `Cv_Group` stands for a framed part of the diagram. Activating it
// starts its members' entry points, its outgoing transitions and its attached element;
// deactivating it stops every member and follows its exit. A re-entrant group that is
// activated while it runs makes an instance: copies of all its member elements (with fresh
// ids) wired among themselves, started on their own and deleted when the instance ends. The
// logic's element lists own the members; the group owns its instances.
#pragma once

#include <cstdint>

#include "engine/kernel/fact_db.h"
#include "engine/behaviour/logic.h"

class GroupRep;

class Cv_Group : public Cv_LogicElement {
 public:
  explicit Cv_Group(int id);
  // An instance of source (generated `duplicate` uses it).
  explicit Cv_Group(Cv_Group* source);
  ~Cv_Group() override;
  int activate(Event* ev, Cv_Base* caller) override;
  int deactivate(int reason) override;
  void addOutLinks(int n) override { outLinks += n; }
  void relink() override;
  int tic() override;   // the group's facts expired
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override { return init(REBUILD, nullptr); }
  // Generated: a new instance built from this group.
  virtual Cv_Group* duplicate() { return new Cv_Group(this); }

  // Turns tgt into an independent instance of this group.
  void copyTo(Cv_Group* tgt);
  void collectMembers();
  void restart();
  void terminate(int reason);
  void enableGroup();
  void disableGroup();
  void raiseLocalEvent(const char* text, int tag, void* data);
  void dispatchEvent(Event* ev);
  void dispatchFact(Fact* fact);
  Cv_Base* findMember(const char* name);
  Cv_Base* findMember(int kind, const char* name);
  int isReentrant() const;
  // The start of an instance opened by the logic (its plain start).
  int startInstance(Event* ev, Cv_Base* caller);

  FactDatabase facts;
  int32_t active = 0;
  int32_t isInstance = 0;
  Array<Cv_Base> instances;   // deleting
  Array<Cv_Base> members;     // keeping (the logic owns them)
  Cv_Base* exitPoint = nullptr;   // an instance's own exit point (the logic owns it)

 private:
  void plainStart(Event* ev);
};
