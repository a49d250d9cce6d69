/*
 * Checks screen capture and the clipboard against a real X server, with separate connections
 * playing the other programs. ColourWindow puts a known colour at a known place, and capture()
 * copies the resulting bitmap into a Capture whose pixels the tests look up by column and row.
 * readClipboard asks for the selection as a pasting program would, so it exercises the background
 * owner that clipboardSetText leaves running. Apart from the first test, which covers the failures
 * without a display, the tests fail rather than skip when no display is there.
 */
#include "platform/x11_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/tests/support/display_env.h"

// After the test framework: Xlib's macros (None, Bool, Status) would clash with it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// XOpenDisplay with a few retries: a server may refuse a connection right after another left.
Display* openTestDisplay() {
  // Ten attempts 5 ms apart, so about 50 ms before giving up.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    usleep(5000);
  }
  return nullptr;
}

// A mapped, undecorated window filled with one colour (0xRRGGBB on a true-colour screen).
struct ColourWindow {
  // Stays null when no display could be opened; the destructor then has nothing to release.
  Display* d = nullptr;
  Window w = 0;
  ColourWindow(int x, int y, int width, int height, unsigned long rgb) {
    d = openTestDisplay();
    if (!d) return;
    XSetWindowAttributes a{};
    // Keeps a window manager from moving or framing the window, so the coordinates given are the
    // ones on the screen.
    a.override_redirect = True;
    a.background_pixel = rgb;
    w = XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    // Events are selected before the window is mapped; otherwise the Expose awaited below could be
    // missed and the loop would block.
    XSelectInput(d, w, StructureNotifyMask | ExposureMask);
    XMapRaised(d, w);
    XEvent e;
    // Expose comes once the window is visible and its background painted. The structure events
    // that arrive before it are skipped.
    do XNextEvent(d, &e);
    while (e.type != Expose);
    XSync(d, False);
  }
  ~ColourWindow() {
    if (!d) return;
    XDestroyWindow(d, w);
    XCloseDisplay(d);
  }
};

// The text another program receives for the CLIPBOARD selection as UTF8_STRING; "<none>" when
// no owner answers.
std::string readClipboard() {
  Display* d = openTestDisplay();
  if (!d) return "<no display>";
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom property = XInternAtom(d, "CRV_TEST_PASTE", False);
  // The server passes this request to the selection's owner, which stores the text in the property
  // on w and then sends SelectionNotify.
  XConvertSelection(d, clipboard, utf8, property, w, CurrentTime);
  XFlush(d);
  std::string result = "<none>";
  // At most 500 waits of 10 ms, about 5 s, for an owner that does not answer.
  for (int tries = 0; tries < 500; ++tries) {
    XEvent e;
    if (XCheckTypedWindowEvent(d, w, SelectionNotify, &e)) {
      if (e.xselection.property != None) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // The length counts 4-byte units, so up to 4 MiB are read; True deletes the property
        // afterwards.
        XGetWindowProperty(d, w, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        result.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
      }
      break;
    }
    usleep(10000);
  }
  XDestroyWindow(d, w);
  XCloseDisplay(d);
  return result;
}

struct Capture {
  int width = 0, height = 0, bpp = 0;
  std::vector<uint32_t> pixels;
  // 0xRRGGBB of the pixel at column x, row y counted from the top.
  unsigned long rgbAt(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Copies the bitmap and frees it at once, so tests need no clean-up. False also when the number of
// pixels does not match the size.
bool capture(int x, int y, int w, int h, Capture& c) {
  ScreenBitmap* b = screenCapture(x, y, w, h);
  if (!b) return false;
  c.width = b->width;
  c.height = b->height;
  c.bpp = b->bitsPerPixel;
  c.pixels = b->pixels;
  screenBitmapFree(b);
  return c.pixels.size() == static_cast<size_t>(c.width) * c.height;
}

}  // namespace

TEST(X11ScreenNoDisplay, CaptureAndClipboardFailCleanly) {
  NoDisplay none;
  int w = 0, h = 0;
  EXPECT_EQ(screenSize(&w, &h), 0);
  EXPECT_EQ(screenCapture(0, 0, 10, 10), nullptr);
  // Stderr is captured around the clipboard call alone, since that is the one expected to explain
  // its failure.
  testing::internal::CaptureStderr();
  EXPECT_EQ(clipboardSetText("text"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no X display"), std::string::npos);
}

TEST(X11ScreenCapture, PixelsHoldTheWindowColours) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  ColourWindow window(20, 30, 40, 25, 0xFF8000);
  ASSERT_NE(window.d, nullptr);
  Capture c;
  // The capture starts at (10, 20), so a screen pixel (x, y) is found at (x - 10, y - 20).
  ASSERT_TRUE(capture(10, 20, 60, 50, c));
  EXPECT_EQ(c.width, 60);
  EXPECT_EQ(c.height, 50);
  EXPECT_TRUE(c.bpp == 24 || c.bpp == 32) << c.bpp;
  EXPECT_EQ(c.rgbAt(10, 10), 0xFF8000u);  // the window's top-left pixel (20, 30)
  EXPECT_EQ(c.rgbAt(49, 34), 0xFF8000u);  // its bottom-right pixel (59, 54)
  EXPECT_NE(c.rgbAt(50, 35), 0xFF8000u);  // just outside it
}

TEST(X11ScreenCapture, PartsOffTheScreenAreBlackAndEmptyRectanglesRefused) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  int sw = 0, sh = 0;
  ASSERT_EQ(screenSize(&sw, &sh), 1);
  ColourWindow window(0, 0, 8, 8, 0x00FF00);
  Capture c;
  // Screen pixel (0, 0) lands at (4, 4). Column 3 is x = -1, so (3, 7) is off the screen although
  // its row is on it.
  ASSERT_TRUE(capture(-4, -4, 8, 8, c));
  EXPECT_EQ(c.rgbAt(0, 0), 0u);
  EXPECT_EQ(c.rgbAt(3, 7), 0u);
  EXPECT_EQ(c.rgbAt(4, 4), 0x00FF00u);
  Capture beyond;
  // A rectangle wholly off the screen still succeeds, as a black bitmap.
  ASSERT_TRUE(capture(sw + 10, sh + 10, 3, 3, beyond));
  EXPECT_EQ(beyond.rgbAt(1, 1), 0u);
  EXPECT_EQ(screenCapture(0, 0, 0, 5), nullptr);
  EXPECT_EQ(screenCapture(0, 0, 5, -1), nullptr);
  EXPECT_EQ(screenCapture(0, 0, 1 << 15, 1 << 14), nullptr);  // beyond 2^28 pixels
}

TEST(X11ScreenClipboard, OtherProgramsReadTheTextUntilReplaced) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (DISPLAY unset): run under xvfb-run";
  // Success is returned after the owner has confirmed the selection, so the text can be read
  // without a pause.
  ASSERT_EQ(clipboardSetText("first text"), 1);
  EXPECT_EQ(readClipboard(), "first text");
  EXPECT_EQ(readClipboard(), "first text");  // still served
  ASSERT_EQ(clipboardSetText("second, longer text\nwith a line"), 1);
  EXPECT_EQ(readClipboard(), "second, longer text\nwith a line");
  // An empty text is still owned and served, which replaces the previous one.
  ASSERT_EQ(clipboardSetText(""), 1);
  EXPECT_EQ(readClipboard(), "");
}
