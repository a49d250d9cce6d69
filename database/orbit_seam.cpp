#include "database/orbit_seam.h"

#include "database/database.h"
#include "database/db_parts.h"

namespace {
OrbitHolderMaker g_maker = nullptr;
}  // namespace

void setOrbitHolderMaker(OrbitHolderMaker maker) { g_maker = maker; }

OrbitHolder* makeOrbitHolder() { return g_maker != nullptr ? g_maker() : nullptr; }

OrbitHolder* databaseOrbits(Database* db) {
  return db != nullptr && db->navigation != nullptr ? db->navigation->orbitHolder() : nullptr;
}
