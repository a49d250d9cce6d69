// corvane_gen: usage, loading, one generateDatabase call and its report.
#include "codegen/driver/gen_program.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/build_files/gen_build_files.h"
#include "core/array.h"
#include "core/folders.h"
#include "core/id_counter.h"
#include "database/database.h"
#include "database/features.h"
#include "database/preferences.h"
#include "hmi/sprite_mgr.h"
#include "install/install.h"
#include "platform/fs.h"

namespace {

const char* const kUsage =
    "usage: corvane_gen [--standard-rti] <database folder> <out folder>\n"
    "       corvane_gen --describe <database folder>   (its text report instead)\n"
    "Writes the engine sources of the database (db_config.h, <N>_hdr.h, <N>_intf.cpp,\n"
    "<N>_code.cpp, N the engine name of its options) into the out folder. A file whose\n"
    "content is unchanged is not rewritten. Beside them go the build files <N>.mak (NMAKE)\n"
    "and CMakeLists.txt, which builds the engine against the install tree CORVANE_DIR\n"
    "(the out folder stands for the build folder); and cvCOM.mak, the COM server's makefile,\n"
    "into the runtime folder's COM folder when there is one. Exit status: 0 done, 1 refused\n"
    "or failed, 2 usage. --standard-rti writes an HLA federate of the IEEE 1516-2010 or HLA 1.3\n"
    "kinds in the standard API's forms, for an RTI other than the vendor's its text names.\n";

}  // namespace

namespace {

// True when the folder's ID file is there and holds a number, as the kernel's load asks.
bool idFileHasNumber(const std::string& folder) {
  FILE* f = std::fopen((folder + "/last_id.txt").c_str(), "r");
  if (!f) return false;
  int value = 0;
  const bool ok = std::fscanf(f, "%d", &value) == 1;
  std::fclose(f);
  return ok;
}

}  // namespace

void genProcessSetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  installDesignKernel();
  SpriteConfig::loadCatalogueUntilExit();
  installCodeGen();
  static FeatureLibs* libs = nullptr;
  if (!featureLibs()) {
    libs = new FeatureLibs;   // the process's table, kept to the end
    setFeatureLibs(libs);
  }
  Array<FeatureDef>& catalogue = FeatureConfig::load();
  char message[256] = "";
  for (int i = 0; i < catalogue.nbElem(); i++) {
    const FeatureDef* d = catalogue.get(i);
    if (!d || !d->enabled) continue;
    if (!featureLibs()->find(d->name)) featureLibs()->add(*d);
    featureLibs()->bind(d->name, message, sizeof message);
  }
}

int genLoadDatabase(Database& db, const char* folder, std::string* why, std::string* note) {
  std::string path = folder ? folder : "";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  FsInfo info;
  if (path.empty() || !fsStat(path.c_str(), &info) || !info.isDir) {
    *why = "Cannot load the database: " + path + " is not a folder";
    return 0;
  }
  // "." and ".." name no database: the folder's own name does.
  const size_t last = path.find_last_of('/');
  const std::string tail = last == std::string::npos ? path : path.substr(last + 1);
  if (tail == "." || tail == "..") {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) {
      *why = "Cannot load the database: " + path + " cannot be resolved";
      return 0;
    }
    path = real;
    std::free(real);
  } else if (path[0] != '/') {
    // The folder is compiled into the engine (its charts are written beside the database),
    // which runs from another folder: a relative path is taken from here.
    const std::string here = fsCurrentDir();
    if (here.empty()) {
      *why = "Cannot load the database: the current folder of " + path + " cannot be resolved";
      return 0;
    }
    path = here + (here.size() > 1 ? "/" : "") + path;
  }
  // The generator writes nothing into the database folder: ids that loading draws (items a
  // relink adds) continue from the folder's counter in memory only.
  setIdFile(path.c_str());
  const bool hadIdFile = idFileHasNumber(path);
  if (hadIdFile) setIdMode(119);
  setIdMode(1);
  const size_t slash = path.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : (slash ? path.substr(0, slash) : "/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (db.load(parent.c_str(), name.c_str()) != 1) {
    *why = db.messages && *db.messages ? db.messages : "Cannot load the database " + path;
    return 0;
  }
  if (!hadIdFile) {
    // A folder without its ID file gets it back as a load of the database gives it: the
    // counter the main file carried (the load has put it in memory), written to the file (a
    // database that carried none was renumbered by the load, which wrote it).
    const int counter = getIdCounter();
    setIdMode(0);
    const int written = idFileHasNumber(path) || setIdCounter(counter);
    setIdMode(1);
    if (!written) {
      *why = "Cannot load the database: its ID file " + path + "/last_id.txt is missing and " +
             "cannot be written; give the folder a last_id.txt holding the database's last id";
      return 0;
    }
    if (note)
      *note = "The ID file " + path + "/last_id.txt was missing: recreated with the last id " +
              std::to_string(counter);
  }
  return 1;
}

