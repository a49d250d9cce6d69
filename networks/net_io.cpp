/*
 * Gives the network lists and objects their shared file and interface handling: bounded fields and
 * counts, exchange files with a type and version header, and interface sets owned through a
 * pointer. An import passes through openExchange, which checks the header and leaves the stream
 * just after it for the caller's reader. Failures are reported here and answered with 0 or null,
 * with the file already closed.
 */
#include "networks/net_io.h"

#include <cstring>

#include "core/folders.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/services.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "core/whole_file.h"
#include "platform/fs.h"

std::string fieldText(const char* text, size_t width, bool dropSpaces) {
  std::string out;
  for (const char* p = text ? text : ""; *p; p++)
    if (!dropSpaces || *p != ' ') out += *p;
  return fieldCut(out, width);
}

int readField(RecordIn& in, std::string* out, size_t width, bool dropSpaces, const char* field) {
  std::string text;
  if (!in.token(&text, field)) return 0;
  *out = fieldText(text.c_str(), width, dropSpaces);
  return 1;
}

// Checks a count against the bytes left in the file before the caller loops on it: 100 items of at
// least 8 bytes need 800, so the count fails when 500 remain. A stream that cannot seek skips this
// test.
int readCount(RecordIn& in, int* n, int minBytes, const char* field) {
  if (!in.num(n, field)) return 0;
  if (*n < 0) return in.fail(field);
  FILE* f = in.file();
  long pos = ftell(f);
  if (pos >= 0 && fseek(f, 0, SEEK_END) == 0) {
    long end = ftell(f);
    fseek(f, pos, SEEK_SET);
    // The product is taken in long long, as a large count times minBytes could overflow an int.
    if (end >= pos && (long long)*n * minBytes > (long long)(end - pos)) {
      kernelReport("network file: %d %s announced, more than the rest of the file holds\n", *n,
                   field);
      return in.fail(field);
    }
  }
  return 1;
}

std::string exchangePath(const char* path, const char* ext) {
  std::string base = pathGetBase(path ? path : "");
  // A path with a directory stays there; a bare name goes to the shared folder under the data
  // directory.
  if (pathHasDir(path ? path : "")) return std::string(pathGetDir(path)) + base + "." + ext;
  const char* data = getCorvaneData();
  return std::string(data ? data : "") + "/shared/" + base + "." + ext;
}

FILE* openExchange(const std::string& path, int expectedType, int checkFromVersion,
                   int* version) {
  FILE* f = fileOpen(path.c_str(), "r");
  if (!f) {
    kernelReport("cannot open %s\n", path.c_str());
    return nullptr;
  }
  int type = 0;
  if (fscanf(f, "%d\t%d", &type, version) != 2) {
    kernelReport("cannot import %s: line 1 has no type and version\n", path.c_str());
  } else if (*version <= 0 || *version > DB_FILE_VERSION) {
    // The type is compared only from checkFromVersion on, so older files pass with any type.
    // Passing 0 makes the comparison unconditional, since versions of 0 or less are rejected
    // first.
    kernelReport("cannot import %s: line 1: version %d is not one this build reads\n",
                 path.c_str(), *version);
  } else if (*version >= checkFromVersion && type != expectedType) {
    kernelReport("cannot import %s: line 1: type %d, not %d\n", path.c_str(), type,
                 expectedType);
  } else {
    return f;
  }
  fclose(f);
  return nullptr;
}

void reportExchange(const std::string& path, FILE* f, const char* kept) {
  kernelReport("cannot import %s: line %d cut short or malformed; %s unchanged\n", path.c_str(),
               fileLineAt(f), kept);
}

int writeExchange(const std::string& path, int headerType, const std::function<int(FILE*)>& write) {
  FILE* f = wholeFileCreate(path.c_str());
  if (!f) {
    kernelReport("cannot write %s\n", path.c_str());
    return 0;
  }
  dbWriteHeader(f, headerType);
  int ok = write(f);
  return wholeFileFinish(f, ok);
}

int writeExchangeBody(const std::string& path, int headerType, ListBody* body) {
  return writeExchange(path, headerType, [body](FILE* f) {
    // writeBody returns nothing, so the stream's error flag decides the result.
    body->writeBody(f);
    return !ferror(f);
  });
}

int readExchange(const std::string& path, int expectedType, int checkFromVersion, const char* kept,
                 const std::function<int(FILE*, int)>& read) {
  int v = 0;
  FILE* f = openExchange(path, expectedType, checkFromVersion, &v);
  if (!f) return 0;
  // The report says that the kept object is unchanged, so the reader passed in must not alter it
  // before the whole record has been read.
  if (!read(f, v)) {
    // The report takes the line from the stream's position, so it must come before the close.
    reportExchange(path, f, kept);
    fclose(f);
    return 0;
  }
  fclose(f);
  return 1;
}

FILE* openCheckedExchange(const std::string& path, int expectedType, const char* kept,
                          const std::function<int(FILE*, int)>& check, int* version) {
  FILE* f = openExchange(path, expectedType, 0, version);
  if (!f) return nullptr;
  long start = ftell(f);
  // The check reads the whole record as a trial and must leave no lasting effect; the stream then
  // goes back to just after the header for the real read.
  if (!check(f, *version)) {
    reportExchange(path, f, kept);
    fclose(f);
    return nullptr;
  }
  fseek(f, start, SEEK_SET);
  return f;
}

bool recordIsFor(const MonRecord* msg, const char* name) {
  if (!msg || !name) return false;
  char field[sizeof msg->object];
  // The record's field has a fixed width, so it is copied to a local buffer before being compared
  // as a string.
  copyFieldText(field, sizeof field, msg->object, sizeof msg->object);
  return std::string(field) == name;
}

void dropModelLinksTo(Base* obj) {
  ModelServices* models = modelServices();
  for (int i = 0; i < models->modelCount(); i++)
    if (BaseObj* m = models->model(i)) m->unlink(obj);
}

std::string fileNameOf(FILE* f) {
  std::string path = fsStreamPath(f);
  return path.empty() ? "?" : path;
}

bool interfaceHasVariables(const UsrInterface* set) {
  // Only the first class counts: variables in later classes do not make the answer true.
  return set && set->classes.count() > 0 && set->classes.get(0)->variables.count() > 0;
}

void dropOwnedInterface(UsrInterface*& set) {
  if (!set) return;
  set->clear(ALL);
  delete set;
  // The pointer is taken by reference and nulled, so dropping the same set twice does nothing the
  // second time.
  set = nullptr;
}

void buildOwnedInterface(BaseObj* owner, UsrInterface*& set) {
  if (!set) set = new UsrInterface(owner, owner->name);
  set->addFromObject(owner);
  // A set whose first class ends up without variables is not kept, so the owner then holds null.
  if (!interfaceHasVariables(set)) dropOwnedInterface(set);
}

void takeOwnedInterface(BaseObj* owner, UsrInterface*& set, UsrInterface* other) {
  // A set of the same name stays in place with its own contents and only changes owner; otherwise
  // a duplicate of the other set replaces it, or null when there is none.
  if (set && other && strcmp(set->name, other->name) == 0) {
    set->ownerObject = owner;
    return;
  }
  dropOwnedInterface(set);
  if (other) {
    set = other->duplicate();
    set->ownerObject = owner;
  }
}

void copyOwnedInterface(BaseObj* owner, UsrInterface*& set, UsrInterface* source) {
  // The old set goes first, so source must not be that same set, or it would be read after its
  // deletion.
  dropOwnedInterface(set);
  if (interfaceHasVariables(source)) {
    set = source->duplicate();
    set->ownerObject = owner;
  }
}
