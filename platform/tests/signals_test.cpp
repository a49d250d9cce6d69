// Stop signals only post a flag.
#include "platform/signals.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(PlatformSignals, StopSignalsArePostedNotActedOn) {
  ASSERT_EQ(signalsInstallStopHandler(), 1);
  signalsClearStop();
  EXPECT_EQ(signalsStopPending(), 0);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    std::raise(s);  // the process goes on
    EXPECT_EQ(signalsStopPending(), s);
    signalsClearStop();
  }
  EXPECT_EQ(signalsStopPending(), 0);
  signalsRestoreDefaults();
}
