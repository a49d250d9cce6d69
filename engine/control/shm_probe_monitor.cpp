// Probe operation: the monitor ring read as the runtime GUI reads it.
#include "engine/control/shm_probe_ops.h"

#include <cstring>

#include "link/rt_monitor.h"

int probePopMonitor(UpdSharedMem* upd, MonRecord* out) {
  static RtMonitor ring;
  if (!upd) return 0;
  if (!ring.isBound()) ring.attach(upd, false);
  if (!ring.isBound()) return 0;
  const MonRecord* m = ring.pop();
  if (!m) return 0;
  if (out) std::memcpy(out, m, sizeof *out);
  return 1;
}
