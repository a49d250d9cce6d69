// The runtime export ("<build folder>/drone.rt"): the engine's Database::readRuntime. The HMI
// section's managers come from a factory of its own here ("Lamps": sprites of the base layout
// alone), so that the sections' sprite reader is reached.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "database/database.h"
#include "engine/install.h"
#include "fuzz/fuzz_support.h"
#include "hmi/sprite_mgr.h"

namespace {

class BaseSpriteMgr : public SpriteMgr {
 public:
  explicit BaseSpriteMgr(const char* name) : SpriteMgr(SP_Lamp, name, nullptr, nullptr) {}
  Sprite* newSprite() override { return new Sprite(SP_Lamp, "", this, hmi); }
  const char* className() override { return "BaseSpriteMgr"; }
  const char* createSprite(const char*, int) override { return "no sprites made here"; }
  int writeSpt(const char*, const char*) override { return 0; }
  int importSpt(const char*, const char*, const char*) override { return 0; }
  int readSpt(const char*, const char*, int) override { return 0; }
};

SpriteMgr* makeManager(const char* name) {
  return std::strcmp(name, "Lamps") == 0 ? new BaseSpriteMgr(name) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int engine = (installEngine(), setSpriteMgrFactory(makeManager), 1);
  (void)engine;
  const std::string folder = fuzzInstall() + "/Runtime";
  if (!fuzzWriteFile(folder + "/drone.rt", data, size)) return 0;
  Database db;
  db.readRuntime(folder.c_str(), "drone");
  return 0;
}
