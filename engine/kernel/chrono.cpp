// Named time marks.
#include "engine/kernel/chrono.h"

#include <cstdio>
#include <cstdlib>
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

// What the written marks come with.
struct Chrono::Written {
  static constexpr int kMostSpare = 16;   // dropped marks kept for reuse
  ChronoMark* kernel[ChronoMarks::kKernelMarks] = {};   // first mark of each kernel name
  uint32_t duplicates = 0;   // bit k: more than one mark of kernel name k
  int indexedAt = -1;        // the array's change count and size the index was made at
  int indexedCount = -1;
  ChronoMark* own[ChronoMarks::kKernelMarks] = {};   // named, or null until needed
  uint32_t ownIn = 0;        // bit k: own[k] stands in the array
  ChronoMark* spare[kMostSpare] = {};
  int spareCount = 0;

  // The slot whose own record m is while it stands in the array, or -1.
  int ownSlotOf(const ChronoMark* m) const {
    for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
      if (own[k] == m && (ownIn & (1u << k))) return k;
    }
    return -1;
  }
  void keepSpare(ChronoMark* m) {
    if (spareCount < kMostSpare) {
      spare[spareCount++] = m;
    } else {
      delete m;
    }
  }
  ChronoMark* fresh() { return spareCount > 0 ? spare[--spareCount] : new ChronoMark; }
  ChronoMark* ownMark(int slot) {
    if (!own[slot]) {
      ChronoMark* m = fresh();
      std::memcpy(m->name, kKernel[slot]->padded, kChronoNameBytes);
      own[slot] = m;
    }
    return own[slot];
  }
  void indexed(const Array<ChronoMark>& a) {
    indexedAt = a.changes;
    indexedCount = a.itemCount;
  }
  void clearIndex() {
    for (ChronoMark*& k : kernel) k = nullptr;
    duplicates = 0;
  }
  void reindex(const Array<ChronoMark>& a) {
    // An own record that the array no longer holds (or holds renamed) is given up: whoever
    // took it out owns it now, or deleted it.
    for (int k = 0; k < ChronoMarks::kKernelMarks; k++) {
      if (!(ownIn & (1u << k))) continue;
      bool held = false;
      for (int i = 0; i < a.itemCount && !held; i++) held = a.items[i] == own[k];
      if (!held || std::memcmp(own[k]->name, kKernel[k]->padded, kChronoNameBytes) != 0) {
        own[k] = nullptr;
        ownIn &= ~(1u << k);
      }
    }
    clearIndex();
    for (int i = 0; i < a.itemCount; i++) {
      ChronoMark* m = a.items[i];
      const int slot = m ? kernelSlotOf(m->name) : -1;
      if (slot < 0) continue;
      if (kernel[slot]) {
        duplicates |= 1u << slot;
      } else {
        kernel[slot] = m;
      }
    }
    indexed(a);
  }
  // The first mark of a kernel name found again from the front (after its first left).
  void reindexSlot(const Array<ChronoMark>& a, int slot) {
    kernel[slot] = nullptr;
    duplicates &= ~(1u << slot);
    for (int i = 0; i < a.itemCount; i++) {
      ChronoMark* m = a.items[i];
      if (!m || !sameName(kKernel[slot]->padded, m->name)) continue;
      if (kernel[slot]) {
        duplicates |= 1u << slot;
        return;
      }
      kernel[slot] = m;
    }
  }
};

Chrono::~Chrono() {
  // The marks the array holds go by the mode; own records and those kept aside are the
  // chrono's.
  for (int i = 0; i < marks_.itemCount; i++) {
    ChronoMark* m = marks_.items[i];
    if (written_ && written_->ownSlotOf(m) >= 0) continue;
    if (mode == MDELETE) {
      delete m;
    } else if (mode == MFREE) {
      std::free(m);
    }
  }
  if (written_) {
    for (int i = 0; i < written_->spareCount; i++) delete written_->spare[i];
    for (ChronoMark* o : written_->own) delete o;
    delete written_;
  }
}

Chrono::Written& Chrono::written() const {
  if (!written_) written_ = new Written;
  return *written_;
}

Chrono::Written& Chrono::indexedWritten() const {
  Written& w = written();
  if (w.indexedAt != marks_.changes || w.indexedCount != marks_.itemCount) w.reindex(marks_);
  return w;
}

void Chrono::giveBack(ChronoMark* m) const {
  Written& w = written();
  const int slot = w.ownSlotOf(m);
  if (slot >= 0) {
    w.ownIn &= ~(1u << slot);
  } else if (mode == MDELETE) {
    w.keepSpare(m);
  } else if (mode == MFREE) {
    std::free(m);
  }
}

void Chrono::writeKernelMarks() const {
  Written& w = indexedWritten();
  for (int i = marks_.itemCount - 1; i >= 0; i--) {
    giveBack(marks_.items[i]);
    marks_.items[i] = nullptr;
  }
  marks_.itemCount = 0;
  marks_.changes++;
  w.clearIndex();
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
    ChronoMark* m = w.ownMark(slot);
    m->time = stamps_[slot].time;
    if (!marks_.addElem(m)) continue;   // the array said why; the record stays outside it
    w.ownIn |= 1u << slot;
    w.kernel[slot] = m;
  }
  present_ = 0;
  order_ = 0;
  w.indexed(marks_);
}

