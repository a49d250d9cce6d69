#include "platform/dialog/frame_clock.h"

double FrameClock::delayAfterFrame(double now, double interval) {
  if (!(interval > 0)) {
    interval_ = 0;
    return 0;
  }
  if (interval != interval_) {
    interval_ = interval;
    due_ = now;   // a new schedule: its first tick one interval after this frame
  }
  if (due_ <= now) {
    due_ += interval;
    // Late by a whole interval or more: the next frame at once, and the ticks from now on.
    if (due_ < now) due_ = now;
  }
  return due_ - now;
}
