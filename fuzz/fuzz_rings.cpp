// The message rings a peer process writes: the input's first byte picks the ring, the rest
// lies over its header and slots in the update block (or the event block) as the peer left
// them; the consumer then drains the ring.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "link/link_blocks.h"
#include "link/rt_events.h"
#include "link/rt_graphics.h"
#include "link/rt_interface.h"
#include "link/rt_monitor.h"

namespace {

// More pops than any ring has slots: a consumer that never sees the ring empty is a fault.
constexpr int kMaxPops = 4 * RING_SLOTS + 64;

// The fault is reported and the run ends, so that libFuzzer keeps the input.
[[noreturn]] void neverEmpty(const char* what) {
  std::fprintf(stderr, "fuzz_rings: the consumer of the %s never sees it empty (%d takes)\n", what,
               kMaxPops);
  std::abort();
}

template <typename Ring>
int drain(Ring& ring) {
  int n = 0;
  while (ring.pop()) {
    if (++n > kMaxPops) neverEmpty("ring");
  }
  ring.flushStack();
  return n;
}

void place(void* at, size_t room, const uint8_t* data, size_t size) {
  std::memcpy(at, data, size < room ? size : room);
}

// Lays the input over the ring's header and slots in the update block from at on, binds the
// ring to the block as a peer left it and drains it.
template <typename Ring>
void drainInBlock(UpdSharedMem* upd, size_t at, const uint8_t* data, size_t size) {
  place(reinterpret_cast<unsigned char*>(upd) + at, sizeof(UpdSharedMem) - at, data, size);
  Ring ring;
  ring.setSide(LINK_ENGINE);
  ring.attach(upd, false);
  drain(ring);
  ring.detach();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 5;
  data++;
  size--;
  auto upd = std::make_unique<UpdSharedMem>();
  std::memset(upd.get(), 0, sizeof(UpdSharedMem));
  unsigned char* block = reinterpret_cast<unsigned char*>(upd.get());
  switch (which) {
    case 0: {   // events: header in the update block, slots in a block of their own
      EvtRingHeader* header = &upd->sim_events;
      place(header, sizeof(EvtRingHeader), data, size);
      const size_t rest = size > sizeof(EvtRingHeader) ? size - sizeof(EvtRingHeader) : 0;
      const int capacity = 8;
      auto slots = std::make_unique<EvtRecord[]>(capacity);
      std::memset(slots.get(), 0, capacity * sizeof(EvtRecord));
      if (rest)
        place(slots.get(), capacity * sizeof(EvtRecord), data + sizeof(EvtRingHeader), rest);
      RtEvents ring;
      ring.setSide(LINK_ENGINE);
      if (ring.bind(header, slots.get(), capacity * sizeof(EvtRecord), capacity, false)) {
        drain(ring);
        ring.detach();
      }
      break;
    }
    case 1:
      drainInBlock<RtGraphics>(upd.get(), offsetof(UpdSharedMem, graphics), data, size);
      break;
    case 2:
      drainInBlock<RtMonitor>(upd.get(), offsetof(UpdSharedMem, monitor), data, size);
      break;
    default: {   // 3: the engine's interface ring to the GUI, 4: the GUI's to the engine
      const bool sim = which == 3;
      const size_t at = sim ? offsetof(UpdSharedMem, sim_interface)
                            : offsetof(UpdSharedMem, gui_interface);
      place(block + at, sizeof(UpdSharedMem) - at, data, size);
      RtInterface ring;
      ring.setSide(LINK_ENGINE);
      ring.attach(upd.get(), sim ? "sim" : "gui", false);
      // The report count is a word the peer writes, not a ring: any value may stand there, and
      // the GUI takes one report a frame. Taking some is enough here.
      for (int n = 0; n < kMaxPops && ring.reports() > 0; n++) ring.takeReport();
      drain(ring);
      ring.detach();
      break;
    }
  }
  return 0;
}
