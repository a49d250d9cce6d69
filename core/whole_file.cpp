// The save protocol over platform/durable_file.h: the open streams and batches are held in
// tables under one lock; the commit marker is written through the same durable path.
#include "core/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/durable_file.h"
#include "platform/fs.h"

// Lies in the folder of the batch. Once it is in place the save counts as committed, and recovery
// carries it out.
const char* const kWholeFileMarker = "save.commit~";
// Commit, recovery and sweep all rely on it: "a.txt" is written as "a.txt.tmp~". After a change,
// leftovers with the former suffix would no longer be found.
const char* const kWholeFileTempSuffix = ".tmp~";

namespace {

const char kMarkerHead[] = "corvane save commit 1";
// Folder levels the sweep visits: the folder itself and three levels below.
constexpr int kSweepDepth = 4;
// A marker is a short list of names: anything as large as this is none.
constexpr long long kMarkerLimit = 1 << 24;

WholeFileHook g_hook = nullptr;

// Runs before a rename or removal, never after it, so the hook cannot disturb the errno its caller
// reads.
void step(WholeFileStep s, const char* path) {
  if (g_hook) g_hook(s, path);
}

void beforeWrite(const char* path) { step(WholeFileStep::Write, path); }

// Names are resolved once at opening and kept here, so the commit acts on the same target even if
// the working folder has changed since.
struct Open {
  DurableStream* stream = nullptr;
  std::string temp;    // the temporary file (the target itself when written straight)
  std::string target;
  std::string parent;  // the target's folder as the system resolves it
  bool batched = true; // may join a batch of its folder
  bool direct = false;  // a device or a pipe written straight: nothing to rename
};

// An operation waiting for its batch to commit: the temporary file is already closed, but the
// target has not been touched.
struct Pending {
  std::string temp;    // empty for a removal
  std::string target;
  std::string parent;
};

// The marker's operations: a file renamed from its temporary name, a file removed.
const char kRenameOp[] = "rename ";
// Must be as long as kRenameOp (7 characters), because readMarker cuts either word off with that
// one length.
const char kRemoveOp[] = "remove ";

struct Batch {
  std::string folder;
  int depth = 0;
  bool failed = false;
  std::string error;
  std::vector<Pending> files;
};

// Guards g_open and g_batches. It is not recursive, so functions that take it themselves, such as
// failBatchOf and commitStream, must be called without it.
std::mutex g_lock;
std::map<FILE*, Open> g_open;
// Pointers into this vector go stale when a batch is added or erased; they are used only while the
// lock is held.
std::vector<Batch> g_batches;

std::string realFolder(const std::string& path) {
  return fsRealPath(path.empty() ? "." : path.c_str());
}

// Works on the text alone: "a.txt" gives ".", "/a.txt" gives "/", "/d/a.txt" gives "/d".
std::string parentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The character after the prefix must be a slash, so "/save/x" lies inside "/save" but "/save2"
// does not. The root already ends in its slash and needs no such test.
bool inside(const std::string& parent, const std::string& folder) {
  return parent == folder ||
         (parent.size() > folder.size() && parent.compare(0, folder.size(), folder) == 0 &&
          (folder == "/" || parent[folder.size()] == '/'));
}

// The batch that takes files of the folder parent; null when none does. Under g_lock.
Batch* batchOf(const std::string& parent) {
  // A folder that could not be resolved belongs to no batch, so its files are committed one by
  // one.
  if (parent.empty()) return nullptr;
  for (Batch& b : g_batches)
    if (inside(parent, b.folder)) return &b;
  return nullptr;
}

Batch* batchByFolder(const std::string& folder) {
  for (Batch& b : g_batches)
    if (b.folder == folder) return &b;
  return nullptr;
}

void syncFolder(const std::string& folder) { fsSyncFolder(folder.c_str()); }

int renameStep(const std::string& from, const std::string& to) {
  step(WholeFileStep::Rename, to.c_str());
  return std::rename(from.c_str(), to.c_str());
}

// The first reason is kept, as later failures often follow from it. A failed batch stays failed
// and renames nothing at commit.
void failBatchOf(const std::string& parent, const std::string& why) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (Batch* b = batchOf(parent)) {
    if (!b->failed) b->error = why;
    b->failed = true;
  }
}

