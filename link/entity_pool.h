// `EntityPool`: the shared pool of `EntityExport` records (key CRV_ENT_SHMKEY, slots x 92
// bytes) in which runtime entities publish their state. Its size and the slot where the next
// free-slot search starts live in the update block (+168496, +168500). The pool never grows:
// an existing smaller pool is kept. Slot numbers and counters read from shared memory are
// checked against the block's real size before use.
#pragma once

#include "link/entity_export.h"
#include "link/link_blocks.h"

// The most slots a pool has: a record's slot number (`EntityExport::slot`) is 16 bits.
constexpr int ENTITY_POOL_MOST_SLOTS = 32767;

class EntityPool {
 public:
  // Attaches or creates the pool block with room for slots records (key logged), records it
  // as "ent", then marks every slot free (more than ENTITY_POOL_MOST_SLOTS are refused with a
  // log line), unless keepSlots asks to leave the slots of an
  // existing pool as they are (a GUI joining a live run). 1, or 0 when the block cannot be had.
  int attach(UpdSharedMem* upd, int slots, bool keepSlots = false);
  // Binds to a pool block directly (blockBytes long); created: this process made it.
  int bind(UpdSharedMem* upd, void* block, int blockBytes, int slots, bool created,
           bool keepSlots = false);
  void detach();
  bool isAttached() const { return records_ != nullptr; }
  // Slots in use by this process's view of the pool.
  int size() const { return size_; }

  // Marks every slot free and restarts the search at slot 0.
  void resetAll();
  // The first free slot from the search start on (wrapping), which moves the start past it;
  // -1 when every slot is in use ("Increase Runtime Entity Pool!!" once per process).
  int findFree();
  // Binds slot to entity id: marks it in use and stamps id and slot; null when out of range.
  EntityExport* bindSlot(int slot, int32_t id);
  // Marks slot free again; 0 when out of range.
  int freeSlot(int slot);
  // The record of slot, or null when out of range.
  EntityExport* record(int slot) const;

 private:
  UpdSharedMem* upd_ = nullptr;
  EntityExport* records_ = nullptr;
  int size_ = 0;
};
