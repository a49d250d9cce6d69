// `RunTimeline`: the controller's running account of what happened when: the events and facts
// that reach logics and the named entries of other objects, with the simulation time (seconds),
// the kind (34 event, 35 fact, or the code given), the 16-bit id of the entity's design object
// and the object concerned. Named entries also go to "<install>/Data/Log/timeline.log" (one
// file for the process, emptied by the first timeline) and, while the logger records, into the
// recording as 88-byte user records of id 100. Entries live in memory only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/engine_services.h"

// The 88-byte record of an entry in a recording.
#pragma pack(push, 1)
struct TimelineRecord {
  char name[80];     // cut to 79 characters, byte 79 always 0
  int16_t kind;      // 80
  int16_t entityRef; // 82
  int16_t type;      // 84 the object's type code, -1 none
  int16_t id;        // 86 the object's id, -1 none
};
#pragma pack(pop)
static_assert(sizeof(TimelineRecord) == 88, "a timeline record is 88 bytes");

struct TimelineEntry {
  float time = 0;
  int16_t kind = 0;
  int16_t entityRef = -1;
  Cv_Base* logic = nullptr;   // not owned; may be none
  std::string name;
};

class RunTimeline : public Timeline {
 public:
  RunTimeline();
  ~RunTimeline() override;
  RunTimeline(const RunTimeline&) = delete;
  RunTimeline& operator=(const RunTimeline&) = delete;

  void reset() override { clear(); }
  void addEvent(Event* event, Cv_Base* logic) override;
  void addFact(Event* fact, Cv_Base* logic) override;
  void add(const char* name, int kind, Cv_Base* object) override;
  // An event the runtime network dispatched to a socket or federation item: an event entry
  // of that object.
  void addNetworkEvent(Event* event, Cv_Base* object) override { addEvent(event, object); }
  void addAt(const char* name, int kind, float time, int entityRef);
  void remove(const char* name, bool all);
  void touch();
  void clear();

  // The entity reference of an object: the id of its entity's design object, -1 without.
  static int16_t entityRefOf(Cv_Base* object);
  // The recording record of an entry.
  static TimelineRecord recordOf(const TimelineEntry& entry);
  // The log file's path ("" when the install folder is unknown).
  static std::string logPath();

  int32_t recording = 1;
  int32_t frozen = 0;
  int32_t counter = 0;
  float latest = 1.0f;
  std::vector<TimelineEntry> entries;

 private:
  bool active() const { return recording != 0 && frozen == 0; }
  // The repetition rule of add and addAt: the last entry has that kind and name and time is
  // less than its time plus 1 s.
  bool repeats(const char* name, int kind, float time) const;
  void addLogged(const char* name, int kind, Cv_Base* logic);
};
