// The widget files: the ".spt" file of each of the seven widget managers and the ".gdi" file of
// one Gdi area. The first byte chooses the reader (its value modulo 8: 0 to 6 the managers
// TexShape, Strip, Horizon, Gdi, GdiMap, GdiOsg and Label, 7 a ".gdi" import), the rest is the
// file. The widget sources are compiled into the target. A file that is read is laid out,
// written back and read again; a refused one must leave the manager as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "plugins/hmi_gdimap/hmi_gdimap.h"
#include "plugins/hmi_gdiosg/hmi_gdiosg.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/hmi_label/hmi_label.h"

namespace {

WidgetMgr* makeManager(int which, HmiSprites* hmi) {
  switch (which) {
    case 0: return new TexShapeMgr("TexShape", hmi, nullptr);
    case 1: return new StripMgr("Strip", hmi, nullptr);
    case 2: return new HorizonMgr("Horizon", hmi, nullptr);
    case 3: return new GdiMgr("Gdi", hmi, nullptr);
    case 4: return new GdiMapMgr("GdiMap", hmi, nullptr);
    case 5: return new GdiOsgMgr("GdiOsg", hmi, nullptr);
    default: return new LabelMgr("Label", hmi, nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 8;
  const std::string folder = fuzzInstall() + "/widgets";
  HmiSprites hmi;
  Array<Sprite> shown;
  hmi.current = &shown;
  if (which == 7) {
    const std::string path = folder + "/shared/area.gdi";
    if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
    std::unique_ptr<GdiMgr> gdi(new GdiMgr("Gdi", &hmi, nullptr));
    const float at[2] = {10, 20};
    const int ok = gdi->importGdi(path.c_str(), nullptr, at);
    if (gdi->sprites.count() != (ok ? 1 : 0)) __builtin_trap();
    if (ok && !gdi->sprites.get(0)->exportFile((folder + "/shared/again.gdi").c_str(), nullptr))
      __builtin_trap();
    return 0;
  }
  std::unique_ptr<WidgetMgr> mgr(makeManager(which, &hmi));
  const std::string path = folder + "/base/" + mgr->name + ".spt";
  if (!fuzzWriteFile(path, data + 1, size - 1)) return 0;
  mgr->createSprite("kept", 0);
  if (!mgr->readSpt(folder.c_str(), "base", 1)) {
    if (mgr->sprites.count() != 1) __builtin_trap();  // a refused file changed the manager
    return 0;
  }
  for (int i = 0; i < mgr->sprites.count(); i++) {
    mgr->sprites.get(i)->afterLoad();
    mgr->sprites.get(i)->layout();
  }
  const int count = mgr->sprites.count();
  if (!mgr->writeSpt(folder.c_str(), "base")) return 0;
  if (!mgr->readSpt(folder.c_str(), "base", 0) || mgr->sprites.count() != count)
    __builtin_trap();  // what was written reads back
  return 0;
}
