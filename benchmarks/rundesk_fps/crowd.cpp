// rundesk_crowd: adds entities to a running engine the way rundesk's Create does, with the
// GUI's "_NewEnt" records on the GUI-to-engine event ring, then waits until the engine has
// them all in the entity pool. The keys are the link's (CRV_UPD_SHMKEY, CRV_IFC_SHMKEY,
// CRV_ENT_SHMKEY), as for the engine and the GUI; run it while the GUI pushes nothing else
// (no user action), since it shares the GUI's side of the ring.
// The entities, named crowd1 .. crowdN, are of catalog entry <catalog> (base class Entity),
// on a square grid centred at world (x, y), <spacing> metres apart.
// Usage: rundesk_crowd <count> <catalog> <x> <y> <spacing> [wait seconds, default 900]
// Prints one line when all are in the pool (with the seconds taken), or why not; status 0
// when all are there, 1 on a bad command line, 2 when the link is not there, 3 when the wait
// ran out.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/control/shm_probe_ops.h"
#include "link/link_state.h"
#include "link/rt_events.h"

namespace {

int inPool(const EntityExport* pool, int slots) {
  int n = 0;
  for (int i = 0; i < slots; i++) n += pool[i].free ? 0 : 1;
  return n;
}

bool number(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text && *end == 0 && std::isfinite(*out);
}

}  // namespace

int main(int argc, char** argv) {
  double count = 0, x = 0, y = 0, spacing = 0, wait = 900;
  if ((argc != 6 && argc != 7) || !number(argv[1], &count) || count < 1 || count > 1e6 ||
      !number(argv[3], &x) || !number(argv[4], &y) || !number(argv[5], &spacing) ||
      spacing <= 0 || (argc == 7 && (!number(argv[6], &wait) || wait <= 0))) {
    std::fputs("usage: rundesk_crowd <count 1..1000000> <catalog> <x> <y> <spacing > 0> "
               "[wait seconds > 0]\n",
               stderr);
    return 1;
  }
  const int n = int(count);
  UpdSharedMem* upd = probeAttachUpdate();
  int slots = 0;
  const EntityExport* pool = upd ? probeAttachPool(upd, &slots) : nullptr;
  RtEvents ring;
  ring.setSide(LINK_GUI);
  if (!upd || !pool || !ring.attach(upd, "gui", 10)) {
    std::fprintf(stderr, "rundesk_crowd: no link under the CRV_*_SHMKEY keys (is a run under "
                         "way?)\n");
    return 2;
  }
  const int before = inPool(pool, slots);
  if (before + n > slots) {
    std::fprintf(stderr, "rundesk_crowd: the entity pool has %d slots, %d in use: no room for "
                         "%d more (raise the settings' pool size)\n", slots, before, n);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const int columns = int(std::ceil(std::sqrt(count)));
  const double x0 = x - spacing * (columns - 1) / 2, y0 = y - spacing * (columns - 1) / 2;
  for (int i = 0; i < n; i++) {
    // A record pushed while the ring is full would wait in this process's own overflow, which
    // ends with it: the next waits for room.
    while (ring.channel().full()) {
      if (seconds() > wait) {
        std::fprintf(stderr, "rundesk_crowd: the engine took no GUI event for %g s; %d of %d "
                             "sent\n", wait, i, n);
        return 3;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string catalog = std::string("catg=") + argv[2];
    const std::string name = "new=crowd" + std::to_string(i + 1);
    const std::string px = "x=" + std::to_string(x0 + spacing * (i % columns));
    const std::string py = "y=" + std::to_string(y0 + spacing * (i / columns));
    const char* fields[] = {"class=Entity", catalog.c_str(), name.c_str(), px.c_str(),
                            py.c_str()};
    EvtData payload;
    if (!probeCommandPayload(&payload, 5, fields) ||
        !ring.push("_NewEnt", "", &payload, 0, 0)) {
      std::fprintf(stderr, "rundesk_crowd: record %d could not be pushed\n", i + 1);
      return 2;
    }
  }
  const double sent = seconds();
  int now = inPool(pool, slots);
  while (now < before + n) {
    if (seconds() > wait) {
      std::fprintf(stderr, "rundesk_crowd: %d of %d entities in the pool after %g s\n",
                   now - before, n, wait);
      return 3;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    now = inPool(pool, slots);
  }
  std::printf("rundesk_crowd: %d entities sent in %.1f s, all in the pool after %.1f s\n", n,
              sent, seconds());
  ring.detach();
  probeReleaseAll();
  return 0;
}
