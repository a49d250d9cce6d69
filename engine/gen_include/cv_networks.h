// Generated code's view of the engine's networks (the network root the controller builds).
#pragma once

#include "cv_rtc.h"

#include "engine/kernel/engine_services.h"
