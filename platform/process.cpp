// posix_spawn with file actions for the output file and a rebuilt environment.
#include "platform/process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The name ends at the first '=', so "A=b=c" gives "A"; an entry without one is all name.
std::string nameOf(const char* entry) {
  const char* eq = std::strchr(entry, '=');
  return eq ? std::string(entry, static_cast<size_t>(eq - entry)) : std::string(entry);
}

// With entries true the list holds "NAME=VALUE" items and only their names are compared; otherwise
// its items are bare names.
bool listed(const char* const* list, const std::string& name, bool entries) {
  if (!list) return false;
  for (const char* const* p = list; *p; ++p) {
    if ((entries ? nameOf(*p) : std::string(*p)) == name) return true;
  }
  return false;
}

}  // namespace

int procSpawn(const char* program, const char* const* argv, const ProcSpawnOptions* options,
              int* pid) {
  if (!program || !argv || !argv[0] || !pid) return 0;
  ProcSpawnOptions none;
  const ProcSpawnOptions& opt = options ? *options : none;

  // The child's environment: ours without the removed and overridden names, then the set ones.
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string name = nameOf(*e);
    // Inherited values of overridden names are dropped so that the child finds one value per name.
    // unsetEnv filters only inherited entries: a name in both lists ends up set.
    if (listed(opt.unsetEnv, name, false) || listed(opt.setEnv, name, true)) continue;
    env.emplace_back(*e);
  }
  if (opt.setEnv) {
    for (const char* const* p = opt.setEnv; *p; ++p) {
      if (std::strchr(*p, '=')) env.emplace_back(*p);
    }
  }
  std::vector<char*> envp;
  // Pointers are taken only once env is complete, because growing the vector could move the
  // strings. env must then stay unchanged until posix_spawn returns.
  for (auto& s : env) envp.push_back(&s[0]);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return 0;
  if (opt.outputPath) {
    // O_NOFOLLOW makes the open, and with it the spawn, fail when the last part of the path is a
    // symbolic link.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, opt.outputPath,
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    // File actions run in the order added, so standard output is already the file here. Both
    // descriptors then share one file offset and do not overwrite each other's text.
    if (opt.errorToOutput) posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  pid_t child = 0;
  // posix_spawn returns the error number itself, and takes program as a path without searching
  // PATH.
  const int rc = posix_spawn(&child, program, &actions, nullptr, const_cast<char* const*>(argv),
                             envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return 0;
  *pid = static_cast<int>(child);
  return 1;
}

int procWait(int pid, int timeoutMs, int* status) {
  if (pid <= 0) return PROC_ERROR;
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    int raw = 0;
    const pid_t r = waitpid(static_cast<pid_t>(pid), &raw, WNOHANG);
    if (r == static_cast<pid_t>(pid)) {
      if (WIFEXITED(raw)) {
        if (status) *status = WEXITSTATUS(raw);
        return PROC_EXITED;
      }
      if (WIFSIGNALED(raw)) {
        if (status) *status = WTERMSIG(raw);
        return PROC_SIGNALLED;
      }
      continue;  // stopped or continued: keep waiting
    }
    if (r < 0 && errno != EINTR) return PROC_ERROR;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s it is 1000 - 800 = 200 ms.
    const long long spent = (now.tv_sec - start.tv_sec) * 1000LL +
                            (now.tv_nsec - start.tv_nsec) / 1000000LL;
    // Tested after waitpid, so a timeout of 0 still looks once and reaps a child that has ended.
    if (spent >= timeoutMs) return PROC_TIMEOUT;
    struct timespec nap = {0, 5 * 1000000L};
    nanosleep(&nap, nullptr);
  }
}

// The pid > 0 test matters in all three senders, as kill takes 0 and negative numbers for process
// groups.
int procInterrupt(int pid) { return pid > 0 && kill(static_cast<pid_t>(pid), SIGINT) == 0; }
int procTerminate(int pid) { return pid > 0 && kill(static_cast<pid_t>(pid), SIGTERM) == 0; }
int procKill(int pid) { return pid > 0 && kill(static_cast<pid_t>(pid), SIGKILL) == 0; }

void procKillAndReap(int pid) {
  if (pid <= 0) return;
  // Any result but a timeout means the child was reaped or is not ours, and its number may by then
  // belong to another process, so no signal is sent.
  if (procWait(pid, 0, nullptr) != PROC_TIMEOUT) return;
  procKill(pid);
  procWait(pid, 5000, nullptr);
}

int procSelfId() { return static_cast<int>(getpid()); }

bool procCanRun(const char* path) {
  struct stat st;
  // The regular-file test is needed because directories can pass X_OK too.
  return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
         access(path, X_OK) == 0;
}

void procYield() { sched_yield(); }
