// The timeline: entries, the repetition rules, the log file and the recording records.
#include "engine/control/run_timeline.h"

#include <cstring>

#include "core/folders.h"
#include "core/strings.h"
#include "engine/control/logger_records.h"
#include "dbobj/base_item.h"
#include "database/entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/event.h"
#include "engine/kernel/rtc.h"
#include "platform/fs.h"

namespace {

// The process's log file, opened by the first timeline, and the timelines holding it.
FILE* timelineLog = nullptr;
// Counts live timelines: the file opens when this goes from 0 to 1 and closes when it is back at
// 0.
int timelineUsers = 0;

float simNow() { return static_cast<float>(engineClock.currentTime); }

bool sameName(const std::string& a, const char* b) { return strEqual(a.c_str(), b); }

}  // namespace

// The constructor takes an empty path as a sign to open no file; the timeline then keeps its
// entries without a log.
std::string RunTimeline::logPath() {
  const char* dir = getCorvaneDir();
  return dir && *dir ? std::string(dir) + "/Data/Log/timeline.log" : std::string();
}

RunTimeline::RunTimeline() {
  // The count goes up even when the file cannot be opened, so later timelines do not retry while
  // another one lives.
  if (timelineUsers++ == 0 && !timelineLog) {
    const std::string path = logPath();
    if (!path.empty()) {
      fsMakeDirs(path.substr(0, path.rfind('/')).c_str());
      timelineLog = std::fopen(path.c_str(), "w");
    }
  }
}

RunTimeline::~RunTimeline() {
  clear();
  if (--timelineUsers == 0 && timelineLog) {
    std::fflush(timelineLog);
    std::fclose(timelineLog);
    timelineLog = nullptr;
  }
}

// An entity stands for itself; other objects are traced through their entity pointer.
int16_t RunTimeline::entityRefOf(Cv_Base* object) {
  if (!object) return -1;
  Cv_Entity* e = object->type == TT_Entity ? static_cast<Cv_Entity*>(object) : object->entity;
  if (!e || !e->db) return -1;
  return static_cast<int16_t>(e->db->id);
}

TimelineRecord RunTimeline::recordOf(const TimelineEntry& entry) {
  TimelineRecord r;
  // Zeroing first gives the name its terminator and clears its unused tail, since strncpy stops at
  // 79 characters.
  std::memset(&r, 0, sizeof r);
  std::strncpy(r.name, entry.name.c_str(), sizeof r.name - 1);
  r.kind = entry.kind;
  r.entityRef = entry.entityRef;
  r.type = static_cast<int16_t>(entry.logic ? entry.logic->type : -1);
  r.id = static_cast<int16_t>(entry.logic ? entry.logic->id : -1);
  return r;
}

// Unlike repeats, this has no time limit: a run of the same event keeps only its first entry,
// however long it lasts. A, A, B, A is stored as A, B, A. Nothing goes to the log file or the
// recording from here.
void RunTimeline::addLogged(const char* name, int kind, Cv_Base* logic) {
  if (!entries.empty() && entries.back().kind == kind && sameName(entries.back().name, name)) return;
  entries.push_back(TimelineEntry{simNow(), static_cast<int16_t>(kind), entityRefOf(logic), logic, name});
  touch();
}

void RunTimeline::addEvent(Event* event, Cv_Base* logic) {
  if (!active() || !event || !logic) return;
  addLogged(event->name, DEF_EVENT, logic);
}

// A fact may come without a logic, which addEvent does not accept; its entity reference is then
// -1.
void RunTimeline::addFact(Event* fact, Cv_Base* logic) {
  if (!active() || !fact) return;
  addLogged(fact->name, DEF_FACT, logic);
}

// With the last entry at 5.0 s, the same name and kind at 5.9 s is a repeat and at 6.0 s a new
// entry. There is no lower bound, so a time before the last entry counts as a repeat too.
bool RunTimeline::repeats(const char* name, int kind, float time) const {
  if (entries.empty()) return false;
  const TimelineEntry& last = entries.back();
  return last.kind == kind && sameName(last.name, name) && time < last.time + 1.0f;
}

void RunTimeline::add(const char* name, int kind, Cv_Base* object) {
  if (!active() || !name) return;
  const float now = simNow();
  if (repeats(name, kind, now)) return;
  entries.push_back(TimelineEntry{now, static_cast<int16_t>(kind), entityRefOf(object), object, name});
  touch();
  // The reference holds only while entries does not grow, so nothing may be pushed below this
  // line.
  const TimelineEntry& entry = entries.back();
  Logger* logger = cv_rtc ? cv_rtc->logger : nullptr;
  if (logger && logger->inMode(RTC_LoggerRecording)) {
    const TimelineRecord record = recordOf(entry);
    logger->logUserData(LOG_USER_TIMELINE, sizeof record, &record);
  }
  if (timelineLog) {
    BaseItem* design = object ? object->getDb() : nullptr;
    const char* owner = design && design->name ? design->name : "Unknown";
    std::fprintf(timelineLog, "%.1f, %d, %d, %s, %s\n", static_cast<double>(entry.time), entry.entityRef,
                 entry.kind, owner, entry.name.c_str());
    // Flushing after each line keeps the file current while the run goes on.
    std::fflush(timelineLog);
  }
}

// Takes the caller's time and entity reference, stores no object, and leaves latest, the log file
// and the recording alone.
void RunTimeline::addAt(const char* name, int kind, float time, int entityRef) {
  if (!active() || !name) return;
  if (repeats(name, kind, time)) return;
  entries.push_back(TimelineEntry{time, static_cast<int16_t>(kind), static_cast<int16_t>(entityRef), nullptr, name});
}

// Matches by name alone, whatever the kind. Walking from the back removes the newest match first
// and keeps the indexes still to be visited valid after an erase.
void RunTimeline::remove(const char* name, bool all) {
  if (!active() || !name) return;
  for (size_t i = entries.size(); i-- > 0;) {
    if (!sameName(entries[i].name, name)) continue;
    entries.erase(entries.begin() + static_cast<long>(i));
    if (!all) return;
  }
}

// latest only rises here, so a clock that steps back does not lower it; clear is what resets it.
void RunTimeline::touch() {
  const float now = simNow();
  if (now > latest) latest = now;
}

void RunTimeline::clear() {
  entries.clear();
  counter = 0;
  latest = 1.0f;
}
