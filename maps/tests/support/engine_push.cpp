/*
 * Two processes take turns through signal() and wait(): the engine attaches blocks and rings, the
 * GUI attaches its side, the engine pushes, and the engine then keeps the link until a last signal
 * lets it release and exit.
 */
#include "maps/tests/support/engine_push.h"

bool pushFromEngine(ChildProcess& engine, const std::vector<PushedEvent>& events) {
  const bool started = engine.start([&events](ChildProcess& self) {
    if (!engineAttachBlocks()) return 1;
    EngineLinkSetup setup;
    if (!engineAttachRings(setup)) return 2;
    self.signal();
    if (!self.wait()) return 3;  // the GUI has attached
    for (const PushedEvent& e : events)
      if (simEvents.push(e.name.c_str(), "engine", &e.data, e.code, 0) != 1) return 4;
    self.signal();
    if (!self.wait()) return 5;
    releaseLink();
    return 0;
  });
  if (!started || !engine.wait()) return false;
  GuiLinkSetup setup;
  if (attachLink(setup) != 1) return false;
  engine.signal();
  return engine.wait();  // all pushed
}
