#include "gen_logic_hdr.h"
