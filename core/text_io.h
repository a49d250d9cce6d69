// Database text files, field by field: a string as one whitespace-free token line, a single
// character line, a block of free text as a counted block, line searches in an open file,
// stream scanning, and whole-file reading and writing.
//
// Byte forms (shared by every database file, must stay exactly as they are):
//   token line:    the string with ' ' as '@', CR as 0xA3, LF as 0xAC; "***" for an empty or
//                  null string; then a line end. Other whitespace (tab, VT, FF) is written as '@'
//                  so that the token stays one token. At most 2047 bytes (longer ones are cut,
//                  with a diagnostic on stderr).
//   counted block: "<length>\n" then exactly <length> bytes of the encoded text (no line end
//                  after them). In the encoded text CR is 0xBD and LF is 0xBC outside quoted
//                  strings, and leading spaces are stored as 0xBD.
// Files are written with LF line ends; every reader here accepts CR LF as well.
// The shared line buffer (2048 bytes) holds the result of fileReadString and the line found
// by fileSeekLine; such a result is valid until the next call of either.
// Not re-entrant: one thread only, like the rest of the foundation library.
#pragma once

#include <cstdio>

// Opens a file for the system's readers and writers. Accepts '\\' as well as '/' as separator
// and, when the exact name is missing, a name that differs only in case in any component.
// A path with a drive letter ("C:...") is reported missing. Null when it cannot be opened.
FILE* fileOpen(const char* path, const char* mode);

// --- token lines and character lines -------------------------------------------------------
void  fileWriteString(FILE* f, const char* str);
char* fileReadString(FILE* f);
void  fileWriteChar(FILE* f, char c);
char  fileReadChar(FILE* f);

// The next line that holds something other than blanks (space, tab, CR), without its line end,
// in buf (cut to size - 1 bytes; the rest of a longer line is skipped). For the readers of
// number lines ("%d\t%f\n"), which skip blank lines as a number scan does. 0 at the end of
// the file.
int   fileReadFilledLine(FILE* f, char* buf, int size);

// --- counted blocks ----------------------------------------------------------------------------
// fileWriteText encodes text in place, writes it, and decodes it again: the caller's text is
// left in its normalised form (as textNormalize gives it). Null writes the length 0.
void  fileWriteText(FILE* f, char* text);
// Heap string (caller frees) or null for a block of length 0 or at the end of the file.
// A block cut short by the end of the file gives what was read (with a diagnostic).
char* fileReadText(FILE* f);
char* textEncode(char* text);
char* textDecode(char* text);
char* textNormalize(char* text);
// One pass over text, in place: outside quoted strings each a becomes b while the current run
// of a characters has at most limit members; further members of the run are deleted. A quoted
// string still open at a CR or LF is closed there.
char* strReplaceOutsideQuotes(char a, char b, char* text, int limit);

// --- line searches -------------------------------------------------------------------------------
// Temporary string of size bytes holding the first line (at most size - 1 characters) that
// contains pattern, or null.
char* fileFindLine(FILE* f, const char* pattern, int size);
// count patterns (const char*) follow. 1 when a line holding one of them is in the shared line
// buffer (the line already there is tested first), else 0. Lines of at most 511 characters.
int   fileSeekLine(FILE* f, int count, ...);
// The shared line buffer itself (the line fileSeekLine found).
char* lineBuffer();
int   fileHasLine(const char* path, const char* pattern);
void  lineBufferClear();
// Heap string with the value after the pattern on its line, or null.
char* fileSeekValue(FILE* f, const char* pattern);

// --- stream scanning --------------------------------------------------------------------------
// 1 found (file left just after the name), 0 not found, -1 for no file or an empty name.
int   streamSeekName(FILE* f, const char* name);
// Heap string of everything read before the name (caller frees).
char* streamReadUntil(FILE* f, const char* name);
// Reads forward until the marker (exact case) has been read, the file then standing after it;
// a marker that begins inside a failed match is still found ("--->" ends at "-->").
// 1 found, 0 end of the file, -1 for no file or an empty marker.
int   fileSkipUntil(FILE* f, const char* marker);
// Heap string (caller frees) of everything before the marker, which is consumed; the rest of
// the file when the marker never comes; null for no file or an empty marker.
char* fileReadUntil(FILE* f, const char* marker);

// --- whole files ------------------------------------------------------------------------------
// Heap string (caller frees) with the whole file, CR LF read as LF; empty heap string when the
// file is missing.
char* fileReadAll(const char* path);
// One shared buffer of at least 1 MiB, valid until the next call. Null path frees it and
// returns null; empty path or missing file give the cleared buffer.
char* fileReadShared(const char* path);
// Writes text without its CR characters. 1 written, 0 when the file cannot be created.
int   fileWriteAll(const char* path, const char* text);