// The target of path with its folder as the system resolves it, so that batches and markers
// meet the same names; *parent gets that folder (empty when it cannot be resolved).
std::string resolvedTarget(const std::string& target, std::string* parent) {
  *parent = realFolder(parentOf(target));
  // The name is used as given; the empty parent then keeps the file out of batches.
  if (parent->empty()) return target;
  return (*parent == "/" ? "" : *parent) + "/" + target.substr(target.find_last_of('/') + 1);
}

FILE* openDirect(const std::string& target) {
  Open entry;
  FILE* f = durableOpenDirect(target.c_str(), beforeWrite, &entry.stream);
  if (!f) return nullptr;
  entry.temp = entry.target = target;
  entry.batched = false;
  entry.direct = true;
  std::lock_guard<std::mutex> hold(g_lock);
  g_open[f] = entry;
  return f;
}

// With batched false the file neither joins nor fails a batch, as the marker requires. With
// resolve false only fsResolveForCreate is skipped; the folder part is still resolved.
FILE* createTemp(const char* path, bool batched, bool resolve = true) {
  if (!path || !*path) {
    errno = EINVAL;
    return nullptr;
  }
  std::string target = resolve ? fsResolveForCreate(path) : std::string(path);
  if (target.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  std::string parent;
  target = resolvedTarget(target, &parent);
  // Settled before a temporary file exists: a refused target leaves only errno behind, and a
  // device is opened straight.
  switch (durableTargetKind(target.c_str())) {
    case DurableTarget::Folder:
      errno = EISDIR;
      return nullptr;
    case DurableTarget::Disk:
      errno = EINVAL;
      return nullptr;
    case DurableTarget::Device:
      return openDirect(target);
    case DurableTarget::ReadOnly:
      errno = EACCES;
      return nullptr;
    case DurableTarget::File:
      break;
  }
  Open entry;
  entry.temp = target + kWholeFileTempSuffix;
  FILE* f = durableOpenTemp(target.c_str(), entry.temp.c_str(), beforeWrite, &entry.stream);
  if (!f) {
    // Building the message and taking the lock may change errno, which the caller still needs.
    const int saved = errno;
    if (batched) failBatchOf(parent, entry.temp + ": " + strerror(saved));
    errno = saved;
    return nullptr;
  }
  entry.target = target;
  entry.parent = parent;
  entry.batched = batched;
  std::lock_guard<std::mutex> hold(g_lock);
  // A file written a second time in one batch: the new write replaces the first.
  if (Batch* b = batched ? batchOf(entry.parent) : nullptr)
    for (size_t i = 0; i < b->files.size(); i++)
      if (b->files[i].target == target) {
        // Both writes use the same temporary name. With two entries the commit would rename it
        // twice, and the second rename would find nothing. A queued removal of this target is
        // dropped the same way.
        b->files.erase(b->files.begin() + static_cast<long>(i));
        break;
      }
  g_open[f] = entry;
  return f;
}

// Takes the stream out of the table; false when it is none of ours.
bool takeOpen(FILE* f, Open* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = g_open.find(f);
  if (it == g_open.end()) return false;
  *out = it->second;
  // Must happen before the stream is closed: the C library may give the same FILE* to the next
  // open, whose entry would then be mixed up with this one.
  g_open.erase(it);
  return true;
}

// Closes the stream and publishes the file. Within a batch a return of 1 means only that the file
// is queued; its target changes when the outermost batch commits.
int commitStream(FILE* f, std::string* error) {
  Open entry;
  if (!f || !takeOpen(f, &entry)) {
    if (error) *error = "not a stream of the commit path";
    return 0;
  }
  const std::string& temp = entry.temp;
  std::string why;
  bool ok = durableClose(f, entry.stream, &why) != 0;
  // The bytes went straight to the target, so the result of closing is the whole result.
  if (entry.direct) {
    if (!ok && error) *error = why;
    return ok ? 1 : 0;
  }
  if (ok && entry.batched) {
    std::lock_guard<std::mutex> hold(g_lock);
    // Looked up now, not at opening: a stream opened before the batch began still joins it, and
    // one committed after the batch ended is renamed on its own.
    if (Batch* b = batchOf(entry.parent)) {
      b->files.push_back({temp, entry.target, entry.parent});
      return 1;
    }
  }
  if (ok && renameStep(temp, entry.target) != 0) {
    ok = false;
    why = strerror(errno);
  }
  if (ok) {
    // The rename is an entry in the folder, so the folder itself is synced for the new name to
    // last.
    syncFolder(entry.parent.empty() ? parentOf(entry.target) : entry.parent);
    return 1;
  }
  // The target still has its former content; only the temporary file has to go.
  fsUnlink(temp.c_str());
  if (entry.batched) failBatchOf(entry.parent, entry.target + ": " + why);
  if (error) *error = why;
  return 0;
}

// Discards the stream without touching the target. If a batch covers the folder, its commit will
// then return 0 and drop its other files too.
void abandonStream(FILE* f) {
  Open entry;
  if (!f || !takeOpen(f, &entry)) return;
  durableDiscard(f, entry.stream);
  // A file of a save given up: the save is not whole.
  if (entry.batched) failBatchOf(entry.parent, entry.target + ": its content could not be written");
}

void removePending(const std::vector<Pending>& files) {
  for (const Pending& p : files)
    if (!p.temp.empty()) fsUnlink(p.temp.c_str());
}

// A removal of the save: a regular file or a link, never a folder. 0 or errno.
int removeStep(const std::string& target) {
  const FsKind kind = fsKindAt(target.c_str());
  // A target already gone counts as done, so recovery can replay a marker whose removals were
  // partly carried out.
  if (kind == FsKind::None) return errno == ENOENT ? 0 : errno;
  if (kind == FsKind::Folder) return EISDIR;
  step(WholeFileStep::Remove, target.c_str());
  const int failure = fsUnlink(target.c_str());
  return failure == ENOENT ? 0 : failure;
}

// The marker's text for the files of a batch of folder; false when a path cannot be written.
bool markerText(const std::string& folder, const std::vector<Pending>& files, std::string* out) {
  *out = std::string(kMarkerHead) + "\n" + std::to_string(files.size()) + "\n";
  // For the folder /save, writing a.txt and removing sub/b.txt gives the lines: head, "2", "rename
  // a.txt", "remove sub/b.txt", "end".
  for (const Pending& p : files) {
    const std::string& real = p.target;
    if (!inside(p.parent, folder) || real.size() <= folder.size() + 1) return false;
    // Cuts the folder and its slash: "/save/a.txt" is cut at 6, "/a.txt" under the root at 1.
    std::string relative = real.substr(folder.size() + (folder == "/" ? 0 : 1));
    // The marker has one name per line, so a line break in a name would make it unreadable.
    if (relative.find('\n') != std::string::npos) return false;
    *out += (p.temp.empty() ? kRemoveOp : kRenameOp) + relative + "\n";
  }
  *out += "end\n";
  return true;
}

bool writeMarker(const std::string& folder, const std::string& text, std::string* why) {
  const std::string path = folder + "/" + kWholeFileMarker;
  // Not batched, so that commitStream renames it at once. Through the temporary name the marker
  // appears complete or not at all.
  FILE* f = createTemp(path.c_str(), false);
  if (!f) {
    *why = path + ": " + strerror(errno);
    return false;
  }
  if (fwrite(text.data(), 1, text.size(), f) != text.size()) {
    abandonStream(f);
    *why = path + ": cannot be written";
    return false;
  }
  std::string error;
  if (!commitStream(f, &error)) {
    *why = path + ": " + error;
    return false;
  }
  return true;
}

// Call this only after the renamed files' folders are synced: if the marker vanished from disk
// first, a crash could lose renames with nothing left to repeat them.
void removeMarker(const std::string& folder) {
  const std::string path = folder + "/" + kWholeFileMarker;
  step(WholeFileStep::Remove, path.c_str());
  fsUnlink(path.c_str());
  syncFolder(folder);
}

// Accepts only names that stay below the folder: "sub/a.txt" passes, while "/a", "a/../b" and
// "a//b" are refused.
bool safeRelative(const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return false;
  size_t start = 0;
  // The comparison includes the end, so a trailing slash yields one last empty part and "a/" is
  // refused too.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Reads the marker's file list; false when it is not a whole marker.
struct MarkerLine {
  bool remove = false;
  std::string relative;
};

// Accepts the marker as a whole or not at all. On false, files may hold the entries read so far,
// so the caller must ignore them.
bool readMarker(const std::string& path, std::vector<MarkerLine>* files) {
  std::string text;
  if (!fsReadSmallFile(path.c_str(), kMarkerLimit, &text)) return false;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Text left after the last line break, or a missing "end", shows a marker that was cut short.
  if (start != text.size() || lines.size() < 3 || lines[0] != kMarkerHead ||
      lines.back() != "end")
    return false;
  char* stop = nullptr;
  const unsigned long count = strtoul(lines[1].c_str(), &stop, 10);
  // Head, count and "end" are the three lines not counted: two files make five lines.
  if (lines[1].empty() || *stop || count != lines.size() - 3) return false;
  const size_t opSize = sizeof kRenameOp - 1;
  for (size_t i = 2; i + 1 < lines.size(); i++) {
    MarkerLine line;
    const std::string op = lines[i].substr(0, opSize);
    if (op != kRenameOp && op != kRemoveOp) return false;
    line.remove = op == kRemoveOp;
    line.relative = lines[i].substr(std::min(opSize, lines[i].size()));
    if (!safeRelative(line.relative)) return false;
    files->push_back(line);
  }
  return true;
}

bool endsWith(const std::string& s, const char* suffix) {
  const size_t n = strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

void sweep(const std::string& folder, int depth, WholeFileRecovery* out) {
  std::vector<FsEntry> entries;
  if (!fsListDir(folder.c_str(), entries)) return;
  for (const FsEntry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    const FsKind kind = fsKindAt(path.c_str());
    if (kind == FsKind::Folder) {
      // At depth 1 the folder's own files are still handled, but its subfolders are not entered.
      if (depth > 1) sweep(path, depth - 1, out);
    } else if (kind == FsKind::File && endsWith(entry.name, kWholeFileTempSuffix)) {
      if (const int failure = fsUnlink(path.c_str())) {
        // Only the first failure is reported; the sweep goes on with the remaining entries.
        if (out->error.empty()) out->error = path + ": " + strerror(failure);
      } else {
        out->removed++;
      }
    }
  }
}

WholeFileRecovery recoverFolder(const std::string& real, bool sweepTemps);

}  // namespace

FILE* wholeFileCreate(const char* path) { return createTemp(path, true); }

FILE* wholeFileCreateAsGiven(const char* path) { return createTemp(path, true, false); }

// Within a batch the file stays in place until the commit and its removal is only queued;
// otherwise it is removed at once. Folders are refused, and 0 also means there was nothing to
// remove.
int wholeFileRemove(const char* path) {
  if (!path || !*path) return 0;
  std::string target = fsResolveForCreate(path);
  if (target.empty()) return 0;
  std::string parent;
  target = resolvedTarget(target, &parent);
  const FsKind kind = fsKindAt(target.c_str());
  const bool present = kind != FsKind::None;
  if (kind == FsKind::Folder) return 0;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (Batch* b = batchOf(parent)) {
      // A file this save wrote before is not written after all.
      bool queued = false;
      for (size_t i = 0; i < b->files.size(); i++)
        if (b->files[i].target == target) {
          if (!b->files[i].temp.empty()) fsUnlink(b->files[i].temp.c_str());
          b->files.erase(b->files.begin() + static_cast<long>(i));
          queued = true;
          break;
        }
      // A file that exists only as this save's temporary needs no removal on disk; dropping its
      // queued write is enough.
      if (present) b->files.push_back({std::string(), target, parent});
      return present || queued ? 1 : 0;
    }
  }
  if (!present || removeStep(target) != 0) return 0;
  syncFolder(parent.empty() ? parentOf(target) : parent);
  return 1;
}

int wholeFileCommit(FILE* f, std::string* error) { return commitStream(f, error); }

void wholeFileAbandon(FILE* f) { abandonStream(f); }

int wholeFileFinish(FILE* f, bool ok) {
  if (!f) return 0;
  // ferror catches a write that failed earlier and went unnoticed, so that a short file is
  // abandoned, not published.
  if (ok && !ferror(f)) return wholeFileCommit(f);
  wholeFileAbandon(f);
  return 0;
}

std::string wholeFileTarget(FILE* f) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = g_open.find(f);
  return it == g_open.end() ? std::string() : it->second.target;
}

