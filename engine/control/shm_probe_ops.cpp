// Control-block words by name and GUI-side ring operations for probes.
#include "engine/control/shm_probe_ops.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "link/rt_interface.h"

#include "core/shared_memory.h"
#include "link/link_state.h"
#include "link/rt_events.h"
#include "link/shared_word.h"

namespace {

// Lookups stop at the null name, so new words go above that last row. Text rows are read and
// written with the width of the scenario field; a text word of another width would need its own
// size in probeGetWord and probeSetWord.
const ProbeWord kWords[] = {
    {"sim_mode", nullptr, offsetof(RtcSharedMem, sim_mode), PW_Int},
    {"logger_mode", nullptr, offsetof(RtcSharedMem, logger_mode), PW_Int},
    {"replay_record", nullptr, offsetof(RtcSharedMem, replay_record), PW_Int},
    {"seek_time", nullptr, offsetof(RtcSharedMem, seek_time), PW_Int},
    {"seek_request", nullptr, offsetof(RtcSharedMem, seek_request), PW_Int},
    {"batch", nullptr, offsetof(RtcSharedMem, batch), PW_Int},
    {"sim", nullptr, offsetof(RtcSharedMem, sim), PW_Int},
    {"gui", nullptr, offsetof(RtcSharedMem, gui), PW_Int},
    {"scenario", nullptr, offsetof(RtcSharedMem, scenario), PW_Text},
    {"time_jump", "timejump", offsetof(RtcSharedMem, time_jump), PW_Int},
    {"eff_freq", nullptr, offsetof(RtcSharedMem, eff_freq), PW_Int},
    {"clock_base", "start_date", offsetof(RtcSharedMem, clock_base), PW_Int},
    {"current_time", "time", offsetof(RtcSharedMem, current_time), PW_Float},
    {"req_speed", "time_scale", offsetof(RtcSharedMem, req_speed), PW_Float},
    {"max_speed", "free_run", offsetof(RtcSharedMem, max_speed), PW_Int},
    {"no_restart", nullptr, offsetof(RtcSharedMem, no_restart), PW_Int},
    {nullptr, nullptr, 0, 0},
};

// The offset is in bytes and T must match the row's kind, since nothing here checks either.
template <class T>
T* fieldAt(RtcSharedMem* block, int offset) {
  return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(block) + offset);
}

// A key of 0 gives null without attaching. A block shorter than the wanted struct is released
// again, so callers can use each field of the result without checking its length.
void* attachExisting(const char* variable, int32_t defaultKey, int length) {
  const int32_t key = linkKey(variable, defaultKey);
  if (key == 0) return nullptr;
  void* block = SharedMemMgr::create(length, SHM_READWRITE, key);
  if (!block) return nullptr;
  if (SharedMemMgr::usableLength(block) < length) {
    SharedMemMgr::release(block);
    return nullptr;
  }
  return block;
}

// The GUI-side event rings of this probe process.
RtEvents& guiRing() {
  // The ring lives as long as the process and is bound on first use. Later calls keep that binding
  // and do not look at the update block they are given, until probeReleaseAll detaches it.
  static RtEvents ring;
  return ring;
}
RtEvents& simRing() {
  static RtEvents ring;
  return ring;
}

}  // namespace

const ProbeWord* probeWords() { return kWords; }

const ProbeWord* probeFindWord(const char* name) {
  if (!name) return nullptr;
  // The alias counts as much as the name: both "current_time" and "time" find the same row.
  for (const ProbeWord* w = kWords; w->name; ++w) {
    if (std::strcmp(w->name, name) == 0 || (w->alias && std::strcmp(w->alias, name) == 0)) {
      return w;
    }
  }
  return nullptr;
}

