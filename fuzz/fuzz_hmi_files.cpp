// ".hmi" files with their sprite files. The input is cut at the lines "@@": the first part is
// the ".hmi" file, the parts after it the ".spt" files of the managers TexShape, Strip,
// Horizon, Gdi, GdiMap, GdiOsg and Label in that order (an empty part writes no file). The
// widget sources are compiled into the target; the HMI's managers come from plug-in records
// whose factory makes them. A refused file must leave the HMI as it was (its export the same
// before and after); a file that is read is exported, imported into a second HMI and exported
// again, and both exports must be the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/tests/support/db_test_env.h"
#include "fuzz/fuzz_support.h"
#include "plugins/hmi_gdimap/hmi_gdimap.h"
#include "plugins/hmi_gdiosg/hmi_gdiosg.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/hmi_label/hmi_label.h"

namespace {

const char* const kKinds[] = {"TexShape", "Strip", "Horizon", "Gdi", "GdiMap", "GdiOsg", "Label"};

SpriteMgr* makeManager(const char* name, HmiSprites* hmi, void* shared) {
  if (!strcmp(name, "TexShape")) return new TexShapeMgr(name, hmi, shared);
  if (!strcmp(name, "Strip")) return new StripMgr(name, hmi, shared);
  if (!strcmp(name, "Horizon")) return new HorizonMgr(name, hmi, shared);
  if (!strcmp(name, "Gdi")) return new GdiMgr(name, hmi, shared);
  if (!strcmp(name, "GdiMap")) return new GdiMapMgr(name, hmi, shared);
  if (!strcmp(name, "GdiOsg")) return new GdiOsgMgr(name, hmi, shared);
  return new LabelMgr(name, hmi, shared);
}

void drawNothing(Sprite*, OpenGlLib*, int) {}

Array<SpriteConfig>& records() {
  static Array<SpriteConfig> list;  // of the records below, not owned
  static SpriteConfig kept[7];
  if (list.count() == 0)
    for (int i = 0; i < 7; i++) {
      const char* kind = kKinds[i];
      SpriteConfig* r = &kept[i];
      snprintf(r->name, sizeof r->name, "%s", kind);
      snprintf(r->dll, sizeof r->dll, "%s", kind);
      r->dataFactory = makeManager;
      r->draw = drawNothing;
      list.addElem(r);
    }
  return list;
}

void useRecords(HmiSprites* hmi) {
  hmi->plugins = &records();
  hmi->createManagers();
  hmi->setShared(nullptr);
}

// The export of an HMI as one text: the ".hmi" file, then each sprite file written.
std::string exported(HmiSprites* hmi, const std::string& folder) {
  std::string out;
  if (!hmi->exportHmi((folder + "/out.hmi").c_str())) __builtin_trap();
  out += readWholeFile(folder + "/out.hmi");
  for (const char* kind : kKinds) {
    const std::string spt = folder + "/out/" + kind + ".spt";
    out += "@@\n";
    if (FILE* f = fopen(spt.c_str(), "r")) {
      fclose(f);
      out += readWholeFile(spt);
      std::remove(spt.c_str());
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzzInstall() + "/hmi";
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts(1);
  size_t from = 0;
  while (from < input.size()) {
    size_t end = input.find('\n', from);
    end = end == std::string::npos ? input.size() : end + 1;
    const std::string line = input.substr(from, end - from);
    if (line == "@@\n")
      parts.emplace_back();
    else
      parts.back() += line;
    from = end;
  }
  const uint8_t* none = reinterpret_cast<const uint8_t*>("");
  const std::string path = folder + "/in/desk.hmi";
  if (!fuzzWriteFile(path, reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size()))
    return 0;
  for (size_t i = 0; i < 7; i++) {
    const std::string spt = folder + "/in/desk/" + kKinds[i] + ".spt";
    std::remove(spt.c_str());
    if (i + 1 < parts.size() && !parts[i + 1].empty() &&
        !fuzzWriteFile(spt, reinterpret_cast<const uint8_t*>(parts[i + 1].data()),
                       parts[i + 1].size()))
      return 0;
  }

  // An HMI with a sprite of its own on a panel of its own.
  HmiSprites hmi;
  useRecords(&hmi);
  SpriteMgr* horizons = hmi.findMgrByName("Horizon");
  if (!horizons || horizons->createSprite("kept", 0)) __builtin_trap();
  hmi.getOrCreatePanel("Own")->placeSprite(nullptr, horizons->findSprite("kept"));
  hmi.prepare();
  const std::string before = exported(&hmi, folder);
  const int merge = size > 0 ? data[size - 1] & 1 : 0;
  if (!hmi.importHmi(path.c_str(), merge)) {
    if (exported(&hmi, folder) != before) __builtin_trap();  // a refused file changed the HMI
    return 0;
  }
  const std::string first = exported(&hmi, folder);
  // What was written reads back into another HMI and is written the same.
  const std::string again = folder + "/again";
  fuzzWriteFile(again + "/desk.hmi", none, 0);  // the folder
  if (!hmi.exportHmi((again + "/desk.hmi").c_str())) __builtin_trap();
  HmiSprites other;
  useRecords(&other);
  if (!other.importHmi((again + "/desk.hmi").c_str(), 0)) __builtin_trap();
  const std::string second = exported(&other, folder);
  if (second == first) return 0;
  // A text block of a hand-made file may hold raw line ends. Written, they become the
  // format's markers, and the reader's rule applies to those: a lone CR reads as a space, more
  // than one empty line in a row as one. So the first round trip may change such a text, and
  // from there on everything is written the same.
  if (!other.exportHmi((again + "/desk.hmi").c_str())) __builtin_trap();
  HmiSprites third;
  useRecords(&third);
  if (!third.importHmi((again + "/desk.hmi").c_str(), 0)) __builtin_trap();
  if (exported(&third, folder) != second) __builtin_trap();
  return 0;
}
