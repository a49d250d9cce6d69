#include "gen_fixture_hdr.h"
