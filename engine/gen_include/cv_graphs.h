// Generated code's view of the engine's runtime graphs, curve sets and patterns.
#pragma once

#include "cv_rtc.h"

#include "engine/cv_graphs.h"
#include "engine/cv_patterns.h"
