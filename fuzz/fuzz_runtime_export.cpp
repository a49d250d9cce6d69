// The runtime export ("<build folder>/drone.rt"): the engine's Database::readRuntime.
#include <cstddef>
#include <cstdint>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int engine = (kernelSetEngine(1), 1);   // an engine reads the export
  (void)engine;
  const std::string folder = fuzzInstall() + "/Runtime";
  if (!fuzzWriteFile(folder + "/drone.rt", data, size)) return 0;
  Database db;
  db.readRuntime(folder.c_str(), "drone");
  return 0;
}
