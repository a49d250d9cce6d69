// `RtMonitor`: the ring of 100 trace records (720 bytes) from the engine to the GUI at update
// block + 47644. While the engine runs unpaced it still takes traces of domain 15. A popped
// record is a copy, valid until the next pop, with every text terminated.
#pragma once

#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_channel.h"

constexpr int MONITOR_ALWAYS_DOMAIN = 15;  // traces taken even in free run

class RtMonitor : public RingObject {
 public:
  RtMonitor() : RingObject(RING_MONITOR) {}

  // Binds to the update block's monitor ring; created as for every ring (header zeroed only
  // when this process made the block). Null unbinds.
  void attach(UpdSharedMem* upd, bool created);
  void detach() { ring_.unbind(); }

  // Queues one trace (texts cut to their fields less one, null texts empty). 0 when unbound.
  int push(float time, int type, int domain, const char* scenario, const char* entity,
           const char* owner, const char* text, const char* object, int value,
           const char* text2);
  const MonRecord* pop();

 private:
  MonRecord last_{};
};
