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
