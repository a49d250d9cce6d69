// The database's scenarios: adding and naming them, sorting, icons, the active and clock
// scenarios, and the switch between one shared catalog and a catalog per scenario.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/database_internal.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "dbobj/services.h"

using database_internal::compareByName;
using database_internal::temp80;

// Whole names are compared with case, and null slots and unnamed scenarios are passed over. The
// naming methods below use this as their test for a free name.
ScnRep* Database::findScenario(const char* scenarioName) {
  if (!scenarioName) return nullptr;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s && s->name && strcmp(s->name, scenarioName) == 0) return s;
  }
  return nullptr;
}

// An unset start scenario needs no test of its own, because findScenario answers null for a null
// name.
ScnRep* Database::startScenarioIfMain() {
  ScnRep* s = findScenario(startScenario);
  return s && s->keepEngine ? s : nullptr;
}

// Counts upward from the number at the end of the text: "Map7" gives "Map8", or "Map9" if "Map8"
// is taken, while "Map" gives "Map1". Null or empty text comes back unchanged.
const char* Database::nextNumberedName(const char* text) {
  if (!text || !*text) return text;
  char* stemPart = nullptr;
  char* numberPart = nullptr;
  strExtractNameNumber(text, &stemPart, &numberPart);
  std::string stem = stemPart ? stemPart : "";
  // No trailing run: 0; the whole text digits and points: 1; else the run's value.
  int start = numberPart == nullptr ? 1 : atoi(numberPart);
  const int count = scenarios.nbElem();
  // One more candidate is tried than there are scenarios. The candidates all differ, so the
  // existing names cannot take every one of them.
  for (int k = 1; k <= count + 1; k++) {
    char* candidate = strGetNew((int)stem.size() + 12);
    // An int prints in at most 11 characters, so stem size plus 13 leaves room for the number and
    // the terminating zero.
    snprintf(candidate, stem.size() + 13, "%s%d", stem.c_str(), start + k);
    if (!findScenario(candidate)) return candidate;
  }
  return text;
}

// Only proposes a name; the scenario is not changed. The results are temporary texts, so copy one
// that has to last.
const char* Database::uniqueScenarioName(ScnRep* scenario) {
  if (!scenario || !scenario->name) return nullptr;
  // A listed scenario bears its own name: it gets a numbered one like any other.
  if (!findScenario(scenario->name)) return temp80("%s", scenario->name, 0);
  const char* numbered = nextNumberedName(scenario->name);
  if (numbered && !findScenario(numbered)) return temp80("%s", numbered, 0);
  const char* tagged = temp80("%s_%d", getTypeTag(TT_Scenario), scenario->id);
  if (!findScenario(tagged)) return tagged;
  return temp80("%s_%d", scenario->name, nextId());
}

// The order matters: the id comes first because fallback names use it, the name is settled before
// the scenario is listed so that a new one does not clash with itself, and sorting follows once
// the name is final.
void Database::addScenario(ScnRep* scenario) {
  if (!scenario) return;
  if (scenario->id == -1) scenario->newId();
  const bool present = scenarios.hasElem(scenario) != 0;
  // A scenario already listed finds its own name taken and takes the next free one.
  if (findScenario(scenario->name)) {
    const char* candidate = nextNumberedName(scenario->name);
    if (!candidate || findScenario(candidate)) {
      candidate = temp80("%s_%d", getTypeTag(TT_Scenario), scenario->id);
      if (findScenario(candidate)) candidate = temp80("%s_%d", scenario->name, scenario->id);
    }
    scenario->changeName(candidate);
  }
  if (!present) scenarios.addElem(scenario, UNIQ);
  scenario->database = this;
  scenario->collectAttachments();
  modified = 1;
  // Runs after a possible rename, so the first scenario is recorded as start scenario under the
  // name it really bears.
  if (!startScenario) setStartScenario(scenario->name);
  sortScenarios();
}

// Clears the database's pointers to the scenario and its map area before deleting it. The caller's
// pointer is invalid afterwards; a scenario that is not listed is left untouched.
void Database::removeScenario(ScnRep* scenario) {
  if (!scenario || !scenarios.hasElem(scenario)) return;
  // A shared map area outlives the scenario and stays. Otherwise the area is dropped only if it is
  // this scenario's, so removing an inactive scenario does not disturb the current view.
  if (!mapShared && mapArea == scenario->mapArea) {
    mapArea = nullptr;
    MapAreaSeam* maps = mapAreaSeam();
    if (maps && globe) maps->setGlobeArea(globe, nullptr);   // not left on a deleted area
  }
  if (clockScenario == scenario) clockScenario = nullptr;
  // Shared entries stay in the catalog, so those that point at this scenario must lose the link
  // before it is deleted.
  for (int i = 0; i < catalog.nbElem(); i++)
    if (catalog.get(i) && catalog.get(i)->scenario == scenario) catalog.get(i)->setScenario(nullptr);
  scenario->clear();
  scenarios.delItem(scenario, MDELETE);
}