int corvaneGenMain(int argc, char** argv, FILE* out, FILE* err) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, out);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--describe") == 0) return corvaneDescribe(argv[2], out, err);
  const bool standardRti = argc == 4 && std::strcmp(argv[1], "--standard-rti") == 0;
  if (standardRti) {
    argv++;
    argc--;
  }
  if (argc != 3 || !*argv[1] || !*argv[2]) {
    std::fputs(kUsage, err);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  // The runtime and snapshot folders compiled into the engine, the feature and sprite
  // catalogues and the CMake file's install tree all come from the install folder.
  const char* install = getCorvaneDir();
  if (!install || !*install) {
    std::fprintf(err, "Cannot generate: CORVANE_DIR is not set; set it to the install tree the "
                      "engine is built against and runs from (build/install after make run, or "
                      "a tree staged by scripts/stage-include-lib)\n");
    return 1;
  }
  genProcessSetUp();
  Database db;
  std::string why, note;
  if (!genLoadDatabase(db, argv[1], &why, &note)) {
    std::fprintf(err, "%s\n", why.c_str());
    return 1;
  }
  if (!note.empty()) std::fprintf(out, "%s\n", note.c_str());
  if (!db.options.targetName[0]) {
    std::fprintf(err, "Cannot generate: the database's options give no engine name (its .opt file "
                      "is missing or names none)\n");
    return 1;
  }
  GenOptions options;
  options.name = db.options.targetName;   // N is the options' engine name
  options.standardRti = standardRti;
  GenReport report;
  const int ok = generateDatabase(db, argv[2], options, report);
  for (const std::string& line : report.problems) std::fprintf(err, "%s\n", line.c_str());
  if (!ok) return 1;
  int written = report.written, kept = report.unchanged;
  for (const GenFile& f : report.files)
    std::fprintf(out, "%s %s\n", f.name.c_str(), f.written ? "written" : "unchanged");
  // The build files beside the sources: the out folder stands for the build folder too.
  MakefileFolders folders;
  folders.build = folders.generated = argv[2];
  while (folders.build.size() > 1 && folders.build.back() == '/') folders.build.pop_back();
  folders.generated = folders.build;
  std::vector<std::string> problems, unchanged;
  if (!genMakefile(db, options.name, folders, problems, &unchanged)) {
    for (const std::string& line : problems) std::fprintf(err, "%s\n", line.c_str());
    return 1;
  }
  for (const std::string& file : {std::string(options.name) + ".mak", std::string("CMakeLists.txt")}) {
    const std::string tail = "/" + file;
    const bool same = std::any_of(unchanged.begin(), unchanged.end(), [&](const std::string& path) {
      return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    });
    std::fprintf(out, "%s %s\n", file.c_str(), same ? "unchanged" : "written");
    ++(same ? kept : written);
  }
  // The COM server's makefile goes beside the COM project's own sources, when they are there.
  const std::string com = std::string(preferences()->runtimeFolder) + "/COM";
  FsInfo comInfo;
  if (fsStat(com.c_str(), &comInfo) && comInfo.isDir) {
    if (genComMakefile(db, options.name, folders)) {
      std::fprintf(out, "%s/cvCOM.mak written\n", com.c_str());
      written++;
    } else {
      std::fprintf(err, "Cannot create <%s/cvCOM.mak>\n", com.c_str());
      return 1;
    }
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(out, "%d written, %d unchanged in %.1f ms\n", written, kept, ms);
  return 0;
}
