// The sample databases: "viredored", the drone that searches for a target and the target that
// hides from it, whose engine is "target_and_drone"; and "test_path_slide" (below). Built
// through the kernel, object by object, with the ids and names the generated classes of their
// engines carry, so that each database and its generated code agree id for id and name for
// name.
#pragma once

#include <string>

class Database;

// The ids the generated classes of target_and_drone know the sample's objects by.
namespace viredored {
constexpr int kScenarioBasic = 34, kPlayerBasic = 35, kEntity36 = 36;
constexpr int kScenarioBasic1 = 599, kPlayerBasic1 = 600, kEntity601 = 601, kEntity608 = 608;
constexpr int kDrone = 118, kTarget = 125;
constexpr int kDroneLogic = 188, kTargetLogic = 186;
constexpr int kDroneAttachment = 190, kDroneEntry = 194;
constexpr int kTargetAttachment = 196, kTargetEntry = 200;
// The graph of the drone's performance curves and its two curve sets.
constexpr int kGraph = 77, kCurvesSensorRange = 78, kCurvesClimbRate = 80;
constexpr const char* kGraphName = "drone_performance";
// Identifiers handed out while building start here, above every fixed id.
constexpr int kFirstFreeId = 1000;
// The seed of the database's random id drawn at every save, so that two saves of the same
// content write the same files.
constexpr unsigned kSaveSeed = 37;
}  // namespace viredored

// The second sample "test_path_slide" (engine "test_path_slide"): two entities that slide along
// a path of their scenario on components of the engine's model library, and a player whose
// init part prints its phases. The ids its generated classes know its objects by.
namespace test_path_slide {
constexpr int kScenario = 33, kPlayer = 43, kSlider = 34, kFollower = 44;
constexpr int kDynamic = 51, kOthers = 60, kSensors = 68, kState = 73, kWeapons = 78;
constexpr int kDynamics = 55, kSlide = 65, kExport = 74, kStatus = 77;
// The graph (the drone's performance curves) and its two curve sets.
constexpr int kGraph = 85, kCurvesSensorRange = 86, kCurvesClimbRate = 88;
constexpr const char* kGraphName = "slider_performance";
// The route-point routines Wait, SensorOn, SensorOff, Goto, StartTrajectory, EndTrajectory.
constexpr int kFirstRoutine = 94;
constexpr const char* kScenarioName = "Slide";
constexpr const char* kPath = "slide_path";
}  // namespace test_path_slide

// Installs the object kinds a design database of the sample is made of (once per process).
void installSampleKinds();

// Binds every kind of the feature catalogue of <install>/Feature (CORVANE_DIR) in a feature
// library table of the process (made once, kept to the end), so that scenarios get their
// feature managers. 1 when the "Paths" kind is bound; 0 with *why otherwise.
int bindSampleFeatures(std::string* why);

// The path the target starts on (action 279 of target_Lgk).
constexpr const char* kTargetPath = "target_initial_path";

// The elevation grid of the scenario "Basic": the file in the folder "Elev" of the data
// folder (CORVANE_DATA, else <install>/Data), and the data-tree path the scenario stores, which
// an install's load takes as that file in its own data folder.
constexpr const char* kElevationFile = "viredored_Basic.elev";
constexpr const char* kElevationDataPath = "C:/ardenfold/Corvane/7/Data/Elev/";

// Writes the layer files of the database's map areas (the elevation grid of "Basic") into the
// data folder and keeps their data-tree paths. 1 done (or nothing to write); 0 with *why.
int saveLayerFiles(Database& db, std::string* why);

// Fills an empty database with the sample's content. 1 done; 0 with a line in *why when the
// kernel refused an object (the database then holds what was made before).
int buildViredored(Database& db, std::string* why);

// Fills an empty database with the second sample's content (test_path_slide). 1 done; 0 with a
// line in *why when the kernel refused an object.
int buildTestPathSlide(Database& db, std::string* why);

// Saves the database as the folder "<parent>/<name>" (and its layer files, saveLayerFiles) with
// the sample's fixed save seed and with its identifier counter stored beside it (so that the
// save keeps every id). Refuses (0, with *why) to write into an existing folder unless
// overwrite is set. A failed save gives 0 with *why saying which step failed and why (the
// system's error or the database's messages), and removes the folders it made itself (the
// database's folder and the missing folders above it, the data folder's Elev); a folder that
// was there before stays, with what the save had written into it.
int saveSample(Database& db, const char* parent, const char* name, int overwrite,
               std::string* why);

// The outermost folder of path that does not exist yet, which is what making path creates
// (removing it takes away what was made and nothing that was there before); empty when path
// exists.
std::string firstMissingFolder(const std::string& path);