void Database::sortScenarios() { scenarios.bubbleSort(compareByName<ScnRep>); }

int Database::layoutScenarioIcons() {
  for (int i = 0; i < scenarios.nbElem(); i++) {
    scenarios.get(i)->iconX = 100;
    // Icons stand in one column in list order, 100 apart: the third scenario, index 2, gets y =
    // 300.
    scenarios.get(i)->iconY = 100 + 100 * i;
  }
  return scenarios.nbElem();
}

int Database::moveSelectedScenarios(int dx, int dy) {
  int moved = 0;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (s->selCount > 0) {
      s->iconX += dx;
      s->iconY += dy;
      moved++;
    }
  }
  return moved;
}

// With a shared map area the database keeps its own and only the owners change. Otherwise the
// scenario's area becomes current, and the globe follows it even when it is null.
void Database::setActiveScenario(ScnRep* scenario) {
  if (!scenario) return;
  if (!mapShared) mapArea = scenario->mapArea;
  MapAreaSeam* maps = mapAreaSeam();
  if (maps && mapArea) maps->setOwners(mapArea, this, scenario);
  if (maps && globe) maps->setGlobeArea(globe, mapArea);
}

void Database::setClockScenario(ScnRep* scenario) {
  // The previous scenario is kept for comparison, so setting the same one again does not propagate
  // the orbits a second time. Null just releases the clock.
  const ScnRep* previous = clockScenario;
  clockScenario = scenario;
  // The orbits follow the start date of a scenario that takes the clock.
  if (scenario != nullptr && scenario != previous)
    if (OrbitHolder* orbits = databaseOrbits(this)) orbits->propagate(scenario->startDate.julianDay);
}

void Database::setGlobe(EarthMap* newGlobe) {
  globe = newGlobe;
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->globe = newGlobe;
}

int Database::setCatalogScenario(ScnRep* scenario) {
  if (!catalogShared) return 0;
  for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->setScenario(scenario);
  return 1;
}

int Database::setCatalogShared(int on) {
  // Both sides are reduced to true or false, so any non-zero value means on. A request for the
  // present state changes nothing and returns 0.
  if ((on != 0) == (catalogShared != 0)) return 0;
  if (on) {
    for (int i = 0; i < scenarios.nbElem(); i++) {
      ScnRep* s = scenarios.get(i);
      Array<EntRep>* own = s->catalog;
      if (own && own != &catalog) {
        for (int k = 0; k < own->nbElem(); k++) {
          EntRep* entry = own->get(k);
          if (!entry) continue;
          if (catalog.hasElem(entry)) {
            // Emptying the slot hands the entry over: whatever is still in the list when
            // freeCatalog runs is freed with it. With A and B in the list and another "B" already
            // shared, A moves and this B is dropped.
            own->items[k] = nullptr;   // the very object is already shared
          } else if (findCatalogEntry(entry->name)) {
            continue;                  // a same-named entry is shared: this one is dropped
          } else {
            catalog.addElem(entry, UNIQ);
            own->items[k] = nullptr;
          }
        }
        // Closes the emptied slots, so that only the dropped entries remain for freeCatalog.
        own->compact();
      }
      catalogShared = 1;
      s->freeCatalog();   // frees what was dropped, then the list
      s->catalog = &catalog;
    }
    catalogShared = 1;
    return 1;
  }
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    Array<EntRep>* own = new Array<EntRep>("catalog");
    // Each scenario owns the copies in its new list, so removing an element there deletes it.
    own->mode = MDELETE;
    for (int k = 0; k < catalog.nbElem(); k++) {
      EntRep* entry = catalog.get(k);
      // An entry whose unit is also in the catalog is skipped here, because it arrives as a member
      // of the unit's copy. Copying it again would give the scenario a second one.
      if (!entry || (entry->unit && catalog.hasElem(entry->unit))) continue;
      EntRep* dup = asEntity(entry->duplicate());
      struct Adder {
        Array<EntRep>* to;
        void add(EntRep* e) {
          // Members are followed only for a newly added entry; one already listed ends that
          // branch, so circular membership cannot recurse forever.
          if (!to->addElem(e, UNIQ)) return;
          for (int m = 0; m < e->members.nbElem(); m++) add(e->members.get(m));
        }
      } adder{own};
      adder.add(dup);
    }
    s->catalog = own;
  }
  // The shared entries go only after every scenario has its copies, since duplicate reads from
  // them. All are cleared before the first is deleted.
  for (int k = 0; k < catalog.nbElem(); k++)
    if (catalog.get(k)) catalog.get(k)->clear();
  catalog.clean(MDELETE);
  catalogShared = 0;
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->setScenarioOnAll();
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    for (int k = 0; s->catalog && k < s->catalog->nbElem(); k++) s->catalog->get(k)->setScenario(s);
  }
  return 1;
}
