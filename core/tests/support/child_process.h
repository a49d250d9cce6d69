// Test helper: runs a function in a forked child process, with two pipes so that parent and
// child can wait for each other's "go" without timing guesses. The child leaves with _exit
// (no test-framework teardown runs twice); its function's result is its exit status.
// Every wait is bounded, so a test never hangs on a lost peer.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    closeAll();
  }

  // Forks; the child runs body(*this) and exits with its result. Returns false on failure.
  bool start(const std::function<int(ChildProcess&)>& body) {
    if (pipe(toChild_) != 0 || pipe(toParent_) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      inChild_ = true;
      close(toChild_[1]);
      close(toParent_[0]);
      int status = body(*this);
      _exit(status & 0xff);
    }
    close(toChild_[0]);
    close(toParent_[1]);
    toChild_[0] = toParent_[1] = -1;
    return true;
  }

  // Tells the other side to go on.
  void signal() {
    char go = 'g';
    ssize_t n = write(inChild_ ? toParent_[1] : toChild_[1], &go, 1);
    (void)n;
  }
  // Waits for the other side's signal; false after timeoutMs.
  bool wait(int timeoutMs = 20000) {
    int fd = inChild_ ? toChild_[0] : toParent_[0];
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1) return false;
    char go = 0;
    return read(fd, &go, 1) == 1;
  }
  // Parent: waits for the child's end; its exit status, or -1 when it did not end normally.
  int join() {
    if (pid_ <= 0) return -1;
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Parent: ends the child at once, as a crash would (no clean-up runs in it).
  void killNow() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  void closeAll() {
    for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  int toChild_[2] = {-1, -1};
  int toParent_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool inChild_ = false;
};

// A key of this test process for slot n (0..255): runs never share keys.
inline int32_t testKey(int n) {
  return static_cast<int32_t>(0x40000000u | ((static_cast<uint32_t>(getpid()) & 0x3FFFFFu) << 8) |
                              (static_cast<uint32_t>(n) & 0xFFu));
}