void setWholeFileHook(WholeFileHook hook) { g_hook = hook; }

WholeFileRecovery wholeFileRecover(const char* folder) {
  return recoverFolder(realFolder(fsResolveExisting(folder ? folder : "")), true);
}

namespace {

// Finishes a committed save that was interrupted: it replays the marker, syncs the folders,
// removes the marker and, if asked, sweeps stray temporary files.
WholeFileRecovery recoverFolder(const std::string& real, bool sweepTemps) {
  WholeFileRecovery out;
  if (real.empty()) return out;
  {
    // A folder in a batch of this process is being saved: nothing of it is left over.
    std::lock_guard<std::mutex> hold(g_lock);
    if (batchOf(real)) return out;
  }
  const std::string marker = real + "/" + kWholeFileMarker;
  if (fsKindAt(marker.c_str()) != FsKind::None) {
    out.marker = true;
    std::vector<MarkerLine> files;
    if (readMarker(marker, &files)) {
      std::vector<std::string> parents;
      for (const MarkerLine& line : files) {
        const std::string target = real + "/" + line.relative;
        if (line.remove) {
          if (const int error = removeStep(target)) {
            if (out.error.empty()) out.error = target + ": " + strerror(error);
          } else {
            parents.push_back(parentOf(target));
          }
          continue;
        }
        const std::string temp = target + kWholeFileTempSuffix;
        if (fsKindAt(temp.c_str()) != FsKind::File) continue;  // renamed before
        if (renameStep(temp, target) == 0) {
          out.renamed++;
          parents.push_back(parentOf(target));
        } else if (out.error.empty()) {
          out.error = target + ": " + strerror(errno);
        }
      }
      for (const std::string& p : parents) syncFolder(p);
    } else {
      // An unreadable marker is not replayed at all; it is removed below, and the targets stay as
      // they are.
      out.badMarker = true;
    }
    // A marker whose renames failed stays, so that the next load tries them again.
    if (out.error.empty()) removeMarker(real);
    else return out;
  }
  // Opening a batch stops here: a sweep would also delete the temporary files of streams open in
  // the folder at that moment.
  if (!sweepTemps) return out;
  // Only after the marker is settled, since the temporary files it names are needed until they are
  // renamed.
  sweep(real, kSweepDepth, &out);
  if (out.removed) syncFolder(real);
  return out;
}

}  // namespace

