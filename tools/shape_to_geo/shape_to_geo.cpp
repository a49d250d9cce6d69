// shape_to_geo (see shape_to_geo.h).
#include "tools/shape_to_geo/shape_to_geo.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <string>
#include <vector>

#include "core/geodesy.h"
#include "core/log_file.h"
#include "core/wcoord.h"
#include "maps/arcinfo_map.h"
#include "tools/tool_common/tool_options.h"

namespace {

const std::vector<ToolOption> kOptions = {
    {"/input", 1, "<shapefile>", "the shapefile (its .shx and .dbf beside it)"},
    {"/output", 1, "<geo>", "the layer file written (\".geo\" added when the name lacks it)"},
    {"/easting", 1, "<metres>", "false easting of the grid (default 500000)"},
    {"/northing", 1, "<metres>", "false northing of the grid (default 0)"},
    {"/meridian", 1, "<degrees>", "central meridian of the grid (default 15)"},
    {"/origin", 1, "<degrees>", "latitude of origin of the grid (default 0)"},
};

const char* kSynopsis =
    "/input <shapefile> /output <geo> [/easting m] [/northing m] [/meridian deg] [/origin deg]\n"
    "  Reads the shapefile's shapes as transverse Mercator grid positions (x easting, y\n"
    "  northing) and writes them, with the styling columns of its .dbf, as a .geo file of the\n"
    "  map area's shapefile layer. Grid to latitude and longitude: a transverse Mercator\n"
    "  projection on a sphere of radius 6378137 m, scale 1 on the central meridian, the\n"
    "  latitude of origin added after the inverse. Status 0 written (with a warning when the\n"
    "  shapefile holds no shape); 1 the shapefile cannot be read or the .geo not written;\n"
    "  2 a wrong command line.";

// The limit counts the path as typed, before any ".geo" is added: 255 characters pass, 256 are
// refused.
constexpr size_t kMaxPath = 255;

// Messages of the layer (layerLog) reach the console while the program runs.
struct LogToConsole {
  // saved is initialised before the body overwrites logFile, so it holds the previous stream; err
  // is borrowed and must stay open while the object lives.
  explicit LogToConsole(FILE* err) : saved(logFile) { logFile = err; }
  ~LogToConsole() { logFile = saved; }
  FILE* saved;
};

// The program's step is installed while it runs; other programs keep the kernel's.
struct GridStepInstalled {
  // setTmToLlaStep hands back the step it replaces, and the destructor reinstalls that one.
  GridStepInstalled() : saved(setTmToLlaStep(shapeGridToLatLon)) {}
  ~GridStepInstalled() { setTmToLlaStep(saved); }
  TmToLlaStep saved;
};

}  // namespace

void shapeGridToLatLon(double easting, double northing, double& latOut, double& lonOut) {
  // A flattening of 0 turns the ellipsoid into a sphere; static builds it once, on the first call.
  static const GeographicLib::TransverseMercator sphere(6378137.0, 0.0, 1.0);
  const TmProjection& tm = tmGlobal();
  double convergence = 0, scale = 0;
  // The inverse measures from the equator and the central meridian, so the false offsets come off
  // first. convergence and scale are not used afterwards.
  sphere.Reverse(tm.lon0, easting - tm.falseEasting, northing - tm.falseNorthing, latOut, lonOut,
                 convergence, scale);
  // With false northing 600000 and origin 38, northing 711319.4908 on the central meridian leaves
  // 111319.4908 m, one degree of the sphere, and ends as 39.
  latOut += tm.latOrigin;
}

void applyGridOptions(const ToolArgs& args) {
  TmProjection& tm = tmGlobal();
  // The current value is the fallback, so a second call in the same process starts from what the
  // first one set.
  tm.falseEasting = args.realValue("/easting", tm.falseEasting);
  tm.falseNorthing = args.realValue("/northing", tm.falseNorthing);
  tm.lon0 = args.realValue("/meridian", tm.lon0);
  tm.latOrigin = args.realValue("/origin", tm.latOrigin);
}

int shapeToGeoMain(int argc, char** argv, FILE* out, FILE* err) {
  ToolArgs args;
  const int scanned =
      scanToolCommandLine(args, argc, argv, "shape_to_geo", kSynopsis, kOptions, out, err);
  if (scanned != kToolGoOn) return scanned;
  // Both paths are checked before applyGridOptions, so a command line refused here leaves the
  // global projection as it was.
  for (const char* name : {"/input", "/output"}) {
    if (args.text(name).empty())
      return toolUsageError(err, "shape_to_geo", kSynopsis, kOptions,
                            std::string("no ") + name + ": there is no default path");
    if (args.text(name).size() > kMaxPath)
      return toolUsageError(err, "shape_to_geo", kSynopsis, kOptions,
                            std::string("the path of ") + name + " is longer than 255 characters");
  }
  const std::string input = args.text("/input");
  const std::string output = args.text("/output");
  applyGridOptions(args);

  // Both guards are declared before the layer, so they cover addShapefile and saveGeo and are
  // undone only after the layer is destroyed.
  LogToConsole log(err);
  GridStepInstalled step;
  ArcInfoMap layer;
  int status = kToolDone;
  if (!layer.addShapefile(input.c_str(), WCoord(0, 0, 0, WC_TM))) {
    std::fprintf(err, "shape_to_geo: cannot read the shapefile %s; nothing written\n",
                 input.c_str());
    status = kToolFailed;
  } else {
    // An empty layer is still saved and the status stays kToolDone.
    if (layer.files.empty())
      std::fprintf(err, "shape_to_geo: warning: %s holds no shape; the layer file holds none\n",
                   input.c_str());
    if (!layer.saveGeo(output.c_str())) {
      std::fprintf(err, "shape_to_geo: cannot write %s\n", output.c_str());
      status = kToolFailed;
    }
  }
  std::fprintf(out, "\nCleaning memory...");
  // The text has no final newline, so a line-buffered stream would hold it back during the pause
  // in main.
  std::fflush(out);
  return status;
}
