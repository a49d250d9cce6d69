// Generated code's view of the step answers (AGAIN, DONE, QUIT ...), phases (INIT, RESET ...),
// events and the typed user data.
#pragma once

#include "win_compat.h"

#include "engine/kernel/event.h"
#include "engine/kernel/runtime_data.h"
