#include "gen_sql_hdr.h"
