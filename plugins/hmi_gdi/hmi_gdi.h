// The library hmi_gdi: the Gdi widget and its manager only (plugins/gdi/gdi.h). Its
// dataFactory makes a GdiMgr for any catalogue name.
#pragma once

#include "plugins/gdi/gdi.h"
