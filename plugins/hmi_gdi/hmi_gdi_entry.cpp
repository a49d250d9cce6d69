// The entry points of the library hmi_gdi.
#include "plugins/hmi_gdi/hmi_gdi.h"

extern "C" {

__attribute__((visibility("default"))) SpriteMgr* dataFactory(const char* name,
                                                               HmiSprites* hmi, void* shared) {
  return new GdiMgr(name ? name : "", hmi, shared);
}

// The prototype (made without an HMI) is the library's to delete; an HMI deletes its own.
__attribute__((visibility("default"))) void dataClean(SpriteMgr* manager) {
  if (manager && !manager->hmi) delete manager;
}
}
