// The time in seconds of RTI kind 1 (Pitch IEEE 1516): LogicalTimeDouble, LogicalTimeIntervalDouble
// and their factories, in namespace RTI (declared by the API header, which a real RTI's replaces).
#pragma once

#include <RTI/RTI1516.h>
