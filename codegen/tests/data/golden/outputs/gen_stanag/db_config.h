#include "gen_stanag_hdr.h"
