// Writing a database file safely, through the commit path of core/whole_file.h: the text
// goes to a temporary file beside the target ("<name>.tmp~"), which replaces the target by a
// rename only when every byte was written and synced (in a database save, with the save's other
// files). A failed, abandoned or killed write leaves the old file untouched.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class FileCommit {
 public:
  FileCommit() = default;
  ~FileCommit();
  FileCommit(const FileCommit&) = delete;
  FileCommit& operator=(const FileCommit&) = delete;

  // Opens the temporary file for path ('/' or '\\' separators; existing folders are matched
  // without regard to case as the file layer does). Null when it cannot be created or when
  // the target exists and is read-only; the reason is then in error().
  FILE* open(const char* path);
  // Flushes, closes and renames over the target. 1 on success; 0 when any write, the close
  // or the rename failed (the temporary file is removed and the target keeps its content).
  int commit();
  // Closes and removes the temporary file; the target is not touched.
  void abandon();

  FILE* file() const { return file_; }
  const char* target() const { return target_.c_str(); }
  const char* error() const { return error_.c_str(); }

 private:
  FILE* file_ = nullptr;
  std::string target_;
  std::string error_;
};

// Writes the file at path through a FileCommit: write(f) fills it and returns 0 when it could
// not write its content. 1 when the file was replaced; 0 otherwise (the old file stays),
// after "cannot write <what> <path>: <reason>" went to the process log.
int commitFile(const char* path, const char* what, const std::function<int(FILE*)>& write);
// commitFile for a file the user may have made read-only: a file that exists but cannot be
// opened for writing is left alone and 0 is returned without a write (a missing file is
// created empty by the check, then written).
int commitUnlessReadOnly(const char* path, const char* what,
                         const std::function<int(FILE*)>& write);
