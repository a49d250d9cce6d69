// Out-of-line destructors of the controller's service interfaces (one home for their tables),
// and the one path by which the executors enter what fires their elements into the timeline.
#include "engine/kernel/engine_services.h"

#include "engine/kernel/rtc.h"

RuntimeWorld::~RuntimeWorld() = default;
Logger::~Logger() = default;
Timeline::~Timeline() = default;
SqlObject::~SqlObject() = default;
SnapshotMgr::~SnapshotMgr() = default;
Cv_GraphMgr::~Cv_GraphMgr() = default;
Cv_PatternMgr::~Cv_PatternMgr() = default;
Cv_BatchMgr::~Cv_BatchMgr() = default;

void rtcTimelineEvent(Event* event, Cv_Base* owner) {
  if (cv_rtc && cv_rtc->timeline) cv_rtc->timeline->addEvent(event, owner);
}

void rtcTimelineFact(Fact* fact, Cv_Base* owner) {
  if (cv_rtc && cv_rtc->timeline) cv_rtc->timeline->addFact(fact, owner);
}
