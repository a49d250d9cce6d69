// The feature kinds a process knows: the catalogue of <install>/Feature (read, saved) and the
// table of their libraries, each bound to its plug-in and shared by the databases.
#include "database/features.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "database/file_commit.h"
#include "database/text_fields.h"
#include "platform/dynlib.h"

namespace {

Array<FeatureDef> g_catalogue("FeatureConfig::list");
int g_catalogueLoaded = 0;
FeatureLibs* g_libs = nullptr;

std::string featureFolder() {
  const char* install = getCorvaneDir();
  return install ? std::string(install) + "/Feature" : std::string();
}

void setMessage(char* message, int size, const std::string& text) {
  if (message && size > 0) textCopy(message, text.c_str(), (size_t)size);
}

}  // namespace

// --- catalogue ----------------------------------------------------------------------------------

Array<FeatureDef>& FeatureConfig::list() {
  g_catalogue.mode = MDELETE;
  return g_catalogue;
}

void FeatureConfig::setLoaded(int loaded) { g_catalogueLoaded = loaded; }
int FeatureConfig::loaded() { return g_catalogueLoaded; }

int FeatureConfig::parseLine(const char* line, FeatureDef* out) {
  std::string cols[6];
  int n = 0;
  const char* p = line;
  while (*p && *p != '\n' && *p != '\r') {
    while (*p == '\t') p++;
    if (!*p || *p == '\n' || *p == '\r') break;
    while (*p == ' ') p++;   // leading blanks of a column
    std::string col;
    while (*p && *p != '\t' && *p != '\n' && *p != '\r') col += *p++;
    if (n == 6) return 0;
    cols[n++] = col;
  }
  if (n != 5) return 0;
  char* end = nullptr;
  const long enabled = std::strtol(cols[0].c_str(), &end, 10);
  if (end == cols[0].c_str()) return 0;
  out->enabled = (int)enabled;
  textCopy(out->name, cols[1].c_str(), sizeof out->name);
  textCopy(out->dll, cols[2].c_str(), sizeof out->dll);
  textCopy(out->lib, cols[3].c_str(), sizeof out->lib);
  textCopy(out->include, cols[4].c_str(), sizeof out->include);
  return 1;
}

int FeatureConfig::readList(const char* fileName, int userList) {
  const std::string folder = featureFolder();
  if (folder.empty()) return 0;
  FILE* f = fileOpen((folder + "/" + fileName).c_str(), "r");
  if (!f) return 0;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    const char* p = line;
    while (*p == ' ' || *p == '\t') p++;
    if (p[0] == '/' && p[1] == '/') continue;
    FeatureDef def;
    if (!parseLine(line, &def)) continue;
    def.userList = userList;
    FeatureDef* entry = new FeatureDef(def);
    if (!list().addElem(entry)) delete entry;
  }
  std::fclose(f);
  return 1;
}

Array<FeatureDef>& FeatureConfig::load() {
  if (!g_catalogueLoaded) {
    list().clean(MDELETE);
    const int a = readList("features.lst", 0);
    const int b = readList("features_user.lst", 1);
    g_catalogueLoaded = a && b;
  }
  return list();
}

int FeatureConfig::save() {
  const std::string folder = featureFolder();
  if (folder.empty()) return 0;
  int ok = 1;
  const char* files[2] = {"features.lst", "features_user.lst"};
  for (int user = 0; user < 2; user++) {
    FileCommit out;
    FILE* f = out.open((folder + "/" + files[user]).c_str());
    if (!f) {
      ok = 0;
      continue;
    }
    std::fprintf(f, "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n");
    for (int i = 0; i < list().nbElem(); i++) {
      const FeatureDef* d = list().get(i);
      if (d->userList == user)
        std::fprintf(f, "%d\t%s\t%s\t%s\t%s\n", d->enabled, d->name, d->dll, d->lib, d->include);
    }
    if (!out.commit()) ok = 0;
  }
  return ok;
}

// --- libraries ----------------------------------------------------------------------------------

FeatureLibs* featureLibs() { return g_libs; }
void setFeatureLibs(FeatureLibs* libs) { g_libs = libs; }

namespace {
FeatureLibs* g_madeLibs = nullptr;   // the table the databases made
int g_holders = 0;
}  // namespace

void retainFeatureLibs() {
  if (g_holders++ == 0 && !g_libs) {
    g_madeLibs = new FeatureLibs;
    g_libs = g_madeLibs;
  }
}

