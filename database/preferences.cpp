#include "database/preferences.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/file_commit.h"
#include "database/text_fields.h"
#include "platform/fs.h"

int16_t prefsProcessValues[2] = {0, 0};

namespace {

const char kDefaultGlobe[] = "Map/Globe/earth.map";

std::string installFolder() {
  const char* d = getCorvaneDir();
  return d ? d : "";
}

std::string dataFolder() {
  const char* d = getCorvaneData();
  return d ? d : "";
}

// folder + sub, or empty when the folder is unknown (never a path at the root).
void makeFolder(char* dst, size_t size, const std::string& folder, const char* sub) {
  if (folder.empty()) {
    dst[0] = 0;
    return;
  }
  textCopy(dst, (folder + sub).c_str(), size);
}

bool containsNoCase(const char* text, const char* pattern) {
  if (!text || !pattern) return false;
  if (strstr(text, pattern)) return true;
  return strcasestr(text, pattern) != nullptr;
}

bool sameSeparatorless(const std::string& a, const char* b) {
  if (a.size() != strlen(b)) return false;
  for (size_t i = 0; i < a.size(); i++) {
    char x = a[i] == '\\' ? '/' : (char)tolower((unsigned char)a[i]);
    char y = b[i] == '\\' ? '/' : (char)tolower((unsigned char)b[i]);
    if (x != y) return false;
  }
  return true;
}

bool pathExists(const char* path) {
  if (!path || !*path) return false;
  FsInfo info;
  return fsStat(path, &info);
}

void logLine(const char* text) {
  FILE* out = logFile ? logFile : stdout;
  fputs(text, out);
  fflush(out);
}

Preferences* g_current = nullptr;
// The instance made on first use; destroyed at exit.
std::unique_ptr<Preferences>& madeOnFirstUse() {
  static std::unique_ptr<Preferences> made;
  return made;
}

}  // namespace

// --- Theme -------------------------------------------------------------------------------

void Theme::apply() {
  static const int light[4] = {0, 0xEEEEEE, 0, 0xFF0000};
  static const int darkC[4] = {0xEFEFEF, 0x393431, 0xEFEFEF, 0xE0E02C};
  static const char* lightT[3] = {"000000", "EEEEEE", "000000"};
  static const char* darkT[3] = {"FFFFFF", "313439", "FFFFFF"};
  for (int i = 0; i < 4; i++) colours[i] = dark ? darkC[i] : light[i];
  for (int i = 0; i < 3; i++) textCopy(colourTexts[i], dark ? darkT[i] : lightT[i], 7);
  const int lr[3] = {0, 0xEEEEEE, 0};
  const int dr[3] = {0xEFEFEF, 0x393431, 0xEFEFEF};
  for (int i = 0; i < 3; i++) {
    lightRefs[i] = lr[i];
    darkRefs[i] = dr[i];
  }
}

int Theme::read(FILE* f) {
  if (!f) return 0;
  if (fscanf(f, "%d\n", &dark) != 1) return 0;
  textReadToken(f, name, sizeof name);
  return 1;
}

int Theme::write(FILE* f) const {
  if (!f) return 0;
  fprintf(f, "%d\n", dark);
  fileWriteString(f, name);
  return 1;
}

bool Theme::isDefaultColour(int slot, int colour) const {
  if (slot < 1 || slot > 3) return false;
  return colour == 0 || colour == 0xFFFFFF || colour == lightRefs[slot - 1] ||
         colour == darkRefs[slot - 1];
}

bool Theme::isDarkDefault(int slot, int colour) const {
  if (!dark || slot < 1 || slot > 3) return false;
  return colour == 0xFFFFFF || colour == darkRefs[slot - 1];
}

// --- Preferences --------------------------------------------------------------------------

Preferences::Preferences(const char* fileName) : recent("recent") {
  recent.mode = MFREE;
  spareSetting34 = nullptr;
  globePicturePath = nullptr;
  resolvedPath[0] = 0;
  textCopy(filePath, "default.db", sizeof filePath);
  setDefaults();
  prefsProcessValues[0] = prefsProcessValues[1] = 0;
  load(fileName);
}

Preferences::~Preferences() {
  recent.clean(MFREE);
  free(spareSetting34);
  free(globePicturePath);
  if (g_current == this) g_current = nullptr;
}