WholeFileBatch::WholeFileBatch(const char* folder) {
  folder_ = realFolder(fsResolveExisting(folder ? folder : ""));
  if (folder_.empty()) return;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (Batch* b = batchOf(folder_)) {
      // An inner batch adopts the outer one's folder, so that batchByFolder finds the shared entry
      // when it commits or is abandoned.
      b->depth++;
      folder_ = b->folder;
      joined_ = open_ = true;
      return;
    }
  }
  // Runs before the batch is registered, because recoverFolder skips folders with an open batch,
  // and outside the lock, which it takes itself. A marker left from an earlier save is replayed
  // before this save writes its own.
  recoverFolder(folder_, false);
  std::lock_guard<std::mutex> hold(g_lock);
  Batch b;
  b.folder = folder_;
  b.depth = 1;
  g_batches.push_back(b);
  open_ = true;
}

// After a commit the batch is closed and this does nothing; leaving the scope without one gives
// the save up.
WholeFileBatch::~WholeFileBatch() { abandon(); }

bool WholeFileBatch::failed() const {
  std::lock_guard<std::mutex> hold(g_lock);
  const Batch* b = open_ ? batchByFolder(folder_) : nullptr;
  return b && b->failed;
}

void WholeFileBatch::abandon() {
  if (!open_) return;
  open_ = false;
  std::vector<Pending> files;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    Batch* b = batchByFolder(folder_);
    if (!b) return;
    if (joined_) {
      // An inner batch given up fails the save it joined.
      b->depth--;
      b->failed = true;
      if (b->error.empty()) b->error = "an inner save was abandoned";
      return;
    }
    // Copied so that the files can be deleted after the lock is released; erasing the batch
    // destroys its own list.
    files = b->files;
    for (size_t i = 0; i < g_batches.size(); i++)
      if (&g_batches[i] == b) {
        g_batches.erase(g_batches.begin() + static_cast<long>(i));
        break;
      }
  }
  removePending(files);
}

