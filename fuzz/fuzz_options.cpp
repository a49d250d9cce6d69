// The database options file ("<database>.opt"): DbOptions::load.
#include <cstddef>
#include <cstdint>

#include "database/db_options.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/F.opt";
  if (!fuzzWriteFile(path, data, size)) return 0;
  DbOptions options;
  // Nothing is checked after the load, so a bad input shows itself only by a crash, hang or
  // sanitizer report.
  options.load(path.c_str());
  return 0;
}
