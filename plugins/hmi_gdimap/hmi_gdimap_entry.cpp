// The entry points of the library hmi_gdimap: the manager for a catalogue name, and its release.
#include <cstring>

#include "plugins/hmi_gdimap/hmi_gdimap.h"

extern "C" {

__attribute__((visibility("default"))) SpriteMgr* dataFactory(const char* name,
                                                               HmiSprites* hmi, void* shared) {
  const char* text = name ? name : "";
  if (strncmp(text, "GdiMap", 6) == 0) return new GdiMapMgr(text, hmi, shared);
  return new GdiMgr(text, hmi, shared);
}

// The prototype (made without an HMI) is the library's to delete; an HMI deletes its own.
__attribute__((visibility("default"))) void dataClean(SpriteMgr* manager) {
  if (manager && !manager->hmi) delete manager;
}
}
