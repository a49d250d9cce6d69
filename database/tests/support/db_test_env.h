// Helpers of the database tests: a scratch folder removed at the end of a test, the install
// and data folders pointed at it, and whole-file reading.
#pragma once

#include <string>

#include "database/db_parts.h"

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class Preferences;

// A scratch install folder (CORVANE_DIR and CORVANE_DATA point at it) with fresh application
// settings installed, for the lifetime of a test; the ID file is unbound at the end.
class TestInstall {
 public:
  TestInstall();
  ~TestInstall();
  ScratchDir dir;
  Preferences* prefs = nullptr;
};

// Sets CORVANE_DIR to install (CORVANE_DATA to install + "/Data") and drops the cached folders.
void useInstallFolder(const std::string& install);
// Unsets both and drops the cached folders.
void clearInstallFolder();
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& text);
// The fixture file of that name in CRV_TEST_DATA.
std::string fixture(const std::string& name);

// The members' makers as registered when it is made, put back when it goes: a test that
// registers makers of its own (or none) leaves the program's owners to the tests after it.
class KeptMakers {
 public:
  KeptMakers();
  ~KeptMakers();
  KeptMakers(const KeptMakers&) = delete;
  KeptMakers& operator=(const KeptMakers&) = delete;

 private:
  DbPartMaker makers_[DBP_COUNT];
};
