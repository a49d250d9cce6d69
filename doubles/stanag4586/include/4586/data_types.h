// The field types the generated message classes declare.
#pragma once

#include <cstdint>

typedef unsigned char byte;
typedef int64_t __int64;
