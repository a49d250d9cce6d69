/*
 * Takes a terrain from the command line to a three-line extent file, with a status for each kind
 * of failure. terrainInfoMain settles the paths first, then opens the window, reads the terrain
 * into it and lets settleAndMeasure run frames while the box is gathered. The box supplies the
 * corners, the bound fetched after the wait supplies the centre, and terrainInfoText joins them.
 * The output file is created last, so a run that fails earlier leaves an existing one alone.
 */
#include "tools/terrain_info/terrain_info.h"

#include <cstdlib>
#include <vector>

#include <osgGA/TrackballManipulator>

#include "core/folders.h"
#include "core/whole_file.h"

namespace {

const std::vector<ToolOption> kOptions = {
    {"/osg", 1, "<terrain>",
     "the terrain file osgDB reads (default $NIMBREL_DIR/Data/Terrains/Island/master.ive)"},
};

const char* kSynopsis =
    "[/osg <terrain>]\n"
    "  Renders the terrain a little over 10 s in a 200 x 200 window, then writes its extent\n"
    "  (bottom-left, centre and top-right of its bounding sphere's box) to\n"
    "  $CORVANE_DIR/Tools/osginfos.txt. Status 0 written; 1 no window or the file not\n"
    "  written; 2 a wrong command line or CORVANE_DIR unset; 255 no terrain.";

}  // namespace

std::string terrainInfoText(const MeasuredBox& box, const osg::BoundingSphere& sphere) {
  // Room for the longest result: a float printed with %f takes at most 47 characters (sign, 39
  // digits, point, 6 decimals), so nine take 423, and labels, tabs and line ends add 48.
  char text[512];
  std::snprintf(text, sizeof text,
                "Bottom-Left: %f\t%f\t%f\n"
                "Center:      %f\t%f\t%f\n"
                "Top-Right:   %f\t%f\t%f\n",
                static_cast<double>(box.lo[0]), static_cast<double>(box.lo[1]),
                static_cast<double>(box.lo[2]), static_cast<double>(sphere.center().x()),
                static_cast<double>(sphere.center().y()), static_cast<double>(sphere.center().z()),
                static_cast<double>(box.hi[0]), static_cast<double>(box.hi[1]),
                static_cast<double>(box.hi[2]));
  return text;
}

int terrainInfoMain(int argc, char** argv, FILE* out, FILE* err) {
  ToolArgs args;
  const int status =
      scanToolCommandLine(args, argc, argv, "terrain_info", kSynopsis, kOptions, out, err);
  if (status != kToolGoOn) return status;
  const char* install = getCorvaneDir();
  // Checked before the window opens, so that a run with nowhere to write ends at once instead of
  // after the wait.
  if (!install || !*install) {
    std::fprintf(err, "terrain_info: CORVANE_DIR is not set: it names the install folder whose "
                      "Tools/osginfos.txt is written\n");
    return kToolUsage;
  }
  const std::string output = std::string(install) + "/Tools/osginfos.txt";
  std::string path = args.text("/osg");
  if (path.empty()) {
    const char* nimbrel = std::getenv("NIMBREL_DIR");
    if (!nimbrel || !*nimbrel) {
      std::fprintf(err, "terrain_info: no terrain: NIMBREL_DIR is not set and no /osg given\n");
      return kToolNoTerrain;
    }
    path = std::string(nimbrel) + "/Data/Terrains/Island/master.ive";
  }

  osg::ref_ptr<osgViewer::Viewer> viewer = createTerrainViewer(200);
  if (!viewer) return kToolNoWindow;
  std::fprintf(out, "Loading the database...\n");
  std::fflush(out);
  registerTerrainFormats();
  osg::ref_ptr<osg::Node> terrain = readTerrainFile(path);
  if (!terrain) {
    std::fprintf(err, "terrain_info: cannot read the terrain %s\n", path.c_str());
    return kToolNoTerrain;
  }
  viewer->setSceneData(terrain.get());
  viewer->setCameraManipulator(new osgGA::TrackballManipulator);
  viewer->realize();
  std::fprintf(out, "Wait for 10 seconds...\n");
  std::fflush(out);
  double simTime = 0;
  // Elapsed time comes in whole seconds, so "more than 10" first holds at 11.
  const MeasuredBox box = settleAndMeasure(
      *viewer, *terrain, [](long e) { return e > 10; }, [](long e) { return e > 10; }, simTime,
      out, true);
  // OSG caches a node's bound; dropping it makes getBound compute the sphere again from what is
  // loaded now.
  terrain->dirtyBound();
  const osg::BoundingSphere sphere = terrain->getBound();
  const std::string text = terrainInfoText(box, sphere);
  FILE* f = wholeFileCreateAsGiven(output.c_str());
  if (!f) {
    std::fprintf(err, "terrain_info: cannot create %s\n", output.c_str());
    return kToolFailed;
  }
  const bool written = std::fputs(text.c_str(), f) >= 0;
  if (!wholeFileFinish(f, written)) {
    std::fprintf(err, "terrain_info: cannot write %s\n", output.c_str());
    return kToolFailed;
  }
  return kToolDone;
}
