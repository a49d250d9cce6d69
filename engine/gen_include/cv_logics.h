// Generated code's view of the logic engine: logics and their elements.
#pragma once

#include "cv_scenarios.h"

#include "engine/logic.h"
#include "engine/logic_flow.h"
