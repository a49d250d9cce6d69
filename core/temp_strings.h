// Temporary strings: one process-wide ring of 1024 reusable heap buffers. A buffer from
// strGetNew stays valid until the ring comes back to its slot (1024 further calls when no
// slot is locked, fewer when some are) or until strGetReset; callers never free it. Keep a
// result longer with strAlloc (a heap copy) or strLock. Single-threaded, like its callers.
#pragma once

constexpr int STR_RING_SLOTS = 1024;

// A buffer of at least length + 1 bytes holding the empty string (null only when the heap
// is exhausted). A negative length counts as 0.
char* strGetNew(int length);

// Lock counts: only the start of a buffer handed out by the ring matches; null is ignored.
void strLock(const char* s);
void strUnlock(const char* s);  // back to 0, however many locks were taken
void strUnlockAll();

// Releases every temporary (locked ones too) and the split table of strSplitStatic.
void strGetReset();

// strGetReset, then frees the foundation's cached heap buffers (folder names and the other
// caches registered with utilAddCleanup) so that the next use builds them again.
void utilCleanup();

// Registers a function that frees one unit's cached heap buffers; utilCleanup calls every
// registered function once per cleanup. Registering the same function again does nothing.
// Returns 1, or 0 when the table of 64 entries is full.
int utilAddCleanup(void (*freeCaches)());

// The split table of strSplitStatic: STR_SPLIT_FIELDS buffers of STR_SPLIT_FIELD_SIZE bytes,
// each holding the empty string when made. Made on first call (null when the heap refuses),
// released by strGetReset.
constexpr int STR_SPLIT_FIELDS = 256;
constexpr int STR_SPLIT_FIELD_SIZE = 256;
char** strSplitTable();
// The table when it exists, else null (never makes it).
char** strSplitTableIfMade();
