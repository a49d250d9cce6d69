/*
 * Reads pixels from the X root window and offers text on the CLIPBOARD selection. Each public call
 * that needs the server opens its own connection and closes it before returning, so no display is
 * shared between calls. A capture starts as a black bitmap, and the part of the rectangle that
 * lies on the screen is copied over it. X keeps no copy of a selection's text, so clipboardSetText
 * forks a background process that answers paste requests until another owner takes over. That
 * process reports over a pipe whether it got the selection, and the caller waits for this before
 * it returns.
 */
#include "platform/x11_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/x_error_trap.h"

namespace {

// Largest capture: 2^28 pixels (1 GiB of pixel values).
constexpr long long kMaxCapturePixels = 1LL << 28;

// Null when DISPLAY is unset or empty, without trying to connect.
Display* openDisplay() {
  const char* name = getenv("DISPLAY");
  return name && *name ? xOpenDisplayPatiently(name, 10, 5) : nullptr;
}

// 8-bit value of the colour component selected by mask.
uint32_t component(unsigned long pixel, unsigned long mask) {
  // A visual without colour masks would otherwise keep the shift loop below from ending.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  unsigned long bits = mask >> shift;
  unsigned long value = (pixel & mask) >> shift;
  // Scales a component of any width to 0..255. With mask 0xF800, bits is 31, so a value of 31
  // gives 255 and 16 gives 131.
  return static_cast<uint32_t>(value * 255 / bits);
}

// Bits a pixel takes in an image, which can exceed the depth: depth 24 is often stored in 32.
// Sizes other than 24 and 32 are reported as 32.
int pixelSizeOfDepth(Display* d, int depth) {
  int count = 0, bpp = 32;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bpp = formats[i].bits_per_pixel;
  if (formats) XFree(formats);
  return (bpp == 24 || bpp == 32) ? bpp : 32;
}

}  // namespace

// On failure returns 0 and leaves both outputs untouched.
int screenSize(int* width, int* height) {
  Display* d = openDisplay();
  if (!d) return 0;
  *width = DisplayWidth(d, DefaultScreen(d));
  *height = DisplayHeight(d, DefaultScreen(d));
  XCloseDisplay(d);
  return 1;
}

