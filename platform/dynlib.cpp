/*
 * Turns stored library names into files and loads them through dlopen. The usual path is
 * dynlibFindFile for the path, dynlibOpen for a handle, dynlibSymbol for addresses and dynlibClose
 * at the end. The open and symbol calls record their outcome in one shared code and text, success
 * included, so the error getters describe the latest of those calls; the other functions leave
 * that record alone.
 */
#include "platform/dynlib.h"

#include "platform/fs.h"

#include <dlfcn.h>
#include <utility>
#include <vector>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_errorText;
int g_errorCode = 0;

bool endsWithNoCase(const std::string& s, const char* tail) {
  size_t n = strlen(tail);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

void setError(int code, const char* text) {
  g_errorCode = code;
  g_errorText = text ? text : "";
}

}  // namespace

char* dynlibFileName(const char* name, char* out, size_t outSize) {
  if (!out || outSize == 0) return out;
  std::string base = name ? name : "";
  if (endsWithNoCase(base, ".dll"))
    base.resize(base.size() - 4);
  else if (endsWithNoCase(base, ".so"))
    base.resize(base.size() - 3);
  // The test for "lib" is case-sensitive: "X.DLL" becomes "X" and then "libX.so", while "LibX.dll"
  // becomes "libLibX.so"; a null or empty name gives "lib.so".
  std::string file = (base.compare(0, 3, "lib") == 0 ? "" : "lib") + base + ".so";
  snprintf(out, outSize, "%s", file.c_str());
  return out;
}

int dynlibFindFile(const char* folder, const char* name, char* out, size_t outSize) {
  char file[512];
  dynlibFileName(name, file, sizeof file);
  std::string dir = folder ? folder : "";
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  std::string path = dir.empty() ? std::string(file) : dir + "/" + file;
  // Windows found library files without regard to case: so does the file layer here.
  std::string found = fsResolveExisting(path.c_str());
  if (!found.empty()) path = found;
  if (out && outSize) snprintf(out, outSize, "%s", path.c_str());
  struct stat st;
  // The resolved name may be a folder or a dangling link, so only a regular file counts as found.
  return !found.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

void* dynlibOpen(const char* path) {
  if (!path || !*path) {
    setError(2, "no library path");
    return nullptr;
  }
  // A bare name would be searched on the system's library path: always hand dlopen a path.
  std::string p = path;
  if (p.find('/') == std::string::npos) p = "./" + p;
  struct stat st;
  if (stat(p.c_str(), &st) != 0) {
    setError(2, strerror(errno));
    return nullptr;
  }
  dlerror();
  // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL keeps
  // the symbols out of the RTLD_DEFAULT search in dynlibLoadedSymbol.
  void* lib = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    setError(8, e ? e : "cannot load library");
    return nullptr;
  }
  setError(0, "");
  return lib;
}

void* dynlibLoadedSymbol(const char* name) {
  if (!name || !*name) return nullptr;
  dlerror();
  void* sym = dlsym(RTLD_DEFAULT, name);
  dlerror();
  return sym;
}

int dynlibKeepLoaded(const char* pathPart) {
  if (!pathPart || !*pathPart) return 0;
  std::vector<std::string> paths;
  std::pair<const char*, std::vector<std::string>*> search(pathPart, &paths);
  dl_iterate_phdr(
      [](struct dl_phdr_info* info, size_t, void* data) {
        auto* found = static_cast<std::pair<const char*, std::vector<std::string>*>*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, found->first))
          found->second->emplace_back(info->dlpi_name);
        return 0;
      },
      &search);
  // RTLD_NOLOAD only finds libraries already mapped, and RTLD_NODELETE marks them to stay. These
  // calls wait until the walk is over, so the loader is not re-entered from its own iteration.
  int kept = 0;
  for (const std::string& p : paths)
    if (dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) kept++;
  dlerror();
  return kept;
}

void* dynlibSymbol(void* lib, const char* name) {
  if (!lib || !name) {
    setError(127, "no library or no symbol name");
    return nullptr;
  }
  // Clearing the old message first ties the dlerror below to this lookup.
  dlerror();
  void* sym = dlsym(lib, name);
  const char* e = dlerror();
  if (!sym || e) {
    setError(127, e ? e : "symbol is null");
    return nullptr;
  }
  setError(0, "");
  return sym;
}

void dynlibClose(void* lib) {
  if (lib) dlclose(lib);
}

// The pointer holds only until the next dynlibOpen or dynlibSymbol rewrites the text.
const char* dynlibErrorText() { return g_errorText.c_str(); }

int dynlibErrorCode() { return g_errorCode; }
