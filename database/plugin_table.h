// The database's table of 27 drawing and panel plug-in entry points. Each slot has a fixed
// entry-point name; the database names, per slot, the library file ("X.dll", found on this
// platform as "libX.so", platform/dynlib.h) that exports it. Libraries are loaded only from
// the plug-in folder of the application settings: of a name with folders (from a database
// file or a caller) only the file name is kept and looked up there. Every entry point is
//   extern "C" int entry(OpenGlLib* context, void* subject, int code);
// and callers skip unbound slots. Stored as "<folder>/<name>.plg": the version line, then
// 29 records of three token lines (entry name, DLL name, LIB name).
#pragma once

#include <cstdio>

class OpenGlLib;

typedef int (*PluginEntry)(OpenGlLib* context, void* subject, int code);

// Slots in the order the table holds them.
enum PluginId {
  PLG_RasterDraw, PLG_WebMapDraw, PLG_ArcInfoDraw, PLG_OpenFltDraw, PLG_NavChartDraw,
  PLG_WireFrameDraw, PLG_SvgMapDraw, PLG_GridDraw, PLG_ElevDraw, PLG_CoastDraw, PLG_RNavDraw,
  PLG_MeshDraw, PLG_WindDraw, PLG_RoadDraw, PLG_ScenDraw, PLG_FlightPlanDraw, PLG_OrbitDraw,
  PLG_ExtraDraw, PLG_GfxDraw, PLG_OvrlyDraw, PLG_EntList, PLG_Joystick, PLG_CigiView,
  PLG_EntDraw, PLG_PlanDraw, PLG_Editor3D, PLG_GlobeDraw,
  PLG_COUNT
};

// Slot status values.
enum { PLS_OK = 0, PLS_NOT_FOUND = 1, PLS_NOT_LOADED = 2, PLS_NO_ENTRY = 3 };

struct PluginSlot {
  char entryName[80] = "";
  char libName[256] = "";   // import library of generated builds (file name only)
  char dllName[256] = "";   // library file name as stored (kept when it cannot be bound)
  PluginEntry entry = nullptr;
  void* module = nullptr;
  int status = PLS_OK;

  // Binds the slot to the library of that name in the plug-in folder (folders in the
  // argument are dropped). 1 entry found; 0 empty name, unloadable library or missing entry;
  // -1 no such file. Each failure sets status and writes one line to the process log; the
  // library's name is kept.
  int bind(const char* dllPath);
  void unload();
  void release();
  int setLib(const char* path);
  // One record: entry name, DLL name (then bound), LIB name, with the renames of old files.
  int read(FILE* f, int version);
  int write(FILE* f) const;
  int call(OpenGlLib* context, void* subject, int code) const {
    return entry ? entry(context, subject, code) : 0;
  }
};

class PluginTable {
 public:
  PluginTable();
  ~PluginTable();
  PluginTable(const PluginTable&) = delete;
  PluginTable& operator=(const PluginTable&) = delete;

  void setDefaultNames();
  void unbindAll();
  // A non-empty path replaces the stored one. 0 when the file cannot be opened (every slot is
  // then named and unbound), else 1.
  int load(const char* path = nullptr);
  // Written through a temporary file; 0 when it cannot be written.
  int save(const char* path = nullptr);
  int errorSum() const;
  // Exchanges slots (with their loaded libraries), version and path with the other table.
  void swapWith(PluginTable& other);

  PluginSlot& slot(PluginId id) { return slots[id]; }
  const PluginSlot& slot(PluginId id) const { return slots[id]; }
  // The slot whose entry name is name, or null.
  PluginSlot* find(const char* name);
  // Calls the slot's entry when bound; 0 otherwise.
  int call(PluginId id, OpenGlLib* context, void* subject, int code) const {
    return slots[id].call(context, subject, code);
  }

  PluginSlot slots[PLG_COUNT];
  int version = 610;
  char path[256] = "";
};

// The entry name of a slot.
const char* pluginEntryName(PluginId id);
