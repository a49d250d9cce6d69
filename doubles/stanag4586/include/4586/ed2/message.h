// The message base of edition 2 (the generated message_types.h includes it by this name).
#pragma once

#include "4586/message_base.h"
#include "4586/data_types.h"
