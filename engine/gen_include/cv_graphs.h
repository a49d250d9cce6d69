// Generated code's view of the engine's runtime graphs, curve sets and patterns.
#pragma once

#include "cv_rtc.h"

#include "engine/control/cv_graphs.h"
#include "engine/control/cv_patterns.h"
