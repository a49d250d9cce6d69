// The FLTK dialog layer on the test display: list boxes, buttons at their dialog-unit
// positions, and the OpenGL view that is created once, repaints from the timer its handlers ask
// for (and not at all while they ask for none) and is read back.
#include "platform/dialog/dialog.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/signals.h"

namespace {

bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d && dialogHasDisplay();
}

}  // namespace

TEST(Dialog, ListBoxesKeepTheirRowsAndCurrentRow) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  Dialog d(100, 80, "lists");
  int selections = 0;
  d.addListBox(7, DlgRect{5, 5, 60, 40}, [&selections] { selections++; });
  EXPECT_EQ(d.listCurrent(7), -1);
  d.listAdd(7, "Basic");
  d.listAdd(7, "Basic1");
  EXPECT_EQ(d.listCount(7), 2);
  EXPECT_EQ(d.listText(7, 1), "Basic1");
  EXPECT_EQ(d.listText(7, 2), "");
  d.listSetCurrent(7, 1);
  EXPECT_EQ(d.listCurrent(7), 1);
  d.listSetCurrent(7, 5);   // no such row: unchanged
  EXPECT_EQ(d.listCurrent(7), 1);
  d.listClear(7);
  EXPECT_EQ(d.listCount(7), 0);
  EXPECT_EQ(d.listCurrent(7), -1);
  // Unknown ids are ignored.
  d.listAdd(99, "x");
  EXPECT_EQ(d.listCount(99), 0);
  EXPECT_EQ(selections, 0);   // changes made by the program are no user selections
  EXPECT_EQ(d.pixelWidth(), 100 * kDialogUnitPixels);
  EXPECT_EQ(d.pixelHeight(), 80 * kDialogUnitPixels);
}

TEST(Dialog, TheGlViewIsMadeOnceAndRepaintsFromItsTimerUntilTheDialogEnds) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  Dialog d(120, 100, "view");
  int created = 0, frames = 0, destroyed = 0;
  int width = 0, height = 0;
  unsigned char pixel[4] = {0, 0, 0, 0};
  GlViewHandlers h;
  h.create = [&](int w, int hh) {
    created++;
    width = w;
    height = hh;
    return 0;
  };
  h.paint = [&](int, int) {
    frames++;
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    if (frames == 5) d.endModal(3);
  };
  h.destroy = [&] { destroyed++; };
  h.nextFrame = [] { return 0.005; };
  d.addGlView(20, 10, 180, 150, h);
  EXPECT_EQ(d.runModal(), 3);   // five frames without any event from outside
  EXPECT_EQ(created, 1);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 140);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_EQ(pixel[2], 255);
}

TEST(Dialog, AViewThatRefusesCreationIsNeverPainted) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  Dialog d(200, 100, "refused");
  int frames = 0, tries = 0, otherFrames = 0;
  GlViewHandlers refused;
  refused.create = [&](int, int) {
    tries++;
    return -1;
  };
  refused.paint = [&](int, int) { frames++; };
  d.addGlView(10, 10, 150, 150, refused);
  // A second view keeps the loop going for a few frames, then ends it.
  GlViewHandlers other;
  other.create = [](int, int) { return 0; };
  other.paint = [&](int, int) {
    if (++otherFrames == 10) d.endModal(1);
  };
  other.nextFrame = [] { return 0.005; };
  d.addGlView(200, 10, 390, 150, other);
  EXPECT_EQ(d.runModal(), 1);
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(frames, 0);
}

TEST(Dialog, AViewThatAsksForNoFrameIsNotRepaintedWhileNothingHappens) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  Dialog d(200, 100, "idle");
  int idleFrames = 0, clockFrames = 0;
  GlViewHandlers idle;
  idle.create = [](int, int) { return 0; };
  idle.paint = [&](int, int) { idleFrames++; };
  d.addGlView(10, 10, 150, 150, idle);
  // A second view paints from its timer for about a fifth of a second, then ends the loop.
  GlViewHandlers clock;
  clock.create = [](int, int) { return 0; };
  clock.paint = [&](int, int) {
    if (++clockFrames == 20) d.endModal(1);
  };
  clock.nextFrame = [] { return 0.01; };
  d.addGlView(200, 10, 390, 150, clock);
  EXPECT_EQ(d.runModal(), 1);
  EXPECT_GE(idleFrames, 1);   // shown once
  EXPECT_LE(idleFrames, 2);   // an idle loop would have painted it with every frame of the other
}

// A stop request from the console ends the loop as a close does, while nothing is drawn.
TEST(Dialog, AStopSignalEndsTheLoop) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  Dialog d(60, 40, "stop");
  d.endOnStopSignal();
  std::atomic<bool> ended{false};
  std::thread sender([&d, &ended] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 1000 && !ended; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ended) d.endModal(1);   // the signal did not end it: the test fails instead of hanging
  });
  const int result = d.runModal();
  ended = true;
  sender.join();
  EXPECT_EQ(result, 0) << "the loop did not end on the signal";
  EXPECT_EQ(signalsStopPending(), SIGTERM);
  signalsClearStop();
  signalsRestoreDefaults();
}

// A message box open when the stop request comes closes, and the loop ends; a second box
// waiting behind it (the toolkit shows one at a time) does not hold the program either.
TEST(Dialog, AStopSignalClosesAnOpenMessageBox) {
  if (!haveDisplay()) GTEST_FAIL() << "no X display (run under xvfb-run)";
  Dialog d(60, 40, "stop");
  d.endOnStopSignal();
  messageBoxLater("first box", "stop test");
  messageBoxLater("second box", "stop test");
  std::atomic<bool> ended{false};
  std::thread sender([&ended] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 1000 && !ended; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ended) {
      // A box that stays open holds its own loop: end the test program rather than hang.
      std::fprintf(stderr, "the stop signal did not close the message box\n");
      std::_Exit(1);
    }
  });
  const int result = d.runModal();
  ended = true;
  sender.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(signalsStopPending(), SIGTERM);
  signalsClearStop();
  signalsRestoreDefaults();
}
