// Writes the runtime export of the network fixture (codegen/tests/data/net_exchange, the folder
// CRV_TEST_DATA names the parent of) into a folder, as the network tests write it for their
// engine: the N-engine benchmark's engines all read that one export.
// Usage: CRV_TEST_DATA=<codegen/tests/data> CRV_BIN_DIR=<build>/bin dis_engines_export <folder>
#include <cstdio>
#include <string>

#include "codegen/tests/support/gen_test_env.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: dis_engines_export <folder>\n", stderr);
    return 2;
  }
  gentest::setUpProcess();
  const std::string folder = argv[1];
  if (gentest::writeFixtureExport(folder + "/scratch", folder, "net_exchange") != 1) {
    std::fprintf(stderr, "dis_engines_export: the export of net_exchange could not be written into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
