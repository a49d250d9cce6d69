// What the scenario's source files share: the walk over every entity a scenario holds (its
// entities, its catalog, its player) and the test of an entity that counts as shown. Internal
// to the database folder.
#pragma once

#include "database/entity.h"
#include "database/scenario.h"

template <class F>
void ScnRep::forAllEntities(bool ownCatalogOnly, F f) {
  for (int i = 0; i < entities.nbElem(); i++) f(entity(i));
  if (catalog && (!ownCatalogOnly || catalogOwned()))
    for (int i = 0; i < catalog->nbElem(); i++) f(catalog->get(i));
  f(&player);
}

namespace scenario_internal {

inline bool isVisibleOrSelected(EntRep* e) { return e->exportRec->enabled != 0 || e->selCount > 0; }

}  // namespace scenario_internal
