// Part of our IEEE 1516.1-2010 API header set: everything is declared in RTI/RTI1516.h.
#pragma once

#include "../RTI1516.h"
