// Shared runtime entity pool.
#include "link/entity_pool.h"

#include <climits>

#include "core/shared_memory.h"
#include "link/link_state.h"
#include "link/shared_word.h"

namespace {
// Hands out numbered slots of a block of entity records that other processes can map too. The
// attach step checks the requested size and maps the block; binding then settles how many slots
// count and keeps that number in the update block. A slot's state is the free flag inside its own
// record. Searching does not claim anything: the slot found stays free until bindSlot clears its
// flag, and freeSlot sets it again.
bool poolFullReported = false;  // "Increase Runtime Entity Pool!!" once per process
}

int EntityPool::attach(UpdSharedMem* upd, int slots, bool keepSlots) {
  detach();
  if (!upd || slots < 1) return 0;
  // The size comes from the settings: a block's length is an int, and a record names its
  // slot in 16 bits.
  constexpr int kMostSlots = INT_MAX / static_cast<int>(sizeof(EntityExport));
  // Tested before the multiplication in the connect call, which would otherwise overflow an int:
  // with 92-byte records the limit is 23342213 slots.
  if (slots > kMostSlots) {
    linkLog("Runtime entity pool of %d entities refused: a block holds at most %d\n", slots,
            kMostSlots);
    return 0;
  }
  if (slots > ENTITY_POOL_MOST_SLOTS) {
    linkLog("Runtime entity pool of %d entities refused: a record's slot number goes to %d\n",
            slots, ENTITY_POOL_MOST_SLOTS);
    return 0;
  }
  const int32_t key = linkKey("CRV_ENT_SHMKEY", ENT_DEFAULT_KEY);
  linkLog("using CRV_ENT_SHMKEY 0x%08x\n", static_cast<unsigned>(key));
  int how = 0;
  void* block = SharedMemMgr::connect(key, slots * static_cast<int>(sizeof(EntityExport)), &how);
  if (!block) {
    linkLog("Cannot connect/create the runtime entity pool (key 0x%08x)\n",
            static_cast<unsigned>(key));
    return 0;
  }
  SharedMemList::add(key, "ent", block);
  // Key 0 counts as created, since no other process can have filled a private block; its size then
  // comes from slots and its flags get set.
  return bind(upd, block, SharedMemMgr::usableLength(block), slots,
              how == SHM_HOW_CREATED || key == 0, keepSlots);
}

int EntityPool::bind(UpdSharedMem* upd, void* block, int blockBytes, int slots, bool created,
                     bool keepSlots) {
  detach();
  if (!upd || !block || blockBytes <= 0) return 0;
  // Whole records only: 1000 bytes hold 10 records of 92 bytes, and the last 80 bytes stay unused.
  const int inBlock = blockBytes / static_cast<int>(sizeof(EntityExport));
  if (inBlock < 1) return 0;
  int size;
  if (created) {
    size = slots < inBlock ? slots : inBlock;
    wordStore(&upd->pool_size, size);
  } else {
    size = wordLoad(&upd->pool_size);
    // With room for 60 records, a stored size of 80 becomes 60 and is written back, while a stored
    // 50 is kept even if 100 were asked for.
    if (size < 1 || size > inBlock) {
      linkLog("Runtime entity pool: the update block gives %d slots for a block of %d: %d used\n",
              size, inBlock, inBlock);
      size = inBlock;
      wordStore(&upd->pool_size, size);
    } else if (size < slots) {
      linkLog("Cannot increase Entity Pool!\nRestart Corvane with the current database!\n");
    }
  }
  upd_ = upd;
  records_ = static_cast<EntityExport*>(block);
  size_ = size;
  // Runs after the three fields are set, because resetAll returns at once while records_ is null.
  if (created || !keepSlots) resetAll();
  return 1;
}

void EntityPool::detach() {
  upd_ = nullptr;
  records_ = nullptr;
  size_ = 0;
}

void EntityPool::resetAll() {
  if (!records_) return;
  for (int i = 0; i < size_; ++i) records_[i].free = 1;
  wordStore(&upd_->pool_start, 0);
}

int EntityPool::findFree() {
  if (!records_) return -1;
  int32_t start = wordLoad(&upd_->pool_start);
  // A start equal to size_ is valid: it is what remains after the last slot was handed out, and
  // the modulo below turns it into 0.
  if (start < 0 || start > size_) start = 0;  // a start from shared memory is only a hint
  for (int n = 0; n < size_; ++n) {
    // With 4 slots and start 3 the search visits 3, 0, 1, 2, so each slot is tested once.
    const int slot = (start + n) % size_;
    if (records_[slot].free) {
      wordStore(&upd_->pool_start, slot + 1);
      return slot;
    }
  }
  if (!poolFullReported) {
    poolFullReported = true;
    linkLog("Increase Runtime Entity Pool!!\n");
  }
  return -1;
}

EntityExport* EntityPool::record(int slot) const {
  if (!records_ || slot < 0 || slot >= size_) return nullptr;
  return &records_[slot];
}

EntityExport* EntityPool::bindSlot(int slot, int32_t id) {
  EntityExport* r = record(slot);
  if (!r) return nullptr;
  r->free = 0;
  r->slot = static_cast<int16_t>(slot);
  r->id = id;
  return r;
}

int EntityPool::freeSlot(int slot) {
  EntityExport* r = record(slot);
  if (!r) return 0;
  r->free = 1;
  return 1;
}