int Chrono::addElem(ChronoMark* m, int unique) {
  writeMarks();
  return marks_.addElem(m, unique);
}

ChronoMark* Chrono::take(int index) {
  writeMarks();
  ChronoMark* m = marks_.take(index);
  // An own record taken by the caller is the caller's now.
  const int slot = written_ && m ? written_->ownSlotOf(m) : -1;
  if (slot >= 0) {
    written_->own[slot] = nullptr;
    written_->ownIn &= ~(1u << slot);
  }
  return m;
}

ChronoMark* Chrono::find(const char* name) const {
  if (!name) return nullptr;
  writeMarks();
  for (int i = 0; i < marks_.itemCount; i++) {
    ChronoMark* m = marks_.items[i];
    if (m && sameName(m->name, name)) return m;
  }
  return nullptr;
}

ChronoMark* Chrono::find(const ChronoName& name) const {
  if (name.slot < 0) return find(name.padded);
  writeMarks();
  return indexedWritten().kernel[name.slot];
}

bool Chrono::putFront(ChronoMark* m) const {
  Array<ChronoMark>& a = marks_;
  if (a.items && a.itemCount < a.capacity && a.itemCount < a.limit) {
    // The marks move up one slot by hand: a chrono holds a few, and a library move costs
    // more than the move itself.
    ChronoMark* carry = m;
    for (int i = 0; i < a.itemCount; i++) std::swap(carry, a.items[i]);
    a.items[a.itemCount++] = carry;
    a.changes++;
    return true;
  }
  const int before = a.itemCount;
  if (!a.insertAt(0, m)) return false;
  // A full array lets its last mark go to make room for the new one.
  if (a.itemCount == before) written().reindex(a);
  return true;
}

void Chrono::markWritten(const ChronoName& name, float now, float offset) {
  if (name.slot < 0) {
    mark(name.padded, offset);
    return;
  }
  writeMarks();
  Written& w = indexedWritten();
  if (ChronoMark* m = w.kernel[name.slot]) {
    m->time = now;
    return;
  }
  if (mode != MDELETE) {   // own records are for a deleting chrono only
    putTextInFront(name.padded, now + offset);
    return;
  }
  ChronoMark* m = w.ownMark(name.slot);
  m->time = now + offset;
  if (!putFront(m)) return;   // stays an own record outside the array
  w.ownIn |= 1u << name.slot;
  w.kernel[name.slot] = m;
  w.indexed(marks_);
}

int Chrono::removeWritten(const ChronoName& name) {
  if (name.slot < 0) return remove(name.padded);
  writeMarks();
  ChronoMark* m = indexedWritten().kernel[name.slot];
  if (!m) return 0;
  takeOut(m, name.slot);
  return 1;
}

void Chrono::putTextInFront(const char* name, float when) {
  Written& w = indexedWritten();
  ChronoMark* m = w.fresh();
  putName(m, name);
  m->time = when;
  if (!putFront(m)) {
    w.keepSpare(m);
    return;
  }
  const int slot = kernelSlotOf(m->name);
  if (slot >= 0) w.kernel[slot] = m;   // the name was absent: the mark is its only one
  w.indexed(marks_);
}

void Chrono::takeOut(ChronoMark* m, int slot) {
  Written& w = indexedWritten();
  Array<ChronoMark>& a = marks_;
  int at = 0;
  while (at < a.itemCount && a.items[at] != m) at++;
  if (at == a.itemCount) return;
  ChronoMark* carry = nullptr;
  for (int i = a.itemCount - 1; i >= at; i--) std::swap(carry, a.items[i]);
  a.itemCount--;
  a.changes++;
  if (slot >= 0) {
    if (w.duplicates & (1u << slot)) {
      w.reindexSlot(a, slot);
    } else if (w.kernel[slot] == m) {
      w.kernel[slot] = nullptr;
    }
  }
  w.indexed(a);
  giveBack(m);
}

void Chrono::cleanKeeping(int delMode) {
  writeMarks();
  Written& w = indexedWritten();
  for (int i = marks_.itemCount - 1; i >= 0; i--) {
    ChronoMark* m = marks_.items[i];
    const int slot = w.ownSlotOf(m);
    if (slot >= 0) {
      w.ownIn &= ~(1u << slot);   // own records stay the chrono's
    } else if (delMode == MDELETE) {
      w.keepSpare(m);
    } else if (delMode == MFREE) {
      std::free(m);
    }
    marks_.items[i] = nullptr;
  }
  marks_.itemCount = 0;
  marks_.changes++;
  w.clearIndex();
  w.indexed(marks_);
}

void Chrono::release(int delMode) {
  if (delMode == -1) delMode = mode;
  cleanKeeping(delMode);
  marks_.release(MKEEP);
  if (written_) written_->indexedAt = -1;
}

void Chrono::mark(const char* name, float offset) {
  const float now = static_cast<float>(getCurrentTime());
  ChronoMark* m = find(name);
  if (m) {
    m->time = now;
    return;
  }
  putTextInFront(name, now + offset);
}

void Chrono::set(const char* name, float offset) {
  const float now = static_cast<float>(getCurrentTime());
  ChronoMark* m = find(name);
  if (m) {
    m->time = now + offset;
    return;
  }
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
