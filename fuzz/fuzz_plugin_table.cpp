// The plug-in table ("<database>.plg"): PluginTable::load (the table is read, no library is
// loaded).
#include <cstddef>
#include <cstdint>

#include "database/plugin_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/F.plg";
  if (!fuzzWriteFile(path, data, size)) return 0;
  PluginTable table;
  table.load(path.c_str());
  return 0;
}
