// Saving a sample database: its layer files into the data folder, and the database's folder
// with its fixed save seed and identifier counter, taking away what a failed save made.
#include "tools/sample_db/sample_builder.h"

#include <cerrno>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/random.h"
#include "database/database.h"
#include "maps/terrain_rep.h"
#include "platform/fs.h"

using namespace sample_build;

int saveLayerFiles(Database& db, std::string* why) {
  ScnRep* basic = db.findScenario("Basic");
  ElevMap* elev = basic != nullptr && basic->mapArea != nullptr ? &basic->mapArea->elevation : nullptr;
  if (elev == nullptr) return 1;
  const std::string dataPath = std::string(kElevationDataPath) + kElevationFile;
  if (elev->grids.empty()) {
    // Not loaded here (no such file in this data folder): the path stays the data tree's.
    if (std::string(pathGetName(elev->path.c_str())) == kElevationFile) elev->path = dataPath;
    return 1;
  }
  const char* data = getCorvaneData();
  if (data == nullptr || *data == '\0') {
    if (why) *why = "no data folder for the elevation file (CORVANE_DATA or CORVANE_DIR)";
    return 0;
  }
  const std::string folder = std::string(data) + "/Elev";
  const std::string file = folder + "/" + kElevationFile;
  errno = 0;
  if (!fsMakeDirs(folder.c_str())) {
    if (why)
      *why = "cannot create the folder " + folder + " for the elevation file " + kElevationFile +
             withSystemError();
    return 0;
  }
  errno = 0;
  if (elev->save(file.c_str()) <= 0) {
    if (why) *why = "cannot write the elevation file " + file + withSystemError();
    return 0;
  }
  // Stored as a path of the data tree, which every install reads from its own data folder.
  elev->path = dataPath;
  return 1;
}

std::string firstMissingFolder(const std::string& path) {
  std::string missing;
  std::string p = path;
  FsInfo info;
  while (!p.empty() && !fsStat(p.c_str(), &info)) {
    missing = p;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.find_last_of('/');
    p = slash == std::string::npos ? std::string() : p.substr(0, slash == 0 ? 1 : slash);
  }
  return missing;
}

namespace {

// The steps of saveSample into its folder dir; 0 with *why at the first that fails.
int saveSteps(Database& db, const char* parent, const char* name, const std::string& dir,
              std::string* why) {
  errno = 0;
  if (!fsMakeDirs(dir.c_str())) {
    if (why) *why = "cannot create the folder " + dir + withSystemError();
    return 0;
  }
  // The counter goes into the folder's identifier file first, so that the save keeps the
  // ids it finds instead of renumbering the objects.
  int counter = getIdCounter();
  if (db.savedIdCounter > counter) counter = db.savedIdCounter;
  const int mode = getIdMode();
  setIdMode(0);
  setIdFile(dir.c_str());
  errno = 0;
  int ok = setIdCounter(counter > kFirstFreeId ? counter : kFirstFreeId);
  if (!ok && why)
    *why = "cannot write the identifier file " + dir + "/last_id.txt" + withSystemError();
  if (ok) ok = saveLayerFiles(db, why);
  if (ok) ok = saveHmiPictures(db, dir, why);
  srand15(kSaveSeed);
  if (ok) {
    errno = 0;
    ok = db.save(parent, name);
    if (!ok && why) {
      // The database's own lines say what it could not write; else the system's reason.
      std::string reason = db.messages != nullptr ? db.messages : "";
      for (size_t at = reason.find('\n'); at != std::string::npos; at = reason.find('\n', at))
        reason.replace(at, 1, "; ");
      if (reason.empty()) reason = systemError();
      if (reason.empty()) reason = db.readOnly ? "the database is read-only" : "no reason given";
      *why = "the save of " + dir + " failed: " + reason;
    }
  }
  setIdMode(mode);
  return ok;
}

}  // namespace

int saveSample(Database& db, const char* parent, const char* name, int overwrite,
               std::string* why) {
  const std::string dir = std::string(parent) + "/" + name;
  FsInfo info;
  if (fsStat(dir.c_str(), &info) && !overwrite) {
    if (why) *why = dir + " exists (give --force to write over it)";
    return 0;
  }
  // What this save makes, taken away again when it fails.
  const std::string madeFolder = firstMissingFolder(dir);
  const char* data = getCorvaneData();
  const std::string madeElev =
      data != nullptr && *data != '\0' ? firstMissingFolder(std::string(data) + "/Elev") : "";
  std::string failure;
  if (saveSteps(db, parent, name, dir, &failure)) return 1;
  for (const std::string& made : {madeElev, madeFolder})
    if (!made.empty() && fsStat(made.c_str(), &info) && !fsRemoveTree(made.c_str()))
      failure += "; " + made + ", made by this save, cannot be removed";
  if (madeFolder.empty())
    failure += "; " + dir + " was there before and keeps what the save wrote into it";
  else
    failure += "; " + dir + " not written";
  if (why) *why = failure;
  return 0;
}
