#include "target_and_drone_hdr.h"
