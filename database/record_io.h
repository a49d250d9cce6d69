// Field readers and list files of the member records (networks, navigation, HMI): a reader
// that reports the first field it cannot read once, counts that must be empty, code blocks,
// and the list-file protocol of managers that keep their objects in a file of the database
// folder ("<name>" line in the main file, the file beginning with "%d\t%d\n" type code and
// version 610).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CodeItem;
class Database;

// Reads the fields of one record in order. The first field that is missing or malformed
// writes "database file: the <what> record is cut short or malformed (<field>)" to the process
// log; every later call then fails too.
class RecordIn {
 public:
  RecordIn(FILE* f, const char* what) : f_(f), what_(what) {}

  int num(int* v, const char* field);
  int num(int16_t* v, const char* field);
  int real(float* v, const char* field);
  int real(double* v, const char* field);
  // A token line; with width > 0 the text is cut to width - 1 bytes (a fixed field).
  int token(std::string* s, const char* field, size_t width = 0);
  // A code block (CodeItem::read with the version).
  int code(CodeItem* item, int version, const char* field);
  // A count of objects that this build cannot hold: 0 (or less) reads, more fails with
  // "database file: <n> <objects> in the <what> record cannot be read by this build".
  int none(const char* objects);
  // The first failure is reported with this field name.
  int fail(const char* field);
  int ok() const { return ok_; }
  FILE* file() const { return f_; }
  const char* what() const { return what_; }

 private:
  FILE* f_;
  const char* what_;
  int ok_ = 1;
};

// The line (from 1) of a file's read position, for diagnostics; 0 when the file cannot seek.
int fileLineAt(FILE* f);
// The text cut to width - 1 bytes (a fixed character field of that width).
std::string fieldCut(const std::string& text, size_t width);
// A code block of its owner written as the owning list writes it: the owner fields set, then
// CodeItem::write.
void writeOwnedCode(FILE* f, CodeItem* item, int ownerType, int ownerId, int tag,
                    const char* ownerName);
// Replaces the block's text by a heap copy of text (null empties it).
void setCodeText(CodeItem* item, const char* text);

// A manager body that may live in a list file of the database folder.
class ListBody {
 public:
  virtual ~ListBody() = default;
  virtual void writeBody(FILE* f) = 0;
  // version: of the database file (inline) or of the list file.
  virtual int readBody(FILE* f, int version) = 0;
};

// Without a folder the body goes inline. With one, the file name as a token line, then the
// file "<folder>/<fileName>" with "%d\t610\n" (headerType) and the body. A file that cannot
// be written adds message to the database's messages (when there is a database) and gives 0;
// the main file still names it.
int writeListFile(FILE* f, const char* folder, const char* fileName, int headerType,
                  const char* message, Database* db, ListBody* body);
// Mirror of writeListFile. With a folder: the file name (a name that leaves the folder is
// refused), the header and the body with the file's own version. A list file that cannot be
// opened leaves the body unread and gives 1 (the caller's member stays as it was); 0 when the
// main file or the list file is cut short or holds what the body refuses.
int readListFile(FILE* f, int version, const char* folder, const char* what, ListBody* body);
