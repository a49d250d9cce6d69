// Named and private blocks with their 12-byte header, the block registry and the name list.
#include "core/shared_memory.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// An attacher may meet a block whose creator has made it but not yet written the header;
// while the creator runs it waits up to this long for the header before it gives up.
constexpr int kHeaderWaitRounds = 400;
constexpr auto kHeaderWaitStep = std::chrono::milliseconds(5);
// Attach-or-create rounds of connect when other processes create or drop the block meanwhile.
constexpr int kConnectRounds = 4;

int32_t loadWord(const int32_t* word) { return __atomic_load_n(word, __ATOMIC_ACQUIRE); }
void storeWord(int32_t* word, int32_t value) { __atomic_store_n(word, value, __ATOMIC_RELEASE); }

// Zero-fills a fresh block and writes its header; the magic goes last so that an attacher
// that sees it sees the whole header.
void writeHeader(void* base, size_t total, int32_t handle, int length) {
  std::memset(base, 0, total);
  SharedMemHeader* header = static_cast<SharedMemHeader*>(base);
  header->handle = handle;
  header->length = length;
  storeWord(&header->magic, SHM_MAGIC);
}

bool headerIsWhole(const ShmMapping& mapping) {
  if (mapping.size < static_cast<size_t>(SHM_HEADER_SIZE)) return false;
  const SharedMemHeader* header = static_cast<const SharedMemHeader*>(mapping.base);
  if (loadWord(&header->magic) != SHM_MAGIC) return false;
  const int32_t length = loadWord(&header->length);
  return length >= 0 &&
         static_cast<size_t>(length) <= mapping.size - static_cast<size_t>(SHM_HEADER_SIZE);
}

// A creator that has mapped its new block but not yet finished the header leaves magic 0.
bool headerNotYetWritten(const ShmMapping& mapping) {
  if (mapping.size < static_cast<size_t>(SHM_HEADER_SIZE)) return false;
  return loadWord(&static_cast<const SharedMemHeader*>(mapping.base)->magic) == 0;
}

void* userArea(const ShmMapping& mapping) {
  return static_cast<char*>(mapping.base) + SHM_HEADER_SIZE;
}

}  // namespace

SharedMemMgr& SharedMemMgr::registry() {
  static SharedMemMgr instance;
  return instance;
}

SharedMemMgr::~SharedMemMgr() {
  for (int i = 0; i < count_; ++i) releaseEntry(i);
  count_ = 0;
}

int SharedMemMgr::add(const ShmMapping& mapping, void* address) {
  int slot = -1;
  for (int i = 0; i < count_; ++i) {
    if (!entries_[i].address) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (count_ >= SHM_MAX_BLOCKS) return -1;
    slot = count_++;
  }
  entries_[slot].handle = mapping.named ? mapping.id : 0;
  entries_[slot].address = address;
  entries_[slot].mapping = mapping;
  return slot;
}

int SharedMemMgr::find(const void* address) const {
  if (!address) return -1;
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].address == address) return i;
  }
  return -1;
}

int SharedMemMgr::releaseEntry(int i) {
  Entry& entry = entries_[i];
  if (!entry.address) return 0;
  int result = entry.mapping.named ? shmDetach(&entry.mapping) : privateUnmap(&entry.mapping);
  if (result != 0) return -1;
  entry = Entry();
  return 0;
}

