// `Cv_Navigation`: the runtime view of a scenario's navigation data (the database's
// `Navigation`, loaded from the runtime export). It reloads or empties the reference data
// (layer kind 115) and creates, redefines and deletes orbits at run time, telling the runtime
// GUI on the engine's "sim" ring so that the operator's map follows: "_CleanLayer" and
// "_LoadLayer" as the terrain's layers do, "_CreateOrbit", "_UpdateOrbit" and "_DeleteOrbit"
// with the record integer 1007 and the orbit payload the GUI's orbit list takes.
// Keeps (never owns) the navigation data.
#pragma once

class Navigation;
class OpenGlLib;
class OrbitList;
class OrbitRep;
class RtEvents;
class TerrainRep;

class Cv_Navigation {
 public:
  Cv_Navigation();

  void bind(Navigation* data) { db = data; }
  // The navigation data drawn by the context, or by the engine's when null.
  void setDrawContext(OpenGlLib* context = nullptr);
  // The flight plans and the reference data projected on the map area (nothing unbound).
  void draw(TerrainRep* area);
  // "_CleanLayer" (kind 115), then the reference data emptied. 0 unbound.
  int cleanRNav();
  // "_LoadLayer" (kind 115, the path), then the reference data bound to the path and loaded.
  // 0 unbound, or for a path that does not fit the event (logged, nothing posted).
  int loadRNav(const char* path);

  // A two-body orbit of that name at (100, 100); "_CreateOrbit" (131, 30, name, its
  // elements, the current epoch). Null without an orbit list.
  OrbitRep* createOrbit(const char* name);
  // The same with an element orbit, which takes the text when one is given (then at the
  // current epoch); "_CreateOrbit" (135, 30, name, the text or an empty one, epoch).
  OrbitRep* createTleOrbit(const char* name, const char* text = nullptr);
  // An element orbit found by id takes the text when one is given (at the current epoch,
  // tracked again) and reports itself ("_UpdateOrbit", 135, 32): 1. Any other id: 0.
  int setOrbitTle(int id, const char* text);
  // "_DeleteOrbit" (its id, type, 33, name) before the orbit is taken out and deleted; 1, or
  // 0 for null or an orbit the list does not hold.
  int deleteOrbit(OrbitRep* orbit);
  // 0 for an id that no orbit has.
  int deleteOrbit(int id);

  // The orbit list of the navigation data, or null.
  OrbitList* orbitList() const;

  Navigation* db = nullptr;
  RtEvents* events;  // the engine's "sim" ring unless set otherwise
};
