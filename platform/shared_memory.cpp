// System V segments for named blocks, anonymous mmap for private ones.
#include "platform/shared_memory.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

constexpr int kOwnerOnly = 0600;
// Rounds of remove-and-retry when a stale segment or a concurrent creator is met.
constexpr int kRetries = 4;

bool statSegment(int id, struct shmid_ds* ds) { return shmctl(id, IPC_STAT, ds) == 0; }

// A segment is ours when this user created and owns it and only this user may use it.
bool ownedByUs(const struct shmid_ds& ds) {
  const uid_t me = geteuid();
  return ds.shm_perm.uid == me && ds.shm_perm.cuid == me &&
         (ds.shm_perm.mode & 0777) == kOwnerOnly;
}

// How long a creator may take from making a segment to mapping it.
constexpr time_t kCreationGraceSeconds = 10;

bool processRuns(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

// Left behind: nobody holds it, and either it was mapped once (so every holder has gone) or
// its creator ended (or took far too long) before mapping it. A segment that a running
// creator has made but not yet mapped is not stale: it is about to be used.
bool isStale(const struct shmid_ds& ds) {
  if (ds.shm_nattch > 0) return false;
  if (ds.shm_atime != 0) return true;
  if (!processRuns(ds.shm_cpid)) return true;
  return time(nullptr) - ds.shm_ctime > kCreationGraceSeconds;
}

// Marked for removal by another process after our shmget: its key already names nothing.
bool markedForRemoval(int id) {
  struct shmid_ds ds;
  return !statSegment(id, &ds) || (ds.shm_perm.mode & SHM_DEST) != 0;
}

// What the key names: a live segment of ours (its id and state set), none (never made,
// removed meanwhile, or left behind and now removed: what it held is not trusted), one to look
// at again (gone between the look-up and its state), or one to refuse.
enum class Found { Live, None, Again, Refused, Failed };
Found findSegment(int32_t key, int* id, struct shmid_ds* ds) {
  *id = shmget(static_cast<key_t>(key), 0, 0);
  if (*id < 0) return errno == ENOENT ? Found::None : errno == EACCES ? Found::Refused : Found::Failed;
  if (!statSegment(*id, ds)) return Found::Again;
  if (!ownedByUs(*ds)) return Found::Refused;
  if (!isStale(*ds)) return Found::Live;  // live, or being made by a running creator
  shmctl(*id, IPC_RMID, nullptr);
  return Found::None;
}

}  // namespace

int shmCreateExclusive(int32_t key, size_t size, ShmMapping* out) {
  if (!out || key == 0 || size == 0) return SHM_FAILED;
  for (int attempt = 0; attempt < kRetries; ++attempt) {
    int id = shmget(static_cast<key_t>(key), size, IPC_CREAT | IPC_EXCL | kOwnerOnly);
    if (id >= 0) {
      void* base = shmat(id, nullptr, 0);
      if (base == reinterpret_cast<void*>(-1)) {
        // Removed by a process that took it for stale before we could map it: try again.
        if (errno == EIDRM || errno == EINVAL) continue;
        shmctl(id, IPC_RMID, nullptr);
        return SHM_FAILED;
      }
      if (markedForRemoval(id)) {  // nobody else can find it any more: try again
        shmdt(base);
        continue;
      }
      *out = ShmMapping{base, size, id, true, false};
      return SHM_OK;
    }
    if (errno != EEXIST) return SHM_FAILED;
    // The key is taken: a live segment wins, a stale one of ours is cleared away.
    struct shmid_ds ds;
    const Found found = findSegment(key, &id, &ds);
    if (found == Found::Live) return SHM_EXISTS;
    if (found == Found::Refused || found == Found::Failed)
      return found == Found::Refused ? SHM_REFUSED : SHM_FAILED;
  }
  return SHM_FAILED;
}

