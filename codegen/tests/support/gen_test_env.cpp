/*
 * Helpers for tests of the generator: they run it in this process, check or build what it writes,
 * and handle the files and texts around that. buildByHand() is the long path, from a staged
 * install through runGen() to configureAndBuild(), with the text of a failed step handed back
 * through why. Three pieces of state last for the whole process: the one-time set-up, the list of
 * scratch folders to remove, and the formatting context that emitFamily() fills and the two
 * genTake functions empty.
 */
#include "codegen/tests/support/gen_test_env.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_program.h"
#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/tests/support/design_side.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace gentest {

std::string dataDir() {
  const char* d = std::getenv("CRV_TEST_DATA");
  return d ? d : ".";
}

void setUpProcess() {
  // Only the first call acts, so a change of CRV_BIN_DIR after it has no effect.
  static bool done = false;
  if (done) return;
  done = true;
  const char* bin = std::getenv("CRV_BIN_DIR");
  if (bin) envSet("CORVANE_DIR", (std::string(bin) + "/..").c_str());
  genProcessSetUp();
}

void writeTexts(const GenTexts& t, const std::string& dir) {
  fsMakeDirs(dir.c_str());
  std::ofstream(dir + "/" + t.configName) << t.config;
  std::ofstream(dir + "/" + t.headerName) << t.header;
  std::ofstream(dir + "/" + t.intfName) << t.intf;
  std::ofstream(dir + "/" + t.codeName) << t.code;
  for (const auto& side : t.sideFiles) {
    const std::string path = dir + "/" + side.first;
    // A side file's name may hold folders of its own: "a/b.h" under "out" needs "out/a" first. The
    // slash added above means rfind() finds one even for a plain name.
    fsMakeDirs(path.substr(0, path.rfind('/')).c_str());
    std::ofstream(path) << side.second;
  }
}

std::string syntaxErrors(const std::string& dir, const std::vector<std::string>& files,
                         const std::vector<std::string>& includes) {
  const char* source = std::getenv("CRV_SOURCE_DIR");
  // Missing requirements come back as error text too, so a test that expects an empty result fails
  // instead of passing unchecked.
  if (!source) return "CRV_SOURCE_DIR is not set";
  if (onPath("g++").empty()) return "g++ is needed";
  std::string paths = " -I'" + dir + "'";
  for (const std::string& i : includes) paths += " -I'" + i + "'";
  // The source tree comes last, so a header in the generated folder or in includes is found ahead
  // of one with the same path there.
  paths += " -I'" + std::string(source) + "'";
  std::string errors;
  for (const std::string& file : files) {
    const std::string log = dir + "/errors.txt";
    const std::string cmd = "g++ -std=c++17 -fsyntax-only -Wno-unknown-pragmas -Wno-deprecated-declarations" +
                            paths + " '" + dir + "/" + file + "' > '" + log + "' 2>&1";
    // The log is overwritten for each file, so it is read before the next compile; at most 4000
    // characters of it are kept.
    if (std::system(cmd.c_str()) != 0) errors += file + ":\n" + readAll(log).substr(0, 4000);
  }
  return errors;
}

std::vector<std::string> generationProblems(Database& db) {
  GenTexts t;
  GenOptions options;
  options.name = db.options.targetName;
  std::vector<std::string> lines;
  // The generated texts and the return value are dropped, as the callers want the problem lines
  // alone.
  genSources(db, options, t, lines);
  return lines;
}

