// Generated code's view of the runtime scenario, entity, entity list and map features.
#pragma once

#include "cv_rtc.h"

#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/features/cv_features.h"
#include "engine/entity/cv_scenario.h"
#include "engine/entity/entity_plan.h"
