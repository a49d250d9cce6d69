// Snapshot files: the data file with its header, the reference index and the list taken.
#include "engine/control/snap_file.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/paths.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "platform/user_files.h"

namespace {

// open writes these eight bytes at the start of the data file, and checkHeader compares all of
// them, the final 0 included.
const char kMagic[8] = {'C', 'R', 'V', 'S', 'N', 'A', 'P', 0};

// On success the position is back at the start, so the callers can read from byte 0 straight away.
int fileSize(FILE* f, long* size) {
  if (std::fseek(f, 0, SEEK_END) != 0) return 0;
  *size = std::ftell(f);
  if (*size < 0 || std::fseek(f, 0, SEEK_SET) != 0) return 0;
  return 1;
}

}  // namespace

const char* snapshotFolder() {
  // Static because its c_str() is returned and must outlive the call. The next call that gets as
  // far as the install folder assigns it again, so a caller should copy the text, as fileName
  // does.
  static std::string fromInstall;
  // The generated program's own accessor reads CORVANE_SNAP_DIR, else its compiled-in folder.
  const GeneratedEngine& gen = cvGenerated();
  if (gen.getSnapshotPath) {
    const char* folder = gen.getSnapshotPath();
    if (folder && *folder) return folder;
  }
  const char* env = std::getenv("CORVANE_SNAP_DIR");
  if (env && *env) return env;
  const char* install = std::getenv("CORVANE_DIR");
  if (install && *install) {
    fromInstall = std::string(install) + "/snapshots";
    return fromInstall.c_str();
  }
  rtcLog("Snapshots: neither CORVANE_SNAP_DIR nor CORVANE_DIR is set\n");
  return nullptr;
}

int snapshotNameValid(const char* name) {
  if (!isPlainName(name)) return 0;
  // The snapshot's own rule beside it: identifier characters only, within the name field.
  int n = 0;
  for (const char* p = name; *p; p++, n++) {
    // n is the index of the current character, so a name of SNAPFILE_NAME_SIZE - 1 characters
    // passes and one more is refused, which leaves room for the terminator.
    if (n >= SNAPFILE_NAME_SIZE - 1) return 0;
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!std::isalnum(c) && c != '_') return 0;
  }
  return 1;
}

SnapFile::SnapFile(const char* folder) {
  if (folder) {
    folder_ = folder;
    fixedFolder_ = true;
  }
}

SnapFile::~SnapFile() { closeAll(); }

const char* SnapFile::folder() const {
  // Without a fixed folder the lookup is repeated on each call, so a changed environment variable
  // takes effect at the next file name.
  return fixedFolder_ ? folder_.c_str() : snapshotFolder();
}

std::string SnapFile::fileName(const char* name, const char* extension) const {
  const char* dir = folder();
  if (!dir) return std::string();
  return std::string(dir) + "/" + name + "." + extension;
}

