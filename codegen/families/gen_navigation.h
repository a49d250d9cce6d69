// The navigation family: each scenario's meshes (their cost functions, externs and the cases of
// the three mesh factories), wind zones (the cases of both wind factories) and road cost
// function.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>

#include "codegen/driver/gen_section.h"

class ScnRep;

// The navigation family (GF_Navigation: the factory sections MaterialMeshFactory,
// ProximityMeshFactory, UserMeshFactory, WindAreaFactory and WindTubeFactory over every
// scenario) with its names.
extern const GenFamilyEntry kNavigationFamily;

// The scenario emitter's share: Includes (the meshes' externs and the road cost function's),
// Bodies (the cost functions); other sections write nothing.
void genScenarioNavigation(ScnRep* scenario, FILE* f, GenSection section);