void Preferences::setDefaults() {
  theme = Theme();
  theme.apply();
  for (auto& v : shortValues) v = 0;
  spareSetting32 = spareSetting33 = 0;
  free(spareSetting34);
  spareSetting34 = nullptr;
  spareSetting35 = spareSetting36 = 0;
  defaultCompiler = 4;
  textCopy(language, "english", sizeof language);
  repositoryName[0] = 0;
  defaultDbName[0] = 0;
  std::string inst = installFolder(), data = dataFolder();
  makeFolder(dbFolder, sizeof dbFolder, data, "/Db");
  makeFolder(repFolder, sizeof repFolder, data, "/Rep");
  makeFolder(genFolder, sizeof genFolder, inst, "/Gen");
  makeFolder(pluginFolder, sizeof pluginFolder, inst, "/Plugins");
  makeFolder(spriteFolder, sizeof spriteFolder, inst, "/Sprite");
  makeFolder(libFolder, sizeof libFolder, inst, "/Lib");
  makeFolder(validationFolder, sizeof validationFolder, inst, "/Validation");
  makeFolder(importFolder, sizeof importFolder, inst, "/Import");
  makeFolder(runtimeFolder, sizeof runtimeFolder, inst, "/Runtime");
  makeFolder(modelFolder, sizeof modelFolder, inst, "/Model");
  makeFolder(snapFolder, sizeof snapFolder, data, "/Snap");
  compilerFolder[0] = compilerTools[0] = 0;
  free(globePicturePath);
  globePicturePath = nullptr;
}

int Preferences::resolvePath() {
  resolvedPath[0] = 0;
  if (filePath[0] == '/') {
    textCopy(resolvedPath, filePath, sizeof resolvedPath);
    return 1;
  }
  std::string inst = installFolder();
  if (inst.empty()) {
    char line[400];
    snprintf(line, sizeof line,
             "settings file <%s>: no install folder (CORVANE_DIR is not set); defaults kept\n",
             filePath);
    logLine(line);
    return 0;
  }
  std::string name = filePath;
  while (!name.empty() && (name[0] == '\\' || name[0] == '/')) name.erase(0, 1);
  textCopy(resolvedPath, (inst + "/" + name).c_str(), sizeof resolvedPath);
  return 1;
}

int Preferences::load(const char* fileName) {
  if (fileName && *fileName) textCopy(filePath, fileName, sizeof filePath);
  FILE* f = resolvePath() ? fileOpen(resolvedPath, "r") : nullptr;
  if (!f) {
    settingsMissing = 1;
    return 0;
  }
  read(f);
  fclose(f);
  settingsMissing = 0;
  return 1;
}

int Preferences::save(const char* fileName) {
  if (fileName && *fileName) textCopy(filePath, fileName, sizeof filePath);
  if (!resolvePath()) return 0;
  return commitFile(resolvedPath, "settings file", [this](FILE* f) {
    write(f);
    return 1;
  });
}

