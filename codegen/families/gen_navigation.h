// The navigation family: each scenario's meshes (their cost functions, externs and the cases of
// the three mesh factories), wind zones (the cases of both wind factories) and road cost
// function.
#pragma once

#include <cstdio>

class ScnRep;

// Registers the family (GF_Navigation: the factory codes 43, 44, 116, 106, 107 over every
// scenario) and its names.
void registerNavigationFamily();

// The scenario emitter's share: 0 (the meshes' externs and the road cost function's), 3 (the
// cost functions); other codes write nothing.
void genScenarioNavigation(ScnRep* scenario, FILE* f, int code);
