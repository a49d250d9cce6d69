// Stand-ins for the members of a Database that later subsystems provide: each writes the
// empty record of its member in the form the member's own file format gives it, keeps the
// settings such a record carries, and reads it back. A record that holds objects is refused.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/folders.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/db_options.h"
#include "database/db_parts.h"
#include "database/file_commit.h"
#include "database/preferences.h"
#include "database/record_io.h"
#include "database/run_logs.h"
#include "database/standin_records.h"
#include "database/text_fields.h"
#include "database/validation_set.h"
#include "dbobj/services.h"

namespace {

DbPartMaker g_makers[DBP_COUNT] = {};
DbFilePartMaker g_fileMakers[DBF_COUNT] = {};
MapAreaSeam g_noMapArea;
MapAreaSeam* g_mapArea = &g_noMapArea;

int readInt(FILE* f, int* value) {
  if (textAtEnd(f)) return 0;
  return fscanf(f, "%d", value) == 1;
}

// Reads a count that must be empty; reports what it cannot read.
int readEmptyCount(FILE* f, const char* what) {
  int n = 0;
  if (!readInt(f, &n)) {
    kernelReport("database file: the %s record is cut short\n", what);
    return 0;
  }
  if (n > 0) {
    kernelReport("database file: %d %s cannot be read by this build; nothing loaded\n", n, what);
    return 0;
  }
  return 1;
}

// A member whose record is a list of objects with nothing else: "%d\n" count.
class CountOnlyPart : public DbPart {
 public:
  explicit CountOnlyPart(const char* what) : what_(what) {}
  int write(FILE* f, const char*) override { return fprintf(f, "0\n") > 0; }
  int read(FILE* f, int, const char*) override { return readEmptyCount(f, what_); }

 private:
  const char* what_;
};

// Logics: the count, then the folder tree (from version 529 on), "0\n" when empty.
class LogicsPart : public DbPart {
 public:
  int write(FILE* f, const char*) override { return fprintf(f, "0\n0\n") > 0; }
  int read(FILE* f, int version, const char*) override {
    if (!readEmptyCount(f, "logics")) return 0;
    return version > 528 ? readEmptyCount(f, "logic folders") : 1;
  }
};

// Behaviour trees: a count of 0 or less stands for none.
class BehaviourTreesPart : public DbPart {
 public:
  int write(FILE* f, const char*) override { return fprintf(f, "0\n") > 0; }
  int read(FILE* f, int, const char*) override { return readEmptyCount(f, "behaviour trees"); }
};

// Models: the count, then the MATLAB settings of the model manager, kept as read.
class ModelsPart : public DbPart {
 public:
  ModelsPart() { clear(); }
  void clear() override {
    libName = "matlab";
    const char* rt = preferences()->runtimeFolder;
    mfileFolder = *rt ? std::string(rt) + "/matlab/m-files" : "";
    matlabPath.clear();
    compilerPath.clear();
    matlabBuild = 0;
    release.clear();
  }
  int write(FILE* f, const char*) override {
    fprintf(f, "0\n");
    fileWriteString(f, libName.c_str());
    fileWriteString(f, mfileFolder.c_str());
    fileWriteString(f, matlabPath.c_str());
    fileWriteString(f, compilerPath.c_str());
    fprintf(f, "%d\n", matlabBuild ? 1 : 0);
    fileWriteString(f, release.c_str());
    return !ferror(f);
  }
  int read(FILE* f, int v, const char*) override {
    if (!readEmptyCount(f, "models")) return 0;
    char text[2048];
    if (v > 180) {
      if (!textReadToken(f, text, sizeof text)) return cut();
      libName = text;
      if (!textReadToken(f, text, sizeof text)) return cut();
      mfileFolder = text;
    }
    if (v > 307) {
      if (!textReadToken(f, text, sizeof text)) return cut();
      matlabPath = text;
      if (!textReadToken(f, text, sizeof text)) return cut();
      compilerPath = text;
    }
    if (v > 183 && !readInt(f, &matlabBuild)) return cut();
    if (v > 520) {
      if (!textReadToken(f, text, sizeof text)) return cut();
      release = text;
    }
    return 1;
  }

 private:
  int cut() {
    kernelReport("database file: the model settings are cut short\n");
    return 0;
  }
  std::string libName, mfileFolder, matlabPath, compilerPath, release;
  int matlabBuild = 0;
};

// A list kept in a file of its own when the database has a folder ("classes.db",
// "viewers.db", "batchs.db"): inline the body, else the file name line and the file with a
// "%d\t%d\n" header (type code, 610) and the body (record_io.h).
class ListFilePart : public DbPart, public ListBody {
 public:
  ListFilePart(const char* fileName, int typeCode, const char* readOnlyMessage, const char* what)
      : fileName_(fileName), typeCode_(typeCode), message_(readOnlyMessage), what_(what) {}

  int write(FILE* f, const char* folder) override {
    return writeListFile(f, folder, fileName_, typeCode_, message_, database, this);
  }
  int read(FILE* f, int version, const char* folder) override {
    return readListFile(f, version, folder, what_, this);
  }

 protected:
  int readFlags(FILE* f, int version) {
    int flag = 0;
    return version < 73 || readInt(f, &flag);
  }

 private:
  const char* fileName_;
  int typeCode_;
  const char* message_;
  const char* what_;
};

// User classes: the list flag, then the four families' counts (the player family from
// version 45). Without classes the families keep their predefined roots.
class UserClassesPart : public ListFilePart {
 public:
  UserClassesPart() : ListFilePart("classes.db", 0, "Classes (sources) are read-only!", "user class") {}
  int read(FILE* f, int version, const char* folder) override {
    if (version < 40) {
      kernelReport("database file of version %d: its user code blocks cannot be read by this "
                   "build\n", version);
      return 0;
    }
    return ListFilePart::read(f, version, folder);
  }

