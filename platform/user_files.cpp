// Per-user folder checks with lstat; exclusive creation with O_EXCL | O_NOFOLLOW.
#include "platform/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// A folder of ours that nobody else may enter (made when missing).
bool privateFolder(const std::string& path) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return false;  // a link or a file under that name
  if (st.st_uid != geteuid()) return false;
  if ((st.st_mode & 077) != 0) return false;
  return true;
}

bool isFolder(const char* path) {
  struct stat st;
  return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string userTempDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (isFolder(runtime) && runtime[0] == '/') {
    std::string dir = std::string(runtime) + "/corvane";
    if (privateFolder(dir)) return dir;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (isFolder(tmp) && tmp[0] == '/') ? std::string(tmp) : std::string("/tmp");
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string dir = base + "/corvane-" + std::to_string(static_cast<unsigned>(geteuid()));
  if (privateFolder(dir)) return dir;
  return std::string();
}

int fileCreateFreshDescriptor(const char* path) {
  if (!path || !*path) {
    errno = EINVAL;
    return -1;
  }
  if (unlink(path) != 0 && errno != ENOENT) return -1;
  return open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

FILE* fileCreateFresh(const char* path) {
  const int fd = fileCreateFreshDescriptor(path);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "w");
  if (!f) {
    const int saved = errno;
    close(fd);
    errno = saved;
  }
  return f;
}

FILE* fileOpenOwnLog(const char* path, bool empty) {
  if (!path || !*path) {
    errno = EINVAL;
    return nullptr;
  }
  // O_NONBLOCK: a FIFO planted under the name must not hold the program at its open.
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                      0666);
  if (fd < 0) return nullptr;
  struct stat st;
  int fault = 0;
  if (fstat(fd, &st) != 0) fault = errno;
  else if (!S_ISREG(st.st_mode)) fault = EINVAL;
  else if (st.st_nlink > 1) fault = EMLINK;
  else if (empty && ftruncate(fd, 0) != 0) fault = errno;
  else if (fcntl(fd, F_SETFL, O_APPEND) != 0) fault = errno;  // blocking writes from here
  FILE* f = fault ? nullptr : fdopen(fd, "a");
  if (!f) {
    if (!fault) fault = errno;
    close(fd);
    errno = fault;
  }
  return f;
}
