// Generated code's view of the component base and the model library's components.
#pragma once

#include "cv_scenarios.h"

#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/models/dyn_export.h"
#include "engine/models/dyn_linear.h"
#include "engine/models/model_member.h"
#include "engine/models/motion_follow.h"
#include "engine/models/motion_slide.h"
