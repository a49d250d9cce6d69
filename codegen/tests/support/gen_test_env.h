// What the generator's tests share: the test data folder, the process set-up, reading files
// and captured emitter output, corvane_gen's runner, scratch folders with a copy of a fixture
// database, the golden files, the sample's generated texts, and the fixture's runtime export as
// the design side writes it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/driver/gen_families.h"

class Database;

struct GenTexts;

namespace gentest {

// The folder of the test data (CRV_TEST_DATA, "." when unset).
std::string dataDir();

// Once per process: CORVANE_DIR at the build's install (from CRV_BIN_DIR) and the generator's
// kernel and services installed.
void setUpProcess();

// The whole content of a file, "" when it cannot be read.
std::string readAll(const std::string& path);

// What fn writes to its stream.
std::string emit(const std::function<void(FILE*)>& fn);
// The problems a whole generation of db reports (its texts are not kept).
std::vector<std::string> generationProblems(Database& db);

// How many times piece occurs in text (overlapping occurrences counted).
size_t count(const std::string& text, const std::string& piece);

// corvane_gen with these arguments: its exit code, its output and its error output.
int runGen(std::vector<std::string> args, std::string* out, std::string* err);

// A program found on PATH, or "".
std::string onPath(const char* program);
// Runs a program to its end (at most timeoutMs) with its output in log; its exit code, or -1.
int runToEnd(const std::vector<std::string>& args, const std::string& log, int timeoutMs);
// An install tree staged from this build into <scratch>/install (scripts/stage-include-lib):
// its path, or "" with the reason in why.
std::string stageInstall(const std::string& scratch, std::string* why);
// The CMakeLists.txt of out configured against install and built into build by cmake and the
// compiler (the sanitizer build's flags with it; logs in the folder logs): true, or false
// with the reason in why.
bool configureAndBuild(const std::string& out, const std::string& build, const std::string& install,
                       const std::string& logs, std::string* why,
                       const std::vector<std::string>& cmakeArgs = std::vector<std::string>());
// An install tree staged from this build (scripts/stage-include-lib) and the fixture's sources
// generated into out, configured and built by hand with the CMakeLists.txt written there (the
// sanitizer build's flags with it); the program's path, or "" with the reason in why.
// genArgs go before the folders on the generator's command line ("--standard-rti"), cmakeArgs
// on the configuration's ("-DCORVANE_RTI_INCLUDE=...").
std::string buildByHand(const std::string& scratch, const std::string& database, const std::string& out,
                        std::string* why, const std::vector<std::string>& genArgs = std::vector<std::string>(),
                        const std::vector<std::string>& cmakeArgs = std::vector<std::string>());
// The generated texts written into dir (made when missing): the configuration, header,
// interface and code files and the side files by their relative paths.
void writeTexts(const GenTexts& t, const std::string& dir);
// Each of files (relative to dir) checked by the real compiler, g++ -std=c++17 -fsyntax-only,
// with dir, each of includes and the source root (CRV_SOURCE_DIR) on the include path: "" when
// every file compiles, else for each failing file its name and first errors ("g++ is needed"
// or "CRV_SOURCE_DIR is not set" when the compiler cannot be run).
std::string syntaxErrors(const std::string& dir, const std::vector<std::string>& files,
                         const std::vector<std::string>& includes);
// text with every value replaced by token (none when value is empty).
std::string withToken(std::string text, const std::string& value, const std::string& token);

// The scratch folder <TMPDIR or /tmp>/<what>_<pid>, anything an earlier run left there removed
// (the folder itself is not made). It is removed again when the process ends.
std::string freshScratch(const std::string& what);

// The plain files of folder from copied into folder to (made when missing).
testing::AssertionResult copyFiles(const std::string& from, const std::string& to);

// The texts corvane_gen makes of the console sample viredored (from CRV_SAMPLES) under the name
// target_and_drone; a failure says why.
testing::AssertionResult generateSample(GenTexts& texts);

// The runtime export of the fixture database name of the test data, as the GUI writes it before
// it starts the engine: a copy under scratch/design loaded and written into folder, on the
// design side (no engine flavour, file ids, no shared memory), the process's state restored.
int writeFixtureExport(const std::string& scratch, const std::string& folder,
                       const std::string& name = "gen_fixture");

}  // namespace gentest

// The generator's families called on a database outside a whole formatting, as the tests of a
// family do: every call runs in the tests' own formatting context (one for the process, set as
// the formatting under way whenever no genSources runs), whose notes and side files the test
// takes.
void emitFamily(GenFamily family, Database& db, FILE* f, GenSection section);
std::vector<std::string> genTakeNotes();
std::vector<std::pair<std::string, std::string>> genTakeSideFiles();
