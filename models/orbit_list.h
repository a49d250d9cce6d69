// The orbit list of a database's navigation data: the orbits (OrbitRep and OrbitTleRep) sorted
// by name with unique names, their record inside the navigation file, track updates, and the
// orbit messages a running engine sends ("_UpdateOrbit": create 30, retrack 31, redefine 32,
// delete 33). The list itself never deletes its orbits when emptied; its holder (the
// navigation data, through OrbitHolder) deletes them with deleteAll when it clears or goes.
//
// Record: "%d\n" count; per orbit "%d\n" TLE flag (from database version 420) and the orbit's
// record; the list flags ("%d\n" locked).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbobj/obj_list.h"
#include "models/orbit.h"

class Database;
class OpenGlLib;
union EvtData;

// The payload of an "_UpdateOrbit" event (356 bytes; the date is only 4-byte aligned).
#pragma pack(push, 4)
struct OrbitMessage {
  int32_t id;          // at 0
  int32_t kind;        // at 4: 131 Keplerian, 135 TLE
  int32_t code;        // at 8: 30 create, 31 retrack, 32 redefine, 33 delete
  char name[80];       // at 12
  char text[256];      // at 92: six elements or the element text
  double date;         // at 348 (Julian date)
};
#pragma pack(pop)
static_assert(sizeof(OrbitMessage) == 356, "orbit message is 356 bytes");
static_assert(offsetof(OrbitMessage, name) == 12 && offsetof(OrbitMessage, text) == 92 &&
                  offsetof(OrbitMessage, date) == 348,
              "orbit message: name at 12, text at 92, date at 348");

class OrbitList : public BaseList {
 public:
  OrbitList() = default;
  virtual ~OrbitList() { orbits.clear(); }  // forgets; the holder deletes (deleteAll)

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &orbits; }

  int count() const { return orbits.count(); }
  OrbitRep* at(int k) const { return static_cast<OrbitRep*>(orbits.get(k)); }

  // The free name for the orbit: its own, else with the next free number, else "Orb_<id>",
  // else "<name>_<id>".
  std::string uniqueName(OrbitRep* orbit);
  // Admits the orbit (admit), owns it and keeps the list in name order.
  OrbitRep* add(OrbitRep* orbit);
  OrbitRep* create(int x, int y, int tle, const char* name);

  // The answers of the list for its orbits: an added orbit gets a free name when another one
  // holds its own and is marked made at run time while a design run is live; a run is live
  // when the design side runs one; a new Keplerian orbit's epoch is the current scenario's
  // start date (0: none, J2000 then); an updated orbit revalidates its entity and computes its
  // track again (its answer).
  virtual void admit(OrbitRep* orbit);
  virtual bool runIsLive() const;
  virtual double newEpoch() const;
  virtual int orbitUpdated(OrbitRep* orbit);
  OrbitRep* findById(int id);
  Base* findByTypeId(int type, int id);
  // A new list of all orbits (type 131 only), else null.
  GfxObjList* getAll(int type);
  void empty() { orbits.clear(); }
  void deleteAll();
  // Takes the orbit out of the list and deletes it.
  void remove(OrbitRep* orbit);

  int read(FILE* f, int version);
  int write(FILE* f);

  void relinkAll();
  int updateAll();
  const char* checkAll();
  void saveValues();
  void restoreValues();
  int moveBy(int dx, int dy);
  void deselectAll(int mode);
  Base* getSelected2(int type);
  void showTracks();
  void hideTracks();
  void retrackAll();
  void propagate(double t);
  void unlinkObject(Base* obj);
  OrbitRep* findByBoundEntity(Base* entity);
  void convertSelectedToTwoBody();
  int pickOrbit(OpenGlLib* context);
  void drawOrbits(OpenGlLib* context);
  // Checks and applies an engine's orbit message; 1 applied, 0 ignored or refused (one log
  // line for a malformed message).
  int applyRuntimeMessage(const OrbitMessage& message);
  int applyRuntimeMessage(const EvtData& payload);

  // The navigation link of every orbit held and added from now on (the container's anchor).
  void setNavigation(Base* link);

  GfxObjList orbits{"OrbitList::orbits"};
  Database* database = nullptr;  // link
  Base* navigation = nullptr;    // link: what the orbits hold as their navigation link

 private:
  std::string checkText;
  void sortByName();
};

// The "_UpdateOrbit" payload an engine pushes for an orbit (code 32, its time).
OrbitMessage orbitUpdateMessage(OrbitRep* orbit, double date);
class RtEvents;

class OrbitHolder;
// A holder of the navigation data's orbits around the given list, which it owns (for the
// makers of other lists, such as the engine's).
OrbitHolder* orbitHolderOf(OrbitList* list);
// The orbit list behind a holder of the navigation data (database/orbit_seam.h), or null.
OrbitList* holderOrbitList(OrbitHolder* holder);
class SpaceDb;
// The satellite catalogue behind a holder of the navigation data, or null.
SpaceDb* holderCatalogue(OrbitHolder* holder);
// Registers the orbit list as the navigation data's orbits (installModels calls it).
void installOrbits();
