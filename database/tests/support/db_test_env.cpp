/*
 * Gives database tests a scratch install folder, application settings and whole-file access.
 * TestInstall sets the folder variables before it makes the Preferences, and its destructor undoes
 * both while the ScratchDir member still exists.
 */
#include "db_test_env.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/id_counter.h"
#include "core/temp_strings.h"
#include "database/preferences.h"
#include "platform/fs.h"

ScratchDir::ScratchDir() {
  // mkdtemp overwrites the X's in place, so this must be a writable array.
  char tmpl[] = "/tmp/dbtestXXXXXX";
  char* made = mkdtemp(tmpl);
  path_ = made ? made : "/tmp/dbtest-fallback";
}

ScratchDir::~ScratchDir() { fsRemoveTree(path_.c_str()); }

TestInstall::TestInstall() {
  useInstallFolder(dir.path());
  prefs = new Preferences;
  setPreferences(prefs);
}

TestInstall::~TestInstall() {
  // The global is cleared before the delete so that it does not point to freed settings.
  setPreferences(nullptr);
  delete prefs;
  clearIdFile();
  clearInstallFolder();
}

void useInstallFolder(const std::string& install) {
  setenv("CORVANE_DIR", install.c_str(), 1);
  setenv("CORVANE_DATA", (install + "/Data").c_str(), 1);
  utilCleanup();
}

void clearInstallFolder() {
  unsetenv("CORVANE_DIR");
  unsetenv("CORVANE_DATA");
  utilCleanup();
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
  // An existing file is replaced, not appended to.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string fixture(const std::string& name) {
  const char* dir = getenv("CRV_TEST_DATA");
  return std::string(dir ? dir : ".") + "/" + name;
}

KeptMakers::KeptMakers() {
  for (int i = 0; i < DBP_COUNT; i++) makers_[i] = dbPartMaker((DbPartId)i);
}

KeptMakers::~KeptMakers() {
  for (int i = 0; i < DBP_COUNT; i++) setDbPartMaker((DbPartId)i, makers_[i]);
}
