// The temporary string ring, its overflow list, the split table and the cleanup registry.
#include "core/temp_strings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/array.h"

namespace {

struct Slot {
  int16_t lock;  // lock count
  int16_t size;  // length requested when the buffer was last allocated (kept in 16 bits)
  char* buffer;  // size + 1 bytes, or null
};

Slot ring[STR_RING_SLOTS];
int ringIndex = -1;  // -1 until the ring is set up
int busy = 0;

// Buffers handed out while the ring was busy or fully locked; freed by strGetReset.
struct OverflowList : Array<char> {
  OverflowList() { mode = MFREE; }
};
OverflowList overflow;

char** splitTable = nullptr;

constexpr int kMaxCleanups = 64;
void (*cleanups[kMaxCleanups])() = {};
int cleanupCount = 0;

char* allocBuffer(int length) {
  char* b = static_cast<char*>(std::malloc((size_t)length + 1));
  if (b != nullptr) b[0] = '\0';
  return b;
}

// A fresh heap buffer recorded in the overflow list (returned even when it cannot be recorded).
char* overflowBuffer(int length) {
  char* b = allocBuffer(length);
  if (b != nullptr) overflow.addElem(b, MULTIPLE);
  return b;
}

}  // namespace

char* strGetNew(int length) {
  if (length < 0) length = 0;
  if (busy) return overflowBuffer(length);
  busy = 1;

  if (ringIndex < 0) {
    for (Slot& s : ring) s = Slot{0, 0, nullptr};
    ringIndex = 0;
  }
  if (ringIndex >= STR_RING_SLOTS) ringIndex = 0;

  int steps = 0;
  while (ring[ringIndex].lock != 0) {
    ringIndex = (ringIndex + 1) % STR_RING_SLOTS;
    if (++steps > STR_RING_SLOTS) break;
  }
  if (ring[ringIndex].lock != 0) {
    // Every slot is locked: a buffer of our own that no locked temporary uses.
    std::printf("strGetNew() too many strings locked!\n");
    std::fflush(stdout);
    char* b = overflowBuffer(length);
    busy = 0;
    return b;
  }

  Slot& slot = ring[ringIndex];
  if (slot.buffer == nullptr || slot.size < length) {
    std::free(slot.buffer);
    slot.buffer = static_cast<char*>(std::malloc((size_t)length + 1));
    slot.size = slot.buffer != nullptr ? (int16_t)length : 0;
    if (slot.buffer == nullptr) {
      busy = 0;
      return nullptr;  // heap exhausted: the slot stays empty
    }
  }
  slot.buffer[0] = '\0';
  slot.lock = 0;
  ringIndex++;
  busy = 0;
  return slot.buffer;
}

void strLock(const char* s) {
  if (s == nullptr || ringIndex < 0) return;
  for (Slot& slot : ring)
    if (slot.buffer == s && slot.lock < INT16_MAX) slot.lock++;
}

void strUnlock(const char* s) {
  if (s == nullptr || ringIndex < 0) return;
  for (Slot& slot : ring)
    if (slot.buffer == s) slot.lock = 0;
}

void strUnlockAll() {
  for (Slot& slot : ring) slot.lock = 0;
}

void strGetReset() {
  if (splitTable != nullptr) {
    for (int i = 0; i < STR_SPLIT_FIELDS; i++) std::free(splitTable[i]);
    std::free(splitTable);
    splitTable = nullptr;
  }
  if (ringIndex < 0) return;
  for (Slot& slot : ring) {
    std::free(slot.buffer);
    slot = Slot{0, 0, nullptr};
  }
  ringIndex = 0;
  overflow.clean(-1);
}

int utilAddCleanup(void (*freeCaches)()) {
  if (freeCaches == nullptr) return 0;
  for (int i = 0; i < cleanupCount; i++)
    if (cleanups[i] == freeCaches) return 1;
  if (cleanupCount >= kMaxCleanups) return 0;
  cleanups[cleanupCount++] = freeCaches;
  return 1;
}

void utilCleanup() {
  strGetReset();
  for (int i = 0; i < cleanupCount; i++) cleanups[i]();
}

char** strSplitTable() {
  if (splitTable != nullptr) return splitTable;
  char** table = static_cast<char**>(std::calloc(STR_SPLIT_FIELDS, sizeof(char*)));
  if (table == nullptr) return nullptr;
  for (int i = 0; i < STR_SPLIT_FIELDS; i++) {
    table[i] = static_cast<char*>(std::calloc(STR_SPLIT_FIELD_SIZE, 1));
    if (table[i] == nullptr) {
      for (int j = 0; j < i; j++) std::free(table[j]);
      std::free(table);
      return nullptr;
    }
  }
  splitTable = table;
  return splitTable;
}

char** strSplitTableIfMade() { return splitTable; }
