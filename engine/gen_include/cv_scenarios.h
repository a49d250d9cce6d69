// Generated code's view of the runtime scenario, entity, entity list and map features.
#pragma once

#include "cv_rtc.h"

#include "engine/cv_entity.h"
#include "engine/cv_entity_list.h"
#include "engine/cv_features.h"
#include "engine/cv_scenario.h"
#include "engine/entity_plan.h"
