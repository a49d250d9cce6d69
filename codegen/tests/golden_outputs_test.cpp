// Every file corvane_gen writes for each fixture database and each sample, byte for byte
// against its golden (golden/outputs/<case>/...): the sources with every family's text (the
// CIGI, DDS, STANAG 4586, HMI and SQL families among them), the build files, the IDL and the
// side files. The folders of this machine are written as tokens: <out> the out folder,
// <database> the database folder, <install> the install tree (CORVANE_DIR). Rewriting them on
// purpose: CRV_WRITE_GOLDEN=1 (see support/golden.h), which also drops goldens of files the
// generator no longer writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "codegen/tests/support/gen_test_env.h"
#include "codegen/tests/support/golden.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

using gentest::matchesGolden;

// The files under folder (relative paths, '/' between folders), sorted.
void filesUnder(const std::string& folder, const std::string& prefix, std::set<std::string>& out) {
  std::vector<FsEntry> entries;
  if (!fsListDir(folder.c_str(), entries)) return;
  for (const FsEntry& e : entries) {
    if (e.isDir) filesUnder(folder + "/" + e.name, prefix + e.name + "/", out);
    else out.insert(prefix + e.name);
  }
}

struct Case {
  const char* name;      // the golden folder golden/outputs/<name>
  const char* root;      // "data": the test data; "samples": the console samples
  const char* database;  // the database folder under root
  std::vector<std::string> options;   // corvane_gen's switches before the folders
};

const Case kCases[] = {
    {"gen_fixture", "data", "gen_fixture", {}},
    {"gen_logic", "data", "gen_logic", {}},
    {"gen_sql", "data", "gen_sql", {}},
    {"gen_chart", "data", "gen_chart", {}},
    {"gen_classes", "data", "gen_classes", {}},
    {"gen_hmi", "data", "gen_hmi", {}},
    {"gen_stanag", "data", "gen_stanag", {}},
    {"net_exchange", "data", "net_exchange", {}},
    {"hla_federate", "data", "hla_federate", {}},
    {"hla_federate_standard_rti", "data", "hla_federate", {"--standard-rti"}},
    {"target_and_drone", "samples", "viredored", {}},
    {"test_path_slide", "samples", "test_path_slide", {}},
};

TEST(GoldenOutputs, EveryFileOfEveryFixtureEqualsItsGolden) {
  gentest::setUpProcess();
  const char* samples = std::getenv("CRV_SAMPLES");
  ASSERT_NE(samples, nullptr) << "CRV_SAMPLES is not set";
  ASSERT_NE(std::getenv("CORVANE_DIR"), nullptr);
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string database =
        (std::string(c.root) == "data" ? gentest::dataDir() : std::string(samples)) + "/" + c.database;
    // The program itself, in a process of its own: what a user's run writes.
    const std::string scratch = gentest::freshScratch(std::string("golden_") + c.name);
    const std::string out = scratch + "/out";
    ASSERT_TRUE(fsMakeDirs(scratch.c_str()));
    std::vector<std::string> args = {std::string(bin) + "/corvane_gen"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(database);
    args.push_back(out);
    const std::string log = scratch + "/corvane_gen.txt";
    ASSERT_EQ(gentest::runToEnd(args, log, 60000), 0) << gentest::readAll(log);
    const std::string genOut = gentest::readAll(log);

    std::set<std::string> files;
    filesUnder(out, "", files);
    ASSERT_FALSE(files.empty()) << genOut;
    const std::string goldens = "outputs/" + std::string(c.name);
    if (gentest::rewritingGoldens()) fsRemoveTree((gentest::goldenFolder() + "/" + goldens).c_str());
    for (const std::string& file : files)
      EXPECT_TRUE(matchesGolden(goldens + "/" + file, gentest::withFolderTokens(gentest::readAll(out + "/" + file), database, out))) << file;

    // No golden is left of a file the generator no longer writes.
    std::set<std::string> kept;
    filesUnder(gentest::goldenFolder() + "/" + goldens, "", kept);
    for (const std::string& file : kept)
      EXPECT_TRUE(files.count(file)) << file << " has a golden but is no longer written";
  }
}

}  // namespace
