// The set-up the sample's test suites share.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/preferences.h"
#include "tools/sample_db/sample_db.h"

// The build folder is the install: its Feature folder holds the default feature library and
// its catalogue. The sample's kinds are installed and its features bound; the plug-in folder
// holds the default drawing plug-in, as rundesk's does (a load keeps the library names of the
// plug-in table only for libraries it finds).
inline void setUpSampleSuite() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  if (bin != nullptr) setenv("CORVANE_DIR", (std::string(bin) + "/..").c_str(), 1);
  unsetenv("CORVANE_DATA");
  installSampleKinds();
  std::string why;
  ASSERT_EQ(bindSampleFeatures(&why), 1) << why;
  const char* libDir = std::getenv("CRV_LIB_DIR");
  if (libDir != nullptr)
    std::snprintf(preferences()->pluginFolder, sizeof preferences()->pluginFolder, "%s", libDir);
}
