// `Chrono`: the named time marks of a runtime object ("activate", "deactivate", "start",
// "pause", "reset" and any name generated code uses), in simulation seconds. Names are
// compared without regard to case and hold at most 79 characters (longer ones are cut).
// New marks go to the front. A chrono is a growable pointer array of 84-byte marks that it
// owns; marks it drops are kept aside and used again for the next new marks, so that an
// object that is activated and deactivated over and over stamps its marks without
// allocating.
//
// The kernel stamps five marks at every activation of an object, and those take a short way:
// the kernel names them with `ChronoName`s, and from the moment an object starts again
// (`restart`, or `clean`) until its marks are next looked at, the chrono holds only kernel
// marks and keeps them as a short list of names and times; the mark records are written
// when anything reads or changes the chrono otherwise (every operation but the kernel
// marks' mark, remove, restart and clean does that first). For each kernel name the chrono
// keeps one mark record of its own that already holds the name, and an index of the first
// mark of each kernel name.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/array.h"
#include "engine/kernel/engine_clock.h"

class SnapshotStream;

constexpr int kChronoNameBytes = 80;

struct ChronoMark {
  char name[kChronoNameBytes];
  float time;
};
static_assert(sizeof(ChronoMark) == 84, "a time mark is 84 bytes");

// A mark name made once: its text cut to 79 characters and zero-padded, and, for a kernel
// mark, its place among the kernel marks (-1 for any other name).
class ChronoName {
 public:
  constexpr ChronoName(const char* text, int kernelSlot) : padded(), slot(kernelSlot) {
    for (int n = 0; text[n] && n < kChronoNameBytes - 1; n++) padded[n] = text[n];
  }
  constexpr explicit ChronoName(const char* text) : ChronoName(text, -1) {}
  const char* text() const { return padded; }

  char padded[kChronoNameBytes];
  int slot;
};

// The marks the kernel stamps itself, in the order of their slots.
namespace ChronoMarks {
constexpr int kKernelMarks = 5;
constexpr ChronoName kActivate("activate", 0);
constexpr ChronoName kDeactivate("deactivate", 1);
constexpr ChronoName kStart("start", 2);
constexpr ChronoName kPause("pause", 3);
constexpr ChronoName kReset("reset", 4);
}  // namespace ChronoMarks

class Chrono : private Array<ChronoMark> {
 public:
  Chrono() { mode = MDELETE; }
  ~Chrono();
  Chrono(const Chrono&) = delete;
  Chrono& operator=(const Chrono&) = delete;

  // The array's default delete mode (MDELETE unless set otherwise).
  using Array<ChronoMark>::mode;

  // ---- the marks as an array (front first) ----
  int nbElem() const {
    writeMarks();
    return itemCount;
  }
  int count() const { return nbElem(); }
  // The caller keeps i within 0 .. nbElem() - 1.
  ChronoMark* get(int i) const {
    writeMarks();
    return items[i];
  }
  ChronoMark* operator[](int i) const { return get(i); }
  int indexOf(const ChronoMark* m) const {
    writeMarks();
    return Array<ChronoMark>::indexOf(m);
  }
  // A mark made by the caller appended (the chrono owns it then); as the array's addElem.
  int addElem(ChronoMark* m, int unique = MULTIPLE) {
    writeMarks();
    return Array<ChronoMark>::addElem(m, unique);
  }
  // The mark at index taken out without deleting it (the caller owns it then), or null.
  ChronoMark* take(int index) {
    writeMarks();
    return Array<ChronoMark>::take(index);
  }

  // Drops every mark (kept aside for reuse when delMode deletes).
  void clean(int delMode = -1) {
    if (delMode == -1) delMode = mode;
    if (delMode == MDELETE) {
      lazy_ = true;   // the records still in the array are put aside when next written
      present_ = 0;
      order_ = 0;
      return;
    }
    cleanKeeping(delMode);
  }
  // clean, then one mark of that name at now: the marks of an object that starts again.
  void restart(const ChronoName& name) {
    if (name.slot < 0) {
      clean(MDELETE);
      mark(name.padded);
      return;
    }
    lazy_ = true;
    present_ = 1u << name.slot;
    order_ = 1;
    stamps_[name.slot] = {order_, static_cast<float>(getCurrentTime())};
  }
  // clean, then the table freed.
  void release(int delMode = -1);

