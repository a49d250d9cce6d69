// corvane_gen <database folder> <out folder>: loads the database as the runtime GUI does (the
// kernel's object kinds, the feature catalogue and the settings of CORVANE_DIR) and writes its
// engine sources into the out folder through generateDatabase.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"

int main(int argc, char** argv) {
  return corvaneGenMain(argc, argv, stdout, stderr);
}