int probeGetWord(const RtcSharedMem* block, const char* name, char* out, int outSize) {
  const ProbeWord* w = probeFindWord(name);
  if (!w || !block || !out || outSize <= 0) return 0;
  // The const is dropped only to fit fieldAt; the block is read, not written.
  RtcSharedMem* b = const_cast<RtcSharedMem*>(block);
  switch (w->kind) {
    case PW_Int:
      std::snprintf(out, static_cast<size_t>(outSize), "%d", wordLoad(fieldAt<int32_t>(b, w->offset)));
      return 1;
    case PW_Float:
      std::snprintf(out, static_cast<size_t>(outSize), "%g",
                    static_cast<double>(floatLoad(fieldAt<float>(b, w->offset))));
      return 1;
    default:
      // The field width goes along because the scenario can be full with no terminator, as
      // probeFillScenario leaves it.
      copyFieldText(out, outSize, fieldAt<char>(b, w->offset), sizeof block->scenario);
      return 1;
  }
}

int probeSetWord(RtcSharedMem* block, const char* name, const char* value) {
  const ProbeWord* w = probeFindWord(name);
  if (!w || !block || !value) return 0;
  char* end = nullptr;
  // strtoll sets errno only on failure, so an old ERANGE left in it would make a good number look
  // out of range.
  errno = 0;
  switch (w->kind) {
    case PW_Int: {
      const long long v = std::strtoll(value, &end, 0);
      // An empty text leaves end at value, and "12abc" leaves it at the "a"; both are refused. The
      // limits are needed because long long holds more than the 32-bit word, so 3000000000 parses
      // but is turned down.
      if (end == value || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        return 0;
      }
      wordStore(fieldAt<int32_t>(block, w->offset), static_cast<int32_t>(v));
      return 1;
    }
    case PW_Float: {
      const double v = std::strtod(value, &end);
      // The whole text must be a number: "1.5" is stored, "1.5s" leaves the word as it was.
      if (end == value || *end != '\0') return 0;
      floatStore(fieldAt<float>(block, w->offset), static_cast<float>(v));
      return 1;
    }
    default:
      putFieldText(fieldAt<char>(block, w->offset), sizeof block->scenario, value);
      return 1;
  }
}

void probeFillScenario(RtcSharedMem* block, char c) {
  if (block) std::memset(block->scenario, c, sizeof block->scenario);
}

RtcSharedMem* probeAttachControl() {
  return static_cast<RtcSharedMem*>(
      attachExisting("CRV_RTC_SHMKEY", RTC_DEFAULT_KEY, sizeof(RtcSharedMem)));
}

UpdSharedMem* probeAttachUpdate() {
  return static_cast<UpdSharedMem*>(
      attachExisting("CRV_UPD_SHMKEY", UPD_DEFAULT_KEY, sizeof(UpdSharedMem)));
}

int probePushGuiEvent(UpdSharedMem* upd, const char* name, const char* name2, int code,
                      int value, const char* payloadText) {
  RtEvents& ring = guiRing();
  if (!ring.isBound() && !ring.attach(upd, "gui", 10)) return 0;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  // At most 127 bytes are copied into the zeroed payload, so byte 127 stays 0 and ends the text.
  if (payloadText) std::strncpy(reinterpret_cast<char*>(payload.raw), payloadText, 127);
  return ring.push(name, name2, &payload, code, value);
}

