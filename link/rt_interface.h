// `RtInterface`: a ring of 100 interface messages (244 bytes) in the update block, "sim" from
// the engine to the GUI at +119660 and "gui" from the GUI to the engine at +144076. Besides
// its indexes the header counts complete reports: the engine raises it after a one-call
// report, the GUI's pump lowers it. A popped message is a copy, valid until the next pop.
#pragma once

#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_channel.h"

class RtInterface : public RingObject {
 public:
  RtInterface() : RingObject(RING_INTERFACE) {}

  // Binds to the ring "gui" or "sim" of the update block; any other name or a null block
  // leaves it unbound. created: the update block was made by this process (header zeroed);
  // otherwise what a peer left queued stays. The overflow stack is emptied either way.
  void attach(UpdSharedMem* upd, const char* name, bool created);
  void detach();

  // Queues (code, name, value, extra); null texts are stored empty, long ones cut to 79.
  // 0 when unbound, else 1 (the engine's pushes do nothing while suppressed).
  int push(int code, const char* name, const char* value, const char* extra);
  // Oldest message or null (the GUI waits on a stale count; the engine never waits).
  const IfcMessage* pop();

  // Complete reports waiting.
  int reports() const;
  void addReport();
  void takeReport();
  // The receiver's side: every queued message and every report count taken off unread; the
  // number of messages taken off.
  int discardQueued();

 private:
  IfcRingHeader* header_ = nullptr;
  IfcMessage last_{};
};
