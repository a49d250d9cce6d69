// Named time marks.
#include "engine/kernel/chrono.h"

#include <cstdio>
#include <cstring>
#include <utility>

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

const ChronoName* const kKernel[ChronoMarks::kKernelMarks] = {
    &ChronoMarks::kActivate, &ChronoMarks::kDeactivate, &ChronoMarks::kStart,
    &ChronoMarks::kPause, &ChronoMarks::kReset};

// The kernel slot of a name, -1 for any other.
int kernelSlotOf(const char* name) {
  if (!name) return -1;
  int slot;
  switch (lowerAscii(name[0])) {
    case 'a': slot = 0; break;
    case 'd': slot = 1; break;
    case 's': slot = 2; break;
    case 'p': slot = 3; break;
    case 'r': slot = 4; break;
    default: return -1;
  }
  return sameName(kKernel[slot]->padded, name) ? slot : -1;
}

}  // namespace

Chrono::~Chrono() {
  for (int i = 0; i < spareCount_; i++) delete spare_[i];
  // Own records in the array go with it (by its delete mode); the others are deleted here.
  for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
    if (!(ownIn_ & (1u << k))) delete own_[k];
  }
}

ChronoMark* Chrono::ownMark(int slot) const {
  if (!own_[slot]) {
    ChronoMark* m = spareCount_ > 0 ? spare_[--spareCount_] : new ChronoMark;
    std::memcpy(m->name, kKernel[slot]->padded, kChronoNameBytes);
    own_[slot] = m;
  }
  return own_[slot];
}

void Chrono::keepSpare(ChronoMark* m) const {
  if (!m) return;
  if (spareCount_ < kMostSpare) {
    spare_[spareCount_++] = m;
  } else {
    delete m;
  }
}

void Chrono::giveBack(ChronoMark* m) const {
  for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
    if (own_[k] == m && (ownIn_ & (1u << k))) {
      ownIn_ &= ~(1u << k);
      return;
    }
  }
  keepSpare(m);
}

void Chrono::writeKernelMarks() const {
  // Logically the chrono does not change here: the marks it holds are only written out.
  auto* self = const_cast<Chrono*>(this);
  checkIndex();
  for (int i = itemCount - 1; i >= 0; i--) {
    giveBack(items[i]);
    self->items[i] = nullptr;
  }
  self->itemCount = 0;
  self->changes++;
  for (ChronoMark*& k : kernel_) k = nullptr;
  duplicates_ = 0;
  lazy_ = false;
  // The present kernel marks, newest first.
  int slots[ChronoMarks::kKernelMarks];
  int count = 0;
  for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
    if (!(present_ & (1u << k))) continue;
    int at = count++;
    while (at > 0 && stamps_[slots[at - 1]].order < stamps_[k].order) {
      slots[at] = slots[at - 1];
      at--;
    }
    slots[at] = k;
  }
  for (int i = 0; i < count; i++) {
    const int slot = slots[i];
    ChronoMark* m = ownMark(slot);
    m->time = stamps_[slot].time;
    if (items && itemCount < capacity) {
      self->items[self->itemCount++] = m;
      self->changes++;
    } else if (!self->Array<ChronoMark>::addElem(m)) {
      continue;   // the array said why; the mark stays an own record outside it
    }
    ownIn_ |= 1u << slot;
    kernel_[slot] = m;
  }
  present_ = 0;
  order_ = 0;
  indexed();
}

void Chrono::reindex() const {
  // An own record that the array no longer holds (or holds renamed) is given up: whoever
  // took it out may have deleted it.
  for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
    if (!(ownIn_ & (1u << k))) continue;
    bool held = false;
    for (int i = 0; i < itemCount && !held; i++) held = items[i] == own_[k];
    if (!held || std::memcmp(own_[k]->name, kKernel[k]->padded, kChronoNameBytes) != 0) {
      own_[k] = nullptr;
      ownIn_ &= ~(1u << k);
    }
  }
  for (ChronoMark*& k : kernel_) k = nullptr;
  duplicates_ = 0;
  for (int i = 0; i < itemCount; i++) {
    ChronoMark* m = items[i];
    const int slot = m ? kernelSlotOf(m->name) : -1;
    if (slot < 0) continue;
    if (kernel_[slot]) {
      duplicates_ |= 1u << slot;
    } else {
      kernel_[slot] = m;
    }
  }
  indexed();
}

void Chrono::reindexSlot(int slot) const {
  kernel_[slot] = nullptr;
  duplicates_ &= ~(1u << slot);
  for (int i = 0; i < itemCount; i++) {
    ChronoMark* m = items[i];
    if (!m || !sameName(kKernel[slot]->padded, m->name)) continue;
    if (kernel_[slot]) {
      duplicates_ |= 1u << slot;
      return;
    }
    kernel_[slot] = m;
  }
}