// Mode 1 writes a new snapshot, mode 2 reads one. The name, mode and folder are checked before
// close, so a refusal there leaves the snapshot now open untouched; a failure after that leaves
// none open.
int SnapFile::open(const char* name, int mode, int stamp) {
  if (!snapshotNameValid(name)) {
    rtcLog("Snapshot name refused: only letters, digits and '_' (1 to %d): \"%.80s\"\n",
           SNAPFILE_NAME_SIZE - 1, name ? name : "");
    return 0;
  }
  if (mode != 1 && mode != 2) return 0;
  const std::string dataPath = fileName(name, "srf");
  const std::string indexPath = fileName(name, "ptr");
  if (dataPath.empty()) return 0;
  close();
  if (mode == 1) {
    data_ = fileCreateFresh(dataPath.c_str());
    // The index is tried only once the data file is open, so a non-null data_ tells the message
    // below that the index was the one that failed.
    index_ = data_ ? fileCreateFresh(indexPath.c_str()) : nullptr;
    if (!data_ || !index_) {
      rtcLog("Snapshot %s: cannot write %s\n", name, data_ ? indexPath.c_str() : dataPath.c_str());
      close();
      return 0;
    }
    // The data length is filled in when the snapshot is closed.
    int32_t length = 0;
    stream_.setFile(data_);
    if (!stream_.putBytes(kMagic, 8) || !stream_.putInt32(SNAPFILE_VERSION) ||
        !stream_.putInt32(length)) {
      close();
      return 0;
    }
    // Set only after the header is written: close patches the length and writes the index in mode
    // 1 alone, so the failures above just close the files.
    mode_ = 1;
    // Listed only once both files are open.
    taken_.push_back(SnapTaken{stamp, name});
    return 1;
  }
  data_ = std::fopen(dataPath.c_str(), "rb");
  index_ = data_ ? std::fopen(indexPath.c_str(), "rb") : nullptr;
  if (!data_ || !index_) {
    rtcLog("Snapshot %s: cannot read %s\n", name, data_ ? indexPath.c_str() : dataPath.c_str());
    close();
    return 0;
  }
  if (!checkHeader(dataPath.c_str()) || !readIndex(index_, indexPath.c_str())) {
    close();
    return 0;
  }
  // The index is fully in refs_ by now. The data file stays open, positioned just after its header
  // for the reads that follow.
  std::fclose(index_);
  index_ = nullptr;
  mode_ = 2;
  return 1;
}

int SnapFile::checkHeader(const char* path) {
  long size = 0;
  if (!fileSize(data_, &size)) return 0;
  stream_.setFile(data_);
  char magic[8];
  int32_t version = 0, length = 0;
  if (size < SNAPFILE_HEADER_SIZE || !stream_.getBytes(magic, 8) ||
      std::memcmp(magic, kMagic, 8) != 0) {
    rtcLog("Snapshot %s: not a snapshot file\n", path);
    return 0;
  }
  if (!stream_.getInt32(&version) || version != SNAPFILE_VERSION) {
    rtcLog("Snapshot %s: format version %d, this engine reads %d\n", path, version,
           SNAPFILE_VERSION);
    return 0;
  }
  // The stored length must equal what follows the header. It is 0 until close fills it in, so a
  // file with 100 data bytes whose writing broke off is refused here.
  if (!stream_.getInt32(&length) || length < 0 || size - SNAPFILE_HEADER_SIZE != length) {
    rtcLog("Snapshot %s: cut short (%ld data bytes of %d)\n", path,
           size - SNAPFILE_HEADER_SIZE, length);
    return 0;
  }
  return 1;
}

int SnapFile::readIndex(FILE* f, const char* path) {
  refs_.clear();
  long size = 0;
  SnapshotStream in(f);
  int32_t count = 0;
  // Each reference takes five int32 values, 20 bytes, after the 4-byte count: 3 references make a
  // file of 64 bytes. Checking this first keeps a wrong count from driving the loop.
  if (!fileSize(f, &size) || !in.getInt32(&count) || count < 0 ||
      static_cast<long>(count) * 20 + 4 != size) {
    rtcLog("Snapshot %s: index count does not match the file\n", path);
    return 0;
  }
  for (int32_t i = 0; i < count; i++) {
    SnapRef r{};
    if (!in.getInt32(&r.reference) || !in.getInt32(&r.zero) || !in.getInt32(&r.one) ||
        !in.getInt32(&r.uses) || !in.getInt32(&r.size)) {
      rtcLog("Snapshot %s: index cut short\n", path);
      refs_.clear();
      return 0;
    }
    refs_.push_back(r);
  }
  return 1;
}

