// The orbits of the navigation data, as the database's navigation record reaches them: the
// orbit list with its place in the record ("%d\n" count, the orbits, the list flag, from
// database version 383), the bookkeeping the database does across its members, the run
// around them, the scenario date they are propagated to and the "_UpdateOrbit" events of a
// running engine. The orbit subsystem registers a maker once at start (the composition root
// does); without it the navigation record holds no orbit list, and a record that holds orbits
// is refused.
#pragma once

#include <cstdio>

class Base;
class BaseList;
class Database;
class GfxObjList;
class OpenGlLib;
union EvtData;

class OrbitHolder {
 public:
  virtual ~OrbitHolder() = default;
  // Empties the list (the orbits are deleted).
  virtual void clear() = 0;
  virtual int write(FILE* f) = 0;
  // 0 when the record is cut short or malformed (a diagnostic is logged).
  virtual int read(FILE* f, int version) = 0;
  virtual void setDatabase(Database* db) = 0;
  virtual void relink() = 0;
  virtual void renewIds() = 0;
  virtual void updateAll() = 0;
  // Every orbit computes its track at the Julian date (failed ones are marked decayed).
  virtual void propagate(double julianDate) = 0;
  virtual void saveValues() = 0;
  virtual void restoreValues() = 0;
  virtual int countObjects() = 0;
  virtual Base* findObject(int type, int id) = 0;
  virtual Base* findSelected(int type) = 0;
  virtual void addSelected(GfxObjList* out) = 0;
  virtual int countSelected() = 0;
  virtual void unselectAll() = 0;
  virtual void unlinkObject(Base* object) = 0;
  virtual int removeObject(Base* object) = 0;
  virtual int moveSelected(int dx, int dy) = 0;
  virtual void draw(OpenGlLib* context) = 0;
  // The payload of an "_UpdateOrbit" event (code 1007); 1 when applied.
  virtual int applyRuntimeMessage(const EvtData& payload) = 0;

  // The orbit list as a manager of names (its list holds the orbits in name order).
  virtual BaseList* list() = 0;
  // Takes an orbit into the list (a taken name gives way to a free one); the orbit, or null
  // when the object is no orbit of this holder's kind.
  virtual Base* add(Base* object) = 0;
  // The Base the orbits hold as their navigation link (the container's), null for none; the
  // orbits held and those added later are linked to it.
  virtual void setNavigation(Base* link) = 0;
  // The satellite catalogue named in the navigation record, as read: the holder loads its
  // sets when the file is found (the record keeps the name and file it read either way).
  virtual void loadCatalogue(const char* name, const char* file) = 0;
};

typedef OrbitHolder* (*OrbitHolderMaker)();
// Registers the maker (null: none). Navigation records built after the call use it.
void setOrbitHolderMaker(OrbitHolderMaker maker);
// A new holder from the registered maker, else null.
OrbitHolder* makeOrbitHolder();
// The orbits of the database's navigation part, or null.
OrbitHolder* databaseOrbits(Database* db);
