// Why a path is no file to read (see file_faults.h).
#include "core/file_faults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/fs.h"

const char* const kFsMissing = "it is missing";

std::string fsReadFault(const char* path) {
  if (!path || !*path) return kFsMissing;
  std::string p = fsResolveExisting(path);
  if (p.empty()) p = path;
  const FsKind kind = fsKindAt(p.c_str(), true);
  if (kind == FsKind::None) {
    const int fault = errno;
    if (fault == ENOENT && fsKindAt(p.c_str()) != FsKind::None) return "it is a link to nothing";
    if (fault == ENOENT || fault == ENOTDIR) return kFsMissing;
    if (fault == ELOOP) return "it is a link that loops";
    return std::string("it cannot be opened (") + strerror(fault) + ")";
  }
  if (kind == FsKind::Folder) return "it is a folder";
  // Tested before the opening: a FIFO would hold the reader at its open.
  if (kind != FsKind::File) return "it is not a regular file";
  FILE* f = fopen(p.c_str(), "r");
  if (!f) return std::string("it cannot be opened (") + strerror(errno) + ")";
  fclose(f);
  return "";
}
