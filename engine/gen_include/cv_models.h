// Generated code's view of the runtime model with its components and data models.
#pragma once

#include "cv_components.h"
#include "cv_datamodels.h"

#include "engine/models/model_runtime.h"
