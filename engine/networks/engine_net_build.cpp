/*
 * Registers one static build object, which lives until the program ends.
 */
#include "engine/networks/engine_net_build.h"

void installEngineNetBuild() {
  static EngineNetBuild build;
  setEngineNetBuild(&build);
}
