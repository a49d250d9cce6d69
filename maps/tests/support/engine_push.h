// Test helper: an engine process that pushes events ("_Update"-style unless their code says
// otherwise) on the engine-to-GUI event ring, with this process attached as the GUI.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/rt_events.h"
#include "link/tests/support/link_test_support.h"

struct PushedEvent {
  std::string name;
  EvtData data;
  int code = 1010;   // the event code ("_Update" by default)
};

// Starts the engine, attaches this process as the GUI and returns once every event is on
// the ring (false when a step fails). The engine ends after engine.signal(); join it then.
bool pushFromEngine(ChildProcess& engine, const std::vector<PushedEvent>& events);

// A test whose link uses its own key slots: Base .. Base + 3 and the GUI ring's key.
template <int Base>
class LinkKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    releaseLink();
    setLinkKeys(Base);
  }
  void TearDown() override {
    releaseLink();
    removeLinkKeys(Base);
  }
};
