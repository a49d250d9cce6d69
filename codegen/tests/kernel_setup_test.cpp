// A design program whose kernel is not set up (its composition root not called) has its database
// operations refused, each with a line naming the calls it left out, and writes nothing; with
// every call made the same program saves, exports and loads. The program runs in a process of
// its own (codegen_kernel_probe), since a call once made stays made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/tests/support/gen_test_env.h"
#include "core/paths.h"
#include "platform/fs.h"

namespace {

struct Probe {
  int status = -1;
  std::string said;
};

Probe runProbe(const std::string& parent, const std::vector<std::string>& calls) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  Probe p;
  if (!bin) return p;
  std::vector<std::string> args = {std::string(bin) + "/codegen_kernel_probe", parent};
  args.insert(args.end(), calls.begin(), calls.end());
  const std::string log = parent + ".txt";
  p.status = gentest::runToEnd(args, log, 120000);
  p.said = gentest::readAll(log);
  return p;
}

TEST(KernelSetUp, ADatabaseOperationNamesTheInstallCallsLeftOut) {
  const std::string scratch = gentest::freshScratch("kernel_setup");
  ASSERT_TRUE(fsMakeDirs(scratch.c_str()));
  const struct {
    std::vector<std::string> calls;
    const char* missing;
  } cases[] = {
      {{}, "installDesignKernel() was"},
      // The owners' own calls are no composition root: the program is still refused.
      {{"networks", "viewers", "hmi"}, "installDesignKernel() was"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string parent = scratch + "/case" + std::to_string(n++);
    ASSERT_TRUE(fsMakeDirs(parent.c_str()));
    const Probe p = runProbe(parent, c.calls);
    SCOPED_TRACE(c.missing);
    ASSERT_EQ(p.status, 0) << p.said;
    EXPECT_NE(p.said.find("save 0 export 0 load 0\n"), std::string::npos) << p.said;
    // Said once when the first database is made, where a program that goes on with a null
    // member sees it first.
    const std::string made = std::string("Database: the kernel is not set up: ") + c.missing;
    EXPECT_EQ(p.said.find(made), p.said.rfind(made)) << p.said;
    EXPECT_LT(p.said.find(made), p.said.find("database save of")) << p.said;
    const std::string tail = std::string(": the kernel is not set up: ") + c.missing +
                             " not called (each install call of the kernel is made once, before the "
                             "first Database); ";
    EXPECT_NE(p.said.find("database save of " + parent + "/probe" + tail +
                          "nothing written, the files on disk are unchanged\n"),
              std::string::npos)
        << p.said;
    EXPECT_NE(p.said.find("runtime export " + parent + "/probe.rt" + tail + "nothing written"),
              std::string::npos)
        << p.said;
    EXPECT_NE(p.said.find("database load of " + parent + "/probe" + tail + "database unchanged\n"),
              std::string::npos)
        << p.said;
    // The line is in the database's messages too, for a program that shows them.
    EXPECT_NE(p.said.find("messages: database save of "), std::string::npos) << p.said;
    FsInfo info;
    EXPECT_FALSE(fsStat((parent + "/probe").c_str(), &info)) << "nothing is written";
    EXPECT_FALSE(fileExists((parent + "/probe.rt").c_str()));
  }
  // Every call made: the same operations go through.
  const std::string parent = scratch + "/whole";
  ASSERT_TRUE(fsMakeDirs(parent.c_str()));
  const Probe whole = runProbe(parent, {"kernel"});
  ASSERT_EQ(whole.status, 0) << whole.said;
  EXPECT_NE(whole.said.find("save 1 export 1 load 1\n"), std::string::npos) << whole.said;
  EXPECT_EQ(whole.said.find("the kernel is not set up"), std::string::npos) << whole.said;
  EXPECT_TRUE(fileExists((parent + "/probe/probe.db").c_str()));
  fsRemoveTree(scratch.c_str());
}

}  // namespace
