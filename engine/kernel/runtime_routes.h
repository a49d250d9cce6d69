// Where the runtime base delivers what its objects raise. The base decides, from the target
// kind and the raising object's owner links, which receiver gets an event or a fact; the
// receivers themselves (scenario, logic, knowledge, entity, player, behaviour tree, the
// networks) and their fact databases belong to the units that define them, which install
// their intakes here. A hook left null delivers nowhere (the event is still released, a fact
// is deleted). One process-wide table, set up before the first run; one thread.
#pragma once

class Cv_Base;
class Event;
class Fact;

// Receivers, relative to the raising object `from`.
enum RouteReceiver {
  RR_Scenario = 1,   // from's scenario
  RR_Logic = 2,      // from's logic
  RR_Knowledge = 3,  // from's knowledge
  RR_Entity = 4,     // from's entity, or the scenario's entity of the given name
  RR_Networks = 5,   // the controller's networks
  RR_Player = 6,     // the scenario's player
  RR_Self = 7,       // from itself (a logic, entity, scenario, knowledge or behaviour tree)
  RR_React = 8       // from's react operation with the code EVENT (components, data models)
};

// Fact databases, relative to the object that asks.
enum FactOwner {
  FO_Own = 1,        // the object's own (contexts and groups)
  FO_Parent = 2,     // its parent's own
  FO_Logic = 3,
  FO_Knowledge = 4,
  FO_Entity = 5,
  FO_Scenario = 6,
  FO_Player = 7
};

// A fact database as the base's lookups use it.
class FactStore {
 public:
  virtual ~FactStore() = default;
  // Whole seconds since the fact of that name was stamped, plus 1; 0 when there is none.
  virtual int age(const char* name) = 0;
  virtual Fact* find(const char* name) = 0;
  // Removes (and deletes) every fact of that name; how many.
  virtual int remove(const char* name) = 0;
  // Takes the fact in every case: stored (a fact of the same name takes its duration and
  // data and is restamped, the new one deleted) 1, or deleted 0 when it cannot be kept.
  virtual int add(Fact* fact) = 0;
  // Deletes every fact; how many.
  virtual int clear() = 0;
  // Deletes the facts whose lifetime has ended at the whole second; how many.
  virtual int expire(int second) {
    (void)second;
    return 0;
  }
};

struct RuntimeRoutes {
  // Event intake. entityName: for RR_Entity, the name of the scenario's entity to reach
  // (null: from's own entity). group: for RR_Logic with kind 2, the group (or parent).
  // 1 when a receiver took the event (it holds its own reference when it keeps it).
  int (*deliverEvent)(Cv_Base* from, int receiver, Event* event, int kind, Cv_Base* group,
                      const char* entityName) = nullptr;
  // Fact intake: 1 when a receiver took the fact (it owns it then), else 0.
  int (*deliverFact)(Cv_Base* from, int receiver, Fact* fact, int kind) = nullptr;
  // The fact database of an owner of from, or null.
  FactStore* (*factStore)(Cv_Base* from, int owner) = nullptr;
  // The database that from's entity chooses for a by-kind request of kind 6, 13 or 14.
  FactStore* (*entityFactStoreAt)(Cv_Base* from, int kind) = nullptr;
};

extern RuntimeRoutes runtimeRoutes;
