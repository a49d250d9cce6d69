// The fixture maker (codegen_make_fixture) remakes the committed fixture databases of the test
// data: run into a scratch folder, every fixture folder it writes holds the same files, byte for
// byte, as the committed one, no file or folder missing or extra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/tests/support/gen_test_env.h"
#include "engine/tests/support/engine_run.h"
#include "platform/fs.h"

namespace {

// The names in a folder, folders marked by a trailing '/', sorted.
std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<FsEntry> entries;
  std::vector<std::string> names;
  if (!fsListDir(folder.c_str(), entries)) return names;
  for (const FsEntry& e : entries) names.push_back(e.name + (e.isDir ? "/" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

// Where two texts first differ: the line number and both lines.
std::string firstDifference(const std::string& made, const std::string& kept) {
  size_t at = 0;
  while (at < made.size() && at < kept.size() && made[at] == kept[at]) at++;
  const size_t start = made.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
  const auto lineAt = [from](const std::string& text) {
    const size_t end = text.find('\n', from);
    return from >= text.size() ? std::string("(end of file)") : text.substr(from, end - from);
  };
  const int line = 1 + (int)std::count(made.begin(), made.begin() + (long)from, '\n');
  return "line " + std::to_string(line) + ": made \"" + lineAt(made) + "\", committed \"" + lineAt(kept) + "\"";
}

// The tree made against the tree kept: every difference, one line each (none when the same).
void compareTrees(const std::string& made, const std::string& kept, const std::string& path,
                  std::vector<std::string>& differences) {
  const std::vector<std::string> a = entriesOf(made), b = entriesOf(kept);
  for (const std::string& name : b)
    if (!std::binary_search(a.begin(), a.end(), name)) differences.push_back(path + name + ": not made");
  for (const std::string& name : a) {
    if (!std::binary_search(b.begin(), b.end(), name)) {
      differences.push_back(path + name + ": made, not committed");
    } else if (name.back() == '/') {
      const std::string sub = name.substr(0, name.size() - 1);
      compareTrees(made + "/" + sub, kept + "/" + sub, path + name, differences);
    } else {
      const std::string x = gentest::readAll(made + "/" + name), y = gentest::readAll(kept + "/" + name);
      if (x != y) differences.push_back(path + name + ": " + firstDifference(x, y));
    }
  }
}

// The test data's fixture folders: all but the goldens.
std::vector<std::string> fixtureFolders() {
  std::vector<std::string> out;
  for (const std::string& name : entriesOf(gentest::dataDir()))
    if (name.back() == '/' && name != "golden/") out.push_back(name.substr(0, name.size() - 1));
  return out;
}

class FixtureRemake : public testing::Test {
 protected:
  void SetUp() override {
    gentest::setUpProcess();
    const char* bin = std::getenv("CRV_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "CRV_BIN_DIR names the build's programs";
    maker = std::string(bin) + "/codegen_make_fixture";
    scratch = gentest::freshScratch("fixture_remake");
    ASSERT_TRUE(fsMakeDirs((scratch + "/data").c_str()));
  }

  // The maker with these arguments after its own name: its exit code, its output in *out.
  int runMaker(const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> argv = {maker};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string log = scratch + "/maker.txt";
    const int rc = gentest::runToEnd(argv, log, 600000);
    *out = gentest::readAll(log);
    return rc;
  }

  std::string maker, scratch;
};

// A whole run makes every fixture folder of the test data and nothing else, each file the same
// bytes as the committed one.
TEST_F(FixtureRemake, EveryFixtureIsMadeAsCommitted) {
  const std::vector<std::string> kept = fixtureFolders();
  ASSERT_FALSE(kept.empty()) << gentest::dataDir();
  std::string out;
  ASSERT_EQ(runMaker({scratch + "/data"}, &out), 0) << out;
  std::vector<std::string> differences;
  const std::vector<std::string> made = entriesOf(scratch + "/data");
  for (const std::string& name : kept)
    if (!std::binary_search(made.begin(), made.end(), name + "/")) differences.push_back(name + "/: not made");
  for (const std::string& name : made)
    if (!std::binary_search(kept.begin(), kept.end(), name.substr(0, name.size() - 1)))
      differences.push_back(name + ": made, not committed");
  for (const std::string& name : kept)
    compareTrees(scratch + "/data/" + name, gentest::dataDir() + "/" + name, name + "/", differences);
  std::string all;
  for (const std::string& d : differences) all += d + "\n";
  EXPECT_TRUE(differences.empty()) << all;
}

// One fixture made alone (no other made before it in the process) is the committed one too;
// an unknown name or a wrong argument count makes nothing, with a line saying why.
TEST_F(FixtureRemake, OneFixtureAloneAndWrongArguments) {
  std::string out;
  for (const char* name : {"hla_federate", "gen_chart"}) {
    SCOPED_TRACE(name);
    const std::string folder = scratch + "/one";
    ASSERT_EQ(runMaker({folder, name}, &out), 0) << out;
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{std::string(name) + "/"});
    std::vector<std::string> differences;
    compareTrees(folder + "/" + name, gentest::dataDir() + "/" + name, std::string(name) + "/", differences);
    EXPECT_TRUE(differences.empty()) << (differences.empty() ? "" : differences[0]);
    fsRemoveTree(folder.c_str());
  }
  const struct {
    std::vector<std::string> args;
    const char* said;
  } wrong[] = {
      {{scratch + "/none", "gen_nothing"}, "no fixture gen_nothing\n"},
      {{}, "usage: codegen_make_fixture <parent folder> [fixture name]\n"},
      {{scratch + "/none", "gen_fixture", "more"}, "usage: codegen_make_fixture"},
  };
  for (const auto& w : wrong) {
    EXPECT_EQ(runMaker(w.args, &out), 2) << out;
    EXPECT_NE(out.find(w.said), std::string::npos) << out;
  }
  EXPECT_TRUE(entriesOf(scratch + "/none").empty());
}

}  // namespace
