// Generated code's view of the dynamics interface of the model library.
#pragma once

#include "engine/models/dyn_basic.h"
