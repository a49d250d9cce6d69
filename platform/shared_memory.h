// Operating-system shared memory under the named blocks of core/shared_memory.h.
// A named segment is a System V segment found by its 32-bit key, owner-only (mode 0600),
// created exclusively, attachable whatever size the caller expects, and removed when the
// last process detaches. A segment that no process holds any more (its holders ended without
// detaching, e.g. after a crash) is stale: it is removed and never handed out again.
// Private memory (anonymous mmap) serves key 0. Sizes are in bytes. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

// One mapping of this process: a named segment or private memory.
struct ShmMapping {
  void* base = nullptr;     // first byte of the mapping
  size_t size = 0;          // bytes mapped (the segment's real size for a named segment)
  int32_t id = 0;           // system id of a named segment; 0 for private memory
  bool named = false;       // true for a segment found by key
  bool readOnly = false;    // mapped without write access
};

// Results of the named-segment operations.
enum ShmResult {
  SHM_OK = 0,        // done
  SHM_EXISTS = 1,    // exclusive create: a live segment already has the key
  SHM_MISSING = 2,   // attach: no live segment has the key
  SHM_REFUSED = 3,   // the segment belongs to another user or is not owner-only
  SHM_FAILED = 4     // the system refused (size, limits, permissions)
};

// Creates a zero-filled segment of size bytes for key (not 0), exclusively, mode 0600, and
// maps it read-write. A stale segment of this user under the key is removed first.
int shmCreateExclusive(int32_t key, size_t size, ShmMapping* out);

// Maps the live segment of key (not 0) at its real size, read-only when asked.
// A stale segment is removed and reported as missing.
int shmAttachExisting(int32_t key, bool readOnly, ShmMapping* out);

// Number of processes that have the segment mapped now (this one included), or -1.
int shmAttachCount(const ShmMapping& mapping);

// 1 while the process that created the segment still runs, else 0.
int shmCreatorRuns(const ShmMapping& mapping);

// Marks the segment for removal: it disappears when its last holder detaches, and its key
// is free at once for a new segment. Used for a segment whose contents cannot be trusted.
int shmMarkForRemoval(const ShmMapping& mapping);

// Unmaps a named segment; when no process holds it any more it is removed.
// Returns 0, or -1 when the system refused. The mapping is cleared on success.
int shmDetach(ShmMapping* mapping);

// Private memory of the process: size zero-filled bytes, read-write. Returns 0 or -1.
int privateMap(size_t size, ShmMapping* out);
// Makes private memory read-only (after its header was written). Returns 0 or -1.
int privateProtectReadOnly(const ShmMapping& mapping);
// Gives private memory back to the system. Returns 0 or -1; the mapping is cleared on success.
int privateUnmap(ShmMapping* mapping);

// What the system knows of the segment of a key (diagnostics and tests).
struct ShmKeyInfo {
  bool exists = false;      // a segment has the key
  int mode = 0;             // permission bits (0600 for ours)
  size_t size = 0;          // segment size in bytes
  int attached = 0;         // processes that have it mapped
  bool ownedByUs = false;   // created by and belonging to this user
};
int shmQueryKey(int32_t key, ShmKeyInfo* out);

// Removes the segment of a key at once when it belongs to this user (test clean-up and
// operator repair). Returns 0 when removed or absent, -1 otherwise.
int shmRemoveKey(int32_t key);
