// A database's settings that are not objects: how its engine is built (compiler, folders,
// sources, libraries, build switches), how it runs (base and clock frequency in Hz,
// asynchronous stepping, start-up), how the map shows it (background 0x00BBGGRR, coordinate
// type, map switches), the model manager's list files, the entity symbol files and the texts
// around the start batch file. Stored in "<folder>/<name>.opt" (34 lines, version 610); the
// same block opens the runtime export. Fixed fields hold at most their width less one.
// The options of the loaded database are current (currentOptions()); making options current
// and reading them sets the process-wide base frequency that cycle rates count in.
// Also DbStub, the retired record of the database file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"

struct DisplayRecord {
  int16_t value1 = 1, value2 = 0;
  float reals[3] = {100.0f, 100.0f, 100.0f};
  int colour = 0x888888;
};

// The options that reset gives their defaults again (the others are set once, when made).
struct DbSwitches {
  int generalOption1 = 1, sendPlanChanges = 1, generalOption2 = 0, generalOption3 = 1;
  int autoStart = 0, quietRuntimeMsgs = 1, watchersEnabled = 1, generalOption4 = 0;
  int version = 610;
  int baseFrequency = 30, clockFrequency = 30, asyncStepMs = 0, asynchronous = 0;
  int runtimeLibrary = 1, targetKind = 0;
  int16_t debugBuild = 0, linkDebugInfo = 0;
  int optimisation = 2, wholeProgramOpt = 0;
  int usedFeaturesOnly = 1, usedSpritesOnly = 1, usedModelsOnly = 1;
  int entityPoolFlag = 1, generalOption9 = 1, mapAreaOption = 0;
  DisplayRecord displayRecord;
  int generalOption6 = 1;
};

class DbOptions : public DbSwitches {
 public:
  DbOptions();
  ~DbOptions();
  DbOptions(const DbOptions&) = delete;
  DbOptions& operator=(const DbOptions&) = delete;

  // reset; a non-empty path replaces filePath; read. 0 when the file cannot be opened.
  int load(const char* path = nullptr);
  // A non-empty path replaces filePath; writes through a temporary file (0 on failure, the
  // file then untouched); then an asynchronous engine's frequencies become 1000/asyncStepMs.
  int save(const char* path = nullptr);
  void write(FILE* f);
  void read(FILE* f);
  void reset();
  // Exchanges every field with the other options (the file path included).
  void swapWith(DbOptions& other);

  // buildFolder with a leading "$(NAME)" replaced everywhere by the environment variable's
  // value; unchanged when the variable is unset. Cached until the folder changes.
  const char* getBuildPath();
  void setBuildPath(const char* text);
  void setTargetName(const char* text);
  const char* targetExtension() const;
  void addSource(const char* text);
  void addLibrary(const char* text);
  void removeSource(const char* text);
  void removeLibrary(const char* text);
  void setLibraries(const char* text);
  int setBatchPrologue(const char* text);
  int setBatchEpilogue(const char* text);
  void setStartPage(const char* text);
  int addDataModelList(const char* name);
  int addComponentList(const char* name);
  void removeDataModelList(const char* name);
  void removeComponentList(const char* name);
  void restoreDefaultLists(int kind);
  void setSymbolFile(const char* path);
  void setSymbol2525File(const char* path);
  int compilerVersion() const;
  const char* compilerVersionName() const;
  // Temporary text: the vsvars32.bat path of compiler codes 4 to 7, else "".
  const char* vsvarsPath() const;

  // Kept through reset: the values of new options.
  int generalOption8 = 1, worldCoordType = 0;
  int largeAddressAware = 0, mapBackground = 0xEEEEEE, geodesicRoads = 0, generalOption5 = 0;
  int expandShortcuts = 1, generalOption10 = 0;
  int latitudeScaling = 0, keepGeoCentre = 1, latLonDecimal = 0, generalOption7 = 0;
  int generalOption11 = 0;
  float reals[2] = {10.0f, 50.0f};
  char filePath[256] = "";
  char symbolFile[256] = "";
  char symbol2525File[256] = "";
  char compilerFolder[256];
  char defines[512];
  char sources[1024];
  char includeFolders[1024];
  char compilerTools[256];
  char linkOptions[512];
  char libraries[1024];
  char ignoredLibraries[512];
  char libraryFolders[1024];
  char buildFolder[180];
  char targetName[80];
  Array<char> list_dml;  // heap texts
  Array<char> list_cmp;  // heap texts
  char* batchPrologue = nullptr;
  char* batchEpilogue = nullptr;
  char* startPage = nullptr;
  char* expandedBuildPath = nullptr;  // cache of getBuildPath
  // The engine link's switches: the monitor ring and the two interface rings are bound (the
  // GUI at attach, the engine at its checks). Held in memory only: the ".opt" file and the
  // runtime export carry no field for them, so every database has them on, in both flavours;
  // reset, load, read and swapWith leave them as they are.
  int monitorSwitch = 1;
  int interfaceSwitch = 1;

  // The names generated engine code uses for two of the fields above.
  int& wlldec = latLonDecimal;
  int& bkgcolor = mapBackground;

};

// The options of the loaded database, or null (always null inside an engine).
DbOptions* currentOptions();
// Makes the options current and hands their base frequency to the cycle rates.
void setCurrentOptions(DbOptions* options);

// The version-folder swap: every "\5\" (or "/5/") becomes "\6\", then every "\6\" "\7\"
// (separators kept as found). Temporary-free: writes into out (cut to size).
void swapVersionFolders(const char* text, char* out, size_t size);

// The retired record of the database file: written "0\n" three times; read as a value, a
// count, that many token lines and, above version 81, one more value, all ignored.
class DbStub {
 public:
  virtual ~DbStub() {}
  virtual void clear() {}
  virtual int read(FILE* f, int version);
  virtual int write(FILE* f);
  virtual void refresh() {}  // called after relinking; no effect
};
