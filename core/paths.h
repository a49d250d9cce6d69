// Path names and the file system: joins and splits, drive letters, names and extensions,
// existence and size tests, creating, removing and listing folders, counting lines, the
// program's own folder and the host's IPv4 address.
// Separator: paths built here use '/'; every function also accepts '\\' (paths stored by
// Windows databases). A path is absolute when it starts with a separator; a drive ("C:") is
// kept as text and never found on disk. Results are temporary strings (core/temp_strings.h)
// unless stated; fixed result sizes of the stored formats (180, 80, 512 bytes) are minimums
// here: longer paths get a larger temporary, never a cut or an overrun.
#pragma once

#include "core/array.h"

// --- paths -----------------------------------------------------------------------------------
bool pathHasDrive(const char* path);  // at least two characters and the second is ':'
// Not empty, no drive, and not absolute.
bool pathIsRelative(const char* path);
char* pathGetDrive(const char* path);  // "X:" when longer than two characters and has one
// The folder and the path joined with '/'. A path starting (after blanks) with "$(" is given
// back unchanged; one with a drive, an absolute one or one of at most one character is
// given back with '/' separators; "./" components at its start are dropped.
char* pathJoin(const char* folder, const char* path);
bool pathHasDir(const char* path);  // holds a separator
bool pathIsBare(const char* path);  // holds none
// A name that stays one entry of the folder it is joined to (a file or item name read from a
// database, a ring record or a user): true unless it is null or empty, holds '/' or '\\',
// holds ".." anywhere ("..", "a..b", "..."), is "." alone, or has ':' as its second character
// (a drive: "C:x", "c:"). Everything else passes unchanged: single dots ("a.b", ".x", "a."),
// blanks (leading and trailing too, never trimmed) and a ':' further on ("ab:c"). Callers keep
// their own limits (field length, character set, extension) beside it.
bool isPlainName(const char* name);
// Pointer to the file name inside the path (after the last separator, one in the first
// position not counting); the path itself without separator; "" for null or empty.
char* pathGetName(const char* path);
// Copy without the file name, the trailing separator kept; the path when it has none.
char* pathGetDir(const char* path);
// The last folder or file name, trailing separators ignored; null for null.
char* pathGetLastName(const char* path);
// File name without extension (one static buffer shared with pathRelativeBase).
char* pathGetBase(const char* path);
// The part of path after folder (found without regard to case) and the separators after it,
// without extension (static buffer); the path itself when folder is not in it.
char* pathRelativeBase(const char* folder, const char* path);
char* pathGetExt(const char* path, int withDot);  // "" when none
bool pathHasExt(const char* path);
// The file name's extension equals ext without regard to case (ext with or without its dot).
bool pathCheckExt(const char* path, const char* ext);
// The path with its file name's extension replaced by ext (a dot put in front when it lacks
// one), or ext appended when there is none. Null ext gives the path.
char* pathSetExt(const char* path, const char* ext);
// Heap copy (caller frees) with levels trailing names removed and no separator at the end;
// a copy of the path unchanged when it runs out of separators.
char* pathUp(int levels, const char* path);
// Copies path to dest (at least strlen(path) + 1 bytes) with '\\' as '/', dropping a '\\' at
// the start and one that follows a written '/'. Returns the length written.
int pathToSlashes(const char* path, char* dest);
// Copies path to dest (at least 2 * strlen(path) + 1 bytes) with every separator written as
// two backslashes, the form of a path inside a C string literal. Returns dest.
char* pathDoubleBackslashes(const char* path, char* dest);
// The lower-cased path holds the whole words "ardenfold", "corvane", "data" (and extra when
// given) and not "tools".
bool pathIsInDataTree(const char* path, const char* extra);
// The running program's folder with its trailing '/'; "" when the system cannot tell.
char* getModuleDir();

// --- files and folders ---------------------------------------------------------------------------
bool fileExists(const char* path);   // a file (not a folder) that can be opened for reading
bool dirExists(const char* path);
long long fileSize(const char* path);  // 0 when unknown
// Line ends (LF, CR LF or a lone CR) in the file; 0 for an empty path or a missing file.
int fileCountLines(const char* path);
// Creates the folder and every missing folder above it. 1 when it exists afterwards.
int dirCreate(const char* path);
// Removes the folder with everything in it, without questions. Refuses empty, root and
// drive-only paths; symbolic links inside are removed, never followed. 1 when removed.
int dirRemove(const char* path);
bool dirRemoveAllowed(const char* path);  // always false
// New array (mode MFREE, the caller deletes it) of heap copies of the names of the files in
// folder whose name contains one of the '|'-separated patterns, sorted; with withFolder the
// folder, '/' and the name. Folders are never listed.
Array<char>* dirList(const char* folder, const char* patterns, int withFolder);
// The same with the folder always in front, names starting with '.' skipped, and, with
// recurse, subfolders listed the same way (links to folders are not followed); without
// recurse a folder is matched like a file.
Array<char>* dirListAll(const char* folder, const char* patterns, int recurse);
// Dotted IPv4 address of this host (static buffer); "127.0.0.1" when it cannot be found.
char* getLocalIp();
