/*
 * Answers the orbit list's questions with fixed values and posts orbit changes as events.
 * installEngineOrbits only registers the factory, so it has to run before the holders that should
 * use it are made.
 */
#include "engine/features/engine_orbits.h"

#include <cstring>

#include "database/orbit_seam.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "models/orbit.h"

namespace {

OrbitHolder* makeEngineOrbitHolder() { return orbitHolderOf(new EngineOrbitList); }

}  // namespace

void EngineOrbitList::admit(OrbitRep* orbit) { (void)orbit; }

bool EngineOrbitList::runIsLive() const { return false; }

double EngineOrbitList::newEpoch() const { return 0.0; }

int EngineOrbitList::orbitUpdated(OrbitRep* orbit) {
  (void)orbit;
  return 1;
}

void installEngineOrbits() { setOrbitHolderMaker(makeEngineOrbitHolder); }

int notifyOrbitUpdate(OrbitRep* orbit, RtEvents* ring) {
  // Tested before lastTrackTime is read; 0 means nothing was pushed.
  if (orbit == nullptr || ring == nullptr) return 0;
  OrbitMessage m = orbitUpdateMessage(orbit, orbit->lastTrackTime);
  EvtData payload;
  std::memcpy(payload.raw, &m, sizeof m);
  return ring->push("_UpdateOrbit", nullptr, &payload, 1007, 0);
}
