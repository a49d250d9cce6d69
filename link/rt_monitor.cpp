// Trace ring.
#include "link/rt_monitor.h"

#include <cstring>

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
  if (side_ == LINK_ENGINE && domain != MONITOR_ALWAYS_DOMAIN && engineWritesSuppressed()) {
    return 1;
  }
  if (!ring_.bound()) return 0;
  MonRecord record;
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
  last_.scenario[sizeof last_.scenario - 1] = '\0';
  last_.entity[sizeof last_.entity - 1] = '\0';
  last_.owner[sizeof last_.owner - 1] = '\0';
  last_.text[sizeof last_.text - 1] = '\0';
  last_.object[sizeof last_.object - 1] = '\0';
  last_.text2[sizeof last_.text2 - 1] = '\0';
  return &last_;
}
