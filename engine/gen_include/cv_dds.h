// Generated code's view of the engine's DDS topics: `Cv_DdsTopic` (from which the generated
// "DdsTopic_%s" classes derive), `Cv_DdsMgr` (the generated `DdsMgr`'s base), the topic
// table's row and the Cyclone DDS C API. Only engines with DDS topics include it; they link
// the engine's DDS library.
#pragma once

#include "cv_networks.h"

#include "engine/networks/dds/cv_dds.h"
