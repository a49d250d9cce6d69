// What the database object framework asks of the subsystems built on top of it: the loaded
// database (scenarios, entities, catalogs, features) and its navigation and networks
// containers. Each is an interface whose defaults answer "nothing there" (no database open);
// the subsystem that owns the real thing installs its implementation once at start with the
// matching set...Services call (not owned here). The engine link is used directly
// (rundesk/link_state.h: linkRunIsLive, the attached control block), and diagnostics go to
// the process log of core/log_file.h. Not thread-safe: every caller is single-threaded.
#pragma once

#include <cstdio>

#include "core/array.h"

class BaseItem;
class Base;
class BaseList;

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

// The installed services; never null (the neutral defaults above while none is installed).
DatabaseServices* databaseServices();
NavigationServices* navigationServices();
NetworksServices* networksServices();

// Install an implementation (not owned); null goes back to the neutral default.
void setDatabaseServices(DatabaseServices* services);
void setNavigationServices(NavigationServices* services);
void setNetworksServices(NetworksServices* services);

// Writes one line to the process log (core/log_file.h) when it is open; nothing otherwise.
void kernelLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A diagnostic of the framework: the line on the standard output, and in the process log
// when it is open.
void kernelReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
