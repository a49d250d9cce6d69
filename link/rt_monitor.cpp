// Trace ring.
#include "link/rt_monitor.h"

#include <cstring>

#include "link/field_texts.h"

// Passes trace records through a shared ring. push builds a record on the stack and queues it, and
// pop copies the oldest one into `last_`, where its six texts are terminated before the caller
// sees them. attach has to bind the ring first, or push returns 0.
void RtMonitor::attach(UpdSharedMem* upd, bool created) {
  if (!upd) {
    ring_.unbind();
    return;
  }
  MonRingHeader& h = upd->monitor;
  ring_.bind(&h.write, &h.read, &h.pending, upd->monitor_slots, sizeof(MonRecord),
             sizeof(MonRecord), RING_SLOTS, created);
}

int RtMonitor::push(float time, int type, int domain, const char* scenario, const char* entity,
                    const char* owner, const char* text, const char* object, int value,
                    const char* text2) {
  // The domain test exempts these traces from suppression; any other engine trace is discarded
  // then, with 1 as the answer.
  if (side_ == LINK_ENGINE && domain != MONITOR_ALWAYS_DOMAIN && engineWritesSuppressed()) {
    return 1;
  }
  if (!ring_.bound()) return 0;
  MonRecord record;
  // Clears padding and the bytes between fields as well, so no stack contents go into shared
  // memory.
  std::memset(&record, 0, sizeof record);
  putFieldText(record.scenario, sizeof record.scenario, scenario);
  putFieldText(record.entity, sizeof record.entity, entity);
  putFieldText(record.owner, sizeof record.owner, owner);
  putFieldText(record.text, sizeof record.text, text);
  putFieldText(record.object, sizeof record.object, object);
  putFieldText(record.text2, sizeof record.text2, text2);
  record.value = value;
  record.domain = domain;
  record.type = type;
  record.time = time;
  ring_.push(&record, false);
  return 1;
}

const MonRecord* RtMonitor::pop() {
  if (!popInto(&last_)) return nullptr;
  endFieldTexts(last_.scenario, last_.entity, last_.owner, last_.text, last_.object, last_.text2);
  return &last_;
}
