#include "install/install.h"

#include "behaviour/behaviour_services.h"
#include "database/kernel_setup.h"
#include "hmi/hmi_member.h"
#include "hmi/viewers_part.h"
#include "maps/map_area_seam.h"
#include "mapfeatures/map_features.h"
#include "models/graph.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/navigation_part.h"
#include "navigation/road_part.h"
#include "networks/networks.h"

namespace {

// A program that links this library makes installDesignKernel() before its first database
// operation; until it does, its loads and saves are refused (database/kernel_setup.h).
struct OfferInstall {
  OfferInstall() { kernelOffersInstall("installDesignKernel()"); }
} offerInstall;

}  // namespace

void installDesignKernel() {
  static int installed = 0;
  if (installed) return;
  installed = 1;
  kernelInstallMade("installDesignKernel()");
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
  installNetworks();
  installViewers();
  installHmi();
}