std::string onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The bound includes the list's size so that a trailing colon still yields its empty entry. An
  // empty entry means the current folder: "/a::/b" tries "/a", "." and "/b".
  while (start <= list.size()) {
    const size_t end = list.find(':', start);
    const std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

int runToEnd(const std::vector<std::string>& args, const std::string& log, int timeoutMs) {
  return runProgram(args, log, timeoutMs);
}

std::string stageInstall(const std::string& scratch, std::string* why) {
  const char* bin = std::getenv("CRV_BIN_DIR");
  const char* source = std::getenv("CRV_SOURCE_DIR");
  if (!bin || !source) {
    *why = "CRV_BIN_DIR and CRV_SOURCE_DIR are needed to stage an install";
    return "";
  }
  const std::string install = scratch + "/install";
  // The script gets two minutes, and its output becomes the reason if it does not end with 0.
  if (runToEnd({"/bin/sh", std::string(source) + "/scripts/stage-include-lib", std::string(bin) + "/..", install},
               scratch + "/stage.txt", 120000) != 0) {
    *why = readAll(scratch + "/stage.txt");
    return "";
  }
  return install;
}

bool configureAndBuild(const std::string& out, const std::string& build, const std::string& install,
                       const std::string& logs, std::string* why, const std::vector<std::string>& cmakeArgs) {
  const std::string cmake = onPath("cmake");
  if (cmake.empty() || onPath("g++").empty()) {
    *why = "cmake and g++ are needed to build a generated engine by hand";
    return false;
  }
  std::vector<std::string> configure = {cmake, "-S", out, "-B", build, "-DCORVANE_DIR=" + install};
  if (!onPath("ccache").empty()) configure.push_back("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache");
  // CMake lets the last definition of a variable win, so a caller's argument overrides the
  // defaults above, and the flags from the environment below override the caller's.
  configure.insert(configure.end(), cmakeArgs.begin(), cmakeArgs.end());
  // The flags go to both compiler and linker because options such as -fsanitize=address have to be
  // given to both.
  if (const char* flags = std::getenv("CRV_HAND_BUILD_FLAGS")) {
    configure.push_back(std::string("-DCMAKE_CXX_FLAGS=") + flags);
    configure.push_back(std::string("-DCMAKE_EXE_LINKER_FLAGS=") + flags);
  }
  if (runToEnd(configure, logs + "/configure.txt", 300000) != 0) {
    *why = readAll(logs + "/configure.txt");
    return false;
  }
  // The build gets ten minutes against five for the configuration, and the two logs are separate,
  // so the reason holds the output of the step that failed.
  if (runToEnd({cmake, "--build", build, "-j2"}, logs + "/build.txt", 600000) != 0) {
    *why = readAll(logs + "/build.txt");
    return false;
  }
  return true;
}

std::string buildByHand(const std::string& scratch, const std::string& database, const std::string& out,
                        std::string* why, const std::vector<std::string>& genArgs,
                        const std::vector<std::string>& cmakeArgs) {
  const std::string install = stageInstall(scratch, why);
  if (install.empty()) return "";
  std::string genOut, genErr;
  // The options go in front of the two positional arguments, the database and then the output
  // folder.
  std::vector<std::string> args = genArgs;
  args.push_back(database);
  args.push_back(out);
  if (runGen(args, &genOut, &genErr) != 0) {
    *why = genOut + genErr;
    return "";
  }
  const std::string build = scratch + "/build";
  return configureAndBuild(out, build, install, scratch, why, cmakeArgs) ? build : "";
}

// A file that cannot be opened reads as empty text, with no error raised.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string emit(const std::function<void(FILE*)>& fn) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  fn(f);
  // open_memstream() settles buffer and size only on a flush or close, so the text is taken after
  // this. The buffer is malloc'ed memory that the caller has to free.
  std::fclose(f);
  std::string out(buffer ? buffer : "", size);
  std::free(buffer);
  return out;
}

size_t count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  // The search moves on by one character, so overlapping matches count: "aa" is found twice in
  // "aaa".
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) n++;
  return n;
}

int runGen(std::vector<std::string> args, std::string* out, std::string* err) {
  std::vector<char*> argv;
  static char program[] = "corvane_gen";
  argv.push_back(program);
  // args is taken by value because argv needs writable characters; the pointers stay valid as the
  // vector is not changed after this loop.
  for (std::string& a : args) argv.push_back(&a[0]);
  FILE* o = std::tmpfile();
  FILE* e = std::tmpfile();
  const int rc = corvaneGenMain(static_cast<int>(argv.size()), argv.data(), o, e);
  auto slurp = [](FILE* f) {
    std::string s;
    // The generator leaves the position at the end of what it wrote; without going back, nothing
    // would be read.
    std::rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
    std::fclose(f);
    return s;
  };
  *out = slurp(o);
  *err = slurp(e);
  return rc;
}

std::string withToken(std::string text, const std::string& value, const std::string& token) {
  if (value.empty()) return text;
  // The search resumes behind the inserted token, so a token that contains the value is not
  // replaced again and the loop ends.
  for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + token.size()))
    text.replace(at, value.size(), token);
  return text;
}

