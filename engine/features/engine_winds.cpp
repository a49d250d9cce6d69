/*
 * Lets wind zones stay unnamed: nameNewZone clears the name and needsUniqueName exempts empty
 * ones, so the two belong together.
 */
#include "engine/features/engine_winds.h"

#include "database/scn_parts.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_zone.h"

namespace {

ScnPart* makeEngineWindPart(ScnRep* s) { return windPartOf(s, new EngineWindMgr); }

}  // namespace

void EngineWindMgr::nameNewZone(WindZone* zone) { zone->clearName(); }

bool EngineWindMgr::needsUniqueName(const WindZone* zone) const {
  if (!zone->name || !*zone->name) return false;
  return WindMgr::needsUniqueName(zone);
}

// Same derived type, so the new manager keeps these naming rules.
WindMgr* EngineWindMgr::makeEmpty() const { return new EngineWindMgr; }

void installEngineWinds() { setScnPartMaker(SCP_Winds, makeEngineWindPart); }
