// Base of the tests that save and load databases: a scratch install folder, fresh application
// settings and a folder "dbs" under it for the databases; the ID file, the settings and the
// folder variables are given back at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/id_counter.h"
#include "database/preferences.h"
#include "platform/fs.h"
#include "db_test_env.h"

class DatabaseFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useInstallFolder(dir.path());
    prefs = new Preferences;
    setPreferences(prefs);
    parent = dir.file("dbs");
    fsMakeDirs(parent.c_str());
  }
  void TearDown() override {
    setPreferences(nullptr);
    delete prefs;
    clearIdFile();
    clearInstallFolder();
  }
  // The file of database db with that extension (".db", ".opt" ...).
  std::string dbFile(const std::string& db, const std::string& ext) {
    return parent + "/" + db + "/" + db + ext;
  }

  ScratchDir dir;
  Preferences* prefs = nullptr;
  std::string parent;
};
