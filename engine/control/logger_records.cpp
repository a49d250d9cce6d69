// The 64 recorded bytes of an event: its name, value type and plain value.
#include "engine/control/logger_records.h"

#include <cstring>

#include "engine/kernel/event.h"

namespace {

constexpr int kTagAt = 32;
constexpr int kValueAt = 40;

// Encoder and decoder share this test, so a value is read back under the same tags that let it be
// written.
bool plainTag(int32_t tag) { return tag == T_None || tag == T_Float; }

}  // namespace

void logEncodeEvent(const Event* event, uint8_t out[LOG_EVENT_SIZE]) {
  std::memset(out, 0, LOG_EVENT_SIZE);
  if (!event) return;
  // One byte less than the field is copied, so the last name byte stays zero from the memset and a
  // full-length name still ends.
  std::memcpy(out, event->name, sizeof event->name - 1);
  const int32_t tag = event->tag;
  std::memcpy(out + kTagAt, &tag, sizeof tag);
  if (plainTag(tag)) std::memcpy(out + kValueAt, event->value.bytes, sizeof event->value.bytes);
}

bool logEventValid(const uint8_t in[LOG_EVENT_SIZE]) {
  return std::memchr(in, 0, 32) != nullptr;
}

Event* logDecodeEvent(const uint8_t in[LOG_EVENT_SIZE]) {
  // An all-zero record passes logEventValid but has an empty name, so it too gives null.
  if (!logEventValid(in) || in[0] == 0) return nullptr;
  Event* event = new Event();
  std::memcpy(event->name, in, sizeof event->name - 1);
  event->name[sizeof event->name - 1] = 0;
  int32_t tag = 0;
  std::memcpy(&tag, in + kTagAt, sizeof tag);
  // With another tag the event keeps the tag and value its constructor gave it.
  if (plainTag(tag)) {
    event->tag = tag;
    std::memcpy(event->value.bytes, in + kValueAt, sizeof event->value.bytes);
  }
  return event;
}