void SnapFile::close() {
  if (mode_ == 1 && data_) {
    const long end = std::ftell(data_);
    const int32_t length = static_cast<int32_t>(end - SNAPFILE_HEADER_SIZE);
    // Byte 12 is where open left the length, after 8 bytes of magic and 4 of version. A failed
    // ftell gives -1 and skips the patch.
    if (end >= SNAPFILE_HEADER_SIZE && std::fseek(data_, 12, SEEK_SET) == 0) {
      SnapshotStream patch(data_);
      patch.putInt32(length);
    }
    std::fflush(data_);
  }
  if (mode_ == 1 && index_) {
    SnapshotStream out(index_);
    out.putInt32(static_cast<int32_t>(refs_.size()));
    // The order of the five values must stay the same as in readIndex.
    for (const SnapRef& r : refs_) {
      out.putInt32(r.reference);
      out.putInt32(r.zero);
      out.putInt32(r.one);
      out.putInt32(r.uses);
      out.putInt32(r.size);
    }
    std::fflush(index_);
  }
  if (data_) std::fclose(data_);
  if (index_) std::fclose(index_);
  // Clearing the handles and the mode makes a second close harmless, such as the one from the
  // destructor.
  data_ = index_ = nullptr;
  stream_.setFile(nullptr);
  refs_.clear();
  written_.clear();
  mode_ = 0;
}

// Forgets the list of snapshots taken but leaves their files on disk.
void SnapFile::closeAll() {
  close();
  taken_.clear();
}

// Writes 1 the first time an object is seen and 0 for null or a repeat; the result tells these
// apart as 1, 0 and -1. Writing A, B, A puts 1, 1, 0 in the stream and leaves A with 2 uses and B
// with 1.
int SnapFile::writeRef(const void* reference, int32_t size) {
  if (!reference) {
    stream_.putInt32(0);
    return 0;
  }
  for (size_t i = 0; i < written_.size(); i++) {
    if (written_[i] == reference) {
      stream_.putInt32(0);
      refs_[i].uses++;
      return -1;
    }
  }
  stream_.putInt32(1);
  // written_ and refs_ must grow together, because the search above uses an index from one in the
  // other.
  written_.push_back(reference);
  refs_.push_back(SnapRef{static_cast<int32_t>(refs_.size() + 1), 0, 1, 1, size});
  return 1;
}

const char* SnapFile::findNearest(int stamp) {
  const SnapTaken* best = nullptr;
  int64_t bestDiff = 0;
  for (const SnapTaken& t : taken_) {
    // Taken in 64 bits, since the difference of two far-apart int stamps can overflow an int.
    const int64_t diff = std::llabs(static_cast<int64_t>(t.stamp) - stamp);
    // The strict comparison lets the earlier listed entry win a tie: with stamps 10 and 20 in that
    // order, asking for 15 gives 10.
    if (!best || diff < bestDiff) {
      best = &t;
      bestDiff = diff;
    }
  }
  return best ? best->name.c_str() : nullptr;
}

const char* SnapFile::takenName(int i) {
  if (i < 0 || i >= takenCount()) return nullptr;
  return taken_[static_cast<size_t>(i)].name.c_str();
}

void SnapFile::removeFiles(const std::string& name) const {
  for (const char* ext : {"srf", "ptr"}) {
    const std::string path = fileName(name.c_str(), ext);
    if (!path.empty()) std::remove(path.c_str());
  }
}

// Only the files go; the entries stay listed until closeAll or deleteAfter drops them.
void SnapFile::deleteAll() {
  for (const SnapTaken& t : taken_) removeFiles(t.name);
}

void SnapFile::deleteAfter(int stamp) {
  std::vector<SnapTaken> kept, late;
  // An entry exactly at the stamp is kept.
  for (const SnapTaken& t : taken_) (t.stamp > stamp ? late : kept).push_back(t);
  // The files of a name that a kept entry still lists stay.
  for (const SnapTaken& t : late) {
    // Snapshots of one name share their files. With "a" taken at 10 and again at 30, a cut at 20
    // drops the later entry but must not remove the files.
    bool listed = false;
    for (const SnapTaken& k : kept) listed = listed || k.name == t.name;
    if (!listed) removeFiles(t.name);
  }
  taken_.swap(kept);
}