ChronoMark* Chrono::find(const char* name) const {
  if (!name) return nullptr;
  writeMarks();
  for (int i = 0; i < itemCount; i++) {
    ChronoMark* m = items[i];
    if (m && sameName(m->name, name)) return m;
  }
  return nullptr;
}

ChronoMark* Chrono::find(const ChronoName& name) const {
  if (name.slot < 0) return find(name.padded);
  writeMarks();
  checkIndex();
  return kernel_[name.slot];
}

bool Chrono::putFront(ChronoMark* m) {
  if (items && itemCount < capacity && itemCount < limit) {
    // The marks move up one slot by hand: a chrono holds a few, and a library move costs
    // more than the move itself.
    ChronoMark* carry = m;
    for (int i = 0; i < itemCount; i++) std::swap(carry, items[i]);
    items[itemCount++] = carry;
    changes++;
    return true;
  }
  const int before = itemCount;
  if (!insertAt(0, m)) return false;
  // A full array lets its last mark go to make room for the new one.
  if (itemCount == before) reindex();
  return true;
}

void Chrono::markWritten(const ChronoName& name, float now, float offset) {
  if (name.slot < 0) {
    mark(name.padded, offset);
    return;
  }
  writeMarks();
  checkIndex();
  if (ChronoMark* m = kernel_[name.slot]) {
    m->time = now;
    return;
  }
  ChronoMark* m = ownMark(name.slot);
  m->time = now + offset;
  if (!putFront(m)) return;   // stays an own record outside the array
  ownIn_ |= 1u << name.slot;
  kernel_[name.slot] = m;
  indexed();
}

int Chrono::removeWritten(const ChronoName& name) {
  if (name.slot < 0) return remove(name.padded);
  writeMarks();
  checkIndex();
  ChronoMark* m = kernel_[name.slot];
  if (!m) return 0;
  takeOut(m, name.slot);
  return 1;
}

void Chrono::putTextInFront(const char* name, float when) {
  ChronoMark* m = spareCount_ > 0 ? spare_[--spareCount_] : new ChronoMark;
  putName(m, name);
  m->time = when;
  if (!putFront(m)) {
    keepSpare(m);
    return;
  }
  const int slot = kernelSlotOf(m->name);
  if (slot >= 0) kernel_[slot] = m;   // the name was absent: the mark is its only one
  indexed();
}

void Chrono::takeOut(ChronoMark* m, int slot) {
  int at = 0;
  while (at < itemCount && items[at] != m) at++;
  if (at == itemCount) return;
  ChronoMark* carry = nullptr;
  for (int i = itemCount - 1; i >= at; i--) std::swap(carry, items[i]);
  itemCount--;
  changes++;
  if (slot >= 0) {
    if (duplicates_ & (1u << slot)) {
      reindexSlot(slot);
    } else if (kernel_[slot] == m) {
      kernel_[slot] = nullptr;
    }
  }
  indexed();
  giveBack(m);
}

void Chrono::cleanKeeping(int delMode) {
  writeMarks();
  checkIndex();
  // Own records are the chrono's: taken out first, the rest treated by the mode.
  for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
    if (!(ownIn_ & (1u << k))) continue;
    Array<ChronoMark>::delItem(own_[k], MKEEP);
    ownIn_ &= ~(1u << k);
  }
  Array<ChronoMark>::clean(delMode);
  changes++;
  for (ChronoMark*& k : kernel_) k = nullptr;
  duplicates_ = 0;
  indexed();
}

void Chrono::release(int delMode) {
  if (delMode == -1) delMode = mode;
  if (delMode == MDELETE) {
    clean(MDELETE);
    writeMarks();   // the records put aside
  } else {
    cleanKeeping(delMode);
  }
  Array<ChronoMark>::release(MKEEP);
  indexedAt_ = -1;
}

void Chrono::mark(const char* name, float offset) {
  const float now = static_cast<float>(getCurrentTime());
  ChronoMark* m = find(name);
  if (m) {
    m->time = now;
    return;
  }
  checkIndex();
  putTextInFront(name, now + offset);
}

void Chrono::set(const char* name, float offset) {
  const float now = static_cast<float>(getCurrentTime());
  ChronoMark* m = find(name);
  if (m) {
    m->time = now + offset;
    return;
  }
  checkIndex();
  putTextInFront(name, now + offset);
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
    checkIndex();
    putTextInFront(name, static_cast<float>(now));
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
  checkIndex();
  takeOut(m, kernelSlotOf(m->name));
  return 1;
}

int Chrono::snapshot(SnapshotStream* stream) const {
  if (!stream) return 0;
  writeMarks();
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
