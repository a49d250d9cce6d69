// Helpers of the model tests: a scratch install folder (CORVANE_DIR, CORVANE_DATA and the
// settings' model folder pointed at it, ids drawn in memory), small file helpers, a capture of
// the process log, and the text of old-version member records for the upgrade tables.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "core/kernel_flavour.h"

class ModelInstall {
 public:
  ModelInstall();
  ~ModelInstall();
  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }
  // Writes a file under the root (folders made as needed).
  void write(const std::string& relative, const std::string& text) const;
  std::string read(const std::string& relative) const;

 private:
  std::string root_;
  std::string previousModelFolder_;
};

// The process log goes to a scratch file while the capture lives.
class LogText {
 public:
  LogText();
  ~LogText();
  std::string text();

 private:
  FILE* file_;
  FILE* previous_;
};

// What an old member record holds (the rest is empty or default).
struct OldRecord {
  int version = 610;
  int type = 40;                 // 40 data model, 18 component
  std::string name = "Dm";
  std::string header;            // empty: "***"
  std::string library;
  int width = 110;
  int modelOnly = 0;
  int instanciate = 1;
  std::string uses;              // names separated by blanks
  std::string initText;          // one line, no leading blank
  int colour = 0x123456;
};
// The record text (without the file header) as a file of that version holds it.
std::string oldRecordText(const OldRecord& r);
// The coded-object part of a record of that version (empty code parts but the init text).
std::string oldObjectText(int version, int type, const std::string& name,
                          const std::string& initText, int colour);
// The node part (box 10 20 90 62, no points) of a box record of that version.
std::string oldNodeText(int version, int type, const std::string& name);
std::string readFile(const std::string& path);
// A token line ("***" for empty) and an empty code item, as a file of that version holds them.
std::string oldTokenLine(const std::string& text);
std::string oldEmptyCode(int version);

class DModRep;
// Writes text to "<root>/rec.txt" and reads one record of that version into obj (its answer).
int readRecordText(ModelInstall& install, DModRep* obj, const std::string& text, int version);
// The record obj writes, through "<root>/out.txt".
std::string recordText(ModelInstall& install, DModRep* obj);
// A fresh member of r's kind (a component, else a data model) read from r's text; null when
// the read fails.
DModRep* readOldRecord(ModelInstall& install, const OldRecord& r);

// The process flavour for a scope (1 an engine); the design side again when it ends.
struct FlavourScope {
  explicit FlavourScope(int engine) { kernelSetEngine(engine); }
  ~FlavourScope() { kernelSetEngine(0); }
};

class Database;
// Saves a manager list into "<root>/db" in both flavours, with "db/<bad>" blocked by a folder:
// the save fails, "db/<good>" is written each time, and only the design side adds a message
// to the database. save(f, folder) is the list's save.
void expectEngineSavesSilently(ModelInstall& install, Database& db, const char* good,
                               const char* bad,
                               const std::function<int(FILE*, const char*)>& save);
