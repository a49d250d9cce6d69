// The sprite catalogue files ("<install>/Sprite/sprites.lst" and "sprites_user.lst"): the
// catalogue reader reads the input as both, then the entries are looked up and written back.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "hmi/sprite_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzzInstall() + "/side";
  const std::string path = folder + "/sprites.lst";
  if (!fuzzWriteFile(path, data, size)) return 0;
  SpriteCatalogue catalogue;
  spriteReadListFile(catalogue, path.c_str(), 0);
  spriteReadListFile(catalogue, path.c_str(), 1);
  for (const SpriteCatalogueEntry& e : catalogue.entries)
    if (e.Name.size() > 49 || e.DLL.size() > 49 || e.DLL.find('/') != std::string::npos)
      __builtin_trap();  // a refused field came through
  spriteWriteListsTo(catalogue, folder.c_str());
  return 0;
}
