// Shared-memory blocks: create or attach a block by its 32-bit key, with a 12-byte header
// (magic 652344, the creator's segment handle, the creator's length) in front of the user
// area whose address callers receive. Key 0 gives a private block of this process.
// The registry `SharedMemMgr` holds at most 10 blocks per process and releases them all when
// the process ends; `SharedMemList` keeps the blocks' short names. One thread only.
// An attached block is trusted only when its header is whole (magic, and a length that fits
// the segment); a block that nobody holds any more is recreated, never reused.
#pragma once

#include <cstdint>

#include "platform/shared_memory.h"

// Header in front of every block's user area (little-endian int32 words).
struct SharedMemHeader {
  int32_t magic;    // SHM_MAGIC
  int32_t handle;   // the creating process's segment handle; 0 for a private block
  int32_t length;   // user-area bytes, as the creator asked for them
};
static_assert(sizeof(SharedMemHeader) == 12, "block header is 12 bytes");

constexpr int32_t SHM_MAGIC = 652344;  // 0x9F438
constexpr int SHM_HEADER_SIZE = 12;
constexpr int SHM_MAX_BLOCKS = 10;

// `create` flags (one use per call).
enum SharedMemFlags {
  SHM_CREATE = 1,      // make a new block, read-write; fail when the key is in use
  SHM_READONLY = 2,    // attach an existing block read-only
  SHM_READWRITE = 4    // attach an existing block read-write
};

// `connect` out-values.
enum SharedMemHow {
  SHM_HOW_CREATED = 1,   // the block was created by this call (zero-filled)
  SHM_HOW_ATTACHED = 4   // an existing block was attached
};

class SharedMemMgr {
 public:
  // Creates or attaches a block (flags above); the user-area address, or null.
  static void* create(int length, int flags, int32_t key);
  // Attaches the block of key, else creates it with length bytes. how (optional) is set to
  // SHM_HOW_ATTACHED when the attach succeeded and to SHM_HOW_CREATED when creation was tried.
  static void* connect(int32_t key, int length, int* how = nullptr);
  // Releases one block: 0 on success (and for null), -1 when refused or not registered.
  static int release(void* address);
  // Releases every registered block once; the registry ends empty.
  static void releaseAll();

  // Registry in-use count (entries 0 .. count-1 have been used).
  static int count();
  // Address held by registry entry i, or null for a free or unused entry.
  static void* entryAddress(int i);
  // Bytes of the user area that this process may use: the creator's length, cut to what the
  // mapping really holds; -1 for an address that the registry does not hold.
  static int usableLength(const void* address);

  ~SharedMemMgr();

 private:
  struct Entry {
    int32_t handle = 0;        // 0 for a private block
    void* address = nullptr;   // user area; null for a free entry
    ShmMapping mapping;        // what the platform mapped
  };
  static SharedMemMgr& registry();
  int add(const ShmMapping& mapping, void* address);
  int find(const void* address) const;
  int releaseEntry(int i);

  Entry entries_[SHM_MAX_BLOCKS];
  int count_ = 0;
};

// Short name of a block, recorded by its users after each attach.
struct SharedMemEntry {
  int32_t key;
  void* address;
  char name[20];   // cut to 19 characters
};

// The process's named-block list; it owns its records (the blocks belong to the registry).
class SharedMemList {
 public:
  // Records (key, name, address); 1, or 0 when the record could not be kept.
  static int add(int32_t key, const char* name, void* address);
  static int nbElem();
  // Record i in the order of adding, or null.
  static const SharedMemEntry* get(int i);
};
