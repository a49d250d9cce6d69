// Generated code's view of the knowledge and behaviour-tree executors and of the behaviour
// attachments.
#pragma once

#include "cv_logics.h"

#include "engine/models/behavior.h"
