// Generated code's view of the runtime controller, the engine's main loop, the table of what
// generated code gives the engine, and the shared-memory link.
#pragma once

#include "win_compat.h"

#include "engine/control/database_world.h"
#include "engine/control/engine_main.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/shared_word.h"
