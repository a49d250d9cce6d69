// The engine's orbit list and the orbits' notification. In an engine an orbit keeps the name
// it is given and is never marked made at run time, no design run is live, a new Keplerian
// orbit starts at J2000 and an update recomputes the orbit from its elements only (no track,
// no entity check). Each navigation data of an engine holds one (installEngineOrbits, from
// installEngine()).
#pragma once

#include "models/orbit_list.h"

class RtEvents;

class EngineOrbitList : public OrbitList {
 public:
  void admit(OrbitRep* orbit) override;
  bool runIsLive() const override;
  double newEpoch() const override;
  int orbitUpdated(OrbitRep* orbit) override;
};

// Every navigation data made afterwards holds an EngineOrbitList.
void installEngineOrbits();

// "_UpdateOrbit" (no second name, code 1007, value 0) with the orbit's payload
// (orbitUpdateMessage) at its last track time on the GUI's event ring; 1 pushed.
int notifyOrbitUpdate(OrbitRep* orbit, RtEvents* ring);
