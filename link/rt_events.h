// `RtEvents`: an event ring of 484-byte events in a block of its own (key CRV_IFC_SHMKEY for
// "sim", engine to GUI; that key + 50 for "gui", GUI to engine; capacity x 484 bytes), with
// its header in the update block (+0 for "sim", +16 for "gui"). The capacity is the
// creator's (50 "sim", 10 "gui" by default) and never grows. A popped event is a copy, valid
// until the next pop, with its name texts terminated.
#pragma once

#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_channel.h"

class RtEvents : public RingObject {
 public:
  RtEvents() : RingObject(RING_EVENTS) {}

  // Attaches or creates the ring's block (key from CRV_IFC_SHMKEY, logged) with room for
  // capacity events. A created block stores its capacity in the header and starts empty; an
  // existing one keeps its capacity and the events still queued in it ("Cannot increase
  // Event Pool!" when it is smaller than asked). 1, or 0 when the block cannot be had.
  int attach(UpdSharedMem* upd, const char* name, int capacity);
  // Binds to a header and slot block directly (blockBytes long); created as above.
  int bind(EvtRingHeader* header, void* slots, int blockBytes, int capacity, bool created);
  void detach();
  int capacity() const { return ring_.size(); }

  // Queues an event: name cut to 31, second name (null: empty) to 79, the 356 payload bytes
  // as they are (null: zeros). 0 when unbound, else 1; pending (optional) gets the count.
  int push(const char* name, const char* name2, const EvtData* payload, int code, int value,
           int* pending = nullptr);
  // Oldest event or null (the GUI waits on a stale count; the engine never waits).
  const EvtRecord* pop();
  // Zeroes the indexes and the count, empties the overflow stack.
  void reset();

 private:
  EvtRingHeader* header_ = nullptr;
  EvtRecord last_{};
};

// Terminates the texts of the payload members whose layout the link knows ("_NewEnt" and
// "_CloneEnt" names, information text, "_Update" path) in a copy taken from shared memory.
void terminateEventTexts(EvtRecord* event);
