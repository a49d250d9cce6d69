// The navigation reference file (".rnav"): RNavDb::loadFile, then the links it makes.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "navigation/rnav_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/RNav/reference.rnav";
  if (!fuzzWriteFile(path, data, size)) return 0;
  RNav nav;
  if (nav.loadFile(path.c_str())) nav.link();
  return 0;
}
