// The database main file ("<folder>/F/F.db"): Database::load on the input.
#include <cstddef>
#include <cstdint>

#include "database/database.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string parent = fuzzInstall() + "/dbs";
  if (!fuzzWriteFile(parent + "/F/F.db", data, size)) return 0;
  Database db;
  db.load(parent.c_str(), "F");
  return 0;
}
