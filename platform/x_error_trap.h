// What the screen and the GL surfaces share of an X connection. X protocol errors raised while
// a drawable, a context or a capture is made are caught here instead of ending the process
// through Xlib's default handler. One trap at a time (one thread talks to a display).
#pragma once

#include <X11/Xlib.h>
#include <unistd.h>

// Opens the display name, up to attempts times pauseMs apart: a server shared by several
// programs resets when its last client leaves, and one that is starting or resetting turns
// connections away for a moment.
inline Display* xOpenDisplayPatiently(const char* name, int attempts, int pauseMs) {
  for (int i = 0; i < attempts; i++) {
    if (Display* d = XOpenDisplay(name)) return d;
    if (i + 1 < attempts) usleep(static_cast<useconds_t>(pauseMs) * 1000);
  }
  return nullptr;
}

class XErrorTrap {
 public:
  explicit XErrorTrap(Display* d) : display_(d) {
    XSync(display_, False);
    errors() = 0;
    previous_ = XSetErrorHandler(record);
  }
  ~XErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // True once the server answered a request of the trap's time with an error.
  bool failed() {
    XSync(display_, False);
    return errors() != 0;
  }

 private:
  static int& errors() {
    static int count = 0;
    return count;
  }
  static int record(Display*, XErrorEvent*) {
    ++errors();
    return 0;
  }

  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
};