// The caller owns the result and releases it with screenBitmapFree. Null means a refused size, too
// little memory, no display or a failed read.
ScreenBitmap* screenCapture(int x, int y, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  // Widened before multiplying: 65536 by 65536 would overflow an int.
  if (static_cast<long long>(width) * height > kMaxCapturePixels) return nullptr;
  ScreenBitmap* bitmap = new ScreenBitmap;
  bitmap->width = width;
  bitmap->height = height;
  try {
    bitmap->pixels.assign(static_cast<size_t>(width) * height, 0);  // black off the screen
  } catch (const std::bad_alloc&) {
    delete bitmap;
    return nullptr;
  }
  Display* d = openDisplay();
  if (!d) {
    delete bitmap;
    return nullptr;
  }
  int screen = DefaultScreen(d);
  int sw = DisplayWidth(d, screen), sh = DisplayHeight(d, screen);
  bitmap->bitsPerPixel = pixelSizeOfDepth(d, DefaultDepth(d, screen));

  // The part of the rectangle that lies on the screen.
  long long left = x > 0 ? x : 0, top = y > 0 ? y : 0;
  // The sums are widened too, as x + width can pass the range of an int.
  long long right = static_cast<long long>(x) + width, bottom = static_cast<long long>(y) + height;
  if (right > sw) right = sw;
  if (bottom > sh) bottom = sh;
  bool ok = true;
  // Nothing is asked of the server when the rectangle misses the screen; the bitmap stays black
  // and counts as a success.
  if (left < right && top < bottom) {
    // Xlib's default handler ends the program on an X error, so the request runs under a trap and
    // a failure becomes a null result.
    XErrorTrap trap(d);
    XImage* image = XGetImage(d, RootWindow(d, screen), static_cast<int>(left),
                              static_cast<int>(top), static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image || trap.failed()) {
      ok = false;
    } else {
      // The image's own pixel size takes precedence over the one derived from the depth.
      if (image->bits_per_pixel == 24 || image->bits_per_pixel == 32)
        bitmap->bitsPerPixel = image->bits_per_pixel;
      for (int row = 0; row < image->height; ++row)
        for (int col = 0; col < image->width; ++col) {
          unsigned long p = XGetPixel(image, col, row);
          uint32_t rgb = (component(p, image->red_mask) << 16) |
                         (component(p, image->green_mask) << 8) | component(p, image->blue_mask);
          // Turns an image position into a bitmap position. With x = -4 and left = 0, image column
          // 0 goes to bitmap column 4.
          size_t at = static_cast<size_t>(row + top - y) * width + (col + left - x);
          bitmap->pixels[at] = rgb;
        }
    }
    if (image) XDestroyImage(image);
  }
  XCloseDisplay(d);
  if (!ok) {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}

void screenBitmapFree(ScreenBitmap* bitmap) { delete bitmap; }

// ---------------------------------------------------------------------------------------------
// Clipboard: a background process owns the CLIPBOARD selection.

namespace {

// A requestor may close its window before the answer arrives; the resulting error must not end the
// owner.
int ignoreXError(Display*, XErrorEvent*) { return 0; }
// _exit skips the exit handlers and stdio buffers inherited from the caller, which are not the
// owner's to run or flush.
int endOwnerOnIoError(Display*) { _exit(0); }

// In the owner process: nothing of the caller's stays held (open files, pipes, the terminal,
// shared-memory attachments), so that the caller's resources end when the caller lets them go.
void dropInheritedResources(int statusFd) {
  // The status pipe moves to descriptor 3, so that everything from 4 up can be closed in one
  // range. If it is there already, closing it would lose it.
  if (statusFd != 3) {
    dup2(statusFd, 3);
    close(statusFd);
  }
  // Where close_range is not available, the open descriptors are listed from /proc instead.
  if (close_range(4, ~0u, 0) != 0) {
    std::vector<int> fds;
    if (DIR* dir = opendir("/proc/self/fd")) {
      while (dirent* e = readdir(dir)) {
        int fd = atoi(e->d_name);
        // The listing's own descriptor is left to closedir. Closing waits until the loop is over,
        // so the folder does not change while it is read.
        if (fd > 3 && fd != dirfd(dir)) fds.push_back(fd);
      }
      closedir(dir);
    }
    for (int fd : fds) close(fd);
  }
  int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // If one of 0 to 2 was closed, open may have returned that number itself, and it must then
    // stay open.
    if (null > 3) close(null);
  }
  std::vector<void*> segments;
  if (FILE* maps = fopen("/proc/self/maps", "r")) {
    char line[512];
    while (fgets(line, sizeof line, maps)) {
      // System V segments show up in the map under names starting with /SYSV. A fork inherits the
      // attachments, and keeping them would hold up a segment's removal on its last detach.
      if (!strstr(line, "/SYSV")) continue;
      unsigned long start = 0;
      if (sscanf(line, "%lx-", &start) == 1) segments.push_back(reinterpret_cast<void*>(start));
    }
    fclose(maps);
  }
  for (void* at : segments) shmdt(at);
}

// Sends the single byte the caller waits for. An owner that dies before this closes the pipe
// without a byte, which the caller takes as failure.
void reportStatus(int fd, char status) {
  ssize_t n;
  do {
    n = write(fd, &status, 1);
  } while (n < 0 && errno == EINTR);
  close(fd);
}

// Runs in the owner process and ends through _exit. The text is the copy that came with the fork,
// so the caller may change or free its own.
[[noreturn]] void serveSelection(const char* text, size_t length) {
  const int statusFd = 3;
  Display* d = openDisplay();
  if (!d) {
    reportStatus(statusFd, 0);
    _exit(0);
  }
  XSetErrorHandler(ignoreXError);
  XSetIOErrorHandler(endOwnerOnIoError);
  Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  Atom targets = XInternAtom(d, "TARGETS", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom textAtom = XInternAtom(d, "TEXT", False);
  XSetSelectionOwner(d, clipboard, window, CurrentTime);
  // XSetSelectionOwner returns no result, so ownership is confirmed by asking the server before
  // success is reported.
  bool owner = XGetSelectionOwner(d, clipboard) == window;
  reportStatus(statusFd, owner ? 1 : 0);
  if (!owner) _exit(0);
  for (;;) {
    XEvent event;
    XNextEvent(d, &event);
    // Another program, or a later clipboardSetText, has taken the selection, so this process has
    // no more to serve.
    if (event.type == SelectionClear) _exit(0);
    if (event.type != SelectionRequest) continue;
    const XSelectionRequestEvent& req = event.xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = req.display;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    // Older clients may name no property; the target then serves as its name.
    Atom property = req.property != None ? req.property : req.target;
    reply.property = property;
    if (req.target == targets) {
      // Format 32 data is passed to Xlib as an array of longs, which an Atom array matches.
      Atom offered[4] = {targets, utf8, XA_STRING, textAtom};
      XChangeProperty(d, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(offered), 4);
    } else if (req.target == utf8 || req.target == XA_STRING || req.target == textAtom) {
      // TEXT lets the owner choose the encoding, so the reply names the type actually used. The
      // bytes are the same for all three targets.
      Atom type = req.target == textAtom ? XA_STRING : req.target;
      XChangeProperty(d, req.requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
    } else {
      // A property of None tells the requestor that the target is not supported; it still gets an
      // answer and need not wait.
      reply.property = None;
    }
    XSendEvent(d, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(d);
  }
}

}  // namespace

// Returns 1 once the owner process holds the selection, else 0 with a message on stderr. A null
// text counts as empty.
int clipboardSetText(const char* text) {
  if (!text) text = "";
  size_t length = strlen(text);
  Display* d = openDisplay();
  if (!d) {
    fprintf(stderr, "clipboard: no X display (DISPLAY unset or unreachable); text not copied\n");
    return 0;
  }
  long units = XExtendedMaxRequestSize(d);
  // The extended size is 0 when the server lacks large requests.
  if (units == 0) units = XMaxRequestSize(d);
  // Closed before the fork, so the owner does not share this connection; it opens its own.
  XCloseDisplay(d);
  // The limit is in 4-byte units, and 1024 bytes are left for the request itself: 65535 units
  // allow 261116 bytes of text.
  if (static_cast<long long>(length) > static_cast<long long>(units) * 4 - 1024) {
    fprintf(stderr, "clipboard: text of %zu bytes is too long for one transfer; not copied\n",
            length);
    return 0;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    fprintf(stderr, "clipboard: cannot make a pipe (%s); text not copied\n", strerror(errno));
    return 0;
  }
  pid_t child = fork();
  if (child < 0) {
    fprintf(stderr, "clipboard: cannot start the selection owner (%s); text not copied\n",
            strerror(errno));
    close(fds[0]);
    close(fds[1]);
    return 0;
  }
  if (child == 0) {
    // The owner runs in a grandchild, so that it is nobody's child to wait for.
    close(fds[0]);
    pid_t owner = fork();
    if (owner != 0) _exit(owner < 0 ? 1 : 0);
    // A session of its own keeps the owner clear of the signals of the caller's terminal.
    setsid();
    dropInheritedResources(fds[1]);
    serveSelection(text, length);
  }
  // The caller's write end must go, or the read below would not see the end of the pipe if the
  // owner dies.
  close(fds[1]);
  int status = 0;
  // Collects the middle process, which exits right after its fork. Its status is not examined: a
  // failed second fork shows up as a pipe closed without a byte.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  char ok = 0;
  ssize_t n;
  do {
    // Blocks until the owner has reported or ended.
    n = read(fds[0], &ok, 1);
  } while (n < 0 && errno == EINTR);
  close(fds[0]);
  if (n != 1 || ok != 1) {
    fprintf(stderr, "clipboard: the CLIPBOARD selection could not be taken; text not copied\n");
    return 0;
  }
  return 1;
}
