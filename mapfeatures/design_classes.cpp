#include "mapfeatures/design_classes.h"

#include "behaviour/behaviour_services.h"
#include "database/kernel_setup.h"
#include "maps/map_area_seam.h"
#include "models/graph.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "mapfeatures/map_features.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/navigation_part.h"
#include "navigation/road_part.h"

namespace {

// A program that links this library makes installDesignClasses() before its first database operation
// (database/kernel_setup.h).
struct OfferInstall {
  OfferInstall() { kernelOffersInstall("installDesignClasses()"); }
} offerInstall;

}  // namespace

void installDesignClasses() {
  static int installed = 0;
  if (installed) return;
  installed = 1;
  kernelInstallMade("installDesignClasses()");
  installBehaviour();
  installModels();
  installGraphs();
  installPatterns();
  installMapAreaSeam();
  // The navigation data and flight plans of a database, with their run-time requests.
  installNavigation();
  installRoads();
  installMeshesAndWinds();
  installFeatureKinds();
}
