/*
 * Copies a regular file block by block into a newly created one, after passing both names through
 * the path fallbacks of fs.h. The target is unlinked on failure only once this call has created
 * it.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fs.h"

namespace {

// Writes the whole buffer; false on any failure.
bool writeAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    // write may take only part of the block, so the loop advances by n until nothing is left.
    ssize_t n = write(fd, data, (size_t)size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

int fsCopyToNew(const char* source, const char* target) {
  if (source == nullptr || target == nullptr || !*source || !*target) return 0;
  std::string from = fsResolveExisting(source);
  std::string to = fsResolveForCreate(target);
  if (from.empty() || to.empty()) return 0;
  int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return 0;
  struct stat st;
  // Checked on the open descriptor, so the file tested is the one that is read.
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return 0;
  }
  // O_EXCL with O_CREAT fails on any existing name, a dangling symbolic link included.
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (out < 0) {
    close(in);
    return 0;
  }
  bool ok = true;
  char buffer[8192];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!writeAll(out, buffer, n)) {
      ok = false;
      break;
    }
  }
  close(in);
  // A delayed write error can surface at close, so its result counts too.
  if (close(out) != 0) ok = false;
  if (!ok) unlink(to.c_str());
  return ok ? 1 : 0;
}
