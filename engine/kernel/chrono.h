// `Chrono`: the named time marks of a runtime object ("activate", "deactivate", "start",
// "pause", "reset" and any name generated code uses), in simulation seconds. Names are
// compared without regard to case and hold at most 79 characters (longer ones are cut).
// New marks go to the front. A chrono is a growable pointer array of 84-byte marks that it
// owns (its delete mode, `mode`, says what becomes of a mark it drops); marks it drops are
// kept aside and used again for the next new marks, so that an object that is activated and
// deactivated over and over stamps its marks without allocating.
//
// The kernel stamps five marks at every activation of an object, and those take a short way:
// the kernel names them with `ChronoName`s, and from the moment an object starts again
// (`restart`, or `clean`) until its marks are next looked at, the chrono holds only kernel
// marks and keeps each as a time and a place in the order; the mark records are written when
// anything reads or changes the chrono otherwise (every operation but the kernel marks'
// mark, remove and restart, and clean, does that first). Written marks come with an index of
// the first mark of each kernel name and, for each kernel name, one mark record of the
// chrono's own that already holds the name; those, and the marks kept aside, are made the
// first time marks are written.
#pragma once

#include <cstdint>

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

class Chrono {
 public:
  Chrono() = default;
  ~Chrono();
  Chrono(const Chrono&) = delete;
  Chrono& operator=(const Chrono&) = delete;

  // ---- the marks as an array (front first) ----
  int nbElem() const {
    writeMarks();
    return marks_.itemCount;
  }
  int count() const { return nbElem(); }
  // The caller keeps i within 0 .. nbElem() - 1.
  ChronoMark* get(int i) const {
    writeMarks();
    return marks_.items[i];
  }
  ChronoMark* operator[](int i) const { return get(i); }
  int indexOf(const ChronoMark* m) const {
    writeMarks();
    return marks_.indexOf(m);
  }
  // A mark made by the caller with new appended (the chrono owns it then); 0 when refused.
  int addElem(ChronoMark* m, int unique = MULTIPLE);
  // The mark at index taken out without deleting it (the caller owns it then), or null.
  ChronoMark* take(int index);

  // Drops every mark (kept aside for reuse when delMode deletes; -1: the chrono's mode).
  void clean(int delMode = -1) {
    if (delMode == -1) delMode = mode;
    // The records a lazy clean leaves in the array are given back by the chrono's own mode
    // when next written, so only a deleting chrono cleans lazily.
    if (delMode == MDELETE && mode == MDELETE) {
      lazy_ = true;   // the records still in the array are put aside when next written
      present_ = 0;
      order_ = 0;
      return;
    }
    cleanKeeping(delMode);
  }
  // clean, then one mark of that name at now: the marks of an object that starts again.
  void restart(const ChronoName& name) {
    if (name.slot < 0 || mode != MDELETE) {
      clean();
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
        return;
      }
      if (order_ < kMostOrder) {
        present_ |= bit;
        stamps_[name.slot] = {++order_, now + offset};   // the newest is in front
        return;
      }
      // Out of numbers: the marks are written, and this one with them.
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

  // What becomes of a mark the chrono drops: MDELETE (kept aside or deleted), MKEEP
  // (forgotten) or MFREE (freed).
  int mode = MDELETE;

 private:
  static constexpr uint32_t kMostOrder = 0xfffffff0u;
  struct Written;

  // The kernel marks written out as mark records (nothing when they are written already).
  void writeMarks() const {
    if (lazy_) writeKernelMarks();
  }
  void writeKernelMarks() const;
  void markWritten(const ChronoName& name, float now, float offset);
  int removeWritten(const ChronoName& name);
  void cleanKeeping(int delMode);
  // The index and own records, made at the first write; the index made again from the
  // array when it was changed since.
  Written& written() const;
  Written& indexedWritten() const;
  // A mark put in front of the written marks (index current); false when refused.
  bool putFront(ChronoMark* m) const;
  void putTextInFront(const char* name, float time);
  // Takes the mark out of the written array (index current) and gives it back.
  void takeOut(ChronoMark* m, int slot);
  // A mark that left the array: an own record goes back to its slot, any other by the mode.
  void giveBack(ChronoMark* m) const;

  // The kernel marks while lazy_: then they are all the chrono holds, and the records in
  // the array wait to be given back. Each present mark's time and place: the higher its
  // number, the nearer the front.
  struct KernelStamp {
    uint32_t order;
    float time;
  };
  mutable bool lazy_ = false;
  mutable uint32_t present_ = 0;   // bit k: kernel mark k is held
  mutable uint32_t order_ = 0;     // the number of the newest
  mutable KernelStamp stamps_[ChronoMarks::kKernelMarks] = {};
  // The written marks (its own delete mode stays MKEEP: the chrono treats its marks).
  mutable Array<ChronoMark> marks_;
  mutable Written* written_ = nullptr;
};
