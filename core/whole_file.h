// Files written whole (saved files, tool outputs, generated sources; not logs or recordings,
// which append): one commit path for all of them. The text goes to "<name>.tmp~" beside the
// target, created exclusively without following links (an old temporary file of that name is
// removed first, a link itself and never its target); the commit flushes it, syncs it to disk,
// renames it over the target and syncs the folder. A kill at any moment leaves the old file or
// the new one, never a cut one. The target keeps its permission bits; a symbolic link standing
// at the target is replaced by the file, never written through. A target that is a character
// device or a pipe ("/dev/stdout", "/dev/null", a FIFO, through a link or not) is written
// straight, as no file can take its place; a block device is refused.
//
// A save of several files of one folder is all-or-nothing through a WholeFileBatch: while one
// is open on a folder, the commits of files inside it (its subfolders included) stop after the
// sync (and their removals, wholeFileRemove, wait), and the batch's commit writes the commit
// marker "save.commit~" into the folder (a text file: "corvane save commit 1", the number of
// files, a line "rename <path>" or "remove <path>" for each, the path from the folder, "end"),
// renames and removes every file, syncs, and removes the marker. wholeFileRecover,
// called by every load and save of a database folder, finishes the renames of a marker it finds and
// removes the temporary files ("*.tmp~") of a save that never reached its marker.
#pragma once

#include <cstdio>
#include <string>

// Opens the temporary file of path for writing (path resolved as fsResolveForCreate does).
// Null on failure (errno kept: EISDIR for a folder at the temporary name, ENOENT for a missing
// folder...).
FILE* wholeFileCreate(const char* path);
// wholeFileCreate for the path exactly as given (no name matched without regard to case).
FILE* wholeFileCreateAsGiven(const char* path);
// Flushes, syncs and closes a stream of wholeFileCreate and commits it: renamed over the target
// now, or by the batch of its folder. 1 on success; 0 when a write, the sync, the close or the
// rename failed (the temporary file is then removed, the target keeps its content, an open batch
// of its folder fails as a whole), with the reason in *error when given.
int wholeFileCommit(FILE* f, std::string* error = nullptr);
// Closes a stream of wholeFileCreate and removes its temporary file; the target is not touched.
// An open batch of its folder fails as a whole.
void wholeFileAbandon(FILE* f);
// The end of a writer: commits f when ok and the stream has no error, else abandons it. 1 when
// the file was replaced; 0 for a null f.
int wholeFileFinish(FILE* f, bool ok);
// Removes the file at path (a regular file or a link, never a folder): at once, or as part of
// the commit of an open batch of its folder. 1 when removed or queued; 0 when there is no such
// file or it cannot be removed.
int wholeFileRemove(const char* path);
// The target of a stream of wholeFileCreate; empty for any other stream.
std::string wholeFileTarget(FILE* f);

// One all-or-nothing save of the files of a folder (see above). Batches may nest: an inner
// batch of a folder already in a batch joins the outer one, whose commit decides.
class WholeFileBatch {
 public:
  // Finishes the renames of a committed save that was interrupted in folder (a marker found),
  // then opens the batch. The folder must exist. Temporary files of an uncommitted save are
  // left to wholeFileRecover (a file written again replaces its own).
  explicit WholeFileBatch(const char* folder);
  // Abandons the batch when commit was not called: the files of the batch keep their content.
  ~WholeFileBatch();
  WholeFileBatch(const WholeFileBatch&) = delete;
  WholeFileBatch& operator=(const WholeFileBatch&) = delete;

  // Renames every file the batch holds (none when one of its files failed, whose temporary
  // files are then removed). 1 when all were renamed (or when this batch joined an outer one);
  // 0 otherwise, with the reason in *error when given.
  int commit(std::string* error = nullptr);
  // Removes the temporary files of the batch; the targets keep their content.
  void abandon();
  // True once a file of the batch failed to be written.
  bool failed() const;
  // The folder's own path (as the system resolves it); empty when it cannot be resolved.
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  bool joined_ = false;
  bool open_ = false;
};

// What wholeFileRecover did in a folder.
struct WholeFileRecovery {
  int renamed = 0;        // files of a committed save renamed into place
  int removed = 0;        // temporary files of a save that was not committed, removed
  bool marker = false;    // a commit marker was found (and removed)
  bool badMarker = false; // it could not be read as a marker: only removed
  std::string error;      // a rename or removal that failed
};
// Finishes the save a commit marker in folder names, then removes the temporary files left in
// the folder and its subfolders (regular files only, no link followed, four levels deep).
WholeFileRecovery wholeFileRecover(const char* folder);

// The name of the commit marker in a database folder, and the temporary files' suffix.
extern const char* const kWholeFileMarker;
extern const char* const kWholeFileTempSuffix;

// Fault injection for tests of killed saves: called before every write(2), rename(2) and
// marker removal of the commit path, with the file concerned. Null (the default) calls nothing.
enum class WholeFileStep { Write, Rename, Remove };
using WholeFileHook = void (*)(WholeFileStep step, const char* path);
void setWholeFileHook(WholeFileHook hook);
