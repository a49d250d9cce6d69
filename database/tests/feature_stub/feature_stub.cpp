// A feature library for the tests: its managers are plain FeatureMgr objects of kind 7 whose
// features are plain Feature objects. The library counts the managers it made and cleaned.
#include "database/features.h"

namespace {
int g_made = 0;
int g_cleaned = 0;
}  // namespace

extern "C" __attribute__((visibility("default"))) FeatureMgr* dataFactory(const char* kindName,
                                                                         Database* db,
                                                                         void* sink) {
  g_made++;
  return new FeatureMgr(7, kindName, db, sink);
}

extern "C" __attribute__((visibility("default"))) int dataClean(FeatureMgr* manager) {
  g_cleaned++;
  delete manager;
  return 1;
}

extern "C" __attribute__((visibility("default"))) int stubManagersAlive() {
  return g_made - g_cleaned;
}
