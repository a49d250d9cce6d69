// build_sample: writes the sample database "viredored" (engine "target_and_drone") as the
// folder <parent>/viredored, checking it by loading it back. Refuses to write over an
// existing folder unless --force is given. The path feature comes from the default feature
// library of <install>/Feature: CORVANE_DIR names the install (the build folder, which holds
// Feature/, will do).
//   CORVANE_DIR=<install> build_sample <parent folder> [--force]
#include <cstdio>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "database/database.h"
#include "tools/sample_db/sample_db.h"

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
  int32_t counter = 0;
  setIdFileCounter(&counter);
  setIdMode(1);
  std::string why;
  {
    Database db;
    if (!buildViredored(db, &why)) {
      std::fprintf(stderr, "build_sample: %s\n", why.c_str());
      return 1;
    }
    if (!saveSample(db, parent, "viredored", force, &why)) {
      std::fprintf(stderr, "build_sample: %s\n", why.c_str());
      return 1;
    }
  }
  Database check;
  if (!check.load(parent, "viredored")) {
    std::fprintf(stderr, "build_sample: the folder written does not load again: %s\n",
                 check.messages ? check.messages : "");
    return 1;
  }
  std::printf("build_sample: %s/viredored written\n", parent);
  return 0;
}