void releaseFeatureLibs() {
  if (g_holders > 0 && --g_holders == 0 && g_madeLibs) {
    delete g_madeLibs;   // clears g_libs when it is the installed one
    g_madeLibs = nullptr;
  }
}

FeatureLibs::FeatureLibs() : libs("FeatureLibs") { libs.mode = MDELETE; }

FeatureLibs::~FeatureLibs() {
  unloadAll();
  if (g_libs == this) g_libs = nullptr;
}

FeatureLib* FeatureLibs::add(const FeatureDef& entry) {
  FeatureLib* lib = new FeatureLib;
  textCopy(lib->name, entry.name, sizeof lib->name);
  textCopy(lib->dll, entry.dll, sizeof lib->dll);
  textCopy(lib->include, entry.include, sizeof lib->include);
  textCopy(lib->lib, entry.lib, sizeof lib->lib);
  if (!libs.addElem(lib)) {
    delete lib;
    return nullptr;
  }
  return lib;
}

FeatureLib* FeatureLibs::find(const char* text) {
  if (!text) return nullptr;
  for (int i = 0; i < libs.nbElem(); i++)
    if (std::strcmp(libs.get(i)->name, text) == 0) return libs.get(i);
  for (int i = 0; i < libs.nbElem(); i++)
    if (std::strcmp(libs.get(i)->dll, text) == 0) return libs.get(i);
  return nullptr;
}

int FeatureLibs::bind(const char* text, char* message, int messageSize) {
  setMessage(message, messageSize, "");
  FeatureLib* lib = find(text);
  if (!lib) {
    setMessage(message, messageSize, std::string("Cannot find definitions for: ") + (text ? text : ""));
    return 0;
  }
  const std::string folder = featureFolder();
  char path[512];
  // Library names are plain names inside the Feature folder only.
  if (folder.empty() || !isPlainName(lib->dll) ||
      !dynlibFindFile(folder.c_str(), lib->dll, path, sizeof path)) {
    if (folder.empty() || !isPlainName(lib->dll))
      textCopy(path, (folder + "/" + lib->dll).c_str(), sizeof path);
    setMessage(message, messageSize, std::string("Cannot Find: ") + path);
    return 0;
  }
  int result = 1;
  if (lib->module) dynlibClose(lib->module);
  lib->module = dynlibOpen(path);
  if (lib->module) {
    lib->dataFactory = (FeatureFactoryFn)dynlibSymbol(lib->module, "dataFactory");
    lib->dataClean = (FeatureCleanFn)dynlibSymbol(lib->module, "dataClean");
    lib->words[0] = lib->words[1] = lib->words[2] = 0;
    lib->reserved = 0;
    if (lib->dataFactory && !lib->templateMgr)
      lib->templateMgr = lib->dataFactory("tmp", nullptr, nullptr);
  } else {
    result = -dynlibErrorCode();
    if (result == 0) result = -1;
  }
  const std::string companionName = std::string(lib->dll) + "X";
  char companionPath[512];
  if (!dynlibFindFile(folder.c_str(), companionName.c_str(), companionPath, sizeof companionPath)) {
    setMessage(message, messageSize, std::string("Cannot Find: ") + companionPath);
    lib->draw = nullptr;
    return -98;
  }
  if (lib->companion) dynlibClose(lib->companion);
  lib->companion = dynlibOpen(companionPath);
  if (!lib->companion) return result;
  lib->draw = (FeatureDrawFn)dynlibSymbol(lib->companion, "draw");
  if (!lib->draw) {
    setMessage(message, messageSize,
               std::string("Cannot find draw() function in ") + lib->dll + "X.dll!\n");
    return -99;
  }
  return result;
}

void FeatureLibs::resetUse() {
  for (int i = 0; i < libs.nbElem(); i++) libs.get(i)->useCount = 0;
}

void FeatureLibs::addUse(const char* text) {
  FeatureLib* lib = find(text);
  if (lib) lib->useCount++;
}

void FeatureLibs::unloadAll() {
  for (int i = 0; i < libs.nbElem(); i++) {
    FeatureLib* lib = libs.get(i);
    if (lib->templateMgr && lib->dataClean) lib->dataClean(lib->templateMgr);
    lib->templateMgr = nullptr;
    dynlibClose(lib->companion);
    dynlibClose(lib->module);
    lib->companion = lib->module = nullptr;
  }
  libs.clean(MDELETE);
}
