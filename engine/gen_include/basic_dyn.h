// Generated code's view of the dynamics interface of the model library.
#pragma once

#include "engine/dyn_basic.h"
