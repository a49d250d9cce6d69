// The second sample's copies and runtime export, written on the design side.
#include "generated/test_path_slide/tests/support/slide_export.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "codegen/driver/gen_program.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/tests/support/design_side.h"
#include "database/preferences.h"
#include "link/link_state.h"
#include "platform/environment.h"
#include "platform/file_copy.h"
#include "platform/fs.h"
#include "tools/sample_db/sample_db.h"

// Makes a private copy of a shipped sample database for the tests and writes its runtime export.
// writeSlideExport calls loadSlideCopy inside asDesignSide; loadSlideCopy copies the sample's
// files under the scratch folder and loads that copy, so adjustments never touch the shipped
// database. Both call slideSetUp first, where a static flag makes later calls return at once. When
// either fails it returns 0 and puts a text in *why.
void slideSetUp() {
  static int done = 0;
  if (done) return;
  done = 1;
  // The install is the build folder, named as the build names it to corvane_gen.
  const char* build = std::getenv("CRV_BUILD_DIR");
  const char* bin = std::getenv("CRV_BIN_DIR");
  // CRV_BUILD_DIR wins. With only CRV_BIN_DIR set, say to "/b/bin", the install becomes
  // "/b/bin/.."; with neither, CORVANE_DIR keeps the value it had.
  if (build) envSet("CORVANE_DIR", build);
  else if (bin) envSet("CORVANE_DIR", (std::string(bin) + "/..").c_str());
  envUnset("CORVANE_DATA");
  installSampleKinds();
  genProcessSetUp();
  std::string why;
  // A failed binding is only printed: done is already 1, so later calls do not try it again.
  if (!bindSampleFeatures(&why)) std::fprintf(stderr, "sample features: %s\n", why.c_str());
  const char* libDir = std::getenv("CRV_LIB_DIR");
  if (libDir)
    std::snprintf(preferences()->pluginFolder, sizeof preferences()->pluginFolder, "%s", libDir);
}

std::string shippedSlide() {
  const char* samples = std::getenv("CRV_SAMPLES");
  return samples ? std::string(samples) + "/test_path_slide" : std::string();
}

std::vector<std::string> filesOf(const std::string& dir) {
  std::vector<FsEntry> entries;
  fsListDir(dir.c_str(), entries);
  std::vector<std::string> names;
  for (const FsEntry& e : entries)
    if (!e.isDir) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Stops at the first file that fails, leaving those copied before it in place.
int copyFiles(const std::string& from, const std::string& to) {
  if (!fsMakeDirs(to.c_str())) return 0;
  for (const std::string& f : filesOf(from))
    if (fsCopyToNew((from + "/" + f).c_str(), (to + "/" + f).c_str()) != 1) return 0;
  return 1;
}

int loadSlideCopy(Database& db, const std::string& scratch, std::string* why) {
  slideSetUp();
  const std::string from = shippedSlide();
  if (from.empty()) {
    *why = "CRV_SAMPLES is not set";
    return 0;
  }
  if (!copyFiles(from, scratch + "/design/test_path_slide")) {
    *why = "cannot copy " + from;
    return 0;
  }
  if (db.load((scratch + "/design").c_str(), "test_path_slide") != 1) {
    *why = db.messages ? db.messages : "the load failed";
    return 0;
  }
  return 1;
}

int writeSlideExport(const std::string& scratch, const std::string& folder, std::string* why,
                     const std::function<void(Database&)>& adjust) {
  // The kernel is installed before the first database is made.
  slideSetUp();
  return asDesignSide([&] {
    // Local to the lambda, so the database is destroyed before asDesignSide returns.
    Database db;
    if (!loadSlideCopy(db, scratch, why)) return 0;
    db.setStartScenario(test_path_slide::kScenarioName);
    // Runs after the start scenario is set, so adjust can replace that choice too.
    if (adjust) adjust(db);
    fsMakeDirs(folder.c_str());
    if (db.writeRuntime(folder.c_str(), db.options.targetName) == 1) return 1;
    *why = db.messages ? db.messages : "the export failed";
    return 0;
  });}
