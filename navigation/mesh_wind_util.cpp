// Scenario files of the mesh and wind managers.
#include "navigation/mesh_wind_util.h"

#include <string>

#include "core/paths.h"
#include "core/text_io.h"
#include "database/text_fields.h"
#include "dbobj/base_item.h"
#include "dbobj/services.h"
#include "core/whole_file.h"

namespace {

std::string scenarioFile(const char* folder, const char* scenarioName, const char* extension) {
  return std::string(folder) + "/" + scenarioName + "." + extension;
}

}  // namespace

int saveScenarioFile(BaseItem& manager, const char* folder, const char* scenarioName,
                     const char* extension) {
  // Tested before the path is built, since making a std::string from a null folder is undefined.
  if (!folder || !isPlainName(scenarioName)) return 0;
  FILE* f = wholeFileCreate(scenarioFile(folder, scenarioName, extension).c_str());
  if (!f) return 0;
  const int ok = writeVersionedRecord(manager, f);
  return wholeFileFinish(f, ok);
}

int loadScenarioFile(BaseItem& manager, const char* folder, const char* scenarioName,
                     const char* extension) {
  if (!folder || !isPlainName(scenarioName)) return 0;
  const std::string path = scenarioFile(folder, scenarioName, extension);
  FILE* f = fileOpen(path.c_str(), "r");
  // A file that can't be opened counts as success: the scenario simply has none, and the manager
  // is not touched.
  if (!f) return 1;
  int v = 0;
  // The tests stop at the first failure, so read runs only with a version above 0. Any non-zero
  // result of read becomes 1.
  const int ok = textScanLine(f, 1, "%d", &v) && v > 0 && manager.read(f, v);
  fclose(f);
  if (!ok) kernelReport("%s: cut short or malformed; what the scenario held is kept\n", path.c_str());
  return ok;
}

int writeVersionedRecord(BaseItem& manager, FILE* f) {
  if (!f) return 0;
  fprintf(f, "%d\n", 610);
  return manager.write(f);
}

int readRecordVersion(FILE* f, const char* part) {
  int v = 0;
  // A line holding 0 or -3 fails just as a missing one does, which leaves 0 free to mean failure
  // for the caller.
  if (!f || !textScanLine(f, 1, "%d", &v) || v <= 0) {
    kernelReport("runtime %s part: no version\n", part);
    return 0;
  }
  return v;
}
