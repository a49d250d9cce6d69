#include "database/file_commit.h"

#include <cerrno>
#include <cstring>

#include "core/text_io.h"
#include "dbobj/services.h"
#include "platform/fs.h"
#include "core/whole_file.h"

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
  file_ = wholeFileCreate(target_.c_str());
  if (!file_) error_ = strerror(errno);
  return file_;
}

int FileCommit::commit() {
  if (!file_) return 0;
  std::string why;
  const int ok = wholeFileCommit(file_, &why);
  file_ = nullptr;
  if (!ok) error_ = why;
  return ok;
}

void FileCommit::abandon() {
  if (file_) {
    wholeFileAbandon(file_);
    file_ = nullptr;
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
