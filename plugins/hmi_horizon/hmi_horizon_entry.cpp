// The entry points of the library hmi_horizon: the manager for a catalogue name, and its release.
#include <cstring>

#include "plugins/hmi_horizon/hmi_horizon.h"

extern "C" {

__attribute__((visibility("default"))) SpriteMgr* dataFactory(const char* name,
                                                               HmiSprites* hmi, void* shared) {
  const char* text = name ? name : "";
  if (strncmp(text, "Strip", 5) == 0) return new StripMgr(text, hmi, shared);
  if (strncmp(text, "Horizon", 7) == 0) return new HorizonMgr(text, hmi, shared);
  return new TexShapeMgr(text, hmi, shared);
}

// The prototype (made without an HMI) is the library's to delete; an HMI deletes its own.
__attribute__((visibility("default"))) void dataClean(SpriteMgr* manager) {
  if (manager && !manager->hmi) delete manager;
}
}
