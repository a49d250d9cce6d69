// The design kernel installed once for a whole test program, before its first test: the test
// programs whose tests build databases that read and save whole database folders link it, so
// that every member of those databases has its owner. A test that takes an owner away (an
// uninstall call, a maker of its own) has it back at the start of the next test: the members'
// and the scenario managers' makers and the map-area seam are put back as installed.
#include <gtest/gtest.h>

#include "database/db_parts.h"
#include "install/install.h"

namespace {

struct Installed {
  DbPartMaker parts[DBP_COUNT] = {};
  ScnManagerMaker managers[SCM_COUNT] = {};
  MapAreaSeam* mapArea = nullptr;
} g_installed;

class DesignKernel : public ::testing::Environment {
 public:
  void SetUp() override {
    installDesignKernel();
    for (int i = 0; i < DBP_COUNT; i++) g_installed.parts[i] = dbPartMaker((DbPartId)i);
    for (int i = 0; i < SCM_COUNT; i++)
      g_installed.managers[i] = scnManagerMaker((ScnManagerId)i);
    g_installed.mapArea = mapAreaSeam();
  }
};

class OwnersBack : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!g_installed.mapArea) return;  // before the environment's set-up
    for (int i = 0; i < DBP_COUNT; i++) setDbPartMaker((DbPartId)i, g_installed.parts[i]);
    for (int i = 0; i < SCM_COUNT; i++)
      setScnManagerMaker((ScnManagerId)i, g_installed.managers[i]);
    setMapAreaSeam(g_installed.mapArea);
  }
};

::testing::Environment* const g_designKernel =
    ::testing::AddGlobalTestEnvironment(new DesignKernel);

struct ListenerAdded {
  ListenerAdded() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnersBack);
  }
} g_listenerAdded;

}  // namespace
