// An Xvfb of the test's own, its display number read from the server (-displayfd).
#include "generated/target_and_drone/tests/support/own_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Forks a server, reads its display number through a pipe and points DISPLAY at it; the destructor
// undoes both. name_ is set only once a number has arrived, so ready() stays false on each failed
// path and error_ holds the reason.
OwnDisplay::OwnDisplay() {
  if (const char* d = std::getenv("DISPLAY")) {
    previous_ = d;
    hadPrevious_ = true;
  }
  int out[2];
  if (pipe(out) != 0) {
    error_ = "no pipe";
    return;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    error_ = "cannot fork";
    close(out[0]);
    close(out[1]);
    return;
  }
  if (pid == 0) {
    close(out[0]);
    const std::string fd = std::to_string(out[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this end still open here, the read below would never see end of file if the child exits
  // without a number.
  close(out[1]);
  pid_ = pid;
  std::string number;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') number += c;
  close(out[0]);
  if (number.empty()) {
    error_ = "Xvfb gave no display number (is it installed? scripts/install-deps installs it)";
    return;
  }
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
}

OwnDisplay::~OwnDisplay() {
  // Without a child pid_ is 0, and kill(0) would signal this process's whole group.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (hadPrevious_) setenv("DISPLAY", previous_.c_str(), 1);
  else unsetenv("DISPLAY");
}
