// Part of our IEEE 1516 API header set (kind 4 names): everything is declared in RTI/RTI1516.h.
#pragma once

#include "../RTI1516.h"
