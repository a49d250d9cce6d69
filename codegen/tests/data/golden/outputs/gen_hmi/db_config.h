#include "gen_hmi_hdr.h"
