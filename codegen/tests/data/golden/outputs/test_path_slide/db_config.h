#include "test_path_slide_hdr.h"
