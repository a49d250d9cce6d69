// Child programs: argument vectors, environment, output file, exit codes, timeouts.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/environment.h"

namespace {

// The process id in the name keeps test runs that go on side by side from writing to each other's
// files.
std::string scratch(const char* name) {
  return "/tmp/process_test_" + std::to_string(procSelfId()) + "_" + name;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// The second argument holds a variable, a semicolon and a space. A shell would expand or split it,
// so finding it whole in the output shows that the vector went straight to the program.
TEST(PlatformProcess, ArgumentsReachTheChildUnchangedAndItsOutputTheFile) {
  const std::string out = scratch("echo");
  const char* argv[] = {"/bin/echo", "a b", "$HOME;rm -rf x", nullptr};
  ProcSpawnOptions options;
  options.outputPath = out.c_str();
  // Starting status at -1 means that the 0 expected below has to come from procWait.
  int pid = 0, status = -1;
  ASSERT_EQ(procSpawn("/bin/echo", argv, &options, &pid), 1);
  ASSERT_EQ(procWait(pid, 10000, &status), PROC_EXITED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readAll(out), "a b $HOME;rm -rf x\n");  // no shell saw them
  unlink(out.c_str());
}

// One variable is added, one replaced and one removed, and env prints what the child really
// received. The file is read after procWait reports the exit, when the output is complete.
TEST(PlatformProcess, EnvironmentIsSetAndRemovedForTheChildOnly) {
  envSet("PROCESS_TEST_KEEP", "kept");
  envSet("PROCESS_TEST_DROP", "dropped");
  const std::string out = scratch("env");
  const char* argv[] = {"/usr/bin/env", nullptr};
  const char* set[] = {"PROCESS_TEST_NEW=new", "PROCESS_TEST_KEEP=changed", nullptr};
  const char* unset[] = {"PROCESS_TEST_DROP", nullptr};
  ProcSpawnOptions options;
  options.outputPath = out.c_str();
  options.setEnv = set;
  options.unsetEnv = unset;
  int pid = 0, status = -1;
  ASSERT_EQ(procSpawn("/usr/bin/env", argv, &options, &pid), 1);
  ASSERT_EQ(procWait(pid, 10000, &status), PROC_EXITED);
  const std::string env = readAll(out);
  EXPECT_NE(env.find("PROCESS_TEST_NEW=new\n"), std::string::npos);
  EXPECT_NE(env.find("PROCESS_TEST_KEEP=changed\n"), std::string::npos);
  // The old value must be gone as well: a second entry under the same name would pass the check
  // above.
  EXPECT_EQ(env.find("PROCESS_TEST_KEEP=kept"), std::string::npos);
  EXPECT_EQ(env.find("PROCESS_TEST_DROP"), std::string::npos);
  EXPECT_STREQ(getenv("PROCESS_TEST_DROP"), "dropped");  // ours unchanged
  // The variables were set in the test process itself, so they are taken out again for the tests
  // that follow.
  envUnset("PROCESS_TEST_KEEP");
  envUnset("PROCESS_TEST_DROP");
  unlink(out.c_str());
}

TEST(PlatformProcess, ExitCodesTimeoutsAndKills) {
  const char* fail[] = {"/bin/false", nullptr};
  int pid = 0, status = -1;
  ASSERT_EQ(procSpawn("/bin/false", fail, nullptr, &pid), 1);
  ASSERT_EQ(procWait(pid, 10000, &status), PROC_EXITED);
  EXPECT_EQ(status, 1);
  // The first wait collected the child, so a second one gives an error instead of repeating the
  // old status.
  EXPECT_EQ(procWait(pid, 0, &status), PROC_ERROR);  // already reaped

  const char* sleeper[] = {"/bin/sleep", "30", nullptr};
  ASSERT_EQ(procSpawn("/bin/sleep", sleeper, nullptr, &pid), 1);
  // The child sleeps 30 s against a wait of 50 ms. A timeout leaves it running and its pid valid,
  // which the procTerminate below relies on.
  EXPECT_EQ(procWait(pid, 50, &status), PROC_TIMEOUT);
  ASSERT_EQ(procTerminate(pid), 1);
  ASSERT_EQ(procWait(pid, 10000, &status), PROC_SIGNALLED);
  // After PROC_SIGNALLED, status holds the signal number, not an exit code.
  EXPECT_EQ(status, SIGTERM);

  ASSERT_EQ(procSpawn("/bin/sleep", sleeper, nullptr, &pid), 1);
  procKillAndReap(pid);
  EXPECT_EQ(procWait(pid, 0, &status), PROC_ERROR);

  const char* missing[] = {"/no/such/program", nullptr};
  // A program that cannot be started is reported by procSpawn itself, so there is no child to wait
  // for.
  EXPECT_EQ(procSpawn("/no/such/program", missing, nullptr, &pid), 0);
  EXPECT_EQ(procSpawn(nullptr, missing, nullptr, &pid), 0);
}
