// File-system seam: opening files with the system's path rules, file status, folder listing,
// creation and removal, the program's own path, the host's IPv4 address and whole-file locks.
// Path rules: '/' is the separator; '\\' is accepted as one too; when a name is missing, a name
// that differs only in case is looked for in each component (new names keep their spelling).
// A path with a drive letter ("C:...") is never found. Nothing here runs a shell.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct FsInfo {
    bool exists = false;
    bool isDir = false;    // follows symbolic links
    bool isLink = false;   // the path itself is a symbolic link
    long long size = 0;    // bytes (of the link's target for a link)
    bool readOnly = false; // no write bit at all, or not writable by this process
};

struct FsEntry {
    std::string name;
    bool isDir = false;    // a folder, or a link to one
    bool isLink = false;
};

// True for "X:" style paths (a letter and ':' first).
bool fsHasDrive(const char* path);
// The path as it exists on disk after the fallbacks above; empty when nothing matches.
std::string fsResolveExisting(const char* path);
// The path to create: existing folders resolved as above, the missing rest as given with
// '/' separators. Empty for a drive path or an empty path.
std::string fsResolveForCreate(const char* path);

// fopen with the rules above. Modes starting with 'r' need an existing file.
FILE* fsOpen(const char* path, const char* mode);
// Status of the path (after the fallbacks); false when it does not exist.
bool fsStat(const char* path, FsInfo* out);
// What stands at the path itself (or, with followLinks, at the end of its links); no name is
// matched without regard to case. None, with errno saying why (ENOENT: missing, ELOOP: links
// that loop), when nothing can be seen there.
enum class FsKind { None, File, Folder, Link, Other };
FsKind fsKindAt(const char* path, bool followLinks = false);
// The absolute path with every link, "." and ".." resolved; empty when a part of it is missing.
std::string fsRealPath(const char* path);
// Removes the file or link at path (never a folder): 0, or the errno of the failure.
int fsUnlink(const char* path);
// The content of the regular file at path, opened without following a link, into *text: false
// when it cannot be opened; empty when it is no regular file or holds maxSize bytes or more.
bool fsReadSmallFile(const char* path, long long maxSize, std::string* text);
// Every entry of a folder except "." and ".."; false when the folder cannot be read.
bool fsListDir(const char* path, std::vector<FsEntry>& out);
// Creates the folder and every missing folder above it (mode 0777 less umask).
// True when the folder exists afterwards; otherwise errno says why (ENOTDIR when a file
// stands where a folder must be).
bool fsMakeDirs(const char* path);
// Creates one folder (its parent must exist) with the mode less umask; true when it was made.
bool fsMakeDir(const char* path, int mode);
// True when the path names the file-system root, a drive alone, or nothing.
bool fsIsRootLike(const char* path);
// Removes a file or a folder with everything in it. Refuses empty, root, drive-only, "." and
// ".." paths. Symbolic links are removed, never followed. True when nothing is left.
bool fsRemoveTree(const char* path);
// The process's current folder as an absolute path; empty when the system cannot tell.
std::string fsCurrentDir();
// Full path of the running program; empty when the system cannot tell.
std::string fsModulePath();
// Full path of the file an open stream reads or writes; empty for none or when the system
// cannot tell.
std::string fsStreamPath(FILE* f);
// Dotted IPv4 address of this host from its name; false when it cannot be found.
bool fsHostIPv4(char* out, size_t size);
// Exclusive advisory lock on an open file (waits); released by fsUnlock or fclose.
bool fsLockExclusive(FILE* f);
void fsUnlock(FILE* f);
// Size in bytes of the regular file an open stream reads; -1 for anything else (a pipe, a device).
long long fsOpenFileSize(FILE* f);
// Cuts an open file at the given size (after fflush).
bool fsTruncate(FILE* f, long long size);
