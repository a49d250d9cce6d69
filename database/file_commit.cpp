#include "database/file_commit.h"

#include <cerrno>
#include <cstring>

#include "core/text_io.h"
#include "dbobj/services.h"
#include "platform/fs.h"

FileCommit::~FileCommit() { abandon(); }

FILE* FileCommit::open(const char* path) {
  abandon();
  error_.clear();
  target_ = fsResolveForCreate(path ? path : "");
  if (target_.empty()) {
    error_ = "no usable path";
    return nullptr;
  }
  FsInfo info;
  if (fsStat(target_.c_str(), &info) && info.isDir) {
    error_ = "a folder has that name";
    return nullptr;
  }
  // A file the user made read-only is not replaced behind its back by the rename.
  if (info.exists && info.readOnly) {
    error_ = "the file is read-only";
    return nullptr;
  }
  temp_ = target_ + ".tmp~";
  file_ = fopen(temp_.c_str(), "w");
  if (!file_) {
    error_ = strerror(errno);
    temp_.clear();
  }
  return file_;
}

int FileCommit::commit() {
  if (!file_) return 0;
  bool ok = fflush(file_) == 0 && !ferror(file_);
  if (!ok && error_.empty()) error_ = strerror(errno ? errno : EIO);
  if (fclose(file_) != 0 && ok) {
    ok = false;
    error_ = strerror(errno);
  }
  file_ = nullptr;
  if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) {
    ok = false;
    error_ = strerror(errno);
  }
  if (!ok) std::remove(temp_.c_str());
  temp_.clear();
  return ok ? 1 : 0;
}

void FileCommit::abandon() {
  if (file_) {
    fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    temp_.clear();
  }
}

int commitFile(const char* path, const char* what, const std::function<int(FILE*)>& write) {
  FileCommit out;
  FILE* f = out.open(path);
  if (f && write(f) && out.commit()) return 1;
  out.abandon();
  kernelReport("cannot write %s %s: %s\n", what, path ? path : "",
               out.error()[0] ? out.error() : "its content could not be written");
  return 0;
}

int commitUnlessReadOnly(const char* path, const char* what,
                         const std::function<int(FILE*)>& write) {
  FILE* check = fileOpen(path, "a");
  if (check == nullptr) return 0;
  fclose(check);
  return commitFile(path, what, write);
}
