// The engine flavour's hooks of the map area (see map_engine.h).
#include "maps/map_engine.h"

#include <cstring>

#include "core/kernel_flavour.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "maps/map_text.h"

// Answers the layers' questions about the program they run in: picture size, run state, how to
// report a missing texture, and where to push a layer update. The globals start empty, so until
// they are set the size is 1920 x 1080, no run is under way and nothing is pushed.
int engineScreenWidth = 0, engineScreenHeight = 0;
double (*mapRunClock)() = nullptr;
RtEvents* mapEventRing = nullptr;

namespace {
constexpr int kUpdateCode = 1010;
bool engineWindow() { return kernelIsEngine() && engineScreenWidth > 0 && engineScreenHeight > 0; }
}  // namespace

int elevPictureWidth() { return engineWindow() ? engineScreenWidth : 1920; }
int elevPictureHeight() { return engineWindow() ? engineScreenHeight : 1080; }

int mapRunUnderWay() { return kernelIsEngine() && mapRunClock && mapRunClock() != 0.0; }

int mapPushLayerUpdate(const char* path, const LayerUpdate& u) {
  if (!mapEventRing || !path) return 0;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  payload.layer_update = u;
  LayerUpdate& out = payload.layer_update;
  const size_t length = std::strlen(path);
  // The terminator needs a byte as well, so 255 characters fit the 256-byte field and 256 are
  // refused.
  if (length >= sizeof out.path) {
    mapLog("_Update: layer path of %zu characters does not fit; the GUI is not told", length);
    return 0;
  }
  std::memset(out.path, 0, sizeof out.path);
  std::memcpy(out.path, path, length);
  return mapEventRing->push("_Update", nullptr, &payload, kUpdateCode, 0);
}

void mapTextureMissing(const char* name) {
  if (!kernelIsEngine()) mapLog("Cannot find texture: %s", name ? name : "");
}