void Preferences::read(FILE* f) {
  if (fscanf(f, "%d\n", &version) != 1) return;
  textReadToken(f, dbFolder, sizeof dbFolder);
  textReadToken(f, defaultDbName, sizeof defaultDbName);
  textReadToken(f, repFolder, sizeof repFolder);
  textReadToken(f, repositoryName, sizeof repositoryName);
  textReadToken(f, genFolder, sizeof genFolder);
  textReadToken(f, pluginFolder, sizeof pluginFolder);
  textReadToken(f, modelFolder, sizeof modelFolder);
  textReadToken(f, compilerFolder, sizeof compilerFolder);
  textReadToken(f, compilerTools, sizeof compilerTools);
  textReadIntsTo(f, {&spareSetting3, &spareSetting18, &spareSetting6, &spareSetting8,
                     &spareSetting2, &spareSetting7, &spareSetting1});
  textReadIntsTo(f, {&defaultCompiler});

  // Lines 13 to 45, each while the file goes on (a missing number assigns nothing).
  auto ints = [f](std::initializer_list<int*> targets) { textReadIntsTo(f, targets); };
  ints({&spareSetting32, &spareSetting33});
  ints({&rtEntPoolSize});
  ints({nullptr});
  ints({&spareSetting4});
  ints({&simEvtPoolSize});
  ints({&guiEvtPoolSize});
  ints({&spareSetting11});
  textReadToken(f, snapFolder, sizeof snapFolder);
  ints({&spareSetting5, &spareSetting9});
  ints({&saveWithoutFolder});
  ints({&spareSetting12});
  if (spareSetting2 > 3) spareSetting2 = 0;
  {
    std::string m = modelFolder;
    for (const char* comp : {"\\component", "/component"}) {
      size_t p = m.find(comp);
      if (p != std::string::npos) {
        m.replace(p, strlen(comp), "/Model");
        textCopy(modelFolder, m.c_str(), sizeof modelFolder);
        break;
      }
    }
  }
  textReadToken(f, validationFolder, sizeof validationFolder);
  textReadToken(f, language, sizeof language);
  ints({&highlightFrames});
  ints({nullptr});
  textReadToken(f, runtimeFolder, sizeof runtimeFolder);
  ints({nullptr});
  ints({&spareSetting13, &spareSetting15, &spareSetting14});
  ints({&host64});
  textReadToken(f, importFolder, sizeof importFolder);
  ints({&spareSetting10});
  ints({&spareSetting17});
  if (!textAtEnd(f)) {  // lines 35 and 36 as a pair
    ints({&spareSetting36, &spareSetting35});
    char text[2048];
    if (textReadToken(f, text, sizeof text)) {
      free(spareSetting34);
      spareSetting34 = text[0] ? strdup(text) : nullptr;
    }
  }
  if (!textAtEnd(f)) {  // lines 37 and 38
    textReadToken(f, spriteFolder, sizeof spriteFolder);
    textReadToken(f, libFolder, sizeof libFolder);
  }
  if (!textAtEnd(f)) {  // lines 39 and 40
    char pic[512];
    if (textReadToken(f, pic, sizeof pic)) setGlobePicture(pic);
    ints({&globeSwitches[0], &globeSwitches[1]});
  }
  ints({&spareSetting19});
  textReadToken(f, theme.name, sizeof theme.name);
  ints({&spareSetting20, &spareSetting21, &spareSetting22, &theme.dark});
  ints({&spareSetting16});
  ints({&spareSetting23, &spareSetting24});
  if (!textAtEnd(f)) {  // line 46
    if (version > 499) {
      ints({&spareSetting26, &spareSetting25});
    } else {
      ints({nullptr, &spareSetting26});
      spareSetting26 = 0;
    }
  }
  if (version > 512) ints({&spareSetting27, &spareSetting28, &spareSetting29, &spareSetting30});
  if (version > 521 && !textAtEnd(f)) {
    short s[4];
    int k = fscanf(f, "%hd\t%hd\t%hd\t%hd\n", &s[0], &s[1], &s[2], &s[3]);
    for (int i = 0; i < k && i < 4; i++) shortValues[i] = s[i];
  }
  if (version > 530) ints({&spareSetting31});
  if (version > 568 && !textAtEnd(f)) {
    short s[2];
    int k = fscanf(f, "%hd\t%hd\n", &s[0], &s[1]);
    for (int i = 0; i < k && i < 2; i++) prefsProcessValues[i] = s[i];
  }
  if (version > 542) ints({&win64});
  theme.apply();
}

void Preferences::write(FILE* f) const {
  fprintf(f, "%d\n", 610);
  fileWriteString(f, dbFolder);
  fileWriteString(f, defaultDbName);
  fileWriteString(f, repFolder);
  fileWriteString(f, repositoryName);
  fileWriteString(f, genFolder);
  fileWriteString(f, pluginFolder);
  fileWriteString(f, modelFolder);
  fileWriteString(f, compilerFolder);
  fileWriteString(f, compilerTools);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", spareSetting3, spareSetting18, spareSetting6,
          spareSetting8, spareSetting2, spareSetting7, spareSetting1);
  fprintf(f, "%d\n", defaultCompiler);
  fprintf(f, "%d\t%d\n", spareSetting32, spareSetting33);
  fprintf(f, "%d\n", rtEntPoolSize);
  fprintf(f, "%d\n", 0);
  fprintf(f, "%d\n", spareSetting4);
  fprintf(f, "%d\n", simEvtPoolSize);
  fprintf(f, "%d\n", guiEvtPoolSize);
  fprintf(f, "%d\n", spareSetting11);
  fileWriteString(f, snapFolder);
  fprintf(f, "%d\t%d\n", spareSetting5, spareSetting9);
  fprintf(f, "%d\n", saveWithoutFolder);
  fprintf(f, "%d\n", spareSetting12);
  fileWriteString(f, validationFolder);
  fileWriteString(f, language);
  fprintf(f, "%d\n", highlightFrames);
  fprintf(f, "%d\n", 0);
  fileWriteString(f, runtimeFolder);
  fprintf(f, "%d\n", 0);
  fprintf(f, "%d\t%d\t%d\n", spareSetting13, spareSetting15, spareSetting14);
  fprintf(f, "%d\n", host64);
  fileWriteString(f, importFolder);
  fprintf(f, "%d\n", spareSetting10);
  fprintf(f, "%d\n", spareSetting17);
  fprintf(f, "%d\t%d\n", spareSetting36, spareSetting35);
  fileWriteString(f, spareSetting34);
  fileWriteString(f, spriteFolder);
  fileWriteString(f, libFolder);
  fileWriteString(f, globePicturePath);
  fprintf(f, "%d\t%d\n", globeSwitches[0], globeSwitches[1]);
  fprintf(f, "%d\n", spareSetting19);
  fileWriteString(f, theme.name);
  fprintf(f, "%d\t%d\t%d\t%d\n", spareSetting20, spareSetting21, spareSetting22, theme.dark);
  fprintf(f, "%d\n", spareSetting16);
  fprintf(f, "%d\t%d\n", spareSetting23, spareSetting24);
  fprintf(f, "%d\t%d\n", spareSetting26, spareSetting25);
  fprintf(f, "%d\t%d\t%d\t%d\n", spareSetting27, spareSetting28, spareSetting29, spareSetting30);
  fprintf(f, "%d\t%d\t%d\t%d\n", shortValues[0], shortValues[1], shortValues[2], shortValues[3]);
  fprintf(f, "%d\n", spareSetting31);
  fprintf(f, "%d\t%d\n", 0, 0);
  fprintf(f, "%d\n", win64);
}