void* SharedMemMgr::create(int length, int flags, int32_t key) {
  if (!(flags & (SHM_CREATE | SHM_READONLY | SHM_READWRITE))) return nullptr;
  if (length < 0) return nullptr;
  const bool readOnly = (flags & SHM_READONLY) != 0;
  const size_t total = static_cast<size_t>(length) + SHM_HEADER_SIZE;
  SharedMemMgr& self = registry();
  ShmMapping mapping;

  if (key == 0) {
    // Private block: ordinary memory of this process behind the same header.
    if (privateMap(total, &mapping) != 0) return nullptr;
    writeHeader(mapping.base, total, 0, length);
    if (readOnly && privateProtectReadOnly(mapping) != 0) {
      privateUnmap(&mapping);
      return nullptr;
    }
    void* address = userArea(mapping);
    if (self.add(mapping, address) < 0) {
      privateUnmap(&mapping);
      return nullptr;
    }
    return address;
  }

  if (flags & SHM_CREATE) {
    if (readOnly) return nullptr;  // a new block must be written before anyone reads it
    if (shmCreateExclusive(key, total, &mapping) != SHM_OK) return nullptr;
    writeHeader(mapping.base, total, mapping.id, length);
    void* address = userArea(mapping);
    if (self.add(mapping, address) < 0) {
      shmDetach(&mapping);
      return nullptr;
    }
    return address;
  }

  // Attach an existing block, whatever length the caller expects: the creator's header
  // says what the block holds.
  if (shmAttachExisting(key, readOnly, &mapping) != SHM_OK) return nullptr;
  for (int round = 0; headerNotYetWritten(mapping) && round < kHeaderWaitRounds; ++round) {
    // Nobody else who could still be writing it.
    if (!shmCreatorRuns(mapping) && shmAttachCount(mapping) <= 1) break;
    std::this_thread::sleep_for(kHeaderWaitStep);
  }
  if (!headerIsWhole(mapping)) {
    // Not one of our blocks, or a creator that died half-way: never trusted. When nobody
    // else holds it or can still write it, it is dropped so that the next creation starts
    // afresh.
    if (!shmCreatorRuns(mapping) && shmAttachCount(mapping) <= 1) shmMarkForRemoval(mapping);
    shmDetach(&mapping);
    return nullptr;
  }
  void* address = userArea(mapping);
  if (self.add(mapping, address) < 0) {
    shmDetach(&mapping);
    return nullptr;
  }
  return address;
}

void* SharedMemMgr::connect(int32_t key, int length, int* how) {
  void* address = create(length, SHM_READWRITE, key);
  if (address) {
    if (how) *how = SHM_HOW_ATTACHED;
    return address;
  }
  if (how) *how = SHM_HOW_CREATED;
  address = create(length, SHM_CREATE, key);
  // Another process created the block between our two attempts (or dropped a stale one):
  // attach what it made, else create again.
  for (int round = 1; !address && key != 0 && round < kConnectRounds; ++round) {
    address = create(length, SHM_READWRITE, key);
    if (address) {
      if (how) *how = SHM_HOW_ATTACHED;
      return address;
    }
    address = create(length, SHM_CREATE, key);
  }
  return address;
}

int SharedMemMgr::release(void* address) {
  if (!address) return 0;
  SharedMemMgr& self = registry();
  const int i = self.find(address);
  if (i < 0) return -1;
  if (self.releaseEntry(i) != 0) return -1;
  for (int j = 0; j < self.count_; ++j) {
    if (self.entries_[j].address == address) self.entries_[j] = Entry();
  }
  while (self.count_ > 0 && !self.entries_[self.count_ - 1].address) --self.count_;
  return 0;
}

void SharedMemMgr::releaseAll() {
  SharedMemMgr& self = registry();
  for (int i = 0; i < self.count_; ++i) self.releaseEntry(i);
  self.count_ = 0;
}

int SharedMemMgr::count() { return registry().count_; }

void* SharedMemMgr::entryAddress(int i) {
  SharedMemMgr& self = registry();
  if (i < 0 || i >= self.count_) return nullptr;
  return self.entries_[i].address;
}

int SharedMemMgr::usableLength(const void* address) {
  SharedMemMgr& self = registry();
  const int i = self.find(address);
  if (i < 0) return -1;
  const ShmMapping& mapping = self.entries_[i].mapping;
  const SharedMemHeader* header = static_cast<const SharedMemHeader*>(mapping.base);
  const size_t room = mapping.size - SHM_HEADER_SIZE;
  int32_t length = loadWord(&header->length);
  if (length < 0) return 0;
  return static_cast<size_t>(length) > room ? static_cast<int>(room) : length;
}

// ---- named-block list ------------------------------------------------------------------

namespace {
std::vector<std::unique_ptr<SharedMemEntry>>& nameList() {
  static std::vector<std::unique_ptr<SharedMemEntry>> list;
  return list;
}
}  // namespace

int SharedMemList::add(int32_t key, const char* name, void* address) {
  std::unique_ptr<SharedMemEntry> entry(new SharedMemEntry());
  entry->key = key;
  entry->address = address;
  std::memset(entry->name, 0, sizeof entry->name);
  if (name) std::strncpy(entry->name, name, sizeof entry->name - 1);
  nameList().push_back(std::move(entry));
  return 1;
}

int SharedMemList::nbElem() { return static_cast<int>(nameList().size()); }

const SharedMemEntry* SharedMemList::get(int i) {
  if (i < 0 || i >= nbElem()) return nullptr;
  return nameList()[static_cast<size_t>(i)].get();
}
