/*
 * Gives each test an install folder of its own and fills it with what the test needs.
 * ScratchInstall redirects the environment and the process-wide preferences to that folder and
 * puts the environment back when it ends, and stageSampleInstall copies the sample data and
 * libraries into it. ControlBlockHold forks a child that keeps the control block attached, with a
 * pipe as the signal to let go.
 */
#include "desk_test_env.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/temp_strings.h"
#include "database/preferences.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/tests/support/link_test_support.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/shared_memory.h"

namespace {
int scratchCounter = 0;
}

ScratchInstall::ScratchInstall() {
  const char* tmp = std::getenv("TMPDIR");
  // The process id and a counter keep parallel runs and several installs in one test apart. The
  // blank in the last folder name exercises paths that need quoting.
  path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/rundesk_tests_" +
          std::to_string(procSelfId()) + "_" + std::to_string(scratchCounter++) + "/inst all";
  fsRemoveTree(path_.c_str());
  fsMakeDirs(path_.c_str());
  const char* old = std::getenv("CORVANE_DIR");
  hadPrevious_ = old != nullptr;
  if (old) previous_ = old;
  setenv("CORVANE_DIR", path_.c_str(), 1);
  unsetenv("CORVANE_DATA");
  utilCleanup();
  // Made after CORVANE_DIR is set, so that the settings belong to the new folder.
  prefs_ = new Preferences;
  setPreferences(prefs_);
}

ScratchInstall::~ScratchInstall() {
  // The global is cleared before the object behind it is deleted.
  setPreferences(nullptr);
  delete prefs_;
  if (hadPrevious_)
    setenv("CORVANE_DIR", previous_.c_str(), 1);
  else
    unsetenv("CORVANE_DIR");
  utilCleanup();
  // Cuts off "/inst all", so that the numbered folder above it is removed too.
  const std::string parent = path_.substr(0, path_.rfind('/'));
  fsRemoveTree(parent.c_str());
}

void writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool makeFolders(const std::string& path) { return fsMakeDirs(path.c_str()); }

bool copyFolderFiles(const std::string& from, const std::string& to) {
  std::vector<FsEntry> entries;
  if (!fsListDir(from.c_str(), entries) || !fsMakeDirs(to.c_str())) return false;
  for (const auto& e : entries) {
    if (e.isDir) continue;
    writeTextFile(to + "/" + e.name, readWholeFile(from + "/" + e.name));
  }
  return true;
}

bool waitForFileText(const std::string& path, const std::string& text, int timeoutMs) {
  // The text is looked for before each sleep, so a timeout of 120 checks at 0, 50 and 100 ms.
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (readWholeFile(path).find(text) != std::string::npos) return true;
    clockSleepMs(50);
  }
  return false;
}

bool stageSampleInstall(const ScratchInstall& install) {
  const char* samples = std::getenv("CRV_SAMPLES");
  const char* lib = std::getenv("CRV_LIB_DIR");
  if (!samples || !lib) return false;
  const std::string libs(lib);
  bool ok = copyFolderFiles(std::string(samples) + "/viredored",
                            install.file("data/samples/console/viredored"));
  // The call stands left of "&& ok", so it runs even after an earlier step has failed.
  ok = makeFolders(install.file("bin")) && ok;
  ok = makeFolders(install.file("Feature")) && makeFolders(install.file("plugins")) && ok;
  for (const char* name : {"libfeatures.so", "libfeaturesX.so"})
    ok = copyProgram(libs + "/" + name, install.file("Feature/") + name) && ok;
  ok = copyProgram(libs + "/libdefault_draw.so", install.file("plugins/libdefault_draw.so")) && ok;
  const std::string catalogue = readWholeFile(libs + "/../Feature/features.lst");
  writeTextFile(install.file("Feature/features.lst"), catalogue);
  return ok && !catalogue.empty();
}

void forgetLink() { releaseLink(); }

bool ControlBlockHold::start(std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe for the control block's holder";
    return false;
  }
  pid_ = fork();
  if (pid_ < 0) {
    *why = "no process for the control block's holder";
    return false;
  }
  if (pid_ == 0) {
    // The child's copy of the write end must be closed, or its read would never see the end of the
    // pipe.
    close(fds[1]);
    ShmMapping block;
    if (shmAttachExisting(linkKey("CRV_RTC_SHMKEY", RTC_DEFAULT_KEY), true, &block) != SHM_OK)
      _exit(1);
    char c;
    // A negative result, such as an interrupted read, is tried again; 0 means that the write end
    // is closed.
    while (read(fds[0], &c, 1) < 0) {
    }
    _exit(0);   // the parent closed its end (or ended)
  }
  close(fds[0]);
  release_ = fds[1];
  // Two holders are needed, so this process must have the block attached already; the child alone
  // counts as one.
  for (int waited = 0; linkControlHolders() < 2; waited += 10) {
    if (waited > 5000) {
      *why = "the holder did not attach the control block";
      return false;
    }
    clockSleepMs(10);
  }
  return true;
}

ControlBlockHold::~ControlBlockHold() {
  // Closing the pipe lets the child exit, so it has to come before the wait.
  if (release_ >= 0) close(release_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  // Moves on by one character, so "aa" is found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

