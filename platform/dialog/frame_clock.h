// The schedule of a view's timed frames: frames at fixed ticks of the clock, one interval
// apart, however long each takes to draw, so that the time a frame takes does not add to the
// period. Times in seconds of one monotonic clock (the caller's). A frame drawn between two
// ticks (an expose, a user action) leaves the schedule as it was; a frame that ends after its
// next tick has passed gets the next one at once, and the schedule starts again from there
// (frames missed are not made up in a burst). A change of interval, or a pause (interval 0),
// starts a new schedule from the next frame.
#pragma once

class FrameClock {
 public:
  // After a frame that ended at `now`: seconds from now until the next one, for frames every
  // `interval` seconds; 0 for at once. An interval of 0 or below: no frame asked for (the
  // answer is 0 and the schedule is dropped).
  double delayAfterFrame(double now, double interval);

  // The tick the next frame is due at (meaningful while a schedule runs).
  double due() const { return due_; }

 private:
  double interval_ = 0;   // of the schedule running; 0 for none
  double due_ = 0;        // the next tick
};
