// Object ids: one counter kept in a bound 32-bit word and, while a database is open, in the
// file "last_id.txt" of its folder, which holds the last id handed out ("%d\n"). In file mode
// (the default) every id continues from the file, so ids stay unique across runs and across
// the programs that open the same database; the file is locked while an id is drawn.
// Memory-only mode is for renumbering many objects at once.
// Until a caller binds its own word, a word of this unit is bound.
#pragma once

#include <cstdint>

// Binds the counter to *counter (null binds this unit's own word again); returns the word
// bound before, so that the caller can bind it back.
int32_t* setIdFileCounter(int32_t* counter);
// The ID file becomes folder + "/last_id.txt". A null or empty folder, or the file-system
// root, sets no file (ids are then refused with "Warning: setIdFile(null)!").
void setIdFile(const char* folder);
void clearIdFile();
// The ID file path, or null.
const char* getIdFile();
// True when an ID file path is set and the file can be opened for reading.
bool idFileExists();
// 119: loads the file's value into the bound word and returns to file mode; any other value
// is the memory-only flag (0 file mode, else memory only). Returns the flag now stored.
// In an engine (kernelIsEngine) ids live in memory only whatever the flag: 119 stores 0 and
// nothing is reloaded, and getIdCounter, setIdCounter and nextId never open "last_id.txt".
int setIdMode(int mode);
// The memory-only flag (0 file mode), so that a caller that switches modes can switch back.
int getIdMode();
// Memory only: the bound word. File mode: the file's number (0 when it holds none); -1 with
// a message when no file is set or it cannot be opened.
int getIdCounter();
// File mode: writes the value to the file, then stores it in the bound word (1); on failure
// prints the message and stores nothing (0). Memory only: stores it (1).
int setIdCounter(int value);
// Raises the bound word to value when it is smaller (no file access).
void raiseIdCounter(int value);
// The next id: in file mode continued from the file, which then holds it; -1 on failure,
// also when the counter already holds the largest 32-bit id (file and word then unchanged).
int nextId();
