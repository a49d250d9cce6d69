// What a runtime entity needs of the objects of its behaviours: its entry and exit points,
// its logics, knowledge, models and behaviour trees, and its behaviour instances. The units
// that define those classes fill these hooks; a null hook does nothing (a point is then never
// triggered, a list is not stepped, an event or fact reaches no behaviour). One process-wide
// table, set up before the first run; one thread.
#pragma once

class BaseItem;
class Cv_Base;
class Cv_CycleRate;
class Cv_Entity;
class Event;
class Fact;

struct BehaviourHooks {
  // ---- points (kinds 2 and 3) ----
  // Triggers the point with the event (null: by time or condition); its answer, 2 when its
  // logic ended the entity's part.
  int (*trigger)(Cv_Base* point, Event* event) = nullptr;
  // The comma lists of event and fact names of the point's design object (null: none).
  const char* (*eventNames)(Cv_Base* point) = nullptr;
  const char* (*factNames)(Cv_Base* point) = nullptr;
  // The point's filter of an event or fact; a null hook accepts everything.
  int (*accepts)(Cv_Base* point, Event* event) = nullptr;
  // The cycle-rate part of a point, or null (not cyclic).
  Cv_CycleRate* (*cycleRate)(Cv_Base* point) = nullptr;
  // A condition of the point was evaluated: its cycle count rises, its last time is now.
  void (*cycled)(Cv_Base* point) = nullptr;

  // ---- the behaviour lists of an entity (kind TT_Logic, TT_Knowledge, TT_Model or
  // TT_BehaveTree) ----
  // Steps the list of that kind at the whole second; its answer (the behaviour trees' answer
  // becomes the entity's).
  int (*step)(Cv_Entity* entity, int kind, int second) = nullptr;
  // An event or fact for one object of a list, with the target code.
  void (*event)(Cv_Base* object, int kind, Event* event, int target) = nullptr;
  void (*fact)(Cv_Base* object, int kind, Fact* fact, int target) = nullptr;
  // Sets (1) or clears (0) the object's frozen flag (a logic's or component's cycle flag, a
  // knowledge's stopped flag, a model's or tree's frozen flag, an attachment's).
  void (*freeze)(Cv_Base* object, int kind, int on) = nullptr;
  // Stops the object by its own stop operation (logics, knowledge, components).
  void (*stop)(Cv_Base* object) = nullptr;
  // Starts a component by its own start operation.
  void (*start)(Cv_Base* object) = nullptr;

  // ---- attachments (kinds 15, 16, 39) and model members ----
  // The runtime object an attachment holds (its logic, knowledge or model member), or null.
  Cv_Base* (*attached)(Cv_Base* attachment) = nullptr;
  // The update flag of an object found by the entity's find (an attachment's), and the
  // generated update of the runtime object it refers to (its values to the GUI).
  int (*updateFlag)(Cv_Base* object) = nullptr;
  void (*update)(Cv_Base* object) = nullptr;
  // The first member of that kind and name in the entity's models, or null.
  Cv_Base* (*findMember)(Cv_Entity* entity, int kind, const char* name) = nullptr;
};
extern BehaviourHooks behaviourHooks;

// Puts a runtime's own hook in front of the one set before (kept in saved, for the runtime to
// hand on what is not its own); installing the same hook again changes nothing.
template <class Hook>
void chainHook(Hook& slot, Hook mine, Hook& saved) {
  if (slot != mine) {
    saved = slot;
    slot = mine;
  }
}
