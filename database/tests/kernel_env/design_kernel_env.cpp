// The design kernel installed once for a whole test program, before its first test: the test
// programs whose tests build databases that read and save whole database folders link it, so
// that every member of those databases has its owner.
#include <gtest/gtest.h>

#include "install/install.h"

namespace {

class DesignKernel : public ::testing::Environment {
 public:
  void SetUp() override { installDesignKernel(); }
};

::testing::Environment* const g_designKernel =
    ::testing::AddGlobalTestEnvironment(new DesignKernel);

}  // namespace
