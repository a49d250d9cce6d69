// What the database object framework asks of the subsystems built on top of it: the loaded
// database (scenarios, entities, catalogs, features, settings), its navigation and networks
// containers, the behaviour objects, the models and the code generator. Each is an interface whose defaults answer "nothing there" (no database open);
// the subsystem that owns the real thing installs its implementation once at start with the
// matching set...Services call (not owned here). The engine link is used directly
// (link/link_state.h: linkRunIsLive, the attached control block), and diagnostics go to
// the process log of core/log_file.h. Not thread-safe: every caller is single-threaded.
#pragma once

#include <cstdio>
#include <iosfwd>

#include "core/array.h"

class BaseItem;
class Base;
class BaseList;
class BaseObj;
class DiagramGrid;
class GfxObjList;

// The one loaded database. Scenarios are counted 0 .. scenarioCount() - 1 in database order;
// the objects handed out are the database's own (never owned by the caller).
class DatabaseServices {
 public:
  virtual ~DatabaseServices() = default;

  // Number of scenarios of the loaded database; 0 when none is open.
  virtual int scenarioCount() { return 0; }
  // The scenario's player entity, or null.
  virtual BaseItem* scenarioPlayer(int scenario) {
    (void)scenario;
    return nullptr;
  }
  // The scenario's entities, in order.
  virtual int entityCount(int scenario) {
    (void)scenario;
    return 0;
  }
  virtual BaseItem* entity(int scenario, int index) {
    (void)scenario;
    (void)index;
    return nullptr;
  }
  // 1 when all scenarios share the database's catalog (then sharedCatalog* give it).
  virtual int sharesCatalog() { return 0; }
  virtual int sharedCatalogCount() { return 0; }
  virtual BaseItem* sharedCatalogEntry(int index) {
    (void)index;
    return nullptr;
  }
  // The scenario's own catalog entries.
  virtual int catalogCount(int scenario) {
    (void)scenario;
    return 0;
  }
  virtual BaseItem* catalogEntry(int scenario, int index) {
    (void)scenario;
    (void)index;
    return nullptr;
  }
  // Appends to list, without a duplicate test, every feature of the scenario's feature kinds
  // whose reference test answers for (type, id).
  virtual void addFeatureUsers(int scenario, Array<BaseItem>* list, int type, int id) {
    (void)scenario;
    (void)list;
    (void)type;
    (void)id;
  }
  // The entity's own object lookup (its logics, knowledge, models, behaviour trees and object
  // lists): the object of that type code and id, or null. entity is a player, an entity or a
  // catalog entry handed out above.
  virtual BaseItem* entityFindObject(BaseItem* entity, int type, int id) {
    (void)entity;
    (void)type;
    (void)id;
    return nullptr;
  }
  // The first object of the loaded database with that type code and id (its scenarios and
  // their entities, its catalog, then its managers); null when none.
  virtual Base* findObject(int type, int id) {
    (void)type;
    (void)id;
    return nullptr;
  }
  // Display frames during which an object named by a runtime message stays highlighted
  // (a 16-bit count of the database's settings); 0 without a database.
  virtual int highlightLength() { return 0; }
  // The database's diagram grid, with which diagram drags are snapped; null without one.
  virtual DiagramGrid* diagramGrid() { return nullptr; }
};

// The database's navigation container (the Base* held in Base::navigation).
class NavigationServices {
 public:
  virtual ~NavigationServices() = default;
  // The container's manager of flight plans (type 119) or of orbits (type 131); null for any
  // other type code or when the container has none.
  virtual BaseList* manager(Base* navigation, int type) {
    (void)navigation;
    (void)type;
    return nullptr;
  }
};

// The database's networks container (the Base* held in Base::networks).
class NetworksServices {
 public:
  virtual ~NetworksServices() = default;
  // The container's manager of definitions of that type code: federation items 53, sockets
  // 54, OMT items 90, STANAG messages 125, STANAG definitions 126, CIGI packets 127, DDS
  // topics 146, topic definitions 147, packet definitions 162. Null for other codes.
  virtual BaseList* definitionManager(Base* networks, int type) {
    (void)networks;
    (void)type;
    return nullptr;
  }
  // The user search of the loaded database's networks: appends to list, in federation-list
  // order and without a duplicate test, every federation item whose data model is the object
  // of that type code and id.
  virtual void addUsers(Array<BaseItem>* list, int type, int id) {
    (void)list;
    (void)type;
    (void)id;
  }
};

// The behaviour objects (logics with their elements and groups, knowledge): what coded objects
// and entry and exit points ask of them. Lists handed out belong to the logic or knowledge
// (shared scratch lists included) and stay valid until its next change; never deleted by the
// caller. Without behaviour objects every answer is empty.
class BehaviourServices {
 public:
  virtual ~BehaviourServices() = default;

