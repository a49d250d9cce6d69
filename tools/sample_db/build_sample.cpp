// build_sample: writes the sample databases "viredored" (engine "target_and_drone") and
// "test_path_slide" (engine "test_path_slide") as the folders <parent>/viredored and
// <parent>/test_path_slide, checking each by loading it back. Refuses to write over an
// existing folder unless --force is given (the other database is still written). The path
// features come from the default feature library of <install>/Feature: CORVANE_DIR names the
// install (the build folder, which holds Feature/, will do). A database that fails leaves no
// folder this run made for it.
//   CORVANE_DIR=<install> build_sample <parent folder> [--force]
#include <cstdio>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "database/database.h"
#include "platform/fs.h"
#include "tools/sample_db/sample_db.h"
#include "tools/tool_common/tool_options.h"

namespace {

const std::vector<ToolOption> kOptions = {
    {"--force", 0, "", "write over an existing folder of a sample"},
};

const char* const kSynopsis =
    "<parent folder> [--force]\n"
    "  Writes the sample databases <parent>/viredored and <parent>/test_path_slide, each\n"
    "  checked by loading it back, and viredored's elevation grid into the folder Elev of the\n"
    "  data folder (CORVANE_DATA, else <install>/Data). CORVANE_DIR names the install, whose\n"
    "  Feature folder holds the default feature library. Status 0 both written; 1 one failed\n"
    "  (with the reason; no folder made for it is left); 2 a wrong command line.";

// Builds, saves and loads back one database; 1 done, 0 with a line on standard error.
int writeOne(const char* parent, const char* name, int (*build)(Database&, std::string*), int force) {
  int32_t counter = 0;
  int32_t* previous = setIdFileCounter(&counter);
  setIdMode(1);
  const std::string dir = std::string(parent) + "/" + name;
  // Taken before the save makes it: the folder a failed check removes again.
  const std::string made = firstMissingFolder(dir);
  std::string why;
  int ok = 1;
  {
    Database db;
    if (!build(db, &why) || !saveSample(db, parent, name, force, &why)) {
      std::fprintf(stderr, "build_sample: %s\n", why.c_str());
      ok = 0;
    }
  }
  if (ok) {
    Database check;
    if (!check.load(parent, name)) {
      const bool removed = !made.empty() && fsRemoveTree(made.c_str());
      std::fprintf(stderr, "build_sample: the folder %s written does not load again: %s%s\n",
                   dir.c_str(), check.messages ? check.messages : "",
                   removed ? "; the folder is removed" : "");
      ok = 0;
    }
  }
  clearIdFile();
  setIdFileCounter(previous);
  if (ok) std::printf("build_sample: %s written\n", dir.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  ToolArgs args;
  const int status =
      scanToolCommandLine(args, argc, argv, "build_sample", kSynopsis, kOptions, stdout, stderr);
  if (status != kToolGoOn) return status;
  std::vector<const char*> parents;
  for (int i = 1; i < argc; i++) {
    const std::string word = argv[i];
    if (word == "--force") continue;
    if (!word.empty() && word[0] == '-')
      return toolUsageError(stderr, "build_sample", kSynopsis, kOptions,
                            "unknown option " + word + " (a folder starting with '-' is "
                            "given as ./" + word + ")");
    parents.push_back(argv[i]);
  }
  if (parents.size() != 1 || *parents[0] == '\0')
    return toolUsageError(stderr, "build_sample", kSynopsis, kOptions,
                          parents.empty() ? "no parent folder named"
                                          : parents.size() > 1 ? "more than one parent folder"
                                                               : "the parent folder is empty");
  const int force = args.has("--force") ? 1 : 0;
  installSampleKinds();
  const int drone = writeOne(parents[0], "viredored", buildViredored, force);
  const int slide = writeOne(parents[0], "test_path_slide", buildTestPathSlide, force);
  return drone && slide ? kToolDone : kToolFailed;
}
