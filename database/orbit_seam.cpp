#include "database/orbit_seam.h"

#include "database/database.h"
#include "database/navigation_db_part.h"

namespace {
OrbitHolderMaker g_maker = nullptr;
}  // namespace

void setOrbitHolderMaker(OrbitHolderMaker maker) { g_maker = maker; }

OrbitHolder* makeOrbitHolder() { return g_maker != nullptr ? g_maker() : nullptr; }

OrbitHolder* databaseOrbits(Database* db) {
  NavigationDbPart* navigation = db != nullptr ? db->navigationPart() : nullptr;
  return navigation != nullptr ? navigation->orbitHolder() : nullptr;
}
