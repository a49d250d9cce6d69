// The field types of edition 2 (the generated message_builder.h includes it by this name).
#pragma once

#include "4586/data_types.h"
