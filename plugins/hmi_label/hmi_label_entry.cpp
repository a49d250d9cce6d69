// The entry points of the library hmi_label: the manager for a catalogue name, and its release.
#include <cstring>

#include "plugins/hmi_label/hmi_label.h"

extern "C" {

__attribute__((visibility("default"))) SpriteMgr* dataFactory(const char* name,
                                                               HmiSprites* hmi, void* shared) {
  return new LabelMgr(name ? name : "", hmi, shared);
}

// The prototype (made without an HMI) is the library's to delete; an HMI deletes its own.
__attribute__((visibility("default"))) void dataClean(SpriteMgr* manager) {
  if (manager && !manager->hmi) delete manager;
}
}
