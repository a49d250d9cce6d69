// The navigation container of a database: the reference data (RNav) it derives from, the
// flight plans (FPlanList) and the orbits (through the database's orbit holder, which the
// database's navigation part owns). It forwards the whole-object operations to its parts and
// builds the object lists the GUI shows. Objects reach it through `anchor`, the Base that
// plans hold as their `navigation` link.
#pragma once

#include <cstdint>

#include "dbobj/base.h"
#include "dbobj/container_anchor.h"
#include "navigation/fplan_list.h"
#include "navigation/rnav_db.h"

class Navigation;
class OrbitHolder;
class OpenGlLib;
class TerrainRep;

// The Base held in Base::navigation: leads back to its container.
class NavigationAnchor : public ContainerAnchor<Navigation> {
 public:
  explicit NavigationAnchor(Navigation* container) : ContainerAnchor(container, "Navigation") {}
};

class Navigation : public RNav {
 public:
  Navigation();
  ~Navigation() override;

  // The container an object's navigation link leads to, or null.
  static Navigation* of(Base* link);

  // Type 119: a plan whose name is taken loses it first; then FPlanList::add. Type 131: the
  // orbit holder's add (null without a holder).
  Base* add(Base* object);
  Base* getItem(int type, int index);
  Base* findByName(int type, const char* name);
  // Takes a plan out and deletes it (orbits through the holder); 1 when done.
  int remove(Base* object);
  void unlinkObject(Base* object);
  // The reference data emptied, the plans deleted.
  void clear();
  // Links the reference data, updates the plans, links again after repairs; orbits relinked.
  void update();
  void renewIds();
  const char* check();
  const char* checkData();
  void arrangeIcons();
  // The flight plans' and the reference data's screen positions on the map area (the plans
  // and the reference data drawing themselves later with a drawing context).
  void draw(TerrainRep* area);
  // Before and after an engine run.
  void beforeRun();
  void afterRun();
  int decHighlight();
  void deselectAll();
  int count(int type);
  int countSelected(int type);
  // The GUI's object lists: static lists owned here, valid until the next call.
  GfxObjList* getObjList1();
  GfxObjList* getObjList2(int type);
  // A new list of the plans (119), the orbits (131) or both, plans first (ALL); null when
  // empty.
  GfxObjList* getAll(int type);
  // A new list of every selected plan and orbit and of their selected parts (a plan's points),
  // plans first, each once; null when nothing is selected. addSelected adds them to a list.
  GfxObjList* getAllSelected();
  void addSelected(GfxObjList* out);
  Base* firstSelected(int type);
  const char* currentKindName() const;
  int deselectFor(int a, int b, int type, int d);
  int moveSelected(int dx, int dy);
  int countInside(int x0, int y0, int x1, int y1);
  // The "RNavDraw" entry with code 16 while the data are shown and linked (the database
  // calls this when it is cleared); its answer, 0 when not called.
  int pluginNotify(OpenGlLib* value);
  void drawHook() {}

  FPlanList fplans;
  OrbitHolder* orbits = nullptr;  // the navigation part's (not owned), null without one
  int32_t currentKind = 0;        // 119 plans, 131 orbits, 0 none (set by the GUI)
  NavigationAnchor anchor;
};
