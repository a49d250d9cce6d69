// Starting and watching child programs: posix_spawn with an argument vector (never a shell),
// an environment made of this process's own with some variables set or removed, and the
// child's standard output and error sent to a file. Waits are bounded by a timeout.
#pragma once

struct ProcSpawnOptions {
  // File that receives the child's standard output (created or truncated, mode 0600);
  // null keeps this process's output.
  const char* outputPath = nullptr;
  // Also send standard error there (else it stays this process's).
  bool errorToOutput = true;
  // Null-terminated lists: "NAME=VALUE" entries set in the child's environment, and names
  // removed from it. Either may be null.
  const char* const* setEnv = nullptr;
  const char* const* unsetEnv = nullptr;
};

// Results of procWait.
enum ProcWaitResult {
  PROC_EXITED = 1,    // ended normally; the status holds its exit code (0..255)
  PROC_SIGNALLED = 2, // ended by a signal; the status holds the signal number
  PROC_TIMEOUT = 3,   // still running after the timeout
  PROC_ERROR = 4      // no such child
};

// Starts program (a path) with argv (argv[0] first, null-terminated). 1 with *pid set, or 0.
int procSpawn(const char* program, const char* const* argv, const ProcSpawnOptions* options,
              int* pid);
// Waits at most timeoutMs (0: just looks) for the child to end and reaps it.
int procWait(int pid, int timeoutMs, int* status);
// Sends the console interrupt (SIGINT), the termination request (SIGTERM) or the kill
// (SIGKILL) to the child. 1 when the signal was sent.
int procInterrupt(int pid);
int procTerminate(int pid);
int procKill(int pid);
// Kills the child when it still runs and reaps it (clean-up after a failed test).
void procKillAndReap(int pid);
// This process's id.
int procSelfId();
// Whether path names a file that this process may run.
bool procCanRun(const char* path);
// Gives the rest of this thread's time slice to the other runnable threads (sched_yield).
void procYield();
