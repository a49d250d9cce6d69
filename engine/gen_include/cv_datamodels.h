// Generated code's view of the data-model base and the model library's data models.
#pragma once

#include "cv_scenarios.h"

#include "engine/dyn_body.h"
#include "engine/dyn_status.h"
#include "engine/model_member.h"
