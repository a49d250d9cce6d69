// Generated code's view of the type codes of database and runtime objects.
#pragma once

#include "core/type_codes.h"
