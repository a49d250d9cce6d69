// Out-of-line destructors of the controller's service interfaces (one home for their tables).
#include "engine/kernel/engine_services.h"

RuntimeWorld::~RuntimeWorld() = default;
Logger::~Logger() = default;
Timeline::~Timeline() = default;
SqlObject::~SqlObject() = default;
SnapshotMgr::~SnapshotMgr() = default;
Cv_GraphMgr::~Cv_GraphMgr() = default;
Cv_PatternMgr::~Cv_PatternMgr() = default;
Cv_BatchMgr::~Cv_BatchMgr() = default;
