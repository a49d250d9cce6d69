// Files a program writes for its user alone: the per-user private temporary folder, and the
// fresh creation of a file that replaces an old one without following symbolic links, so
// that a file name in a shared folder can never be turned into a write elsewhere.
#pragma once

#include <cstdio>
#include <string>

// The per-user private folder: "$XDG_RUNTIME_DIR/corvane" when that variable names a folder,
// else "<$TMPDIR or /tmp>/corvane-<uid>". Made with mode 0700 when missing. Empty when the
// folder cannot be made, or exists but is a symbolic link, not a folder, owned by another
// user, or open to group or others.
std::string userTempDir();

// Opens path for writing as a new file: an old file or symbolic link of that name is removed
// first (the link itself, never its target), then the file is created exclusively without
// following links (mode 0666 less the umask). Null on failure (errno kept).
FILE* fileCreateFresh(const char* path);
// The same as a descriptor opened for reading and writing; -1 on failure (errno kept).
int fileCreateFreshDescriptor(const char* path);

// Opens path for appending, as a log of this program's own: created when missing (mode 0666
// less the umask), emptied first when empty is set. Never through a symbolic link, and only
// onto a regular file with no other name (a hard link would carry the writes elsewhere). Null
// on failure, errno saying why: ELOOP a link, EISDIR a folder, EINVAL not a regular file,
// EMLINK a file with other names, or what open(2) gave.
FILE* fileOpenOwnLog(const char* path, bool empty);
