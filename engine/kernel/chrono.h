// `Chrono`: the named time marks of a runtime object ("activate", "deactivate", "start",
// "pause", "reset" and any name generated code uses), in simulation seconds. Names are
// compared without regard to case and hold at most 79 characters (longer ones are cut).
// New marks go to the front. The array owns its marks; marks it drops (remove, clean) are
// kept aside and used again for the next new marks, so that an object that is activated and
// deactivated over and over stamps its marks without allocating.
#pragma once

#include "core/array.h"

class SnapshotStream;

struct ChronoMark {
  char name[80];
  float time;
};
static_assert(sizeof(ChronoMark) == 84, "a time mark is 84 bytes");

class Chrono : public Array<ChronoMark> {
 public:
  Chrono() { mode = MDELETE; }
  ~Chrono() { spare_.release(MDELETE); }

  // Drops every mark (kept aside for reuse when delMode deletes).
  void clean(int delMode = -1);

  // An existing mark is restamped to now (the offset is not applied); otherwise a new mark
  // at now + offset is put in front.
  void mark(const char* name, float offset = 0.0f);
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
  ChronoMark* find(const char* name) const;

  // int32 count, then count 84-byte records.
  int snapshot(SnapshotStream* stream) const;
  // Deletes the present marks, then reads the records (a count that is negative or beyond
  // what the stream can hold fails with the marks read so far).
  int restore(SnapshotStream* stream);

 private:
  ChronoMark* insertNew(const char* name, float time);
  // Keeps a dropped mark for the next insertNew (deletes it beyond a few).
  void keepSpare(ChronoMark* m);

  Array<ChronoMark> spare_;
};
