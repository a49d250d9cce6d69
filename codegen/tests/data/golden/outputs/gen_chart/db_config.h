#include "gen_chart_hdr.h"
