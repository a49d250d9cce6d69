// Generated code's view of the engine's runtime network (`Cv_Network`, from which the
// generated `Net` derives) and of its federation, DIS and CIGI managers.
#pragma once

#include "cv_rtc.h"
#include "cv_sockets.h"

#include "engine/kernel/engine_services.h"
#include "engine/network/cv_network.h"
