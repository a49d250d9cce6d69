// The installation's settings (not a database's): folders of databases, repositories,
// generated code, plug-ins, sprites, libraries, validation libraries, imports, runtime builds,
// models and snapshots; the compiler installation; pool sizes of generated engines; the
// colour theme; the globe picture; the list of recently used databases.
// Stored in "default.db" under the install folder (CORVANE_DIR); the recent list in
// "lastdb.lst" beside it (at most 11 entries are written). Folder texts hold at most 179
// characters, the compiler paths 255. One instance per process is current (preferences()).
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"

// Colour theme of the map and diagrams; colours are 0x00BBGGRR.
struct Theme {
  int dark = 0;                // 0 light, 1 dark
  char name[12] = "Light Theme";
  int colours[4] = {0, 0xEEEEEE, 0, 0xFF0000};
  char colourTexts[3][7] = {"000000", "EEEEEE", "000000"};
  int lightRefs[3] = {0, 0xEEEEEE, 0};
  int darkRefs[3] = {0xEFEFEF, 0x393431, 0xEFEFEF};

  // Sets the colours and colour texts for the dark flag, and both reference triples.
  void apply();
  // The theme record on its own: "%d\n" dark flag, then the name as a token line.
  int read(FILE* f);
  int write(FILE* f) const;
  // Slot 1..3: true for 0, 0xFFFFFF and the slot's light and dark references.
  bool isDefaultColour(int slot, int colour) const;
  // Slot 1..3, dark theme only: true for 0xFFFFFF and the slot's dark reference.
  bool isDarkDefault(int slot, int colour) const;
};

class Preferences {
 public:
  // Defaults, folders from the install and data folders, then load(fileName) (null: the
  // settings file "default.db" of the install folder).
  explicit Preferences(const char* fileName = nullptr);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // A non-empty name replaces the stored one. The path is the name itself when it is
  // absolute, else the install folder joined with it; without an install folder a relative
  // name is refused with a diagnostic. 0 (missing flag set) when the file cannot be opened.
  int load(const char* fileName = nullptr);
  // Same path; written through a temporary file. 0 when it cannot be written.
  int save(const char* fileName = nullptr);
  // The path load and save use; empty when there is none.
  const char* settingsPath() const { return resolvedPath; }

  // The stored picture unless absent or forceDefault; else "Map/Globe/earth.map".
  const char* globePicture(int forceDefault = 0) const;
  void setGlobePicture(const char* path);

  int compilerVersion() const;
  const char* compilerVersionName() const;
  // 0 when both compiler paths exist; -1 compilerFolder missing, -2 compilerTools missing,
  // -3 neither.
  int checkCompiler() const;

  // Recent databases ("lastdb.lst" of the install folder, one per line).
  int loadRecent();
  int saveRecent();
  void addRecent(const char* path);
  static constexpr int kRecentLimit = 11;

  int version = 610;
  int spareSetting1 = 1, spareSetting2 = 1, spareSetting3 = 0, spareSetting4 = 0;
  int spareSetting5 = 20, spareSetting6 = 0;
  int spareSetting7 = 1, spareSetting8 = 0, spareSetting9 = 0;
  int rtEntPoolSize = 100, simEvtPoolSize = 50, guiEvtPoolSize = 10;
  int spareSetting10 = 256, spareSetting11 = 0;
  int saveWithoutFolder = 1;
  int spareSetting12 = 0, spareSetting13 = 1, spareSetting14 = 1, spareSetting15 = 1;
  int spareSetting16 = 0;
  int spareSetting17 = 8;
  int highlightFrames = 6;
  int settingsMissing = 0;
  int host64 = 1, win64 = 0;
  int spareSetting18 = 1;
  int globeSwitches[2] = {0, 0};
  int spareSetting19 = 0, spareSetting20 = 1, spareSetting21 = 12, spareSetting22 = 1;
  int spareSetting23 = 0, spareSetting24 = 1, spareSetting25 = 1, spareSetting26 = 1;
  int spareSetting27 = 1, spareSetting28 = 1, spareSetting29 = 1, spareSetting30 = 0;
  int spareSetting31 = 1;
  Array<char> recent;  // heap texts, freed
  Theme theme;
  int16_t shortValues[4];
  int spareSetting32, spareSetting33;
  char* spareSetting34;  // heap text or null
  int spareSetting35, spareSetting36;
  int defaultCompiler;
  char filePath[180];
  char language[80];
  char repositoryName[80];
  char defaultDbName[180];
  char dbFolder[180], repFolder[180], genFolder[180], pluginFolder[180], spriteFolder[180];
  char libFolder[180], validationFolder[180], importFolder[180], runtimeFolder[180];
  char modelFolder[180], snapFolder[180];
  char compilerFolder[256];
  char compilerTools[256];
  char* globePicturePath;  // heap text relative to the data folder, or null

 private:
  void setDefaults();
  void read(FILE* f);
  void write(FILE* f) const;
  int resolvePath();

  char resolvedPath[512];
};

// The two process-wide 16-bit values of the settings file (read above version 568, written
// as zeros).
extern int16_t prefsProcessValues[2];

// The process's current settings, made on first use from the install folder's "default.db".
Preferences* preferences();
// Makes p current (the caller keeps ownership; null drops back to the one made on first use).
void setPreferences(Preferences* p);

// Compiler names by code: 3 "VC++ 8.0 (2005)" ... 7 "VC++ 14.0 (2015)", else "Unsupported".
const char* vcVersionName(int code);
