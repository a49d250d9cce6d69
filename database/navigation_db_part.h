// The navigation data as a database member: its orbits and its drawing against the map area.
// The navigation record's tail (nav_settings.h) and navigation/ implement it; the database
// reaches it through Database::navigationPart(), null while the member is not the navigation's
// (no orbits, nothing to draw).
#pragma once

#include "database/db_parts.h"

class OrbitHolder;
class TerrainRep;

class NavigationDbPart : public DbPart {
 public:
  // Its orbits (database/orbit_seam.h), or null when no orbit subsystem is registered.
  virtual OrbitHolder* orbitHolder() = 0;
  // The data projected on the map area (not owned).
  virtual void drawOn(TerrainRep* mapArea) = 0;
};
