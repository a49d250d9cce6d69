// Streams over a file descriptor of ours (fopencookie), created and synced with the POSIX
// calls the durable write needs.
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/user_files.h"

struct DurableStream {
  int fd = -1;
  std::string name;  // the temporary file, or the device or pipe written straight
  bool direct = false;
  DurableWriteHook hook = nullptr;
};

namespace {

ssize_t cookieWrite(void* c, const char* data, size_t size) {
  DurableStream* stream = static_cast<DurableStream*>(c);
  size_t done = 0;
  while (done < size) {
    if (stream->hook) stream->hook(stream->name.c_str());
    ssize_t n = ::write(stream->fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

ssize_t cookieRead(void* c, char* data, size_t size) {
  return ::read(static_cast<DurableStream*>(c)->fd, data, size);
}

int cookieSeek(void* c, off64_t* offset, int whence) {
  off_t at = lseek(static_cast<DurableStream*>(c)->fd, static_cast<off_t>(*offset), whence);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

int cookieClose(void*) { return 0; }  // the descriptor is closed by durableClose/Discard

// A stream over fd that writes under name, its descriptor in *made (null, with fd closed and
// errno kept, when none can be made).
FILE* streamOver(int fd, const std::string& name, bool direct, DurableWriteHook hook,
                 DurableStream** made) {
  DurableStream* stream = new DurableStream;
  stream->fd = fd;
  stream->name = name;
  stream->direct = direct;
  stream->hook = hook;
  cookie_io_functions_t io = {cookieRead, cookieWrite, cookieSeek, cookieClose};
  FILE* f = fopencookie(stream, "w+", io);
  if (!f) {
    const int saved = errno;
    close(fd);
    delete stream;
    errno = saved;
    return nullptr;
  }
  *made = stream;
  return f;
}

}  // namespace

DurableTarget durableTargetKind(const char* target) {
  struct stat st;
  if (stat(target, &st) == 0) {
    if (S_ISDIR(st.st_mode)) return DurableTarget::Folder;
    // A disk is no file to write into.
    if (S_ISBLK(st.st_mode)) return DurableTarget::Disk;
    // A character device or a pipe ("/dev/stdout", "/dev/null", a FIFO), maybe named through
    // a link: written straight, since no file can take its place and nothing in it is lost.
    if (!S_ISREG(st.st_mode)) return DurableTarget::Device;
  }
  // A file the user cannot write is not replaced behind his back by the rename.
  if (lstat(target, &st) == 0 && S_ISREG(st.st_mode) && access(target, W_OK) != 0)
    return DurableTarget::ReadOnly;
  return DurableTarget::File;
}

FILE* durableOpenDirect(const char* target, DurableWriteHook hook, DurableStream** made) {
  const int fd = open(target, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return streamOver(fd, target, true, hook, made);
}

FILE* durableOpenTemp(const char* target, const char* temp, DurableWriteHook hook,
                      DurableStream** made) {
  // A temporary file of a killed save, or a link put there: removed, never followed.
  const int fd = fileCreateFreshDescriptor(temp);
  if (fd < 0) return nullptr;
  struct stat st;
  if (lstat(target, &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);
  FILE* f = streamOver(fd, temp, false, hook, made);
  if (!f) {
    const int saved = errno;
    unlink(temp);
    errno = saved;
  }
  return f;
}

int durableClose(FILE* f, DurableStream* stream, std::string* why) {
  bool ok = fflush(f) == 0 && !ferror(f);
  if (!ok) *why = strerror(errno ? errno : EIO);
  fclose(f);
  if (ok && !stream->direct && fsync(stream->fd) != 0) {
    ok = false;
    *why = strerror(errno);
  }
  if (close(stream->fd) != 0 && ok) {
    ok = false;
    *why = strerror(errno);
  }
  delete stream;
  return ok ? 1 : 0;
}

void durableDiscard(FILE* f, DurableStream* stream) {
  fclose(f);
  close(stream->fd);
  if (!stream->direct) unlink(stream->name.c_str());
  delete stream;
}

void fsSyncFolder(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