 protected:
  void writeBody(FILE* f) override { fprintf(f, "0\n0\n0\n0\n0\n"); }
  int readBody(FILE* f, int version) override {
    if (!readFlags(f, version)) {
      kernelReport("database file: the user class list is cut short\n");
      return 0;
    }
    int families = version >= 45 ? 4 : 3;
    for (int i = 0; i < families; i++)
      if (!readEmptyCount(f, "user classes")) return 0;
    return 1;
  }
};

// Viewers: the list flag, the list setting (kept), the count.
class ViewersPart : public ListFilePart {
 public:
  ViewersPart() : ListFilePart("viewers.db", 65, "Viewers are read-only!", "viewer") {}
  void clear() override { setting_ = 0; }

 protected:
  void writeBody(FILE* f) override { fprintf(f, "0\n%d\n0\n", setting_); }
  int readBody(FILE* f, int version) override {
    if (!readFlags(f, version) || !readInt(f, &setting_)) {
      kernelReport("database file: the viewer list is cut short\n");
      return 0;
    }
    return readEmptyCount(f, "viewers");
  }

 private:
  int setting_ = 0;
};

// Batches: the list flag, the count.
class BatchesPart : public ListFilePart {
 public:
  BatchesPart() : ListFilePart("batchs.db", 81, "Batchs are read-only!", "batch") {}

 protected:
  void writeBody(FILE* f) override { fprintf(f, "0\n0\n"); }
  int readBody(FILE* f, int version) override {
    if (!readFlags(f, version)) {
      kernelReport("database file: the batch list is cut short\n");
      return 0;
    }
    return readEmptyCount(f, "batches");
  }
};

// SQL schemas: host, user, an empty password slot, the SQL-off switch, the count. A password
// found in an old file is not kept by this stand-in.
class SqlSchemasPart : public DbPart {
 public:
  SqlSchemasPart() { clear(); }
  void clear() override {
    host = "localhost";
    user = "root";
    off = 0;
  }
  int write(FILE* f, const char*) override {
    fileWriteString(f, host.c_str());
    fileWriteString(f, user.c_str());
    fileWriteString(f, nullptr);
    fprintf(f, "%d\n0\n", off);
    return !ferror(f);
  }
  int read(FILE* f, int v, const char*) override {
    char text[512];
    if (v > 177) {
      if (!textReadToken(f, text, sizeof text)) return cut();
      host = text;
      if (!textReadToken(f, text, sizeof text)) return cut();
      user = text;
      if (!textReadToken(f, text, sizeof text)) return cut();
    }
    if (v > 392 && !readInt(f, &off)) return cut();
    return readEmptyCount(f, "SQL schemas");
  }

 private:
  int cut() {
    kernelReport("database file: the SQL settings are cut short\n");
    return 0;
  }
  std::string host, user;
  int off = 0;
};

}  // namespace

void setDbPartMaker(DbPartId id, DbPartMaker maker) {
  if (id >= 0 && id < DBP_COUNT) g_makers[id] = maker;
}

void setDbFilePartMaker(DbFilePartId id, DbFilePartMaker maker) {
  if (id >= 0 && id < DBF_COUNT) g_fileMakers[id] = maker;
}

DbPart* makeStandInPart(DbPartId id, Database* db) {
  DbPart* p = nullptr;
  switch (id) {
    case DBP_Logics: p = new LogicsPart; break;
    case DBP_Knowledge: p = new CountOnlyPart("knowledge objects"); break;
    case DBP_BehaviourTrees: p = new BehaviourTreesPart; break;
    case DBP_Models: p = new ModelsPart; break;
    case DBP_Graphs: p = new CountOnlyPart("graphs"); break;
    case DBP_Networks: p = makeNetworksStandIn(); break;
    case DBP_UserClasses: p = new UserClassesPart; break;
    case DBP_Viewers: p = new ViewersPart; break;
    case DBP_Batches: p = new BatchesPart; break;
    case DBP_Patterns: p = new CountOnlyPart("patterns"); break;
    case DBP_SqlSchemas: p = new SqlSchemasPart; break;
    case DBP_RunLogs: p = makeRunLogs(db); break;
    case DBP_Navigation: p = makeNavigationStandIn(); break;
    case DBP_Hmi: p = makeHmiStandIn(); break;
    default: return nullptr;
  }
  p->setDatabase(db);
  return p;
}

DbFilePart* makeStandInFilePart(DbFilePartId id, Database* db) {
  switch (id) {
    case DBF_Validation: return makeValidationSet(db);
    default: return nullptr;
  }
}

DbPart* makeDbPart(DbPartId id, Database* db) {
  if (id < 0 || id >= DBP_COUNT) return nullptr;
  if (g_makers[id]) {
    DbPart* p = g_makers[id](db);
    if (p) {
      p->setDatabase(db);
      return p;
    }
  }
  return makeStandInPart(id, db);
}

DbFilePart* makeDbFilePart(DbFilePartId id, Database* db) {
  if (id < 0 || id >= DBF_COUNT) return nullptr;
  if (g_fileMakers[id]) {
    DbFilePart* p = g_fileMakers[id](db);
    if (p) return p;
  }
  return makeStandInFilePart(id, db);
}

MapAreaSeam* mapAreaSeam() { return g_mapArea; }

void setMapAreaSeam(MapAreaSeam* seam) { g_mapArea = seam ? seam : &g_noMapArea; }
