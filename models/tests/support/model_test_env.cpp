/*
 * Gives tests a throwaway install folder and builds, piece by piece, the text that files of a
 * chosen version would hold. A ModelInstall has to exist first, since the read and write helpers
 * keep their files under its root. Record text is layered: token and code lines make up the object
 * part, which both the box record and the full member record wrap. The environment, preferences,
 * id counter, log and flavour changed here belong to the whole process, so guards must end in
 * reverse order and tests must not share a process in parallel.
 */
#include "model_test_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model_list.h"
#include "platform/fs.h"

ModelInstall::ModelInstall() {
  // mkdtemp() replaces the X characters in place, so it needs a writable array and not a string
  // literal. If it fails, a fixed folder is used, which the fsMakeDirs() calls below create.
  char tmpl[] = "/tmp/mdltestXXXXXX";
  char* made = mkdtemp(tmpl);
  root_ = made ? made : "/tmp/mdltest-fallback";
  setenv("CORVANE_DIR", root_.c_str(), 1);
  setenv("CORVANE_DATA", (root_ + "/Data").c_str(), 1);
  utilCleanup();
  fsMakeDirs((root_ + "/Data/shared/models").c_str());
  fsMakeDirs((root_ + "/Model/include").c_str());
  Preferences* p = preferences();
  // Kept before the next line overwrites it, because the destructor writes it back.
  previousModelFolder_ = p->modelFolder;
  std::snprintf(p->modelFolder, sizeof p->modelFolder, "%s/Model", root_.c_str());
  installModels();
  setIdMode(1);
  // Ids start from the same number for every install, so they do not depend on the tests that ran
  // before.
  setIdCounter(100);
}

ModelInstall::~ModelInstall() {
  setIdMode(0);
  Preferences* p = preferences();
  std::snprintf(p->modelFolder, sizeof p->modelFolder, "%s", previousModelFolder_.c_str());
  unsetenv("CORVANE_DIR");
  unsetenv("CORVANE_DATA");
  utilCleanup();
  // The folder goes last, when neither the variables nor the preferences name it any more. The
  // variables are removed, not set back to earlier values.
  fsRemoveTree(root_.c_str());
}

void ModelInstall::write(const std::string& relative, const std::string& text) const {
  std::string full = path(relative);
  // path() puts a slash after the root, so rfind() finds one even for a plain file name.
  std::string dir = full.substr(0, full.rfind('/'));
  fsMakeDirs(dir.c_str());
  std::ofstream out(full, std::ios::binary);
  out << text;
}

std::string ModelInstall::read(const std::string& relative) const {
  return readFile(path(relative));
}

// A missing file gives an empty string, the same as an empty file. Callers that must tell them
// apart check fileExists().
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// previous_ takes the old log before the body replaces it. Captures can nest if the inner one ends
// first.
LogText::LogText() : file_(tmpfile()), previous_(logFile) { logFile = file_; }

LogText::~LogText() {
  // The old log is put back before the close, so logFile does not point at a closed stream.
  logFile = previous_;
  if (file_) fclose(file_);
}

std::string LogText::text() {
  if (!file_) return "";
  // The loop below reads up to end of file. That leaves the position at the end and allows writing
  // again, so later log lines are appended and text() can be called repeatedly.
  fflush(file_);
  rewind(file_);
  std::string s;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, file_)) > 0) s.append(buf, n);
  return s;
}

namespace {

std::string token(const std::string& s) { return (s.empty() ? std::string("***") : s) + "\n"; }

// An empty code item of that version.
std::string emptyCode(int v) {
  // At version 550 this gives 0, then three zeros, then ***. From 557 another *** line comes
  // directly after the length.
  std::string s = "0\n";
  if (v >= 557) s += "***\n";
  if (v >= 546) s += "0\t0\t0\n***\n";
  return s;
}

std::string code(int v, const std::string& text) {
  if (text.empty()) return emptyCode(v);
  // No newline follows the text, so whatever comes next starts on the same line: abc at version
  // 610 gives "3", then "abc***". The reader has to go by the length.
  std::string s = std::to_string(text.size()) + "\n" + text;
  if (v >= 557) s += "***\n";
  if (v >= 546) s += "0\t0\t0\n***\n";
  return s;
}

}  // namespace

