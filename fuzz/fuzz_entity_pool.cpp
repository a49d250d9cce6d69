// The shared entity pool as an engine left it: the input lies over the pool's words of the
// update block (switch, size, search start) and then over the slots. The GUI joins the live
// pool (slots kept), takes a free slot, binds a runtime entity to a slot the input names and
// places it on the map.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "fuzz/fuzz_support.h"
#include "link/entity_pool.h"
#include "link/link_attach.h"
#include "link/link_state.h"

namespace {
constexpr int kSlots = 16;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzInstall();
  static Database* db = new Database;
  static ScnRep* scenario = new ScnRep(db);   // its map area places the entities
  auto upd = std::make_unique<UpdSharedMem>();
  std::memset(upd.get(), 0, sizeof(UpdSharedMem));
  const size_t words = 4 * sizeof(int32_t);   // pool_switch, pool_size, pool_start, pool_used
  std::memcpy(&upd->pool_switch, data, size < words ? size : words);
  const uint8_t* rest = size > words ? data + words : nullptr;
  const size_t restSize = size > words ? size - words : 0;
  auto block = std::make_unique<EntityExport[]>(kSlots);
  std::memset(block.get(), 0, sizeof(EntityExport) * kSlots);
  if (rest) std::memcpy(block.get(), rest, restSize < sizeof(EntityExport) * kSlots
                                                ? restSize : sizeof(EntityExport) * kSlots);

  UpdSharedMem* previous = upd_shm;
  upd_shm = upd.get();
  if (entityPool.bind(upd.get(), block.get(), sizeof(EntityExport) * kSlots, kSlots, false, true)) {
    const int slot = entityPool.findFree();
    if (slot >= 0) entityPool.bindSlot(slot, 7);
    for (int i = 0; i < entityPool.size(); i++) {
      const EntityExport* r = entityPool.record(i);
      if (!r || r->free) continue;
      EntRep entity(scenario, 14);
      entity.bindExport(r->slot);   // the slot number the engine stamped into the record
      int pos[2];
      entity.getPos(0, pos);
      entity.setScenario(nullptr);
    }
    if (slot >= 0) entityPool.freeSlot(slot);
    entityPool.detach();
  }
  upd_shm = previous;
  return 0;
}
