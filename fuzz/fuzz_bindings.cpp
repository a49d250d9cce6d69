// The variable bindings ("<database>.bdr"): BindingTable::read.
#include <cstddef>
#include <cstdint>

#include "dbobj/bindings.h"
#include "fuzz/fuzz_support.h"

// Puts the input in a file, since the reader takes a path, and parses it into a fresh table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/F.bdr";
  // A failed write skips the input, reporting nothing.
  if (!fuzzWriteFile(path, data, size)) return 0;
  BindingTable table;
  table.read(path.c_str());
  return 0;
}
