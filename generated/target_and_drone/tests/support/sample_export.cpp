// The sample's runtime export, written on the design side.
#include "generated/target_and_drone/tests/support/sample_export.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/preferences.h"
#include "database/database.h"
#include "database/tests/support/design_side.h"
#include "link/link_state.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/file_copy.h"
#include "tools/sample_db/sample_db.h"

// Copies the sample's database into a scratch folder, loads the copy, lets the caller adjust it
// and writes its runtime export. writeSampleExport runs the whole path and loadSampleCopy the part
// up to the load; both go through sampleSetUp, which acts once per process. Failures to copy, load
// or export return 0 with the reason in *why.
void sampleSetUp() {
  static int done = 0;
  if (done) return;
  // Set before the work, so a failed binding is reported once and not retried, and later changes
  // to the variables read below have no effect.
  done = 1;
  const char* bin = std::getenv("CRV_BIN_DIR");
  if (bin) envSet("CORVANE_DIR", (std::string(bin) + "/..").c_str());
  envUnset("CORVANE_DATA");
  installSampleKinds();
  std::string why;
  if (!bindSampleFeatures(&why)) std::fprintf(stderr, "sample features: %s\n", why.c_str());
  const char* libDir = std::getenv("CRV_LIB_DIR");
  if (libDir)
    std::snprintf(preferences()->pluginFolder, sizeof preferences()->pluginFolder, "%s", libDir);
}

int loadSampleCopy(Database& db, const std::string& scratch, std::string* why) {
  sampleSetUp();
  const char* samples = std::getenv("CRV_SAMPLES");
  if (!samples) {
    *why = "CRV_SAMPLES is not set";
    return 0;
  }
  const std::string from = std::string(samples) + "/viredored";
  const std::string to = scratch + "/design/viredored";
  fsMakeDirs(to.c_str());
  std::vector<FsEntry> entries;
  fsListDir(from.c_str(), entries);
  for (const FsEntry& e : entries) {
    // Only the files directly in the folder are copied.
    if (e.isDir) continue;
    if (fsCopyToNew((from + "/" + e.name).c_str(), (to + "/" + e.name).c_str()) != 1) {
      *why = "cannot copy " + e.name;
      return 0;
    }
  }
  // Takes the parent of the folder filled above, with the database's name given apart.
  if (db.load((scratch + "/design").c_str(), "viredored") != 1) {
    *why = db.messages ? db.messages : "the load failed";
    return 0;
  }
  return 1;
}

int writeSampleExport(const std::string& scratch, const std::string& folder, std::string* why,
                      const std::function<void(Database&)>& adjust) {
  // The kernel is installed before the first database is made.
  sampleSetUp();
  return asDesignSide([&] {
    Database db;
    if (!loadSampleCopy(db, scratch, why)) return 0;
    db.setStartScenario("Basic");
    // Runs after the start scenario is set, so it can replace that choice, and before the write,
    // so its changes reach the export.
    if (adjust) adjust(db);
    fsMakeDirs(folder.c_str());
    if (db.writeRuntime(folder.c_str(), db.options.targetName) == 1) return 1;
    *why = db.messages ? db.messages : "the export failed";
    return 0;
  });}