std::string oldObjectText(int v, int type, const std::string& name, const std::string& initText,
                          int colour) {
  std::string s = "NULL\n";
  // From 138 an empty name is written as ***, and the two zeros move to a line of their own.
  // Before that the name is written as it is, so an empty one leaves a blank line.
  if (v >= 138) {
    s += token(name);
    s += v >= 500 ? "7\t" + std::to_string(type) + "\t0\n" : "7\t" + std::to_string(type) + "\n";
    s += "0\t0\n";
  } else {
    s += name + "\n7\t" + std::to_string(type) + "\t0\t0\n";
  }
  s += emptyCode(v);               // description
  s += "-1\n";                      // callback kind
  s += emptyCode(v);               // include
  s += emptyCode(v);               // variables
  if (v >= 20) s += emptyCode(v);  // inline
  s += code(v, initText);          // init
  s += emptyCode(v);               // source
  if (v >= 410) s += std::to_string(colour) + "\n";
  return s;
}

std::string oldNodeText(int v, int type, const std::string& name) {
  std::string s = "10\t20\t90\t62\n";
  if (v >= 64) s += "NULL\nNULL\n";
  s += oldObjectText(v, type, name, "", 0xFFFFFF);
  // 16777215 is 0xFFFFFF, the colour passed above. Versions 389 to 409 hold it here, after the
  // object part, and from 410 oldObjectText() writes it, so it appears once at most.
  if (v >= 389 && v <= 409) s += "16777215\n";
  return s;
}

std::string oldRecordText(const OldRecord& r) {
  const int v = r.version;
  std::string s = oldObjectText(v, r.type, r.name, r.initText, r.colour);
  s += token("");                   // inherit
  s += token(r.header);
  s += token(r.library);
  // The line is left open because later versions add fields to it; the newline comes after the
  // last of them.
  s += "0\t0\t" + std::to_string(r.width) + "\t60\t0\t0";
  if (v >= 61) s += "\t" + std::to_string(r.modelOnly);
  if (v >= 269) s += "\t" + std::to_string(r.instanciate);
  s += "\n";
  std::istringstream words(r.uses);
  std::string w, names;
  int n = 0;
  // The count stands before the names in the record, so the names are collected first: "a b"
  // becomes 2, a, b on three lines.
  while (words >> w) {
    names += w + "\n";
    n++;
  }
  s += std::to_string(n) + "\n" + names;
  if (v >= 57) s += token(r.name) + "0\n";
  if (v > 155) s += "0\tNULL\n";
  if (v > 416) s += emptyCode(v) + "0\t0\n";
  // Only components have this tail. Its last line has two values from version 500, one from 26 to
  // 499, and is absent before that.
  if (r.type == 18) {
    s += emptyCode(v);  // runtime code
    s += v <= 428 ? "0\t1.000000\n" : "0\t1.000000\t0\t30\n";
    if (v >= 500)
      s += "1\t1\n";
    else if (v >= 26)
      s += "1\n";
  }
  return s;
}

std::string oldTokenLine(const std::string& text) { return token(text); }
std::string oldEmptyCode(int version) { return emptyCode(version); }
void expectEngineSavesSilently(ModelInstall& install, Database& db, const char* good,
                               const char* bad,
                               const std::function<int(FILE*, const char*)>& save) {
  // A folder in the place of the file keeps it from being opened for writing, and the inner folder
  // keeps it from being empty.
  fsMakeDirs(install.path(std::string("db/") + bad + "/blocked").c_str());
  // The engine pass must come first: the message added by the design pass stays in the database,
  // and the null check would then fail.
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    FlavourScope flavour(engine);
    // Removes the file of the previous pass, so that finding it afterwards proves this pass wrote
    // it.
    fsRemoveTree(install.path(std::string("db/") + good).c_str());
    FILE* f = fopen(install.path("main.txt").c_str(), "w");
    EXPECT_EQ(0, save(f, install.path("db").c_str()));
    fclose(f);
    EXPECT_TRUE(fileExists(install.path(std::string("db/") + good).c_str()));
    EXPECT_EQ(engine ? 0 : 1, db.messages != nullptr);
  }
}

int readRecordText(ModelInstall& install, DModRep* obj, const std::string& text, int version) {
  install.write("rec.txt", text);
  FILE* f = fopen(install.path("rec.txt").c_str(), "r");
  if (f == nullptr) return 0;
  int ok = obj->read(f, version);
  fclose(f);
  return ok;
}

std::string recordText(ModelInstall& install, DModRep* obj) {
  FILE* f = fopen(install.path("out.txt").c_str(), "w");
  if (f == nullptr) return "";
  obj->write(f);
  fclose(f);
  return install.read("out.txt");
}

// The caller owns the returned object; after a failed read it is deleted here.
DModRep* readOldRecord(ModelInstall& install, const OldRecord& r) {
  DModRep* d = r.type == TT_Component ? new CompRep(0, 0, "") : new DModRep(0, 0, "");
  if (readRecordText(install, d, oldRecordText(r), r.version)) return d;
  delete d;
  return nullptr;
}
