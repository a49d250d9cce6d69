// Generated code's view of the logic engine: logics and their elements.
#pragma once

#include "cv_scenarios.h"

#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
