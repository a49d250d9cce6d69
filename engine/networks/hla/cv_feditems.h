// The runtime federation items. `Cv_FedItem` is one federation item of the database at run
// time (type 53), the base of the generated federate classes: the generated code talks to the
// runtime infrastructure and calls into the item and into the network's federation manager
// (`Cv_FedMgr`, cv_network.h); the engine side kept here holds the item's entities, the class
// handles it answers for and its object references (handle and name of every instance
// published or discovered through it, kept in the item's definition), schedules publishing
// items, posts the item's users to the GUI ("_FedUsedBy") and applies what the GUI sends.
#pragma once

#include <cstdint>
#include <vector>

#include "core/array.h"
#include "engine/kernel/cv_base.h"
#include "engine/networks/cv_net_object.h"

class Cv_Network;
class FedItem;
class SnapshotStream;
class UsrInterface;

extern template class Cv_NetItem<FedItem>;

// Traced (kind 10, domain 8) while the monitor watches federation items (1025).
class Cv_FedItem : public Cv_NetItem<FedItem> {
 public:
  explicit Cv_FedItem(int id = 0);
  ~Cv_FedItem() override;

  // ---- what the generated class supplies ----
  virtual int start() = 0;
  // setEvent, tic, clearEvent.
  virtual int react(Event* event) = 0;
  // A value received for the item (entry id, value) and the object a reflection is about.
  virtual int subscribe(int entry, void* value) = 0;
  virtual int focusOn(int entry, void* object) = 0;
  // An entity left the scenario (beside the object reference's remove below).
  void remove(Cv_Entity* leaving) override = 0;
  // The GUI's values for the item (nothing by default).
  virtual void setUserData(UsrInterface* set) { (void)set; }

  // ---- used by generated code and the GUI's commands ----
  // Adds the entity once and posts "_FedUsedBy" +1 (a null entity is reported).
  void add(Cv_Entity* user);
  // Takes the entity out and posts "_FedUsedBy" -1 (a null entity is reported).
  void del(Cv_Entity* user);
  int has(Cv_Entity* user) { return user && users.hasElem(user) ? 1 : 0; }
  int isName(const char* text);
  Array<Cv_Entity>* getUsedByList() { return &users; }
  // The definition's object reference of that handle takes the name (added when absent);
  // trace +1.
  void setRef(int handle, const char* name);
  // The reference of that handle traced -1 and removed: 1, or 0 when there was none.
  int remove(int handle);
  // Trace +1 for every object reference of the definition.
  void traceRefs();
  // The entities of the definition's references in use and in the scenario become the item's
  // entities again, each posted with "_FedUsedBy" +1.
  void postUsedBy();
  // A class handle this item answers for (0 and repeats ignored); 1 when listed.
  void addHdl(int classHandle);
  int hasHdl(int classHandle) const;
  // The item's entity of that name, else the scenario's entity of that name that a
  // federation item of the database pairs, else null.
  Cv_Entity* findExternal(const char* name);

  // The positions of the default publishing code's loops over the item's entities and over
  // its object handles (the generated class's user code steps them); cleared at each reset.
  int32_t ent_idx = 0;
  int32_t hdl_idx = 0;
  Array<Cv_Entity> users;
  std::vector<int32_t> handles;
  int32_t firstActivation = 1;

 protected:
  // Trace 1 on the first activation only; no reset.
  void activated(Cv_Base* caller) override;

 private:
  void traceRef(const char* name, int value, int handle);
  void postUser(Cv_Entity* user, int delta);
};
