// Hand-written stand-ins for the routine classes the code generator writes for the test
// database "test_world" (derived from `Cv_PlanPoint`), and its `createPlanPoint`:
//   86 "Wait"  seconds (1): done once its "activate" mark is that old
//   88 "Next"  done at its first tic
//   89 "Goto"  speed (5), time_to (2), when_reached (Stop/Continue, Continue): moves to the
//              point through the entity's dynamics; stops there unless Continue
//   87 "Once"  counts its tics and stays (rated "Manual" in the test exports: not cyclic)
// Every tic is told to `fixtureSay` as "routine <Name> <point id> tic <call>", and a "Goto"
// with "change" set says "routine Goto <point id> changed x,y".
#pragma once

#include "engine/entity/entity_plan.h"

constexpr int FIXTURE_WAIT = 86;
constexpr int FIXTURE_ONCE = 87;
constexpr int FIXTURE_NEXT = 88;
constexpr int FIXTURE_GOTO = 89;

Cv_PlanPoint* fixtureCreatePlanPoint(int routineId, Cv_Entity* owner);
