// The control block a peer writes (run state, logger mode, clock base, simulated time): the
// input lies over the block; a scenario with a start date then reads its clock and date text
// during a live run, and the entity pool's words of the update block follow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "database/database.h"
#include "database/scenario.h"
#include "fuzz/fuzz_support.h"
#include "link/link_blocks.h"
#include "link/link_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzInstall();
  static Database* db = new Database;
  RtcSharedMem block;
  std::memset(&block, 0, sizeof block);
  std::memcpy(&block, data, size < sizeof block ? size : sizeof block);
  RtcSharedMem* previous = rtc_shm;
  rtc_shm = &block;
  {
    ScnRep scenario(db);
    scenario.startDate.set = size > sizeof block ? data[sizeof block] & 1 : 1;
    scenario.startDate.systemClock = 0;
    scenario.updateClock();
    scenario.dateText();
    scenario.currentTime();
    char name[81];
    copyFieldText(name, sizeof name, block.scenario, sizeof block.scenario);
    linkRunIsLive();
    scenario.startDate.set = 0;
  }
  rtc_shm = previous;
  return 0;
}
