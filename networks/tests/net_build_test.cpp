// Which build the network objects use: the design build unless the process is an engine and
// an engine build is registered.
#include <gtest/gtest.h>

#include "core/kernel_flavour.h"
#include "networks/net_box.h"

namespace {

class KeptAsRead : public NetBuild {
 public:
  bool laysOutBoxes() const override { return false; }
};

// Back to the design flavour and no engine build, as this program runs.
class BuildRegistration : public ::testing::Test {
 protected:
  void TearDown() override {
    kernelSetEngine(0);
    setEngineNetBuild(nullptr);
  }
  KeptAsRead engineBuild;
};

TEST_F(BuildRegistration, TheEngineBuildServesTheEngineFlavourOnly) {
  struct Case {
    bool registered;
    int engine;
    bool engineBuildUsed;
  };
  const Case cases[] = {{false, 0, false}, {false, 1, false}, {true, 0, false}, {true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "registered " << c.registered << ", engine " << c.engine);
    setEngineNetBuild(c.registered ? &engineBuild : nullptr);
    kernelSetEngine(c.engine);
    EXPECT_EQ(&netBuild() == &engineBuild, c.engineBuildUsed);
    EXPECT_EQ(netBuild().laysOutBoxes(), !c.engineBuildUsed);
  }
}

}  // namespace
