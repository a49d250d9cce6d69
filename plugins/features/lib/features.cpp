// The default feature library: the point, path, trajectory, special-zone and search-pattern
// kinds of the design side. dataFactory makes the manager of a catalogue name ("Points",
// "Paths", "Trajectories", "Special_Zones", "Search_Patterns"), dataClean deletes a manager it
// made.
#include "mapfeatures/map_features.h"

extern "C" __attribute__((visibility("default"))) FeatureMgr* dataFactory(const char* kindName,
                                                                         Database* db,
                                                                         void* sink) {
  return createFeature(kindName, db, sink);
}

extern "C" __attribute__((visibility("default"))) int dataClean(FeatureMgr* manager) {
  if (!manager) return 0;
  delete manager;
  return 1;
}
