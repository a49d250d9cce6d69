// Generated code's view of the component base and the model library's components.
#pragma once

#include "cv_scenarios.h"

#include "engine/dyn_basic.h"
#include "engine/dyn_ctrl.h"
#include "engine/dyn_export.h"
#include "engine/dyn_linear.h"
#include "engine/model_member.h"
#include "engine/motion_follow.h"
#include "engine/motion_slide.h"
