#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "core/log_file.h"
#include "database/preferences.h"
#include "hmi/hmi_member.h"
#include "hmi/viewers_part.h"
#include "mapfeatures/design_classes.h"
#include "networks/networks.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"

namespace {

struct FuzzInstall {
  FuzzInstall() {
    char tmpl[] = "/tmp/crvfuzzXXXXXX";
    const char* made = mkdtemp(tmpl);
    path = made ? made : "/tmp/crvfuzz-fallback";
    useInstallFolder(path);
    setPreferences(new Preferences);
    ids = new MemoryIds(100);
    // The record kinds of the later folders, as a program that reads databases has them.
    installDesignClasses();
    installNetworks();
    installViewers();
    installHmi();
    // The readers' diagnostics go to a scratch log, not to the fuzzer's console.
    std::string log = path + "/fuzz_log.txt";
    if (FILE* f = std::fopen(log.c_str(), "w")) logFile = f;
  }
  std::string path;
  MemoryIds* ids = nullptr;
};

}  // namespace

const std::string& fuzzInstall() {
  static FuzzInstall* install = new FuzzInstall;   // lives as long as the process
  return install->path;
}

bool fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) fsMakeDirs(path.substr(0, slash).c_str());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}
