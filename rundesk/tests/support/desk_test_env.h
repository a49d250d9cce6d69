// Helpers of the runtime GUI tests: a scratch install folder (CORVANE_DIR points at it while
// the object lives, fresh application settings installed), and file helpers.
#pragma once

#include <string>
#include <vector>

class Preferences;

class ScratchInstall {
 public:
  ScratchInstall();
  ~ScratchInstall();
  ScratchInstall(const ScratchInstall&) = delete;
  ScratchInstall& operator=(const ScratchInstall&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
  bool hadPrevious_ = false;
  Preferences* prefs_ = nullptr;
};

void writeTextFile(const std::string& path, const std::string& text);
bool makeFolders(const std::string& path);
// Copies a folder's files (not its subfolders) into another folder, made when missing.
bool copyFolderFiles(const std::string& from, const std::string& to);
// Waits up to timeoutMs for a file to exist with text in it.
bool waitForFileText(const std::string& path, const std::string& text, int timeoutMs);
// Stages the sample database (data/samples/console/viredored), the build folder "bin", the
// default feature library with its catalogue (Feature/) and the default drawing plug-in
// (plugins/) in the install, from CRV_SAMPLES and CRV_LIB_DIR. False when a part is missing.
bool stageSampleInstall(const ScratchInstall& install);
// Unbinds the rings and the entity pool and forgets the blocks, so that the next attach of this
// process binds afresh (to the keys then in the environment).
void forgetLink();
// A process of its own that holds this link's control block (as a running engine holds it)
// from start() until the object is destroyed. start() returns once the block counts the
// holder, false with why set otherwise.
class ControlBlockHold {
 public:
  ControlBlockHold() = default;
  ~ControlBlockHold();
  ControlBlockHold(const ControlBlockHold&) = delete;
  ControlBlockHold& operator=(const ControlBlockHold&) = delete;
  bool start(std::string* why);

 private:
  int pid_ = -1;
  int release_ = -1;
};
// How many times what stands in text (overlapping matches count).
int occurrences(const std::string& text, const std::string& what);
