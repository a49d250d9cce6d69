// The viewer files: the viewer list body of "viewers.db" and the runtime export
// (ViewerList::readFile), ".vwr" exchange files of every kind and version
// (ViewerList::importFile), and the Triton and SilverLining configuration files
// (loadConfig, then saveConfig). The first byte of an input picks the reader: 'l' a list body
// of version 610, 'v' an exchange file, 't' a Triton and 's' a SilverLining configuration file.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "database/database.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "fuzz/fuzz_support.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string& install = fuzzInstall();
  const char reader = (char)data[0];
  const std::string path = install + "/side/input.vwr";
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  Database db;
  db.addScenario(new ScnRep(&db));   // legacy records set its 3D view
  ViewerList* list = viewerListOf(&db);
  if (list == nullptr) return 0;
  if (reader == 'l') {
    if (FILE* f = std::fopen(path.c_str(), "r")) {
      list->readFile(f, 610, nullptr);
      std::fclose(f);
    }
  } else if (reader == 'v') {
    list->importFile(path.c_str());
  } else if (reader == 't' || reader == 's') {
    Viewer viewer(0, 0, reader == 't' ? VK_Triton : VK_SilverLining);
    auto* sky = static_cast<SkyViewerBase*>(viewer.definition);
    setViewerField(sky->configFile, sizeof sky->configFile, path.c_str());
    sky->loadConfig();
    setViewerField(sky->configFile, sizeof sky->configFile, (install + "/side/out.config").c_str());
    sky->saveConfig();
    return 0;
  }
  // What was read is written again and checked.
  if (FILE* out = std::fopen((install + "/side/out.vwr").c_str(), "w")) {
    list->write(out);
    std::fclose(out);
  }
  list->check();
  list->getCurrent();
  return 0;
}