// Some fields share bytes, so their order matters: entity starts at 8 and new at 12.
// "entity=ABCDEF" followed by "new=X" puts X over the E, and the entity then reads "ABCDX". On a
// return of 0 the payload may already hold the fields before the bad one.
int probeCommandPayload(EvtData* payload, int count, const char* const* fields) {
  struct Field {
    const char* name;
    int offset;
    int width;  // text width; 0 an int32, -1 a float
  };
  static const Field kFields[] = {{"id", 0, 0},       {"code", 4, 0},     {"entity", 8, 80},
                                  {"new", 12, 80},    {"feature", 20, 68}, {"text", 88, 128},
                                  {"catg", 92, 32},   {"class", 124, 32}, {"x", 156, -1},
                                  {"y", 160, -1},     {"unit", 216, 0},   {"f1", 228, -1},
                                  {"f2", 232, -1},
                                  // plan commands: words at 12, 16, routine at 20, x y z at 24
                                  {"w12", 12, 0},     {"w16", 16, 0},     {"routine", 20, 0},
                                  {"px", 24, -1},     {"py", 28, -1},     {"pz", 32, -1}};
  if (!payload) return 0;
  std::memset(payload, 0, sizeof *payload);
  for (int i = 0; i < count; i++) {
    // The split is at the first '=', so a value may contain more of them: "text=a=b" stores "a=b".
    const char* eq = fields[i] ? std::strchr(fields[i], '=') : nullptr;
    if (!eq) return 0;
    const std::string key(fields[i], static_cast<size_t>(eq - fields[i]));
    const char* value = eq + 1;
    const Field* f = nullptr;
    // The loop runs through the whole table and keeps the match; field names must stay unique, or
    // the last one would win.
    for (const Field& k : kFields) f = key == k.name ? &k : f;
    if (!f) return 0;
    char* at = reinterpret_cast<char*>(payload->raw) + f->offset;
    char* end = nullptr;
    errno = 0;
    if (f->width > 0) {
      putFieldText(at, f->width, value);
    } else if (f->width == 0) {
      const long long v = std::strtoll(value, &end, 0);
      if (end == value || *end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return 0;
      const int32_t word = static_cast<int32_t>(v);
      // Copying bytes avoids treating the raw payload as an int32 object, whatever the alignment
      // at this offset.
      std::memcpy(at, &word, sizeof word);
    } else {
      const float v = std::strtof(value, &end);
      if (end == value || *end) return 0;
      std::memcpy(at, &v, sizeof v);
    }
  }
  return 1;
}

int probePushCommand(UpdSharedMem* upd, const char* name, int count, const char* const* fields) {
  return probePushCommandTo(upd, name, "", count, fields);
}

int probePushCommandTo(UpdSharedMem* upd, const char* name, const char* name2, int count,
                       const char* const* fields) {
  EvtData payload;
  // The fields are parsed before the ring is touched, so a bad field neither binds the ring nor
  // pushes a half-filled command.
  if (!probeCommandPayload(&payload, count, fields)) return 0;
  RtEvents& ring = guiRing();
  if (!ring.isBound() && !ring.attach(upd, "gui", 10)) return 0;
  return ring.push(name, name2, &payload, 0, 0);
}

int probePopSimEvent(UpdSharedMem* upd, EvtRecord* out) {
  RtEvents& ring = simRing();
  if (!ring.isBound() && !ring.attach(upd, "sim", 50)) return 0;
  ring.recount();
  const EvtRecord* e = ring.pop();
  if (!e) return 0;
  // With a null out the event is still taken off the ring, which lets a caller discard it.
  if (out) std::memcpy(out, e, sizeof *out);
  return 1;
}

int probePushKey(UpdSharedMem* upd, const char* key, int shift, int control) {
  RtEvents& ring = guiRing();
  if (!ring.isBound() && !ring.attach(upd, "gui", 10)) return 0;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  putFieldText(payload.keyboard.key, sizeof payload.keyboard.key, key ? key : "");
  payload.keyboard.shift = shift;
  payload.keyboard.control = control;
  return ring.push("__Keyboard", "", &payload, 0, 0);
}

const EntityExport* probeAttachPool(UpdSharedMem* upd, int* slots) {
  // Set first, so that each null return below leaves the caller with a count of 0.
  if (slots) *slots = 0;
  if (!upd) return nullptr;
  const int32_t key = linkKey("CRV_ENT_SHMKEY", ENT_DEFAULT_KEY);
  if (key == 0) return nullptr;
  // Only one record's length is asked for, because the number of slots is not known until the
  // block is attached; its usable length then gives the real capacity.
  void* block = SharedMemMgr::create(static_cast<int>(sizeof(EntityExport)), SHM_READWRITE, key);
  if (!block) return nullptr;
  const int inBlock = SharedMemMgr::usableLength(block) / static_cast<int>(sizeof(EntityExport));
  int size = wordLoad(&upd->pool_size);
  // The announced size counts only within the block. With room for 100 records, a pool_size of 40
  // gives 40, while 250 or -1 gives 100.
  if (size < 0 || size > inBlock) size = inBlock;
  if (slots) *slots = size;
  return static_cast<const EntityExport*>(block);
}

void probePrintPool(const EntityExport* pool, int slots, FILE* out) {
  if (!pool || !out) return;
  for (int i = 0; i < slots; i++) {
    const EntityExport& r = pool[i];
    // Free slots are skipped, so the slot numbers printed can have gaps.
    if (r.free) continue;
    std::fprintf(out, "%d %d %d %d %d %d %.3f %.3f\n", r.slot, r.id, r.enabled, r.is_frozen,
                 r.rt_clone, r.copied_from, r.x, r.y);
  }
}

void probePrintUnits(const EntityExport* pool, int slots, FILE* out) {
  if (!pool || !out) return;
  for (int i = 0; i < slots; i++) {
    const EntityExport& r = pool[i];
    if (r.free) continue;
    std::fprintf(out, "%d %d %d %d %d %.3f %.3f\n", r.slot, r.id, r.is_unit, r.unit_side, r.member_of,
                 r.x, r.y);
  }
}

void probePrintMotion(const EntityExport* pool, int slots, FILE* out) {
  if (!pool || !out) return;
  for (int i = 0; i < slots; i++) {
    // These reads use fixed byte offsets, not member names. If a field of EntityExport moves, the
    // compiler says nothing and the wrong bytes are printed, so the offsets here must follow the
    // layout.
    const unsigned char* r = reinterpret_cast<const unsigned char*>(&pool[i]);
    if (pool[i].free) continue;
    float speed, heading;
    int16_t cmdSpeed, cmdHeading;
    std::memcpy(&speed, r + 32, 4);
    std::memcpy(&heading, r + 40, 4);
    std::memcpy(&cmdSpeed, r + 52, 2);
    std::memcpy(&cmdHeading, r + 54, 2);
    // The last two columns are single bytes, printed as 0 to 255.
    std::fprintf(out, "%d %.3f %.3f %.3f %.7f %d %d %d %d\n", pool[i].slot, pool[i].x, pool[i].y,
                 speed, heading, cmdSpeed, cmdHeading, r[12], r[16]);
  }
}

int probePrintInterface(UpdSharedMem* upd, FILE* out) {
  if (!upd || !out) return 0;
  // This ring is bound for one call only, unlike the event rings kept by guiRing and simRing.
  RtInterface ring;
  ring.setSide(LINK_GUI);
  ring.attach(upd, "sim", false);
  int n = 0;
  // Printing consumes the records: the loop runs until the ring is empty, so a second call shows
  // only what has arrived since.
  while (const IfcMessage* m = ring.pop()) {
    std::fprintf(out, "%d %s|%s|%s\n", m->code, m->value, m->extra, m->name);
    n++;
  }
  ring.detach();
  return n;
}

void probeRequestFocus(UpdSharedMem* upd, const char* entity, int kind, const char* object) {
  if (!upd) return;
  putFieldText(upd->focus_entity, sizeof upd->focus_entity, entity ? entity : "");
  putFieldText(upd->focus_object, sizeof upd->focus_object, object ? object : "");
  wordStore(&upd->focus_kind, kind);
  // The request word is written last, so that whoever waits for it finds both names and the kind
  // already in place. Setting it earlier could expose a half-written request.
  wordStore(&upd->focus_state, 1);
}

void probeReleaseAll() {
  // The rings go first because they point into the blocks that releaseAll gives back.
  guiRing().detach();
  simRing().detach();
  SharedMemMgr::releaseAll();
}

int probePushSnapshot(UpdSharedMem* upd, const char* eventName, int32_t number, const char* name) {
  RtEvents& ring = guiRing();
  if (!ring.isBound() && !ring.attach(upd, "gui", 10)) return 0;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  std::memcpy(payload.raw, &number, 4);
  // The name takes bytes 4 to 123 at most; byte 124 stays 0 from the memset and ends it.
  if (name) std::strncpy(reinterpret_cast<char*>(payload.raw) + 4, name, 120);
  return ring.push(eventName, "", &payload, 0, 0);
}