int shmAttachExisting(int32_t key, bool readOnly, ShmMapping* out) {
  if (!out || key == 0) return SHM_FAILED;
  for (int attempt = 0; attempt < kRetries; ++attempt) {
    int id = -1;
    struct shmid_ds ds;
    const Found found = findSegment(key, &id, &ds);
    if (found == Found::Again) continue;
    if (found != Found::Live)
      return found == Found::None ? SHM_MISSING : found == Found::Refused ? SHM_REFUSED : SHM_FAILED;
    void* base = shmat(id, nullptr, readOnly ? SHM_RDONLY : 0);
    if (base == reinterpret_cast<void*>(-1)) {
      if (errno == EIDRM || errno == EINVAL) return SHM_MISSING;
      return errno == EACCES ? SHM_REFUSED : SHM_FAILED;
    }
    if (markedForRemoval(id)) {  // its last holder was removing it: look for a newer one
      shmdt(base);
      continue;
    }
    *out = ShmMapping{base, ds.shm_segsz, id, true, readOnly};
    return SHM_OK;
  }
  return SHM_MISSING;
}

int shmAttachCount(const ShmMapping& mapping) {
  if (!mapping.named) return mapping.base ? 1 : -1;
  struct shmid_ds ds;
  if (!statSegment(mapping.id, &ds)) return -1;
  return static_cast<int>(ds.shm_nattch);
}

int shmCreatorRuns(const ShmMapping& mapping) {
  if (!mapping.named) return mapping.base ? 1 : 0;
  struct shmid_ds ds;
  if (!statSegment(mapping.id, &ds)) return 0;
  return processRuns(ds.shm_cpid) ? 1 : 0;
}

int shmMarkForRemoval(const ShmMapping& mapping) {
  if (!mapping.named) return -1;
  return shmctl(mapping.id, IPC_RMID, nullptr) == 0 ? 0 : -1;
}

int shmDetach(ShmMapping* mapping) {
  if (!mapping || !mapping->named || !mapping->base) return -1;
  if (shmdt(mapping->base) != 0) return -1;
  struct shmid_ds ds;
  if (statSegment(mapping->id, &ds) && ds.shm_nattch == 0) shmctl(mapping->id, IPC_RMID, nullptr);
  *mapping = ShmMapping();
  return 0;
}

int privateMap(size_t size, ShmMapping* out) {
  if (!out || size == 0) return -1;
  void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) return -1;
  *out = ShmMapping{base, size, 0, false, false};
  return 0;
}

int privateProtectReadOnly(const ShmMapping& mapping) {
  if (mapping.named || !mapping.base) return -1;
  return mprotect(mapping.base, mapping.size, PROT_READ) == 0 ? 0 : -1;
}

int privateUnmap(ShmMapping* mapping) {
  if (!mapping || mapping->named || !mapping->base) return -1;
  if (munmap(mapping->base, mapping->size) != 0) return -1;
  *mapping = ShmMapping();
  return 0;
}

int shmQueryKey(int32_t key, ShmKeyInfo* out) {
  if (!out) return -1;
  *out = ShmKeyInfo();
  if (key == 0) return 0;
  int id = shmget(static_cast<key_t>(key), 0, 0);
  if (id < 0) return errno == ENOENT ? 0 : -1;
  struct shmid_ds ds;
  if (!statSegment(id, &ds)) return -1;
  out->exists = true;
  out->mode = static_cast<int>(ds.shm_perm.mode & 0777);
  out->size = ds.shm_segsz;
  out->attached = static_cast<int>(ds.shm_nattch);
  out->ownedByUs = ownedByUs(ds);
  return 0;
}

int shmRemoveKey(int32_t key) {
  if (key == 0) return -1;
  int id = shmget(static_cast<key_t>(key), 0, 0);
  if (id < 0) return errno == ENOENT ? 0 : -1;
  struct shmid_ds ds;
  if (!statSegment(id, &ds)) return -1;
  if (ds.shm_perm.uid != geteuid()) return -1;
  return shmctl(id, IPC_RMID, nullptr) == 0 ? 0 : -1;
}
