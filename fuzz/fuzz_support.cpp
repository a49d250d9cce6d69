#include "fuzz/fuzz_support.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/log_file.h"
#include "database/preferences.h"
#include "install/install.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"

namespace {

// The scratch install's folder, removed when the process that made it ends normally (a run
// stopped by a fault keeps it, with its log).
std::string g_madeFolder;
pid_t g_maker = 0;

void removeMadeFolder() {
  if (getpid() == g_maker && !g_madeFolder.empty()) fsRemoveTree(g_madeFolder.c_str());
}

// The folder the scratch install is made in: the shared-memory file system when there is one
// (the readers' files then never reach a disk, nor do a save's syncs wait for one), else
// TMPDIR, else /tmp.
std::string scratchParent() {
  struct statfs fs;
  if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp && tmp[0] == '/' ? tmp : "/tmp";
}

struct FuzzInstall {
  FuzzInstall() {
    std::string tmpl = scratchParent() + "/crvfuzzXXXXXX";
    const char* made = mkdtemp(&tmpl[0]);
    path = made ? made : "/tmp/crvfuzz-fallback";
    if (made) {
      g_madeFolder = path;
      g_maker = getpid();
      std::atexit(removeMadeFolder);
    }
    useInstallFolder(path);
    setPreferences(new Preferences);
    ids = new MemoryIds(100);
    // The record kinds of the later folders, as a program that reads databases has them.
    installDesignKernel();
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

void fuzzTrimLog() {
  fuzzInstall();
  if (logFile == nullptr || std::ftell(logFile) < (1L << 20)) return;
  std::rewind(logFile);
  fsTruncate(logFile, 0);
}

int fuzzTextRounds(const uint8_t* data, size_t size) {
  int rounds = 1;
  for (size_t i = 1; i < size && rounds < 64; i++)
    if (data[i] == '\r' || data[i] == 0xBC || data[i] == 0xBD || data[i] == ' ') rounds++;
  return rounds;
}

void fuzzRequireSettled(std::string first, int rounds, const std::function<std::string()>& next,
                        const std::string& file, const std::string& what) {
  std::string previous = std::move(first);
  for (int round = 0; round <= rounds; round++) {
    std::string again = next();
    if (again == previous) return;
    if (round == rounds) {
      std::fprintf(stderr, "%s: %s saved, loaded and saved again differs from the save before\n",
                   what.c_str(), file.c_str());
      fuzzWriteFile(file + ".first", reinterpret_cast<const uint8_t*>(previous.data()),
                    previous.size());
      fuzzWriteFile(file + ".second", reinterpret_cast<const uint8_t*>(again.data()),
                    again.size());
      __builtin_trap();
    }
    previous = std::move(again);
  }
}

bool fuzzFreshFolder(const std::string& folder) {
  FsInfo info;
  if (fsStat(folder.c_str(), &info) && !fsRemoveTree(folder.c_str())) return false;
  return fsMakeDirs(folder.c_str());
}

namespace {

// The entries of a folder in name order (none when it cannot be read).
std::vector<FsEntry> sortedEntries(const std::string& folder) {
  std::vector<FsEntry> entries;
  fsListDir(folder.c_str(), entries);
  std::sort(entries.begin(), entries.end(),
            [](const FsEntry& x, const FsEntry& y) { return x.name < y.name; });
  return entries;
}

std::string differenceBelow(const std::string& a, const std::string& b, const std::string& at,
                            const std::string& skip) {
  const std::vector<FsEntry> left = sortedEntries(a + at);
  const std::vector<FsEntry> right = sortedEntries(b + at);
  size_t i = 0;
  for (; i < left.size() && i < right.size(); i++) {
    const std::string name = at + "/" + left[i].name;
    if (left[i].name == right[i].name && name == skip) continue;
    if (left[i].name != right[i].name)
      return at + "/" + std::min(left[i].name, right[i].name);
    if (left[i].isDir != right[i].isDir) return name;
    if (left[i].isDir) {
      const std::string below = differenceBelow(a, b, name, skip);
      if (!below.empty()) return below;
    } else if (readWholeFile(a + name) != readWholeFile(b + name)) {
      return name;
    }
  }
  if (i < left.size()) return at + "/" + left[i].name;
  if (i < right.size()) return at + "/" + right[i].name;
  return "";
}

}  // namespace

std::string fuzzFolderDifference(const std::string& a, const std::string& b,
                                 const std::string& skip) {
  return differenceBelow(a, b, "", skip);
}
