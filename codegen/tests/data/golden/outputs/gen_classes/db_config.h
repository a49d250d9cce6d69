#include "gen_classes_hdr.h"
