// Generated code's view of the logic engine: logics and their elements.
#pragma once

#include "cv_report_codes.h"
#include "cv_scenarios.h"

#include "core/temp_strings.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_set.h"
#include "engine/behaviour/logic.h"
#include "engine/behaviour/logic_flow.h"
#include "engine/behaviour/logic_group.h"

// What a choice's code answers (its YES or its NO exit).
enum { NO = 0, YES = 1 };

// The two calls of a generated state's function: its on-do code, its on-exit code.
enum { STATE_CALL_OD = 1, STATE_CALL_OX = 2 };

// The id of the design object a behaviour attachment was copied from (0 when it is no copy).
inline int genCopiedId(BaseItem* attachment) {
  auto* o = dynamic_cast<BaseObj*>(attachment);
  return o ? o->sourceId : 0;
}
