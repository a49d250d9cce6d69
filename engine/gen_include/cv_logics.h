// Generated code's view of the logic engine: logics and their elements.
#pragma once

#include "cv_scenarios.h"

#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"

// The two calls of a generated state's function: its on-do code, its on-exit code.
enum { STATE_CALL_OD = 1, STATE_CALL_OX = 2 };
