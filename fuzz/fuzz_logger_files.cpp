// A recording's five files from elsewhere, opened for the replay of a scenario "Basic": the
// input is cut into the ".log", ".ent", ".evt", ".rec" and ".usr" files (each but the last
// after a 16-bit little-endian length), written under the scratch install, and opened by the
// run logger; an opened recording is then stepped and moved back and forth in time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/control/run_logger.h"
#include "engine/kernel/engine_clock.h"
#include "fuzz/fuzz_support.h"
#include "link/link_blocks.h"
#include "link/link_state.h"

namespace {

void noUse(float, int, const void* data, int size, int) {
  // Touches the bytes handed over, as a user callback would.
  volatile uint8_t sum = 0;
  for (int i = 0; i < size; i++) sum = static_cast<uint8_t>(sum + static_cast<const uint8_t*>(data)[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzzInstall() + "/Log";
  static const char* const kExt[] = {".log", ".ent", ".evt", ".rec", ".usr"};
  size_t at = 0;
  for (int i = 0; i < 5; i++) {
    size_t length = size - at;
    if (i < 4) {
      length = 0;
      if (at + 2 <= size) length = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8;
      at = at + 2 <= size ? at + 2 : size;
      if (length > size - at) length = size - at;
    }
    fuzzWriteFile(folder + "/fx_1" + kExt[i], data + at, length);
    at += length;
  }
  RtcSharedMem block;
  std::memset(&block, 0, sizeof block);
  block.logger_mode = RTC_LoggerReplaying;
  block.replay_record = 1;
  RtcSharedMem* previous = rtc_shm;
  rtc_shm = &block;
  {
    RunLogger logger(nullptr);
    RunLogger::Settings settings;
    settings.folder = folder;
    logger.setSettings(settings);
    logger.setDatabaseName("fx");
    logger.prepare("Basic", nullptr);
    logger.userCallback = noUse;
    if (logger.startReplay()) {
      const double end = logger.endTime();
      for (double t = 0; t <= 2.0; t += 0.25) {
        engineClock.currentTime = t;
        logger.replayStep(t);
      }
      engineClock.currentTime = 2.0;
      logger.moveTo(end * 0.5);
      engineClock.currentTime = end * 0.5;
      logger.moveTo(end + 1.0);
      engineClock.currentTime = end + 1.0;
      logger.moveTo(-1.0);
      engineClock.currentTime = 0.0;
    }
  }
  rtc_shm = previous;
  return 0;
}
