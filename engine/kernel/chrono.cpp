// Named time marks.
#include "engine/kernel/chrono.h"

#include <cstdio>
#include <cstring>

#include "core/strings.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

void putName(ChronoMark* m, const char* name) {
  const size_t n = name ? strnlen(name, sizeof m->name - 1) : 0;
  if (n) std::memcpy(m->name, name, n);
  std::memset(m->name + n, 0, sizeof m->name - n);
}

constexpr int32_t kMostMarks = 100000;  // a stored count beyond this is not a snapshot of ours
constexpr int kMostSpare = 16;          // dropped marks kept for reuse

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The stored name against a name given by a caller, which counts with its first 79
// characters only; without regard to case.
bool sameName(const char* stored, const char* name) {
  for (size_t i = 0; i < sizeof(ChronoMark::name) - 1; i++) {
    const char a = stored[i];
    const char b = name[i];
    if (a != b && lowerAscii(a) != lowerAscii(b)) return false;
    if (a == '\0') return true;
  }
  return true;
}

}  // namespace

ChronoMark* Chrono::find(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < nbElem(); i++) {
    ChronoMark* m = get(i);
    if (m && sameName(m->name, name)) return m;
  }
  return nullptr;
}

void Chrono::keepSpare(ChronoMark* m) {
  if (!m) return;
  if (spare_.nbElem() >= kMostSpare || !spare_.addElem(m)) delete m;
}

void Chrono::clean(int delMode) {
  if (delMode == -1) delMode = mode;
  if (delMode != MDELETE) {
    Array<ChronoMark>::clean(delMode);
    return;
  }
  while (nbElem() > 0) keepSpare(take(nbElem() - 1));
}

ChronoMark* Chrono::insertNew(const char* name, float when) {
  ChronoMark* m = spare_.nbElem() > 0 ? spare_.take(spare_.nbElem() - 1) : new ChronoMark;
  putName(m, name);
  m->time = when;
  if (!insertAt(0, m)) {
    keepSpare(m);
    return nullptr;
  }
  return m;
}

void Chrono::mark(const char* name, float offset) {
  const float now = static_cast<float>(getCurrentTime());
  ChronoMark* m = find(name);
  if (m) {
    m->time = now;
    return;
  }
  insertNew(name, now + offset);
}

void Chrono::set(const char* name, float offset) {
  const float now = static_cast<float>(getCurrentTime());
  ChronoMark* m = find(name);
  if (m) {
    m->time = now + offset;
    return;
  }
  insertNew(name, now + offset);
}

float Chrono::time(const char* name) const {
  const ChronoMark* m = find(name);
  if (!m) return -1.0f;
  return static_cast<float>(getCurrentTime() - static_cast<double>(m->time));
}

float Chrono::since(const char* name) const {
  const ChronoMark* m = find(name);
  if (!m) return 0.0f;
  return static_cast<float>(getCurrentTime() - static_cast<double>(m->time));
}

int Chrono::isOlder(const char* name, float seconds) const {
  const ChronoMark* m = find(name);
  return m && getCurrentTime() - static_cast<double>(m->time) > static_cast<double>(seconds);
}

int Chrono::isYounger(const char* name, float seconds) const {
  const ChronoMark* m = find(name);
  return m && getCurrentTime() - static_cast<double>(m->time) < static_cast<double>(seconds);
}

int Chrono::elapsed(const char* name, float seconds) {
  const double now = getCurrentTime();
  ChronoMark* m = find(name);
  if (!m) {
    insertNew(name, static_cast<float>(now));
    return 0;
  }
  if (now - static_cast<double>(m->time) >= static_cast<double>(seconds)) {
    m->time = static_cast<float>(now);
    return 1;
  }
  return 0;
}

int Chrono::remove(const char* name) {
  ChronoMark* m = find(name);
  if (!m) return 0;
  keepSpare(take(indexOf(m)));
  return 1;
}

int Chrono::snapshot(SnapshotStream* stream) const {
  if (!stream) return 0;
  int ok = stream->putInt32(nbElem());
  for (int i = 0; ok && i < nbElem(); i++) {
    ok = stream->putBytes(get(i)->name, sizeof get(i)->name) && stream->putFloat(get(i)->time);
  }
  return ok;
}

int Chrono::restore(SnapshotStream* stream) {
  if (!stream) return 0;
  clean(MDELETE);
  int32_t count = 0;
  if (!stream->getInt32(&count)) return 0;
  if (count < 0 || count > kMostMarks) {
    std::printf("Chrono restore: %d marks is not a stored mark count; marks left empty\n",
                static_cast<int>(count));
    return 0;
  }
  for (int32_t i = 0; i < count; i++) {
    ChronoMark record;
    if (!stream->getBytes(record.name, sizeof record.name) || !stream->getFloat(&record.time)) {
      return 0;
    }
    record.name[sizeof record.name - 1] = '\0';
    ChronoMark* m = new ChronoMark(record);
    if (!addElem(m)) delete m;  // the array printed its allocation error
  }
  return 1;
}