const char* Preferences::globePicture(int forceDefault) const {
  if (globePicturePath && *globePicturePath && !forceDefault) return globePicturePath;
  return kDefaultGlobe;
}

void Preferences::setGlobePicture(const char* path) {
  free(globePicturePath);
  globePicturePath = nullptr;
  if (!path || !*path) return;
  std::string p = path;
  for (auto& c : p) c = (char)tolower((unsigned char)c);
  std::string data = dataFolder();
  for (auto& c : data) c = (char)tolower((unsigned char)c);
  if (!data.empty()) {
    size_t at = p.find(data);
    if (at != std::string::npos) {
      p.erase(at, data.size());
      while (!p.empty() && (p[0] == '/' || p[0] == '\\')) p.erase(0, 1);
    }
  }
  if (p.empty() || sameSeparatorless(p, kDefaultGlobe)) return;
  globePicturePath = strdup(p.c_str());
}

int Preferences::compilerVersion() const {
  static const struct { const char* text; int code; } table[] = {
      {"Studio 9.0", 4}, {"Studio 10.0", 5}, {"Studio 11.0", 6}, {"Studio 14.0", 7}};
  for (const auto& t : table)
    if (containsNoCase(compilerFolder, t.text)) return t.code;
  return defaultCompiler;
}

const char* Preferences::compilerVersionName() const { return vcVersionName(compilerVersion()); }

int Preferences::checkCompiler() const {
  bool folder = pathExists(compilerFolder), tools = pathExists(compilerTools);
  if (folder && tools) return 0;
  if (!folder && !tools) return -3;
  return folder ? -2 : -1;
}

int Preferences::loadRecent() {
  recent.clean(MFREE);
  std::string inst = installFolder();
  if (inst.empty()) return 0;
  FILE* f = fileOpen((inst + "/lastdb.lst").c_str(), "r");
  if (!f) return 0;
  char line[1024];
  while (fgets(line, sizeof line, f)) {
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    if (n == 0) continue;
    char* copy = strdup(line);
    if (!recent.addElem(copy)) free(copy);
  }
  fclose(f);
  return 1;
}

int Preferences::saveRecent() {
  std::string inst = installFolder();
  if (inst.empty()) return 0;
  return commitFile((inst + "/lastdb.lst").c_str(), "recent list", [this](FILE* f) {
    for (int i = 0; i < recent.nbElem() && i < kRecentLimit; i++) fprintf(f, "%s\n", recent[i]);
    return 1;
  });
}

void Preferences::addRecent(const char* path) {
  if (!path || !*path) return;
  for (int i = recent.nbElem() - 1; i >= 0; i--)
    if (strcmp(recent[i], path) == 0) recent.delElem(i, MFREE);
  char* copy = strdup(path);
  if (!recent.insertAt(0, copy)) free(copy);
}

const char* vcVersionName(int code) {
  switch (code) {
    case 3: return "VC++ 8.0 (2005)";
    case 4: return "VC++ 9.0 (2008)";
    case 5: return "VC++ 10.0 (2010)";
    case 6: return "VC++ 11.0 (2012)";
    case 7: return "VC++ 14.0 (2015)";
    default: return "Unsupported";
  }
}

Preferences* preferences() {
  if (g_current) return g_current;
  auto& made = madeOnFirstUse();
  if (!made) made.reset(new Preferences(nullptr));
  return made.get();
}

void setPreferences(Preferences* p) { g_current = p; }
