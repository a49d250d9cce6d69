#include "database/plugin_table.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/text_io.h"
#include "database/file_commit.h"
#include "database/preferences.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "platform/dynlib.h"

namespace {

const char* kEntryNames[PLG_COUNT] = {
    "RasterDraw", "WebMapDraw", "ArcInfoDraw", "OpenFltDraw", "NavChartDraw", "WireFrameDraw",
    "SvgMapDraw", "GridDraw", "ElevDraw", "CoastDraw", "RNavDraw", "MeshDraw", "WindDraw",
    "RoadDraw", "ScenDraw", "FlightPlanDraw", "OrbitDraw", "ExtraDraw", "GfxDraw", "OvrlyDraw",
    "EntList", "Joystick", "CigiView", "EntDraw", "PlanDraw", "Editor3D", "GlobeDraw"};

// The records of the ".plg" file in order; -1 is the placeholder record.
const int kFileOrder[] = {
    PLG_GridDraw,   PLG_ElevDraw,      PLG_RasterDraw,    PLG_ScenDraw,     PLG_EntDraw,
    PLG_ExtraDraw,  -1,                PLG_CoastDraw,     PLG_MeshDraw,     PLG_OvrlyDraw,
    PLG_ArcInfoDraw, PLG_OpenFltDraw,  PLG_EntList,       PLG_GfxDraw,      PLG_OvrlyDraw,
    PLG_WireFrameDraw, PLG_NavChartDraw, PLG_Editor3D,    PLG_RoadDraw,     PLG_RNavDraw,
    PLG_WindDraw,   PLG_FlightPlanDraw, PLG_PlanDraw,     PLG_OrbitDraw,    PLG_WebMapDraw,
    PLG_SvgMapDraw, PLG_GlobeDraw,     PLG_CigiView,      PLG_Joystick};
const int kRecords = sizeof kFileOrder / sizeof kFileOrder[0];

// The file-name part of a path ('/' or '\\').
const char* fileNamePart(const char* path) {
  if (!path) return "";
  const char* name = path;
  for (const char* p = path; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

void renameExact(char* text, size_t size, const char* from, const char* to) {
  if (strcmp(text, from) == 0) textCopy(text, to, size);
}

// The record's next token into text; before version 47 each of the two old names (first and
// third) becomes the name after it.
void readRenamed(FILE* f, char* text, size_t size, int version, const char* const (&names)[4]) {
  text[0] = 0;
  textReadToken(f, text, size);
  if (version >= 47) return;
  renameExact(text, size, names[0], names[1]);
  renameExact(text, size, names[2], names[3]);
}

}  // namespace

const char* pluginEntryName(PluginId id) {
  return id >= 0 && id < PLG_COUNT ? kEntryNames[id] : "";
}

// --- PluginSlot -------------------------------------------------------------------------------

int PluginSlot::bind(const char* dllPath) {
  if (module) dynlibClose(module);
  module = nullptr;
  entry = nullptr;
  status = PLS_OK;
  const char* file = fileNamePart(dllPath);
  if (!*file) return 0;
  textCopy(dllName, file, sizeof dllName);
  const char* folder = preferences()->pluginFolder;
  char libPath[512];
  int found = dynlibFindFile(folder, file, libPath, sizeof libPath);
  if (!*folder || !found) {
    status = PLS_NOT_FOUND;
    kernelLog("Cannot find plugin: %s\n", libPath);
    return -1;
  }
  module = dynlibOpen(libPath);
  if (!module) {
    // The name stays, so that a save writes it back.
    status = PLS_NOT_LOADED;
    kernelLog("Cannot load Plugin: %s (Error: %d)\n", libPath, dynlibErrorCode());
    return 0;
  }
  entry = reinterpret_cast<PluginEntry>(dynlibSymbol(module, entryName));
  if (!entry) {
    status = PLS_NO_ENTRY;
    kernelLog("Cannot find call<%s> in Plugin: %s\n", entryName, libPath);
    return 0;
  }
  return 1;
}

void PluginSlot::unload() {
  if (module) dynlibClose(module);
  module = nullptr;
  entry = nullptr;
  dllName[0] = 0;
}

void PluginSlot::release() {
  unload();
  libName[0] = 0;
}

int PluginSlot::setLib(const char* path) {
  textCopy(libName, fileNamePart(path), sizeof libName);
  return libName[0] != 0;
}

int PluginSlot::read(FILE* f, int version) {
  char text[512];
  readRenamed(f, text, sizeof text, version, {"TopoDraw", "CoastDraw", "MapDraw", "RasterDraw"});
  if (version < 109) renameExact(text, sizeof text, "UsrScenDraw", "ExtraDraw");
  if (version < 500) renameExact(text, sizeof text, "GlobeView", "GlobeDraw");
  textCopy(entryName, text, sizeof entryName);

  readRenamed(f, text, sizeof text, version,
              {"def_map.dll", "def_raster.dll", "def_topo.dll", "def_coast.dll"});
  // Folders in the stored name are dropped: the library is looked up in the plug-in folder.
  // A library that is missing there keeps its name (the slot stays unbound, the log names
  // it), so that a load and save of the table does not lose the entry.
  bind(text);

  readRenamed(f, text, sizeof text, version,
              {"def_map.lib", "def_raster.lib", "def_topo.lib", "def_coast.lib"});
  setLib(text);
  return 1;
}

int PluginSlot::write(FILE* f) const {
  fileWriteString(f, entryName);
  fileWriteString(f, dllName);
  fileWriteString(f, libName);
  return 1;
}

// --- PluginTable ------------------------------------------------------------------------------

PluginTable::PluginTable() {}

PluginTable::~PluginTable() { unbindAll(); }

void PluginTable::setDefaultNames() {
  for (int i = 0; i < PLG_COUNT; i++) {
    slots[i].release();
    slots[i].status = PLS_OK;
    textCopy(slots[i].entryName, kEntryNames[i], sizeof slots[i].entryName);
  }
}

void PluginTable::unbindAll() {
  for (auto& s : slots) s.release();
}

int PluginTable::load(const char* newPath) {
  setDefaultNames();
  if (newPath && *newPath) textCopy(path, newPath, sizeof path);
  FILE* f = fileOpen(path, "r");
  if (!f) return 0;
  int v = 0;
  if (fscanf(f, "%d\n", &v) != 1) {
    // Not a table this system wrote (no version line): nothing of it is taken.
    kernelReport("plug-in table %s has no version line (damaged or not a plug-in table): the "
                 "default plug-ins are kept\n",
                 path);
    fclose(f);
    return 0;
  }
  {
    version = v;
    for (int r = 0; r < kRecords; r++) {
      // Records 1 to 7 always; later ones while the file goes on (14 and 15 as one step).
      if (r >= 7 && r != 14 && textAtEnd(f)) break;
      if (kFileOrder[r] < 0) {
        char skip[512];
        for (int k = 0; k < 3; k++) textReadToken(f, skip, sizeof skip);
        continue;
      }
      PluginSlot& s = slots[kFileOrder[r]];
      s.read(f, v);
      if (r == 12) textCopy(s.entryName, "EntList", sizeof s.entryName);
      if (r == 27 && !s.entryName[0]) textCopy(s.entryName, "CigiView", sizeof s.entryName);
      if (r == 28 && !s.entryName[0]) textCopy(s.entryName, "Joystick", sizeof s.entryName);
    }
  }
  fclose(f);
  return 1;
}

int PluginTable::save(const char* newPath) {
  if (newPath && *newPath) textCopy(path, newPath, sizeof path);
  return commitFile(path, "plug-in table", [this](FILE* f) {
    fprintf(f, "%d\n", 610);
    for (int r = 0; r < kRecords; r++) {
      if (kFileOrder[r] < 0) {
        for (int k = 0; k < 3; k++) fileWriteString(f, nullptr);
        continue;
      }
      slots[kFileOrder[r]].write(f);
    }
    return 1;
  });
}

int PluginTable::errorSum() const {
  int sum = 0;
  for (const auto& s : slots) sum += s.status;
  return sum;
}

PluginSlot* PluginTable::find(const char* name) {
  if (!name) return nullptr;
  for (auto& s : slots)
    if (strcmp(s.entryName, name) == 0) return &s;
  return nullptr;
}

void PluginTable::swapWith(PluginTable& other) {
  for (int i = 0; i < PLG_COUNT; i++) std::swap(slots[i], other.slots[i]);
  std::swap(version, other.version);
  std::swap(path, other.path);
}
