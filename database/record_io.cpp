#include "database/record_io.h"

#include <cstdlib>
#include <cstring>

#include "core/paths.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/services.h"

int RecordIn::fail(const char* field) {
  if (ok_)
    kernelReport("database file: the %s record is cut short or malformed (%s)\n", what_, field);
  ok_ = 0;
  return 0;
}

int RecordIn::num(int* v, const char* field) {
  if (!ok_) return 0;
  int value = 0;
  if (fscanf(f_, "%d", &value) != 1) return fail(field);
  *v = value;
  return 1;
}

int RecordIn::num(int16_t* v, const char* field) {
  int value = 0;
  if (!num(&value, field)) return 0;
  *v = (int16_t)value;
  return 1;
}

int RecordIn::real(float* v, const char* field) {
  if (!ok_) return 0;
  float value = 0;
  if (fscanf(f_, "%f", &value) != 1) return fail(field);
  *v = value;
  return 1;
}

int RecordIn::real(double* v, const char* field) {
  if (!ok_) return 0;
  double value = 0;
  if (fscanf(f_, "%lf", &value) != 1) return fail(field);
  *v = value;
  return 1;
}

int RecordIn::token(std::string* s, const char* field, size_t width) {
  if (!ok_) return 0;
  std::string text;
  if (!dbReadToken(f_, text)) return fail(field);
  *s = width ? fieldCut(text, width) : text;
  return 1;
}

int RecordIn::code(CodeItem* item, int version, const char* field) {
  if (!ok_) return 0;
  if (!item->read(f_, version)) return fail(field);
  return 1;
}

int RecordIn::none(const char* objects) {
  int n = 0;
  if (!num(&n, objects)) return 0;
  if (n > 0) {
    kernelReport("database file: %d %s in the %s record cannot be read by this build\n", n,
                 objects, what_);
    ok_ = 0;
    return 0;
  }
  return 1;
}

int fileLineAt(FILE* f) {
  long pos = ftell(f);
  if (pos < 0 || fseek(f, 0, SEEK_SET) != 0) return 0;
  int line = 1;
  for (long i = 0; i < pos; i++) {
    int c = fgetc(f);
    if (c == EOF) break;
    if (c == '\n') line++;
  }
  fseek(f, pos, SEEK_SET);
  return line;
}

std::string fieldCut(const std::string& text, size_t width) {
  if (width == 0 || text.size() < width) return text;
  return text.substr(0, width - 1);
}

void writeOwnedCode(FILE* f, CodeItem* item, int ownerType, int ownerId, int tag,
                    const char* ownerName) {
  item->setOwner(ownerType, ownerId, tag, ownerName, 0);
  item->write(f);
}

void setCodeText(CodeItem* item, const char* text) {
  item->freeText();
  if (text) item->text = strdup(text);
}

namespace {

std::string inFolder(const char* folder, const char* name) {
  std::string f = folder ? folder : "";
  while (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) f.pop_back();
  return f.empty() ? std::string(name) : f + "/" + name;
}

}  // namespace

int writeListFile(FILE* f, const char* folder, const char* fileName, int headerType,
                  const char* message, Database* db, ListBody* body) {
  if (!folder) {
    body->writeBody(f);
    return !ferror(f);
  }
  fileWriteString(f, fileName);
  FileCommit out;
  FILE* lf = out.open(inFolder(folder, fileName).c_str());
  if (lf) {
    fprintf(lf, "%d\t%d\n", headerType, 610);
    body->writeBody(lf);
    if (out.commit()) return !ferror(f);
  }
  kernelReport("database save: cannot write the list file %s in %s\n", fileName, folder);
  if (db) db->addMessage(message);
  return 0;
}

int readListFile(FILE* f, int version, const char* folder, const char* what, ListBody* body) {
  if (!folder) return body->readBody(f, version);
  std::string name;
  if (!dbReadToken(f, name)) {
    kernelReport("database file: the name of the %s list file is missing\n", what);
    return 0;
  }
  if (!isPlainName(name.c_str())) {
    kernelReport("database file: %s list file <%s> refused (it names a file outside the "
                 "database folder)\n", what, name.c_str());
    return 0;
  }
  std::string path = inFolder(folder, name.c_str());
  FILE* lf = fileOpen(path.c_str(), "r");
  if (!lf) return 1;
  int type = 0, fileVersion = 0;
  int ok = fscanf(lf, "%d\t%d", &type, &fileVersion) == 2;
  if (!ok) {
    kernelReport("%s list file %s: no type and version line\n", what, path.c_str());
  } else if (fileVersion <= 0 || fileVersion > 610) {
    kernelReport("%s list file %s: version %d is not one this build reads\n", what,
                 path.c_str(), fileVersion);
    ok = 0;
  } else {
    ok = body->readBody(lf, fileVersion);
    if (!ok)
      kernelReport("%s list file %s cannot be read (line %d)\n", what, path.c_str(),
                   fileLineAt(lf));
  }
  fclose(lf);
  return ok;
}