namespace {

// The scratch folders of this process, removed when it ends (a built federate's folder holds
// some 70 MB). Only by the process that made them: a forked child leaves them.
struct ScratchFolders {
  pid_t owner = getpid();
  std::vector<std::string> made;
  ~ScratchFolders() {
    if (getpid() != owner) return;
    for (const std::string& dir : made) fsRemoveTree(dir.c_str());
  }
};

// Built on first use, so the owner is the process that first asks for a scratch folder.
ScratchFolders& scratchFolders() {
  static ScratchFolders folders;
  return folders;
}

}  // namespace

std::string freshScratch(const std::string& what) {
  const char* tmp = std::getenv("TMPDIR");
  // With process id 77, "gen" gives "/tmp/gen_77", and an empty TMPDIR counts as unset. The id
  // keeps test processes running at the same time apart; a repeated name within one process gives
  // the same path, emptied again. The folder itself is not created here.
  const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + what + "_" + std::to_string(getpid());
  fsRemoveTree(dir.c_str());
  ScratchFolders& folders = scratchFolders();
  if (std::find(folders.made.begin(), folders.made.end(), dir) == folders.made.end())
    folders.made.push_back(dir);
  return dir;
}

// Copies the plain files of one folder and leaves out its subfolders. The target folder is made
// first, even if the source then cannot be listed.
testing::AssertionResult copyFiles(const std::string& from, const std::string& to) {
  fsMakeDirs(to.c_str());
  std::vector<FsEntry> entries;
  if (!fsListDir(from.c_str(), entries)) return testing::AssertionFailure() << "cannot list " << from;
  for (const FsEntry& e : entries)
    if (!e.isDir) std::ofstream(to + "/" + e.name, std::ios::binary) << readAll(from + "/" + e.name);
  return testing::AssertionSuccess();
}

testing::AssertionResult generateSample(GenTexts& texts) {
  const char* samples = std::getenv("CRV_SAMPLES");
  if (!samples) return testing::AssertionFailure() << "CRV_SAMPLES is not set";
  setUpProcess();
  Database db;
  std::string why;
  if (genLoadDatabase(db, (std::string(samples) + "/viredored").c_str(), &why) != 1)
    return testing::AssertionFailure() << why;
  GenOptions options;
  options.name = "target_and_drone";
  std::vector<std::string> problems;
  if (genSources(db, options, texts, problems) != 1)
    return testing::AssertionFailure() << (problems.empty() ? "" : problems[0]);
  return testing::AssertionSuccess();
}

int writeFixtureExport(const std::string& scratch, const std::string& folder, const std::string& name) {
  return asDesignSide([&] {
    Database db;
    std::string why;
    const std::string to = scratch + "/design/" + name;
    // The fixture is loaded from a copy in the scratch folder, so the design side works there and
    // not in the test data.
    copyFiles(dataDir() + "/" + name, to);
    if (!genLoadDatabase(db, to.c_str(), &why)) return 0;
    fsMakeDirs(folder.c_str());
    return db.writeRuntime(folder.c_str(), db.options.targetName) == 1 ? 1 : 0;
  });}

}  // namespace gentest

namespace {

// The tests' formatting context, the formatting under way for the whole process (a genSources
// sets its own for its length).
GenContext& testContext() {
  static GenContext context;
  // Declared after the context it refers to: statics are destroyed in reverse order, so the scope
  // ends while the context still exists.
  static const GenFormattingScope scope(context);
  return context;
}

}  // namespace

void emitFamily(GenFamily family, Database& db, FILE* f, GenSection section) {
  GenContext& g = testContext();
  g.db = &db;
  // This picks the overload that takes a context, not this function again. The context keeps the
  // database pointer after the call, and the next call replaces it before emitting.
  emitFamily(family, g, f, section);
}

std::vector<std::string> genTakeNotes() {
  std::vector<std::string> out;
  // Swapping empties the shared list, so notes of one test do not show up in the next one's.
  out.swap(testContext().notes);
  return out;
}

std::vector<std::pair<std::string, std::string>> genTakeSideFiles() {
  std::vector<std::pair<std::string, std::string>> out;
  out.swap(testContext().sideFiles);
  return out;
}
