// build_sample: writes the sample databases "viredored" (engine "target_and_drone") and
// "test_path_slide" (engine "test_path_slide") as the folders <parent>/viredored and
// <parent>/test_path_slide, checking each by loading it back. Refuses to write over an
// existing folder unless --force is given (the other database is still written). The path
// features come from the default feature library of <install>/Feature: CORVANE_DIR names the
// install (the build folder, which holds Feature/, will do).
//   CORVANE_DIR=<install> build_sample <parent folder> [--force]
#include <cstdio>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "database/database.h"
#include "tools/sample_db/sample_db.h"

namespace {

// Builds, saves and loads back one database; 1 done, 0 with a line on standard error.
int writeOne(const char* parent, const char* name, int (*build)(Database&, std::string*), int force) {
  int32_t counter = 0;
  int32_t* previous = setIdFileCounter(&counter);
  setIdMode(1);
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
      std::fprintf(stderr, "build_sample: the folder written does not load again: %s\n",
                   check.messages ? check.messages : "");
      ok = 0;
    }
  }
  clearIdFile();
  setIdFileCounter(previous);
  if (ok) std::printf("build_sample: %s/%s written\n", parent, name);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const char* parent = nullptr;
  int force = 0;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--force") == 0)
      force = 1;
    else if (parent == nullptr)
      parent = argv[i];
    else
      parent = "";
  }
  if (parent == nullptr || *parent == '\0') {
    std::fprintf(stderr, "usage: build_sample <parent folder> [--force]\n");
    return 2;
  }
  installSampleKinds();
  const int drone = writeOne(parent, "viredored", buildViredored, force);
  const int slide = writeOne(parent, "test_path_slide", buildTestPathSlide, force);
  return drone && slide ? 0 : 1;
}
