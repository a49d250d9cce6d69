// `SnapFile`: the controller's snapshot manager. A snapshot named N is the data file "N.srf"
// and the reference index "N.ptr" in the snapshot folder (snapshotFolder). The data file
// starts with a magic word, a format version and the length of the data that follows, so
// that a restore refuses a file cut short or written by another format before it applies
// anything; the index holds a count and 20-byte reference records, the references being the
// sequential numbers given at writing (never addresses). Snapshot names are identifier
// characters only (letters, digits, '_'), so that a name never reaches outside the folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/kernel/engine_services.h"
#include "engine/kernel/snapshot_stream.h"

constexpr int32_t SNAPFILE_VERSION = 3;   // 3: the network's record
constexpr int SNAPFILE_HEADER_SIZE = 16;   // magic (8), version (4), data length (4)
constexpr int SNAPFILE_NAME_SIZE = 80;

// The snapshot folder: the generated program's (its entry's getSnapshotPath: CORVANE_SNAP_DIR,
// else the folder compiled into the program); an engine without one takes CORVANE_SNAP_DIR,
// else "<CORVANE_DIR>/snapshots"; null (with a log line) when none is set. Not named
// getSnapshotPath: that is the generated program's own global function.
const char* snapshotFolder();

// 1 when name is a usable snapshot name: 1 to 79 identifier characters.
int snapshotNameValid(const char* name);

struct SnapRef {                 // the 20-byte record of the index file
  int32_t reference;             // sequential number, from 1
  int32_t zero;
  int32_t one;
  int32_t uses;
  int32_t size;
};
static_assert(sizeof(SnapRef) == 20, "reference record is 20 bytes");

struct SnapTaken {
  int32_t stamp;
  std::string name;
};

class SnapFile : public SnapshotMgr {
 public:
  // folder: the snapshot folder; null takes snapshotFolder() at each open.
  explicit SnapFile(const char* folder = nullptr);
  ~SnapFile() override;
  SnapFile(const SnapFile&) = delete;
  SnapFile& operator=(const SnapFile&) = delete;

  int open(const char* name, int mode, int stamp) override;
  void close() override;
  void closeAll();
  SnapshotStream* stream() override { return mode_ ? &stream_ : nullptr; }
  const char* findNearest(int stamp) override;
  int takenCount() override { return static_cast<int>(taken_.size()); }
  const char* takenName(int i) override;
  void deleteAll() override;
  void deleteAfter(int stamp) override;

  int mode() const { return mode_; }
  const std::vector<SnapTaken>& taken() const { return taken_; }
  const std::vector<SnapRef>& refs() const { return refs_; }

  int writeBytes(const void* data, int size) { return stream_.putBytes(data, size); }
  int readBytes(void* buffer, int size) { return stream_.getBytes(buffer, size); }
  int writeString(const char* text) { return stream_.putString(text); }
  int readString(char* buffer, int size) { return stream_.getString(buffer, size); }
  // Writes an object reference once: 0 for null (int32 0 written), -1 for one already written
  // (int32 0, its use count raised), 1 for a new one (int32 1, registered with size).
  int writeRef(const void* reference, int32_t size);

  // File name of snapshot name with extension ("srf" or "ptr") in the folder.
  std::string fileName(const char* name, const char* extension) const;

 private:
  const char* folder() const;
  int readIndex(FILE* f, const char* path);
  int checkHeader(const char* path);
  void removeFiles(const std::string& name) const;

  std::string folder_;
  bool fixedFolder_ = false;
  int mode_ = 0;
  FILE* data_ = nullptr;
  FILE* index_ = nullptr;
  SnapshotStream stream_;
  std::vector<SnapRef> refs_;
  std::vector<const void*> written_;   // the objects of refs_, while writing
  std::vector<SnapTaken> taken_;
};
