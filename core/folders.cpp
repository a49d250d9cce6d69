// Folder getters over the environment, with their caches.
#include "core/folders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/temp_strings.h"
#include "platform/environment.h"

namespace {

// One cached answer and whether its refusal was already reported.
struct FolderCache {
  // Null means no answer is stored yet. Otherwise it is a malloc'd copy owned by the cache, so
  // callers of the getters must not free it, and it dies in freeCaches.
  char* value = nullptr;
  bool reported = false;
};

FolderCache corvaneDir, corvaneData, quennelDir, quennelData, nimbrelDir, nimbrelData;

// Resetting the fields as well as freeing lets a later getter call start afresh instead of
// returning a dangling pointer.
void freeCaches() {
  for (FolderCache* c :
       {&corvaneDir, &corvaneData, &quennelDir, &quennelData, &nimbrelDir, &nimbrelData}) {
    std::free(c->value);
    c->value = nullptr;
    c->reported = false;
  }
}

// Callers check that the value is null first; otherwise the old copy would leak here. If malloc
// fails the cache stays empty, and the next call tries again.
const char* store(FolderCache& cache, const std::string& value) {
  utilAddCleanup(freeCaches);
  cache.value = static_cast<char*>(std::malloc(value.size() + 1));
  if (cache.value == nullptr) return nullptr;
  std::memcpy(cache.value, value.c_str(), value.size() + 1);
  return cache.value;
}

// The message is printed once per cache, but every refused call returns null.
const char* refuse(FolderCache& cache, const char* message) {
  if (!cache.reported) {
    std::printf("%s\n", message);
    std::fflush(stdout);
    cache.reported = true;
    utilAddCleanup(freeCaches);
  }
  return nullptr;
}

// A companion product's install folder: the variable unchanged. Empty counts as unset.
const char* plainDir(FolderCache& cache, const char* variable) {
  // Once stored, the answer no longer follows changes to the environment. An unset variable
  // returns null silently, while an empty one is reported.
  if (cache.value != nullptr) return cache.value;
  const char* v = std::getenv(variable);
  if (v == nullptr) return nullptr;
  if (v[0] == '\0') {
    std::string msg = std::string(variable) +
                      " is empty: no install folder (a folder at the file-system root is refused)";
    return refuse(cache, msg.c_str());
  }
  return store(cache, v);
}

// A data folder: its own variable, else the install folder followed by "/Data".
const char* dataDir(FolderCache& cache, const char* variable, const char* dirVariable,
                    const char* (*installDir)()) {
  if (cache.value != nullptr) return cache.value;
  const char* v = std::getenv(variable);
  if (v != nullptr && v[0] != '\0') return store(cache, v);
  // Asked only when the data variable gives nothing, and it may print its own refusal before the
  // one below. With QUENNEL_DATA unset and QUENNEL_DIR "/opt/q" the result is "/opt/q/Data".
  const char* dir = installDir();
  if (dir == nullptr || dir[0] == '\0') {
    std::string msg = std::string(variable) + " and " + dirVariable +
                      " are not set: no data folder (\"/Data\" at the file-system root is refused)";
    return refuse(cache, msg.c_str());
  }
  return store(cache, std::string(dir) + "/Data");
}

}  // namespace

const char* getCorvaneDir() {
  if (corvaneDir.value != nullptr) return corvaneDir.value;
  const char* v = std::getenv("CORVANE_DIR");
  if (v == nullptr) return nullptr;
  std::string value = v;
  // Trailing '/' first, then trailing '\' (so "x\/" loses both and "x/\" keeps its '/').
  while (!value.empty() && value.back() == '/') value.pop_back();
  while (!value.empty() && value.back() == '\\') value.pop_back();
  // Trimming only shortens, so a different length means a change, which is written back for later
  // readers of the variable. The value "/" trims to nothing, is written back empty and is then
  // refused. Do not use v after this call, since changing the environment may invalidate it.
  if (value.size() != std::strlen(v)) envSet("CORVANE_DIR", value.c_str());
  if (value.empty())
    return refuse(corvaneDir,
                  "CORVANE_DIR is empty: no install folder (a folder at the file-system root is "
                  "refused)");
  return store(corvaneDir, value);
}

const char* getCorvaneData() {
  return dataDir(corvaneData, "CORVANE_DATA", "CORVANE_DIR", getCorvaneDir);
}

const char* getQuennelDir() { return plainDir(quennelDir, "QUENNEL_DIR"); }

const char* getQuennelData() {
  return dataDir(quennelData, "QUENNEL_DATA", "QUENNEL_DIR", getQuennelDir);
}

const char* getNimbrelDir() { return plainDir(nimbrelDir, "NIMBREL_DIR"); }

const char* getNimbrelData() {
  return dataDir(nimbrelData, "NIMBREL_DATA", "NIMBREL_DIR", getNimbrelDir);
}
