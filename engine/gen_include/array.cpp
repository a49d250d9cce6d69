// Generated code's view of the growable pointer array (included as "array.cpp").
#pragma once

#include "core/array.h"
