// The records of a run recording, as they lie in its files (little-endian, packed) and in the
// logger's memory. The ".ent" record is 440 bytes, the ".evt" head 28 (then 64 bytes of event
// or 476 of graphics record), the ".usr" head 20 (then its data), the ".rec" record 16. The
// pointer slots of the file layouts (pair links, a data pointer) are written as zeros and
// never read back. An event is kept in its 64 bytes as its name (32 bytes), its value type
// (int32 at 32) and a plain value (8 bytes at 40): a text or pointer value is not recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/ring_records.h"

class Event;

constexpr int32_t LOGGER_VERSION = 610;
constexpr int32_t LOG_STATE_END = -999;     // after the last entity of a state record
constexpr int LOG_EVENT_SIZE = 64;
constexpr int LOG_NAME_MAX = 79;            // longest scenario name of a ".log" head
constexpr int32_t LOG_USER_TIMELINE = 100;  // the timeline's user records

// Entity record kinds.
enum LogEntityKind { LOG_CREATED = 127, LOG_REMOVED = 128, LOG_RESTORED = 129, LOG_RENAMED = 142 };
// Event record kinds.
enum LogEventKind { LOG_GUI_EVENT = 1, LOG_GRAPHICS = 2 };

#pragma pack(push, 1)
struct LoggerHeader {
  int32_t version;
  int32_t graphics;
  int32_t guiEvents;
  int32_t userRecords;
};
static_assert(sizeof(LoggerHeader) == 16, "the logger header is 16 bytes");

struct LogPosition {      // a WCoord as the recording holds it
  double x, y, z;
  int16_t zone;           // 24 by default
  int16_t letter;         // 'N' by default
  int32_t ctype;
};
static_assert(sizeof(LogPosition) == 32, "a recorded position is 32 bytes");

struct EntityFileRecord {
  float time;             // 0
  int32_t id;             // 4
  int32_t kind;           // 8
  char className[80];     // 12
  char catalog[80];       // 92  (142: the working marker, empty in the file)
  char base[80];          // 172 (142: the old name)
  char name[84];          // 252
  uint8_t event[64];      // 336
  LogPosition position;   // 400
  uint8_t link[8];        // 432
};
static_assert(sizeof(EntityFileRecord) == 440, "an entity record is 440 bytes");
static_assert(offsetof(EntityFileRecord, catalog) == 92 && offsetof(EntityFileRecord, base) == 172 &&
                  offsetof(EntityFileRecord, name) == 252 && offsetof(EntityFileRecord, event) == 336 &&
                  offsetof(EntityFileRecord, position) == 400 && offsetof(EntityFileRecord, link) == 432,
              "entity record fields");

struct EventFileHead {
  float time;
  int32_t kind;
  int32_t id;
  int32_t operation;
  int32_t size;           // 64 (kind 1) or 476 (kind 2)
  uint8_t links[8];
};
static_assert(sizeof(EventFileHead) == 28, "an event record head is 28 bytes");

struct UserFileHead {
  float time;
  int32_t id;
  int32_t size;
  uint8_t pointer[4];
  int32_t zero;
};
static_assert(sizeof(UserFileHead) == 20, "a user record head is 20 bytes");

struct IndexFileRecord {
  float time;
  uint8_t pad[4];
  int64_t position;       // of the states after the time in the ".log" file
};
static_assert(sizeof(IndexFileRecord) == 16 && offsetof(IndexFileRecord, position) == 8,
              "an index record is 16 bytes");
#pragma pack(pop)

// In memory.
struct EntityRecord {
  EntityFileRecord file{};
  EntityRecord* pair = nullptr;   // 128 <-> its creation or restoration
  bool renameToOld = false;       // the working marker of a 142 record
};
struct EventRecord {
  EventFileHead head{};
  std::vector<uint8_t> payload;
  EventRecord* pair = nullptr;    // graphics op 2 or 3 <-> its op 1
};
struct UserRecord {
  UserFileHead head{};
  std::vector<uint8_t> data;
};
struct IndexRecord {
  float time = 0;
  int64_t position = 0;
};

// The 64 recorded bytes of an event (zeros for none).
void logEncodeEvent(const Event* event, uint8_t out[LOG_EVENT_SIZE]);
// A new event from recorded bytes (name, and the plain value of a T_None or T_Float event);
// null when the bytes hold no terminated name.
Event* logDecodeEvent(const uint8_t in[LOG_EVENT_SIZE]);
// Whether the bytes are a recorded event (a name ending inside its 32 bytes, or all zero).
bool logEventValid(const uint8_t in[LOG_EVENT_SIZE]);