  // An existing mark is restamped to now (the offset is not applied); otherwise a new mark
  // at now + offset is put in front.
  void mark(const char* name, float offset = 0.0f);
  void mark(const ChronoName& name, float offset = 0.0f) {
    const float now = static_cast<float>(getCurrentTime());
    if (name.slot >= 0 && lazy_) {
      const uint32_t bit = 1u << name.slot;
      if (present_ & bit) {
        stamps_[name.slot].time = now;
      } else if (order_ < kMostOrder) {
        present_ |= bit;
        stamps_[name.slot] = {++order_, now + offset};   // the newest is in front
      } else {
        writeMarks();   // numbers ran out: the marks are written and numbered again
        markWritten(name, now, offset);
      }
      return;
    }
    markWritten(name, now, offset);
  }
  // An existing mark gets now + offset; otherwise as mark.
  void set(const char* name, float offset = 0.0f);
  // Now minus the mark; -1 when there is none.
  float time(const char* name) const;
  // Now minus the mark; 0 when there is none.
  float since(const char* name) const;
  int isOlder(const char* name, float seconds) const;
  int isYounger(const char* name, float seconds) const;
  // Present and at least seconds old: restamped, 1. Present and younger: 0. Absent: made
  // with time now, 0.
  int elapsed(const char* name, float seconds);
  // Deletes the first mark of that name; 1 when one was found.
  int remove(const char* name);
  int remove(const ChronoName& name) {
    if (name.slot >= 0 && lazy_) {
      const uint32_t bit = 1u << name.slot;
      if (!(present_ & bit)) return 0;
      present_ &= ~bit;
      return 1;
    }
    return removeWritten(name);
  }
  // The first mark of that name, or null.
  ChronoMark* find(const char* name) const;
  ChronoMark* find(const ChronoName& name) const;

  // int32 count, then count 84-byte records.
  int snapshot(SnapshotStream* stream) const;
  // Deletes the present marks, then reads the records (a count that is negative or beyond
  // what the stream can hold fails with the marks read so far).
  int restore(SnapshotStream* stream);

 private:
  static constexpr int kMostSpare = 16;   // dropped marks kept for reuse

  // The short list written out as mark records (nothing when they are written already).
  void writeMarks() const {
    if (lazy_) writeKernelMarks();
  }
  void writeKernelMarks() const;
  void markWritten(const ChronoName& name, float now, float offset);
  int removeWritten(const ChronoName& name);
  void cleanKeeping(int delMode);

  // The index of the written marks, current while the array's change count and size are
  // the ones it was made at; otherwise it is made again from the array.
  void checkIndex() const {
    if (indexedAt_ != changes || indexedCount_ != itemCount) reindex();
  }
  void reindex() const;
  void indexed() const {
    indexedAt_ = changes;
    indexedCount_ = itemCount;
  }
  // The first mark of a kernel name found again from the front (after its first left).
  void reindexSlot(int slot) const;
  // The chrono's own record of a kernel name, made (named) when it has none.
  ChronoMark* ownMark(int slot) const;
  // A mark put in front of the written marks (the index current); false when the array
  // refused it.
  bool putFront(ChronoMark* m);
  // A mark made from a name given as text put in front (the name absent, the index current).
  void putTextInFront(const char* name, float time);
  // Takes the mark out of the written array (index current) and gives it back.
  void takeOut(ChronoMark* m, int slot);
  // A mark that left the array: an own mark goes back to its slot, any other aside.
  void giveBack(ChronoMark* m) const;
  void keepSpare(ChronoMark* m) const;

  // The kernel marks while lazy_: then they are all the chrono holds, and the records in the
  // array wait to be put aside.
  // Each present kernel mark's time and place: the higher its number, the nearer the front.
  struct KernelStamp {
    uint32_t order;
    float time;
  };
  static constexpr uint32_t kMostOrder = 0xfffffff0u;
  mutable bool lazy_ = false;
  mutable uint32_t present_ = 0;   // bit k: kernel mark k is held
  mutable uint32_t order_ = 0;     // the number of the newest
  mutable KernelStamp stamps_[ChronoMarks::kKernelMarks] = {};
  // Index of the written marks.
  mutable ChronoMark* kernel_[ChronoMarks::kKernelMarks] = {};   // first mark of each
  mutable uint32_t duplicates_ = 0;   // bit k: more than one mark of kernel name k
  mutable int indexedAt_ = -1;
  mutable int indexedCount_ = -1;
  // The own records, named, or null until needed; bit k of ownIn_: own_[k] is in the array.
  mutable ChronoMark* own_[ChronoMarks::kKernelMarks] = {};
  mutable uint32_t ownIn_ = 0;
  mutable ChronoMark* spare_[kMostSpare] = {};
  mutable int spareCount_ = 0;
};
