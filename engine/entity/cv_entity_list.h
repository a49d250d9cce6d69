// `Cv_EntityList`: the running entities of a runtime scenario, or its catalog templates. It
// creates and registers entities (binding each to a pool slot), steps them, passes phases and
// focus to all of them, and keeps each removed entity that was created at run time for a
// number of clean-up passes before deleting it, so that a removal during the list's own step
// (or any later read in the same cycle) never meets a deleted entity.
// Owns its entities while the process-wide delete switch is on (the default); a clean-up pass
// runs every eleventh `tic` of any list.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"

class Cv_Entity;
class Cv_Scenario;
class EntRep;
class Event;
class Fact;
class MData;
class SnapshotStream;
class UsrInterface;

struct RemovedEntity {
  int32_t passes;      // clean-up passes left before deletion
  Cv_Entity* entity;
};

class Cv_EntityList {
 public:
  Cv_EntityList();
  ~Cv_EntityList();
  Cv_EntityList(const Cv_EntityList&) = delete;
  Cv_EntityList& operator=(const Cv_EntityList&) = delete;

  // The runtime entity of a design entity, made by the scenario's generated createEntity,
  // built and added; null when one of that id is present or the class is unknown.
  Cv_Entity* create(EntRep* design, Cv_Scenario* scen);
  // Prepares an entity made by generated code (scenario, owning entity, db, the design's
  // pending name applied to it and freed, disabled flag), builds it; returns it (the caller
  // adds it).
  Cv_Entity* build(Cv_Entity* entity, EntRep* design, Cv_Scenario* scen);
  // Binds the entity to a pool slot and appends it once; 1 when appended.
  int add(Cv_Entity* entity);
  // Takes the entity out: its slot released, the focus dropped; one created at run time is
  // kept for deletion, one loaded from the database goes at the next clear.
  void remove(Cv_Entity* entity);
  Cv_Entity* findByName(const char* name) const;
  Cv_Entity* findById(int id) const;
  int nextId(int id) const;
  // Steps every entity at the whole second; an entity that ends is deactivated and removed.
  void tic(int second);
  void init(int phase, MData* data);
  void relink();
  void dump(FILE* stream);
  void draw();
  void initiateAll(Event* event, Cv_Scenario* scen);
  void activateAll(Event* event, int how);
  void activateModels(Event* event);
  void start();
  void pause();
  void resume();
  void stop();
  void focus(Event* event);
  void unfocus(Event* event);
  void dispatchToEnabled(Event* event, int target);
  // The entity fact dispatch for every entity (the entities keep copies; the fact stays the
  // caller's); the number of entities that took it.
  int dispatchFactAll(Fact* fact, int target);
  // The parameter set to the objects of that kind of the entity of that name (its database
  // name); 1 when the entity is there, else 0 and nothing changes. The set stays the caller's.
  int setUserData(const char* entityName, int kind, UsrInterface* set);
  // The entity of that name reads the next "_UsrUpdate" record of the GUI-to-engine interface
  // ring; 1 when it did, 0 (nothing read) when no entity has the name.
  int userUpdate(const char* entityName);
  void rebuildUnits();
  void resize();
  // Deactivates (reason 2) and deletes every entity, and every entity waiting for deletion.
  void clear(int how = 0);
  // At scenario destruction: "_RemoveEnt" to the controller's callback for every bound
  // entity, then every entity deleted.
  void release();
  void setStep(int growth);
  // Every entity's snapshot record in list order, each after its int32 id (the restore
  // checks the id before it reads the record); 1 written, 0 at the first failure.
  int snapshot(SnapshotStream* stream);
  // One recorded step: per entity that is not disabled, int32 id, its 92-byte export record
  // and what its models record (`Cv_Entity::recordTo`); int32 -999 after the last.
  // 1 written, 0 on a write error.
  int record(FILE* f);
  // Reads one recorded step back (`Cv_Entity::replayFrom`: export record, position, the
  // models' state): 1 at the end marker or the end of the file, 0 when a record names an
  // entity that is not in the list or is cut short (the rest unread).
  int replay(FILE* f);

  int count() const { return entities.nbElem(); }
  Cv_Entity* get(int i) const { return entities.get(i); }
  int removedCount() const { return removed.nbElem(); }
  int indexOf(const Cv_Entity* e) const { return entities.indexOf(e); }
  // A pass that visits every entity in order asks at entity i for the memory of the entities
  // some places ahead (`Cv_Entity::warmVisit`, then their export records).
  void warmAhead(int i) const;
  // The same for a pass that reads every entity's name (design copy, then its name).
  void warmNamesAhead(int i) const;

  int32_t countdown = 10;          // clean-up passes before a removed entity is deleted
  // Entities publish through the shared pool; a template list (no running entities) keeps
  // its entities on private records.
  bool usesPool = true;
  Array<Cv_Entity> entities;       // in insertion order
  Array<RemovedEntity> removed;

 private:
  void forEnabled(void (Cv_Entity::*operation)());
  void passFocus(Event* event, int phase);
  // Deletes the entity (and its db when created at run time) under the delete switch; the
  // controller's deleted count rises.
  static void destroy(Cv_Entity* entity);
};

// The process-wide clean-up counter and delete switch of all lists.
extern int entityListCleanups;
extern int entityListDeletes;