int WholeFileBatch::commit(std::string* error) {
  if (!open_) {
    if (error) *error = folder_.empty() ? "the folder cannot be found" : "the batch is closed";
    return 0;
  }
  Batch batch;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    Batch* b = batchByFolder(folder_);
    if (!b) return 0;
    // An inner commit touches no file: 1 means the work is left to the outer batch, which may
    // still fail.
    if (joined_) {
      b->depth--;
      open_ = false;
      return 1;
    }
    batch = *b;
    // Taken out of the table before the disk work, so files finished from now on no longer join
    // this batch.
    for (size_t i = 0; i < g_batches.size(); i++)
      if (&g_batches[i] == b) {
        g_batches.erase(g_batches.begin() + static_cast<long>(i));
        break;
      }
  }
  open_ = false;
  if (batch.failed) {
    removePending(batch.files);
    if (error) *error = batch.error;
    return 0;
  }
  if (batch.files.empty()) return 1;
  // The temporary files' names reach the disk before the marker that names them.
  std::vector<std::string> parents;
  // Each folder is listed once, as it is synced both before the marker and after the renames.
  for (const Pending& p : batch.files) {
    bool seen = false;
    for (const std::string& q : parents) seen = seen || q == p.parent;
    if (!seen) parents.push_back(p.parent);
  }
  for (const std::string& p : parents) syncFolder(p);
  std::string text, why;
  if (!markerText(batch.folder, batch.files, &text)) {
    removePending(batch.files);
    if (error) *error = "a file name cannot be written into the commit marker";
    return 0;
  }
  // Until this succeeds no target has changed, so on failure deleting the temporary files leaves
  // the former state whole.
  if (!writeMarker(batch.folder, text, &why)) {
    removePending(batch.files);
    if (error) *error = why;
    return 0;
  }
  // From here the save is committed: a failed rename is finished by the next recovery.
  int ok = 1;
  // Goes on after a failure, so that as much as possible is in place; only the first error is
  // reported.
  for (const Pending& p : batch.files) {
    const int failure = p.temp.empty() ? removeStep(p.target)
                                       : (renameStep(p.temp, p.target) == 0 ? 0 : errno);
    if (failure && ok) {
      ok = 0;
      if (error) *error = p.target + ": " + strerror(failure);
    }
  }
  for (const std::string& p : parents) syncFolder(p);
  // After a failure the marker stays. Recovery then skips files whose temporary is gone and
  // retries the others, so a return of 0 from here on does not mean the save was undone.
  if (ok) removeMarker(batch.folder);
  return ok;
}
