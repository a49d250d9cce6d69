// The frame clock's schedule, on times given by the test (no clock is read): each case is a
// run of frames, each with the time it ended and the interval asked for then, and the delay
// the clock answers after it.
#include "platform/dialog/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
  double endedAt;
  double interval;
  double delay;   // expected
};

struct Case {
  const char* what;
  std::vector<Frame> frames;
};

}  // namespace

TEST(FrameClock, FramesKeepToTheTicksOfTheClock) {
  const Case cases[] = {
      {"a paint's own time does not lengthen the period: each frame started on its tick and "
       "took 4 ms",
       {{0.004, 0.010, 0.010}, {0.018, 0.010, 0.006}, {0.028, 0.010, 0.006},
        {0.038, 0.010, 0.006}}},
      {"a frame drawn between two ticks (an expose) leaves the next tick where it was",
       {{0.000, 0.020, 0.020}, {0.005, 0.020, 0.015}, {0.021, 0.020, 0.019}}},
      {"a frame that ends after its next tick: the next at once, the ticks then from there, "
       "with no burst to make up the missed ones",
       {{0.000, 0.010, 0.010}, {0.035, 0.010, 0.000}, {0.036, 0.010, 0.009},
        {0.046, 0.010, 0.009}}},
      {"a frame late by less than an interval keeps the schedule",
       {{0.000, 0.010, 0.010}, {0.013, 0.010, 0.007}, {0.020, 0.010, 0.010}}},
      {"a new interval starts a new schedule from the frame that asked for it",
       {{0.000, 0.010, 0.010}, {0.010, 0.010, 0.010}, {0.022, 0.020, 0.020},
        {0.042, 0.020, 0.020}}},
      {"no frame asked for drops the schedule; the next one asked starts afresh",
       {{0.000, 0.010, 0.010}, {0.010, 0.000, 0.000}, {0.500, 0.010, 0.010},
        {0.510, 0.010, 0.010}}},
      {"a frame pacing slower than its paint: frames follow each other at once",
       {{0.000, 0.010, 0.010}, {0.025, 0.010, 0.000}, {0.050, 0.010, 0.000},
        {0.075, 0.010, 0.000}}},
  };
  for (const Case& c : cases) {
    FrameClock clock;
    for (size_t i = 0; i < c.frames.size(); i++) {
      const Frame& f = c.frames[i];
      EXPECT_NEAR(clock.delayAfterFrame(f.endedAt, f.interval), f.delay, 1e-9)
          << c.what << " (frame " << i << ")";
    }
  }
}