  // Name of the group open in the logic (its current group view); null when none is open.
  virtual const char* openGroup(BaseObj* logic) {
    (void)logic;
    return nullptr;
  }
  // The members of that type code of the group open in the logic (the group found in the
  // logic's group index by its name and its parent's path); null when no group is open.
  virtual GfxObjList* openGroupMembers(BaseObj* logic, int type) {
    (void)logic;
    (void)type;
    return nullptr;
  }
  // The logic's own list of its elements of that type code (tasks 5, actions 6, groups 7,
  // transitions 8, choices 9, synchros 10, splitters 11, delays 13, states 70, texts 71,
  // watchers); null for other codes.
  virtual GfxObjList* logicListOf(BaseObj* logic, int type, int selector) {
    (void)logic;
    (void)type;
    (void)selector;
    return nullptr;
  }
  // The elements of the logic's current group view: those whose base-class name equals the
  // open group's name, or, with no group open, those without base-class name (every element
  // with ALL), sorted by name.
  virtual GfxObjList* groupContent(BaseObj* logic, int selector) {
    (void)logic;
    (void)selector;
    return nullptr;
  }
  // The knowledge object's members of that type code (contexts 29, texts 71, all with ALL).
  virtual GfxObjList* knowledgeListOf(BaseObj* knowledge, int type, int selector) {
    (void)knowledge;
    (void)type;
    (void)selector;
    return nullptr;
  }
  // The first element of the logic's list of that type code (5, 70, 6, 9, 11, 13, 10, 7)
  // with exactly that name and with the group path as base-class name (null and empty count
  // as equal); null when none.
  virtual BaseObj* findElement(BaseObj* logic, int type, const char* name,
                               const char* groupPath) {
    (void)logic;
    (void)type;
    (void)name;
    (void)groupPath;
    return nullptr;
  }
  // Target of the outgoing arrow of a task, action or group (5, 6, 7); null when none.
  virtual Base* arrowTarget(Base* element) {
    (void)element;
    return nullptr;
  }
  // 1 when the choice, synchro, splitter or delay (9, 10, 11, 13) links to obj.
  virtual int linksTo(Base* element, Base* obj) {
    (void)element;
    (void)obj;
    return 0;
  }
  // Source and target elements of a transition (8); null when none.
  virtual Base* transitionSource(Base* transition) {
    (void)transition;
    return nullptr;
  }
  virtual Base* transitionTarget(Base* transition) {
    (void)transition;
    return nullptr;
  }
  // A synchro's inputs: an entry point is put first, any other element appended once; the
  // answer is the number of inputs (0 without behaviour objects).
  virtual int addSyncInput(BaseObj* synchro, Base* input) {
    (void)synchro;
    (void)input;
    return 0;
  }
  // Takes the input out of the synchro's inputs (not deleted); the number of inputs left.
  // May be called while the synchro itself is being destroyed (its points go last).
  virtual int removeSyncInput(BaseObj* synchro, Base* input) {
    (void)synchro;
    (void)input;
    return 0;
  }
  // The action that owns a delay (13): its own delay; null for a free delay.
  virtual Base* delayOwner(Base* delay) {
    (void)delay;
    return nullptr;
  }
};

// The models and auxiliary objects: what coded objects ask of the database's model manager
// and of graphs. Objects handed out belong to their manager.
class ModelServices {
 public:
  virtual ~ModelServices() = default;
  // The models of the database's model manager, in list order.
  virtual int modelCount() { return 0; }
  virtual BaseObj* model(int index) {
    (void)index;
    return nullptr;
  }
  // The graph's curves (42) or charts (80), sorted by name, in a list shared by all calls;
  // empty or null for other codes; the complete member list with ALL.
  virtual GfxObjList* graphListOf(BaseObj* graph, int type, int selector) {
    (void)graph;
    (void)type;
    (void)selector;
    return nullptr;
  }
};

// The code generator's part of the database objects that it describes and generates (entry
// and exit points): a one-line activation description and the object's generated code.
class CodeGenServices {
 public:
  virtual ~CodeGenServices() = default;
  virtual void describe(Base* object, std::ostream& report) {
    (void)object;
    (void)report;
  }
  virtual void generate(Base* object, FILE* f, int section) {
    (void)object;
    (void)f;
    (void)section;
  }
};

// The installed services; never null (the neutral defaults above while none is installed).
DatabaseServices* databaseServices();
NavigationServices* navigationServices();
NetworksServices* networksServices();
BehaviourServices* behaviourServices();
ModelServices* modelServices();
CodeGenServices* codeGenServices();

// Install an implementation (not owned); null goes back to the neutral default.
void setDatabaseServices(DatabaseServices* services);
void setNavigationServices(NavigationServices* services);
void setNetworksServices(NetworksServices* services);
void setBehaviourServices(BehaviourServices* services);
void setModelServices(ModelServices* services);
void setCodeGenServices(CodeGenServices* services);

// Writes one line to the process log (core/log_file.h) when it is open; nothing otherwise.
void kernelLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A diagnostic of the framework: the line on the standard output, and in the process log
// when it is open.
void kernelReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
