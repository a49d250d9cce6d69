// Generated code's view of the data-model base and the model library's data models.
#pragma once

#include "cv_scenarios.h"

#include "engine/models/dyn_body.h"
#include "engine/models/dyn_status.h"
#include "engine/models/model_member.h"
